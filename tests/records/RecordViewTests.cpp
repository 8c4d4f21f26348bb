/*
 * Feeds hand-written JSON to RecordView::fromJson and RecordCharges::fromJson and checks what
 * comes out, including which flaws lose the whole record and which lose one member. Most tests
 * start from quote(), change a key or two and read the result again, so a test shows what that one
 * change does. The charges tests also go the other way, comparing requests with sameAs and writing
 * them back with json(). The Given flags run through both directions: they tell a member that was
 * sent empty from one that was not sent.
 */
#include "core/common/Json.h"
#include "core/records/RecordView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace RecordViewTest {

using K = PlanwrightRecordKind;

// The result is dereferenced unchecked, so the text has to be valid JSON.
Json parsed(std::string_view text) { return *parseJson(text); }

// Each call builds a new object, so one test's changes don't reach another. The values are uneven
// on purpose: padded ids, a numeric customerId and version, money both as text and as numbers, and
// empty or null members.
Json quote()
{
    return parsed(R"({"kind":"quote","id":" 4100 ","number":"EST-7","status":"partially_paid","date":"2026-01-02",
        "customerId":77,"customerName":"Ada","currency":"usd","version":7,"editable":true,"reference":" R1 ",
        "dueDate":"","billing":{"city":" Oslo "},"shipping":"none","subtotal":"12.50","total":13.5,
        "balance":null,"taxName":"","salesperson":{"id":"9","name":"Bo"},
        "charges":{"discount":{"value":5,"percent":true},"shipping":"1","adjustment":-0.5,"adjustmentDescription":""},
        "lines":[{"lineId":"1","itemId":"i1","sku":"A","name":"Cab","quantity":2,"rate":"6.25","total":12.5},
                 {"lineId":"2","category":"header","name":"Kitchen"}]})");
}

TEST(RecordView, ReadsEveryMember)
{
    const auto view = RecordView::fromJson(quote(), K::quote);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->id, "4100");
    EXPECT_EQ(view->customerID, "77");
    EXPECT_EQ(view->currency, "USD");
    EXPECT_EQ(view->version, "7");
    EXPECT_TRUE(view->editable);
    EXPECT_FALSE(view->blocked);
    EXPECT_EQ(view->reference, "R1");
    // Empty text reads as no value, as it does for taxName below.
    EXPECT_FALSE(view->dueDate);
    EXPECT_EQ(view->billing.city, "Oslo");
    // The JSON holds the text "none" where an address object belongs; that gives an empty address
    // and the record still reads.
    EXPECT_EQ(view->shipping, CustomerAddressFields{});
    EXPECT_EQ(view->subtotal, Decimal::parse("12.5"));
    EXPECT_FALSE(view->balance);
    EXPECT_FALSE(view->taxName);
    ASSERT_TRUE(view->salesperson);
    EXPECT_EQ(view->salesperson->name, "Bo");
    EXPECT_TRUE(view->salespersonGiven);
    ASSERT_EQ(view->lines.size(), 2U);
    EXPECT_EQ(view->lines[0].total, Decimal::parse("12.5"));
    EXPECT_EQ(view->lines[1].category, RecordLine::Category::header);
    // A header line needs neither quantity nor rate: its quantity falls back to zero and its total
    // stays unset.
    EXPECT_EQ(view->lines[1].quantity, Decimal());
    EXPECT_FALSE(view->lines[1].total);
    ASSERT_TRUE(view->charges);
    EXPECT_EQ(view->charges->discount, (RecordCharges::Discount{Decimal(5), true}));
    // The description is empty but its key was sent, and the flag keeps that so json() can write
    // it back.
    EXPECT_TRUE(view->charges->adjustmentDescriptionGiven);
    EXPECT_EQ(view->statusLabel(), "Partially paid");
}

