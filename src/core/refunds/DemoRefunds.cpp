/*
 * Plans, starts and steps refunds and exchanges of demo invoices, working out the money from the
 * invoice record and the refunds already kept. lineShares spreads the invoice total over its
 * lines, split prices the chosen quantities on top of what went back before, and plan turns that
 * into the amounts to show. start checks the plan and puts a new refund at the front of the list;
 * check then moves it on one state per call. Changes stay in memory until save is called.
 */
#include "core/refunds/DemoRefunds.h"

#include "core/checkout/DemoCheckouts.h"
#include "core/common/Format.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/demo/DemoTag.h"
#include "core/documents/DocumentRecord.h"
#include "core/storage/SnapshotFile.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace tarnel {

namespace {

const Decimal zero;

// Down to the cent; the value is never negative here.
Decimal centsDown(const Decimal& value)
{
    // 12.349 becomes 1234 and then 12.34. Where truncatedInt64 gives nothing, the share counts as
    // zero.
    const auto cents = (value * 100).truncatedInt64();
    return cents ? Decimal::scaled(*cents, -2) : zero;
}

// The sums below go through this test, so closing a refund puts its goods and its money back on
// the invoice without any other bookkeeping.
bool notClosed(const SquareRefund& refund) { return refund.state != SquareRefund::State::closed; }

}  // namespace

std::optional<SquareRefund> DemoRefunds::latest(std::string_view invoiceID) const
{
    // The list is kept newest first, so the first match is the latest one.
    for (const SquareRefund& refund : refunds)
        if (refund.invoiceID == invoiceID) return refund;
    return std::nullopt;
}

std::optional<SquareRefund> DemoRefunds::open(std::string_view invoiceID) const
{
    for (const SquareRefund& refund : refunds)
        if (refund.invoiceID == invoiceID && refund.isOpen()) return refund;
    return std::nullopt;
}

std::string DemoRefunds::lineItemID(std::string_view documentLineID)
{
    const auto colon = documentLineID.find(':');
    return std::string(colon == std::string_view::npos ? documentLineID : documentLineID.substr(colon + 1));
}

Decimal DemoRefunds::credited(const Decimal& money, const Decimal& quantity, const Decimal& sold)
{
    // Keeps the division below from running on a zero quantity. Callers pass the quantity returned
    // so far and subtract two results, rather than pricing units one by one, so that rounding does
    // not pile up.
    if (!(sold > zero)) return zero;
    return (money * quantity / sold).roundedHalfAwayFromZero(2);
}

// Scales the line totals so that they add up to the invoice total, rounds each down to the cent
// and hands the lost cents to the largest remainders. Lines of 20.00 and 10.00 on an invoice of
// 33.35 scale to 22.2333 and 11.1167, round down to 22.23 and 11.11, and the missing cent goes to
// the second line, giving 11.12. Lines without a quantity or a total get no share.
std::vector<DemoRefunds::LineShare> DemoRefunds::lineShares(const DocumentRecord& record) const
{
    std::vector<const DocumentLine*> kept;
    for (const DocumentLine& line : record.lines)
        if (line.quantity && line.total) kept.push_back(&line);
    const Decimal invoiceTotal = record.total.value_or(zero);
    Decimal linesTotal;
    for (const DocumentLine* line : kept) linesTotal += *line->total;
    // Lines that sum to zero cannot be scaled, so they keep their own totals; this also avoids
    // dividing by zero.
    const Decimal ratio = linesTotal.isZero() ? Decimal(1) : invoiceTotal / linesTotal;

    std::vector<Decimal> raw;
    std::vector<Decimal> rounded;
    Decimal roundedSum;
    for (const DocumentLine* line : kept) {
        raw.push_back(*line->total * ratio);
        rounded.push_back(raw.back().isNegative() ? zero : centsDown(raw.back()));
        roundedSum += rounded.back();
    }
    const std::int64_t leftover = ((invoiceTotal - roundedSum) * 100).truncatedInt64().value_or(0);
    if (leftover > 0 && !kept.empty()) {
        std::vector<std::size_t> order(kept.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // The sort is stable so that equal remainders stay in invoice order. The shares are worked
        // out afresh on every call, and the same record must give the same cents each time.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return raw[a] - rounded[a] > raw[b] - rounded[b];
        });
        // Cent k goes to the line at k modulo the count: each gets its round of cents, the first ones one more.
        const auto count = static_cast<std::int64_t>(kept.size());
        // Five cents over three lines go out as 2, 2 and 1.
        for (std::int64_t position = 0; position < count; ++position) {
            const std::int64_t cents = leftover / count + (position < leftover % count ? 1 : 0);
            rounded[order[static_cast<std::size_t>(position)]] += Decimal::scaled(cents, -2);
        }
    }

    std::vector<LineShare> shares;
    shares.reserve(kept.size());
    for (std::size_t index = 0; index < kept.size(); ++index) {
        LineShare share{kept[index], lineItemID(kept[index]->id), *kept[index]->quantity, rounded[index], zero};
        // `gone` adds up the units that earlier refunds of this invoice took from the line. It is
        // not capped here, so callers limit it to `sold` or cut the rest off at zero.
        for (const SquareRefund& refund : refunds) {
            if (refund.invoiceID != record.id || !notClosed(refund)) continue;
            for (const SquareRefund::Line& line : refund.lines)
                if (line.lineItemID == share.id) share.gone += line.quantity;
        }
        shares.push_back(std::move(share));
    }
    return shares;
}

