#pragma once

#include <optional>
#include <vector>

// The X server's keyboard as the application's connection to it hears it. Does nothing when the
// session is not X11.
namespace tarnel::X11Keyboard {

// Asks the server to send a held key as repeated presses alone, without a release before each
// (XKB's detectable auto-repeat); false when the server cannot.
bool sendHeldKeysAsPresses();

// The key codes the server has down now; none when the session is not X11.
std::optional<std::vector<unsigned>> keysDown();

// The key code of a release `message` (an xcb event) carries that no window of the application
// hears: one sent to the root window, where a grab (the global hot key's) takes its key.
std::optional<unsigned> releaseOutsideWindows(const void* message);

// Asks the server to follow each focus that `window` (a native window) takes with the keys it has
// down at that instant, in order with the window's key events.
void hearKeysDownOnFocus(unsigned long window);

// What an xcb event says of the keys as the focus moves: a window took the focus, the pointer
// entered one (the server follows both with its keys down), or the keys down.
struct FocusKeys {
    enum class Kind { none, focusIn, enter, keysDown };
    Kind kind = Kind::none;
    std::vector<unsigned> down;
};
FocusKeys focusKeysOf(const void* message);

}  // namespace tarnel::X11Keyboard
