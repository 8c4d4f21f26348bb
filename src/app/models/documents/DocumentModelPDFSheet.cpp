// The open PDF state as the PDF sheet shows it.
#include "app/models/documents/DocumentModel.h"
#include "app/platform/QtText.h"
#include "core/common/Text.h"
#include "core/documents/DocumentPDF.h"

#include <QByteArray>

namespace tarnel {

// Flattens the open PDF state into named values for the sheet, or an empty map when no PDF is
// open. The values are copies taken at the time of the call, so the map has to be asked for again
// after pdfChanged.
QVariantMap DocumentModel::pdfSheet() const
{
    if (!pdf_) return {};
    const DocumentRecord& record = pdf_->record;
    const DocumentKindInfo& kindInfo = info(record.kind);
    // Stays empty when sending is possible. Demo mode is tested first, so its reason wins even
    // when nobody is signed in.
    std::string sendUnavailable;
    if (isDemo())
        sendUnavailable = "Sending to customers is not available with demo data.";
    else if (!sync_.client() || !sync_.organization())
        sendUnavailable = "Sign in to Brimmoral in Settings to send documents.";
    // While the PDF loads, data is an empty array and error an empty text, so hasData is what
    // tells waiting from loaded.
    return {
        {QStringLiteral("id"), qtText(pdf_->id)},
        {QStringLiteral("title"), qtText(std::string(kindInfo.singular) + " " + record.displayNumber())},
        {QStringLiteral("caption"), qtText(DocumentPDF::caption(record.kind, pdf_->isDemo))},
        {QStringLiteral("hasData"), pdf_->data.has_value()},
        {QStringLiteral("data"), pdf_->data.value_or(QByteArray())},
        {QStringLiteral("error"), qtText(pdf_->error.value_or(""))},
        {QStringLiteral("fileName"), qtText(DocumentPDF::fileName(record))},
        {QStringLiteral("waiting"), qtText("Getting the PDF from " + std::string(title(kindInfo.service)) + "…")},
        {QStringLiteral("sendUnavailable"), qtText(sendUnavailable)},
        {QStringLiteral("emailHelp"), qtText(DocumentPDF::emailHelp(record.kind))},
        {QStringLiteral("textHelp"), qtText(DocumentPDF::textHelp(record.kind, false))},
    };
}

}  // namespace tarnel
