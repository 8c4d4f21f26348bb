#pragma once

#include <cstdint>

class QWindow;

// What the X11 desktop offers the panel beyond Qt: the window manager's states of a window and the
// active window. Every call does nothing (or answers nothing) when the session is not X11.
namespace tarnel::X11Desktop {

bool available();

// Asks the window manager to keep the mapped `window` above other windows, on every workspace and
// out of the taskbar and pager.
void keepAboveOnAllWorkspaces(QWindow& window);

// Whether a compositing manager draws the screen (it owns the first screen's compositing selection).
bool compositing();
// The window the window manager reports as active, 0 for none.
std::uint32_t activeWindow();
// Asks the window manager to activate `window` (the application that was in front before the panel).
void activate(std::uint32_t window);
// When `window` has the X input focus although Qt does not count it as active (the focus reached it
// while a modal window of the application was open, and Qt passed it on to that window, which the
// window manager refused), gives it the focus again so that Qt hears of it; true when it did.
bool refocus(QWindow& window);

}  // namespace tarnel::X11Desktop