Decimal DemoRefunds::settledBy(const SquareRefund& refund) const
{
    if (!notClosed(refund)) return zero;
    // The kept figure comes first, because an exchange's credit leaves out the settled part and so
    // cannot give it back. For a refund without one, a credit of 50 with 30 returned means 20
    // settled.
    if (const auto found = settled.find(refund.id); found != settled.end()) return found->second;
    // A refund started before its settlement was kept: its credit beyond its money went there.
    return refund.kind == SquareRefund::Kind::exchange ? zero : std::max(refund.credit - refund.amount, zero);
}

Decimal DemoRefunds::settledOf(std::string_view invoiceID) const
{
    Decimal sum;
    for (const SquareRefund& refund : refunds)
        if (refund.invoiceID == invoiceID) sum += settledBy(refund);
    return sum;
}

Decimal DemoRefunds::takenOf(std::string_view invoiceID) const
{
    // An exchange spends what the card paid toward the replacement, a refund gives it back.
    Decimal taken;
    for (const SquareRefund& refund : refunds) {
        if (refund.invoiceID != invoiceID || !notClosed(refund)) continue;
        // An exchange's money back comes out of its credit, so the two are not added: a credit of
        // 80 with 20 of it going back takes 80, not 100.
        taken += refund.kind == SquareRefund::Kind::exchange ? std::max(refund.credit, refund.amount) : refund.amount;
    }
    return taken;
}

Decimal DemoRefunds::returnedOf(const DocumentRecord& record) const
{
    Decimal worth;
    // Capping the units at what was sold keeps a line from being worth more than its full share.
    for (const LineShare& share : lineShares(record)) worth += credited(share.full, std::min(share.gone, share.sold), share.sold);
    return worth;
}

