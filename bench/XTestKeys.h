#pragma once

// A key combination pressed and released through XTEST, as the keyboard would: the keys down in
// order, then up in reverse.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <initializer_list>
#include <vector>

namespace tarnel::bench {

inline void pressKeys(Display* display, std::initializer_list<KeySym> symbols)
{
    std::vector<KeyCode> keys;
    for (const KeySym symbol : symbols) keys.push_back(XKeysymToKeycode(display, symbol));
    for (const KeyCode key : keys) XTestFakeKeyEvent(display, key, True, CurrentTime);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) XTestFakeKeyEvent(display, *key, False, CurrentTime);
    XFlush(display);
}

}  // namespace tarnel::bench
