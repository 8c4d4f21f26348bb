// The refund editor: opening (settling a start left unanswered first), the edits, the plan asked
// after each change with the newest request winning, and why Start is not possible.
#include "app/models/refunds/RefundModel.h"

#include "app/models/sellers/QuoteSellers.h"

#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/refunds/RefundRules.h"
#include "core/common/Error.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/refunds/QuoteSale.h"

#include <algorithm>

namespace tarnel {

namespace {

// Keeps at most one editor, in editor_, and turns its draft into a plan. The setters change the
// draft only while editable() allows it, and those that affect the plan drop shares set by hand
// and call replan. In a demo replan has the plan at once; otherwise it starts planned, which
// applies an answer only if sign-in, invoice and plan number still match. editorProblem reads the
// resulting state and gives the first reason that Start must wait. exchangesOf gathers the
// exchanges that draw on a quote, including those still starting.
constexpr std::size_t longestRefundReason = 300;

}  // namespace

// Reuses the request ID of a start that got no answer, so that the same refund is meant again and
// not a second one. Without such a start the draft gets a fresh ID.
void RefundModel::open(const DocumentRecord& record)
{
    sync();
    notices_.erase(record.id);
    std::optional<std::string> stored;
    if (const std::optional<std::string> startKey = this->startKey(record.id)) {
        const auto entry = unanswered_.find(*startKey);
        if (entry != unanswered_.end()) {
            // A refund is known under its request ID, so finding it here means the start did land.
            // The stored start is dropped and the draft begins anew.
            if (known_.count(entry->second)) {
                removeStart(*startKey);
            } else {
                stored = entry->second;
            }
        }
    }
    editor_.emplace();
    editor_->record = record;
    editor_->draft = RefundDraft(record.id, stored ? *stored : freshRequestID());
    // A start still in flight will bring its own answer, so only one that is no longer under way
    // is settled by a read. While settling is set, editable() is false and the draft can't change.
    if (stored && !service_.isDemo() && !inFlight_.count(key_ + "|" + record.id)) {
        editor_->settling = ++sequence_;
        replan();
        load(record.id);
    } else {
        replan();
    }
    announce();
}

void RefundModel::close()
{
    if (!editor_) return;
    editor_.reset();
    announce();
}

// Leaves an editor open on another invoice alone.
void RefundModel::closeFor(const std::string& invoiceID)
{
    if (editor_ && editor_->record.id == invoiceID) close();
}

bool RefundModel::editable() const { return editor_ && !editor_->starting && !editor_->settling; }

// Zero is accepted and clears an amount; a negative value is ignored. Until a plan has come, no
// line is known to be a gift card and each is set as an ordinary one.
void RefundModel::setLine(const std::string& lineItemID, RefundDraft::Field field, const Decimal& value)
{
    if (!editable() || value < Decimal()) return;
    const RefundPlan::Line* planned = nullptr;
    if (editor_->plan) {
        for (const RefundPlan::Line& line : editor_->plan->lines)
            if (line.lineItemID == lineItemID) planned = &line;
    }
    // A gift card line takes only a quantity. The whole line is replaced, so amounts left from
    // earlier edits go back to zero.
    if (planned && planned->giftCard) {
        if (field != RefundDraft::Field::quantity) return;
        editor_->draft.lines[lineItemID] = RefundDraft::Line{value, Decimal(), Decimal(), Decimal()};
    } else {
        editor_->draft.set(lineItemID, field, value);
    }
    editor_->draft.shares.reset();
    replan();
    announce();
}

// Fills each line from the plan, so it does nothing until there is one.
void RefundModel::everything()
{
    if (!editable() || !editor_->plan) return;
    for (const RefundPlan::Line& line : editor_->plan->lines) {
        if (line.giftCard) {
            editor_->draft.lines[line.lineItemID] = RefundDraft::Line{line.quantity, Decimal(), Decimal(), Decimal()};
            continue;
        }
        // Caps what was handed over at the line's quantity. With quantity 5 and 3 handed over the
        // line becomes 5, 2, 3, 3; with 7 handed over, or no figure, it becomes 5, 0, 5, 5.
        const Decimal handed = std::min(line.handedOver.value_or(line.quantity), line.quantity);
        editor_->draft.lines[line.lineItemID] = RefundDraft::Line{line.quantity, line.quantity - handed, handed, handed};
    }
    editor_->draft.shares.reset();
    replan();
    announce();
}

void RefundModel::setCharges(const Decimal& charges)
{
    if (!editable() || charges < Decimal()) return;
    editor_->draft.charges = charges;
    editor_->draft.shares.reset();
    replan();
    announce();
}

// A quote already typed is kept when the kind changes. editorProblem asks for a quote only for an
// exchange, so it does no harm to the other kinds and is there on switching back.
void RefundModel::setKind(SquareRefund::Kind kind)
{
    if (!editable()) return;
    editor_->draft.kind = kind;
    editor_->draft.shares.reset();
    replan();
    announce();
}

void RefundModel::setReason(const std::string& reason)
{
    if (!editable()) return;
    // Cut at 300 graphemes, the unit editorProblem also uses for the shortest reason. The plan
    // isn't asked again for a reason, so shares set by hand stay.
    editor_->draft.reason = text::firstGraphemes(reason, longestRefundReason);
    announce();
}

// An empty number clears the quote without a problem, an unknown one clears it and says so, and a
// found one sets both the quote and its ID.
void RefundModel::setQuoteNumber(const std::string& typed)
{
    if (!editable()) return;
    const std::string number = text::trimmed(typed);
    const std::optional<Quote> found = number.empty() ? std::nullopt : quoteByNumber_(number);
    editor_->draft.exchangeQuoteNumber = number;
    editor_->quote = found;
    // Emptied when nothing is found, so the draft can't keep the ID of the quote typed before.
    editor_->draft.exchangeQuoteID = found ? std::optional(found->id) : std::nullopt;
    editor_->quoteProblem = !number.empty() && !found
                                ? std::optional("No saved quote " + number +
                                                " for this customer. Open it in Quotes first, then type its number here.")
                                : std::nullopt;
    editor_->draft.shares.reset();
    replan();
    announce();
    // Sent last, when the draft already names the quote and the new plan has been asked for.
    if (found) Q_EMIT replacementChosen(found->id);
}

// The first share set by hand starts from the plan's whole split, so the other payments keep their
// amounts. With 40 on A and 60 on B, setting A to 30 leaves B at 60; nothing is evened out here,
// and editorProblem weighs the result.
void RefundModel::setShare(const std::string& paymentID, const Decimal& amount)
{
    if (!editable() || !editor_->plan || amount < Decimal()) return;
    std::map<std::string, Decimal> shares;
    if (editor_->draft.shares) {
        shares = *editor_->draft.shares;
    } else {
        for (const RefundPlan::Tender& tender : editor_->plan->tenders) shares[tender.paymentID] = tender.share;
    }
    shares[paymentID] = amount;
    editor_->draft.shares = std::move(shares);
    announce();
}

void RefundModel::resetShares()
{
    if (!editable()) return;
    editor_->draft.shares.reset();
    replan();
    announce();
}

// Doesn't ask editable(), so a field can report itself even while the draft is locked. It
// announces only when the set really changed.
void RefundModel::markUnreadable(const std::string& field, bool unreadable)
{
    if (!editor_) return;
    const bool changed = unreadable ? editor_->unreadable.insert(field).second : editor_->unreadable.erase(field) > 0;
    if (changed) announce();
}

void RefundModel::replan()
{
    if (!editor_) return;
    // Counted up before any branch, so an answer still on its way to an earlier request is out of
    // date even if this call ends without sending one.
    const std::int64_t plan = ++plans_;
    const std::int64_t read = ++sequence_;
    editor_->problem.reset();
    editor_->planFailed = false;
    if (service_.isDemo()) {
        const std::optional<Decimal> total = editor_->quote ? std::optional(editor_->quote->total) : std::nullopt;
        const std::optional<Decimal> owed = replacementOwed();
        const DemoRefunds::Paid paid = demoPaid_(editor_->record.id);
        editor_->plan = demo_.plan(editor_->record, editor_->draft, total, owed, paid);
        // When fit asks for it, the demo plans a second time and stops there. On the other path
        // planned calls replan, and the new answer goes through fit again.
        if (RefundRules::fit(*editor_)) editor_->plan = demo_.plan(editor_->record, editor_->draft, total, owed, paid);
        return;
    }
    const std::optional<ServerAccess> access = service_.access();
    if (!access) {
        editor_->problem = service_.message().value_or("");
        editor_->planFailed = true;
        return;
    }
    // Stays true until the newest answer is applied, and editorProblem holds Start back meanwhile.
    // The task gets copies of the draft and plan, so later edits don't alter a request already
    // made.
    editor_->planning = true;
    keep(ModelTask::start([this, access = *access, invoiceID = editor_->record.id, plan, read,
                           draft = editor_->draft, current = editor_->plan,
                           number = editor_->record.number](std::stop_token) {
        return planned(access, invoiceID, plan, read, draft, current, number);
    }));
}

QCoro::Task<> RefundModel::planned(ServerAccess access, std::string invoiceID, std::int64_t plan, std::int64_t read,
                                   RefundDraft draft, std::optional<RefundPlan> current, std::string invoiceNumber)
{
    const auto guard = StaleGuard<RefundModel>::whileAlive(this);
    auto call = service_.plan(access, std::move(draft), std::move(current), std::move(invoiceNumber));
    auto got = co_await call;
    if (guard.gone()) co_return;
    const std::exception_ptr failure = blocking::failure(got);
    if (failure) {
        // Done before the test for staleness: a lost sign-in counts even when the plan it came
        // with is no longer wanted.
        if (const std::optional<std::string> signedOut = RefundRules::signedOutMessage(failure))
            guard->service_.signedOut(access.client, *signedOut);
    }
    RefundModel& model = *guard;
    // With request 7 out, an edit makes plans_ 8, and the answer to 7 is dropped. planning stays
    // true then, because request 8 is the one to clear it.
    const bool applies = model.currentKey() == access.key && model.editor_ && model.editor_->record.id == invoiceID &&
                         model.plans_ == plan;
    if (!applies) co_return;
    Editor& editor = *model.editor_;
    if (failure) {
        editor.planning = false;
        editor.planFailed = true;
        editor.problem = kindOf(failure) == ErrorKind::cancelled
                             ? "Working out the refund was interrupted. Change anything to work it out again."
                             : Failures::sentence(failure);
        model.announce();
        co_return;
    }
    const PlanwrightRefundEndpoints::PlanAnswer& answer = blocking::value(got);
    editor.plan = answer.plan;
    model.showFlags(answer.live, answer.shopifyLive, answer.canRefund, read, std::nullopt);
    // Before pickup charges aren't kept, so they go to zero and the plan is asked again. The next
    // answer finds them at zero and doesn't come this way a second time.
    if (answer.plan.mode == SquareRefund::Mode::beforePickup && editor.draft.charges > Decimal()) {
        editor.draft.charges = Decimal();
        editor.draft.shares.reset();
        model.replan();
    } else if (RefundRules::fit(editor)) {
        model.replan();
    } else {
        editor.planning = false;
    }
    model.announce();
}

// The first problem found is the one shown, so the order is the order of importance. Nothing comes
// back when Start is possible, but also when no editor is open, which a caller has to tell apart.
std::optional<std::string> RefundModel::editorProblem() const
{
    if (!editor_) return std::nullopt;
    const Editor& editor = *editor_;
    if (!editor.plan) return editor.problem ? *editor.problem : "Working out the refund…";
    if (inFlight_.count(key_ + "|" + editor.record.id)) return "Starting the refund…";
    if (editor.settling) return std::string(settlingProblem);
    if (!editor.unreadable.empty()) return "Press Return in each amount typed, as a number of 0 or more.";
    if (editor.planning) return "Working out the refund…";
    if (editor.planFailed)
        return editor.problem ? *editor.problem : "The refund couldn't be worked out. Change something to try again.";
    // Only a plain false is a reason here. A permission not known yet gives no message.
    if (canRefund_ == false) return std::string(overrideOnly);
    if (!service_.isDemo() && (liveFor(editor.plan) == false || paused_ == true)) return notLiveMessage(editor.plan);
    if (const SquareRefund* other = otherOpenRefund(editor.record.id, editor.draft.requestID))
        return openRefundProblem(*other);
    if (startHalted(editor.record.id)) return std::string(startHaltedProblem);
    if (!editor.draft.chosen()) return "Choose the lines (or a shipping or goodwill amount) to refund.";
    if (editor.draft.kind == SquareRefund::Kind::exchange && !editor.quote)
        return editor.quoteProblem ? *editor.quoteProblem : "Type the replacement quote's number.";
    if (std::optional<std::string> problem = replacementProblem()) return problem;
    if (std::optional<std::string> problem = differenceProblem()) return problem;
    // Said here rather than refused by Start: no split can send back more than the payments hold.
    if (std::optional<std::string> problem = editor.plan->coverProblem()) return problem;
    // Only a split set by hand is tested, as the plan's own is used otherwise.
    if (editor.draft.shares) {
        if (std::optional<std::string> problem = RefundDraft::shareProblem(*editor.plan, *editor.draft.shares))
            return problem;
    }
    // Counted after trimming: " ok " has two and is turned down, "old" has three and passes.
    if (text::graphemeCount(text::trimmed(editor.draft.reason)) <= 2)
        return "Say why it is refunded.";
    return std::nullopt;
}

// Silent unless the kind is exchange and a quote was found. checkoutsMoved puts this text in its
// mark, so a change in it redraws the editor.
std::optional<std::string> RefundModel::replacementProblem() const
{
    if (!editor_ || editor_->draft.kind != SquareRefund::Kind::exchange || !editor_->quote) return std::nullopt;
    const Quote& quote = *editor_->quote;
    // Only said: the editor reads it at every redraw. Choosing the quote asks for its reads.
    return sellers_.sale(quote.id, quote.number, quote.stage, quote.total)
        .refusal(QuoteSale::Seller::exchange, editor_->draft.requestID);
}

// Built at each call and not stored, so it follows what the sellers know at that moment.
std::optional<QuoteSale> RefundModel::replacementSale() const
{
    if (!editor_ || !editor_->quote) return std::nullopt;
    const Quote& quote = *editor_->quote;
    return sellers_.sale(quote.id, quote.number, quote.stage, quote.total, editor_->record.currency);
}

std::optional<Decimal> RefundModel::replacementOwed() const
{
    const std::optional<QuoteSale> sale = replacementSale();
    // A sale exists only with an open editor, which is why editor_ is used here without a test of
    // its own.
    return sale ? sale->owed(editor_->draft.requestID).amount : std::nullopt;
}

std::optional<std::string> RefundModel::differenceProblem() const
{
    const std::optional<QuoteSale> sale = replacementSale();
    if (!sale || !editor_->plan || !editor_->plan->exchange) return std::nullopt;
    const QuoteSale::Owed figure = sale->owed(editor_->draft.requestID);
    if (figure.problem) return figure.problem;
    // With no figure for what is owed there is nothing to compare, so no problem is raised.
    if (!figure.amount) return std::nullopt;
    const RefundPlan& plan = *editor_->plan;
    // What is left never goes below zero: 100 owed with 30 credit leaves 70, with 120 credit 0. If
    // 70 is left, a plan that asks 80 more is stopped and one that asks 70 passes.
    const Decimal left = plan.credit < *figure.amount ? *figure.amount - plan.credit : Decimal();
    if (!(left < plan.exchange->owed)) return std::nullopt;
    const auto money = [&](const Decimal& amount) { return Format::price(amount, figure.currency, 2); };
    const std::string less = sale->lessText(figure);
    return "The exchange asks " + money(plan.exchange->owed) + " more for " + sale->number + " after its " +
           money(plan.credit) + " credit, but only " + money(left) + " is left to collect on it" +
           (less.empty() ? "" : " (" + less + ")") +
           ", so it isn't started. Change something to work it out again, or choose another quote.";
}

// Collects from four places in turn: refunds read, the demo's list, starts in flight and starts
// stored. An ID is taken only once, so the earliest place that has it decides the figures.
std::vector<QuoteSale::Exchange> RefundModel::exchangesOf(const std::string& quoteID) const
{
    std::vector<QuoteSale::Exchange> exchanges;
    if (!current()) return exchanges;
    std::set<std::string> seen;
    const auto add = [&](const SquareRefund& refund) {
        if (refund.exchangeQuoteID != quoteID || refund.state == SquareRefund::State::closed) return;
        if (!seen.insert(refund.id).second) return;
        QuoteSale::Exchange exchange{.id = refund.id,
                                     .invoiceID = refund.invoiceID,
                                     .invoiceNumber = refund.number,
                                     .currency = refund.currency,
                                     .credit = refund.credit,
                                     .owed = owed(refund.id),
                                     .checkoutID = refund.checkoutID,
                                     .completed = refund.state == SquareRefund::State::completed};
        // The difference's own amount, when it has one, replaces the figure held for the refund.
        if (const std::optional<ExchangeDifference> now = difference(refund); now && now->amount)
            exchange.owed = now->amount;
        exchanges.push_back(std::move(exchange));
    };
    for (const auto& [id, refund] : known_) add(refund);
    if (service_.isDemo())
        for (const SquareRefund& refund : demo_.refunds) add(refund);
    // An entry counts only while its start is in flight. The ID is marked as seen last, so an
    // entry that fails the other tests doesn't hide a stored start of the same ID.
    for (const auto& [flight, starting] : exchangesStarting_)
        if (starting.first == quoteID && inFlight_.count(flight) && seen.insert(starting.second.id).second)
            exchanges.push_back(starting.second);
    // A start kept from an earlier run sells its quote until a read settles it.
    for (const RefundStartsFile::ExchangeStart& kept : storedExchanges())
        if (kept.quoteID == quoteID && seen.insert(kept.exchange.id).second) exchanges.push_back(kept.exchange);
    return exchanges;
}

}  // namespace tarnel