// Replays the refunds from oldest to newest and gives each the growth in the goods' worth since
// the one before. With 3 units sold for 10.00 and one returned each time, the running worth is
// 3.33, 6.67 and 10.00, so the parts are 3.33, 3.34 and 3.33.
std::vector<DemoClaimedPayments::Refunded> DemoRefunds::refundedOf(const DocumentRecord& record) const
{
    std::vector<LineShare> shares = lineShares(record);
    // lineShares has already counted the units of all these refunds; the replay has to start from
    // none and add them one refund at a time.
    for (LineShare& share : shares) share.gone = zero;
    std::vector<DemoClaimedPayments::Refunded> made;
    Decimal worthBefore;
    for (auto refund = refunds.rbegin(); refund != refunds.rend(); ++refund) {
        if (refund->invoiceID != record.id || !notClosed(*refund)) continue;
        // What its goods are worth is what all taken back so far are worth less what was before it,
        // so that the refunds' parts add up to what the goods of all are worth, cent for cent.
        Decimal worth;
        for (LineShare& share : shares) {
            for (const SquareRefund::Line& line : refund->lines)
                if (line.lineItemID == share.id) share.gone += line.quantity;
            worth += credited(share.full, std::min(share.gone, share.sold), share.sold);
        }
        const Decimal taken = refund->kind == SquareRefund::Kind::exchange ? std::max(refund->credit, refund->amount)
                                                                           : refund->amount;
        // No entry is passed on as nothing, which differs from an empty list: the first means the
        // claims are unknown, the second that there were none.
        const auto before = claimsBefore.find(refund->id);
        made.push_back({settledBy(*refund), taken, worth - worthBefore,
                        before == claimsBefore.end() ? std::nullopt : std::optional(before->second)});
        worthBefore = worth;
    }
    return made;
}

std::map<std::string, Decimal> DemoRefunds::settledByInvoice() const
{
    std::map<std::string, Decimal> sums;
    // Invoices with nothing settled get no entry, so a caller must take a missing id as zero.
    for (const SquareRefund& refund : refunds)
        if (const Decimal part = settledBy(refund); part > zero) sums[refund.invoiceID] += part;
    return sums;
}

// Prices the draft against what is still on the sale and divides its worth between the card and
// the balance due. `lines` may be null; when given, it receives each line that can still be
// returned. The result depends on the refunds kept at the time of the call.
DemoRefunds::Split DemoRefunds::split(const DocumentRecord& record, const RefundDraft& draft,
                                      std::vector<RefundPlan::Line>* lines, const std::optional<Paid>& paid) const
{
    const Decimal unused = paid ? paid->unused : zero;
    Decimal chosenMoney;
    bool someLine = false;
    bool everyLine = true;
    for (const LineShare& share : lineShares(record)) {
        const Decimal available = std::max(share.sold - share.gone, zero);
        // A line with nothing left is passed over, so it is not offered and does not stop the rest
        // from counting as a return of everything.
        if (!(available > zero) || !(share.sold > zero)) continue;
        // What the line's earlier returns were worth. Taking it off the running worth gives the
        // last unit the odd cent: with 10.00 for 3 units and 2 gone, the third is worth 3.33 where
        // the second was worth 3.34.
        const Decimal before = credited(share.full, share.gone, share.sold);
        if (lines) {
            lines->push_back({share.id, share.line->name, available, share.line->rate.value_or(zero),
                              share.full - before, false, available});
        }
        someLine = true;
        const auto chosen = draft.lines.find(share.id);
        if (chosen == draft.lines.end() || chosen->second.quantity < available) everyLine = false;
        // A quantity above what is left is priced as what is left; start is where it is refused.
        if (chosen != draft.lines.end() && chosen->second.quantity > zero)
            chosenMoney += credited(share.full, share.gone + std::min(available, chosen->second.quantity), share.sold) - before;
    }
    Split made;
    // Without `someLine`, a sale with nothing left to return would count as returned whole.
    made.everything = someLine && everyLine;
    made.credit = draft.charges + chosenMoney;

    const Decimal refundedSoFar = takenOf(record.id);
    // The balance shown is what is still due; the one card paid the rest, less what earlier returns settled.
    const Decimal invoiceTotal = std::max(record.total.value_or(zero), zero);
    // The invoice total was raised to at least zero first because std::clamp needs its lower bound
    // not to exceed its upper one.
    const Decimal balanceDue = std::clamp(record.balance.value_or(zero), zero, invoiceTotal);
    // Without `paid`, the card's payment is worked back from the record. On a total of 100 with 20
    // due, 10 of it settled by an earlier return, the card paid 70: the shown balance is already
    // lowered by those 10.
    made.received = paid ? paid->received()
                         : std::max(invoiceTotal - balanceDue - settledOf(record.id), zero) + std::max(unused, zero);
    made.remaining = std::max(made.received - refundedSoFar, zero);
    // Goods never paid for buy nothing back: that part of the return settles the balance due.
    made.settles = std::min(std::max(made.credit - made.remaining, zero), balanceDue);
    return made;
}