TEST(RecordView, UnreadableRecords)
{
    // A null value stands for "remove the key", so the row "no lines" tests a missing list, not a
    // null one.
    struct Row {
        const char* name;
        const char* key;
        Json value;
    };
    // The last row fails because the category is matched by case: "Header" makes an item line,
    // which then lacks its quantity and rate.
    const Row rows[] = {
        {"another kind", "kind", "invoice"},
        {"id with a letter", "id", "12A"},
        {"empty id", "id", ""},
        {"no lines", "lines", nullptr},
        {"line without id", "lines", parsed(R"([{"quantity":1,"rate":1}])")},
        {"item line without rate", "lines", parsed(R"([{"lineId":"1","quantity":1}])")},
        {"capitalised header is an item line", "lines", parsed(R"([{"lineId":"1","category":"Header"}])")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Json json = quote();
        if (row.value.is_null())
            json.erase(row.key);
        else
            json[row.key] = row.value;
        EXPECT_FALSE(RecordView::fromJson(json, K::quote));
    }
    Json empty = quote();
    // An empty list is still a list, so a record with no lines reads where one without the key
    // doesn't.
    empty["lines"] = Json::array();
    EXPECT_TRUE(RecordView::fromJson(empty, K::quote));
}

TEST(RecordView, EditabilityVersionAndSalesperson)
{
    struct Row {
        const char* name;
        const char* key;
        Json value;
        bool editable;
        std::optional<std::string> blocked;
    };
    // A missing editable counts as false and brings the standard blocked text, while the text
    // "TRUE" counts as true. A blocked text that was sent is trimmed and leaves editable as it
    // was.
    const Row rows[] = {
        {"not editable", "editable", false, false, "This quote can't be edited now."},
        {"editable missing", "editable", nullptr, false, "This quote can't be edited now."},
        {"editable as text", "editable", "TRUE", true, std::nullopt},
        {"blocked but editable", "blocked", " Locked by Zoho. ", true, "Locked by Zoho."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Json json = quote();
        if (row.value.is_null())
            json.erase(row.key);
        else
            json[row.key] = row.value;
        const auto view = RecordView::fromJson(json, K::quote);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->editable, row.editable);
        EXPECT_EQ(view->blocked, row.blocked);
    }

    Json json = quote();
    // Text versions keep their spaces, unlike ids, and the number 7 in quote() becomes "7"; only
    // empty text means no version.
    json["version"] = " v2 ";
    // Null is a clear "nobody", so it counts as given. The id "9a" further down can't be read and
    // counts as not given, the same as a missing key.
    json["salesperson"] = nullptr;
    auto view = RecordView::fromJson(json, K::quote);
    EXPECT_EQ(view->version, " v2 ");
    EXPECT_FALSE(view->salesperson);
    EXPECT_TRUE(view->salespersonGiven);
    json["version"] = "";
    json["salesperson"] = parsed(R"({"id":"9a"})");
    view = RecordView::fromJson(json, K::quote);
    EXPECT_FALSE(view->version);
    EXPECT_FALSE(view->salespersonGiven);
    json.erase("salesperson");
    EXPECT_FALSE(RecordView::fromJson(json, K::quote)->salespersonGiven);
}

TEST(RecordView, ChargesAreReadOnlyForKindsWithChargesAndOnlyWhole)
{
    Json json = quote();
    // The charges are still in the JSON here; it is the kind that makes the view leave them out.
    json["kind"] = "retainerInvoice";
    json["number"] = "RET-1";
    EXPECT_FALSE(RecordView::fromJson(json, K::retainerInvoice)->charges);
    // In turn: no adjustment, a discount that is a bare number, and a discount without percent.
    // One such gap drops the charges whole, yet the record itself still reads.
    const char* unreadable[] = {R"({"shipping":1})", R"({"discount":10,"shipping":0,"adjustment":0})",
                                R"({"discount":{"value":1},"shipping":0,"adjustment":0})"};
    for (const char* charges : unreadable) {
        SCOPED_TRACE(charges);
        Json withCharges = quote();
        withCharges["charges"] = parsed(charges);
        const auto view = RecordView::fromJson(withCharges, K::quote);
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->charges);
    }
    const auto none = RecordCharges::fromJson(parsed(R"({"discount":null,"shipping":0,"adjustment":0,
        "adjustmentDescription":"  ","discountBeforeTax":"false"})"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->discount);
    EXPECT_EQ(none->discountBeforeTax, false);
    EXPECT_FALSE(none->adjustmentDescriptionGiven);
}

TEST(RecordCharges, DiscountAmountSameRequestAndWireForm)
{
    RecordCharges charges{RecordCharges::Discount{*Decimal::parse("12.5"), true},
                          true,
                          Decimal(),
                          Decimal(),
                          "Promo",
                          true,
                          std::nullopt};
    // 12.5% of 99.99 is 12.49875, which gives 12.5 at two places and 12 at none. The second result
    // comes from the exact amount; rounding 12.5 again could give 13.
    EXPECT_EQ(charges.discountAmount(*Decimal::parse("99.99")).toString(), "12.5");
    EXPECT_EQ(charges.discountAmount(*Decimal::parse("99.99"), 0), Decimal(12));
    charges.discount = RecordCharges::Discount{*Decimal::parse("10.005"), false};
    // A fixed discount is returned as it stands, here with its third decimal place.
    EXPECT_EQ(charges.discountAmount(Decimal(100)), *Decimal::parse("10.005"));

    // Tax order, trailing spaces and the blocked text don't make a different request; a changed
    // shipping amount does.
    RecordCharges other = charges;
    other.discountBeforeTax = false;
    other.adjustmentDescription = "Promo  ";
    other.blocked = "No.";
    EXPECT_TRUE(charges.sameAs(other));
    other.shipping = Decimal(1);
    EXPECT_FALSE(charges.sameAs(other));

    const auto readEmpty =
        RecordCharges::fromJson(*parseJson(R"({"shipping":0,"adjustment":0,"adjustmentDescription":""})"));
    // The empty description is written because it was given, and left out in the next case because
    // its key was missing. A missing discount goes out as null.
    EXPECT_EQ(writeJson(readEmpty->json()),
              R"({"adjustment":0,"adjustmentDescription":"","discount":null,"shipping":0})");
    const auto readMissing = RecordCharges::fromJson(*parseJson(R"({"shipping":0.1,"adjustment":0})"));
    EXPECT_EQ(writeJson(readMissing->json()), R"({"adjustment":0,"discount":null,"shipping":0.1})");
    charges.discount = RecordCharges::Discount{*Decimal::parse("5.50"), true};
    EXPECT_EQ(writeJson(charges.json()["discount"]), R"({"percent":true,"value":5.5})");
}

TEST(RecordView, StatusLabels)
{
    EXPECT_EQ(RecordView::statusLabel("partially_paid"), "Partially paid");
    EXPECT_EQ(RecordView::statusLabel("OVERDUE"), "Overdue");
    EXPECT_EQ(RecordView::statusLabel("  "), "Not provided");
    // The first letter takes two bytes in UTF-8, so raising its case has to work on the character,
    // not on the first byte.
    EXPECT_EQ(RecordView::statusLabel("élan_vital"), "Élan vital");
}

}  // namespace RecordViewTest
}  // namespace tarnel
