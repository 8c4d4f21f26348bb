// What a refund record says beyond its fields: open or not, understood or not, the texts of its
// payments, its progress steps and the close request of a refund in review.
#include "core/refunds/SquareRefund.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/refunds/RefundDraft.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

using Tender = SquareRefund::Tender;

// True for payments with no refund made or under way by their status. PENDING, UNCONFIRMED,
// UNRECORDED, AMOUNT_MISMATCH and unfamiliar codes give false, so owesRepaid() doesn't ask for an
// amount that may already have gone back.
bool isNotRefunded(std::string_view status)
{
    return status == "FAILED" || status == "REJECTED" || status.empty() || status == "PLANNED" || status == "MANUAL";
}

// A claim in State::unknown counts as unconfirmed too, so one this build can't read is not taken
// as finished.
bool hasUnconfirmedClaim(const Tender& tender)
{
    return tender.handback && tender.handback->state != SquareRefund::Handback::State::confirmed;
}

std::string price(const Decimal& amount, std::string_view currency) { return Format::price(amount, currency, 2); }

// The tender's title and amount, and who started a hand-back still under way.
std::string baseTitle(const Tender& tender, std::string_view currency)
{
    std::string title = std::string(SquareRefund::tenderTitle(tender.kind)) + " · " + price(tender.amount, currency);
    if (!hasUnconfirmedClaim(tender)) return title;
    const SquareRefund::Handback& handback = *tender.handback;
    const std::string& name = handback.byName.empty() ? handback.byEmail : handback.byName;
    const std::string time = SquareRefund::Handback::clock(handback.claimedAt).value_or("");
    // Without a name or a time the claim adds nothing to the title, so two such payments of equal
    // kind and amount share one title, which reviewTitle then tells apart.
    if (name.empty() && time.empty()) return title;
    title += " · hand-back started";
    if (!name.empty()) title += " by " + name;
    if (!time.empty()) title += " at " + time;
    return title;
}

// Compares from the last element backwards. The size test must come first, or a longer suffix
// would run past the front of the other list.
bool endsWith(const std::vector<std::string>& characters, const std::vector<std::string>& suffix)
{
    return characters.size() >= suffix.size() && std::equal(suffix.rbegin(), suffix.rend(), characters.rbegin());
}

}  // namespace

const std::set<std::string>& SquareRefund::knownStatuses()
{
    // The empty status is included because it means planned, as in statusTitle(). A new code needs
    // an entry here and its own line in statusTitle(), and a decision in isNotRefunded() and
    // alerts().
    static const std::set<std::string> statuses{"",       "PLANNED",     "MANUAL",     "PENDING",    "COMPLETED",
                                                "FAILED", "REJECTED", "UNCONFIRMED", "UNRECORDED", "AMOUNT_MISMATCH"};
    return statuses;
}

// Review counts as open, and so does an unknown state: a refund this build can't follow is not
// treated as finished.
bool SquareRefund::isOpen() const { return state != State::completed && state != State::closed; }

bool SquareRefund::understood() const
{
    if (state == State::unknown || mode == Mode::unknown || kind == Kind::unknown) return false;
    if (provider && *provider != "square" && *provider != "shopify") return false;
    // One payment of unknown kind or status is enough to make the whole refund not understood, and
    // progress() then shows no steps. A refund without payments passes this test.
    return std::all_of(tenders.begin(), tenders.end(), [](const Tender& tender) {
        return tender.kind != TenderKind::unknown && knownStatuses().count(tender.status) > 0;
    });
}

std::string SquareRefund::statusTitle(const Tender& tender, std::string_view provider)
{
    const std::string& status = tender.status;
    const std::string name(provider);
    if (status == "COMPLETED") return "Refunded";
    if (status == "FAILED" || status == "REJECTED") return "Failed";
    if (status.empty() || status == "PLANNED") return "Planned";
    if (status == "PENDING") return "Pending in " + name;
    if (status == "MANUAL") return "Reimburse by hand";
    if (status == "UNCONFIRMED") return "Not confirmed in " + name;
    if (status == "AMOUNT_MISMATCH") return name + " refunded another amount";
    if (status == "UNRECORDED") return "Not recorded in " + name;
    // Reached only by codes outside knownStatuses(). The raw code is shown so that staff can quote
    // it.
    return "Unknown state (" + status + ")";
}