// Builds the figures to show without changing anything kept. If 60 was paid on an invoice of 100
// and goods worth 80 come back, 20 settles the balance and 60 goes back or is credited toward the
// replacement.
RefundPlan DemoRefunds::plan(const DocumentRecord& record, const RefundDraft& draft,
                             const std::optional<Decimal>& replacementTotal,
                             const std::optional<Decimal>& replacementOwed, const std::optional<Paid>& paid) const
{
    const Decimal unused = paid ? paid->unused : zero;
    RefundPlan plan;
    plan.currency = record.currency.empty() ? "USD" : record.currency;
    const Split split = this->split(record, draft, &plan.lines, paid);
    plan.credit = split.credit;
    const Decimal remaining = split.remaining;
    const Decimal settles = split.settles;

    const bool exchange = draft.kind == SquareRefund::Kind::exchange;
    // Only what was paid is credited toward a replacement or goes back.
    Decimal paidPart = plan.credit - settles;
    if (settles > zero) {
        plan.notes.push_back(Format::price(settles, plan.currency, 2) + " of the return settles " + record.number +
                             "'s balance due; only what was paid, " +
                             Format::price(std::min(paidPart, remaining), plan.currency, 2) +
                             (exchange ? ", is credited toward the replacement." : ", goes back."));
    }
    // Returned whole, the sale gives back what its payments paid beyond it too, as far as it is left;
    // goodwill comes on top of all they paid, never out of it.
    if (split.everything) {
        // The charges are taken off first so that goodwill does not use up the unused money. With
        // goods of 100, no charges, 15 unused and 115 left on the card, the return gives back 115.
        const Decimal goods = std::max(paidPart - draft.charges, zero);
        paidPart += std::clamp(remaining - goods, zero, std::max(unused, zero));
    }
    // For an exchange the credit shrinks to the paid part, while a refund keeps the full worth.
    // That is why start stores the settled part separately.
    if (exchange) plan.credit = paidPart;
    if (exchange && replacementTotal) {
        // What was paid toward the replacement already is not asked again.
        const Decimal asks =
            replacementOwed ? std::clamp(*replacementOwed, zero, *replacementTotal) : *replacementTotal;
        // The credit pays for the replacement first. A credit of 80 against 60 asked sends 20 back
        // and leaves nothing owed; against 100 it sends nothing back and leaves 20 owed.
        plan.refund = std::max(plan.credit - asks, zero);
        plan.exchange =
            RefundPlan::Exchange{draft.exchangeQuoteNumber, *replacementTotal, std::max(asks - plan.credit, zero)};
    } else {
        // An exchange without a replacement total ends up here too, with no plan.exchange set, and
        // start then refuses it.
        plan.refund = paidPart;
    }
    const std::map<std::string, Decimal> shares =
        draft.shares ? *draft.shares
                     : RefundDraft::allocate({{std::string(card), SquareRefund::TenderKind::card, remaining}}, plan.refund);

    plan.mode = exchange ? SquareRefund::Mode::exchange : SquareRefund::Mode::paidReturn;
    plan.number = record.number;
    plan.customerName = record.customer;
    plan.charges = draft.charges;
    const auto share = shares.find(std::string(card));
    // The tender is added even when nothing goes back, because start measures the refund against
    // the first tender and takes a missing one as zero refundable.
    plan.tenders.push_back({std::string(card), SquareRefund::TenderKind::card, split.received, remaining, true,
                            share == shares.end() ? zero : share->second});
    plan.notes.push_back("In the demo the invoice was paid by one card, and nothing reaches Square or Zoho.");
    return plan;
}

