/*
 * Saves and loads snapshots of the catalog, customers, documents and quote references in one
 * folder, then inspects the files themselves. A load answers with a snapshot only when the file is
 * complete, well typed and belongs to the organization and region asked for; otherwise it gives
 * nothing and leaves the file alone. Saves go through a staging file, so the tests also check that
 * a failed save keeps the earlier file and that leftovers are swept. Many tests save once, edit
 * the JSON on disk and load again to find which keys are required.
 */
#include "core/catalog/SearchIndex.h"
#include "core/common/Uuid.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/CustomerStore.h"
#include "core/storage/DocumentStore.h"
#include "core/storage/QuoteReferenceStore.h"

#include "storage/StorageTestFiles.h"
#include "support/DiskFull.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/common/TarnelError.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using namespace tarnel::testing;

// Reads the file without going through a store, so tests see what was written and not what a
// loader makes of it. Text that doesn't parse gives JSON null.
Json storedJson(const fs::path& path) { return parseJson(readText(path)).value_or(Json()); }

InventoryItem item(std::string id, std::string sku)
{
    InventoryItem value;
    value.id = std::move(id);
    // The name has to be built before the SKU is moved from on the next line.
    value.name = "Base cabinet " + sku;
    value.sku = std::move(sku);
    value.rate = Decimal::parse("129.99");
    value.unit = "pcs";
    value.fetchedAt = Date::fromReferenceSeconds(757382400.5);
    return value;
}

// Leaves the delivery address and mobile unset, which the customer test relies on: the first must
// be left out of the file, the second must still be written.
Customer customer(std::string id)
{
    Customer value;
    value.id = std::move(id);
    value.name = "Ada Lovelace";
    value.company = "Engines Ltd";
    value.status = "active";
    value.billingAddress = "1 Main St\nBoston, MA 02110";
    value.people = {{"p1", "Ada Lovelace", "ada@example.com", "", "555", true}};
    value.fetchedAt = Date::fromReferenceSeconds(757382400);
    value.isDetail = true;
    return value;
}

// Builds a record with the optional members that suit its kind, so that one helper covers plain
// records, payments with applications and returns with receipts. Members not set here, such as
// customerID, are absent from the stored JSON.
DocumentRecord document(DocumentKind kind, std::string id)
{
    DocumentRecord value;
    value.id = std::move(id);
    value.kind = kind;
    value.number = "INV-0001";
    value.status = "partially_paid";
    value.currency = "USD";
    value.total = Decimal::parse("1250.10");
    value.balance = Decimal::parse("0.1");
    value.lines = {
        {"0:77", "Base cabinet", "B12_WS", "", "pcs", Decimal(2), Decimal::parse("12.50"), Decimal(25), "1234"}};
    // The fraction .125 is exact in binary, as are the other fractional dates in these tests, so a
    // round trip can be compared for equality.
    value.fetchedAt = Date::fromReferenceSeconds(757382400.125);
    if (kind == DocumentKind::paymentsReceived) {
        // Empty text is present, unlike an unset mode, so the key is written for payments and
        // missing for invoices.
        value.paymentMode = "";
        value.applications =
            std::vector<DocumentApplication>{{"0:9", "INV-9", "2025-01-01", Decimal(5), std::nullopt, Decimal(0)}};
        value.invoiceNumbers = std::vector<std::string>{"INV-9"};
    }
    if (kind == DocumentKind::salesReturns) {
        value.receipts =
            std::vector<DocumentReceipt>{{"0:1", "RR-1", "2025-01-02", "", {{"0:5", "Door", "D1", Decimal(1)}}}};
    }
    value.salesperson = "Sam";
    value.salespersonID = "42";
    return value;
}

class SnapshotStoreTest : public ::testing::Test {
protected:
    TemporaryFolder temporary;
    // This folder doesn't exist yet when the stores are constructed, and constructing them doesn't
    // create it. The first save does, with its parent.
    fs::path folder = temporary.path() / "share" / "BrimmoralTarnel";
    CatalogStore catalog{folder};
    CustomerStore customers{folder};
    DocumentStore documents{folder};
    QuoteReferenceStore references{folder};

