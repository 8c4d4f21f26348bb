/*
 * Checks the sales history from single entries up to the demo's complete page. Entries are read
 * from JSON text and asked for their titles, targets and documents; filters are asked for the
 * query items and day bounds they produce. The demo tests hand the session's own checkouts and
 * refunds, together with a fixed time, to SalesHistory::demo, which merges them with made-up rows,
 * filters them and sorts them newest first. The last tests compare the made-up rows with the demo
 * documents and the refund editor, so a change to one set of demo data can fail here until the
 * others agree.
 */
#include "core/checkout/RegisterCheckout.h"
#include "core/common/Json.h"
#include "core/demo/DocumentDemoData.h"
#include "core/history/SalesHistory.h"
#include "core/planwright/PlanwrightError.h"
#include "core/refunds/DemoRefunds.h"
#include "core/refunds/SquareRefund.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace tarnel {
namespace {

using Kind = SalesHistoryEntry::Kind;
using Target = SalesHistoryEntry::Target;
// A zone behind UTC that observes daylight saving, so its days start at another hour than UTC's
// and are not all 24 hours long.
constexpr const char* newYork = "America/New_York";

// The parse result is dereferenced unchecked, so the text must be valid JSON even where the entry
// is meant to be refused.
SalesHistoryEntry read(const std::string& text) { return SalesHistoryEntry::fromJson(*parseJson(text)); }

// True for the history's own unreadable error alone. A successful read and a different
// PlanwrightError both give false.
bool unreadable(const std::string& text)
{
    try {
        read(text);
    } catch (const PlanwrightError& error) {
        return error == SalesHistory::unreadable();
    }
    return false;
}

SalesHistoryFilter filterOf(std::string text, std::optional<Kind> kind = std::nullopt,
                            std::optional<Date> from = std::nullopt, std::optional<Date> to = std::nullopt)
{
    SalesHistoryFilter filter;
    filter.text = std::move(text);
    filter.kind = kind;
    filter.from = from;
    filter.to = to;
    return filter;
}

// The text must be a valid internet date and time, because the optional is dereferenced directly.
Date at(const char* text) { return *Date::fromInternetDateTime(text); }

// Keeps the page's order, so comparing ids also checks the sorting.
std::vector<std::string> ids(const SalesHistoryPage& page)
{
    std::vector<std::string> found;
    for (const auto& each : page.entries) found.push_back(each.id);
    return found;
}

TEST(SalesHistoryEntry, OnlyTheIdAndTheAmountAreRequired)
{
    EXPECT_TRUE(unreadable(R"({"id":"   ","amount":1})"));
    // The length limit is 64, tested from both sides: 65 letters are refused here and 64 accepted
    // on the next line.
    EXPECT_TRUE(unreadable(R"({"id":")" + std::string(65, 'a') + R"(","amount":1})"));
    EXPECT_FALSE(unreadable(R"({"id":")" + std::string(64, 'a') + R"(","amount":1})"));
    EXPECT_TRUE(unreadable(R"({"id":"a"})"));
    EXPECT_TRUE(unreadable(R"({"id":"a","amount":"twelve"})"));
    EXPECT_EQ(read(R"({"id":"a","amount":12.5})").amount.toString(), "12.5");
    // Compared as decimals, where "12.50" and "12.5" are the same value.
    EXPECT_EQ(read(R"({"id":"a","amount":"12.50"})").amount, *Decimal::parse("12.5"));

    // The optional fields here are blank, padded or of an unexpected form, yet the entry must be
    // read. Only the id and the amount can refuse it.
    const SalesHistoryEntry bare = read(R"({"id":" a ","amount":1,"currency":" usd ","stateTitle":"  ",
        "kind":"Refund","invoiceId":"9","quoteId":" ","mine":"TRUE"})");
    EXPECT_EQ(bare.id, "a");
    EXPECT_EQ(bare.currency, "USD");
    EXPECT_EQ(bare.stateTitle, "Unknown");
    EXPECT_EQ(bare.kind, Kind::unknown);
    EXPECT_EQ(bare.kindTitle(), "Other");
    // A quote id of blanks counts as absent, which is why the target below is the invoice.
    EXPECT_EQ(bare.quoteID, std::nullopt);
    EXPECT_TRUE(bare.mine);
    EXPECT_EQ(bare.target(), (Target{Target::Case::invoice, "9"}));
    // An invoice reached from a row that is not a checkout opens at its refunds. The same target
    // from a checkout reads "Open invoice", as the next test shows.
    EXPECT_EQ(bare.openTitle(), "Open invoice's refunds");
    EXPECT_EQ(read(R"({"id":"a","amount":1})").currency, "USD");
    // The text "TRUE" is accepted for this flag whatever its case, but the number 1 and the word
    // "yes" are not.
    EXPECT_FALSE(read(R"({"id":"a","amount":1,"mine":1})").mine);
    EXPECT_FALSE(read(R"({"id":"a","amount":1,"mine":"yes"})").mine);
}

