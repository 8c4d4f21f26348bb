// Editing and discarding the pending proposal, and its review.
#include "app/models/draft/DraftSession.h"

#include "app/models/QuoteModel.h"
#include "core/drafting/DraftGrounding.h"
#include "core/drafting/ProposalReview.h"

#include <algorithm>

namespace tarnel {

void DraftSession::toggle(const std::string& sku)
{
    if (!proposal_ || drafting_ || working_) return;
    Proposal edited = *proposal_;
    if (!drafting::toggleChange(edited, sku)) return;
    proposal_ = std::move(edited);
    publish();
}

void DraftSession::addSuggestion(const std::string& sku)
{
    if (!proposal_) return;
    const auto& suggestions = proposal_->suggestions;
    const auto found = std::find_if(suggestions.begin(), suggestions.end(),
                                    [&sku](const DraftSuggestion& suggestion) { return suggestion.sku == sku; });
    if (found == suggestions.end() || drafting_ || working_) return;
    const std::optional<DraftContext> context = this->context();
    if (!context) return;
    const DraftSuggestion suggestion = *found;
    proposal_ = drafting::withSuggestion(*context, *proposal_, suggestion);
    publish();
}

void DraftSession::discard()
{
    if (!proposal_ || working_) return;
    if (drafting_) cancel();
    dropProposal();
    reply_ = std::string(drafting::discardedMessage);
    failed_ = false;
    publish();
}

std::optional<DraftReview> DraftSession::review() const
{
    if (!proposal_) return std::nullopt;
    const std::optional<DraftContext> context = this->context();
    if (!context) return std::nullopt;
    QPointer<QObject> alive = hostObject_;
    DraftSessionHost* const host = host_;
    const drafting::StockOf stock = [alive, host](const QuoteDraftLine& line,
                                                  const std::vector<QuoteDraftLine>& lines) {
        return alive.isNull() ? QuoteLineStock::unknown() : host->quoteStock(line, lines);
    };
    return DraftReview(*proposal_, *context, stock, drafting_.has_value() || working_.has_value());
}

}  // namespace tarnel
