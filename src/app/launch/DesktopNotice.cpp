#include "app/launch/DesktopNotice.h"

#include <dbus/dbus.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <thread>

namespace tarnel::DesktopNotice {

namespace {

// The service answers at once when it runs, or once the bus has started it.
constexpr int answerMilliseconds = 3000;
// The whole notice, from finding the bus to the service's answer, holds the start no longer: the
// bus library waits for a bus's greeting and authentication without a bound of the caller's, so a bus
// that takes the connection and never answers would keep a failed start alive.
constexpr std::chrono::milliseconds noticeBound{3500};

template <typename Function>
Function* symbol(void* library, const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(library, name));
}

// The calls of the bus library this notice makes, found in the library loaded at run time.
struct BusLibrary {
    explicit BusLibrary(void* library)
        : errorInit(symbol<decltype(::dbus_error_init)>(library, "dbus_error_init")),
          errorFree(symbol<decltype(::dbus_error_free)>(library, "dbus_error_free")),
          busGetPrivate(symbol<decltype(::dbus_bus_get_private)>(library, "dbus_bus_get_private")),
          setExitOnDisconnect(
              symbol<decltype(::dbus_connection_set_exit_on_disconnect)>(library, "dbus_connection_set_exit_on_disconnect")),
          close(symbol<decltype(::dbus_connection_close)>(library, "dbus_connection_close")),
          connectionUnref(symbol<decltype(::dbus_connection_unref)>(library, "dbus_connection_unref")),
          newMethodCall(symbol<decltype(::dbus_message_new_method_call)>(library, "dbus_message_new_method_call")),
          messageUnref(symbol<decltype(::dbus_message_unref)>(library, "dbus_message_unref")),
          iterInitAppend(symbol<decltype(::dbus_message_iter_init_append)>(library, "dbus_message_iter_init_append")),
          appendBasic(symbol<decltype(::dbus_message_iter_append_basic)>(library, "dbus_message_iter_append_basic")),
          openContainer(symbol<decltype(::dbus_message_iter_open_container)>(library, "dbus_message_iter_open_container")),
          closeContainer(symbol<decltype(::dbus_message_iter_close_container)>(library, "dbus_message_iter_close_container")),
          sendAndWait(symbol<decltype(::dbus_connection_send_with_reply_and_block)>(
              library, "dbus_connection_send_with_reply_and_block"))
    {
    }

    bool complete() const
    {
        return errorInit && errorFree && busGetPrivate && setExitOnDisconnect && close && connectionUnref &&
               newMethodCall && messageUnref && iterInitAppend && appendBasic && openContainer && closeContainer &&
               sendAndWait;
    }

    decltype(&::dbus_error_init) errorInit;
    decltype(&::dbus_error_free) errorFree;
    decltype(&::dbus_bus_get_private) busGetPrivate;
    decltype(&::dbus_connection_set_exit_on_disconnect) setExitOnDisconnect;
    decltype(&::dbus_connection_close) close;
    decltype(&::dbus_connection_unref) connectionUnref;
    decltype(&::dbus_message_new_method_call) newMethodCall;
    decltype(&::dbus_message_unref) messageUnref;
    decltype(&::dbus_message_iter_init_append) iterInitAppend;
    decltype(&::dbus_message_iter_append_basic) appendBasic;
    decltype(&::dbus_message_iter_open_container) openContainer;
    decltype(&::dbus_message_iter_close_container) closeContainer;
    decltype(&::dbus_connection_send_with_reply_and_block) sendAndWait;
};

bool appendText(const BusLibrary& bus, DBusMessageIter* iter, const char* text)
{
    return bus.appendBasic(iter, DBUS_TYPE_STRING, &text) != 0;
}

// The arguments of org.freedesktop.Notifications.Notify: application, replaced notice, icon,
// summary, body, actions, hints (the desktop entry, so the service shows the application's name
// and icon) and the service's own expiry.
bool appendNotice(const BusLibrary& bus, DBusMessage* message, const std::string& summary, const std::string& body)
{
    DBusMessageIter arguments;
    bus.iterInitAppend(message, &arguments);
    const std::uint32_t replaces = 0;
    const std::int32_t expiry = -1;
    if (!appendText(bus, &arguments, "Brimmoral Tarnel") || !bus.appendBasic(&arguments, DBUS_TYPE_UINT32, &replaces) ||
        !appendText(bus, &arguments, "com.brimmoral.tarnel") || !appendText(bus, &arguments, summary.c_str()) ||
        !appendText(bus, &arguments, body.c_str()))
        return false;
    DBusMessageIter actions;
    if (!bus.openContainer(&arguments, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions) ||
        !bus.closeContainer(&arguments, &actions))
        return false;
    DBusMessageIter hints;
    DBusMessageIter hint;
    DBusMessageIter value;
    if (!bus.openContainer(&arguments, DBUS_TYPE_ARRAY, "{sv}", &hints) ||
        !bus.openContainer(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &hint) || !appendText(bus, &hint, "desktop-entry") ||
        !bus.openContainer(&hint, DBUS_TYPE_VARIANT, DBUS_TYPE_STRING_AS_STRING, &value) ||
        !appendText(bus, &value, "com.brimmoral.tarnel") || !bus.closeContainer(&hint, &value) ||
        !bus.closeContainer(&hints, &hint) || !bus.closeContainer(&arguments, &hints))
        return false;
    return bus.appendBasic(&arguments, DBUS_TYPE_INT32, &expiry) != 0;
}

bool send(const BusLibrary& bus, const std::string& summary, const std::string& body)
{
    DBusError error;
    bus.errorInit(&error);
    DBusConnection* connection = bus.busGetPrivate(DBUS_BUS_SESSION, &error);
    bus.errorFree(&error);
    if (connection == nullptr) return false;
    // The library's default for a bus connection is to end the process when it closes.
    bus.setExitOnDisconnect(connection, 0);
    bool shown = false;
    if (DBusMessage* call = bus.newMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                              "org.freedesktop.Notifications", "Notify")) {
        if (appendNotice(bus, call, summary, body)) {
            bus.errorInit(&error);
            DBusMessage* reply = bus.sendAndWait(connection, call, answerMilliseconds, &error);
            shown = reply != nullptr;
            if (reply != nullptr) bus.messageUnref(reply);
            bus.errorFree(&error);
        }
        bus.messageUnref(call);
    }
    bus.close(connection);
    bus.connectionUnref(connection);
    return shown;
}

bool sendWithBusLibrary(const std::string& summary, const std::string& body)
{
    void* library = ::dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    const BusLibrary bus(library);
    const bool shown = bus.complete() && send(bus, summary, body);
    // The library stays loaded: it keeps per-process state that unloading would leave dangling.
    return shown;
}

}  // namespace

bool show(const std::string& summary, const std::string& body)
{
    // On a thread of its own, waited for until the bound; one still waiting on a bus then is left to
    // end with the process.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> shown = answer->get_future();
    std::thread([answer, summary, body] { answer->set_value(sendWithBusLibrary(summary, body)); }).detach();
    if (shown.wait_for(noticeBound) != std::future_status::ready) return false;
    return shown.get();
}

}  // namespace tarnel::DesktopNotice
