#pragma once

#include <functional>
#include <memory>

class QPrinter;

namespace tarnel {

// Asks how to print on `printer` (named and on its starting paper already) and answers on the GUI
// thread: true to print as the user set it up, false for a cancel. Tests stand a fake for it
// where no printer exists.
using AskToPrint = std::function<void(std::shared_ptr<QPrinter> printer, std::function<void(bool print)> answered)>;

// The desktop's print dialog over the window that asked, open without a nested event loop; it
// answers once the dialog is done with, so the print runs outside the dialog's own signals.
void askWithPrintDialog(std::shared_ptr<QPrinter> printer, std::function<void(bool print)> answered);

}  // namespace tarnel
