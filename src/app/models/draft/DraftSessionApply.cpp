// Applying the pending proposal: the lines, the details and the pricing, each after a wait for an
// editable quote, as one undo record; the part Zoho kept from going in waits as the next proposal.
#include "app/models/draft/DraftSession.h"

#include "app/models/KeyWait.h"
#include "app/models/StaleGuard.h"
#include "app/models/draft/AppliedDraft.h"
#include "app/models/draft/DraftApply.h"
#include "app/models/draft/DraftQuoteKeys.h"
#include "app/models/quote/QuoteModel.h"
#include "core/common/Text.h"
#include "core/drafting/DraftApplyOutcome.h"
#include "core/drafting/DraftedLines.h"

#include <QTimer>

namespace tarnel {

// Applies the pending proposal to the quote in stages and turns the outcome into the session's
// reply. applyPending() marks the session as working, lets a long quote draw a frame first, and
// awaits applyWaiting(), which puts in lines, then details, then pricing under one undo record.
// Each wait may outlive a reset, the host or the session, so the guards are tested after it. If
// lines or pricing cannot all go in, keepForLater() makes the rest the next proposal, and
// afterPricing() renews the stored keys once the quote is idle.
QCoro::Task<> DraftSession::applyPending(std::stop_token stop)
{
    if (!proposal_ || working_ || drafting_) co_return;
    // Set before the first wait, so a second apply or a new turn is refused from here on.
    working_ = std::string(drafting::applyingStatus);
    reply_.reset();
    failed_ = false;
    const StaleGuard<DraftSession, std::int64_t> guard(this);
    DraftSessionHost* const host = this->host();
    // A quote of 299 lines is applied at once; one of 300 waits for the frame.
    if (host && host->quote().lines().size() >= workingFrameLines) {
        // The apply holds the GUI thread: the frame saying so is drawn before it starts.
        const auto wait = std::make_shared<KeyWait>();
        workingFrame_ = wait;
        publish();
        // A hidden window draws nothing: the bound is the wall clock's, as the frame is.
        QTimer::singleShot(workingFrameWait, this, [weak = std::weak_ptr<KeyWait>(wait)] {
            if (const auto living = weak.lock()) living->resume();
        });
        auto drawn = wait->until(clock_, std::nullopt, std::move(stop));
        co_await drawn;
        if (guard.gone()) co_return;
        // A reset and a new apply during the wait may have put another wait here, which must stay.
        if (workingFrame_ == wait) workingFrame_.reset();
        if (guard.stale()) co_return;
    }
    publish();
    auto applying = applyWaiting(*proposal_);
    const std::string reply = co_await applying;
    if (guard.gone()) co_return;
    // After a reset the reply and the working state are no longer this apply's to write.
    if (!guard.stale()) {
        reply_ = reply;
        working_.reset();
        // forgetAnotherQuotesApply() compares this identity later to see whether the composer has
        // moved to another quote.
        if (DraftSessionHost* const now = this->host()) appliedQuote_ = now->quote().quoteIdentity();
    }
    publish();
}

QCoro::Task<std::string> DraftSession::applyWaiting(Proposal proposal)
{
    DraftSessionHost* const host = this->host();
    if (!host) co_return std::string();
    QPointer<QuoteModel> quote(&host->quote());
    // Kept to tell, after the waits, whether the model still holds the work this apply began on.
    const Generation quoteGeneration = quote->generation();
    const DraftApply apply(*quote, zohoWait, editable);
    const StaleGuard<DraftSession, std::int64_t> guard(this);
    const auto current = [guard] { return !guard.stale(); };
    const auto stale = [this] {
        dropStale();
        return std::string(drafting::staleQuoteMessage);
    };

    // Checked before the wait, to refuse an outdated proposal at once, and again after it, because
    // the quote may change while it is not editable.
    if (!sameDraftState(base_, stateKey())) co_return stale();
    auto waiting = apply.quoteEditable();
    const bool editableNow = co_await waiting;
    if (guard.gone()) co_return std::string();
    // The proposal and its base stay, so the same apply can be tried again.
    if (!editableNow) {
        failed_ = true;
        co_return std::string(drafting::busyApplyMessage);
    }
    if (guard.stale() || !this->host() || quote.isNull()) co_return std::string();
    if (!sameDraftState(base_, stateKey())) co_return stale();
    const std::vector<std::string> changedItems = apply.catalogChanges(proposal, this->host()->draftCatalog());
    if (!changedItems.empty()) {
        dropStale();
        co_return drafting::catalogChangedMessage(changedItems);
    }

    std::shared_ptr<AppliedDraft> record;
    // A proposal that carries on an earlier, partly applied draft extends that draft's record, so
    // one undo takes back both parts. If the quote has changed since, a new record starts from the
    // quote as it is.
    if (proposal.resumes && undoState_ && sameDraftState(undoState_->key, stateKey()))
        record = AppliedDraft::copying(*undoState_, undoState_->lines);
    else
        record = AppliedDraft::capture(*quote);
    // Lines, details and pricing are one change of the quote: the views read it once, as it ends.
    const QuoteModel::ChangeHold hold(*quote);
    // Reads the catalog when called, not when the apply starts, and gives null once the session or
    // its host is gone.
    const DraftApply::Catalog catalog = [guard]() -> SharedInventoryItems {
        DraftSessionHost* const now = guard.gone() ? nullptr : guard->host();
        if (!now) return nullptr;
        return std::make_shared<const std::vector<InventoryItem>>(now->draftCatalog());
    };
    auto applyingLines = apply.applyLines(proposal, catalog, record, current);
    const DraftLinesApplied lines = co_await applyingLines;
    // The line stage leaves its own notice when it was stopped by a reset.
    if (!current() || quote.isNull()) co_return std::string();
    const auto scope = [this] {
        DraftSessionHost* const now = this->host();
        return now ? now->draftScope() : std::string();
    };

    // Reached before details and pricing, so neither has gone in. Where nothing in the remainder
    // would change the quote, the apply carries on instead.
    if ((lines.stopped || lines.missed > 0) && drafting::proposalChanges(lines.left)) {
        const DraftEditsKey shape = draftKeys::editsKey(*quote, scope(), lines.unconfirmed);
        co_return keepForLater(lines.left, record, drafting::partReply(lines), shape);
    }

    // From here the local copy is used; the session no longer offers a proposal whose lines are
    // already in.
    dropProposal();
    const std::vector<std::string> detailNotes = apply.applyDetails(proposal.details);
    DraftApply::Pricing pricing;
    const bool priced = !proposal.pricing.isEmpty();
    if (priced) {
        // Asked again because the lines and details just made may leave the quote not editable for
        // a while.
        auto waitingForPricing = apply.quoteEditable();
        const bool pricingEditable = co_await waitingForPricing;
        if (!current() || quote.isNull()) {
            // What went in stays on the quote with no undo record: the staff must hear what it was.
            std::vector<std::string> made = lines.summary();
            if (!detailNotes.empty()) made.emplace_back(drafting::detailsMade);
            // The notice goes only on a quote of the same generation, so it never describes
            // changes to a quote that has replaced this one.
            if (!made.empty() && !quote.isNull() && quote->generation() == quoteGeneration)
                quote->leaveNotice(DraftLinesApplied::resetNotice(made));
            co_return std::string();
        }
        // Only the pricing is kept as the next proposal; with no shape given, the quote's edits as
        // they stand now are the ones to match.
        if (!pricingEditable)
            co_return keepForLater(drafting::pricingRest(proposal), record, std::string(drafting::pricingWaitsMessage),
                                   std::nullopt);
        pricing = apply.applyPricing(proposal.pricing);
    }

    const std::string applied = drafting::appliedText(lines);
    // Taken after the last stage, so canUndo() compares against lines, details and pricing
    // together.
    record->key = stateKey();
    undoState_ = record;
    // A stopped line stage may leave the quote still settling, so the undo key is taken again when
    // it is idle, provided its edits match what was done and this record is still the current one.
    if (lines.stopped) {
        afterPricing(draftKeys::editsKey(*quote, scope(), lines.done), [guard, record] {
            if (!guard.gone() && guard->undoState_ == record) guard->undoState_->key = guard->stateKey();
        });
    }
    applied_ = DraftAppliedSummary{applied, drafting::followUpsOf(proposal.then), customerOffer(proposal),
                                   quote->sourceCustomerID()};

    std::vector<std::string> parts{applied};
    const std::vector<std::string> gone = lines.goneSentence();
    parts.insert(parts.end(), gone.begin(), gone.end());
    parts.insert(parts.end(), detailNotes.begin(), detailNotes.end());
    if (priced) {
        parts.insert(parts.end(), pricing.said.begin(), pricing.said.end());
        parts.insert(parts.end(), pricing.problems.begin(), pricing.problems.end());
    }
    co_return text::joined(parts, " ");
}

std::string DraftSession::keepForLater(const Proposal& rest, const std::shared_ptr<AppliedDraft>& undo,
                                       std::string reply, std::optional<DraftEditsKey> shape)
{
    // The undo key and the base both describe the quote now: the part that went in can be undone,
    // and the rest can be applied or refined from here.
    undo->key = stateKey();
    undoState_ = undo;
    applied_ = DraftAppliedSummary{};
    const Proposal kept = drafting::keptRest(rest);
    proposal_ = kept;
    base_ = stateKey();
    // The earlier turns belong to the whole draft, so a refinement of the rest starts without
    // them.
    turns_.clear();
    history_.clear();
    // The keys above may be taken while the quote is still settling. Without new ones, the settled
    // quote could look edited, which would withdraw the undo and make the next apply report a
    // stale quote. Each key is renewed only if its record or proposal is still in place.
    afterPricing(std::move(shape), [guard = StaleGuard<DraftSession, std::int64_t>(this), undo, kept] {
        if (guard.gone()) return;
        if (guard->undoState_ == undo) undo->key = guard->stateKey();
        if (guard->proposal_ == kept) guard->base_ = guard->stateKey();
    });
    failed_ = true;
    return reply;
}

void DraftSession::afterPricing(std::optional<DraftEditsKey> shape, std::function<void()> completion)
{
    DraftSessionHost* const host = this->host();
    if (!host) return;
    QPointer<QuoteModel> quote(&host->quote());
    std::string scope = host->draftScope();
    // Taken now, before the wait, so edits made during it show up as a difference.
    if (!shape) shape = draftKeys::editsKey(*quote, scope, std::nullopt);
    jobs_.keep(ModelTask::start([session = StaleGuard<DraftSession, std::int64_t>(this), quote, scope = std::move(scope),
                                 shape = std::move(*shape), completion = std::move(completion)](std::stop_token) {
        return whenIdle(session, quote, scope, shape, completion);
    }));
}

// Static, with everything passed by value, because the session and the quote may both be destroyed
// while it waits.
QCoro::Task<> DraftSession::whenIdle(StaleGuard<DraftSession, std::int64_t> session, QPointer<QuoteModel> quote,
                                     std::string scope, DraftEditsKey shape, std::function<void()> completion)
{
    if (quote.isNull()) co_return;
    auto idle = quote->idle();
    co_await idle;
    if (session.stale() || quote.isNull()) co_return;
    // Edits that differ from the expected shape mean someone changed the quote meanwhile; renewing
    // the keys would then pass those edits off as the draft's.
    if (!(draftKeys::editsKey(*quote, scope, std::nullopt) == shape)) co_return;
    completion();
    // Published after the completion, so the views read canUndo() with the renewed key.
    session->publish();
}

std::optional<DraftCustomerOffer> DraftSession::customerOffer(const Proposal& proposal) const
{
    DraftSessionHost* const host = this->host();
    if (!host || !host->canSearch() || host->quote().isNewCustomer()) return std::nullopt;
    // Held in a local because the call below takes a pointer to it.
    const std::vector<Customer> directory = host->customerDirectory();
    return drafting::customerOffer(
        proposal, {&directory, host->quote().draft().customer().has_value(), host->includesInactiveCustomers()});
}

}  // namespace tarnel
