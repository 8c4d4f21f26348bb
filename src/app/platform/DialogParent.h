#pragma once

class QDialog;

namespace tarnel {

// Puts one of Tarnel's own dialogs over the window that asked for it (the panel): the window
// manager keeps that window up while the dialog is open, the window still counts as active, and it
// takes the keys back when the dialog closes.
void keepOverAskingWindow(QDialog& dialog);

}  // namespace tarnel
