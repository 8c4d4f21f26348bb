#include "app/shell/QuitCoordinator.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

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
        if (self->terminate) self->terminate();
    };
    auto remaining = std::make_shared<std::size_t>(waits_.size());
    for (const Wait& wait : waits_)
        wait([remaining, finish] {
            if (*remaining > 0 && --*remaining == 0) QTimer::singleShot(0, finish);
        });
    if (waits_.empty()) QTimer::singleShot(0, finish);
    QTimer::singleShot(watchdogMs, Qt::PreciseTimer, finish);
}

}  // namespace tarnel
