/*
 * Checks how a refund record is read from the server, stored locally and put into words. The
 * reading tests take the shared server record, change one key and read it again, which separates
 * faults that refuse the whole record from oddities that fall back to a default. The storage tests
 * turn a record into its stored form and back, where missing keys and unknown words are errors.
 * The remaining tests fix the texts that depend on provider, refund kind, hand-back and time.
 */
#include "refunds/RefundFixtures.h"

#include "core/common/StoredJson.h"
#include "core/planwright/PlanwrightError.h"
#include "core/refunds/SquareRefund.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace tarnel::testing {
namespace {

// A marker for "remove this key". It can't be null, because null is itself a value the tests send:
// a null tenders entry is refused, while a missing one is accepted.
const Json absent = Json(Json::value_t::discarded);

// The record with `key` set to `value` (or removed for `absent`), read.
SquareRefund readWith(const std::string& key, const Json& value)
{
    Json json = serverRefund();
    if (value.is_discarded()) json.erase(key);
    else json[key] = value;
    return SquareRefund::fromJson(json);
}

// The same with the first tender's `key` changed.
SquareRefund readTenderWith(const std::string& key, const Json& value)
{
    Json json = serverRefund();
    if (value.is_discarded()) json["tenders"][0].erase(key);
    else json["tenders"][0][key] = value;
    return SquareRefund::fromJson(json);
}

// True when the read throws the expected PlanwrightError, whose case and text are checked on the
// way. An exception of another type isn't caught here and fails the test.
bool refused(const std::function<void()>& read)
{
    try {
        read();
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error.errorCase(), PlanwrightError::Case::unavailable);
        EXPECT_EQ(error.errorDescription(), SquareRefund::unreadable);
        return true;
    }
    return false;
}

// The record is refused when it can't be identified or its tenders can't be relied on: an unusable
// id, a tenders value that isn't a list of objects, a blank or repeated payment ID, or a hand-back
// that is neither an object nor null. IDs are compared trimmed, so "P1" and " P1 " are duplicates.
// An id may have 64 characters but not 65. Odd lines, states and currencies don't refuse it.
TEST(SquareRefundReader, RefusesExactlyTheFourUnusableShapes)
{
    struct Case {
        std::string key;
        Json value;
        bool refused;
    };
    const Json second = {{"paymentId", "P2"}, {"kind", "cash"}};
    const Case cases[] = {
        {"id", std::string(64, 'a'), false},
        {"id", std::string(65, 'a'), true},
        {"id", "   ", true},
        {"id", 42, false},
        {"id", true, true},
        {"id", absent, true},
        {"tenders", absent, false},
        {"tenders", Json::array(), false},
        {"tenders", nullptr, true},
        {"tenders", Json::object(), true},
        {"tenders", Json::array({{{"paymentId", "P1"}}, 3}), true},
        {"tenders", Json::array({{{"paymentId", "P1"}}, {{"paymentId", " P1 "}}}), true},
        {"tenders", Json::array({{{"paymentId", ""}}}), true},
        {"tenders", Json::array({{{"paymentId", "P1"}, {"handback", "claimed"}}}), true},
        {"tenders", Json::array({{{"paymentId", "P1"}, {"handback", nullptr}}, second}), false},
        {"lines", Json::array({{{"lineItemId", "L1"}}, {{"lineItemId", "L2"}}, 3}), false},
        {"lines", "none", false},
        {"state", "exploded", false},
        {"currency", 12, false},
    };
    for (const Case& row : cases) {
        // The value is printed with the key because many rows share the same key.
        EXPECT_EQ(refused([&] { readWith(row.key, row.value); }), row.refused) << row.key << " " << row.value.dump();
    }
    // A numeric id is accepted and kept as its text.
    EXPECT_EQ(readWith("id", 42).id, "42");
}

