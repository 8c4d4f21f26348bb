#pragma once

#include <functional>
#include <memory>

class QDialog;
class QObject;
class QWindow;

namespace tarnel {

// Puts one of Tarnel's own dialogs over the window that asked for it (the panel): the window
// manager keeps that window up while the dialog is open, the window still counts as active, and it
// takes the keys back when the dialog closes.
void keepOverAskingWindow(QDialog& dialog);

// Puts `dialog` over `window` in the same way, without giving the keys back as it closes: for a
// dialog shown while work asked for in that window runs (a print's progress), after which the
// asker below gives them back.
void keepOverWindow(QDialog& dialog, QWindow* window);

// What the user answered in a dialog: the dialog, still whole, and its result code.
using DialogAnswer = std::function<void(QDialog& dialog, int result)>;

// Opens `dialog` (made without a parent, and not deleted on close) over the window that asked for
// it, without a nested event loop, and answers once the dialog has closed and its closing has
// returned: QDialog::done() goes on after `finished` (a print dialog then sends `accepted` with its
// printer), so an answer that lets events in (a print job, another dialog) must not run inside it.
// The asking window owns the dialog while it is open; the dialog is deleted after the answer, and
// then the asking window takes the keys back. Given a `context`, the answer comes only while it lives.
void askOverAskingWindow(std::unique_ptr<QDialog> dialog, DialogAnswer answered, QObject* context = nullptr);

}  // namespace tarnel