TEST(SalesHistoryEntry, TargetsDocumentsAndTimes)
{
    // With both ids present the quote wins over the invoice.
    const SalesHistoryEntry quote = read(R"({"id":"a","amount":1,"kind":"checkout","quoteId":"3","invoiceId":"4"})");
    EXPECT_EQ(quote.target(), (Target{Target::Case::quote, "3"}));
    EXPECT_EQ(quote.openTitle(), "Open quote");
    const SalesHistoryEntry invoice = read(R"({"id":"a","amount":1,"kind":"checkout","invoiceId":"4"})");
    EXPECT_EQ(invoice.openTitle(), "Open invoice");
    const SalesHistoryEntry nowhere = read(R"({"id":"a","amount":1,"kind":"checkout"})");
    EXPECT_EQ(nowhere.target(), std::nullopt);
    // Without a quote or an invoice there is nothing to open, so the title is absent too and no
    // button text is left over.
    EXPECT_EQ(nowhere.openTitle(), std::nullopt);

    const SalesHistoryEntry documented = read(R"({"id":"a","amount":1,"kind":"checkout","number":"INV-7",
        "invoiceNumber":"INV-7","salesOrderNumber":"SO-7","registerInvoice":"TN-1","receipt":"R-1",
        "createdAt":"2026-03-04T15:22:07.123Z"})");
    // The invoice number is left out because it equals the row's own number, INV-7, and would be
    // shown twice. The rest keep a fixed order: sales order, register, receipt.
    EXPECT_EQ(documented.documents(), (std::vector<std::string>{"SO-7", "Register TN-1", "receipt R-1"}));
    EXPECT_TRUE(documented.created());
    // Times are read with a fraction of a second, as in the entry above, and without one.
    EXPECT_TRUE(SalesHistory::date("2026-03-04T15:22:07Z"));
    EXPECT_FALSE(SalesHistory::date("March 4"));
}

TEST(SalesHistoryFilter, QueryKindAndItems)
{
    SalesHistoryFilter filter;
    EXPECT_TRUE(filter.isEmpty());
    // Runs of white space, line breaks included, become one space, and the ends are trimmed.
    filter.text = "  Ada\n  Stone ";
    EXPECT_EQ(filter.query(), "Ada Stone");
    filter.text = std::string(150, 'x');
    // Longer text is cut to 100 characters instead of being refused.
    EXPECT_EQ(filter.query().size(), 100U);
    filter.text = "   ";
    EXPECT_TRUE(filter.isEmpty());
    // The unknown kind makes the filter count as set, yet it adds nothing to the query. An empty
    // list of query items is therefore no proof that the filter is empty.
    filter.kind = Kind::unknown;
    EXPECT_FALSE(filter.isEmpty());
    EXPECT_TRUE(filter.queryItems(newYork).empty());
    filter.kind = Kind::refund;
    filter.text = "INV-1";
    EXPECT_EQ(filter.queryItems(newYork),
              (std::vector<std::pair<std::string, std::string>>{{"q", "INV-1"}, {"kind", "refund"}}));
}

