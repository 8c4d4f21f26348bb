#pragma once

#include <QObject>

class QSocketNotifier;

namespace tarnel {

// SIGTERM and SIGINT as a Qt signal on the main thread: the handler only writes a byte to a socket
// pair, and a notifier on the other end reports it from the event loop.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void received();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tarnel