TEST(SquareRefundReader, AbsorbsEveryOtherOddity)
{
    // The refund's kind is trimmed but must match in case.
    EXPECT_EQ(readWith("kind", " refund\n").kind, SquareRefund::Kind::refund);
    EXPECT_EQ(readWith("kind", "REFUND").kind, SquareRefund::Kind::unknown);
    // A tender's kind, unlike the refund's own, is not trimmed, so the padded word is unknown.
    EXPECT_EQ(readTenderWith("kind", " card ").tenders[0].kind, SquareRefund::TenderKind::unknown);
    EXPECT_EQ(readTenderWith("kind", "gift_card").tenders[0].kind, SquareRefund::TenderKind::giftCard);
    // A missing currency becomes USD, and a given one is trimmed and put in upper case.
    EXPECT_EQ(readWith("currency", absent).currency, "USD");
    EXPECT_EQ(readWith("currency", " usd ").currency, "USD");
    // An unreadable amount becomes zero, whereas a missing freed amount stays without a value, so
    // "not given" can be told from 0.
    EXPECT_EQ(readWith("amount", "oops").amount, Decimal());
    EXPECT_EQ(readWith("freed", absent).freed, std::nullopt);
    EXPECT_EQ(readWith("freed", "12.5").freed, dec("12.50"));
    // One entry that isn't an object empties the whole list of lines, so a partial list is never
    // shown as complete. Line IDs keep their spaces, unlike payment IDs.
    EXPECT_TRUE(readWith("lines", Json::array({{{"lineItemId", "L1"}}, 3})).lines.empty());
    EXPECT_EQ(readWith("lines", Json::array({{{"lineItemId", " L1 "}}})).lines[0].lineItemID, " L1 ");

    const SquareRefund unknownState = readWith("state", "exploded");
    EXPECT_EQ(unknownState.state, SquareRefund::State::unknown);
    EXPECT_EQ(unknownState.stateTitle, "In progress (update Tarnel to see this step)");
    // The provider must be exactly "shopify". With a capital S the title falls back to Square. A
    // title sent by the server replaces the built one, after trimming.
    Json shopify = serverRefund();
    shopify["state"] = "refunding";
    shopify["provider"] = "shopify";
    EXPECT_EQ(SquareRefund::fromJson(shopify).stateTitle, "Refunding in Shopify");
    shopify["provider"] = "Shopify";
    EXPECT_EQ(SquareRefund::fromJson(shopify).stateTitle, "Refunding in Square");
    shopify["stateTitle"] = "  Server's own  ";
    EXPECT_EQ(SquareRefund::fromJson(shopify).stateTitle, "Server's own");

    struct Repaid {
        Json value;
        std::optional<Decimal> read;
    };
    // A negative repaid amount, as number or text, is dropped like a boolean or a missing one.
    // Zero is kept, since it says that nothing was repaid.
    const Repaid repaid[] = {{-5, std::nullopt}, {"12.50", dec("12.5")}, {true, std::nullopt},
                             {0, Decimal()},     {absent, std::nullopt}, {"-1", std::nullopt}};
    for (const Repaid& row : repaid) EXPECT_EQ(readTenderWith("repaid", row.value).tenders[0].repaid, row.read);

    // A null hand-back and a missing one both give no claim, but they differ in meaning: the key's
    // presence marks the tender as shared.
    const SquareRefund::Tender nullHandback = readTenderWith("handback", nullptr).tenders[0];
    EXPECT_EQ(nullHandback.handback, std::nullopt);
    EXPECT_TRUE(nullHandback.isShared());
    EXPECT_FALSE(readTenderWith("handback", absent).tenders[0].isShared());
    EXPECT_EQ(readTenderWith("handback", absent).tenders[0].shared, std::nullopt);

    // The hand-back's confirmed state outweighs the tender's own false flag. The device name is
    // cut from 100 characters to 80.
    Json confirmed = serverRefund();
    confirmed["tenders"][0]["confirmed"] = false;
    confirmed["tenders"][0]["handback"] = {{"state", "confirmed"}, {"device", std::string(100, 'd')}};
    const SquareRefund::Tender tender = SquareRefund::fromJson(confirmed).tenders[0];
    EXPECT_TRUE(tender.confirmed);
    EXPECT_EQ(tender.handback->device, std::string(80, 'd'));

    // Blank and non-text entries are dropped and the rest trimmed. An empty list reads as no
    // value.
    const SquareRefund books = readWith("manualBooks", Json::array({"  ", "Record refund R-1", 7}));
    EXPECT_EQ(books.manualBooks, std::vector<std::string>{"Record refund R-1"});
    EXPECT_EQ(readWith("manualBooks", Json::array()).manualBooks, std::nullopt);
    EXPECT_EQ(readTenderWith("candidates", Json::array({" sq-1 ", 2, ""})).tenders[0].candidates,
              std::vector<std::string>{"sq-1"});
}

