#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <memory>

namespace tarnel::testing {

// The desktop's tray watcher (the bus name tray icons register with) as a tray that speaks D-Bus
// runs it, on the bus at `address`: it answers every question Qt's tray icon asks of it, says a
// tray shows the icons, and keeps the items registered with it. Calls are answered on the test's
// event loop. `serves()` is false when the bus cannot be reached or the name is another's.
class LiveTrayWatcher {
public:
    explicit LiveTrayWatcher(const QString& address);
    ~LiveTrayWatcher();
    LiveTrayWatcher(const LiveTrayWatcher&) = delete;
    LiveTrayWatcher& operator=(const LiveTrayWatcher&) = delete;

    bool serves() const { return serves_; }
    // The service names of the items registered so far, in order.
    QStringList items() const;
    // The process that owns `service` on the bus; 0 when none does.
    quint32 ownerProcess(const QString& service) const;

    class Object;

private:
    QString connectionName_;
    QDBusConnection bus_;
    std::unique_ptr<Object> object_;
    bool serves_ = false;
};

}  // namespace tarnel::testing
