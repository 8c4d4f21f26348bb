// The quote's side of its Books references: the sync that reads them (QuoteReferenceSync) and the
// lines that follow the Books items it brings.
#include "app/models/quote/QuoteModel.h"

#include "core/quoteediting/QuoteBooksMapping.h"
#include "core/quoteediting/QuoteReferenceSync.h"

namespace tarnel {

void QuoteModel::syncReferences(bool force)
{
    if (isNewCustomer_) crm_->sync(force);
    references_->sync(force);
}

void QuoteModel::applyBooksMappings(QuoteDraft& draft) const { tarnel::applyBooksMappings(draft, booksItems_); }

void QuoteModel::remapLinesToBooksItems()
{
    QuoteDraft mapped = draft_;
    applyBooksMappings(mapped);
    if (mapped == draft_) return;
    const auto lineIDs = referencesync::newlyMappedLines(draft_, mapped, preservedRateLineIDs_);
    if (mapped.priceList && !lineIDs.empty()) {
        commitPrices(std::move(mapped), lineIDs, {}, std::nullopt, {}, true, {});
        return;
    }
    setDraft(std::move(mapped));
    markEdited();
    endUndo();
}

}  // namespace tarnel
