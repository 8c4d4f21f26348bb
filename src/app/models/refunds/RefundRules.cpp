/*
 * Rules that turn failures, hand-back answers and refund records into plain decisions, keeping no
 * state of their own. The failure tests each unpack the exception through planwrightError() and
 * then look at its case, code, status or message. The rest word a refused hand-back, summarise a
 * refund as text for comparison, trim a draft to its plan and clear one refund's keys from a set.
 */
#include "app/models/refunds/RefundRules.h"

#include "app/models/PlanwrightFailure.h"
#include "app/models/refunds/RefundEditor.h"
#include "core/planwright/PlanwrightError.h"

#include <algorithm>

namespace tarnel {

// The record and the quote count by ID alone, so two editors whose record differs in other fields
// still compare equal. A quote on one side only makes them differ.
bool operator==(const RefundEditor& left, const RefundEditor& right)
{
    const bool sameQuote = left.quote.has_value() == right.quote.has_value() &&
                           (!left.quote || left.quote->id == right.quote->id);
    return left.record.id == right.record.id && left.draft == right.draft && left.plan == right.plan &&
           left.planning == right.planning && left.problem == right.problem && left.planFailed == right.planFailed &&
           left.starting == right.starting && sameQuote && left.quoteProblem == right.quoteProblem &&
           left.unreadable == right.unreadable && left.settling == right.settling;
}

namespace RefundRules {

namespace {

// The rows both landing rules share; `codeless500s` adds the server errors without a code.
bool landed(const std::exception_ptr& failure, bool codeless500s)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    if (planwrightUnanswered(error)) return true;
    // A 503 with no code counts as possibly landed for a start but not for mayHaveLanded(). With a
    // code, this line gives false for both.
    return codeless500s && error->status() >= 500 && error->code().empty();
}

}  // namespace

bool isPaused(const std::exception_ptr& failure)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    return error && error->code() == "refunds_paused";
}

bool startMayHaveLanded(const std::exception_ptr& failure) { return landed(failure, true); }

bool mayHaveLanded(const std::exception_ptr& failure) { return landed(failure, false); }

bool notSent(const std::exception_ptr& failure)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    // The refused case alone is not enough: the message must also equal the shared constant, so
    // both sides have to keep using it.
    return error && error->errorCase() == PlanwrightError::Case::refused && error->message() == PlanwrightError::replaced;
}

// Test the optional itself rather than its text, since nullopt is what marks any other failure.
std::optional<std::string> signedOutMessage(const std::exception_ptr& failure)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    if (!error || error->errorCase() != PlanwrightError::Case::signedOut) return std::nullopt;
    return error->message();
}

// Empty means either a failure that is no PlanwrightError or one that carries no code.
std::string code(const std::exception_ptr& failure)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    return error ? error->code() : std::string();
}

int status(const std::exception_ptr& failure)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    return error ? error->status() : 0;
}

bool unfamiliarRefusal(const std::exception_ptr& failure)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    return error && error->errorCase() == PlanwrightError::Case::declined && SquareRefund::isUnfamiliar(error->code());
}

// Call this for a done answer only after finding that it concerns a different hand-back, because
// done is always worded as a mismatch here. Codes without their own sentence fall through to
// SquareRefund::refusal.
std::string handbackRefusal(const HandbackAnswer& answer)
{
    if (answer.answerCase == HandbackAnswer::Case::done)
        return "The Planwright answered about another hand-back. Read the refund again, then try again.";
    const std::string& code = answer.code;
    if (code == "handback_claimed") {
        if (answer.handback) return answer.handback->elsewhere();
        return "This cash is already being handed back on another device: don't hand it back.";
    }
    if (code == "handback_released")
        return "This hand-back was called off on another device. Choose Not yet again to start a new one.";
    if (code == "handback_not_claimed") return "Nobody is handing this cash back now.";
    if (code == "refund_not_waiting")
        return "This refund isn't waiting for cash to be handed back any more, so nothing was changed.";
    if (code == "refund_stopping")
        return "This refund failed and is going to review: don't hand back any cash for it. Anything already handed "
               "back can still be confirmed.";
    return SquareRefund::refusal(code, answer.message);
}

// ID r, state s, time t and two tenders with statuses a and b, only the first confirmed, give
// "r|s|t|a:true,b:false". Tender order therefore matters. No refund gives an empty string, which a
// real one never does because of its bars.
std::string mark(const SquareRefund* refund)
{
    if (!refund) return {};
    std::string text = refund->id;
    text += '|';
    text += rawValue(refund->state);
    text += '|';
    text += refund->updatedAt;
    text += '|';
    bool first = true;
    for (const SquareRefund::Tender& tender : refund->tenders) {
        if (!first) text += ',';
        first = false;
        text += tender.status;
        text += tender.confirmed ? ":true" : ":false";
    }
    return text;
}

// Returns whether the draft was altered; without a plan it is left alone.
bool fit(RefundEditor& editor)
{
    if (!editor.plan) return false;
    const RefundPlan& plan = *editor.plan;
    bool changed = false;
    RefundDraft& draft = editor.draft;
    // The IDs are copied first because the loop erases from draft.lines, which must not happen
    // while iterating over it.
    std::vector<std::string> ids;
    ids.reserve(draft.lines.size());
    for (const auto& [id, line] : draft.lines) ids.push_back(id);
    for (const std::string& id : ids) {
        const auto planned = std::find_if(plan.lines.begin(), plan.lines.end(),
                                          [&id](const RefundPlan::Line& line) { return line.lineItemID == id; });
        if (planned == plan.lines.end()) {
            draft.lines.erase(id);
            changed = true;
            continue;
        }
        // Quantities only go down: a draft of 3 against a planned 2 becomes 2, while a draft of 1
        // stays 1.
        if (planned->quantity < draft.lines[id].quantity) {
            draft.set(id, RefundDraft::Field::quantity, planned->quantity);
            changed = true;
        }
        // Looked up after the quantity is lowered, so the gift card reset below keeps the lowered
        // figure.
        RefundDraft::Line& line = draft.lines[id];
        // A planned gift card line keeps its quantity alone; the other three amounts return to
        // zero, and only a positive one counts as a change.
        if (planned->giftCard && (line.uncollected > Decimal() || line.returned > Decimal() || line.received > Decimal())) {
            line = RefundDraft::Line{line.quantity, Decimal(), Decimal(), Decimal()};
            changed = true;
        }
    }
    // Shares set for the earlier lines are dropped as soon as any line changes.
    if (changed) draft.shares.reset();
    return changed;
}

// True when at least one key went. The view must not point into a key of this set, since erasing
// that key would leave it dangling for the remaining comparisons.
bool dropRefund(std::set<std::string>& keys, std::string_view refundID)
{
    return std::erase_if(keys, [refundID](const std::string& key) { return ofRefund(key, refundID); }) > 0;
}

}  // namespace RefundRules

}  // namespace tarnel
