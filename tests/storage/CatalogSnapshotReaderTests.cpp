/*
 * Checks that the stores' direct readers turn a saved text into the same records as their full
 * readers. For the catalog, expectAgreement runs both readers on one text, checks whether the
 * direct one was meant to take it, and compares the two snapshots only if it did. It is fed first
 * a file built from richItem, then a table of edge texts. The last test does without it and
 * compares documents and customers with the full reader's result and with the records that were
 * saved.
 */
#include "core/storage/CatalogStore.h"
#include "core/storage/CustomerStore.h"
#include "core/storage/DocumentStore.h"

#include "storage/StorageTestFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

using namespace tarnel::testing;

// Compares member by member with EXPECT, so a failure names the member and the rest are still
// compared. A member added to CatalogSnapshot needs its own line here, or a difference in it goes
// unnoticed.
void expectSame(const CatalogSnapshot& direct, const CatalogSnapshot& full)
{
    EXPECT_EQ(direct.organizationID, full.organizationID);
    EXPECT_EQ(direct.region, full.region);
    EXPECT_EQ(direct.items, full.items);
    EXPECT_EQ(direct.syncedAt, full.syncedAt);
    EXPECT_EQ(direct.includesComposite, full.includesComposite);
}

// The direct reader gives the full reader's snapshot, or leaves the text to it.
void expectAgreement(const std::string& text, bool directReads)
{
    // The direct reader works on a copy, so whatever it does to its argument, the full reader gets
    // the text as it was given.
    std::string copy = text;
    const auto direct = CatalogStore::readDirect(copy);
    const auto full = CatalogStore::readFull(text);
    // Without this check a direct reader that gave up on every text would pass, as there would be
    // nothing to compare.
    EXPECT_EQ(direct.has_value(), directReads);
    // When the direct reader gives nothing, the full result is not looked at: a case marked false
    // does not say whether the full reader accepts the text.
    if (direct) {
        ASSERT_TRUE(full);
        expectSame(*direct, *full);
    }
}

InventoryItem richItem()
{
    InventoryItem item;
    item.id = "460000000012345";
    item.name = "Façade café crème \"B30\"\n\u00A0";
    item.sku = "B30_WS";
    item.invoiceDescription = "Shaker white door, soft-close hinges";
    item.rate = Decimal::parse("0.1");
    item.unit = "pcs";
    item.kind = ItemKind::composite;
    item.comboType = "assembly";
    item.tracksInventory = false;
    // The third value is 2^63 - 1, which a double would round up to 9223372036854775808, and the
    // fourth has 34 decimal places, about twice what a double can hold. A reader that went through
    // double would fail the comparison.
    item.stock = {Decimal::parse("12.50"), Decimal::parse("-3"), Decimal::parse("9223372036854775807"),
                  Decimal::parse("0.1234567890123456789012345678901234")};
    item.locations = {{"1", "Main", {Decimal(4), std::nullopt, std::nullopt, Decimal::parse("1e-30")}}};
    InventoryItem part;
    part.id = "77";
    part.name = "Door";
    // Doubles of this size lie about 0.00000012 apart, so the literal is already rounded; the text
    // must bring back that same double, not just a near one.
    part.fetchedAt = Date::fromReferenceSeconds(757382400.123456789);
    item.components = std::vector<InventoryComponent>{{"77:1", part, Decimal(2), "Zoho did not say."}};
    item.fetchedAt = Date::fromReferenceSeconds(757382400.5);
    item.isDetail = true;
    item.stockReadAt = StockReadTimes{Date::fromReferenceSeconds(1), Date::fromReferenceSeconds(-2.25)};
    item.catalogFields = CatalogFields(CatalogFields::name | CatalogFields::rate);
    return item;
}

