// Editing, discarding and undoing, and the review of the pending proposal.
#include "app/models/draft/DraftSession.h"

#include "app/models/StaleGuard.h"
#include "app/models/draft/AppliedDraft.h"
#include "app/models/draft/DraftApply.h"
#include "app/models/quote/QuoteModel.h"
#include "core/drafting/DraftApplyOutcome.h"
#include "core/drafting/DraftGrounding.h"
#include "core/drafting/ProposalReview.h"

#include <algorithm>

namespace tarnel {

// Edits a copy and stores it only when toggleChange accepts the sku, so a refused toggle leaves
// proposal_ as it was and publishes nothing.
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
    // Copied out because found points into proposal_->suggestions, and the assignment below
    // replaces that whole proposal.
    const DraftSuggestion suggestion = *found;
    proposal_ = drafting::withSuggestion(*context, *proposal_, suggestion);
    publish();
}

void DraftSession::discard()
{
    // An apply or undo in progress blocks a discard, but a drafting turn doesn't: it is cancelled
    // first.
    if (!proposal_ || working_) return;
    if (drafting_) cancel();
    dropProposal();
    reply_ = std::string(drafting::discardedMessage);
    failed_ = false;
    publish();
}

QCoro::Task<> DraftSession::undoApplied()
{
    DraftSessionHost* const host = this->host();
    if (!undoState_ || !host) co_return;
    const DraftApply apply(host->quote(), zohoWait, editable);
    if (working_ || drafting_) co_return;
    const StaleGuard<DraftSession, std::int64_t> guard(this);
    working_ = std::string(drafting::undoingStatus);
    reply_.reset();
    failed_ = false;
    // An undo record holds only for the state its key was taken from. Once the states differ, the
    // record and the applied summary both go, so the same undo can't be tried again.
    if (!sameDraftState(undoState_->key, stateKey())) {
        undoState_.reset();
        applied_.reset();
        reply_ = std::string(drafting::undoStaleMessage);
        failed_ = true;
        working_.reset();
        publish();
        co_return;
    }
    publish();

    auto waiting = apply.quoteEditable();
    const bool editableNow = co_await waiting;
    // The session may have ended during the wait, so this test comes before any member is touched.
    if (guard.gone()) co_return;
    if (!editableNow) {
        reply_ = std::string(drafting::busyUndoMessage);
        failed_ = true;
        if (!guard.stale()) working_.reset();
        publish();
        co_return;
    }
    if (guard.stale()) co_return;

    // Taking the record out before the undo starts means the published state no longer offers it,
    // and a second call finds undoState_ null and returns at once.
    const std::shared_ptr<AppliedDraft> record = std::exchange(undoState_, nullptr);
    publish();
    const auto current = [guard] { return !guard.stale(); };
    auto undoing = apply.undo(record, current);
    const DraftApply::Undone undone = co_await undoing;
    if (!current()) co_return;
    if (undone.finished || !undone.rest) {
        // Only a proposal marked as resuming goes with the undone draft; another one stays for
        // review.
        if (proposal_ && proposal_->resumes) dropProposal();
        applied_.reset();
        reply_ = std::string(drafting::undoneMessage);
    } else {
        const std::shared_ptr<AppliedDraft> rest = undone.rest;
        // What is left becomes the next undo, keyed to the state as it is now rather than to the
        // state before this attempt.
        rest->key = stateKey();
        undoState_ = rest;
        // The key is taken again after pricing, since a key from before it might no longer match
        // and the next undo would then be turned down as stale. Comparing the pointers skips this
        // when undoState_ has since been emptied or holds another record.
        afterPricing(std::nullopt, [guard, rest] {
            if (!guard.gone() && guard->undoState_ == rest) rest->key = guard->stateKey();
        });
        reply_ = std::string(drafting::partlyUndoneMessage);
        failed_ = true;
    }
    working_.reset();
    publish();
}

std::optional<DraftReview> DraftSession::reviewOf(bool busy) const
{
    if (!proposal_) return std::nullopt;
    const std::optional<DraftContext> context = this->context();
    if (!context) return std::nullopt;
    QPointer<QObject> alive = hostObject_;
    DraftSessionHost* const host = host_;
    // The callback watches the host through alive, so it can be called after the host has ended.
    // It then gives one unknown stock per line, three for three lines, which keeps the result in
    // step with its input.
    const drafting::StockOf stock = [alive, host](const std::vector<QuoteDraftLine>& lines) {
        return alive.isNull() ? std::vector<QuoteLineStock>(lines.size(), QuoteLineStock::unknown())
                              : host->quoteStocks(lines);
    };
    return DraftReview(*proposal_, *context, stock, busy);
}

}  // namespace tarnel