    // Returns a fresh copy that tests may alter. Its two items already stand in the order that
    // save sorts into, so what is loaded can be compared with it directly.
    CatalogSnapshot catalogSnapshot()
    {
        return {"700",
                ZohoRegion::us,
                {item("1", "B12_WS"), item("2", "B12_WSx")},
                Date::fromReferenceSeconds(757382400.75),
                true};
    }
};

TEST_F(SnapshotStoreTest, CatalogRoundTripsAndBelongsToOneOrganizationAndRegion)
{
    catalog.save(catalogSnapshot());

    const auto loaded = catalog.load("700", ZohoRegion::us);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->items, catalogSnapshot().items);
    EXPECT_EQ(loaded->syncedAt, catalogSnapshot().syncedAt);
    EXPECT_TRUE(loaded->includesComposite);

    // Asking for another organization or region gives nothing but must not delete the file: the
    // last line of this test loads it again with the right pair.
    EXPECT_EQ(catalog.load("701", ZohoRegion::us), std::nullopt);
    EXPECT_EQ(catalog.load("700", ZohoRegion::eu), std::nullopt);
    EXPECT_TRUE(fs::exists(folder / "catalog-v1.json"));
    EXPECT_TRUE(catalog.load("700", ZohoRegion::us));
}

TEST_F(SnapshotStoreTest, CatalogIsSavedInTheSearchOrderAndAnUnsortedOneStillReadsInItsOwnOrder)
{
    // With no SKU, this item is labelled by its name in the lists compared below.
    InventoryItem apron = item("7", "");
    apron.name = "Apron";
    CatalogSnapshot unsorted = catalogSnapshot();
    unsorted.items = {item("3", "W30"), item("5", "b12"), item("4", "B12"), item("6", "B9"), apron};
    const auto skus = [](const std::vector<InventoryItem>& items) {
        std::vector<std::string> result;
        for (const InventoryItem& item : items) result.push_back(item.sku.empty() ? item.name : item.sku);
        return result;
    };
    // The 9 comes before the 12, so digits are ordered by value and not character by character.
    // The SKUs b12 and B12 differ only in case and stay next to each other, in the sequence in
    // which they were given.
    const std::vector<std::string> searchOrder{"Apron", "B9", "b12", "B12", "W30"};
    // Lists what an empty search returns, with both filters open and a limit well above the five
    // items, which exposes the index's own order.
    const auto emptyQuery = [&](const std::vector<InventoryItem>& items) {
        std::vector<InventoryItem> found;
        for (const InventoryItem& item :
             SearchIndex(items).search("", CatalogAssemblyFilter::all, CatalogCategoryFilter::all, 100)) {
            found.push_back(item);
        }
        return skus(found);
    };

    catalog.save(unsorted);
    std::vector<std::string> stored;
    // The parsed file is held in a variable because the loop refers into it; looping over a member
    // of a temporary would leave the reference dangling.
    const Json file = storedJson(folder / "catalog-v1.json");
    for (const Json& element : file.at("items")) {
        const std::string sku = element["sku"];
        stored.push_back(sku.empty() ? std::string(element["name"]) : sku);
    }
    EXPECT_EQ(stored, searchOrder);
    const auto saved = catalog.load("700", ZohoRegion::us);
    ASSERT_TRUE(saved);
    EXPECT_EQ(skus(saved->items), searchOrder);
    EXPECT_EQ(emptyQuery(saved->items), searchOrder);
    // Saving what was read changes nothing.
    catalog.save(*saved);
    EXPECT_EQ(catalog.load("700", ZohoRegion::us)->items, saved->items);

    // A file saved before the catalog was kept in order.
    writeText(folder / "catalog-v1.json", writeJson(Json(unsorted)));
    // The file was written around the store, since catalog.save would have sorted it. Loading
    // keeps the file's order, and the index sorts for itself, so searches come out the same for
    // sorted and unsorted files.
    const auto old = catalog.load("700", ZohoRegion::us);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->items, unsorted.items);
    EXPECT_EQ(emptyQuery(old->items), searchOrder);
    // Both b12 and B12 match, so the search ignores case.
    EXPECT_EQ(SearchIndex(old->items).search("b12", CatalogAssemblyFilter::all, CatalogCategoryFilter::all, 100).size(),
              2U);
}