// The status gives at most one alert, while candidates and Books each add their own, so a payment
// can carry up to three, in this order. unknownStatus() names no provider and so needs no said().
std::vector<std::string> SquareRefund::alerts(const Tender& tender) const
{
    std::vector<std::string> found;
    if (tender.status == "UNCONFIRMED") found.push_back(said(unconfirmed));
    else if (tender.status == "AMOUNT_MISMATCH") found.push_back(said(amountMismatch));
    else if (tender.status == "UNRECORDED") found.push_back(said(unrecorded));
    else if (knownStatuses().count(tender.status) == 0) found.push_back(unknownStatus(tender.status));
    if (tender.candidates && !tender.candidates->empty()) found.push_back(said(candidatesText(*tender.candidates)));
    // booksPending lists payment ids. Either this list or the payment's own "unrecorded" mark
    // raises the alert, and both together still raise it once.
    const bool pending = booksPending && std::find(booksPending->begin(), booksPending->end(), tender.paymentID) !=
                                             booksPending->end();
    if (tender.books == "unrecorded" || pending) found.push_back(said(notInBooks));
    return found;
}

std::string SquareRefund::unknownStatus(std::string_view code)
{
    return "Tarnel doesn't know this payment's state (" + std::string(code) +
           "): don't refund or hand back anything for it. Follow it in the Planwright, or update Tarnel.";
}

// Singular and plural change in three places together. Ids R1 and R2 give "refunds on this
// payment", "(R1, R2)" and "don't count them".
std::string SquareRefund::candidatesText(const std::vector<std::string>& ids)
{
    const bool one = ids.size() == 1;
    return std::string("Square has ") + (one ? "a refund" : "refunds") +
           " on this payment that may be this refund's but can't be confirmed (" + text::joined(ids, ", ") +
           "): don't count " + (one ? "it" : "them") + " as refunded or refund again. It is settled in review.";
}

std::optional<std::string> SquareRefund::booksAlert() const
{
    // The count comes from booksPending alone, so a payment merely marked "unrecorded" gets its
    // own alert but isn't counted here.
    if (!booksPending || booksPending->empty()) return std::nullopt;
    if (booksPending->size() == 1) {
        return said("Zoho Books doesn't hold one of this refund's Square refunds yet, so Square holds its payout. "
                    "Someone in the override group records it in Books, or says how Books holds it, in the "
                    "Planwright.");
    }
    return said("Zoho Books doesn't hold " + std::to_string(booksPending->size()) +
                " of this refund's Square refunds yet, so Square holds their payouts. Someone in the override "
                "group records them in Books, or says how Books holds them, in the Planwright.");
}