// Takes a pointer, so a null pointer and a JSON null are separate inputs; both give nothing, as
// does a value that isn't an object. State words are case-sensitive, so "CLAIMED" is unknown, yet
// the text "TRUE" still counts as true for mine.
TEST(SquareRefundReader, HandbackFromAnyValue)
{
    EXPECT_EQ(SquareRefund::Handback::fromJson(nullptr), std::nullopt);
    for (const Json& value : {Json(nullptr), Json::array(), Json("x"), Json(3)})
        EXPECT_EQ(SquareRefund::Handback::fromJson(&value), std::nullopt);
    const Json claim = {{"state", "CLAIMED"}, {"byName", " Bo "}, {"mine", "TRUE"}};
    const auto read = SquareRefund::Handback::fromJson(&claim);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->state, SquareRefund::Handback::State::unknown);
    EXPECT_EQ(read->byName, "Bo");
    EXPECT_TRUE(read->mine);
}

// The stored form uses its own key spelling, ending in ID where the server writes Id, so the two
// forms aren't interchangeable. Fields without a value, such as problem here, are left out.
TEST(SquareRefundStoredForm, ReadsBackEqualUnderItsOwnKeys)
{
    Json wire = serverRefund();
    wire["checkoutId"] = "co-1";
    wire["exchangeQuoteId"] = "Q1";
    wire["freed"] = 10;
    wire["booksPending"] = {"P1"};
    wire["tenders"][0]["handback"] = {{"state", "claimed"}, {"operationKey", "k"}, {"confirmedBy", "Bo"}};
    wire["tenders"][0]["candidates"] = {"sq-1"};
    wire["tenders"][0]["repaid"] = 2;
    const SquareRefund refund = SquareRefund::fromJson(wire);

    const Json storedForm = refund;
    for (const char* key : {"invoiceID", "checkoutID", "exchangeQuoteID"}) EXPECT_TRUE(storedForm.contains(key)) << key;
    EXPECT_TRUE(storedForm["tenders"][0].contains("paymentID"));
    EXPECT_TRUE(storedForm["tenders"][0].contains("shared"));
    EXPECT_TRUE(storedForm["lines"][0].contains("lineItemID"));
    EXPECT_FALSE(storedForm.contains("invoiceId"));
    EXPECT_FALSE(storedForm.contains("problem"));
    EXPECT_EQ(storedForm.get<SquareRefund>(), refund);

    // Stored data is read strictly: a missing key or an unknown state throws, whereas fromJson
    // reads the state "exploded" as unknown.
    Json missing = storedForm;
    missing.erase("ownerName");
    EXPECT_THROW(missing.get<SquareRefund>(), stored::StoredFormError);
    Json unknownWord = storedForm;
    unknownWord["state"] = "exploded";
    EXPECT_THROW(unknownWord.get<SquareRefund>(), stored::StoredFormError);
}

// 1.5 and 1.50 differ in digits but not in value, so the records stay equal.
TEST(SquareRefundStoredForm, DecimalsCompareByValue)
{
    SquareRefund a = SquareRefund::fromJson(serverRefund());
    SquareRefund b = a;
    a.amount = dec("1.5");
    b.amount = dec("1.50");
    EXPECT_EQ(a, b);
}

