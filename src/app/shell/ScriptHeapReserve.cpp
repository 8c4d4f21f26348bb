#include "app/shell/ScriptHeapReserve.h"

#include <QQmlEngine>
#include <QString>

namespace tarnel {

void ScriptHeapReserve::install(QQmlEngine& engine)
{
    if (engine.findChild<ScriptHeapReserve*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new ScriptHeapReserve(engine);
}

// The engine's own child; a value of the script heap may outlive the heap, which clears it. The
// string is allocated, never written, so its pages stay out of the resident set.
ScriptHeapReserve::ScriptHeapReserve(QQmlEngine& engine)
    : QObject(&engine), reserve_(QString(characters, Qt::Uninitialized), &engine)
{
}

}  // namespace tarnel
