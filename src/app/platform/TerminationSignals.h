#pragma once

#include <QObject>

#include <thread>

class QSocketNotifier;

namespace tarnel {

// SIGTERM and SIGINT as a Qt signal on the main thread: the handler only writes a byte to a socket
// pair, and a notifier on the other end reports it from the event loop. A GUI thread held where the
// event loop cannot run (a call into a desktop service that waits) would leave the signal unheard
// for as long: a watch of its own ends the process as the signal's default would, when the event
// loop has not taken the signal within a second, or the quit it began has not ended within the
// quit's own bound and a second more.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    // After a signal, how long the event loop has to take it.
    static constexpr int heardWithinMs = 1000;

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void received();

private:
    QSocketNotifier* notifier_ = nullptr;
    std::thread watch_;
};

}  // namespace tarnel
