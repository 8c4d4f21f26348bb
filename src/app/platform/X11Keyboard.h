#pragma once

// The X server's keyboard as the application's connection to it hears it. Does nothing when the
// session is not X11.
namespace tarnel::X11Keyboard {

// Asks the server to send a held key as repeated presses alone, without a release before each
// (XKB's detectable auto-repeat); false when the server cannot.
bool sendHeldKeysAsPresses();

// Whether the server has key `keycode` down now; true when the session is not X11.
bool keyDown(unsigned keycode);

}  // namespace tarnel::X11Keyboard
