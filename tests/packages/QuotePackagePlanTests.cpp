/*
 * Follows money through a quote package: quotes with an amount left, deposits and credits taken
 * off them, and the charge that remains to be asked. Most plans are filled in by hand, field by
 * field, and then put through assign, remove, problems, body or matches, so each test sees one
 * rule with known numbers. Two tests start from a context instead and let
 * QuotePackagePlan::initial place the ticked deposits, and the claim test first lets
 * markClaimRetainers change that context in place. The last test picks from plain document records
 * the quotes that may join a package. Amounts are Decimal and are compared exactly.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/documents/DocumentRecord.h"
#include "core/packages/QuotePackage.h"
#include "core/planwright/PlanwrightPaymentLink.h"

#include <gtest/gtest.h>
#include <set>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

using Kind = PaymentDeductionKind;

// Starts from a default context with configured on and the currency set, so tests differ only in
// the quotes and deposits they pass. Both vectors are taken by value and moved into the result.
QuotePackageContext context(std::vector<QuotePackageQuote> quotes, std::vector<QuotePackageDeposit> deposits = {})
{
    QuotePackageContext made;
    made.configured = true;
    made.currency = "USD";
    made.quotes = std::move(quotes);
    made.deposits = std::move(deposits);
    return made;
}

// The defaults matter to the initial plan test: a deposit of 300 fits the first quote, 500 fits
// only the second, 1000 fits neither, and together the quotes ask 1100.
std::vector<QuotePackageQuote> twoQuotes(int first = 300, int second = 800)
{
    return {QuotePackageQuote::make("E1", "Q-1", Decimal(first)), QuotePackageQuote::make("E2", "Q-2", Decimal(second))};
}

// The whole total is still available, so what a test passes is also the most that may be deducted.
// The number is RET- followed by the id, which is how the sentences from problems() name it.
QuotePackageDeposit deposit(const char* id, int available)
{
    return QuotePackageDeposit::deposit(id, std::string("RET-") + id, "2025-01-02", Decimal(available), Decimal(available));
}

// The two-amount form takes the second as already asked: 100 less 150 would be -50 and is held at
// 0. Without a second amount nothing was asked and the whole total is left.
TEST(QuotePackageQuote, LeftIsTheTotalLessWhatWasAskedNeverBelowZero)
{
    EXPECT_EQ(QuotePackageQuote::make("E1", "Q-1", Decimal(100)), (QuotePackageQuote{"E1", "Q-1", 100, 0, 100}));
    EXPECT_EQ(QuotePackageQuote::make("E1", "", Decimal(100), Decimal(150)).left, Decimal(0));
    EXPECT_EQ(QuotePackageQuote::make("E1", "", Decimal(100)).displayNumber(), "ID E1");
    // A credit without a number falls back on its id just as a quote does, with its kind in words
    // before it. Of the three kinds tried with less(), the deposit alone ends in "already paid".
    EXPECT_EQ(QuotePackageDeposit::credit(Kind::creditnote, "N7", "", "", 1, 1).label(), "Credit note ID N7");
    EXPECT_EQ(QuotePackageDeposit::less(Kind::deposit, "RET-7"), "Less deposit RET-7 already paid");
    EXPECT_EQ(QuotePackageDeposit::less(Kind::creditnote, "CN-7"), "Less credit note CN-7");
    EXPECT_EQ(QuotePackageDeposit::less(Kind::giftcard, "77"), "Less gift card 77");
}

TEST(QuotePackagePlan, TheInitialPlanPutsEachTickedDepositOnTheFirstQuoteItFits)
{
    // The charges are what is still asked once the deductions are off, so a quote fully covered is
    // listed with 0 rather than left out of the map.
    struct Case {
        const char* name;
        int available;
        std::map<std::string, Decimal> charges;
        std::vector<QuotePackageDeduction> deductions;
    };
    // 500 is more than the 300 of E1, so it goes to E2, whose charge falls from 800 to 300. 1000
    // is more than either charge, so it goes on the first quote that has one, cut to its 300. With
    // 0 available no deduction is made, not even one of zero.
    const std::vector<Case> cases{
        {"fits the second", 500, {{"E1", 300}, {"E2", 300}}, {{"R1", "E2", 500}}},
        {"fits none: the first charged", 1000, {{"E1", 0}, {"E2", 800}}, {{"R1", "E1", 300}}},
        {"nothing available", 0, {{"E1", 300}, {"E2", 800}}, {}},
    };
    for (const Case& test : cases) {
        const QuotePackagePlan plan = QuotePackagePlan::initial(context(twoQuotes(), {deposit("R1", test.available)}), {"R1"});
        EXPECT_EQ(plan.charges, test.charges) << test.name;
        EXPECT_EQ(plan.deductions, test.deductions) << test.name;
    }
    // A deposit in the context isn't enough: its id must also be among the ticked ones. Here the
    // set is empty, so both quotes keep their full charge, 300 + 800 = 1100.
    const QuotePackagePlan unticked = QuotePackagePlan::initial(context(twoQuotes(), {deposit("R1", 500)}), {});
    EXPECT_TRUE(unticked.deductions.empty());
    EXPECT_EQ(unticked.dueNow(), Decimal(1100));
    // A later deposit sees what the earlier one left.
    const QuotePackagePlan two =
        QuotePackagePlan::initial(context(twoQuotes(), {deposit("R1", 500), deposit("R2", 300)}), {"R1", "R2"});
    // R1 takes 500 off E2, leaving both quotes with a charge of 300. R2 then fits either one
    // exactly and goes to E1, the first in order.
    EXPECT_EQ(two.deductions, (std::vector<QuotePackageDeduction>{{"R1", "E2", 500}, {"R2", "E1", 300}}));
    // The initial plan may still be one that problems() refuses. The deposit covers all 300 of
    // Q-1, nothing is left to collect for it, and the plan asks for an amount.
    const QuotePackagePlan whole = QuotePackagePlan::initial(context(twoQuotes(), {deposit("R1", 1000)}), {"R1"});
    EXPECT_EQ(whole.problems({deposit("R1", 1000)}),
              std::vector<std::string>{"Enter an amount to collect for quote Q-1."});
}

// A claimed sale's retainer is shown taken and never deducted, as it paid its quote already; it is
// known by what it is, never by its amount and day alone: while the Planwright doesn't count the
// claim none is its (and those listed are learned as the customer's own), once it counts it the
// one deposit of its amount not known as the customer's own is, and where two could be (or the
// quote's links are unread) the quote is held with a sentence and those that could be its come off
// no quote meanwhile. A day tells only where the Planwright said when the claim was made.
TEST(QuotePackageContext, AClaimsRetainerIsKnownByWhatItIsNotByItsAmount)
{
    const auto dated = [](const char* id, int total, const char* date) {
        return QuotePackageDeposit::deposit(id, std::string("RET-") + id, date, Decimal(total), Decimal(total));
    };
    using Claim = QuotePackageContext::Claim;
    using Learned = QuotePackageContext::Learned;
    // The optional bool has three meanings: true when the claim is counted, false when it isn't
    // yet, and no value when the quote's links are unread. An empty day means the Planwright
    // didn't say when the claim was made, an empty retainer that none is learned yet, and own
    // lists the deposits already known as the customer's.
    const auto claim = [](std::optional<bool> recorded, const char* day = "", std::string retainer = {},
                          std::vector<std::string> own = {}) {
        return Claim{"P3", Decimal(100), "QT-3", "1", recorded, std::move(retainer), std::move(own), day};
    };
    // What is left are the deposits with no mark, which can still be deducted. A Learned entry
    // holds the claim's id, the retainer found for it if any, and the ids known as the customer's
    // own.
    struct Case {
        const char* name;
        std::vector<QuotePackageDeposit> deposits;
        std::vector<Claim> claims;
        std::vector<std::string> left;
        std::vector<Learned> learned;
        bool held = false;
        // The deposits that may be the claim's retainer, never deducted while it can't be told.
        std::vector<std::string> withheld = {};
    };
    // Deposits here are told apart by amount first, then by what was learned, then by day. A
    // deposit a day before the claim's day or two days after it still counts as its retainer,
    // while one from two months before doesn't. With two claims and a single fitting deposit, the
    // first claim gets it and the second neither holds the quote nor learns anything. Nothing is
    // returned as learned where the retainer was known before, where it can't be told, or where no
    // deposit has the claim's amount.
    const std::vector<Case> cases = {
        {"the retainer of the claim's day, counted", {dated("C", 100, "2026-12-31")}, {claim(true, "2026-12-31")}, {},
         {{"P3", "C", {}}}},
        {"a retainer of the day before, in the organization's zone", {dated("C", 100, "2026-12-30")},
         {claim(true, "2026-12-31")}, {}, {{"P3", "C", {}}}},
        {"a retainer two days before a claim dated by a clock a day ahead", {dated("C", 100, "2026-12-29")},
         {claim(true)}, {}, {{"P3", "C", {}}}},
        {"the customer's own of the claim's day, the claim not counted yet", {dated("OWN", 100, "2026-12-31")},
         {claim(false, "2026-12-31")}, {"OWN"}, {{"P3", {}, {"OWN"}}}},
        {"the customer's own of the day before, the claim not counted yet", {dated("OWN", 100, "2026-12-30")},
         {claim(false, "2026-12-31")}, {"OWN"}, {{"P3", {}, {"OWN"}}}},
        {"the customer's own undated, the claim not counted yet", {dated("OWN", 100, "")}, {claim(false)}, {"OWN"},
         {{"P3", {}, {"OWN"}}}},
        {"the customer's own learned before, beside the retainer",
         {dated("OWN", 100, "2026-12-31"), dated("C", 100, "2026-12-31")}, {claim(true, "", {}, {"OWN"})}, {"OWN"},
         {{"P3", "C", {"OWN"}}}},
        {"the retainer learned before, the customer's own listed after",
         {dated("C", 100, "2026-12-31"), dated("OWN", 100, "2026-12-31")}, {claim(true, "", "C")}, {"OWN"}, {}},
        {"the customer's own of two months before the Planwright's day, beside the retainer",
         {dated("OWN", 100, "2026-10-31"), dated("C", 100, "2027-01-02")}, {claim(true, "2026-12-31")}, {"OWN"},
         {{"P3", "C", {}}}},
        {"the customer's own of the claim's day beside the retainer, nothing learned",
         {dated("OWN", 100, "2026-12-31"), dated("C", 100, "2026-12-31")}, {claim(true, "2026-12-31")},
         {}, {}, true, {"OWN", "C"}},
        {"the quote's links unread", {dated("C", 100, "2026-12-31")}, {claim(std::nullopt, "2026-12-31")}, {}, {},
         true, {"C"}},
        {"the quote's links unread, the customer's own of two months before beside the retainer",
         {dated("OWN", 100, "2026-10-31"), dated("C", 100, "2026-12-31")}, {claim(std::nullopt, "2026-12-31")},
         {"OWN"}, {}, true, {"C"}},
        {"two claims, one retainer listed", {dated("OWN", 100, "2026-10-31"), dated("C", 100, "2026-12-31")},
         {claim(true, "2026-12-31"), Claim{"P4", Decimal(100), "QT-3", "1", true, {}, {}, "2026-12-31"}}, {"OWN"},
         {{"P3", "C", {}}}},
        {"another amount", {dated("D", 50, "2026-12-31")}, {claim(true, "2026-12-31")}, {"D"}, {}},
        {"no claim", {dated("C", 100, "2026-12-31")}, {}, {"C"}, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The quote leaves 597, more than the 200 that any case's deposits add up to, so no
        // deduction is cut for want of room and the sum deducted can be compared with the sum
        // available.
        QuotePackageContext made = context({QuotePackageQuote::make("1", "QT-3", Decimal(597))}, each.deposits);
        // This call returns what was learned and also writes its marks into the deposits and the
        // blocks of the context, so it has to come before the loop that sorts the deposits by
        // those marks.
        EXPECT_EQ(made.markClaimRetainers(each.claims), each.learned);
        std::vector<std::string> left;
        std::vector<std::string> withheld;
        // Claimed and withheld deposits are ticked along with the others. A deposit missing from
        // the plan is then missing because of its mark, not because nobody chose it.
        std::set<std::string> ticked;
        Decimal deductible;
        for (const QuotePackageDeposit& deposit : made.deposits) {
            ticked.insert(deposit.retainerID);
            if (!deposit.claimedFor.empty()) {
                EXPECT_EQ(deposit.claimedFor, "QT-3");
                continue;
            }
            if (!deposit.mayBeClaimedFor.empty()) {
                EXPECT_EQ(deposit.mayBeClaimedFor, "QT-3");
                withheld.push_back(deposit.retainerID);
                continue;
            }
            left.push_back(deposit.retainerID);
            deductible += deposit.available;
        }
        EXPECT_EQ(left, each.left);
        EXPECT_EQ(withheld, each.withheld);
        // Ticked, a claim's retainer (or one that may be) is never deducted; the others are.
        EXPECT_EQ(QuotePackagePlan::initial(made, ticked).depositsDeducted(), deductible);
        // A quote that can't be settled adds one block, even when two deposits could be the
        // retainer.
        EXPECT_EQ(made.blocks.size(), each.held ? 1U : 0U);
    }
    // Repeats the case of two equal candidates to check the sentence itself, which names both
    // deposits by number in the order they are listed. The learned result is dropped here, as the
    // loop above has compared it.
    QuotePackageContext both =
        context({QuotePackageQuote::make("1", "QT-3", Decimal(597))},
                {dated("OWN", 100, "2026-12-31"), dated("C", 100, "2026-12-31")});
    (void)both.markClaimRetainers({claim(true, "2026-12-31")});
    ASSERT_EQ(both.blocks.size(), 1U);
    EXPECT_EQ(both.blocks.front().message,
              "Tarnel can't tell which of the deposits RET-OWN, RET-C is the retainer the Planwright recorded for the "
              "$100.00 Square Register sale claimed for QT-3, which paid it already, so QT-3 isn't put in a package's "
              "link until its records tell. Leave it out of the package for now, or ask the back office which "
              "deposit the sale became.");
}

// A plan keeps charge plus deductions within what a quote has left, and assign has to hold to that
// on both the quote a deposit leaves and the one it goes to.
TEST(QuotePackagePlan, AssignMovesOrAddsADepositAndChargesEachWayItsOwn)
{
    QuotePackagePlan plan;
    plan.quotes = {QuotePackageQuote::make("A", "QA", 1000), QuotePackageQuote::make("B", "QB", 800)};
    plan.charges = {{"A", 800}, {"B", 800}};
    plan.deductions = {{"R1", "A", 150}};
    // A move gives A its 150 back and takes the whole 200 available off B.
    plan.assign("R1", "B", 200);
    // A goes from 800 to 800 + 150 = 950. B was charged all of its 800, so the 200 has to come off
    // the charge, leaving 600. The amount given back is the 150 that was deducted, not the 200 now
    // available.
    EXPECT_EQ(plan.charges, (std::map<std::string, Decimal>{{"A", 950}, {"B", 600}}));
    EXPECT_EQ(plan.deductions, (std::vector<QuotePackageDeduction>{{"R1", "B", 200}}));
    // On the quote it is on already: nothing, whatever the amount.
    const QuotePackagePlan before = plan;
    plan.assign("R1", "B", 50);
    EXPECT_EQ(plan, before);
    // An unknown quote id leaves the plan as it was, including the deduction the deposit already
    // has on B. Taking it off first and then finding no target would lose it.
    plan.assign("R1", "nowhere", 50);
    EXPECT_EQ(plan, before);

    // A fresh deposit leaves a lowered charge alone and lowers a high one only as far as room needs.
    for (const auto& [charged, expected] : std::vector<std::pair<int, int>>{{300, 300}, {900, 800}}) {
        // With 1000 left and 200 deducted, up to 800 can be charged. A charge of 300 is under that
        // and stays, while 900 is brought down to 800.
        QuotePackagePlan fresh;
        fresh.quotes = {QuotePackageQuote::make("A", "QA", 1000)};
        fresh.charges = {{"A", charged}};
        fresh.assign("R2", "A", 200);
        EXPECT_EQ(fresh.charge("A"), Decimal(expected)) << charged;
        EXPECT_EQ(fresh.deducted("A"), Decimal(200));
    }

    // No room on the quote: the deposit stays where it was.
    QuotePackagePlan full;
    full.quotes = {QuotePackageQuote::make("A", "QA", 100), QuotePackageQuote::make("B", "QB", 100)};
    full.charges = {{"A", 0}, {"B", 50}};
    full.deductions = {{"R1", "A", 100}, {"R2", "B", 50}};
    full.assign("R1", "B", 100);  // B has 50 of room: R1 moves with 50
    // Room is what the quote has left less the other deductions on it, 100 - 50, whatever is
    // charged at the time. The moved deduction is put at the end of the list, behind R2.
    EXPECT_EQ(full.deductions.back(), (QuotePackageDeduction{"R1", "B", 50}));
    // B is now covered by R2 and R1 with 50 each, so R3 finds no room and adds no line, not even
    // one of zero.
    full.assign("R3", "B", 10);
    EXPECT_EQ(full.deductions.size(), 2u);

    // Nothing available: taken off its quote and given back, nothing added.
    QuotePackagePlan zero;
    zero.quotes = {QuotePackageQuote::make("A", "QA", 500), QuotePackageQuote::make("B", "QB", 500)};
    zero.charges = {{"A", 400}, {"B", 500}};
    zero.deductions = {{"R1", "A", 100}};
    // The move starts by giving A its 100 back, 400 + 100 = 500, and then has nothing to put on B.
    zero.assign("R1", "B", 0);
    EXPECT_TRUE(zero.deductions.empty());
    EXPECT_EQ(zero.charge("A"), Decimal(500));
    // Removing a deposit that has no deduction changes nothing, so A isn't given the 100 a second
    // time.
    zero.remove("R1");
    EXPECT_EQ(zero.charge("A"), Decimal(500));
}

TEST(QuotePackagePlan, SumsCountDepositsAndCreditsApart)
{
    QuotePackagePlan plan;
    // A has a total of 1000 with 100 asked earlier, so 900 is left on it. The total sums the full
    // 1000 + 500, and what was asked earlier is summed apart.
    plan.quotes = {QuotePackageQuote::make("A", "QA", 1000, 100), QuotePackageQuote::make("B", "QB", 500)};
    // A charge whose id is not among the quotes doesn't count: 700 + 450 = 1150, without the 99.
    plan.charges = {{"A", 700}, {"B", 450}, {"gone", 99}};
    plan.deductions = {{"R1", "A", 200}, {"payment:77", "B", 50}};
    EXPECT_EQ(plan.dueNow(), Decimal(1150));
    EXPECT_EQ(plan.total(), Decimal(1500));
    EXPECT_EQ(plan.earlier(), Decimal(100));
    // Despite its name this sum takes in credits too, 200 + 50. An id with a kind and a colon in
    // front, such as payment:77, is what makes a deduction a credit, and onlyDepositsDeducted
    // leaves those out.
    EXPECT_EQ(plan.depositsDeducted(), Decimal(250));
    EXPECT_EQ(plan.creditsDeducted(), Decimal(50));
    EXPECT_EQ(plan.onlyDepositsDeducted(), Decimal(200));
    plan.remove("R1");
    // The 200 goes back on the charge of 700, which reaches the 900 that A has left after the 100
    // asked earlier.
    EXPECT_EQ(plan.charge("A"), Decimal(900));
}

TEST(QuotePackagePlan, ProblemsComeInOrder)
{
    // The sentences below are compared word for word, amounts included, so the locale object is
    // kept for the length of the test.
    const testing::EnglishLocale english;
    QuotePackagePlan plan;
    plan.currency = "USD";
    plan.quotes = {QuotePackageQuote::make("A", "", 100)};
    plan.charges = {{"A", 90}};
    // One plan that breaks many rules: A is asked 90 with 20 + 0 + 5 deducted, 115 against 100
    // left. The first R1 takes 20 where 10 is available, the second is both a repeat and a zero
    // and gives two sentences, the credit isn't in the list of deposits, and Z is no quote of the
    // plan. Problems of the package come first, then those of its quotes, then those of the
    // deductions in their own order.
    plan.deductions = {{"R1", "A", 20}, {"R1", "A", 0}, {"creditnote:9", "A", 5}, {"R2", "Z", 10}};
    const std::vector<QuotePackageDeposit> deposits{deposit("R1", 10), deposit("R2", 50)};
    EXPECT_EQ(plan.problems(deposits),
              (std::vector<std::string>{
                  "Choose at least two quotes to combine.",
                  "Quote ID A has $100.00 left, so it can't be asked for $90.00 after $25.00 of deposits and credits.",
                  "Deposit RET-R1 has only $10.00 left to deduct.",
                  "Deposit RET-R1 is deducted twice.",
                  "Deposit RET-R1 deducts nothing.",
                  "A credit is no longer available. Refresh, then choose again.",
                  "Deposit RET-R2 is deducted from a quote that isn't in the package.",
              }));
    QuotePackagePlan many;
    many.currency = "USD";
    // 21 quotes is one more than allowed. Each is charged exactly the 10 it has left, so the count
    // is the single complaint until E0 is raised to 11.
    for (int i = 0; i < 21; ++i) {
        many.quotes.push_back(QuotePackageQuote::make("E" + std::to_string(i), "Q" + std::to_string(i), 10));
        many.charges["E" + std::to_string(i)] = 10;
    }
    EXPECT_EQ(many.problems({}), std::vector<std::string>{"A package has at most 20 quotes."});
    many.charges["E0"] = 11;
    EXPECT_EQ(many.problems({}).at(1), "Quote Q0 has $10.00 left, so it can't be asked for $11.00.");
}

TEST(QuotePackagePlan, TheBodyListsDepositsAndCreditsApart)
{
    QuotePackagePlan plan;
    plan.quotes = twoQuotes();
    // E2 gets no charge on purpose: the body must still list it, with an amount of 0. The parsed
    // 1250.5 shows that a fraction is sent as a plain JSON number.
    plan.charges = {{"E1", Decimal::parse("1250.5").value()}};
    // The credit's id is split at the colon into its kind and its creditId, while a plain id goes
    // among the deposits as a retainerId.
    plan.deductions = {{"payment:77", "E1", 10}, {"R1", "E2", 20}};
    EXPECT_EQ(plan.body("7", "C1"), testing::parsedJson(R"({"organizationId":"7","customerId":"C1",
        "quotes":[{"estimateId":"E1","amount":1250.5},{"estimateId":"E2","amount":0}],
        "deposits":[{"retainerId":"R1","estimateId":"E2","amount":20}],
        "credits":[{"kind":"payment","creditId":"77","estimateId":"E1","amount":10}]})"));
    // With nothing deducted both lists are still sent, as empty arrays rather than null or a
    // missing key.
    plan.deductions.clear();
    EXPECT_EQ(plan.body("7", "C1")["credits"], Json::array());
    EXPECT_EQ(plan.body("7", "C1")["deposits"], Json::array());
}

TEST(QuotePackagePlan, AReturnedLinkMatchesOnlyThePlanItWasMadeFor)
{
    QuotePackagePlan plan;
    plan.quotes = twoQuotes();
    plan.charges = {{"E1", 200}, {"E2", 800}};
    plan.deductions = {{"R1", "E1", 100}};
    // The amount follows the quote's id, not its place, so swapping the two ids changes nothing
    // but their order. Both objects are left without their closing brace so that the deposits can
    // be added to the one named by on, and the braces come when the pieces are joined.
    const auto link = [](const char* first, const char* second, const char* amount, const char* on) {
        std::string one = std::string(R"({"estimateId":")") + first + R"(","amount":)" + (std::string(first) == "E1" ? "200" : "800");
        std::string two = std::string(R"({"estimateId":")") + second + R"(","amount":)" + (std::string(second) == "E1" ? "200" : "800");
        const std::string deposits = std::string(R"(,"deposits":[{"retainerId":"R1","amount":)") + amount + "}]";
        (std::string(on) == first ? one : two) += deposits;
        return PlanwrightPaymentLink::read(testing::parsedJson(
            R"({"id":"L1","organizationId":"7","customerId":"C1","estimateId":"E1","amount":200,"combined":{"amount":1000,"quotes":[)" +
            one + "}," + two + "}]}}"));
    };
    // 100.00 in the link equals the plan's 100. The links after it each differ in one respect, the
    // order of the quotes, the quote the deposit is on, or having no combined part at all, and
    // that is enough to refuse them.
    EXPECT_TRUE(plan.matches(link("E1", "E2", "100.00", "E1")));
    EXPECT_FALSE(plan.matches(link("E2", "E1", "100", "E1")));
    EXPECT_FALSE(plan.matches(link("E1", "E2", "100", "E2")));
    EXPECT_FALSE(plan.matches(PlanwrightPaymentLink::read(testing::parsedJson(R"({"id":"L1","estimateId":"E1","amount":1})"))));
    // There is no tolerance: a charge a thousandth above the link's 200 no longer matches.
    plan.charges["E1"] = Decimal::parse("200.001").value();
    EXPECT_FALSE(plan.matches(link("E1", "E2", "100", "E1")));
}

// An empty customer leaves customerID without a value instead of holding an empty string, which is
// how a quote with no customer is made here.
DocumentRecord quote(const char* id, const char* customer, const char* date, const char* number,
                     const char* status = "sent", const char* currency = "USD")
{
    DocumentRecord record;
    record.id = id;
    record.kind = DocumentKind::quotes;
    if (*customer) record.customerID = customer;
    record.date = date;
    record.number = number;
    record.status = status;
    record.currency = currency;
    return record;
}

TEST(QuotePackage, CandidatesAreTheCustomersOtherOpenQuotesNewestFirst)
{
    const DocumentRecord anchor = quote("A", "C1", "2025-01-01", "Q-1");
    // C falls out by its status, E by its customer, F by its currency and H for having no
    // customer. G has no currency and is kept.
    std::vector<DocumentRecord> records{anchor,
                                        quote("B", "C1", "2025-02-01", "Q-2"),
                                        quote("C", "C1", "2025-03-01", "Q-3", "Declined"),
                                        quote("D", "C1", "2025-02-01", "Q-4"),
                                        quote("E", "C2", "2025-02-01", "Q-5"),
                                        quote("F", "C1", "2025-02-01", "Q-6", "sent", "CAD"),
                                        quote("G", "C1", "2024-12-01", "Q-7", "sent", ""),
                                        quote("H", "", "2025-02-01", "Q-8")};
    records.back().customerID.reset();
    std::vector<std::string> ids;
    for (const DocumentRecord& record : QuotePackage::candidates(anchor, records)) ids.push_back(record.id);
    // The anchor leads although its date is older than those of D and B. Those two share a day, so
    // the higher number, Q-4, goes before Q-2, and G comes last as the oldest.
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "D", "B", "G"}));
    // An anchor without a customer gets no candidates, not even itself, so a missing customer is
    // never matched with another missing one such as H.
    EXPECT_TRUE(QuotePackage::candidates(quote("X", "", "", ""), records).empty());
    // The anchor has to be a quote: the same record as an invoice finds nothing, though customer,
    // currency and status still agree.
    DocumentRecord invoice = anchor;
    invoice.kind = DocumentKind::invoices;
    EXPECT_TRUE(QuotePackage::candidates(invoice, records).empty());
}

}  // namespace
}  // namespace tarnel
