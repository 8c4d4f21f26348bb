/*
 * Turns checkouts and refunds into one common kind of entry and puts together the history page of
 * the demo. demo() converts the session's records with the two entry() overloads, adds the made-up
 * sales that do not clash with them, then filters and sorts the lot, newest first. Entries carry
 * their time as text, which date() parses when the order is worked out.
 */
#include "core/history/SalesHistory.h"

#include "core/checkout/RegisterCheckout.h"
#include "core/demo/DocumentDemoData.h"
#include "core/planwright/PlanwrightError.h"
#include "core/refunds/SquareRefund.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarnel::SalesHistory {

namespace {

SalesHistoryEntry seed(std::string id, SalesHistoryEntry::Kind kind, std::string stateTitle, std::string number,
                       std::int64_t amount, std::string customer, std::string owner, Date created)
{
    SalesHistoryEntry entry;
    entry.id = std::move(id);
    entry.kind = kind;
    entry.state = "completed";
    entry.stateTitle = std::move(stateTitle);
    entry.number = std::move(number);
    entry.customerName = std::move(customer);
    entry.currency = "USD";
    // Whole dollars, not cents: 378 stands for $378.
    entry.amount = Decimal(amount);
    entry.ownerName = std::move(owner);
    entry.createdAt = internetDateTimeText(created);
    return entry;
}

// A made-up payment of an invoice the session took a checkout for would tell another story than the
// session's own records.
bool contradicted(const SalesHistoryEntry& seed, const std::vector<RegisterCheckout>& checkouts)
{
    // The made-up sale's own ID must be set before it is compared, so an ID missing on both sides
    // does not count as a match.
    return std::ranges::any_of(checkouts, [&](const RegisterCheckout& checkout) {
        return (seed.quoteID && checkout.quoteID == seed.quoteID) ||
               (seed.invoiceID && checkout.invoiceID == seed.invoiceID);
    });
}

}  // namespace

const PlanwrightError& unreadable()
{
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const PlanwrightError error = PlanwrightError::unavailable(unreadableText);
    return error;
}

std::optional<Date> date(std::string_view text) { return Date::fromInternetDateTime(text); }

SalesHistoryEntry entry(const RegisterCheckout& checkout)
{
    SalesHistoryEntry made;
    made.id = checkout.id;
    made.kind = SalesHistoryEntry::Kind::checkout;
    made.state = std::string(rawValue(checkout.state));
    made.stateTitle = checkout.stateTitle;
    made.number = checkout.number;
    made.customerName = checkout.customerName;
    made.currency = checkout.currency;
    made.amount = checkout.total;
    made.quoteID = checkout.quoteID;
    made.invoiceID = checkout.invoiceID;
    made.invoiceNumber = checkout.invoiceNumber;
    made.salesOrderNumber = checkout.salesOrderNumber;
    made.registerInvoice = checkout.registerInvoice;
    // An empty receipt is not copied, so the entry's field keeps its default.
    if (checkout.payment && !checkout.payment->receipt.empty()) made.receipt = checkout.payment->receipt;
    made.problem = checkout.problem;
    made.ownerName = checkout.ownerName;
    made.mine = checkout.mine;
    made.createdAt = checkout.createdAt;
    return made;
}

SalesHistoryEntry entry(const SquareRefund& refund)
{
    SalesHistoryEntry made;
    made.id = refund.id;
    // There is no default branch, so a compiler that checks enum switches can point out a kind
    // added later.
    switch (refund.kind) {
    case SquareRefund::Kind::exchange: made.kind = SalesHistoryEntry::Kind::exchange; break;
    case SquareRefund::Kind::refund: made.kind = SalesHistoryEntry::Kind::refund; break;
    case SquareRefund::Kind::unknown: made.kind = SalesHistoryEntry::Kind::unknown; break;
    }
    made.state = std::string(rawValue(refund.state));
    made.stateTitle = refund.stateTitle;
    made.number = refund.number;
    made.customerName = refund.customerName;
    made.currency = refund.currency;
    made.amount = refund.amount;
    // The credit is passed on only when the kind is known.
    if (refund.kind != SquareRefund::Kind::unknown) made.credit = refund.credit;
    // A refund holds its invoice ID as plain text, empty when there is none; the entry leaves the
    // ID unset instead.
    if (!refund.invoiceID.empty()) made.invoiceID = refund.invoiceID;
    made.invoiceNumber = refund.number;
    made.creditNoteNumber = refund.creditNoteNumber;
    made.salesReturnNumber = refund.salesReturnNumber;
    made.exchangeInvoiceNumber = refund.exchangeInvoiceNumber;
    made.problem = refund.problem;
    made.ownerName = refund.ownerName;
    made.mine = refund.mine;
    made.createdAt = refund.createdAt;
    return made;
}

