#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <utility>

namespace tarnel {

// Resumes the waiting coroutine, if any, on a later turn of the event loop: it may end and destroy
// the state that woke it, which must not happen inside the emission or alarm that woke it.
inline void resumeLater(std::coroutine_handle<>& waiting)
{
    const std::coroutine_handle<> handle = std::exchange(waiting, {});
    if (handle)
        QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

}  // namespace tarnel
