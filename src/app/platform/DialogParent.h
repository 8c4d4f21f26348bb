#pragma once

class QWidget;

namespace tarnel {

// Puts one of Tarnel's own dialogs over the window that asked for it (the panel, a sheet's window):
// the window manager keeps that window up while the dialog is open, the window still counts as
// active, and it gets the keys back when the dialog closes.
void keepOverAskingWindow(QWidget& dialog);

}  // namespace tarnel