namespace {

// A made-up sale's time: `days` before the day of `now`, at a fixed time of that day, so that a
// list read at any hour shows the same times.
Date madeUpAt(Date now, int days, int secondsIntoDay)
{
    constexpr double day = 86'400.0;
    // Rounds down to midnight UTC. For a now of 1,000,000 seconds, 11.57 days become 11, or
    // 950,400; 9 days back is 172,800, and 62,100 seconds more (17:15) gives 234,900.
    const double today = std::floor(now.unixSeconds() / day) * day;
    return Date::fromUnixSeconds(today - days * day + secondsIntoDay);
}

}  // namespace

// Each made-up sale is a payment a demo invoice records, for what that invoice received (the one
// card the demo refunds pay back from), with the invoice's own customer. None is a refund or an
// exchange: the demo invoices record none, and their refund editors offer every unit.
std::vector<SalesHistoryEntry> demoSeed(Date now)
{
    using Kind = SalesHistoryEntry::Kind;
    // Taken from RegisterCheckout, so made-up sales use the same title as a completed checkout.
    const std::string complete(RegisterCheckout::title(RegisterCheckout::State::completed));
    SalesHistoryEntry payment = seed("demo-history-payment", Kind::checkout, complete, "INV-002", 378,
                                     DocumentDemoData::customerName(2), "Priya", madeUpAt(now, 41, 55'800));
    // contradicted() compares this ID, so a session checkout for invoice 502 removes this sale
    // from the list.
    payment.invoiceID = "502";
    payment.invoiceNumber = "INV-002";
    payment.registerInvoice = "TN-DEMO3B9";
    payment.receipt = "DEMO-3B9E";
    SalesHistoryEntry checkout = seed("demo-history-checkout", Kind::checkout, complete, "INV-003", 250,
                                      DocumentDemoData::customerName(3), "Marcus", madeUpAt(now, 9, 62'100));
    checkout.invoiceID = "503";
    checkout.invoiceNumber = "INV-003";
    checkout.registerInvoice = "TN-DEMO7C1";
    checkout.receipt = "DEMO-7C1A";
    return {std::move(payment), std::move(checkout)};
}

SalesHistoryPage demo(const std::vector<RegisterCheckout>& checkouts, const std::vector<SquareRefund>& refunds,
                      const SalesHistoryFilter& filter, Date now, std::string_view timeZone)
{
    std::vector<SalesHistoryEntry> all;
    // The 2 is for the sales of demoSeed(); it only saves a reallocation.
    all.reserve(checkouts.size() + refunds.size() + 2);
    for (const auto& checkout : checkouts) all.push_back(entry(checkout));
    for (const auto& refund : refunds) {
        // A refund without a checkout ID, or with one that is not in the list, gets end() and so
        // no difference.
        all.push_back(entry(refund));
        // The difference is what the checkout collecting it asks.
        const auto collecting = refund.checkoutID ? std::ranges::find(checkouts, *refund.checkoutID, &RegisterCheckout::id)
                                                  : checkouts.end();
        if (refund.kind == SquareRefund::Kind::exchange && collecting != checkouts.end())
            all.back().difference = collecting->total;
    }
    for (auto& made : demoSeed(now))
        if (!contradicted(made, checkouts)) all.push_back(std::move(made));

    // Each kept entry with its time read once, so the sort does not parse again and again.
    std::vector<std::pair<double, SalesHistoryEntry*>> kept;
    // The pairs point into the list of all entries, so nothing may be added to that list from here
    // on: a reallocation would leave the pointers dangling.
    kept.reserve(all.size());
    // The day bounds and the folded query are the same for every entry, so they are worked out
    // once before the loop.
    const SalesHistoryFilter::Bounds days = filter.bounds(timeZone);
    const std::string folded = filter.foldedQuery();
    for (auto& each : all) {
        if (!filter.matches(each, days, folded)) continue;
        const auto created = date(each.createdAt);
        // An entry whose time cannot be read is kept and sorts last, below any real time.
        kept.emplace_back(created ? created->referenceSeconds : -std::numeric_limits<double>::infinity(), &each);
    }
    // Stable, so entries with equal times stay in the order they were added: checkouts, refunds,
    // then made-up sales.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    SalesHistoryPage page;
    // Both flags are set even when the filter leaves no entries.
    page.checkouts = true;
    page.refunds = true;
    page.entries.reserve(kept.size());
    // Moves each entry out through its pointer; the emptied originals are dropped on return.
    for (auto& [at, each] : kept) page.entries.push_back(std::move(*each));
    return page;
}

}  // namespace tarnel::SalesHistory
