// The open PDF state as the PDF sheet shows it.
#include "app/models/documents/DocumentModel.h"
#include "app/platform/QtText.h"
#include "core/common/Text.h"
#include "core/documents/DocumentPDF.h"

#include <QByteArray>

namespace tarnel {

QVariantMap DocumentModel::pdfSheet() const
{
    if (!pdf_) return {};
    const DocumentRecord& record = pdf_->record;
    const DocumentKindInfo& kindInfo = info(record.kind);
    const std::string noun = text::lowercased(kindInfo.singular);
    std::string sendUnavailable;
    if (isDemo_)
        sendUnavailable = "Sending to customers is not available with demo data.";
    else if (!client_ || !organization_)
        sendUnavailable = "Sign in to Brimmoral in Settings to send documents.";
    return {
        {QStringLiteral("id"), qtText(pdf_->id)},
        {QStringLiteral("title"), qtText(std::string(kindInfo.singular) + " " + record.displayNumber())},
        {QStringLiteral("caption"), qtText(DocumentPDF::caption(record.kind, pdf_->isDemo))},
        {QStringLiteral("hasData"), pdf_->data.has_value()},
        {QStringLiteral("data"), pdf_->data ? QByteArray::fromStdString(*pdf_->data) : QByteArray()},
        {QStringLiteral("error"), qtText(pdf_->error.value_or(""))},
        {QStringLiteral("fileName"), qtText(DocumentPDF::fileName(record))},
        {QStringLiteral("waiting"), qtText("Getting the PDF from " + std::string(title(kindInfo.service)) + "…")},
        {QStringLiteral("sendUnavailable"), qtText(sendUnavailable)},
        {QStringLiteral("emailHelp"), qtText("Email this " + noun + " with its PDF through Zoho Books")},
        {QStringLiteral("textHelp"), qtText("Text this " + noun + " with a link to its PDF")},
    };
}

}  // namespace tarnel
