#include "support/SilentSecretService.h"

#include "core/common/Uuid.h"

#include <gio/gio.h>

#include <stdexcept>

namespace tarnel::testing {

namespace {

GDBusMessage* dropCalls(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer)
{
    if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
        g_object_unref(message);
        return nullptr;
    }
    return message;
}

[[noreturn]] void failWith(GError* error, const char* what)
{
    const std::string text = std::string(what) + ": " + (error ? error->message : "no reason");
    if (error) g_error_free(error);
    throw std::runtime_error(text);
}

}  // namespace

SilentSecretService::SilentSecretService()
    : name_("org.freedesktop.secrets.silent" + randomUUIDText().substr(0, 8))
{
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (address == nullptr) failWith(error, "no session bus");
    // A connection of its own: the process's shared one goes on answering for everything else.
    bus_ = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    if (bus_ == nullptr) failWith(error, "no connection to the session bus");
    g_dbus_connection_add_filter(bus_, dropCalls, nullptr, nullptr);
    // Flag 4: fail rather than queue behind another owner.
    GVariant* reply = g_dbus_connection_call_sync(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", name_.c_str(), 4u), G_VARIANT_TYPE("(u)"),
                                                  G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (reply == nullptr) failWith(error, "the name was refused");
    guint32 owned = 0;
    g_variant_get(reply, "(u)", &owned);
    g_variant_unref(reply);
    if (owned != 1) throw std::runtime_error("the name is another's");
    g_setenv("SECRET_SERVICE_BUS_NAME", name_.c_str(), TRUE);
}

SilentSecretService::~SilentSecretService()
{
    g_unsetenv("SECRET_SERVICE_BUS_NAME");
    g_dbus_connection_close_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
}

}  // namespace tarnel::testing