TEST_F(SnapshotStoreTest, RateTooLargeForJsonDoesNotCostTheCachedCatalog)
{
    // A double ends near 1.8e308, so 1e400 and -1e309 are too large for it, and 1e-400 is too
    // small to be told from zero.
    const Json zoho = *parseJson(
        R"({"item_id":"9","name":"Odd","rate":"1e400","stock_on_hand":"-1e309","available_stock":"1e-400"})");
    CatalogSnapshot snapshot = catalogSnapshot();
    // Reading drops the oversized rate here, which keeps the later save from failing over one odd
    // item. The item is appended last because that is also its place in the saved order, as the
    // comparison of items needs.
    snapshot.items.push_back(InventoryItem::fromZoho(zoho, ItemKind::regular, Date{}, false));
    EXPECT_EQ(snapshot.items.back().rate, std::nullopt);
    catalog.save(snapshot);

    const auto loaded = catalog.load("700", ZohoRegion::us);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->items, snapshot.items);
}

TEST_F(SnapshotStoreTest, SavingANumberItsReaderWouldRefuseFailsAndKeepsThePreviousFile)
{
    catalog.save(catalogSnapshot());
    const std::string before = readText(folder / "catalog-v1.json");
    CatalogSnapshot snapshot = catalogSnapshot();
    // Set directly, past the reading step that would have dropped it, so the refusal has to come
    // from save itself.
    snapshot.items[0].rate = *Decimal::parse("1e400");  // say, a sum past every real price
    // Failing at save is better than writing a file that load would reject later, which would lose
    // the whole cached catalog. The exception is std::out_of_range, not the TarnelError that a
    // full disk gives.
    EXPECT_THROW(catalog.save(snapshot), std::out_of_range);
    EXPECT_EQ(readText(folder / "catalog-v1.json"), before);
}

TEST_F(SnapshotStoreTest, EachStoreSweepsStagingFilesThatACrashLeftWhenItSaves)
{
    // Each entry pairs a store's file name with a minimal save to it. Empty lists are enough, as
    // the sweep doesn't depend on the contents.
    const std::pair<std::string, std::function<void()>> saves[] = {
        {"catalog-v1.json", [&] { catalog.save(catalogSnapshot()); }},
        {"customers-v1.json",
         [&] {
             customers.save({"700", ZohoRegion::us, {customer("1")}, Date{}});
         }},
        {"documents-quotes-v1.json",
         [&] {
             documents.save({DocumentKind::quotes, "700", ZohoRegion::us, {}, Date{}});
         }},
        {"quote-references-v1.json",
         [&] {
             references.save({"700", ZohoRegion::us, {}, {}, {}, {}, {}, Date{}, {}});
         }},
    };
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        // Starting from no folder lets the final listing be compared with one name; files from the
        // previous store would otherwise show up in it.
        fs::remove_all(folder);
        // This has to follow the stores' own pattern for staging names: a dot, the file name,
        // .staging- and a UUID. If the stores change the pattern, it must change here too, or the
        // leftover is no longer recognized.
        const std::string stale = "." + name + ".staging-" + randomUUIDText();
        writeText(folder / stale, "torn");
        save();
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{name});
    }
}

