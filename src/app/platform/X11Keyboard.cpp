#include "app/platform/X11Keyboard.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>

namespace tarnel::X11Keyboard {

namespace {

Display* applicationDisplay()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace

bool keyDown(unsigned keycode)
{
    Display* display = applicationDisplay();
    if (!display) return true;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    return keycode < 256 && (static_cast<unsigned char>(keys[keycode / 8]) & (1U << (keycode % 8))) != 0;
}

bool sendHeldKeysAsPresses()
{
    Display* display = applicationDisplay();
    if (!display) return false;
    Bool supported = False;
    return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

}  // namespace tarnel::X11Keyboard
