/*
 * Checks how a quote answers when something wants to sell it: whether a start may go, the sentence
 * it is refused with, whether it should wait for a read, and how much is left to collect. Small
 * builders make a checkout, a payment link and an exchange with preset amounts, and quoteQT2 puts
 * checkouts into a quote whose links count as read. The tests then change the few fields they are
 * about and ask the quote. How far a read or a start has come is set through flags, so nothing has
 * to be run in order. Many sentences are compared whole, so a change of wording in the tested code
 * has to be repeated here.
 */
#include "core/refunds/QuoteSale.h"

#include "core/common/Format.h"

#include <gtest/gtest.h>

namespace tarnel::testing {
namespace {

using CheckoutState = RegisterCheckout::State;
using Seller = QuoteSale::Seller;

// `paid` is set apart from the state because the two are judged separately: a recording checkout
// with `paid` set counts as sold, while in the QT-3 cases a completed one has taken its money even
// with `paid` left false. The kind keeps its default, which the tests treat as the quote's own
// checkout; where a checkout collects for an invoice or an exchange, the test sets its kind
// afterwards.
RegisterCheckout checkoutIn(CheckoutState state, bool paid = false)
{
    RegisterCheckout made;
    made.id = "CO1";
    made.quoteID = "Q2";
    made.state = state;
    // Taken from the state rather than typed, so the two can't disagree in a test.
    made.stateTitle = std::string(RegisterCheckout::title(state));
    // The parse result is dereferenced unchecked, so this text has to be a valid amount. It equals
    // quoteQT2's total, and it is printed together with the invoice number in refusals, as in
    // "(TN-CO1, $756.00 · Ready on Square Register)".
    made.charge = *Decimal::parse("756.00");
    made.registerInvoice = "TN-CO1";
    made.paid = paid;
    return made;
}

// The two flags give three situations: true and false is a finished read, false and false is one
// still under way, false and true is one that failed. Checkouts may be given with an unfinished
// read too, which the "ready, then a read failed" case needs.
QuoteCheckouts heldAs(bool read, bool failed, std::vector<RegisterCheckout> checkouts = {})
{
    QuoteCheckouts made;
    made.read = read;
    made.readFailed = failed;
    made.checkouts = std::move(checkouts);
    return made;
}

// The fields that tell how far the exchange has come, such as `starting`, `checkoutID` and
// `completed`, are left for the tests to set. The credit and the amount owed add up to $597.00,
// not to QT-2's $756.00; the sentences that use them print the exchange's own two figures.
QuoteSale::Exchange exchangeOf(std::string id, std::string invoiceNumber)
{
    QuoteSale::Exchange made;
    made.id = std::move(id);
    made.invoiceNumber = std::move(invoiceNumber);
    made.credit = *Decimal::parse("199.00");
    made.owed = *Decimal::parse("398.00");
    return made;
}

// A combined link gets the id PKG, so that a package can name it as the one to leave out when it
// asks whether it may go on.
PlanwrightPaymentLink linkIn(PlanwrightPaymentLink::State state, bool combined = false)
{
    PlanwrightPaymentLink made;
    made.id = combined ? "PKG" : "L1";
    made.estimateID = "Q2";
    made.currency = "USD";
    made.amount = *Decimal::parse("756.00");
    made.state = state;
    // The combined amount is twice the link's own $756.00, so a test can tell which of the two a
    // sentence prints. The list of quotes stays empty here; the test that needs one quote's part
    // of the link fills it in.
    if (combined) made.combined = PlanwrightPaymentLink::Combined{.amount = *Decimal::parse("1512.00"), .quotes = {}};
    return made;
}

// With checkouts that are read and empty, this quote blocks no seller, as the "nothing sells it"
// row shows. The links have to be marked read, because unread links refuse all six starts in the
// table. `id` and `currency` are left alone; the QT-3 cases set them, since a package's part is
// found by the quote's id and a claim's currency is held against the quote's.
QuoteSale quoteQT2(QuoteCheckouts checkouts)
{
    QuoteSale quote;
    quote.number = "QT-2";
    quote.total = *Decimal::parse("756.00");
    quote.held = std::move(checkouts);
    quote.paymentLinks.read = true;
    return quote;
}

// The quote's own checkouts decide whether the exchange may sell it: one under way would charge
// the customer twice, a paid or completed one means it is sold already.
TEST(QuoteSale, RefusesAQuoteBeingPaidForOrSoldWithTheWayOut)
{
    // The invoice number, charge and state title in this sentence come from checkoutIn, so
    // changing that builder changes what has to be expected here.
    const std::string twice =
        "QT-2 already has its own checkout on Square Register (TN-CO1, $756.00 · Ready on Square Register), so an "
        "exchange onto it would charge the customer twice. Cancel the quote's checkout first, or choose another quote.";
    const std::string sold = "QT-2 was already sold through checkout on Square Register, so it can't be this "
                             "exchange's replacement. Choose another quote.";
    struct Case {
        const char* name;
        QuoteCheckouts held;
        // No value means the exchange may take the quote.
        std::optional<std::string> problem;
    };
    // The order inside a list matters in two cases. The cancelled checkout stands before the ready
    // one, so stopping at the first entry would miss the sale behind it. The waiting checkout
    // stands before the completed one, so the answer has to be the stronger "already sold" and not
    // simply the first match.
    const Case cases[] = {
        {"no checkout", heldAs(true, false), std::nullopt},
        {"a cancelled one", heldAs(true, false, {checkoutIn(CheckoutState::cancelled)}), std::nullopt},
        {"ready on Register", heldAs(true, false, {checkoutIn(CheckoutState::awaitingPayment)}), twice},
        {"ready, beside a cancelled one",
         heldAs(true, false, {checkoutIn(CheckoutState::cancelled), checkoutIn(CheckoutState::awaitingPayment)}), twice},
        {"paid, being recorded", heldAs(true, false, {checkoutIn(CheckoutState::recording, true)}), sold},
        {"completed",
         heldAs(true, false, {checkoutIn(CheckoutState::awaitingPayment), checkoutIn(CheckoutState::completed, true)}),
         sold},
        {"not read yet", heldAs(false, false), "Checking whether QT-2 already has a checkout on Square Register…"},
        {"the read failed", heldAs(false, true),
         "Tarnel couldn't read whether QT-2 already has a checkout on Square Register, so it isn't taken as the "
         "replacement yet. Type its number again to check again, or choose another quote."},
        // What was read before the failure still stands in the way.
        {"ready, then a read failed", heldAs(false, true, {checkoutIn(CheckoutState::awaitingPayment)}), twice},
    };
    // The quote holds no exchange with the id "new", so nothing is left out of the check. quoteQT2
    // takes the checkouts by value, which leaves the const case as it was.
    for (const Case& each : cases) EXPECT_EQ(quoteQT2(each.held).refusal(Seller::exchange, "new"), each.problem) << each.name;
}

TEST(QuoteSale, RefusesAnInvoicedQuoteAndAnotherExchangesReplacement)
{
    QuoteSale invoiced = quoteQT2(heldAs(true, false));
    invoiced.invoiced = true;
    EXPECT_EQ(invoiced.refusal(Seller::exchange, "new"), std::optional<std::string>("QT-2 is already invoiced, so it can't be this exchange's "
                                                             "replacement. Choose another quote."));
    // Its difference's checkout is not the quote's own to cancel.
    QuoteSale taken = quoteQT2(heldAs(true, false, {checkoutIn(CheckoutState::awaitingPayment)}));
    // R3 is not the "new" that asks, so it counts as another exchange. The waiting checkout would
    // by itself give the sentence about charging the customer twice; with an exchange holding the
    // quote, the exchange is named instead.
    taken.exchanges.push_back(exchangeOf("R3", "INV-3"));
    EXPECT_EQ(taken.refusal(Seller::exchange, "new"), std::optional<std::string>("QT-2 is already the replacement of the exchange of INV-3, "
                                                          "so it can't be this exchange's replacement. Choose another "
                                                          "quote."));
}

// One seller at a time, whichever asks: each situation of the quote against each start that could
// be pressed on it. "E" is the exchange already taking the quote where one does; "new" is another.
TEST(QuoteSale, LetsOneSellerAtATimeStart)
{
    struct Situation {
        const char* name;
        QuoteSale sale;
    };
    // Each situation starts from its own unblocked quote, returned by value, so a change made for
    // one row can't reach the next. The parameter is `auto` because every lambda passed in has a
    // type of its own.
    const auto with = [](auto change) {
        QuoteSale sale = quoteQT2(heldAs(true, false));
        change(sale);
        return sale;
    };
    QuoteSale::Exchange starting = exchangeOf("E", "INV-3");
    starting.starting = true;
    // The checkoutID is the id given to `difference` below, which ties that held checkout to E. In
    // the row that holds just these two, E may go on; in the row that adds CO1 beside them, E is
    // refused as well.
    QuoteSale::Exchange collecting = exchangeOf("E", "INV-3");
    collecting.checkoutID = "DIFF";
    QuoteSale::Exchange completed = exchangeOf("E", "INV-3");
    completed.completed = true;
    RegisterCheckout difference = checkoutIn(CheckoutState::awaitingPayment);
    difference.id = "DIFF";
    difference.kind = RegisterCheckout::Kind::invoice;
    // A cancelled checkout of the default kind blocks nothing, as the first test shows. With the
    // kind set to invoice, the row that holds this one still refuses the quote's own checkout and
    // lets the other five starts go.
    RegisterCheckout invoicePayment = checkoutIn(CheckoutState::cancelled);
    invoicePayment.kind = RegisterCheckout::Kind::invoice;
    // Rows are matched to `allowed` by position only, so a situation added, removed or moved here
    // needs the same change at the same place there.
    const Situation situations[] = {
        {"nothing sells it", with([](QuoteSale&) {})},
        {"its own checkout is ready",
         with([](QuoteSale& s) { s.held.checkouts = {checkoutIn(CheckoutState::awaitingPayment)}; })},
        {"its own checkout was paid",
         with([](QuoteSale& s) { s.held.checkouts = {checkoutIn(CheckoutState::recording, true)}; })},
        {"its own checkout's start is unanswered", with([](QuoteSale& s) { s.held.starting = true; })},
        {"an exchange's start is unanswered", with([&](QuoteSale& s) { s.exchanges = {starting}; })},
        {"an exchange collects its difference", with([&](QuoteSale& s) {
             s.exchanges = {collecting};
             s.held.checkouts = {difference};
         })},
        {"an exchange completed", with([&](QuoteSale& s) { s.exchanges = {completed}; })},
        {"an exchange, and its own checkout made beside it", with([&](QuoteSale& s) {
             s.exchanges = {collecting};
             s.held.checkouts = {difference, checkoutIn(CheckoutState::awaitingPayment)};
         })},
        {"a package's link being made here", with([](QuoteSale& s) { s.package = "a package's payment link"; })},
        {"a package's link, as read",
         with([](QuoteSale& s) { s.paymentLinks.links = {linkIn(PlanwrightPaymentLink::State::open, true)}; })},
        {"a package's link, cancelled",
         with([](QuoteSale& s) { s.paymentLinks.links = {linkIn(PlanwrightPaymentLink::State::cancelled, true)}; })},
        {"its own payment link is open",
         with([](QuoteSale& s) { s.paymentLinks.links = {linkIn(PlanwrightPaymentLink::State::open)}; })},
        {"its own payment link was paid",
         with([](QuoteSale& s) { s.paymentLinks.links = {linkIn(PlanwrightPaymentLink::State::paid)}; })},
        // Recorded for the whole $756.00, its retainer paid the quote: nothing more is sold.
        {"its own payment link of its whole total is recorded",
         with([](QuoteSale& s) { s.paymentLinks.links = {linkIn(PlanwrightPaymentLink::State::recorded)}; })},
        {"its own payment link's start is unanswered", with([](QuoteSale& s) { s.paymentLinks.starting = true; })},
        {"a listed link it can't read", with([](QuoteSale& s) {
             s.paymentLinks.other = PlanwrightOtherLink{PlanwrightOtherLink::unreadableSource, "", "", Decimal(), ""};
         })},
        {"another's unfinished link", with([](QuoteSale& s) {
             s.paymentLinks.other = PlanwrightOtherLink{"tarnel", "Ada", "open", *Decimal::parse("756.00"), "USD"};
         })},
        {"a Square sale claimed for part of it", with([](QuoteSale& s) {
             // $425.00 of $756.00 leaves $331.00 to sell, so all six starts may go.
             s.claims = {{.amount = *Decimal::parse("425.00"), .currency = "USD", .starting = false}};
         })},
        {"Square sales claimed for all of it", with([](QuoteSale& s) {
             // $425.00 and $331.00 make exactly $756.00. Reaching the total is enough to refuse
             // all six starts; it doesn't have to be passed.
             s.claims = {{.amount = *Decimal::parse("425.00"), .currency = "USD", .starting = false},
                         {.amount = *Decimal::parse("331.00"), .currency = "USD", .starting = false}};
         })},
        {"a Square sale claimed for a quote of no known total", with([](QuoteSale& s) {
             // Without a total, nothing shows that the claim leaves a rest to sell. The same
             // $425.00 that blocks nobody two rows earlier therefore refuses every start here.
             s.total.reset();
             s.claims = {{.amount = *Decimal::parse("425.00"), .currency = "USD", .starting = false}};
         })},
        {"a claim is unanswered",
         with([](QuoteSale& s) { s.claims = {{.amount = Decimal(), .currency = "USD", .starting = true}}; })},
        {"its checkouts unread", with([](QuoteSale& s) { s.held.read = false; })},
        {"its checkouts' read failed", with([](QuoteSale& s) {
             // Compare with the row before. While the read is under way only the quote's own
             // checkout may go; once the read has failed, a payment link and a claim may go too,
             // and both exchange starts and the package stay refused.
             s.held.read = false;
             s.held.readFailed = true;
         })},
        {"its payment links unread", with([](QuoteSale& s) { s.paymentLinks.read = false; })},
        {"its payment links' read failed", with([](QuoteSale& s) {
             // For the links, unlike for the checkouts, a failed read refuses just as much as one
             // under way: both rows are false throughout.
             s.paymentLinks.read = false;
             s.paymentLinks.readFailed = true;
         })},
        {"invoiced", with([](QuoteSale& s) { s.invoiced = true; })},
        {"its invoice's payment checkout was cancelled",
         with([&](QuoteSale& s) { s.held.checkouts = {invoicePayment}; })},
        {"the exchanges unread", with([](QuoteSale& s) { s.exchangesRead = QuoteSale::Read::reading; })},
        {"the exchanges' read failed", with([](QuoteSale& s) { s.exchangesRead = QuoteSale::Read::failed; })},
        {"the exchanges' read failed past its retries",
         with([](QuoteSale& s) { s.exchangesRead = QuoteSale::Read::failedUntilAsked; })},
    };
    struct Start {
        const char* name;
        Seller seller;
        // The id of what the seller itself already has, an exchange's or a package link's, so that
        // it doesn't stand in its own way.
        std::string_view except;
    };
    // "new" and "E" ask as the same kind of seller and differ only in the id. Where E already
    // collects its difference, "new" is refused because of E, while "E" passes because its own
    // exchange is left out. The package gives no id, so a package link that was read refuses it.
    const Start starts[] = {{"its own checkout", Seller::checkout, {}},
                            {"a new exchange", Seller::exchange, "new"},
                            {"E's difference", Seller::exchange, "E"},
                            {"a package", Seller::package, {}},
                            {"a payment link", Seller::paymentLink, {}},
                            {"a claim", Seller::claim, {}}};
    // Whether each start may go, in the order of `starts`. Where E doesn't take the quote, its start is a
    // new exchange's. A claimed sale of part of the quote is a payment that leaves the rest to any
    // seller; claims paying the whole total sell it, so no further claim is taken either. A quote may be paid by several claimed sales and
    // links of its own (the links pane decides whether another may be made), and a package or a claim
    // of an invoiced quote is the package's and the claim's to refuse. Where checkouts can't be read at all, only a package's
    // link, which takes quotes whole, waits for them.
    const bool allowed[][6] = {
        {true, true, true, true, true, true},       {false, false, false, false, false, false},
        {false, false, false, false, false, false}, {false, false, false, false, false, false},
        {false, false, true, false, false, false},  {false, false, true, false, false, false},
        {false, false, true, false, false, false},  {false, false, false, false, false, false},
        {false, false, false, true, false, false},  {false, false, false, false, false, false},
        {true, true, true, true, true, true},       {false, false, false, false, true, false},
        {false, false, false, false, true, false},  {false, false, false, false, false, false},
        {false, false, false, false, true, false},  {false, false, false, false, true, false},
        {false, false, false, false, true, false},  {true, true, true, true, true, true},
        {false, false, false, false, false, false}, {false, false, false, false, false, false},
        {false, false, false, false, false, true},  {true, false, false, false, false, false},
        {true, false, false, false, true, true},    {false, false, false, false, false, false},
        {false, false, false, false, false, false}, {false, false, false, true, true, true},
        {false, true, true, true, true, true},      {false, false, false, false, false, false},
        {false, false, false, false, false, false}, {false, false, false, false, false, false},
    };
    // Only the number of rows is checked. The columns follow `starts` and have to be kept in step
    // by hand: a seventh start needs the width of `allowed` raised from 6, because the inner loop
    // runs by the size of `starts`.
    static_assert(std::size(allowed) == std::size(situations));
    for (std::size_t row = 0; row < std::size(situations); ++row)
        for (std::size_t column = 0; column < std::size(starts); ++column) {
            const Start& start = starts[column];
            // No value means the start may go, hence the negation in the comparison with
            // `allowed`.
            const auto refusal = situations[row].sale.refusal(start.seller, start.except);
            EXPECT_EQ(!refusal.has_value(), allowed[row][column])
                << situations[row].name << " / " << start.name << ": " << refusal.value_or("(allowed)");
            // Every refusal is a sentence, or says what it waits for.
            if (refusal) {
                EXPECT_TRUE(refusal->ends_with(".") || refusal->ends_with("…")) << *refusal;
            }
        }
}

// A start refused only while a read is under way goes on by itself once it answers; a failed read
// or another sale is a refusal to act on.
TEST(QuoteSale, WaitsOnlyOnAReadUnderWay)
{
    QuoteSale unread = quoteQT2(heldAs(false, false));
    EXPECT_TRUE(unread.waits(Seller::package));
    unread.held.read = true;
    // The checkouts have arrived and the links are now the part still missing. One unfinished read
    // is enough to keep the start waiting.
    unread.paymentLinks.read = false;
    EXPECT_TRUE(unread.waits(Seller::package));
    QuoteSale failed = quoteQT2(heldAs(false, true));
    // waits is false although refusal has a sentence. refusal alone doesn't tell a start that will
    // go on by itself from one that won't, so a caller has to ask both.
    EXPECT_FALSE(failed.waits(Seller::package));
    EXPECT_TRUE(failed.refusal(Seller::package).has_value());
    // The checkouts are still being read, but the open link is known already and would remain
    // whatever that read brings. The start is therefore refused outright instead of waiting.
    QuoteSale linked = quoteQT2(heldAs(false, false));
    linked.paymentLinks.links = {linkIn(PlanwrightPaymentLink::State::open)};
    EXPECT_FALSE(linked.waits(Seller::package));
    // Nothing is being read and nothing blocks, so waits is false for a start that may go, too.
    EXPECT_FALSE(quoteQT2(heldAs(true, false)).waits(Seller::package));

    // Any quote may be an exchange's replacement until the exchanges are read: every start waits on
    // that read, and is refused, with what is said, once it failed.
    for (const Seller seller :
         {Seller::checkout, Seller::exchange, Seller::package, Seller::paymentLink, Seller::claim}) {
        QuoteSale exchangesUnread = quoteQT2(heldAs(true, false));
        exchangesUnread.exchangesRead = QuoteSale::Read::reading;
        EXPECT_TRUE(exchangesUnread.waits(seller, "new"));
        // The sentence is the same for all five sellers: it is about the read and has no closing
        // clause for the one that asks.
        EXPECT_EQ(exchangesUnread.refusal(seller, "new"),
                  std::optional<std::string>("Checking whether QT-2 is the replacement in an exchange…"));
        // The read is already running, so a press has nothing to ask for.
        EXPECT_FALSE(exchangesUnread.asksOnPress(seller, "new"));
        // Failed, it is refused: while it is asked again by itself the press waits for that, and once
        // it no longer is, the press asks it and is offered.
        for (const QuoteSale::Read read : {QuoteSale::Read::failed, QuoteSale::Read::failedUntilAsked}) {
            exchangesUnread.exchangesRead = read;
            const bool untilAsked = read == QuoteSale::Read::failedUntilAsked;
            EXPECT_FALSE(exchangesUnread.waits(seller, "new"));
            EXPECT_EQ(exchangesUnread.asksOnPress(seller, "new"), untilAsked);
            // A missing refusal becomes an empty text, so the checks below fail with a message
            // instead of dereferencing nothing.
            const std::string refusal = exchangesUnread.refusal(seller, "new").value_or("");
            EXPECT_TRUE(refusal.starts_with("Tarnel couldn't read the Planwright's exchanges, so it can't tell whether "
                                            "QT-2 is already the replacement in one"))
                << refusal;
            // Both kinds of failure share the beginning of the sentence. This later part has to
            // differ, because it tells the reader whether to wait for the next read or to press
            // again for it.
            EXPECT_NE(refusal.find(untilAsked ? "Tarnel no longer reads them by itself; try again to read them now"
                                              : "Tarnel reads them again shortly; try again then"),
                      std::string::npos)
                << refusal;
        }
    }
    // Another seller, or another read that failed, isn't what a press asks again.
    QuoteSale linkedToo = quoteQT2(heldAs(true, false));
    linkedToo.exchangesRead = QuoteSale::Read::failedUntilAsked;
    // The open link would refuse the checkout even after the exchanges were read, so the press
    // must not offer a read that can't clear the way.
    linkedToo.paymentLinks.links = {linkIn(PlanwrightPaymentLink::State::open)};
    EXPECT_FALSE(linkedToo.asksOnPress(Seller::checkout));
    QuoteSale linksFailed = quoteQT2(heldAs(true, false));
    linksFailed.exchangesRead = QuoteSale::Read::failedUntilAsked;
    // Reading the exchanges again would still leave the links unread. The press is therefore not
    // offered, although exchangesRead says failedUntilAsked, and the start stays refused.
    linksFailed.paymentLinks.read = false;
    linksFailed.paymentLinks.readFailed = true;
    EXPECT_FALSE(linksFailed.asksOnPress(Seller::checkout));
    EXPECT_TRUE(linksFailed.refusal(Seller::checkout).has_value());
    // A known exchange says more than the read still under way.
    QuoteSale taken = quoteQT2(heldAs(true, false));
    taken.exchangesRead = QuoteSale::Read::reading;
    // What the list holds counts before the read has ended, as the open link did above. The
    // checkout is refused at once, since the rest of the read can't clear this exchange away.
    taken.exchanges = {exchangeOf("E", "INV-3")};
    EXPECT_FALSE(taken.waits(Seller::checkout));
    EXPECT_TRUE(taken.refusal(Seller::checkout).value_or("").starts_with("QT-2 is the replacement in INV-3's"));
}

// The sentence names the seller that stands in the way and what to do about it.
TEST(QuoteSale, SaysWhichSellerStandsInTheWay)
{
    // The two sentences share their first clause, which names the link. The consequence after it
    // is worded for the seller that asks, and the advice for the link that stands in the way.
    QuoteSale linked = quoteQT2(heldAs(true, false));
    linked.paymentLinks.links = {linkIn(PlanwrightPaymentLink::State::open)};
    EXPECT_EQ(linked.refusal(Seller::checkout),
              std::optional<std::string>("QT-2 has an open payment link for $756.00, so it isn't checked out on Square "
                                         "Register as well. Cancel the link first, or take the payment through it."));
    EXPECT_EQ(linked.refusal(Seller::exchange, "new"),
              std::optional<std::string>("QT-2 has an open payment link for $756.00, so an exchange onto it would "
                                         "charge the customer twice. Cancel the link first, or take the payment "
                                         "through it."));

    QuoteSale unreadable = quoteQT2(heldAs(true, false));
    // unreadableSource in the source field is what marks the link as one that couldn't be read.
    // There is no amount or state to show, so the sentence prints neither and points to Refresh
    // instead.
    unreadable.paymentLinks.other = PlanwrightOtherLink{PlanwrightOtherLink::unreadableSource, "", "", Decimal(), ""};
    EXPECT_EQ(unreadable.refusal(Seller::checkout),
              std::optional<std::string>("QT-2 has a payment link Tarnel couldn't read, so it isn't checked out on "
                                         "Square Register as well. Choose Refresh on its payment links, or see the "
                                         "link in the Planwright."));
    QuoteSale elsewhere = quoteQT2(heldAs(true, false));
    // The $300.00 in the sentence is this link's own amount, not the quote's $756.00. Because the
    // link was made in the Planwright, the reader is sent there to finish it.
    elsewhere.paymentLinks.other = PlanwrightOtherLink{"planwright", "", "open", *Decimal::parse("300.00"), "USD"};
    EXPECT_EQ(elsewhere.refusal(Seller::package),
              std::optional<std::string>("QT-2 has an unfinished $300.00 payment link made in the Planwright, so it "
                                         "can't be paid through a package's link as well. It has to be paid or "
                                         "cancelled there first."));

    QuoteSale packaged = quoteQT2(heldAs(true, false));
    // The sentence prints $1,512.00, the combined amount, and not the $756.00 in the link's own
    // amount field.
    packaged.paymentLinks.links = {linkIn(PlanwrightPaymentLink::State::open, true)};
    EXPECT_EQ(packaged.refusal(Seller::checkout),
              std::optional<std::string>("QT-2 is in a package's combined payment link for $1,512.00 (open), so it "
                                         "isn't checked out on Square Register as well. Cancel that link first, or "
                                         "take the payment through it."));
    // The package finishing its own link is not refused by it.
    EXPECT_EQ(packaged.refusal(Seller::package, "PKG"), std::nullopt);

    QuoteSale checkedOut = quoteQT2(heldAs(true, false, {checkoutIn(CheckoutState::awaitingPayment)}));
    EXPECT_EQ(checkedOut.refusal(Seller::paymentLink),
              std::optional<std::string>("QT-2 has its own checkout on Square Register, so it can't get a payment "
                                         "link of its own as well. Cancel the quote's checkout first."));

    QuoteSale exchanged = quoteQT2(heldAs(true, false));
    exchanged.exchanges = {exchangeOf("E", "INV-3")};
    EXPECT_EQ(exchanged.refusal(Seller::claim),
              std::optional<std::string>("QT-2 is the replacement in INV-3's exchange, so it can't have a Square "
                                         "Register sale claimed for it as well: its difference is collected there."));
    // The same exchange, now complete. The sentence moves to the past tense and no longer speaks
    // of a difference being collected.
    exchanged.exchanges.front().completed = true;
    EXPECT_EQ(exchanged.refusal(Seller::claim),
              std::optional<std::string>("QT-2 was sold as the replacement in INV-3's exchange, which is complete, so "
                                         "it can't have a Square Register sale claimed for it as well."));
    QuoteSale sold = quoteQT2(heldAs(true, false, {checkoutIn(CheckoutState::completed, true)}));
    EXPECT_EQ(sold.refusal(Seller::claim),
              std::optional<std::string>("QT-2 was already sold through its own checkout on Square Register (TN-CO1, "
                                         "$756.00 · Sale complete), so it can't have a Square Register sale claimed for "
                                         "it as well."));
    // Claims that pay the total sell the quote as its own checkout would: the next sale isn't claimed too.
    QuoteSale claimedInFull = quoteQT2(heldAs(true, false));
    // $425.00 and $189.75 make $614.75, which is $17.75 more than the total. Paying too much
    // counts as paid in full, just as the exact sum does in the table, and the sentence prints
    // both figures.
    claimedInFull.total = *Decimal::parse("597.00");
    claimedInFull.claims = {{.amount = *Decimal::parse("425.00"), .currency = "USD", .starting = false},
                            {.amount = *Decimal::parse("189.75"), .currency = "USD", .starting = false}};
    EXPECT_EQ(claimedInFull.refusal(Seller::claim),
              std::optional<std::string>("Square Register sales of $614.75 claimed for QT-2 pay its total of $597.00, "
                                         "so a Square Register sale isn't claimed for it as well."));
    // The $425.00 that remains is below $597.00, so another claim is allowed again. The answer is
    // worked out from the claims when it is asked for and isn't remembered from the refusal
    // before.
    claimedInFull.claims.pop_back();
    EXPECT_EQ(claimedInFull.refusal(Seller::claim), std::nullopt);

    QuoteSale invoiced = quoteQT2(heldAs(true, false));
    invoiced.invoiced = true;
    EXPECT_EQ(invoiced.refusal(Seller::checkout),
              std::optional<std::string>("QT-2 is already invoiced, so it isn't checked out as a quote. Take its "
                                         "payment on the invoice."));
}

// What the quote's card and the exchange's Check now say.
TEST(QuoteSale, SaysWhichExchangeSellsTheQuoteAndWhyItsDifferenceWaits)
{
    QuoteSale sale = quoteQT2(heldAs(true, false));
    // No value means no exchange takes the quote, so its card has nothing to say about one.
    EXPECT_EQ(sale.soldByExchange(), std::nullopt);
    sale.exchanges = {exchangeOf("E", "INV-3")};
    EXPECT_EQ(sale.soldByExchange(),
              std::optional<std::string>("QT-2 is the replacement in INV-3's exchange; its difference is collected "
                                         "there. The exchange credits $199.00 toward it, leaving $398.00 to collect."));
    // A zero is a known amount: the credit covers the quote. That is different from an absent
    // `owed`, which the QT-3 cases use for an exchange whose difference isn't known.
    sale.exchanges.front().owed = Decimal();
    EXPECT_EQ(sale.soldByExchange(),
              std::optional<std::string>("QT-2 is the replacement in INV-3's exchange; its difference is collected "
                                         "there. The exchange's $199.00 credit covers it, so nothing more is "
                                         "collected."));
    // Once the exchange is complete, the credit and the difference drop out of the sentence
    // although both are still set.
    sale.exchanges.front().completed = true;
    EXPECT_EQ(sale.soldByExchange(),
              std::optional<std::string>("QT-2 was sold as the replacement in INV-3's exchange, which is complete."));

    // Set back so that E is a running exchange again. It asks under its own id and so doesn't
    // block itself; CO1 does, because E doesn't name it as the checkout of its difference.
    sale.exchanges.front().completed = false;
    sale.held.checkouts = {checkoutIn(CheckoutState::awaitingPayment)};
    EXPECT_EQ(sale.refusal(Seller::exchange, "E"),
              std::optional<std::string>("QT-2 has its own checkout on Square Register (TN-CO1, $756.00 · Ready on "
                                         "Square Register), so the exchange's difference isn't collected: the "
                                         "customer would pay for QT-2 twice. Cancel the quote's checkout on its card "
                                         "first."));
}

// The one figure every seller asks: what the quote may still collect, each payment and ask taken
// off once. QT-3 is $597.00; "asked" is the Planwright's own count of what was asked of it already.
TEST(QuoteSale, WorksOutWhatIsLeftToCollectCountingEachPaymentOnce)
{
    const auto money = [](const char* text) { return *Decimal::parse(text); };
    const auto claim = [&](const char* amount, std::string currency = "USD") {
        return QuoteSale::Claim{.amount = money(amount), .currency = std::move(currency), .starting = false};
    };
    // The retainer number is what the text names a link by, as in "its open payment link RET-5
    // asks". Where none is given, the link is mentioned without a name.
    const auto ownLink = [&](const char* id, const char* amount, PlanwrightPaymentLink::State state,
                             std::string retainer = {}) {
        PlanwrightPaymentLink made = linkIn(state);
        made.id = id;
        made.amount = money(amount);
        made.retainerNumber = std::move(retainer);
        return made;
    };
    // QT-2's fields are overwritten to make QT-3. The id has to be Q3, because the quote's part of
    // the combined link below is listed under that estimateID.
    const auto with = [&](auto change) {
        QuoteSale sale = quoteQT2(heldAs(true, false));
        sale.id = "Q3";
        sale.number = "QT-3";
        sale.currency = "USD";
        sale.total = money("597.00");
        change(sale);
        return sale;
    };
    QuoteSale::Exchange credit = exchangeOf("E", "INV-1");
    // `owed` stays at the $398.00 from exchangeOf. While the exchange is running, that amount
    // doesn't come off, only the credit does: after a $100.00 claim, $597.00 - $100.00 - $150.00 =
    // $347.00.
    credit.credit = money("150.00");
    credit.currency = "USD";
    const auto checkout = [&](CheckoutState state, bool paid = false) {
        RegisterCheckout made = checkoutIn(state, paid);
        made.quoteID = "Q3";
        made.charge = money("597.00");
        return made;
    };
    QuoteSale::Exchange collecting = credit;
    collecting.checkoutID = "DIFF";
    // $347.00 is what a $100.00 claim and the $150.00 credit leave of $597.00, so collecting it
    // brings such a quote to exactly zero.
    collecting.owed = money("347.00");
    // The id matches the checkoutID of `collecting` and the kind is invoice, so its money is
    // reported as an exchange's difference and not as taken by the quote's own checkout.
    const auto difference = [&](CheckoutState state) {
        RegisterCheckout made = checkout(state);
        made.id = "DIFF";
        made.kind = RegisterCheckout::Kind::invoice;
        made.charge = money("347.00");
        return made;
    };
    PlanwrightPaymentLink combined = linkIn(PlanwrightPaymentLink::State::open, true);
    // Q9 stands first and has the larger amount, so taking the first part, or the whole link,
    // would come out wrong. Only the $300.00 listed under Q3 may come off: $597.00 - $300.00 =
    // $297.00.
    combined.combined->quotes = {
        {.estimateID = "Q9", .estimateNumber = "QT-9", .amount = money("1000.00"), .deposits = {}},
        {.estimateID = "Q3", .estimateNumber = "QT-3", .amount = money("300.00"), .deposits = {}}};
    struct Case {
        const char* name;
        QuoteSale sale;
        // The figure as text, or no value where none can be told.
        std::optional<std::string> owed;
        std::string less;
        // The ids of the exchange and the link that ask. Their own part must not reduce what they
        // may still collect.
        std::string_view exchange = {};
        std::string_view link = {};
        // What the payments came to beyond the total.
        const char* over = "0.00";
        // Why no figure can be told, where none is.
        std::string problem = {};
    };
    // The values are given by position, so a case that sets `over` or `problem` has to pass {} for
    // the exchange and the link before it.
    const Case cases[] = {
        {"nothing paid or asked", with([](QuoteSale&) {}), "597.00", ""},
        {"a claim", with([&](QuoteSale& s) { s.claims = {claim("100.00")}; }), "497.00",
         "the quote's $597.00 less the $100.00 of Square Register sales claimed for it"},
        {"two claims", with([&](QuoteSale& s) {
             s.claims = {claim("100.00"), claim("47.50")};
         }),
         "449.50", "the quote's $597.00 less the $147.50 of Square Register sales claimed for it"},
        {"a claim the Planwright counts as asked already", with([&](QuoteSale& s) {
             // The same $100.00 is present as a claim and inside `asked`, but it comes off once:
             // $497.00 is left, not $397.00.
             s.claims = {claim("100.00")};
             s.paymentLinks.asked = money("100.00");
         }),
         "497.00", "the quote's $597.00 less the $100.00 of Square Register sales claimed for it"},
        {"a retainer the Planwright recorded beside a claim", with([&](QuoteSale& s) {
             // Of the $160.00 asked, $100.00 is the claim that was taken off already. Only the
             // other $60.00 counts as retainers, so $597.00 - $100.00 - $60.00 = $437.00.
             s.claims = {claim("100.00")};
             s.paymentLinks.asked = money("160.00");
         }),
         "437.00",
         "the quote's $597.00 less the $100.00 of Square Register sales claimed for it and the $60.00 of retainers "
         "already paid"},
        {"an open link beside a claim", with([&](QuoteSale& s) {
             s.claims = {claim("100.00")};
             s.paymentLinks.links = {ownLink("L1", "497.00", PlanwrightPaymentLink::State::open, "RET-5")};
             // Here `asked` covers the link and not the claim. Less the link's $497.00 it leaves
             // nothing to report as retainers, and the claim and the link come off in full,
             // $597.00 together.
             s.paymentLinks.asked = money("497.00");
         }),
         "0.00",
         "the quote's $597.00 less the $100.00 of Square Register sales claimed for it and the $497.00 its open "
         "payment link RET-5 asks"},
        {"an open link of the whole total", with([&](QuoteSale& s) {
             s.paymentLinks.links = {ownLink("L1", "597.00", PlanwrightPaymentLink::State::open)};
             s.paymentLinks.asked = money("597.00");
         }),
         "0.00", "the quote's $597.00 less the $597.00 its open payment link asks"},
        {"the seller's own link doesn't count against it",
         with([&](QuoteSale& s) {
             // Leaving out L1 has to take its $200.00 out of `asked` as well. Otherwise the amount
             // would come back as a retainer already paid and leave only $397.00.
             s.paymentLinks.links = {ownLink("L1", "200.00", PlanwrightPaymentLink::State::open)};
             s.paymentLinks.asked = money("200.00");
         }),
         "597.00",
         "",
         {},
         "L1"},
        {"two open links and a recorded one", with([&](QuoteSale& s) {
             // L1 and L2 together ask $150.00: a paid link is still listed with the open ones, and
             // becomes a retainer once it is recorded, like L3 with its $200.00. The cancelled L4
             // takes nothing off, so $597.00 - $350.00 = $247.00.
             s.paymentLinks.links = {ownLink("L1", "100.00", PlanwrightPaymentLink::State::open, "RET-1"),
                                     ownLink("L2", "50.00", PlanwrightPaymentLink::State::paid, "RET-2"),
                                     ownLink("L3", "200.00", PlanwrightPaymentLink::State::recorded, "RET-3"),
                                     ownLink("L4", "597.00", PlanwrightPaymentLink::State::cancelled, "RET-4")};
             s.paymentLinks.asked = money("350.00");
         }),
         "247.00",
         "the quote's $597.00 less the $200.00 of retainers already paid and the $150.00 its open payment links "
         "RET-1 and RET-2 ask"},
        {"a package's link asks its part", with([&](QuoteSale& s) { s.paymentLinks.links = {combined}; }), "297.00",
         "the quote's $597.00 less the $300.00 its open payment link asks"},
        {"an exchange's credit after a claim", with([&](QuoteSale& s) {
             s.claims = {claim("100.00")};
             s.exchanges = {credit};
         }),
         "347.00",
         "the quote's $597.00 less the $100.00 of Square Register sales claimed for it and the $150.00 an exchange "
         "credits toward it"},
        {"the exchange asking leaves its own credit out", with([&](QuoteSale& s) {
             s.claims = {claim("100.00")};
             s.exchanges = {credit};
         }),
         "497.00", "the quote's $597.00 less the $100.00 of Square Register sales claimed for it", "E"},
        {"paid beyond its total", with([&](QuoteSale& s) {
             // The claims' $675.00 and the $150.00 credit make $825.00. The figure stops at zero,
             // and the $228.00 beyond $597.00 is reported in `over`.
             s.claims = {claim("425.00"), claim("250.00")};
             s.exchanges = {credit};
         }),
         "0.00",
         "the quote's $597.00 less the $675.00 of Square Register sales claimed for it and the $150.00 an exchange "
         "credits toward it",
         {},
         {},
         "228.00"},
        {"claims above its total keep the rest unused", with([&](QuoteSale& s) {
             s.claims = {claim("425.00"), claim("189.75")};
         }),
         "0.00",
         "the quote's $597.00 less the $614.75 of Square Register sales claimed for it",
         {},
         {},
         "17.75"},
        {"its completed checkout", with([&](QuoteSale& s) { s.held.checkouts = {checkout(CheckoutState::completed)}; }),
         "0.00", "the quote's $597.00 less the $597.00 its checkout on Square Register took"},
        {"its checkout paid on Register and still recording",
         with([&](QuoteSale& s) { s.held.checkouts = {checkout(CheckoutState::recording, true)}; }), "0.00",
         "the quote's $597.00 less the $597.00 its checkout on Square Register took"},
        {"its checkout waiting on Register has taken nothing",
         with([&](QuoteSale& s) { s.held.checkouts = {checkout(CheckoutState::awaitingPayment)}; }), "597.00", ""},
        {"its checkout after a claim took the rest", with([&](QuoteSale& s) {
             s.claims = {claim("425.00")};
             RegisterCheckout rest = checkout(CheckoutState::completed);
             // $425.00 + $172.00 = $597.00. What comes off for a checkout is its own charge, not
             // the quote's total.
             rest.charge = money("172.00");
             s.held.checkouts = {rest};
         }),
         "0.00",
         "the quote's $597.00 less the $425.00 of Square Register sales claimed for it and the $172.00 its checkout "
         "on Square Register took"},
        {"an exchange's difference collected", with([&](QuoteSale& s) {
             s.claims = {claim("100.00")};
             s.exchanges = {collecting};
             s.held.checkouts = {difference(CheckoutState::completed)};
         }),
         "0.00",
         "the quote's $597.00 less the $100.00 of Square Register sales claimed for it, the $347.00 of an exchange's "
         "difference collected and the $150.00 an exchange credits toward it"},
        {"an exchange's difference waiting on Register", with([&](QuoteSale& s) {
             s.claims = {claim("100.00")};
             s.exchanges = {collecting};
             // Only the state differs from the case before. A difference still waiting has brought
             // in nothing, so its $347.00 stays open, while the exchange's credit comes off
             // already.
             s.held.checkouts = {difference(CheckoutState::awaitingPayment)};
         }),
         "347.00",
         "the quote's $597.00 less the $100.00 of Square Register sales claimed for it and the $150.00 an exchange "
         "credits toward it"},
        {"a completed exchange whose checkout isn't read here", with([&](QuoteSale& s) {
             s.claims = {claim("100.00")};
             // No checkout is held, so the $347.00 is taken from the exchange's own `owed`: once
             // the exchange is complete, that amount counts as collected.
             QuoteSale::Exchange done = collecting;
             done.completed = true;
             s.exchanges = {done};
         }),
         "0.00",
         "the quote's $597.00 less the $100.00 of Square Register sales claimed for it, the $347.00 of an exchange's "
         "difference collected and the $150.00 an exchange credits toward it"},
        {"another computer's completed exchange, its difference's checkout not listed", with([&](QuoteSale& s) {
             QuoteSale::Exchange done = collecting;
             done.completed = true;
             // Now neither a held checkout nor `owed` tells what was collected through DIFF. The
             // quote gives a problem and no figure, instead of one that leaves the difference out.
             done.owed.reset();
             s.exchanges = {done};
         }),
         std::nullopt, "", {}, {}, "0.00",
         "QT-3 was sold as the replacement in INV-1's exchange, which is complete, but the checkout that collected "
         "its difference isn't listed here, so what QT-3 still owes can't be told."},
        {"another computer's completed exchange whose credit covered it", with([&](QuoteSale& s) {
             // `owed` is absent here too, but this exchange names no checkout and its $150.00
             // credit equals the total set below, so a figure can be told: nothing is left.
             QuoteSale::Exchange done = credit;
             done.completed = true;
             done.owed.reset();
             s.total = money("150.00");
             s.exchanges = {done};
         }),
         "0.00", "the quote's $150.00 less the $150.00 an exchange credits toward it"},
        {"the exchange collecting leaves its own difference out", with([&](QuoteSale& s) {
             // For E itself both its credit and its collected $347.00 are left out, which brings
             // the figure back to the full $597.00.
             s.exchanges = {collecting};
             s.held.checkouts = {difference(CheckoutState::completed)};
         }),
         "597.00", "", "E"},
        {"cents kept exact", with([&](QuoteSale& s) {
             s.total = money("0.30");
             s.claims = {claim("0.10"), claim("0.10")};
         }),
         "0.10", "the quote's $0.30 less the $0.20 of Square Register sales claimed for it"},
        {"an unanswered claim pays nothing yet",
         with([&](QuoteSale& s) { s.claims = {{.amount = Decimal(), .currency = "USD", .starting = true}}; }), "597.00",
         ""},
        {"a claim in another currency", with([&](QuoteSale& s) { s.claims = {claim("75600", "JPY")}; }), std::nullopt,
         ""},
        {"its total unknown", with([&](QuoteSale& s) {
             // With no total to take the claim from, there is no figure at all, rather than a zero
             // that would read as paid.
             s.total.reset();
             s.claims = {claim("100.00")};
         }),
         std::nullopt, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const QuoteSale::Owed figure = each.sale.owed(each.exchange, each.link);
        EXPECT_EQ(figure.amount ? std::optional(Format::amountText(*figure.amount)) : std::nullopt, each.owed);
        // Some cases expect no figure and name no problem; for those only the missing figure is
        // checked.
        if (!each.problem.empty()) {
            EXPECT_EQ(figure.problem, std::optional(each.problem));
        }
        if (figure.amount) {
            EXPECT_EQ(each.sale.lessText(figure), each.less);
            // An overpayment must show up in `over` and never as a negative amount, since the
            // amount is what a seller may still ask for.
            EXPECT_FALSE(figure.amount->isNegative());
            EXPECT_EQ(Format::amountText(figure.over), each.over);
        }
    }
}

// A link asking more than is left is refused, naming what came off; a claim in another currency
// stops every seller, as nothing can be taken off.
// Whether a quote can still be sold is what it owes: QT-6 ($425.00) paid whole by a claim refuses
// every seller, whether the claim is kept here, kept and counted by the Planwright, or known only
// as the retainer the Planwright counts (on another computer, or the claim's entry gone), and the
// same answers give the same figure whichever way it is known.
TEST(QuoteSale, AQuoteWhosePaymentsCoverItsTotalRefusesEverySeller)
{
    // `kept` puts the claim into the quote and `counted` sets the claim's own flag. `asked` is in
    // whole dollars and is used only with `linksRead`.
    struct Case {
        const char* name;
        bool kept;
        bool counted;
        bool linksRead;
        int asked;
        const char* refusal;
    };
    // Both texts stop after "so " because the clause for each seller is added in the checks. They
    // have to outlive `cases` unchanged, as its entries point into them through c_str().
    const std::string byClaims = "Square Register sales of $425.00 claimed for QT-6 pay its total of $425.00, so ";
    // Without a claim to name, the same $425.00 is worded as retainers, because the Planwright's
    // count is the only trace of it.
    const std::string byRecords =
        "Nothing is left to collect on QT-6 (the quote's $425.00 less the $425.00 of retainers already paid), so ";
    const Case cases[] = {
        {"the claim kept, its links unread", true, false, false, 0, byClaims.c_str()},
        {"the claim kept, the Planwright not counting it yet", true, false, true, 0, byClaims.c_str()},
        {"the claim kept and counted by the Planwright", true, true, true, 425, byClaims.c_str()},
        {"the claim gone, the Planwright counting its retainer", false, false, true, 425, byRecords.c_str()},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        QuoteSale quote;
        quote.id = "Q6";
        quote.number = "QT-6";
        quote.currency = "USD";
        quote.total = *Decimal::parse("425.00");
        quote.held = heldAs(true, false);
        quote.paymentLinks.read = row.linksRead;
        // With the links unread `asked` isn't set, so the claim alone has to show that the quote
        // is paid.
        if (row.linksRead) quote.paymentLinks.asked = Decimal(row.asked);
        if (row.kept) quote.claims.push_back({.amount = Decimal(425), .currency = "USD", .counted = row.counted});
        const QuoteSale::Owed owed = quote.owed();
        // Ends the test if there is no figure, as the next line dereferences it.
        ASSERT_TRUE(owed.amount);
        EXPECT_EQ(*owed.amount, Decimal());
        // In the case where the claim is both kept and counted, the $425.00 stands in `claims` and
        // in `asked`. A paid sum of $425.00, not $850.00, shows that it was taken once.
        EXPECT_EQ(owed.paid(), Decimal(425));
        EXPECT_TRUE(quote.paidWhole());
        EXPECT_EQ(quote.refusal(Seller::checkout).value_or(""),
                  row.refusal + std::string("it isn't checked out on Square Register as well."));
        EXPECT_EQ(quote.refusal(Seller::claim).value_or(""),
                  row.refusal + std::string("a Square Register sale isn't claimed for it as well."));
        EXPECT_EQ(quote.refusal(Seller::package).value_or(""),
                  row.refusal + std::string("it can't be paid through a package's link as well."));
        // Unread links are themselves a reason to refuse a payment link, so this sentence is
        // checked only where the links were read.
        if (row.linksRead) {
            EXPECT_EQ(quote.refusal(Seller::paymentLink).value_or(""),
                      row.refusal + std::string("it doesn't get a payment link of its own as well."));
        }
    }
    // Part paid, it is still sold; a claim counted by the Planwright comes off once.
    QuoteSale part;
    part.number = "QT-3";
    part.currency = "USD";
    part.total = *Decimal::parse("597.00");
    part.held = heldAs(true, false);
    part.paymentLinks.read = true;
    part.paymentLinks.asked = Decimal(100);
    part.claims.push_back({.amount = Decimal(100), .currency = "USD", .counted = true});
    EXPECT_EQ(part.owed().amount, std::optional<Decimal>(Decimal(497)));
    EXPECT_EQ(part.claimsCounted(), std::optional<bool>(true));
    EXPECT_EQ(part.refusal(Seller::claim), std::nullopt);
    // The flag is cleared, but the $100.00 in `asked` still covers the claim. It is taken as
    // counted all the same and comes off once, leaving $497.00 and not $397.00.
    part.claims.front().counted = false;
    EXPECT_EQ(part.owed().amount, std::optional<Decimal>(Decimal(497)));
    EXPECT_EQ(part.claimsCounted(), std::optional<bool>(true));
    // With `asked` at zero nothing covers the claim any more, so claimsCounted turns false. The
    // figure doesn't move, because the claim comes off whether it is counted or not.
    part.paymentLinks.asked = Decimal();
    EXPECT_EQ(part.owed().amount, std::optional<Decimal>(Decimal(497)));
    EXPECT_EQ(part.claimsCounted(), std::optional<bool>(false));
}

TEST(QuoteSale, RefusesALinkBeyondWhatIsLeftAndAClaimInAnotherCurrency)
{
    QuoteSale sale = quoteQT2(heldAs(true, false));
    sale.id = "Q2";
    sale.currency = "USD";
    PlanwrightPaymentLink open = linkIn(PlanwrightPaymentLink::State::open);
    open.retainerNumber = "RET-8";
    open.amount = *Decimal::parse("500.00");
    sale.paymentLinks.links = {open};
    // The $500.00 asked is the link's own and comes off once, so $756.00 - $200.00 - $500.00
    // leaves $56.00.
    sale.paymentLinks.asked = *Decimal::parse("500.00");
    sale.claims = {{.amount = *Decimal::parse("200.00"), .currency = "USD", .starting = false}};
    // Asking for exactly what is left is allowed; one cent more is refused.
    EXPECT_EQ(sale.beyond(*Decimal::parse("56.00")), std::nullopt);
    EXPECT_EQ(sale.beyond(*Decimal::parse("56.01")),
              std::optional<std::string>(
                  "QT-2 has $56.00 left to collect (the quote's $756.00 less the $200.00 of Square Register sales "
                  "claimed for it and the $500.00 its open payment link RET-8 asks), so a payment link can't ask for "
                  "$56.01."));

    QuoteSale yen = quoteQT2(heldAs(true, false));
    yen.currency = "USD";
    yen.claims = {{.amount = *Decimal::parse("75600"), .currency = "JPY", .starting = false}};
    // Kept without a full stop because the sentence ends in two ways: owed and beyond close it
    // here, while refusal goes on with the clause of the seller that asks.
    const std::string why =
        "A Square Register sale of ¥75,600.00 is claimed for QT-2, which is in USD, so what is left to collect on it "
        "can't be told";
    EXPECT_EQ(yen.owed().problem, std::optional(why + "."));
    // Even $1.00 is refused: with no figure for what is left, beyond gives the same problem as
    // owed.
    EXPECT_EQ(yen.beyond(*Decimal::parse("1.00")), std::optional(why + "."));
    EXPECT_EQ(yen.refusal(Seller::checkout),
              std::optional(why + ", and it isn't checked out on Square Register as well. Put the claim right in Zoho "
                                  "Books first."));
    EXPECT_TRUE(yen.refusal(Seller::package).has_value());
    EXPECT_TRUE(yen.refusal(Seller::paymentLink).has_value());
    EXPECT_TRUE(yen.refusal(Seller::exchange, "new").has_value());
    // Nor is the yen claim taken for dollars: the quote is not paid by it.
    EXPECT_FALSE(yen.paidByClaims());
}

}  // namespace
}  // namespace tarnel::testing