// The fault mended here: a save on a full disk surfaced the file system's own text with the staging
// file's path; each store says in a sentence what it couldn't save, and keeps its old file.
TEST_F(SnapshotStoreTest, ASaveOnAFullDiskSaysWhatItCouldNotSaveAndKeepsTheOldFile)
{
    // The large snapshots get 200 records each, far more than the spare room allowed below, so
    // their saves can't fit.
    CatalogSnapshot bigCatalog = catalogSnapshot();
    CustomerSnapshot bigCustomers{"700", ZohoRegion::us, {}, Date{}};
    DocumentSnapshot bigDocuments{DocumentKind::quotes, "700", ZohoRegion::us, {}, Date{}};
    for (int index = 0; index < 200; ++index) {
        bigCatalog.items.push_back(item(std::to_string(100 + index), "W" + std::to_string(index)));
        bigCustomers.customers.push_back(customer(std::to_string(index)));
        bigDocuments.records.push_back(document(DocumentKind::quotes, std::to_string(index)));
    }
    // The small save puts a good file in place, the big one must fail, and the sentence is the
    // exact message expected.
    struct Case {
        std::string name;
        std::function<void()> small;
        std::function<void()> big;
        std::string sentence;
    };
    const Case cases[] = {
        {"catalog-v1.json", [&] { catalog.save(catalogSnapshot()); }, [&] { catalog.save(bigCatalog); },
         "Tarnel couldn't save the catalog on this computer. Check the disk has room, then try again."},
        {"customers-v1.json",
         [&] {
             customers.save({"700", ZohoRegion::us, {customer("1")}, Date{}});
         },
         [&] { customers.save(bigCustomers); },
         "Tarnel couldn't save the customers on this computer. Check the disk has room, then try again."},
        {"documents-quotes-v1.json",
         [&] {
             documents.save({DocumentKind::quotes, "700", ZohoRegion::us, {}, Date{}});
         },
         [&] { documents.save(bigDocuments); },
         "Tarnel couldn't save the documents on this computer. Check the disk has room, then try again."},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        fs::remove_all(folder);
        entry.small();
        const std::string before = readText(folder / entry.name);
        std::string message;
        {
            // Leaves room for the old file's size and 512 bytes more. The inner scope ends the
            // shortage before the checks and before the next case has to write its small file.
            const DiskFull full(before.size() + 512);
            try {
                // If this save succeeds, the message stays empty and the comparison below fails.
                // An exception of another type isn't caught and fails the test as well.
                entry.big();
            } catch (const TarnelError& error) {
                message = error.what();
            }
        }
        EXPECT_EQ(message, entry.sentence);
        EXPECT_EQ(message.find('/'), std::string::npos);
        EXPECT_EQ(readText(folder / entry.name), before);
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{entry.name});  // no staging file left
    }
}

TEST_F(SnapshotStoreTest, SavingCreatesThePrivateFolderAndReplacesAnyModeWithOwnerOnly)
{
    // An existing file and folder are given wide modes explicitly, so the result doesn't depend on
    // the process's umask.
    writeText(folder / "catalog-v1.json", "old");
    ::chmod((folder / "catalog-v1.json").c_str(), 0644);
    ::chmod(folder.c_str(), 0755);
    catalog.save(catalogSnapshot());
    // The new file doesn't inherit the 0644 of the one it replaces.
    EXPECT_EQ(modeOf(folder / "catalog-v1.json"), 0600u);
    EXPECT_EQ(modeOf(folder), 0755u);  // an existing folder keeps its mode

    // A second folder is needed to see creation, as the first already exists. Both missing levels,
    // share and the one inside it, must come out as 0700.
    TemporaryFolder fresh;
    const fs::path created = fresh.path() / "share" / "BrimmoralTarnel";
    CustomerStore(created).save({"700", ZohoRegion::eu, {customer("1")}, Date{}});
    EXPECT_EQ(modeOf(created), 0700u);
    EXPECT_EQ(modeOf(created.parent_path()), 0700u);
    EXPECT_EQ(modeOf(created / "customers-v1.json"), 0600u);
}

TEST_F(SnapshotStoreTest, FileIsOneCompactObjectWithDatesSince2001AndRawTexts)
{
    catalog.save(catalogSnapshot());
    const std::string text = readText(folder / "catalog-v1.json");
    // Compact output has no line breaks, and any inside texts are escaped in JSON, so a single
    // newline would mean that the layout has changed.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const Json json = storedJson(folder / "catalog-v1.json");
    // The region is stored by its raw text, com for us, not by the enumerator's name. The date is
    // stored as a plain number of seconds since the start of 2001, with its fraction.
    EXPECT_EQ(json["region"], "com");
    EXPECT_EQ(json["syncedAt"], 757382400.75);
}