SquareRefund DemoRefunds::start(const DocumentRecord& record, const RefundDraft& draft, const RefundPlan& plan, Date now,
                               const std::optional<Paid>& paid)
{
    // The repeat check has to come before the check for an open refund. Otherwise sending the same
    // draft twice would fail on the refund its first call started.
    for (const SquareRefund& refund : refunds)
        if (refund.id == draft.requestID) return refund;
    if (open(record.id))
        throw TarnelError("Invoice " + record.number + " already has a refund in progress. Finish it first.");
    const bool someLine = std::any_of(draft.lines.begin(), draft.lines.end(),
                                      [](const auto& entry) { return entry.second.quantity > zero; });
    // Charges alone are enough to start, and so is an exchange with a replacement, even with no
    // line chosen.
    if (!someLine && draft.charges.isZero() && !plan.exchange) throw TarnelError("Choose what to refund.");
    if (draft.kind == SquareRefund::Kind::exchange && !plan.exchange) throw TarnelError("Choose the replacement quote.");
    const Decimal refundable = plan.tenders.empty() ? zero : plan.tenders.front().refundable;
    if (refundable < plan.refund) throw TarnelError(std::string(RefundPlan::notCovered));
    for (const auto& [id, line] : draft.lines) {
        if (!(line.quantity > zero)) continue;
        const auto planned = std::ranges::find(plan.lines, id, &RefundPlan::Line::lineItemID);
        // The plan lists only lines with something left, so a line fully returned before the plan
        // was made is caught here as well as an unknown id.
        if (planned == plan.lines.end()) throw TarnelError("A line chosen is no longer on this sale. Choose again.");
        if (planned->quantity < line.quantity) {
            throw TarnelError("At most " + Format::quantity(planned->quantity) + " of " + planned->name +
                              " can be refunded.");
        }
    }

    const std::vector<LineShare> shares = lineShares(record);
    // Works out `freed`, the part of the credit that comes from uncollected units; check compares
    // it with the whole credit to decide on a credit note. If 3 units are chosen from a line of 4
    // worth 40 and 1 of them is uncollected, the credit is 30 and 10 is freed. When no chosen unit
    // was collected, everything but the charges is freed.
    const Decimal uncredited = plan.credit - plan.charges;
    const bool someCollected = std::any_of(draft.lines.begin(), draft.lines.end(), [](const auto& entry) {
        return entry.second.quantity > zero && entry.second.uncollected < entry.second.quantity;
    });
    Decimal freed = uncredited;
    if (someCollected) {
        freed = zero;
        for (const auto& [id, line] : draft.lines) {
            if (!(line.quantity > zero)) continue;
            const auto share = std::ranges::find(shares, id, &LineShare::id);
            if (share == shares.end() || !(share->sold > zero) || !(line.uncollected > zero)) continue;
            const Decimal available = std::max(share->sold - share->gone, zero);
            // Uncollected units count only as far as they are both chosen and still on the sale.
            const Decimal units = std::min({line.quantity, line.uncollected, available});
            freed += credited(share->full, share->gone + units, share->sold) - credited(share->full, share->gone, share->sold);
        }
    }
    // The goods are priced at their full worth, but an exchange's credit may hold only the paid
    // part, so the sum is held to that. The upper bound is kept at zero or more for std::clamp.
    freed = std::clamp(freed, zero, std::max(uncredited, zero));

    const std::string stamp = internetDateTimeText(now);
    // With no money going back there is no tender to wait for, so the refund starts in the
    // recording state and skips the first step of check.
    const bool nothingBack = plan.refund.isZero();
    Json json = {{"id", draft.requestID},
                 {"kind", std::string(rawValue(draft.kind))},
                 {"mode", std::string(rawValue(plan.mode))},
                 {"invoiceId", record.id},
                 {"number", record.number},
                 {"customerName", record.customer},
                 {"currency", plan.currency},
                 {"amount", jsonNumber(plan.refund)},
                 {"credit", jsonNumber(plan.credit)},
                 {"freed", jsonNumber(freed)},
                 {"state", nothingBack ? "recording" : "awaiting_provider"},
                 {"ownerName", "You"},
                 {"mine", true},
                 {"createdAt", stamp},
                 {"updatedAt", stamp}};
    if (draft.kind == SquareRefund::Kind::exchange && draft.exchangeQuoteID)
        json["exchangeQuoteId"] = *draft.exchangeQuoteID;
    if (!nothingBack) {
        json["tenders"] = Json::array({{{"paymentId", std::string(card)},
                                        {"kind", "card"},
                                        {"amount", jsonNumber(plan.refund)},
                                        {"status", "PENDING"}}});
        json["waiting"] = "Waiting for Square to complete the refund.";
    }
    Json lines = Json::array();
    for (const auto& [id, line] : draft.lines) {
        if (!(line.quantity > zero)) continue;
        const auto planned = std::ranges::find(plan.lines, id, &RefundPlan::Line::lineItemID);
        lines.push_back({{"lineItemId", id},
                         {"name", planned == plan.lines.end() ? std::string() : planned->name},
                         {"quantity", jsonNumber(line.quantity)},
                         {"uncollected", jsonNumber(line.uncollected)},
                         {"returned", jsonNumber(line.returned)},
                         {"received", jsonNumber(line.received)}});
    }
    json["lines"] = std::move(lines);

    SquareRefund refund = SquareRefund::fromJson(json);
    // check reads this entry to decide whether the exchange must collect a difference before it
    // completes.
    if (plan.exchange && plan.exchange->owed > zero) owed[refund.id] = plan.exchange->owed;
    // Kept as the return splits now, not as the plan on the screen said it might.
    if (const Decimal settles = split(record, draft, nullptr, paid).settles; settles > zero) settled[refund.id] = settles;
    if (paid && paid->claims) claimsBefore[refund.id] = *paid->claims;
    // Must come after the split above: once the refund is in the list, its own units would count
    // as gone and its money as taken. Inserting at the front keeps the list newest first.
    refunds.insert(refunds.begin(), refund);
    return refund;
}

