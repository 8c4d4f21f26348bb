#include "app/shell/QuitCoordinator.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace tarnel {

QuitCoordinator::QuitCoordinator(QObject* parent) : QObject(parent), terminate([] { QCoreApplication::quit(); }) {}

void QuitCoordinator::addWait(Wait wait) { waits_.push_back(std::move(wait)); }

void QuitCoordinator::requestQuit()
{
    // Each request has its own once-flag: the waits finishing and the watchdog race, and only the
    // first of them lets the application go.
    auto done = std::make_shared<bool>(false);
    QPointer<QuitCoordinator> self(this);
    auto finish = [self, done] {
        if (*done || !self) return;
        *done = true;
        Q_EMIT self->willTerminate();
        self->terminateOutsideNestedLoops();
    };
    auto remaining = std::make_shared<std::size_t>(waits_.size());
    for (const Wait& wait : waits_)
        wait([remaining, finish] {
            if (*remaining > 0 && --*remaining == 0) QTimer::singleShot(0, finish);
        });
    if (waits_.empty()) QTimer::singleShot(0, finish);
    QTimer::singleShot(watchdogMs, Qt::PreciseTimer, finish);
}

void QuitCoordinator::terminateOutsideNestedLoops()
{
    // Inside a modal dialog's nested event loop, ending now would unwind into code whose objects the
    // clean-up just took away: the dialogs are closed first, and the end comes from the outer loop.
    QWindow* modal = QGuiApplication::modalWindow();
    // A dialog that refuses to close holds the end back for a second at most.
    if ((modal || QThread::currentThread()->loopLevel() > 1) && ++closingTries_ <= 100) {
        if (modal) modal->close();
        QTimer::singleShot(10, this, &QuitCoordinator::terminateOutsideNestedLoops);
        return;
    }
    if (terminate) terminate();
}

}  // namespace tarnel

#include "moc_QuitCoordinator.cpp"