TEST_F(SnapshotStoreTest, MissingRequiredKeyMakesTheFileUnusableWhileAnExtraKeyIsIgnored)
{
    catalog.save(catalogSnapshot());
    Json json = storedJson(folder / "catalog-v1.json");
    // Unknown keys must be tolerated, so that a file with members this reader doesn't know still
    // loads.
    json["addedLater"] = Json::array({1, 2});
    writeText(folder / "catalog-v1.json", writeJson(json));
    EXPECT_TRUE(catalog.load("700", ZohoRegion::us));

    // The extra key stays in, so the only difference from the file that just loaded is the missing
    // one.
    json.erase("includesComposite");
    writeText(folder / "catalog-v1.json", writeJson(json));
    EXPECT_EQ(catalog.load("700", ZohoRegion::us), std::nullopt);
    EXPECT_EQ(storedJson(folder / "catalog-v1.json"), json);  // left untouched
}

TEST_F(SnapshotStoreTest, DamagedOrForeignFilesLoadAsNothingAndStayOnDisk)
{
    // The first four are empty, cut short or not an object. Each of the others has every top-level
    // key but one unsuitable value: a numeric organization ID, a region in capitals, an item
    // without its keys, a date as text, and 1 in place of true. None of them is converted.
    const char* contents[] = {
        "",
        "{",
        "[]",
        "null",
        R"({"organizationID":7,"region":"com","items":[],"syncedAt":0,"includesComposite":true})",
        R"({"organizationID":"700","region":"COM","items":[],"syncedAt":0,"includesComposite":true})",
        R"({"organizationID":"700","region":"com","items":[{}],"syncedAt":0,"includesComposite":true})",
        R"({"organizationID":"700","region":"com","items":[],"syncedAt":"0","includesComposite":true})",
        R"({"organizationID":"700","region":"com","items":[],"syncedAt":0,"includesComposite":1})"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        writeText(folder / "catalog-v1.json", content);
        EXPECT_EQ(catalog.load("700", ZohoRegion::us), std::nullopt);
        // A failed load neither deletes nor rewrites the file, so its contents stay available.
        EXPECT_EQ(readText(folder / "catalog-v1.json"), content);
    }
}

// Gives balanced brackets, so 3 levels make [[[]]]. The text is valid JSON at any depth, and a
// refusal can only be due to the depth.
std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Books records are kept whole, so a damaged file's nesting reaches code that recurses per level.
TEST_F(SnapshotStoreTest, DeeplyNestedFileLoadsAsNothingInsteadOfRunningTheStackOut)
{
    // The nesting goes into a key of an item that the reader doesn't need, where modest depth has
    // to be accepted: the first file, with 20 levels, still loads its one item.
    const auto referencesFile = [](const std::string& item) {
        return R"({"organizationID":"700","region":"com","customers":[],"items":[{"id":"1","name":"Base","sku":"B12","description":"","unit":"","status":"active","extra":)" +
               item + R"(}],"taxes":[],"taxExemptions":[],"locations":[],"syncedAt":0})";
    };
    writeText(folder / "quote-references-v1.json", referencesFile(nested(20)));
    const auto loaded = references.load("700", ZohoRegion::us);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->items.size(), 1u);

    // At 200000 levels, code that recursed once per level would exhaust the stack and end the
    // process, so the depth has to be refused before such code runs.
    const std::string deep = referencesFile(nested(200000));
    writeText(folder / "quote-references-v1.json", deep);
    EXPECT_EQ(references.load("700", ZohoRegion::us), std::nullopt);
    EXPECT_EQ(readText(folder / "quote-references-v1.json"), deep);
}

TEST_F(SnapshotStoreTest, SyncedAtZeroIsTheFirstSecondOf2001)
{
    writeText(folder / "catalog-v1.json",
              R"({"organizationID":"700","region":"com","items":[],"syncedAt":0,"includesComposite":false})");
    const auto loaded = catalog.load("700", ZohoRegion::us);
    ASSERT_TRUE(loaded);
    // Zero is a real date here, not a sign of a missing one. The expected value is midnight UTC on
    // January 1, 2001, in Unix seconds.
    EXPECT_EQ(loaded->syncedAt.unixSeconds(), 978307200.0);
}