// The lower bound is the start of the first day and the upper bound the start of the day after the
// last, both in the given zone. Choosing the same day twice therefore covers that whole day.
TEST(SalesHistoryFilter, DayBoundsFollowTheZoneAcrossDaylightSaving)
{
    // In 2026 New York moves its clocks forward on March 8 and back on November 1, which gives
    // days of 23 and 25 hours. Adding a flat 86,400,000 milliseconds to the start would miss the
    // next midnight by an hour on both.
    struct Case {
        const char* day;
        std::int64_t length;
    } cases[] = {
        {"2026-06-10T15:00:00Z", 86'400'000},
        {"2026-03-08T15:00:00Z", 23 * 3'600'000},
        {"2026-11-01T15:00:00Z", 25 * 3'600'000},
    };
    for (const auto& each : cases) {
        SalesHistoryFilter filter;
        filter.from = at(each.day);
        filter.to = at(each.day);
        const auto bounds = filter.bounds(newYork);
        ASSERT_TRUE(bounds.from && bounds.to);
        EXPECT_EQ(*bounds.to - *bounds.from, each.length) << each.day;
        // Equal start and end days are a valid range.
        EXPECT_EQ(filter.problem(newYork), std::nullopt);
    }
    SalesHistoryFilter june;
    june.from = at("2026-06-10T03:30:00Z");  // still the 9th in New York
    // 03:30 UTC on the 10th is 23:30 on the 9th in New York, four hours behind UTC in June. The
    // bound is thus midnight of the 9th there, which is 04:00 UTC.
    EXPECT_EQ(june.bounds(newYork).from, unixMilliseconds(at("2026-06-09T04:00:00Z")));
    // With no end date set, the lower bound is the last item of the query.
    EXPECT_EQ(june.queryItems(newYork).back(),
              (std::pair<std::string, std::string>{"from", std::to_string(unixMilliseconds(at("2026-06-09T04:00:00Z")))}));
    june.to = at("2026-06-08T12:00:00Z");
    // The two days are compared in the zone as well: the end is the 8th there and the start the
    // 9th.
    EXPECT_EQ(june.problem(newYork), "The end date is before the start date.");
}

