#include "app/platform/X11Keyboard.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>

namespace tarnel::X11Keyboard {

bool sendHeldKeysAsPresses()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    Bool supported = False;
    return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

}  // namespace tarnel::X11Keyboard