TEST_F(SnapshotStoreTest, CustomersRoundTripStrictlyInTheirKeyedForm)
{
    // One customer with a delivery address and one without show both forms: the key is written
    // only when there is a value.
    Customer withAddress = customer("2");
    withAddress.deliveryAddress = "1 Main St, Boston, MA 02110";
    customers.save({"700", ZohoRegion::canada, {customer("1"), withAddress}, Date::fromReferenceSeconds(12.5)});

    const auto loaded = customers.load("700", ZohoRegion::canada);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->customers, (std::vector<Customer>{customer("1"), withAddress}));
    const Json json = storedJson(folder / "customers-v1.json");
    EXPECT_FALSE(json["customers"][0].contains("deliveryAddress"));
    EXPECT_EQ(json["region"], "ca");

    // These keys are required even when their value is blank or false. Each pass removes one key
    // from a fresh copy, so the failures don't add up, and one incomplete customer makes the whole
    // file unusable.
    for (const char* key : {"people", "isDetail", "fetchedAt", "mobile"}) {
        SCOPED_TRACE(key);
        Json broken = json;
        broken["customers"][0].erase(key);
        writeText(folder / "customers-v1.json", writeJson(broken));
        EXPECT_EQ(customers.load("700", ZohoRegion::canada), std::nullopt);
    }
}

TEST_F(SnapshotStoreTest, DocumentsRoundTripPerKindWithTheirOptionalMembers)
{
    // One kind with only the common members, one with applications and one with receipts, so the
    // optional lists make the round trip too.
    for (const DocumentKind kind :
         {DocumentKind::invoices, DocumentKind::paymentsReceived, DocumentKind::salesReturns}) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        const DocumentSnapshot snapshot{
            kind, "700", ZohoRegion::eu, {document(kind, "1"), document(kind, "2")}, Date{}};
        documents.save(snapshot);
        const auto loaded = documents.load(kind, "700", ZohoRegion::eu);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->records, snapshot.records);
        EXPECT_TRUE(fs::exists(folder / ("documents-" + std::string(rawValue(kind)) + "-v1.json")));
    }
    // Unset optional members are left out, not written as null.
    const Json invoice = storedJson(folder / "documents-invoices-v1.json")["records"][0];
    EXPECT_FALSE(invoice.contains("paymentMode"));
    EXPECT_FALSE(invoice.contains("quantity"));
    // The number's text is checked because a decimal that went through floating point could come
    // out with extra digits.
    EXPECT_EQ(jsonNumberText(invoice["balance"]), "0.1");
}

TEST_F(SnapshotStoreTest, DocumentSnapshotMustBeOfTheAskedKindThroughAndThrough)
{
    documents.save(
        {DocumentKind::salesOrders, "700", ZohoRegion::us, {document(DocumentKind::salesOrders, "1")}, Date{}});
    // The file is valid but sits under another kind's name. The kind stored inside decides, so
    // renaming or copying a file can't pass orders off as invoices.
    fs::copy_file(folder / "documents-salesOrders-v1.json", folder / "documents-invoices-v1.json");
    EXPECT_EQ(documents.load(DocumentKind::invoices, "700", ZohoRegion::us), std::nullopt);

    // Saving accepts a snapshot whose records are of mixed kinds; loading is where the quote among
    // the invoices is found, and it rejects the whole file.
    documents.save({DocumentKind::invoices,
                    "700",
                    ZohoRegion::us,
                    {document(DocumentKind::invoices, "1"), document(DocumentKind::quotes, "2")},
                    Date{}});
    EXPECT_EQ(documents.load(DocumentKind::invoices, "700", ZohoRegion::us), std::nullopt);

    // An unusable file is no obstacle to the next save, and a snapshot without records is valid.
    documents.save({DocumentKind::invoices, "700", ZohoRegion::us, {}, Date{}});
    EXPECT_TRUE(documents.load(DocumentKind::invoices, "700", ZohoRegion::us));
}