// Moves from awaiting the provider to recording, and from there to completed, or to collecting and
// then completed. The work is done on a copy that replaces the kept refund at the end. Any other
// state stays as it is, though its title and update time are still renewed.
SquareRefund DemoRefunds::check(std::string_view id, Date now)
{
    const auto found = std::ranges::find(refunds, id, &SquareRefund::id);
    if (found == refunds.end()) throw TarnelError("This demo refund no longer exists.");
    SquareRefund refund = *found;
    const std::string tag = demoTag(refund.id);
    const auto someLine = [&](auto test) { return std::any_of(refund.lines.begin(), refund.lines.end(), test); };

    switch (refund.state) {
    case SquareRefund::State::awaitingProvider:
        refund.state = SquareRefund::State::recording;
        for (SquareRefund::Tender& tender : refund.tenders) tender.status = "COMPLETED";
        refund.waiting.reset();
        break;
    case SquareRefund::State::recording: {
        if (someLine([](const SquareRefund::Line& line) { return line.returned > zero; }))
            refund.salesReturnNumber = "RMA-DEMO-" + tag;
        // A credit of 30 with 10 freed gets a credit note, and one with all 30 freed does not.
        // Refunds without a freed amount are judged by whether some chosen unit had been
        // collected.
        const bool creditNote =
            refund.freed ? *refund.freed < refund.credit
                         : someLine([](const SquareRefund::Line& line) { return line.uncollected < line.quantity; });
        if (creditNote) refund.creditNoteNumber = "CN-DEMO-" + tag;
        refund.state = SquareRefund::State::completed;
        if (refund.kind == SquareRefund::Kind::exchange) {
            refund.exchangeInvoiceNumber = "INV-DEMO-" + tag;
            const auto owing = owed.find(refund.id);
            // Completed was set just above and stands unless money is owed and no checkout has
            // been named yet.
            if (!refund.checkoutID && owing != owed.end() && owing->second > zero) {
                refund.checkoutID = std::string(DemoCheckouts::differencePrefix) + tag;
                refund.waiting = "Collecting the difference on Square Register (Checkouts).";
                refund.state = SquareRefund::State::collecting;
            }
        }
        break;
    }
    case SquareRefund::State::collecting:
        refund.state = SquareRefund::State::completed;
        refund.waiting.reset();
        break;
    default:
        break;
    }
    // The title is made from the state, so this has to follow the switch.
    refund.stateTitle = SquareRefund::title(refund.kind, refund.state, "Square");
    refund.updatedAt = internetDateTimeText(now);
    *found = refund;
    return refund;
}

