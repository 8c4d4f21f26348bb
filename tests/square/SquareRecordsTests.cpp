/*
 * Pins down how JSON about Square payments becomes typed records: sales, review items, answers to
 * review actions and the health summary. Apart from the identifier checks, the tests hand a small
 * JSON text to a static fromJson reader and compare whether anything came back, or the fields of
 * what did. The readers are strict about a few members and lenient about the others: a bad
 * required member rejects the record, while a bad optional one falls back to a default or drops
 * out alone. The helpers build a readable record with one part varied, so a rejection can be put
 * down to that part.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/square/SquareHealth.h"
#include "core/square/SquareJSON.h"
#include "core/square/SquareReviewAnswer.h"
#include "core/square/SquareReviewItem.h"
#include "core/square/SquareSale.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel::testing {
namespace {

// Lower-case and 36 characters long, the form isItemID accepts. The answer test also passes it as
// the id it asked about, so an item carrying it is a match.
const std::string readItemID = "0a1b2c3d-0000-4000-8000-00000000abcd";

// A readable sale with one member replaced (or, given "-", left out).
Json saleWith(const std::string& member, const std::string& value)
{
    Json sale = parsedJson(R"({"paymentId":"P1","amount":1500,"paidAt":1000,"currency":"usd"})");
    // The value is parsed as JSON, so text has to bring its own quotes: 12345 becomes a number,
    // "12345" a string. A lone "-" isn't valid JSON and so can't be mistaken for a value.
    if (value == "-")
        sale.erase(member);
    else
        sale[member] = parsedJson(value);
    return sale;
}

// A sale is read only if its payment id, amount and time of payment all pass. Each row changes one
// of them and leaves the other two good.
TEST(SquareSaleReader, RequiredMembersDecideWhetherASaleIsRead)
{
    struct Row {
        const char* name;
        std::string member;
        std::string value;
        bool read;
    };
    // Limits come as a pair of rows, one on each side: 192 characters pass and 193 fail, 2^53-1
    // passes and 2^53 fails. Beyond 2^53-1 a double can no longer tell every whole number from its
    // neighbour.
    const Row rows[] = {
        {"payment id as a number", "paymentId", "12345", true},
        {"payment id trimmed", "paymentId", R"("  P-1_a ")", true},
        {"payment id with a space", "paymentId", R"("P 1")", false},
        {"payment id with a full stop", "paymentId", R"("P.1")", false},
        {"empty payment id", "paymentId", R"("")", false},
        {"payment id of 192", "paymentId", "\"" + std::string(192, 'a') + "\"", true},
        {"payment id of 193", "paymentId", "\"" + std::string(193, 'a') + "\"", false},
        {"amount as a whole float", "amount", "1500.0", true},
        {"amount with a fraction", "amount", "15.5", false},
        {"amount as text", "amount", R"("1500")", false},
        {"amount as a Boolean", "amount", "true", false},
        {"amount past 2^53-1", "amount", "9007199254740992", false},
        {"amount at 2^53-1", "amount", "9007199254740991", true},
        {"negative amount", "amount", "-300", true},
        {"no paidAt", "paidAt", "-", false},
        {"paidAt 0", "paidAt", "0", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // fromJson takes a pointer, so the JSON needs a name here: the address of a temporary
        // can't be taken.
        const Json json = saleWith(row.member, row.value);
        EXPECT_EQ(SquareSale::fromJson(&json).has_value(), row.read);
    }
    // The table shows only that these two forms are read. Here are their values: the float 1500.0
    // becomes the integer 1500 and the number 12345 becomes text.
    const Json whole = saleWith("amount", "1500.0");
    EXPECT_EQ(SquareSale::fromJson(&whole)->amount, 1500);
    const Json numbered = saleWith("paymentId", "12345");
    EXPECT_EQ(SquareSale::fromJson(&numbered)->paymentID, "12345");
    // A null pointer gives no sale, so a caller may pass on a lookup that found nothing.
    EXPECT_EQ(SquareSale::fromJson(nullptr), std::nullopt);
}

// With the required members in order, a bad optional member changes only itself and the sale is
// still read.
TEST(SquareSaleReader, OtherMembersTakeTheirDefaults)
{
    struct Row {
        const char* name;
        std::string value;
        std::string currency;
    };
    // A currency counts if three ASCII letters are left after trimming, and is then put in
    // capitals: " cad " gives CAD. Anything else falls back to USD, including a numeric code.
    const Row currencies[] = {
        {"lower case", R"(" cad ")", "CAD"}, {"two letters", R"("US")", "USD"}, {"four letters", R"("USDX")", "USD"},
        {"a digit", R"("U5D")", "USD"},     {"not ASCII", R"("ÜSD")", "USD"}, {"a number", "840", "USD"},
        {"missing", "-", "USD"},
    };
    for (const Row& row : currencies) {
        SCOPED_TRACE(row.name);
        const Json json = saleWith("currency", row.value);
        EXPECT_EQ(SquareSale::fromJson(&json)->currency, row.currency);
    }

    const Json sale = parsedJson(R"({"paymentId":"P1","amount":1500,"paidAt":1000,"receipt":"  ",
        "version":" v1 ","postedToGeneric":"true","review":{},
        "tenders":[{"paymentId":"T1","amount":700,"fee":20,"sourceType":"CARD","giftCard":true},
                   {"paymentId":"T2"},"cash"],
        "claim":{"target":{"kind":"invoice","id":"007","number":" INV-1 "},"byName":"Ann","customerId":"5"}})");
    const auto read = SquareSale::fromJson(&sale);
    ASSERT_TRUE(read);
    // A receipt of nothing but spaces counts as none, whereas the version isn't trimmed and keeps
    // its spaces.
    EXPECT_EQ(read->receipt, std::nullopt);
    EXPECT_EQ(read->version, " v1 ");
    // The text "true" isn't the Boolean true, so the flag stays off.
    EXPECT_FALSE(read->postedToGeneric);
    // An empty object still makes a review, with empty texts. A review given as a string, further
    // down, makes none.
    EXPECT_EQ(read->review, (SquareSaleReview{"", ""}));
    // T2 has no amount and "cash" isn't an object. Both are skipped without costing the sale or
    // the good tender.
    ASSERT_EQ(read->tenders.size(), 1U);
    EXPECT_EQ(read->tenders[0], (SquareTender{"T1", 700, 20, "CARD", true}));
    ASSERT_TRUE(read->claim);
    // The id stays text, so the leading zeros of "007" survive, while the number is trimmed.
    EXPECT_EQ(read->claim->target, (SquareClaimTarget{SquareClaimKind::invoice, "007", "INV-1"}));
    // The claim has no time, which reads as 0 and doesn't drop the claim.
    EXPECT_EQ(read->claim->at, 0);

    // Each target breaks one rule: a capital in the kind, a letter in the id, and an id of 41
    // digits, one more than isBooksID accepts. A bad target drops the whole claim but not the
    // sale.
    for (const char* target : {R"({"kind":"Invoice","id":"1"})", R"({"kind":"invoice","id":"1a"})",
                               R"({"kind":"quote","id":"12345678901234567890123456789012345678901"})"}) {
        SCOPED_TRACE(target);
        const Json json = saleWith("claim", std::string(R"({"target":)") + target + "}");
        EXPECT_EQ(SquareSale::fromJson(&json)->claim, std::nullopt);
    }
    const Json stringReview = saleWith("review", R"("x")");
    EXPECT_EQ(SquareSale::fromJson(&stringReview)->review, std::nullopt);
    // A version that is too long is dropped, not cut short: 201 characters give nothing and 200
    // are kept.
    const Json longVersion = saleWith("version", "\"" + std::string(201, 'v') + "\"");
    EXPECT_EQ(SquareSale::fromJson(&longVersion)->version, std::nullopt);
    const Json fullVersion = saleWith("version", "\"" + std::string(200, 'v') + "\"");
    EXPECT_TRUE(SquareSale::fromJson(&fullVersion)->version);
    const Json numberVersion = saleWith("version", "17");
    EXPECT_EQ(SquareSale::fromJson(&numberVersion)->version, "17");

    // Equality has to take in the version: two sales that differ in nothing else are different.
    SquareSale other = *SquareSale::fromJson(&fullVersion);
    SquareSale same = other;
    same.version = "w";
    EXPECT_NE(other, same);
}

TEST(SquareJSONChecks, IdentifierPatterns)
{
    EXPECT_TRUE(SquareJSON::isItemID(readItemID));
    // Only the length and the characters are checked, not where the hyphens stand, so 36 hyphens
    // pass.
    EXPECT_TRUE(SquareJSON::isItemID(std::string(36, '-')));
    EXPECT_FALSE(SquareJSON::isItemID("0A1B2C3D-0000-4000-8000-00000000ABCD"));
    EXPECT_FALSE(SquareJSON::isItemID(readItemID.substr(1)));
    EXPECT_FALSE(SquareJSON::isItemID(readItemID + "a"));
    EXPECT_TRUE(SquareJSON::isBooksID(std::string(40, '9')));
    EXPECT_FALSE(SquareJSON::isBooksID(std::string(41, '9')));
    EXPECT_FALSE(SquareJSON::isBooksID(""));
    // In some regular expression dialects the end anchor also matches just before a final line
    // break, which would let this id through.
    EXPECT_FALSE(SquareJSON::isPaymentID("P1\n"));
}

// The extra text goes in just before the closing brace, so it must be empty or start with a comma.
Json item(const std::string& extra)
{
    return parsedJson(R"({"id":")" + readItemID + R"(","kind":"payment","subjectId":"P1")" + extra + "}");
}

// The JSON ends with this function, so the item returned must not point back into it.
std::optional<SquareReviewItem> readItem(const std::string& extra)
{
    const Json json = item(extra);
    return SquareReviewItem::fromJson(&json);
}

// A bad id or a blank subject id loses the whole item. An odd kind, action or subject only leaves
// the item with less in it.
TEST(SquareReviewItemReader, ReadsKindsActionsAndSubjects)
{
    const Json upper = parsedJson(R"({"id":"0A1B2C3D-0000-4000-8000-00000000ABCD","kind":"payment","subjectId":"P"})");
    EXPECT_EQ(SquareReviewItem::fromJson(&upper), std::nullopt);
    const Json noSubject = parsedJson(R"({"id":")" + readItemID + R"(","kind":"payment","subjectId":" "})");
    EXPECT_EQ(SquareReviewItem::fromJson(&noSubject), std::nullopt);

    // Kinds are matched by case. An unknown one keeps its raw text but loses its actions and its
    // subject, even "resolve", which a checkout item below keeps.
    const Json capital = parsedJson(R"({"id":")" + readItemID + R"(","kind":"PAYMENT","subjectId":"P",
        "actions":["resolve"],"subject":{"kind":"payment"}})");
    const auto other = SquareReviewItem::fromJson(&capital);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->kind.rawValue(), "PAYMENT");
    EXPECT_FALSE(other->kind.isKnown());
    EXPECT_TRUE(other->subject.isMissing());
    EXPECT_TRUE(other->actions.empty());
    EXPECT_EQ(other->createdAt, 0);
    // Raw text is kept only if it looks like a kind; with a space in it, it becomes "other".
    EXPECT_EQ(SquareReviewItem::Kind::fromRaw("two words").rawValue(), "other");

    // A checkout item can only be resolved, so one of the three actions offered is left. Its
    // subject is of kind payment, which doesn't suit a checkout, and goes missing.
    const Json checkout = parsedJson(R"({"id":")" + readItemID + R"(","kind":"checkout","subjectId":"C",
        "actions":["resolve","claim","undo_claim"],"subject":{"kind":"payment","amount":5}})");
    const auto closed = SquareReviewItem::fromJson(&checkout);
    EXPECT_EQ(closed->actions, std::vector<SquareReviewAction>{SquareReviewAction::resolve});
    EXPECT_TRUE(closed->subject.isMissing());

    // The number and the unknown "fly" are skipped. Order and repeats are kept, so "claim" comes
    // back twice.
    const auto actions = readItem(R"(,"actions":["claim",5,"fly","claim"])");
    EXPECT_EQ(actions->actions, (std::vector<SquareReviewAction>{SquareReviewAction::claim, SquareReviewAction::claim}));

    // The subject has to suit the item's kind but needn't equal it: a payment item refuses a
    // checkout and accepts a refund.
    const Json checkoutSubject = item(R"(,"subject":{"kind":"checkout"})");
    EXPECT_TRUE(SquareReviewItem::fromJson(&checkoutSubject)->subject.isMissing());
    const Json refundSubject = item(R"(,"subject":{"kind":"refund","amount":-5,"paymentId":"not checked"})");
    const auto refundItem = SquareReviewItem::fromJson(&refundSubject);
    const auto* refund = refundItem->subject.as<SquareReviewSubject::Refund>();
    ASSERT_NE(refund, nullptr);
    // A space would fail a sale's payment id, but the refund takes the text as it stands.
    EXPECT_EQ(refund->paymentID, "not checked");

    const Json payment = item(R"(,"subject":{"kind":"payment","claim":{"target":{"kind":"quote","id":"9"}}})");
    const auto paymentItem = SquareReviewItem::fromJson(&payment);
    const auto* paid = paymentItem->subject.as<SquareReviewSubject::Payment>();
    ASSERT_NE(paid, nullptr);
    // A payment that doesn't give its tenders counts as having one.
    EXPECT_EQ(paid->tenders, 1);
    ASSERT_TRUE(paid->claim);
    EXPECT_EQ(paid->claim->target.kind, SquareClaimKind::quote);
    // The subject's kind isn't trimmed, so the leading space makes it unknown.
    EXPECT_TRUE(readItem(R"(,"subject":{"kind":" payment"})")->subject.isMissing());
    const Json payout = parsedJson(R"({"kind":"payout","state":""})");
    EXPECT_EQ(SquareReviewSubject::fromJson(&payout).state(), std::nullopt);
}

// The action decides which part of the answer counts. Resolve takes the item even beside a
// readable sale. Claim and undo look for a sale first, then an item, then a bare state.
TEST(SquareReviewAnswerReader, PrecedenceOfItemSaleAndState)
{
    const std::string theItem = R"({"id":")" + readItemID + R"(","kind":"payment","subjectId":"P1"})";
    const std::string sale = R"({"paymentId":"P1","amount":5,"paidAt":1,"state":"claimed"})";
    const std::string otherItem = R"({"id":"0a1b2c3d-0000-4000-8000-00000000ffff","kind":"payment","subjectId":"P"})";
    struct Row {
        const char* name;
        SquareReviewAction action;
        std::string answer;
        const char* expected;  // item, sale, state or none
    };
    // In the last row the sale is readable, yet the item carries another id than the one asked
    // about, and that voids the whole answer.
    const Row rows[] = {
        {"resolve takes the item", SquareReviewAction::resolve, R"({"item":)" + theItem + R"(,"sale":)" + sale + "}",
         "item"},
        {"claim takes the sale", SquareReviewAction::claim, R"({"item":)" + theItem + R"(,"sale":)" + sale + "}",
         "sale"},
        {"claim without a sale takes the state", SquareReviewAction::claim, R"({"state":"claiming"})", "state"},
        {"sale null gives the state", SquareReviewAction::undoClaim, R"({"sale":null,"state":"unclaimed"})", "state"},
        {"unreadable sale, a state and the item", SquareReviewAction::claim,
         R"({"sale":{"x":1},"state":"claimed","item":)" + theItem + "}", "item"},
        {"nothing", SquareReviewAction::claim, "{}", "none"},
        {"another item's id", SquareReviewAction::claim, R"({"item":)" + otherItem + R"(,"sale":)" + sale + "}",
         "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto answer = SquareReviewAnswer::fromJson(parsedJson(row.answer), row.action, readItemID);
        // The state is what remains once item and sale are ruled out, so the chain names it
        // without a check of its own.
        const std::string got = !answer ? "none" : answer->item() ? "item" : answer->sale() ? "sale" : "state";
        EXPECT_EQ(got, row.expected);
    }
}

TEST(SquareHealthReader, ReadsTheAnswerOrNothing)
{
    struct Row {
        const char* name;
        std::string answer;
        bool read;
    };
    // Only a Boolean false in "configured" stops the reading; the text "false" doesn't. The level
    // is required and matched by case.
    const Row rows[] = {
        {"not configured", R"({"configured":false,"level":"green"})", false},
        {"configured", R"({"configured":true,"level":"green"})", true},
        {"configured as text", R"({"configured":"false","level":"red"})", true},
        {"level in capitals", R"({"level":"GREEN"})", false},
        {"level as a number", R"({"level":1})", false},
        {"no level", R"({})", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SquareHealth::fromJson(parsedJson(row.answer)).has_value(), row.read);
    }
    // Wrongly typed members fall back one by one. Reasons are trimmed, and the blank one and the
    // number are dropped. The first three payouts lack an id, give the amount as text and give it
    // with a fraction, so only "po" is left.
    const auto health = SquareHealth::fromJson(parsedJson(R"({"level":"amber","reviews":[1],
        "reasons":[" a ","  ",3,"b"],"checkedAt":true,
        "payouts":[{"amount":5},{"payoutId":"p","amount":"5"},{"payoutId":"p","amount":12.5},
                   {"payoutId":"po","amount":-4200,"currency":"eur","journalId":""}]})"));
    ASSERT_TRUE(health);
    EXPECT_EQ(health->openReviews, 0);
    EXPECT_EQ(health->oldestReview, std::nullopt);
    EXPECT_EQ(health->zohoBudget, 0);
    EXPECT_EQ(health->reasons, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(health->checkedAt, std::nullopt);
    ASSERT_EQ(health->payouts.size(), 1U);
    // The empty journal id stays an empty text, distinct from the members that were not sent and
    // hold nothing.
    EXPECT_EQ(health->payouts[0], (SquarePayoutCheck{"po", -4200, "EUR", std::nullopt, "", std::nullopt}));
}

}  // namespace
}  // namespace tarnel::testing
