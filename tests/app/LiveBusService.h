#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tarnel::testing {

// A desktop service that answers, as the desktop's own does, on the bus at `address`: it owns its
// names (or waits in line for one another owns) and answers, on the test's event loop, the
// questions Qt asks of it (introspection, its properties, its methods), and keeps the calls it was
// sent. `serves()` is false when the bus cannot be reached or a name is refused.
class LiveBusService {
public:
    struct Object {
        QString path;
        QString interfaces;  // the introspection of its interfaces
        QVariantMap properties;
        // A method's reply to its call (an empty one where none is given).
        std::map<QString, std::function<QDBusMessage(const QDBusMessage&)>> methods;
    };
    struct Call {
        QString member, sender;
        QVariantList arguments;
    };

    LiveBusService(const QString& address, const QStringList& names, std::vector<Object> objects);
    ~LiveBusService();
    LiveBusService(const LiveBusService&) = delete;
    LiveBusService& operator=(const LiveBusService&) = delete;

    // The tray icons' watcher of a tray that speaks D-Bus, with a tray that shows the icons.
    static std::unique_ptr<LiveBusService> trayWatcher(const QString& address);
    // The desktop's accessibility service with a screen reader on, whose accessibility bus is the
    // same bus, and the accessibility registry on it.
    static std::unique_ptr<LiveBusService> accessibilityService(const QString& address);

    bool serves() const { return serves_; }
    // The calls of `member` heard so far, in order.
    std::vector<Call> calls(const QString& member) const;
    // The process that owns `service` on the bus; 0 when none does.
    quint32 ownerProcess(const QString& service) const;

    class Served;

private:
    QString connectionName_;
    QDBusConnection bus_;
    std::vector<Call> heard_;
    std::vector<std::unique_ptr<Served>> served_;
    bool serves_ = false;
};

}  // namespace tarnel::testing