// Sentences are written for Square and have the provider's name swapped in for a Shopify refund.
// The static form follows the same exact match, so "Shopify" gives Square.
TEST(SquareRefundTexts, SaidAndProviderName)
{
    SquareRefund refund = SquareRefund::fromJson(serverRefund());
    EXPECT_EQ(refund.said("Square refunded the customer"), "Square refunded the customer");
    EXPECT_EQ(refund.providerName(), "Square");
    refund.provider = "shopify";
    EXPECT_EQ(refund.said("Square refunded the customer"), "Shopify refunded the customer");
    EXPECT_EQ(refund.providerName(), "Shopify");
    EXPECT_EQ(SquareRefund::providerName(std::string("Shopify")), "Square");
}

// An exchange's toasts read "Demo refund of INV-003 started".
TEST(SquareRefundTexts, NamedByItsKind)
{
    using Kind = SquareRefund::Kind;
    EXPECT_EQ(SquareRefund::named(Kind::refund, "INV-1", false), "Refund of INV-1");
    EXPECT_EQ(SquareRefund::named(Kind::exchange, "INV-1", false), "Exchange of INV-1");
    EXPECT_EQ(SquareRefund::named(Kind::refund, "INV-003", true), "Demo refund of INV-003");
    EXPECT_EQ(SquareRefund::named(Kind::exchange, "INV-003", true), "Demo exchange of INV-003");
    // An unknown kind is called a refund.
    EXPECT_EQ(SquareRefund::named(Kind::unknown, "INV-1", false), "Refund of INV-1");
}

// The sentence leaves out what it doesn't know: no name or email becomes "someone else", and an
// unreadable time drops the "started" part. A name is preferred to an email.
TEST(SquareRefundTexts, ElsewhereNamesWhoWhereAndWhen)
{
    SquareRefund::Handback handback;
    handback.state = SquareRefund::Handback::State::claimed;
    handback.device = "Front desk";
    handback.claimedAt = "not a time";
    EXPECT_EQ(handback.elsewhere(), "Already being handed back by someone else on Front desk: don't hand it back.");
    handback.byEmail = "bo@example.com";
    handback.byName = "Bo";
    handback.claimedAt = "2026-12-19T15:04:05Z";
    // The expected time comes from clock itself, so the test doesn't depend on how the machine
    // writes the hour.
    const std::string time = *SquareRefund::Handback::clock(handback.claimedAt);
    EXPECT_EQ(handback.elsewhere(), "Already being handed back by Bo on Front desk (started " + time +
                                        "): don't hand it back.");
    // An unknown state replaces the whole sentence, even though the name, device and time are
    // still set.
    handback.state = SquareRefund::Handback::State::unknown;
    EXPECT_EQ(handback.elsewhere(), "This cash's hand-back is in a state this Tarnel doesn't know: follow it in the "
                                    "Planwright, and don't hand it back from here.");
}

// The fraction doesn't change the result, and an offset is converted: 16:04:05+01:00 is the same
// instant as 15:04:05Z. A date without a time, the year 0775 and empty text give no value.
TEST(SquareRefundTexts, ClockReadsStampsWithAndWithoutFraction)
{
    const auto whole = SquareRefund::Handback::clock("2026-12-19T15:04:05Z");
    ASSERT_TRUE(whole);
    EXPECT_FALSE(whole->empty());
    EXPECT_EQ(SquareRefund::Handback::clock("2026-12-19T15:04:05.250Z"), whole);
    EXPECT_EQ(SquareRefund::Handback::clock("2026-12-19T16:04:05+01:00"), whole);
    EXPECT_EQ(SquareRefund::Handback::clock("2026-12-19"), std::nullopt);
    EXPECT_EQ(SquareRefund::Handback::clock("0775-12-19T15:04:05.250Z"), std::nullopt);
    EXPECT_EQ(SquareRefund::Handback::clock(""), std::nullopt);
}

}  // namespace
}  // namespace tarnel::testing