TEST(CatalogSnapshotReaderTest, SavedSnapshotReadsStraightIntoTheSameItemsInTheFileOrder)
{
    TemporaryFolder temporary;
    const CatalogStore store(temporary.path());
    InventoryItem plain;
    plain.id = "2";
    plain.name = "Wall cabinet";
    plain.fetchedAt = Date::fromReferenceSeconds(0);
    // Out of key order, as a file saved before the catalog was kept in order.
    writeText(
        temporary.path() / CatalogStore::fileName,
        writeJson(Json(CatalogSnapshot{
            "700", ZohoRegion::eu, {richItem(), plain, richItem()}, Date::fromReferenceSeconds(757382400.75), true})));
    std::string text = readText(temporary.path() / CatalogStore::fileName);

    expectAgreement(text, true);
    const auto direct = CatalogStore::readDirect(text);
    ASSERT_TRUE(direct);
    ASSERT_EQ(direct->items.size(), 3u);
    // Sorting by identifier would move "2" away from between the two items whose identifiers start
    // with 46, so this pins the file order.
    EXPECT_EQ(direct->items[1].id, "2");
    EXPECT_EQ(direct->items[0], richItem());
    EXPECT_EQ(direct->items[0].stock.physicalOnHand->toString(), "9223372036854775807");
    EXPECT_EQ(store.load("700", ZohoRegion::eu)->items, direct->items);
}