TEST(SalesHistoryDemo, TheSeedsFilteredAndSortedNewestFirst)
{
    const Date now = at("2026-06-10T15:00:00Z");
    // Holds the time and the zone constant, so a call states just the filter and the session's own
    // records.
    const auto page = [&](SalesHistoryFilter filter, std::vector<RegisterCheckout> checkouts = {},
                          std::vector<SquareRefund> refunds = {}) {
        return SalesHistory::demo(checkouts, refunds, filter, now, newYork);
    };
    // The session's own refund and sale of a quote, beside the made-up payments.
    SquareRefund refund;
    refund.id = "refund";
    refund.kind = SquareRefund::Kind::refund;
    refund.invoiceID = "501";
    refund.number = "INV-001";
    // One day back, while the sale below is two days back, so the refund must come first on the
    // page.
    refund.createdAt = internetDateTimeText(now.advanced(-86'400.0));
    RegisterCheckout sale;
    sale.id = "sale";
    sale.quoteID = "501";
    sale.number = "QT-001";
    sale.createdAt = internetDateTimeText(now.advanced(-2 * 86'400.0));
    const SalesHistoryPage all = page({});
    EXPECT_TRUE(all.checkouts && all.refunds);
    // The demo gives its rows in a single page, so there is no cursor to follow.
    EXPECT_EQ(all.next, std::nullopt);
    EXPECT_EQ(ids(all), (std::vector<std::string>{"demo-history-checkout", "demo-history-payment"}));
    EXPECT_EQ(all.entries[0].openTitle(), "Open invoice");
    EXPECT_EQ(all.entries[1].stateTitle, "Sale complete");
    const SalesHistoryPage withOwn = page({}, {sale}, {refund});
    // The session's rows join the made-up ones and sort above them because they are newer.
    EXPECT_EQ(ids(withOwn), (std::vector<std::string>{"refund", "sale", "demo-history-checkout", "demo-history-payment"}));
    EXPECT_EQ(withOwn.entries[0].openTitle(), "Open invoice's refunds");
    EXPECT_EQ(withOwn.entries[1].openTitle(), "Open quote");

    // The filters run against four rows, the session's two and the made-up two. The dates also pin
    // the ages of the made-up rows: the checkout is missing from both the last 7 days and the time
    // before 30 days back, so it lies between them, and the payment is older than 30 days.
    struct Case {
        const char* name;
        SalesHistoryFilter filter;
        std::vector<std::string> found;
    } cases[] = {
        {"receipt", filterOf("DEMO-7C1"), {"demo-history-checkout"}},
        {"invoice number", filterOf("INV-002"), {"demo-history-payment"}},
        {"customer name", filterOf("cedar & stone"), {"demo-history-checkout"}},
        {"kind", filterOf("", Kind::refund), {"refund"}},
        {"last 7 days", filterOf("", std::nullopt, now.advanced(-7 * 86'400.0)), {"refund", "sale"}},
        {"until 30 days back", filterOf("", std::nullopt, std::nullopt, now.advanced(-30 * 86'400.0)), {"demo-history-payment"}},
    };
    for (const auto& each : cases) EXPECT_EQ(ids(page(each.filter, {sale}, {refund})), each.found) << each.name;

    RegisterCheckout fresh;
    fresh.id = "fresh";
    fresh.createdAt = internetDateTimeText(now);
    // The blank texts matter: an empty receipt must come out as no receipt, which is checked
    // further down.
    fresh.payment = RegisterCheckout::Payment{Decimal(5), "card", "", ""};
    RegisterCheckout unreadableTime;
    // Has no creation time, so it cannot be placed by date and must go to the end of the list.
    unreadableTime.id = "undated";
    SquareRefund other;
    other.id = "other";
    other.kind = SquareRefund::Kind::unknown;
    other.createdAt = internetDateTimeText(now.advanced(-60.0));
    RegisterCheckout accented;
    accented.id = "accented";
    accented.customerName = "Crète Façades";
    accented.createdAt = internetDateTimeText(now.advanced(-120.0));
    // The search text has no accents or capitals, while the customer's name has both, so the two
    // are folded before they are compared.
    EXPECT_EQ(ids(page(filterOf("crete facades"), {accented})), std::vector<std::string>{"accented"}) << "name without accents";
    // The rows are handed over as checkouts and refunds separately. The refund from 60 seconds ago
    // has to land between the two checkouts, which shows that the merged list is sorted and not
    // just joined.
    const SalesHistoryPage mixed = page({}, {fresh, unreadableTime}, {other});
    EXPECT_EQ(ids(mixed).front(), "fresh");
    EXPECT_EQ(ids(mixed)[1], "other");
    EXPECT_EQ(ids(mixed).back(), "undated");
    EXPECT_EQ(mixed.entries[0].receipt, std::nullopt);
    EXPECT_EQ(mixed.entries[1].kindTitle(), "Other");
}

// Exchanges read "$0.00 · Refund complete" while their cards read their credit, and the made-up
// sale of QT-003 stood beside the session's own sale of it.
TEST(SalesHistoryDemo, ExchangesReadTheirCreditAndDifferenceAndNoSeedContradictsTheSession)
{
    // An exchange names its credit first and then what the customer paid on top.
    EXPECT_EQ(read(R"({"id":"a","amount":0,"kind":"exchange","credit":"756.00","difference":378})").amountText(),
              "$756.00 credit · $378.00 difference");
    // With a difference of zero the amount is what went back to the customer, so 100 reads as
    // "back".
    EXPECT_EQ(read(R"({"id":"a","amount":100,"kind":"exchange","credit":300,"difference":0})").amountText(),
              "$300.00 credit · $100.00 back");
    // An exchange without a credit falls back to the plain amount.
    EXPECT_EQ(read(R"({"id":"a","amount":12,"kind":"exchange"})").amountText(), "$12.00");
    // For a refund the credit is named only when the amount is zero; here 12 went back, so 12 is
    // shown.
    EXPECT_EQ(read(R"({"id":"a","amount":12,"kind":"refund","credit":40})").amountText(), "$12.00");
    // A goodwill credit with nothing back is named by its credit, as its card names it.
    EXPECT_EQ(read(R"({"id":"a","amount":0,"kind":"refund","credit":100})").amountText(),
              "$100.00 credit, nothing back to the customer");
    SquareRefund goodwill;
    goodwill.id = "goodwill";
    goodwill.kind = SquareRefund::Kind::refund;
    goodwill.currency = "USD";
    goodwill.credit = Decimal(100);
    // The session's own refund has to read the same as an entry from the server, though it is
    // converted from another type.
    EXPECT_EQ(SalesHistory::entry(goodwill).amountText(), "$100.00 credit, nothing back to the customer");

    const Date now = at("2026-06-10T15:00:00Z");
    SquareRefund exchange;
    exchange.id = "exchange";
    exchange.kind = SquareRefund::Kind::exchange;
    exchange.invoiceID = "503";
    exchange.currency = "USD";
    exchange.credit = Decimal(199);
    // Links the exchange to the checkout that collected its difference, by that checkout's id. The
    // 398 in the text checked below comes from this checkout's total, since the exchange itself
    // holds just the credit.
    exchange.checkoutID = "difference";
    exchange.exchangeQuoteID = "503";
    exchange.createdAt = internetDateTimeText(now.advanced(-60.0));
    RegisterCheckout difference;
    difference.id = "difference";
    difference.quoteID = "503";
    difference.currency = "USD";
    difference.total = Decimal(398);
    difference.createdAt = internetDateTimeText(now);
    const SalesHistoryPage page = SalesHistory::demo({difference}, {exchange}, {}, now, newYork);
    EXPECT_EQ(ids(page), (std::vector<std::string>{"difference", "exchange", "demo-history-checkout",
                                                   "demo-history-payment"}));
    EXPECT_EQ(page.entries[1].amountText(), "$199.00 credit · $398.00 difference");

    // A checkout of an invoice takes the made-up payment of that invoice away; an exchange of it
    // leaves the payment it received.
    difference.quoteID.reset();
    difference.invoiceID = "502";
    exchange.invoiceID = "502";
    // The made-up payment is matched by invoice id 502. The made-up checkout belongs to another
    // record and stays.
    EXPECT_EQ(ids(SalesHistory::demo({difference}, {exchange}, {}, now, newYork)),
              (std::vector<std::string>{"difference", "exchange", "demo-history-checkout"}));
}

// "Checkout QT-003 · Crête Façades" opened Cedar & Stone Builders' quote: every made-up sale names
// the customer of the demo record it opens. And "Refund INV-001 · Refund complete $189.00" stood
// while INV-001's refund editor offered all its units and its whole card: every made-up row agrees
// with the invoice it names, as that invoice's refund editor reads it on a fresh demo.
// The made-up sales read "8:20 AM" at 08:20 and "8:31 AM" at 08:31: their times are fixed, only
// their days follow the clock.
TEST(SalesHistoryDemo, TheSeedsKeepTheirTimesWhateverTheHour)
{
    // Collects the creation times as text in the order of the seeds, so rows can be compared by
    // position.
    const auto times = [](const char* now) {
        std::vector<std::string> created;
        for (const SalesHistoryEntry& entry : SalesHistory::demoSeed(at(now))) created.push_back(entry.createdAt);
        return created;
    };
    const std::vector<std::string> morning = times("2026-06-10T08:20:00Z");
    EXPECT_EQ(times("2026-06-10T08:31:00Z"), morning);
    // The last second of the same UTC day must still give the times of the morning.
    EXPECT_EQ(times("2026-06-10T23:59:59Z"), morning);
    // Two seconds later the UTC date has changed, and the rows move on with it.
    const std::vector<std::string> nextDay = times("2026-06-11T00:00:01Z");
    ASSERT_EQ(nextDay.size(), morning.size());
    for (std::size_t row = 0; row < morning.size(); ++row) {
        EXPECT_NE(nextDay[row], morning[row]);
        // The first ten characters are the date, as in 2026-06-10. What follows from the T onward
        // is the time of day, which must stay the same.
        EXPECT_EQ(nextDay[row].substr(10), morning[row].substr(10));
    }
}

TEST(SalesHistoryDemo, TheSeedsAgreeWithEveryDemoInvoice)
{
    // One fixed time is used for the documents and the seeds, so both are built for the same
    // moment.
    const Date now = Date::fromUnixSeconds(1'790'000'000);
    const auto quotes = DocumentDemoData::records(DocumentKind::quotes, now);
    const auto invoices = DocumentDemoData::records(DocumentKind::invoices, now);
    const auto payments = DocumentDemoData::records(DocumentKind::paymentsReceived, now);
    // Returns a pointer into the list it is given, or null when the id is unknown. The lists live
    // to the end of the test, so the pointers stay valid.
    const auto byID = [](const std::vector<DocumentRecord>& records, const std::string& id) {
        const auto found = std::ranges::find(records, id, &DocumentRecord::id);
        return found == records.end() ? nullptr : &*found;
    };
    const auto seeds = SalesHistory::demoSeed(now);
    ASSERT_FALSE(seeds.empty());
    for (const SalesHistoryEntry& entry : seeds) {
        SCOPED_TRACE(entry.id);
        // The quote is tried first, in the same order as an entry's target. A seed without a quote
        // must name an invoice, because that id is dereferenced.
        const DocumentRecord* opened = entry.quoteID ? byID(quotes, *entry.quoteID) : byID(invoices, *entry.invoiceID);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(entry.customerName, opened->customer);
        EXPECT_EQ(entry.number, opened->number);
        // A row may cover part of the document's total but not more than it.
        EXPECT_LE(entry.amount, *opened->total);
    }
    for (const DocumentRecord& invoice : invoices) {
        SCOPED_TRACE(invoice.number);
        // A new DemoRefunds with an empty draft shows the invoice as the editor does before the
        // session has refunded anything.
        const RefundPlan editor = DemoRefunds{}.plan(invoice, RefundDraft{}, std::nullopt);
        // The sums below are compared with one card, so a second tender would leave part of the
        // money unchecked.
        ASSERT_EQ(editor.tenders.size(), std::size_t{1});
        const RefundPlan::Tender& card = editor.tenders.front();
        Decimal paid;
        Decimal refunded;
        for (const SalesHistoryEntry& entry : seeds) {
            // An optional without a value is unequal to the id, so a seed that names no invoice is
            // skipped as well.
            if (entry.invoiceID != invoice.id) continue;
            SCOPED_TRACE(entry.id);
            if (entry.kind == Kind::checkout) {
                paid += entry.amount;
                // A sale of the quote pays the whole invoice.
                if (entry.quoteID) {
                    // A balance that is absent counts as zero.
                    EXPECT_EQ(invoice.balance.value_or(Decimal()), Decimal()) << "a quote sold, a balance due";
                }
            } else {
                // An exchange uses up the larger of its credit and its amount: a credit of 300
                // with 100 given back takes 300 from the invoice, not 100. For a refund the amount
                // itself counts.
                refunded += entry.kind == Kind::exchange ? std::max(entry.credit.value_or(Decimal()), entry.amount) : entry.amount;
            }
        }
        // Paid on Register at most what the invoice received; refunded what its editor says is gone.
        EXPECT_LE(paid, card.applied);
        // Where no seed refunds the invoice the sum is zero, so the editor must offer the full
        // applied amount.
        EXPECT_EQ(refunded, card.applied - card.refundable);
    }
    // Relies on the order in which demoSeed lists its rows, so a new row placed first would break
    // this check.
    EXPECT_EQ(seeds[0].amount, *byID(payments, "502")->total);  // PAY-002 paid INV-002 on Register
}

}  // namespace
}  // namespace tarnel
