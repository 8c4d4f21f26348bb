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

}  // namespace tarnel::X11Keyboard
