/*
 * Probes a bus service with an Introspect call and runs a callback once the question is settled.
 * start() leads to ask(), whose reply goes to heard(); that either runs the callback or sets a
 * timer back to ask(), so one start() keeps a single question open at a time.
 */
#include "app/platform/BusServiceCheck.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tarnel {

BusServiceCheck::BusServiceCheck(Service service, std::function<void()> ready, QObject* parent)
    : QObject(parent), service_(std::move(service)), ready_(std::move(ready))
{
}

void BusServiceCheck::start() { ask(); }

void BusServiceCheck::ask()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Runs inside start() itself here, before it returns, not from the event loop.
        ready_();
        return;
    }
    // What Qt's callers ask first of a service they reach by its interface.
    const QDBusMessage call = QDBusMessage::createMethodCall(service_.name, service_.path,
                                                             QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                             QStringLiteral("Introspect"));
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, static_cast<int>(bound.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        heard(finished->reply());
    });
}

bool BusServiceCheck::unanswered(const QDBusMessage& answer)
{
    // A normal reply counts as an answer, and so does an error outside the three below, such as an
    // unknown service.
    if (answer.type() != QDBusMessage::ErrorMessage) return false;
    const QDBusError::ErrorType error = QDBusError(answer).type();
    return error == QDBusError::NoReply || error == QDBusError::Timeout || error == QDBusError::TimedOut;
}

std::chrono::milliseconds BusServiceCheck::retryAfter(int unanswered)
{
    // 1 s, 2 s, 4 s … and then every 30 s.
    constexpr std::chrono::milliseconds first{1000};
    constexpr std::chrono::milliseconds longest{30000};
    std::chrono::milliseconds wait = first;
    // Three misses double twice, to 4 s; six reach 32 s, which the min cuts to 30 s. Stopping at
    // the cap also keeps a large count from overflowing.
    for (int step = 1; step < unanswered && wait < longest; ++step) wait *= 2;
    return std::min(wait, longest);
}

void BusServiceCheck::heard(const QDBusMessage& answer)
{
    if (unanswered(answer)) {
        // Counted up first, so the first miss passes 1 and waits 1 s.
        QTimer::singleShot(retryAfter(++unanswered_), this, &BusServiceCheck::ask);
        return;
    }
    ready_();
}

}  // namespace tarnel

#include "moc_BusServiceCheck.cpp"