std::vector<SquareRefund::ProgressStep> SquareRefund::progress() const
{
    if (!understood()) return {};
    // Review and closed set neither flag, because they don't tell how far the refund got. Steps
    // then count as done only by the numbers and payments the record holds.
    const bool recorded = state == State::collecting || state == State::completed;
    const bool pastRecording = state == State::recording || recorded;
    // A payment repaid by hand counts only once confirmed, whatever its status. UNRECORDED counts
    // when staff confirmed the handoff, since the cash is with the customer even though the
    // provider holds no record of it.
    const auto moneyBackFor = [](const Tender& tender) {
        if (tender.manual) return tender.confirmed;
        return tender.status == "COMPLETED" || (tender.status == "UNRECORDED" && tender.handoff && tender.confirmed);
    };
    const bool booksHolds = std::any_of(tenders.begin(), tenders.end(), [&](const Tender& tender) {
        return tender.books == "unrecorded" ||
               (booksPending &&
                std::find(booksPending->begin(), booksPending->end(), tender.paymentID) != booksPending->end());
    });
    const auto someLine = [&](auto test) { return std::any_of(lines.begin(), lines.end(), test); };
    const Decimal nothing;

    std::vector<ProgressStep> steps;
    // The check for an empty list matters: all_of is true for no elements, so a refund without
    // payments would otherwise be titled "Reimbursed by hand".
    if (!tenders.empty()) {
        std::string title;
        if (std::all_of(tenders.begin(), tenders.end(), [](const Tender& tender) { return tender.manual; })) {
            title = "Reimbursed by hand";
        } else if (std::any_of(tenders.begin(), tenders.end(), [](const Tender& tender) {
                       return tender.status == "UNRECORDED" && tender.handoff && tender.confirmed;
                   })) {
            title = std::string(moneyBack);
        } else {
            title = std::string("Refunded in ") + (provider == "shopify" ? "Shopify" : "Square");
        }
        // A refund missing from Books keeps this step undone in every state: a completed refund
        // with one id in booksPending still shows it open. Otherwise reaching recording is enough,
        // even if a payment's status lags behind.
        const bool done = !booksHolds && (std::all_of(tenders.begin(), tenders.end(), moneyBackFor) || pastRecording);
        steps.push_back({title, done});
    }
    if (someLine([&](const Line& line) { return line.uncollected > nothing; }))
        steps.push_back({"Uncollected units taken off the sales order and invoice", recorded});
    // The other modes show neither a sales return nor a credit note.
    if (mode == Mode::paidReturn || mode == Mode::exchange) {
        const bool someReceived = someLine([&](const Line& line) { return line.received > nothing; });
        if (someLine([&](const Line& line) { return line.returned > nothing; })) {
            std::string title = "Sales return";
            if (salesReturnNumber) title += " (" + *salesReturnNumber + ")";
            if (someReceived) title += " and receive";
            // When units were received, the return alone isn't enough. In state recording with 2
            // returned, 2 received and a return number, the step stays open until the credit note
            // number arrives; with 0 received, the return number finishes it.
            const bool done = recorded || (salesReturnNumber && (!someReceived || creditNoteNumber));
            steps.push_back({title, done});
        }
        // Shown if a note exists or some credit is still to be covered by one. With credit 100,
        // freed 60 shows the step and freed 100 hides it. If freed is missing, one line with 1 of
        // 3 units uncollected shows it, and so does having no lines.
        const bool creditNote =
            creditNoteNumber || (freed && *freed < credit) ||
            (!freed && (lines.empty() || someLine([](const Line& line) { return line.uncollected < line.quantity; })));
        if (creditNote) {
            std::string title = "Credit note";
            if (creditNoteNumber) title += " (" + *creditNoteNumber + ")";
            steps.push_back({title, creditNoteNumber.has_value() || recorded});
        }
    }
    if (mode == Mode::exchange) {
        std::string title = "Replacement invoiced";
        if (exchangeInvoiceNumber) title += " (" + *exchangeInvoiceNumber + ")";
        // The invoice number proves this step by itself. Applying the credit has no number of its
        // own, so the next step waits for the state to pass recording.
        steps.push_back({title, exchangeInvoiceNumber.has_value() || recorded});
        steps.push_back({"Credit applied to the replacement invoice", recorded});
    }
    if (!tenders.empty()) steps.push_back({"Refund recorded in Zoho Books", recorded});
    // checkoutID keeps the step in the list after the state has left collecting. It is done only
    // in completed, so a refund closed before that shows it open.
    if (state == State::collecting || checkoutID)
        steps.push_back({"Difference collected on Square Register", state == State::completed});
    return steps;
}

// Adds the end of the payment id only when another payment has the same base title. The id grows
// from 6 characters until no such payment ends alike: BBBB111111 beside AAAA111111 shows
// "…B111111".
std::string SquareRefund::reviewTitle(const Tender& tender, const std::vector<Tender>& among, std::string_view currency)
{
    const std::string base = baseTitle(tender, currency);
    std::vector<std::vector<std::string>> twins;
    for (const Tender& other : among) {
        if (other.paymentID != tender.paymentID && baseTitle(other, currency) == base)
            twins.push_back(text::graphemes(other.paymentID));
    }
    if (twins.empty()) return base;
    const std::vector<std::string> own = text::graphemes(tender.paymentID);
    const std::size_t length = own.size();
    std::size_t shown = std::min<std::size_t>(6, length);
    // Captures shown by reference, so each call cuts at the current length. Working on graphemes
    // keeps a character whole.
    const auto suffix = [&] { return std::vector<std::string>(own.end() - static_cast<std::ptrdiff_t>(shown), own.end()); };
    // Stops at the full id at the latest. If 111111 stands beside X111111, the whole id is shown
    // without the ellipsis.
    while (shown < length &&
           std::any_of(twins.begin(), twins.end(), [&](const auto& twin) { return endsWith(twin, suffix()); }))
        ++shown;
    std::string title = base + " · payment ";
    if (shown < length) title += "…";
    for (const std::string& character : suffix()) title += character;
    return title;
}

