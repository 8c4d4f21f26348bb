#include "LiveBusService.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QUuid>

namespace tarnel::testing {

namespace {

const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

// Answers for one described object. It appends to the owner's call log by reference, so the log
// has to outlive it; the owner declares the log before its list of these objects, and members are
// destroyed in reverse order.
class LiveBusService::Served final : public QDBusVirtualObject {
public:
    Served(QDBusConnection bus, Object object, std::vector<Call>& heard)
        : bus_(std::move(bus)), object_(std::move(object)), heard_(heard)
    {
    }

    const QString& path() const { return object_.path; }

    QString introspect(const QString& path) const override
    {
        return path == object_.path ? object_.interfaces : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        if (message.path() != object_.path) return false;
        const QString member = message.member();
        const QVariantList arguments = message.arguments();
        // Logged before any answer is chosen, so property reads and calls that go on to be
        // unhandled are in the log too. On a received message, service() is the sender.
        heard_.push_back({member, message.service(), arguments});
        if (message.interface() == propertiesInterface && member == QStringLiteral("Get") && arguments.size() == 2) {
            // Only the property name, the second argument, is looked up; the interface in the
            // first is not compared. So names must be unique across the interfaces of one object.
            // A false or 0 value is still a valid QVariant and is sent; only an absent name gives
            // the error.
            const QVariant value = object_.properties.value(arguments.at(1).toString());
            // Get returns a D-Bus variant, so the value is wrapped: a bare true would go out with
            // signature b instead of v.
            bus_.send(value.isValid() ? message.createReply(QVariant::fromValue(QDBusVariant(value)))
                                      : message.createErrorReply(QDBusError::UnknownProperty, QString()));
            return true;
        }
        if (message.interface() == propertiesInterface && member == QStringLiteral("GetAll")) {
            bus_.send(message.createReply(object_.properties));
            return true;
        }
        const auto method = object_.methods.find(member);
        // False tells Qt the call was not handled here, which also leaves introspection requests
        // to Qt and introspect().
        if (method == object_.methods.end()) return false;
        // An empty function in the table means the method is known and gets a reply without
        // arguments.
        bus_.send(method->second ? method->second(message) : message.createReply());
        return true;
    }

private:
    QDBusConnection bus_;
    Object object_;
    std::vector<Call>& heard_;
};

// The random suffix gives each instance a connection of its own, since connectToBus returns the
// existing connection when a name is already in use. Each early return leaves serves_ false.
LiveBusService::LiveBusService(const QString& address, const QStringList& names, std::vector<Object> objects)
    : connectionName_(QStringLiteral("live-service-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      bus_(QDBusConnection::connectToBus(address, connectionName_))
{
    if (!bus_.isConnected()) return;
    // Objects go up before the names are requested, so a client that sees a name appear finds its
    // object already answering.
    for (Object& object : objects) {
        served_.push_back(std::make_unique<Served>(bus_, std::move(object), heard_));
        if (!bus_.registerVirtualObject(served_.back()->path(), served_.back().get())) return;
    }
    // Behind a hung owner, in line for the name: it passes on as that one gives it up.
    for (const QString& name : names) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> taken = bus_.interface()->registerService(
            name, QDBusConnectionInterface::QueueService, QDBusConnectionInterface::DontAllowReplacement);
        // Being queued counts as success: with the name held elsewhere the reply is ServiceQueued,
        // and serves_ still becomes true although another process owns the name for now.
        if (!taken.isValid() || taken.value() == QDBusConnectionInterface::ServiceNotRegistered) return;
    }
    serves_ = true;
}

LiveBusService::~LiveBusService()
{
    // Paths are withdrawn while the objects behind them still exist; the members are destroyed
    // only after this body.
    for (const auto& served : served_) bus_.unregisterObject(served->path());
    QDBusConnection::disconnectFromBus(connectionName_);
}

std::vector<LiveBusService::Call> LiveBusService::calls(const QString& member) const
{
    std::vector<Call> found;
    for (const Call& call : heard_)
        if (call.member == member) found.push_back(call);
    return found;
}

// An unowned name makes the bus reply with an error, which is turned into 0 here.
quint32 LiveBusService::ownerProcess(const QString& service) const
{
    const QDBusReply<uint> pid = bus_.interface()->servicePid(service);
    return pid.isValid() ? pid.value() : 0;
}

std::unique_ptr<LiveBusService> LiveBusService::trayWatcher(const QString& address)
{
    Object watcher;
    watcher.path = QStringLiteral("/StatusNotifierWatcher");
    watcher.interfaces = QStringLiteral(R"(<interface name="org.kde.StatusNotifierWatcher">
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
    watcher.properties = {{QStringLiteral("RegisteredStatusNotifierItems"), QStringList()},
                          {QStringLiteral("IsStatusNotifierHostRegistered"), true},
                          {QStringLiteral("ProtocolVersion"), 0}};
    // Both registrations are acknowledged with an empty reply and leave the properties as they
    // are: RegisteredStatusNotifierItems stays an empty list, and what was registered is read
    // through calls().
    watcher.methods = {{QStringLiteral("RegisterStatusNotifierItem"), {}},
                       {QStringLiteral("RegisterStatusNotifierHost"), {}}};
    return std::make_unique<LiveBusService>(address, QStringList{QStringLiteral("org.kde.StatusNotifierWatcher")},
                                            std::vector<Object>{std::move(watcher)});
}

std::unique_ptr<LiveBusService> LiveBusService::accessibilityService(const QString& address)
{
    Object service;
    service.path = QStringLiteral("/org/a11y/bus");
    service.interfaces = QStringLiteral(R"(<interface name="org.a11y.Bus">
  <method name="GetAddress"><arg type="s" direction="out"/></method>
</interface>
<interface name="org.a11y.Status">
  <property name="IsEnabled" type="b" access="readwrite"/>
  <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
</interface>
)");
    service.properties = {{QStringLiteral("IsEnabled"), true}, {QStringLiteral("ScreenReaderEnabled"), true}};
    // The address is captured by value because the function runs long after this factory has
    // returned. Answering with it sends clients that ask for the accessibility bus back to this
    // same bus.
    service.methods = {
        {QStringLiteral("GetAddress"), [address](const QDBusMessage& call) { return call.createReply(address); }}};
    Object registry;
    registry.path = QStringLiteral("/org/a11y/atspi/accessible/root");
    // The xml delimiter is needed because the type "(so)" contains a parenthesis followed by a
    // quote, which would end a plain raw string.
    registry.interfaces = QStringLiteral(R"xml(<interface name="org.a11y.atspi.Socket">
  <method name="Embed"><arg type="(so)" direction="in"/><arg type="(so)" direction="out"/></method>
</interface>
)xml");
    // The registry's own root, as it answers an application that embeds itself.
    registry.methods = {{QStringLiteral("Embed"), [](const QDBusMessage& call) {
                             // Embed returns one argument of type (so), a string and an object
                             // path together; without the structure they would not match the
                             // declared signature.
                             QDBusArgument root;
                             root.beginStructure();
                             root << call.service()
                                  << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
                             root.endStructure();
                             return call.createReply(QVariant::fromValue(root));
                         }}};
    return std::make_unique<LiveBusService>(
        address, QStringList{QStringLiteral("org.a11y.Bus"), QStringLiteral("org.a11y.atspi.Registry")},
        std::vector<Object>{std::move(service), std::move(registry)});
}

}  // namespace tarnel::testing
