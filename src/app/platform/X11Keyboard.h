#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The X server's keyboard as the application's connection to it hears it. Does nothing when the
// session is not X11.
namespace tarnel::X11Keyboard {

// Whether the application speaks to an X server.
bool available();

// Asks the server to send a held key as repeated presses alone, without a release before each
// (XKB's detectable auto-repeat); false when the server cannot.
bool sendHeldKeysAsPresses();

// The key codes the server has down now; none when the session is not X11.
std::optional<std::vector<unsigned>> keysDown();

// Asks the server to follow each focus that `window` (a native window) takes with the keys it has
// down at that instant, in order with the window's key events. Answers whether it had asked
// already (Qt sets a window's events anew when its flags change, which ends it).
bool hearKeysDownOnFocus(unsigned long window);

// What an xcb event says of the keys: a key went down or came up, a window took the focus, or the
// keys down (the server sends them right after a focus, when the window asked).
struct ServerEvent {
    enum class Kind { other, press, release, focusIn, keymap };
    Kind kind = Kind::other;
    unsigned key = 0;
    std::uint32_t time = 0;
    // The modifiers held with a key.
    std::uint16_t state = 0;
    // The native window a key or focus was sent to.
    unsigned long window = 0;
    // A key sent to the root window, where a grab (the global hot key's) takes its key: no window
    // of the application hears it.
    bool onRoot = false;
    std::vector<unsigned> down;
};
ServerEvent eventOf(const void* message);

}  // namespace tarnel::X11Keyboard
