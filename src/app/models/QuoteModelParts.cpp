// What the quote's parts may read and change of the quote: each is handed only its own few ways in.
#include "app/models/QuoteModel.h"

namespace tarnel {

QuoteShipping::Quote QuoteModel::shippingQuote()
{
    QuoteShipping::Quote quote;
    quote.generation = [this] { return generation_; };
    quote.canEditDraft = [this] { return canEditDraft(); };
    quote.isDemo = [this] { return isDemo_; };
    quote.currencyCode = [this] { return currencyCode(); };
    quote.charge = [this] { return draft_.shippingCharge; };
    quote.setCharge = [this](const Decimal& charge) {
        QuoteDraft draft = draft_;
        draft.setShippingCharge(charge);
        setDraft(std::move(draft));
        markEdited();
    };
    quote.recordEdit = [this] { recordEdit(); };
    quote.nameEdit = [this](const std::string& title) { nameEdit(title, false); };
    quote.changed = [this] { Q_EMIT quoteChanged(); };
    quote.estimator = [this]() -> const QuoteShipping::Estimator& { return estimateShipping; };
    return quote;
}

}  // namespace tarnel
