#include "app/models/documents/DocumentPrintProgress.h"

#include "app/platform/DialogParent.h"

#include <QCoreApplication>

namespace tarnel {

DocumentPrintProgress::DocumentPrintProgress(const QString& title, int pages, QWindow* over)
    : title_(title), pages_(pages)
{
    keepOverWindow(dialog_, over);
    dialog_.setWindowTitle(QStringLiteral("Printing"));
    dialog_.setCancelButtonText(QStringLiteral("Cancel"));
    dialog_.setRange(0, pages);
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    // Shown at once: a page is drawn in a moment, and the panel must not appear only after the job.
    dialog_.setMinimumDuration(0);
}

bool DocumentPrintProgress::step(int page)
{
    dialog_.setLabelText(
        QStringLiteral("Printing \u201C%1\u201D: page %2 of %3").arg(title_).arg(page + 1).arg(pages_));
    dialog_.setValue(page);
    if (!dialog_.isVisible()) dialog_.show();
    // The job runs on this thread: the panel is drawn and Cancel is heard between pages.
    QCoreApplication::processEvents();
    return !dialog_.wasCanceled();
}

void DocumentPrintProgress::finish()
{
    dialog_.setValue(pages_);
    dialog_.hide();
}

}  // namespace tarnel
