// What the application model finds for the refund model: the replacement quote of an exchange.
#include "app/models/app/AppModel.h"

#include "app/models/documents/DocumentModel.h"
#include "app/models/refunds/RefundModel.h"

namespace tarnel {

std::optional<RefundQuote> AppModel::quoteByNumber(const std::string& number)
{
    const std::optional<DocumentRecord> quote = documents(DocumentKind::quotes).record(number);
    if (!quote || !quote->total) return std::nullopt;
    const std::optional<RefundEditor>& editor = refunds_->editor();
    if (!editor) return std::nullopt;
    if (!quote->customerID || !editor->record.customerID || *quote->customerID != *editor->record.customerID)
        return std::nullopt;
    return RefundQuote{quote->id, quote->number, *quote->total};
}

}  // namespace tarnel
