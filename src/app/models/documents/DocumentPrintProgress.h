#pragma once

#include <QProgressDialog>
#include <QString>

class QWindow;

namespace tarnel {

// The progress panel of printing a PDF: which page of how many is being drawn, with Cancel, which
// stops the job before the next page.
class DocumentPrintProgress {
public:
    // Shown over `over`, the window the print was asked from, when given.
    DocumentPrintProgress(const QString& title, int pages, QWindow* over = nullptr);

    // Shows `page` (counted from 0) as the one being printed and lets the panel answer; false once
    // Cancel was chosen.
    bool step(int page);
    // All pages drawn: the panel goes.
    void finish();

    QProgressDialog& dialog() { return dialog_; }

private:
    QString title_;
    int pages_ = 0;
    QProgressDialog dialog_;
};

}  // namespace tarnel
