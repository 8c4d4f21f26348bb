#include "app/platform/X11Keyboard.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>
#include <xcb/xcb.h>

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

bool sendHeldKeysAsPresses()
{
    Display* display = x11() ? x11()->display() : nullptr;
    if (!display) return false;
    Bool supported = False;
    return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

}  // namespace tarnel::X11Keyboard
