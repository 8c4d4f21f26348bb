#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <functional>
#include <utility>

namespace tarnel {

// Runs `body` with the model on the GUI thread, later, if the model still exists then. Callable
// from any thread: the application object is the context, since the model may be gone.
template <class Model, class Body>
void onModelThread(const QPointer<Model>& model, Body body)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [model, body = std::move(body)]() mutable {
            if (model) body(*model);
        },
        Qt::QueuedConnection);
}

// Runs `ask` on the GUI thread and waits for it; at once when called there. The GUI thread never
// waits for the caller, so this cannot deadlock.
template <class Ask>
void askOnGuiThread(Ask&& ask)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread())
        ask();
    else
        QMetaObject::invokeMethod(application, std::forward<Ask>(ask), Qt::BlockingQueuedConnection);
}

// A model's check of the GUI thread, asked from the network thread a request goes out on.
inline std::function<bool()> answeredOnGuiThread(std::function<bool()> check)
{
    return [check = std::move(check)] {
        bool current = false;
        askOnGuiThread([&] { current = check(); });
        return current;
    };
}

}  // namespace tarnel
