#include "app/platform/KeyRules.h"

#include <QMetaMethod>
#include <QtQml/qqml.h>

namespace tarnel {

KeyRules::KeyRules(QObject* parent) : QObject(parent) {}

KeyRules* KeyRules::of(const QObject* object)
{
    return object ? qobject_cast<KeyRules*>(qmlAttachedPropertiesObject<KeyRules>(object, false)) : nullptr;
}

bool KeyRules::closesPart() const { return isSignalConnected(QMetaMethod::fromSignal(&KeyRules::closePart)); }

}  // namespace tarnel
