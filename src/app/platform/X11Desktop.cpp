/*
 * Reaches the X server over the connection Qt already holds, to read desktop state and to ask the
 * window manager for changes. Each public call starts by fetching that connection, and nothing is
 * kept between calls. Questions send a request and block until its reply comes, which a unique_ptr
 * then frees. Wishes for the window manager go out through one shared sender and are flushed by
 * the caller, since xcb otherwise holds them in its buffer.
 */
#include "app/platform/X11Desktop.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <memory>

namespace tarnel::X11Desktop {

namespace {

xcb_connection_t* connection()
{
    // Null before the application object exists and on any platform other than X11, so both cases
    // look the same to callers.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only
    // when the request itself fails. Each lookup waits for the server.
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::char_traits<char>::length(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// A client message to the root window, as window managers expect requests about a managed window.
void sendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1,
                         std::uint32_t d2)
{
    // Zeroed first because the whole 32-byte event is sent, including the last data word, which is
    // not set below.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = d2;
    event.data.data32[3] = 1;  // a normal application is asking
    xcb_send_event(c, 0, rootWindow(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

}  // namespace

bool available() { return connection() != nullptr; }

void keepAboveOnAllWorkspaces(QWindow& window)
{
    xcb_connection_t* c = connection();
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    constexpr std::uint32_t add = 1;
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    // One state message has room for two states, so the four states take two messages.
    sendToWindowManager(c, id, state, add, atom(c, "_NET_WM_STATE_ABOVE"), atom(c, "_NET_WM_STATE_STICKY"));
    sendToWindowManager(c, id, state, add, atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER"));
    // All bits set stands for every workspace. This message has its source field in the second
    // word, hence the 1 there.
    sendToWindowManager(c, id, atom(c, "_NET_WM_DESKTOP"), 0xFFFFFFFFU, 1, 0);
    xcb_flush(c);
}

bool compositing()
{
    xcb_connection_t* c = connection();
    if (!c) return false;
    const auto cookie = xcb_get_selection_owner(c, atom(c, "_NET_WM_CM_S0"));
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(c, cookie, nullptr), &std::free);
    return reply && reply->owner != XCB_WINDOW_NONE;
}

std::uint32_t activeWindow()
{
    xcb_connection_t* c = connection();
    if (!c) return 0;
    // Offset and length count 32-bit units: 0 and 1 read the first window id alone.
    const auto cookie = xcb_get_property(c, 0, rootWindow(c), atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
    // A property that is missing or of another type gives a reply without a value, so the length
    // is checked before the value is read.
    if (!reply || xcb_get_property_value_length(reply.get()) < 4) return 0;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

void activate(std::uint32_t window)
{
    xcb_connection_t* c = connection();
    if (!c || window == 0) return;
    sendToWindowManager(c, window, atom(c, "_NET_ACTIVE_WINDOW"), 2, XCB_CURRENT_TIME, 0);  // as a pager would, so focus-stealing rules let it through
    xcb_flush(c);
}

bool refocus(QWindow& window)
{
    xcb_connection_t* c = connection();
    if (!c || window.isActive() || !window.isVisible()) return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    // Only a window that the server itself names as focused goes on, so focus held by another
    // window is never taken from it.
    if (!focus || focus->focus != id) return false;
    // Focus that does not change sends no events: away to the root and back.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(c);
    return true;
}

}  // namespace tarnel::X11Desktop