// Ties an answer to one claim, not just to the payment. When P1's claim K1 is replaced by K2, the
// key changes from "P1|K1" to "P1|K2" and the old answer is no longer found. Both maps given to
// closeRequest must use this key.
std::string SquareRefund::answerKey(const Tender& tender)
{
    return tender.paymentID + "|" + (tender.handback ? tender.handback->operationKey : std::string());
}

// The payment's own confirmed flag settles the question even if the claim still says claimed.
bool SquareRefund::openClaim(const Tender& tender) { return hasUnconfirmedClaim(tender) && !tender.confirmed; }

// With an unconfirmed claim the amount is owed only after the answer notHandedBack; no answer yet
// gives false, as handedBack does. A FAILED payment without a claim owes it at once, and a
// COMPLETED one never does.
bool SquareRefund::owesRepaid(const Tender& tender, std::optional<HandbackDisposition> disposition)
{
    if (tender.confirmed || !isNotRefunded(tender.status)) return false;
    if (!hasUnconfirmedClaim(tender)) return true;
    return disposition == HandbackDisposition::notHandedBack;
}

std::variant<Json, SquareRefund::CloseProblem> SquareRefund::closeRequest(
    std::string_view reason, const std::map<std::string, HandbackDisposition>& handbacks,
    const std::map<std::string, std::string>& repaid) const
{
    const std::string trimmedReason = text::trimmed(reason);
    const std::size_t length = text::graphemeCount(trimmedReason);
    // Measured after trimming, so spaces can't make up the length: "  ok " counts 2 and is
    // refused, while 3 and 500 are accepted.
    if (length < 3 || length > 500) return CloseProblem{"Say in 3 to 500 characters how this refund was settled."};

    Json handbackList = Json::array();
    Json repaidList = Json::array();
    // The first problem in payment order ends the call, so the user sees one at a time and no
    // partly filled body is returned.
    for (const Tender& tender : tenders) {
        const std::string key = answerKey(tender);
        std::optional<HandbackDisposition> disposition;
        if (const auto found = handbacks.find(key); found != handbacks.end()) disposition = found->second;
        const std::string label =
            "the " + text::lowercased(tenderTitle(tender.kind)) + " payment's " + price(tender.amount, currency);
        // The two checks are independent. A FAILED payment with an open claim answered
        // notHandedBack goes into both lists.
        if (openClaim(tender)) {
            if (!disposition) return CloseProblem{"Say whether " + label + " was handed back."};
            handbackList.push_back({{"paymentId", tender.paymentID}, {"disposition", std::string(rawValue(*disposition))}});
        }
        if (owesRepaid(tender, disposition)) {
            std::string_view typed;
            if (const auto found = repaid.find(key); found != repaid.end()) typed = found->second;
            // An empty answer is no answer here, though the amount reader takes it as 0.
            const bool blank = typed.find_first_not_of(" \t") == std::string_view::npos;
            const auto read = blank ? std::nullopt : RefundDraft::readAmount(typed);
            if (!read) return CloseProblem{"Enter how much of " + label + " was repaid another way (0 if nothing)."};
            // The full amount is allowed: for a payment of 20.00, 20.00 passes and 20.01 is
            // refused.
            if (tender.amount < *read) {
                return CloseProblem{"At most " + price(tender.amount, currency) + " of " + label +
                                    " can be said repaid."};
            }
            repaidList.push_back({{"paymentId", tender.paymentID}, {"amount", jsonNumber(*read)}});
        }
    }
    Json body = Json::object();
    body["reason"] = trimmedReason;
    // Empty lists are left out of the body, so a refund with nothing to answer sends only its
    // reason.
    if (!handbackList.empty()) body["handbacks"] = std::move(handbackList);
    if (!repaidList.empty()) body["repaid"] = std::move(repaidList);
    return body;
}

std::optional<SquareRefund> SquareRefund::newer(const std::optional<SquareRefund>& a, const std::optional<SquareRefund>& b)
{
    if (!a) return std::nullopt;
    if (!b) return a;
    // The stamps are compared as text, which follows time only while they share one format and
    // zone. Equal stamps keep a.
    return a->updatedAt < b->updatedAt ? b : a;
}

}  // namespace tarnel
