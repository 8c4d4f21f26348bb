#include "app/platform/AskToPrint.h"

#include "app/platform/DialogParent.h"

#include <QPrintDialog>
#include <QPrinter>

namespace tarnel {

void askWithPrintDialog(std::shared_ptr<QPrinter> printer, std::function<void(bool print)> answered)
{
    auto* dialog = new QPrintDialog(printer.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Print"));
    keepOverAskingWindow(*dialog);
    // The printer lives as long as the dialog that points at it.
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [printer, answered = std::move(answered)](int result) { answered(result == QDialog::Accepted); });
    dialog->open();
}

}  // namespace tarnel