// Texts at the edges of what the full reader accepts: the direct reader agrees or leaves them to it.
TEST(CatalogSnapshotReaderTest, EdgeTextsReadAsTheFullReaderReadsThem)
{
    const std::string head =
        R"({"organizationID":"700","region":"com","syncedAt":0,"includesComposite":true,"items":[)";
    // Has no closing brace: catalog() appends the extra members, which bring their own leading
    // comma, and then closes the item, the list and the outer object with "}]}".
    const std::string item =
        R"({"id":"1","name":"B","sku":"","invoiceDescription":"","unit":"","status":"active","kind":"regular",)"
        R"("comboType":"","stock":{},"locations":[],"fetchedAt":1.5,"isDetail":false)";
    const auto catalog = [&](const std::string& members) { return head + item + members + "}]}"; };
    // Inside an item the arrays start below three open levels, the outer object, the list and the
    // item, so 509 of them reach 512 levels and 510 reach 513. The limit lies between the two.
    const std::string deep = std::string(509, '[') + std::string(509, ']');
    const std::string tooDeep = std::string(510, '[') + std::string(510, ']');
    struct Case {
        const char* name;
        std::string text;
        bool directReads;
    };
    // Many of the bad values sit in an extra member x, so a reader that skipped unknown members
    // unchecked would be caught. For instance, 1e400 is beyond the largest double, about 1.8e308,
    // and in the ill-formed key 0xC3 opens a two-byte character that 0x28 cannot finish.
    const Case cases[] = {
        {"plain", catalog(""), true},
        {"optional members null",
         catalog(R"(,"rate":null,"tracksInventory":null,"components":null,"catalogFields":null)"), true},
        {"negative zero", catalog(R"(,"rate":-0.0)"), true},
        {"exponent", catalog(R"(,"rate":1E2)"), true},
        {"beyond 64 bits", catalog(R"(,"rate":99999999999999999999.5e-3)"), true},
        {"extra members of every kind", catalog(R"(,"x":[{"a":[1,-2.5e-3,true,false,null,"\u00e9\ud83d\ude00"]}])"),
         true},
        {"nesting at the limit", catalog(",\"x\":" + deep), true},
        {"byte order mark", "\xEF\xBB\xBF" + catalog(""), true},
        {"white space around", " \n\t" + catalog("") + "\r\n ", true},
        {"nesting beyond the limit", catalog(",\"x\":" + tooDeep), false},
        {"broken byte order mark", "\xEF\xBB" + catalog(""), false},
        {"text after the object", catalog("") + " {}", false},
        {"a second object", catalog("") + catalog(""), false},
        {"repeated key, last one good", catalog(R"(,"rate":"x","rate":1)"), false},
        {"repeated key, last one bad", catalog(R"(,"rate":1,"rate":"x")"), false},
        {"number too large in an extra member", catalog(R"(,"x":1e400)"), false},
        {"integer of 400 digits in an extra member", catalog(",\"x\":" + std::string(400, '9')), false},
        {"bad literal in an extra member", catalog(R"(,"x":[tru])"), false},
        {"leading zero in an extra member", catalog(R"(,"x":01)"), false},
        {"lone surrogate in an extra member", catalog(R"(,"x":"\udc00")"), false},
        {"control character in a text", catalog(",\"x\":\"a\x01\""), false},
        {"ill-formed UTF-8 in a key", catalog(",\"\xC3\x28\":1"), false},
        {"trailing comma", catalog(","), false},
        {"rate as text", catalog(R"(,"rate":"1")"), false},
        {"catalog fields not whole", catalog(R"(,"catalogFields":1.5)"), false},
        {"unknown kind", head + R"({"kind":"kit"}]})", false},
        {"missing required member", head + R"({"id":"1"}]})", false},
        {"items not a list",
         R"({"organizationID":"700","region":"com","syncedAt":0,"includesComposite":true,"items":{}})", false},
        {"empty text", "", false},
        {"not an object", "[]", false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        expectAgreement(entry.text, entry.directReads);
    }
}

// The directories on disk read straight into their records too, every optional member included.
TEST(CatalogSnapshotReaderTest, SavedDirectoriesReadStraightIntoTheSameRecords)
{
    TemporaryFolder temporary;
    DocumentRecord payment;
    payment.id = "9";
    payment.kind = DocumentKind::paymentsReceived;
    payment.total = Decimal::parse("1250.10");
    payment.lines = {{"0:77", "Base", "B12", "", "pcs", Decimal(2), Decimal::parse("12.50"), std::nullopt, "1234"}};
    payment.paymentMode = "";
    // A nullopt stands next to a zero here, and neither may be read as the other.
    payment.applications =
        std::vector<DocumentApplication>{{"0:9", "INV-9", "2025-01-01", Decimal(5), std::nullopt, Decimal(0)}};
    payment.receipts = std::vector<DocumentReceipt>{{"0:1", "RR-1", "", "", {{"0:5", "Door", "D1", Decimal(1)}}}};
    payment.invoiceNumbers = std::vector<std::string>{"INV-9", "INV-10"};
    payment.salesperson = "Sam";
    payment.fetchedAt = Date::fromReferenceSeconds(757382400.125);
    DocumentStore documents(temporary.path());
    documents.save({DocumentKind::paymentsReceived, "700", ZohoRegion::us, {payment, payment}, Date{}});
    std::string documentText = readText(temporary.path() / DocumentStore::fileName(DocumentKind::paymentsReceived));
    const auto directDocuments = DocumentStore::readDirect(documentText);
    ASSERT_TRUE(directDocuments);
    EXPECT_EQ(directDocuments->records, DocumentStore::readFull(documentText)->records);
    // Agreement alone would also hold if both readers dropped the same member, so the first record
    // is compared with the one that was saved as well.
    EXPECT_EQ(directDocuments->records.front(), payment);

    Customer customer;
    customer.id = "1";
    customer.name = "Ada Lovelace";
    customer.deliveryAddress = "1 Main St";
    customer.people = {{"p1", "Ada", "ada@example.com", "", "555", true}};
    customer.fetchedAt = Date::fromReferenceSeconds(757382400);
    CustomerStore customers(temporary.path());
    customers.save({"700", ZohoRegion::us, {customer}, Date{}});
    std::string customerText = readText(temporary.path() / CustomerStore::fileName);
    const auto directCustomers = CustomerStore::readDirect(customerText);
    ASSERT_TRUE(directCustomers);
    EXPECT_EQ(directCustomers->customers, std::vector<Customer>{customer});
    EXPECT_EQ(directCustomers->customers, CustomerStore::readFull(customerText)->customers);
}

}  // namespace
}  // namespace tarnel
