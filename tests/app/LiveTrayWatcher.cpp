/*
 * Runs a minimal tray watcher on a D-Bus connection of its own. The constructor connects,
 * registers one virtual object at the watcher's path and then claims the watcher's bus name. Qt
 * passes calls to that object, which remembers each registered item and reports the growing list
 * both to bus clients and to the test.
 */
#include "LiveTrayWatcher.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QUuid>

namespace tarnel::testing {

namespace {

const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

// Holds the only changing state, the list of items. Entries are appended and never removed, and an
// item that registers twice is listed twice.
class LiveTrayWatcher::Object final : public QDBusVirtualObject {
public:
    explicit Object(QDBusConnection bus) : bus_(std::move(bus)) {}

    QString introspect(const QString& path) const override
    {
        if (path != watcherPath) return {};
        return QStringLiteral(R"(<interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
</interface>
)");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        if (message.path() != watcherPath) return false;
        const QString member = message.member();
        const QVariantList arguments = message.arguments();
        if (message.interface() == propertiesInterface && member == QStringLiteral("Get") && arguments.size() == 2) {
            const QVariant value = property(arguments.at(1).toString());
            // The QDBusVariant wrapper gives the reply the v signature Get calls for. An unknown
            // name comes back from property() as an invalid QVariant and turns into an error
            // reply.
            bus_.send(value.isValid() ? message.createReply(QVariant::fromValue(QDBusVariant(value)))
                                      : message.createErrorReply(QDBusError::UnknownProperty, QString()));
            return true;
        }
        if (message.interface() == propertiesInterface && member == QStringLiteral("GetAll")) {
            QVariantMap all;
            // Reuses property(), so Get and GetAll cannot disagree. A property added there must be
            // named in this list and in the introspection XML as well.
            for (const QString& name :
                 {QStringLiteral("RegisteredStatusNotifierItems"), QStringLiteral("IsStatusNotifierHostRegistered"),
                  QStringLiteral("ProtocolVersion")})
                all.insert(name, property(name));
            bus_.send(message.createReply(all));
            return true;
        }
        // The size check guards constFirst(), which needs a non-empty list. A call with another
        // number of arguments falls through to the final false and is left to Qt as unhandled.
        if (member == QStringLiteral("RegisterStatusNotifierItem") && arguments.size() == 1) {
            items_.append(arguments.constFirst().toString());
            bus_.send(message.createReply());
            return true;
        }
        // Acknowledged but not stored, as a host is reported present from the start.
        if (member == QStringLiteral("RegisterStatusNotifierHost")) {
            bus_.send(message.createReply());
            return true;
        }
        return false;
    }

    const QStringList& items() const { return items_; }

private:
    // Computed on each request, so a read after a registration already shows the new item.
    // ProtocolVersion 0 is a valid value, unlike the empty QVariant for unknown names.
    QVariant property(const QString& name) const
    {
        if (name == QStringLiteral("RegisteredStatusNotifierItems")) return items_;
        if (name == QStringLiteral("IsStatusNotifierHostRegistered")) return true;
        if (name == QStringLiteral("ProtocolVersion")) return 0;
        return {};
    }

    QDBusConnection bus_;
    QStringList items_;
};

// The object is created even when the connection fails, so items() can be called in either case
// and then returns an empty list.
LiveTrayWatcher::LiveTrayWatcher(const QString& address)
    : connectionName_(QStringLiteral("tray-watcher-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      bus_(QDBusConnection::connectToBus(address, connectionName_)), object_(std::make_unique<Object>(bus_))
{
    if (!bus_.isConnected()) return;
    if (!bus_.registerVirtualObject(watcherPath, object_.get())) return;
    // Claimed last, so the object answers as soon as the name is visible. This call does not
    // queue: a name already owned elsewhere gives false.
    serves_ = bus_.registerService(watcherName);
}

LiveTrayWatcher::~LiveTrayWatcher()
{
    // Withdrawn first, while the object is still alive; it is destroyed after this body.
    bus_.unregisterObject(watcherPath);
    QDBusConnection::disconnectFromBus(connectionName_);
}

QStringList LiveTrayWatcher::items() const { return object_->items(); }

// Asks the bus daemon, so it needs a live connection; an error reply, as for an unowned name,
// becomes 0.
quint32 LiveTrayWatcher::ownerProcess(const QString& service) const
{
    const QDBusReply<uint> pid = bus_.interface()->servicePid(service);
    return pid.isValid() ? pid.value() : 0;
}

}  // namespace tarnel::testing
