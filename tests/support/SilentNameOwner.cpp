/*
 * Holds bus names on a private connection whose filter discards every incoming method call, so
 * that callers get no reply. The constructor connects, installs the filter and then asks for the
 * names one by one. The filter adds to a counter the object owns, from the bus library's thread,
 * while tests read it from theirs. Closing the connection gives back the names still held.
 */
#include "support/SilentNameOwner.h"

#include <gio/gio.h>

#include <stdexcept>

namespace tarnel::testing {

namespace {

// Drops only incoming calls. Replies pass through, because the constructor and release() wait for
// the bus's own. A filter owns the message it is given, so dropping one means releasing it and
// returning null.
GDBusMessage* dropCalls(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer heard)
{
    if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
        ++*static_cast<std::atomic<int>*>(heard);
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

SilentNameOwner::SilentNameOwner(const std::string& address, const std::vector<std::string>& names)
{
    GError* error = nullptr;
    // A connection of its own: the process's shared one goes on answering for everything else.
    bus_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (bus_ == nullptr) failWith(error, "no connection to the bus");
    // The filter goes in before any name is requested, so no call to a name can arrive ahead of
    // it.
    g_dbus_connection_add_filter(bus_, dropCalls, heard_.get(), nullptr);
    for (const std::string& name : names) {
        // Flag 4: fail rather than queue behind another owner.
        GVariant* reply = g_dbus_connection_call_sync(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "RequestName",
                                                      g_variant_new("(su)", name.c_str(), 4u), G_VARIANT_TYPE("(u)"),
                                                      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
        if (reply == nullptr) {
            // A constructor that throws never runs the destructor, so each failure from here on
            // releases the connection itself.
            g_object_unref(bus_);
            failWith(error, "the name was refused");
        }
        guint32 owned = 0;
        g_variant_get(reply, "(u)", &owned);
        g_variant_unref(reply);
        // 1 means this connection became the owner. A name listed twice fails here too, since the
        // second request is answered 4, already the owner.
        if (owned != 1) {
            g_object_unref(bus_);
            throw std::runtime_error("the name is another's");
        }
    }
}

void SilentNameOwner::release(const std::string& name)
{
    GError* error = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "ReleaseName", g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(u)"),
                                    G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    // Only a failed call throws. The bus's result code is not looked at, so releasing a name that
    // is not held passes quietly.
    if (reply == nullptr) failWith(error, "the name was not released");
    g_variant_unref(reply);
}

SilentNameOwner::~SilentNameOwner()
{
    g_dbus_connection_close_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
}

}  // namespace tarnel::testing