TEST_F(SnapshotStoreTest, DocumentRecordWithoutAnOptionalKeyReadsButWithoutARequiredOneDoesNot)
{
    documents.save({DocumentKind::invoices, "700", ZohoRegion::us, {document(DocumentKind::invoices, "1")}, Date{}});
    Json json = storedJson(folder / "documents-invoices-v1.json");
    json["records"][0].erase("salesperson");
    // Null and a missing key mean the same for an optional member; this file has one of each.
    json["records"][0]["customerID"] = nullptr;
    writeText(folder / "documents-invoices-v1.json", writeJson(json));
    const auto loaded = documents.load(DocumentKind::invoices, "700", ZohoRegion::us);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->records[0].salesperson, std::nullopt);

    json["records"][0].erase("isDetail");
    writeText(folder / "documents-invoices-v1.json", writeJson(json));
    EXPECT_EQ(documents.load(DocumentKind::invoices, "700", ZohoRegion::us), std::nullopt);
}

struct CodedKeyCase {
    const char* removed;  // a JSON pointer into the stored file
    bool loads;
};

// The coded forms of a record and of its lines, applications and receipts: optional keys may be
// missing, every other key is required, and one unreadable record makes the whole file unusable.
TEST_F(SnapshotStoreTest, DocumentCodedFormsRequireEveryKeyButTheOptionalOnes)
{
    // Optional are the values that may be unknown, such as amounts, quantities and IDs. Texts like
    // unit, notes or shipmentStatus are required, because they are written even when blank.
    const CodedKeyCase cases[] = {
        {"/records/0/customerID", true},
        {"/records/0/total", true},
        {"/records/0/salesperson", true},
        {"/records/0/paymentMode", true},
        {"/records/0/invoiceNumbers", true},
        {"/records/0/isDetail", false},
        {"/records/0/fetchedAt", false},
        {"/records/0/shipmentStatus", false},
        {"/records/0/lines/0/quantity", true},
        {"/records/0/lines/0/rate", true},
        {"/records/0/lines/0/total", true},
        {"/records/0/lines/0/itemID", true},
        {"/records/0/lines/0/unit", false},
        {"/records/0/applications/0/amount", true},
        {"/records/0/applications/0/balance", true},
        {"/records/0/applications/0/date", false},
        {"/records/1/receipts/0/lines/0/quantity", true},
        {"/records/1/receipts/0/notes", false},
        {"/records/1/receipts/0/lines/0/sku", false},
    };
    DocumentRecord payment = document(DocumentKind::paymentsReceived, "1");
    // The helper doesn't set a customer ID, and the first row needs the key to be there before it
    // can be removed.
    payment.customerID = "77";
    DocumentRecord returned = document(DocumentKind::salesReturns, "2");
    // Without the change of kind, load would refuse the file for that reason and every row would
    // fail. Record 0 then serves the applications rows and record 1 the receipts rows.
    returned.kind = DocumentKind::paymentsReceived;  // a receipts list on a record of the file's kind
    documents.save({DocumentKind::paymentsReceived, "700", ZohoRegion::us, {payment, returned}, Date{}});
    const Json saved = storedJson(folder / "documents-paymentsReceived-v1.json");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.removed);
        const Json::json_pointer pointer(row.removed);
        // Guards the table itself: a misspelt path would remove nothing, and a row expecting the
        // file to load would pass without testing anything.
        ASSERT_TRUE(saved.contains(pointer));
        Json edited = saved;
        // Splits the path into the enclosing object and the last key, so /records/0/lines/0/unit
        // erases unit from the first line.
        edited[pointer.parent_pointer()].erase(pointer.back());
        writeText(folder / "documents-paymentsReceived-v1.json", writeJson(edited));
        EXPECT_EQ(documents.load(DocumentKind::paymentsReceived, "700", ZohoRegion::us).has_value(), row.loads);
    }
}