// Only the checkout's name, the waiting text and the update time change; the refund stays in the
// collecting state, and check completes it later.
SquareRefund DemoRefunds::collectAgain(std::string_view id, Date now)
{
    const auto found = std::ranges::find(refunds, id, &SquareRefund::id);
    if (found == refunds.end()) throw TarnelError("This demo refund no longer exists.");
    if (found->state != SquareRefund::State::collecting || !found->checkoutID)
        throw TarnelError("This demo exchange isn't collecting a difference.");
    const std::string first = std::string(DemoCheckouts::differencePrefix) + demoTag(found->id);
    int number = 2;
    const std::string& last = *found->checkoutID;
    // A name without a number leads to "-2", and one ending in "-2" to "-3". A suffix that is not
    // wholly a number from 2 to 999999 is ignored, and the numbering starts at 2 again.
    if (last.starts_with(first + "-")) {
        int before = 0;
        const char* begin = last.data() + first.size() + 1;
        const char* end = last.data() + last.size();
        const auto [at, error] = std::from_chars(begin, end, before);
        if (error == std::errc() && at == end && before >= 2 && before < 1000000) number = before + 1;
    }
    // `last` refers to this same text, so the number has to be worked out before the assignment.
    found->checkoutID = first + "-" + std::to_string(number);
    found->waiting = "Collecting the difference on Square Register (Checkouts).";
    found->updatedAt = internetDateTimeText(now);
    return *found;
}

DemoRefunds DemoRefunds::load(const std::filesystem::path& file)
{
    return SnapshotFile::load(file, stored::decoded<DemoRefunds>).value_or(DemoRefunds{});
}

void DemoRefunds::save(const std::filesystem::path& file) const
{
    SnapshotFile::save(file, Json(*this), "the demo refunds");
}

void to_json(Json& json, const DemoRefunds& demo)
{
    // Starting from an object makes an empty map come out as {} rather than null, which matters
    // because from_json reads each of these entries as an object.
    Json owed = Json::object();
    for (const auto& [id, amount] : demo.owed) owed[id] = amount;
    Json settled = Json::object();
    for (const auto& [id, amount] : demo.settled) settled[id] = amount;
    Json claimsBefore = Json::object();
    for (const auto& [id, claims] : demo.claimsBefore) claimsBefore[id] = claims;
    json = Json{{"refunds", demo.refunds},
                {"owed", std::move(owed)},
                {"settled", std::move(settled)},
                {"claimsBefore", std::move(claimsBefore)}};
}

void from_json(const Json& json, DemoRefunds& demo)
{
    stored::object(json);
    // Everything is read into a fresh value and moved over at the end, so an entry that throws
    // midway leaves `demo` as it was.
    DemoRefunds read;
    read.refunds =
        stored::records<SquareRefund>(stored::required(json, "refunds"), stored::decoded<SquareRefund>);
    const Json& owed = stored::object(stored::required(json, "owed"));
    for (const auto& [id, amount] : owed.items()) read.owed[id] = stored::decimal(amount);
    // Files written before settlements were kept have none.
    if (const auto found = json.find("settled"); found != json.end())
        for (const auto& [id, amount] : stored::object(*found).items()) read.settled[id] = stored::decimal(amount);
    // Nor those written before the claims each refund came after were.
    if (const auto found = json.find("claimsBefore"); found != json.end())
        for (const auto& [id, claims] : stored::object(*found).items()) read.claimsBefore[id] = stored::texts(claims);
    demo = std::move(read);
}

}  // namespace tarnel
