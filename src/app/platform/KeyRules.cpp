/*
 * Keeps one process-wide set of the rules that declare at least one command or stepping key, so
 * pressed keys can be matched without searching items. Both setters end in the same registration
 * step, and the destructor leaves the set, so it holds no dangling pointer.
 */
#include "app/platform/KeyRules.h"

#include <QMetaMethod>
#include <QSet>
#include <QtQml/qqml.h>

namespace tarnel {

namespace {

// The rules that declare keys, so that a key no control took finds them without a walk of the scene.
QSet<KeyRules*>& declaringKeys()
{
    static QSet<KeyRules*> rules;
    return rules;
}

}  // namespace

KeyRules::KeyRules(QObject* parent) : QObject(parent) {}

KeyRules::~KeyRules() { declaringKeys().remove(this); }

void KeyRules::setCommandKeys(const QStringList& keys)
{
    commandKeys_ = keys;
    if (commandKeys_.isEmpty() && steppingKeys_.isEmpty()) declaringKeys().remove(this);
    else declaringKeys().insert(this);
    Q_EMIT changed();
}

void KeyRules::setSteppingKeys(const QStringList& keys)
{
    steppingKeys_ = keys;
    // Passing the command keys back unchanged redoes the registration for both lists and emits
    // `changed` once.
    setCommandKeys(commandKeys_);
}

QList<KeyRules*> KeyRules::withCommandKeys() { return declaringKeys().values(); }

QString KeyRules::commandKeyFor(const QKeySequence& keys) const
{
    for (const QStringList* declared : {&commandKeys_, &steppingKeys_})
        for (const QString& each : *declared)
            if (QKeySequence(each, QKeySequence::PortableText) == keys) return each;
    return {};
}

KeyRules* KeyRules::of(const QObject* object)
{
    // With `false` nothing is created, so asking about an item without rules gives null.
    return object ? qobject_cast<KeyRules*>(qmlAttachedPropertiesObject<KeyRules>(object, false)) : nullptr;
}

bool KeyRules::closesPart() const { return isSignalConnected(QMetaMethod::fromSignal(&KeyRules::closePart)); }

}  // namespace tarnel

#include "moc_KeyRules.cpp"
