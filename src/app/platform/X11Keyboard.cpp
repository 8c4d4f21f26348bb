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

}  // namespace

std::optional<std::vector<unsigned>> keysDown()
{
    Display* display = x11() ? x11()->display() : nullptr;
    if (!display) return std::nullopt;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    std::vector<unsigned> down;
    for (unsigned keycode = 0; keycode < 256; ++keycode)
        if ((static_cast<unsigned char>(keys[keycode / 8]) & (1U << (keycode % 8))) != 0) down.push_back(keycode);
    return down;
}

std::optional<unsigned> releaseOutsideWindows(const void* message)
{
    xcb_connection_t* connection = x11() ? x11()->connection() : nullptr;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (!connection || (event->response_type & 0x7FU) != XCB_KEY_RELEASE) return std::nullopt;
    const auto* release = static_cast<const xcb_key_release_event_t*>(message);
    if (release->event != xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root) return std::nullopt;
    return release->detail;
}

void hearKeysDownOnFocus(unsigned long window)
{
    xcb_connection_t* connection = x11() ? x11()->connection() : nullptr;
    if (!connection || window == 0) return;
    const auto id = static_cast<xcb_window_t>(window);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    if (!attributes) return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_KEYMAP_STATE;
    const bool selected = (attributes->your_event_mask & XCB_EVENT_MASK_KEYMAP_STATE) != 0;
    std::free(attributes);
    if (selected) return;
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

FocusKeys focusKeysOf(const void* message)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    FocusKeys keys;
    switch (event->response_type & 0x7FU) {
    case XCB_FOCUS_IN: {
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        // The pointer's own focus moves say nothing of the keyboard's, nor does a grab's coming and going.
        if (focus->detail != XCB_NOTIFY_DETAIL_POINTER && focus->detail != XCB_NOTIFY_DETAIL_POINTER_ROOT &&
            focus->detail != XCB_NOTIFY_DETAIL_NONE &&
            (focus->mode == XCB_NOTIFY_MODE_NORMAL || focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED))
            keys.kind = FocusKeys::Kind::focusIn;
        break;
    }
    case XCB_ENTER_NOTIFY:
        keys.kind = FocusKeys::Kind::enter;
        break;
    case XCB_KEYMAP_NOTIFY: {
        // Its 31 bytes are the key codes 8 to 255; codes below 8 are never keys.
        const auto* keymap = static_cast<const xcb_keymap_notify_event_t*>(message);
        keys.kind = FocusKeys::Kind::keysDown;
        for (unsigned byte = 0; byte < 31; ++byte)
            for (unsigned bit = 0; bit < 8; ++bit)
                if ((keymap->keys[byte] & (1U << bit)) != 0) keys.down.push_back((byte + 1) * 8 + bit);
        break;
    }
    default:
        break;
    }
    return keys;
}

bool sendHeldKeysAsPresses()
{
    Display* display = x11() ? x11()->display() : nullptr;
    if (!display) return false;
    Bool supported = False;
    return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

}  // namespace tarnel::X11Keyboard
