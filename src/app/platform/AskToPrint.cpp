#include "app/platform/AskToPrint.h"

#include "app/platform/DialogParent.h"

#include <QPrintDialog>
#include <QPrinter>

namespace tarnel {

void askWithPrintDialog(std::shared_ptr<QPrinter> printer, std::function<void(bool print)> answered)
{
    auto dialog = std::make_unique<QPrintDialog>(printer.get());
    dialog->setWindowTitle(QStringLiteral("Print"));
    // The answer holds the printer: it outlives the dialog that points at it, and the print.
    askOverAskingWindow(std::move(dialog), [printer, answered = std::move(answered)](QDialog&, int result) {
        answered(result == QDialog::Accepted);
    });
}

}  // namespace tarnel