TEST_F(SnapshotStoreTest, ClearingWithoutFilesSucceeds)
{
    // There is no folder at this point. Clearing must accept that quietly and must not create the
    // folder as a side effect.
    EXPECT_NO_THROW(catalog.clear());
    EXPECT_NO_THROW(customers.clear());
    EXPECT_NO_THROW(documents.clear());
    EXPECT_NO_THROW(references.clear());
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SnapshotStoreTest, ClearingOneKindLeavesTheOthers)
{
    for (const DocumentKind kind : allDocumentKinds) documents.save({kind, "700", ZohoRegion::us, {}, Date{}});
    // Naming a kind limits the clearing to that kind's file; the call without an argument goes
    // through all of them.
    documents.clear(DocumentKind::packages);
    EXPECT_FALSE(fs::exists(folder / "documents-packages-v1.json"));
    EXPECT_TRUE(fs::exists(folder / "documents-quotes-v1.json"));
}

TEST_F(SnapshotStoreTest, ClearingEveryKindGoesOnAfterAFailureAndReportsIt)
{
    for (const DocumentKind kind : allDocumentKinds) documents.save({kind, "700", ZohoRegion::us, {}, Date{}});
    // A folder where one kind's file should be cannot be removed as a file.
    fs::remove(folder / "documents-invoices-v1.json");
    fs::create_directory(folder / "documents-invoices-v1.json");
    // The file inside matters: an empty directory could be removed like a file, and then nothing
    // would fail.
    std::ofstream(folder / "documents-invoices-v1.json" / "inside") << "x";

    try {
        documents.clear();
        // Records the failure without leaving the test, so the check of the other files still
        // runs.
        ADD_FAILURE() << "clear succeeded";
    } catch (const fs::filesystem_error& error) {
        // The error that is finally thrown names the path that couldn't be removed.
        EXPECT_EQ(error.path1().filename(), "documents-invoices-v1.json");
    }
    for (const DocumentKind kind : allDocumentKinds) {
        // Every other kind must be gone, whether its turn came before or after the failure.
        if (kind == DocumentKind::invoices) continue;
        EXPECT_FALSE(fs::exists(folder / DocumentStore::fileName(kind))) << rawValue(kind);
    }
}

TEST_F(SnapshotStoreTest, QuoteReferencesKeepPriceListsOptionalAndBooksRecordsExact)
{
    // The rate has more digits than a double can hold; a pass through floating point would shorten
    // it to 0.1. The search of the file's text below shows that all its digits are written.
    const BooksTax tax{"1", "MA", Decimal::parse("0.1000000000000000055511"), "", "active", std::nullopt, std::nullopt};
    QuoteReferenceSnapshot snapshot{"700",       ZohoRegion::us, {}, {}, {tax}, {}, {}, Date::fromReferenceSeconds(1),
                                    std::nullopt};
    references.save(snapshot);
    EXPECT_FALSE(storedJson(folder / "quote-references-v1.json").contains("priceLists"));
    auto loaded = references.load("700", ZohoRegion::us);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->priceLists, std::nullopt);
    EXPECT_EQ(loaded->taxes, std::vector<BooksTax>{tax});
    EXPECT_NE(readText(folder / "quote-references-v1.json").find("0.1000000000000000055511"), std::string::npos);

    // An empty list of price lists is different from none: the first is written and comes back as
    // an empty list, the second leaves the key out.
    snapshot.priceLists = std::vector<BooksPriceList>{};
    snapshot.customers = {{"9", "Ann", "", "active", "USD", true, std::nullopt, std::nullopt, std::nullopt}};
    references.save(snapshot);
    loaded = references.load("700", ZohoRegion::us);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->priceLists, std::vector<BooksPriceList>{});
    EXPECT_EQ(loaded->customers, snapshot.customers);
    EXPECT_EQ(references.load("700", ZohoRegion::eu), std::nullopt);

    Json json = storedJson(folder / "quote-references-v1.json");
    // The list of locations is empty in this snapshot, yet its key is required, unlike that of the
    // price lists.
    json.erase("locations");
    writeText(folder / "quote-references-v1.json", writeJson(json));
    EXPECT_EQ(references.load("700", ZohoRegion::us), std::nullopt);

    references.clear();
    EXPECT_FALSE(fs::exists(folder / "quote-references-v1.json"));
}

}  // namespace
}  // namespace tarnel
