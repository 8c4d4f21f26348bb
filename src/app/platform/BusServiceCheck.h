#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class QDBusMessage;

namespace tarnel {

// Whether a desktop service on the session bus answers, asked without waiting on it: Qt's own
// callers (the tray icon's) ask such a service on the GUI thread, each question waiting up to 25 s
// on one that hangs. The check sends one call with a bound of its own and reads the answer on the
// event loop: `ready` runs once the service replied, or has no owner, or there is no bus (what Qt's
// callers then hear at once). An owner that did not answer by the bound is treated as absent and
// asked again later, each wait twice the last (`retryAfter`), for as long as the check lives: a
// service that hangs at login and then recovers is taken up within about as long as it hung.
class BusServiceCheck final : public QObject {
    Q_OBJECT
public:
    struct Service {
        QString name, path;
    };
    // A service that answers on this machine answers in a few milliseconds.
    static constexpr std::chrono::milliseconds bound{300};
    // The wait before the next question after `unanswered` questions in a row (one or more).
    static std::chrono::milliseconds retryAfter(int unanswered);

    BusServiceCheck(Service service, std::function<void()> ready, QObject* parent = nullptr);
    // Whether `answer` is the failure of a call whose service did not answer by its bound.
    static bool unanswered(const QDBusMessage& answer);
    // Sends the first call.
    void start();

private:
    void ask();
    void heard(const QDBusMessage& answer);

    Service service_;
    std::function<void()> ready_;
    int unanswered_ = 0;
};

}  // namespace tarnel
