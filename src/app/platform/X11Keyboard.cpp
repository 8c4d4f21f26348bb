/*
 * Gives the keys held on the X server in two ways, by asking at once and by decoding the events
 * the server sends. hearKeysDownOnFocus makes the server send a keymap after a focus, and eventOf
 * turns that message, like key and focus events, into a plain ServerEvent. sendHeldKeysAsPresses
 * changes which events a held key produces. The connection is looked up anew on each call.
 */
#include "app/platform/X11Keyboard.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace tarnel::X11Keyboard {

namespace {

QNativeInterface::QX11Application* x11()
{
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

xcb_window_t rootWindow()
{
    xcb_connection_t* connection = x11() ? x11()->connection() : nullptr;
    return connection ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root : 0;
}

}  // namespace

bool available() { return x11() && x11()->connection(); }

// An empty list means that no key is down, whereas nullopt means there was no server to ask.
std::optional<std::vector<unsigned>> keysDown()
{
    Display* display = x11() ? x11()->display() : nullptr;
    if (!display) return std::nullopt;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    std::vector<unsigned> down;
    // The 32 bytes hold one bit per key code: code 38 is bit 6 of byte 4.
    for (unsigned keycode = 0; keycode < 256; ++keycode)
        if ((static_cast<unsigned char>(keys[keycode / 8]) & (1U << (keycode % 8))) != 0) down.push_back(keycode);
    return down;
}

// False covers a request made just now as well as a missing connection, a zero id and a window
// already gone; only true says the events were already selected.
bool hearKeysDownOnFocus(unsigned long window)
{
    xcb_connection_t* connection = x11() ? x11()->connection() : nullptr;
    if (!connection || window == 0) return false;
    const auto id = static_cast<xcb_window_t>(window);
    // A window gone by now answers with an error, which is this call's and no one else's to hear.
    xcb_generic_error_t* gone = nullptr;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), &gone);
    std::free(gone);
    if (!attributes) return false;
    // Setting the event mask replaces this client's whole selection on the window, so the bits
    // already there are carried over; without them Qt would stop receiving its own events.
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_KEYMAP_STATE;
    const bool selected = (attributes->your_event_mask & XCB_EVENT_MASK_KEYMAP_STATE) != 0;
    std::free(attributes);
    if (selected) return true;
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    return false;
}

ServerEvent eventOf(const void* message)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    ServerEvent said;
    // The top bit marks an event sent by another client's request, so 0x82 still counts as type 2,
    // a key press.
    const auto type = static_cast<std::uint8_t>(event->response_type & 0x7FU);
    switch (type) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
        // A release carries the fields of a press.
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        said.kind = type == XCB_KEY_PRESS ? ServerEvent::Kind::press : ServerEvent::Kind::release;
        said.key = key->detail;
        said.time = key->time;
        said.state = key->state;
        said.window = key->event;
        said.onRoot = key->event == rootWindow();
        break;
    }
    case XCB_FOCUS_IN:
        said.kind = ServerEvent::Kind::focusIn;
        said.window = static_cast<const xcb_focus_in_event_t*>(message)->event;
        break;
    case XCB_KEYMAP_NOTIFY: {
        // Its 31 bytes are the key codes 8 to 255; codes below 8 are never keys.
        const auto* keymap = static_cast<const xcb_keymap_notify_event_t*>(message);
        said.kind = ServerEvent::Kind::keymap;
        // The first byte sent covers codes 8 to 15, hence the + 1: byte 3, bit 6 is (3 + 1) * 8 +
        // 6 = 38, the same code keysDown would give. The list comes out in ascending order.
        for (unsigned byte = 0; byte < 31; ++byte)
            for (unsigned bit = 0; bit < 8; ++bit)
                if ((keymap->keys[byte] & (1U << bit)) != 0) said.down.push_back((byte + 1) * 8 + bit);
        break;
    }
    default:
        break;
    }
    return said;
}

bool sendHeldKeysAsPresses()
{
    Display* display = x11() ? x11()->display() : nullptr;
    if (!display) return false;
    Bool supported = False;
    // The call's result and the supported flag are separate answers, and both must be true.
    return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

}  // namespace tarnel::X11Keyboard
