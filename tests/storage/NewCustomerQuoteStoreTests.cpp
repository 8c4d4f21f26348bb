/*
 * Tests how a checkpoint of a new-customer quote is kept on disk, and how the quote's form turns
 * its fields into input for the CRM. The fixture gives each test its own storage root, and a
 * well-filled sample snapshot is sent through save, load, clear, clearAll and setAside. A
 * checkpoint belongs to a Books ID, an inventory ID and a region, which together make its file
 * name. Many tests look past the store at the folder itself, reading names, modes and raw bytes,
 * or write damaged files straight into it. The common rule is that load answers nothing for what
 * it cannot use, while files that may name Zoho records are kept. The form tests at the end touch
 * no files.
 */
#include "core/common/TarnelError.h"
#include "core/storage/NewCustomerQuoteStore.h"

#include "core/common/Uuid.h"

#include "storage/StorageTestFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <sys/resource.h>

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using namespace tarnel::testing;

// Fills the form, progress, draft and sheet with recognisable values, so that comparing a loaded
// snapshot with a fresh one shows a lost field. The defaults lead to the name com-700-800.json,
// which the tests spell out. Because the progress names records and a pending step, clearAll has
// to keep this checkpoint; tests that want one it may delete reset the progress first.
NewCustomerQuoteSnapshot checkpoint(std::string booksID = "700", std::string inventoryID = "800",
                                    ZohoRegion region = ZohoRegion::us)
{
    NewCustomerQuoteSnapshot snapshot;
    snapshot.booksID = std::move(booksID);
    snapshot.inventoryID = std::move(inventoryID);
    snapshot.region = region;
    snapshot.form.firstName = "Ada";
    snapshot.form.amount = "1250.50";
    snapshot.form.campaignID = "55";
    snapshot.form.campaignName = "Walk-In";
    snapshot.progress.lead = CreatedCRMLead{"L1"};
    snapshot.progress.converted = ConvertedCRMLead{"A1", "C1", "D1"};
    // Must be set before the draft below is built, because the draft takes its customer from this
    // field.
    snapshot.progress.customer =
        BooksQuoteCustomer{"9", "Ada", "", "active", "USD", std::nullopt, "t", std::nullopt, std::nullopt};
    snapshot.progress.estimate = CreatedEstimate{"E1", "QT-1", "draft", std::nullopt};
    snapshot.progress.pendingStep = "Creating CRM lead";
    snapshot.draft =
        QuoteDraft({QuoteDraftLine{"import-1", std::nullopt, "Base 12", "B12_WS", "", "ea", 2, Decimal(10)}},
                   snapshot.progress.customer);
    snapshot.invalidatedTaxSelection = true;
    // The set sorts its members, so listing b before a makes no difference when snapshots are
    // compared.
    snapshot.preservedRateLineIDs = std::set<std::string>{"b", "a"};
    snapshot.sheet = QuoteSheet{"Ada", "555", "Kitchen", "Q-1", "0", QuoteSheet::PictureTax{"MA Sales Tax", "6.25"}};
    return snapshot;
}

class NewCustomerQuoteStoreTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, and each path here is built from the
    // one above, so the order must stay. The temporary folder comes first and is therefore
    // destroyed last, after the store that works inside it.
    TemporaryFolder temporary;
    fs::path storage = temporary.path() / "share" / "BrimmoralTarnel";
    fs::path folder = storage / "new-customer-quotes";
    NewCustomerQuoteStore store{storage};
};

TEST_F(NewCustomerQuoteStoreTest, SavesCrashSafelyIntoPrivateFoldersAndReadsBackEqual)
{
    store.save(checkpoint());
    // A single name in the listing also shows that no staging file is left behind after a
    // successful save.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"com-700-800.json"});
    // The fixture creates none of these folders, so save has to make the whole chain, and the
    // private mode must hold for each level, not just for the innermost.
    EXPECT_EQ(modeOf(storage.parent_path()), 0700u);
    EXPECT_EQ(modeOf(storage), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder / "com-700-800.json"), 0600u);
    EXPECT_EQ(store.load("700", "800", ZohoRegion::us), checkpoint());
}

TEST_F(NewCustomerQuoteStoreTest, TheStoredQuoteKeepsItsKeysInWritingOrder)
{
    // The sample assigns none of the next three values, so they are filled in here to bring their
    // keys into the order check.
    auto snapshot = checkpoint();
    snapshot.draft.crmDealID = "D1";
    snapshot.draft.discount = QuoteDiscount{QuoteDiscount::Kind::percentage, Decimal(10)};
    snapshot.draft.lines.front().booksItemID = "4001";
    store.save(snapshot);

    // The default object type of nlohmann json sorts its keys, which would hide the order in the
    // file. The order-keeping parser is needed to see it.
    const auto ordered = parseOrderedJson(readText(folder / "com-700-800.json"));
    ASSERT_TRUE(ordered);
    std::vector<std::string> draftKeys;
    for (const auto& member : (*ordered)["draft"].items()) draftKeys.push_back(member.key());
    // Sorted by name, this list would begin with crmDealID and put lines fourth, so the
    // expectation really tells writing order from sorted order. shippingCharge is written although
    // the test sets no value for it.
    EXPECT_EQ(draftKeys, (std::vector<std::string>{"lines", "customer", "crmDealID", "discount", "shippingCharge"}));
    std::vector<std::string> lineKeys;
    for (const auto& member : (*ordered)["draft"]["lines"][0].items()) lineKeys.push_back(member.key());
    EXPECT_EQ(lineKeys, (std::vector<std::string>{"sourceItemID", "booksItemID", "name", "sku", "description", "unit",
                                                  "quantity", "rate"}));
    EXPECT_EQ(store.load("700", "800", ZohoRegion::us), snapshot);
}

TEST_F(NewCustomerQuoteStoreTest, SaveSweepsStagingFilesThatACrashLeftInTheFolder)
{
    // The staging file belongs to 700-801 while the save below is for 700-800. The sweep therefore
    // covers the whole folder and not only leftovers of the checkpoint being saved.
    const std::string stale = ".com-700-801.json.staging-" + randomUUIDText();
    writeText(folder / stale, "torn");
    store.save(checkpoint());
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"com-700-800.json"});
}

TEST_F(NewCustomerQuoteStoreTest, CheckpointBelongsToItsTripleAndAForeignOneStays)
{
    store.save(checkpoint());
    // Changing the region or one ID is enough to miss the file, since each is part of the name:
    // this call looks for eu-700-800.json.
    EXPECT_EQ(store.load("700", "800", ZohoRegion::eu), std::nullopt);
    EXPECT_EQ(store.load("700", "801", ZohoRegion::us), std::nullopt);
    // A file renamed to another triple's name is that triple's no checkpoint either.
    fs::copy_file(folder / "com-700-800.json", folder / "eu-700-800.json");
    // Now the name matches but the content still says region us. Load must compare the stored
    // triple with the one asked for, or a copied file would pass as another organization's quote.
    // The mismatch is no reason to delete the file, as the next line checks.
    EXPECT_EQ(store.load("700", "800", ZohoRegion::eu), std::nullopt);
    EXPECT_TRUE(fs::exists(folder / "eu-700-800.json"));
}

// One pair of IDs with the file name expected for it; no file name means that the pair is refused.
struct IdentifierCase {
    const char* name;
    std::string booksID;
    std::string inventoryID;
    std::optional<std::string> fileName;
};

TEST_F(NewCustomerQuoteStoreTest, FileNamesAndRefusals)
{
    // Digits and fractions of other scripts pass and go into the name unchanged. Letters, spaces,
    // hyphens and empty IDs are refused; the hyphen already separates the parts of the name, so
    // -800 would give com-700--800.json.
    const IdentifierCase cases[] = {
        {"digits", "700", "800", "com-700-800.json"},
        {"other scripts' digits and fractions", "٧٠٠", "8½", "com-٧٠٠-8½.json"},
        {"letter", "70a", "800", std::nullopt},
        {"space", "700", "8 00", std::nullopt},
        {"hyphen", "700", "-800", std::nullopt},
        {"empty", "", "800", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NewCustomerQuoteStore::fileName(row.booksID, row.inventoryID, ZohoRegion::us), row.fileName);
        // Accepted rows stop here and save nothing, which the last check of this test depends on.
        if (row.fileName) continue;
        try {
            store.save(checkpoint(row.booksID, row.inventoryID));
            ADD_FAILURE() << "saved";
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(), "The selected organizations have invalid IDs. Re-select them in Settings.");
        }
        // Only save reports refused IDs as an error. No checkpoint can be stored under them, so
        // load simply finds nothing and clear has nothing to do.
        EXPECT_EQ(store.load(row.booksID, row.inventoryID, ZohoRegion::us), std::nullopt);
        EXPECT_NO_THROW(store.clear(row.booksID, row.inventoryID, ZohoRegion::us));
    }
    // The IDs are checked before anything is created, so a refused save does not even leave an
    // empty folder.
    EXPECT_FALSE(fs::exists(folder));
}

// Lowers the largest file this process may write, so that a write fails for any user.
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that the store can report, so this has to be in place
    // before the limit drops. Both settings apply to the whole process, and other files written
    // meanwhile are limited too.
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Only the soft limit is lowered. Keeping the hard limit lets the destructor raise the
        // soft one again without special rights.
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the steps in reverse: the limit goes back up first, so at no point is the low limit
    // in force while the signal could end the process.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

TEST_F(NewCustomerQuoteStoreTest, AFailedWriteIsTheRecoverySentenceAndKeepsTheOldCheckpoint)
{
    store.save(checkpoint());
    const std::string before = readText(folder / "com-700-800.json");
    NewCustomerQuoteSnapshot changed = checkpoint();
    changed.progress.pendingStep = "Converting CRM lead";
    {
        // The checkpoint's JSON is far longer than 16 bytes, so writing it must fail part way. The
        // surrounding block ends the limit before the test writes its next file.
        FileSizeLimit limit(16);
        try {
            store.save(changed);
            ADD_FAILURE() << "saved";
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(),
                         "The quote's recovery checkpoint could not be saved on this computer. Check available "
                         "disk space and folder permissions before continuing.");
        }
    }
    // Identical bytes show that the new text does not go into the existing file directly; a torn
    // write would otherwise have destroyed the last good checkpoint. The listing below adds that
    // the failed attempt's staging file is gone as well.
    EXPECT_EQ(readText(folder / "com-700-800.json"), before);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"com-700-800.json"});

    // A file where the folder should be fails the same way.
    NewCustomerQuoteStore blocked(temporary.path() / "blocked");
    writeText(temporary.path() / "blocked" / "new-customer-quotes", "in the way");
    EXPECT_THROW(blocked.save(checkpoint()), TarnelError);
}

// A checkpoint that cannot be read may still name Zoho records already made; overwriting it would
// lose the only trace of them.
TEST_F(NewCustomerQuoteStoreTest, SaveMovesAnUnreadableCheckpointAsideInsteadOfOverwritingIt)
{
    // The set-aside name contains the time, so a clock that moves only by hand makes it
    // predictable: it starts at 2026-12-15 12:34:56 UTC, written with hyphens in place of colons.
    ManualClock clock(Date::fromUnixSeconds(setAsideUnixSeconds));
    NewCustomerQuoteStore clocked(storage, clock);
    // Ends in the middle of a string and so does not parse, yet it still shows that lead L1
    // exists. That is the information the set-aside copy has to preserve.
    const std::string damaged = R"({"booksID":"700","progress":{"lead":{"id":"L1"},"pendingStep":"Converting)";
    writeText(folder / "com-700-800.json", damaged);
    EXPECT_EQ(clocked.load("700", "800", ZohoRegion::us), std::nullopt);

    // Save looks at the file already there, finds it unreadable, moves it to the .corrupt- name
    // and only then puts the new checkpoint under the usual name.
    clocked.save(checkpoint());

    EXPECT_EQ(namesIn(folder),
              (std::vector<std::string>{"com-700-800.json", "com-700-800.json.corrupt-2026-12-15T12-34-56Z"}));
    EXPECT_EQ(readText(folder / "com-700-800.json.corrupt-2026-12-15T12-34-56Z"), damaged);
    EXPECT_EQ(clocked.load("700", "800", ZohoRegion::us), checkpoint());

    // At second 57 a needless copy would get a name of its own and raise the count to three, so
    // the count of two below proves that none was made.
    clock.advance(std::chrono::seconds(1));
    clocked.save(checkpoint());  // a readable checkpoint of its own triple is simply replaced
    EXPECT_EQ(namesIn(folder).size(), 2u);

    // A second damaged checkpoint within the same second must not replace the first one's copy.
    writeText(folder / "com-700-800.json", "damaged again");
    writeText(folder / "com-700-800.json.corrupt-2026-12-15T12-34-57Z", "set aside earlier");
    // The name for second 57 is taken, so the damaged file can be neither moved nor overwritten.
    // Save gives up instead: both files keep their text and the new checkpoint is not stored.
    EXPECT_THROW(clocked.save(checkpoint()), TarnelError);
    EXPECT_EQ(readText(folder / "com-700-800.json.corrupt-2026-12-15T12-34-57Z"), "set aside earlier");
    EXPECT_EQ(readText(folder / "com-700-800.json"), "damaged again");
}

TEST_F(NewCustomerQuoteStoreTest, RequiredAndOptionalKeys)
{
    store.save(checkpoint());
    const Json saved = *parseJson(readText(folder / "com-700-800.json"));
    struct Case {
        const char* removed;
        bool loads;
    };
    // The first three keys are required, and without one of them the whole checkpoint reads as
    // nothing. The other three may be missing. That leniency covers absence only: a sheet that is
    // present but incomplete still fails, as the end of this test shows.
    const Case cases[] = {{"invalidatedTaxSelection", false},
                          {"draft", false},
                          {"progress", false},
                          {"sheet", true},
                          {"usesDefaultTax", true},
                          {"preservedRateLineIDs", true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.removed);
        // Each row starts again from the full checkpoint, so exactly one key is under test at a
        // time.
        Json edited = saved;
        edited.erase(row.removed);
        writeText(folder / "com-700-800.json", writeJson(edited));
        EXPECT_EQ(store.load("700", "800", ZohoRegion::us).has_value(), row.loads);
    }

    Json progress = saved;
    // linkVerified is the one key that progress cannot do without. With it alone the result equals
    // a new progress; the empty object further down is refused.
    progress["progress"] = Json{{"linkVerified", false}};
    writeText(folder / "com-700-800.json", writeJson(progress));
    const auto empty = store.load("700", "800", ZohoRegion::us);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->progress, NewCustomerQuoteProgress());

    progress["progress"] = Json::object();
    writeText(folder / "com-700-800.json", writeJson(progress));
    EXPECT_EQ(store.load("700", "800", ZohoRegion::us), std::nullopt);

    Json sheet = saved;
    sheet["sheet"].erase("project");
    writeText(folder / "com-700-800.json", writeJson(sheet));
    EXPECT_EQ(store.load("700", "800", ZohoRegion::us), std::nullopt);
}

// The quote is kept whole, so a damaged file's nesting reaches code that recurses per level.
TEST_F(NewCustomerQuoteStoreTest, DeeplyNestedCheckpointLoadsAsNothingInsteadOfRunningTheStackOut)
{
    store.save(checkpoint());
    Json saved = *parseJson(readText(folder / "com-700-800.json"));
    saved["draft"] = Json::object();
    std::string text = writeJson(saved);
    // The 10 characters replaced are the text "draft":{} itself, which relies on writeJson putting
    // no spaces between tokens. Splicing 200000 brackets into the text spares the test from
    // building and destroying so deep a Json value itself.
    text.replace(text.find(R"("draft":{})"), 10,
                 R"("draft":{"lines":)" + std::string(200000, '[') + std::string(200000, ']') + "}");
    writeText(folder / "com-700-800.json", text);
    EXPECT_EQ(store.load("700", "800", ZohoRegion::us), std::nullopt);
    // Load leaves the file as it was, even when it cannot use it; moving it aside is left to save.
    EXPECT_EQ(readText(folder / "com-700-800.json"), text);
}

TEST_F(NewCustomerQuoteStoreTest, ClearRemovesOneCheckpointAndClearAllTheFolder)
{
    // With its progress reset, this checkpoint names no Zoho record, so clearAll may delete it
    // outright.
    NewCustomerQuoteSnapshot unstarted = checkpoint("700", "801");
    unstarted.progress = NewCustomerQuoteProgress{};
    store.save(checkpoint());
    store.save(unstarted);
    store.clear("700", "800", ZohoRegion::us);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"com-700-801.json"});
    EXPECT_NO_THROW(store.clear("700", "800", ZohoRegion::us));

    std::filesystem::create_directories(storage);
    writeText(storage / "catalog-v1.json", "{}");
    // clearAll returns what it set aside. Only the unstarted checkpoint is left by now, so the
    // result is empty and the folder goes too, while the neighbouring catalog file in the storage
    // root stays.
    EXPECT_TRUE(store.clearAll().empty());
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(storage / "catalog-v1.json"));
    EXPECT_EQ(store.load("700", "801", ZohoRegion::us), std::nullopt);
    EXPECT_NO_THROW(store.clearAll());
}

TEST_F(NewCustomerQuoteStoreTest, SignOutSetsAsideCheckpointsThatMayNameZohoRecordsInsteadOfDeletingThem)
{
    NewCustomerQuoteSnapshot unstarted = checkpoint("700", "801");
    unstarted.progress = NewCustomerQuoteProgress{};
    store.save(checkpoint());
    store.save(unstarted);
    writeText(folder / "com-700-802.json", "{torn");

    const auto setAside = store.clearAll();
    // Of three files two are kept: 700-800 because it names records, and 700-802 because it cannot
    // be read and might. 700-801 has an empty progress and is deleted.
    ASSERT_EQ(setAside.size(), 2u);
    std::vector<std::string> names = namesIn(folder);
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) EXPECT_NE(name.find(".json.set-aside-"), std::string::npos) << name;
    EXPECT_EQ(store.load("700", "800", ZohoRegion::us), std::nullopt);
    // An entry without a value stands for the unreadable file, whose records cannot be listed. The
    // test takes whichever entry has one, so it does not depend on the order in which the files
    // were visited.
    const auto recorded = setAside[0] ? setAside[0] : setAside[1];
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(recorded->recordedRecords(),
              "CRM lead L1, CRM account A1, CRM contact C1, CRM deal D1, Books customer 9, Books quote QT-1 (ID E1), "
              "the unconfirmed step “Creating CRM lead”");
}

TEST_F(NewCustomerQuoteStoreTest, SetAsideMovesTheCheckpointOutOfTheWayAndKeepsItsBytes)
{
    // With no checkpoint there is nothing to move, which is an empty result and not an error.
    EXPECT_EQ(store.setAside("700", "800", ZohoRegion::us), std::nullopt);
    store.save(checkpoint());
    const std::string saved = readText(folder / "com-700-800.json");
    const auto name = store.setAside("700", "800", ZohoRegion::us);
    ASSERT_TRUE(name.has_value());
    // rfind with position 0 tests for a prefix. The fixture's store is given no manual clock, so
    // the end of the name cannot be predicted and is left unchecked.
    EXPECT_EQ(name->rfind("com-700-800.json.set-aside-", 0), 0u);
    EXPECT_EQ(readText(folder / *name), saved);
    EXPECT_EQ(store.load("700", "800", ZohoRegion::us), std::nullopt);
}

TEST(NewCustomerQuoteForm, NewFormAndWalkIn)
{
    NewCustomerQuoteForm form;
    EXPECT_EQ(form.stage, "Qualification");
    EXPECT_EQ(form.pipeline, "");
    EXPECT_EQ(form.campaignID, std::nullopt);
    EXPECT_FALSE(form.isWalkIn());

    struct Case {
        const char* name;
        bool walkIn;
    };
    // Case, outer spaces and the kind of separator do not matter: a hyphen, a tab or a run of
    // spaces all count. Some separator is required, so walkin fails, and the whole name has to
    // match, so Walk-In Sale fails.
    const Case cases[] = {{"Walk-In", true}, {"  walk   in ", true},  {"WALK\tIN", true},
                          {"walkin", false}, {"Walk-In Sale", false}, {"", false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        form.campaignName = row.name;
        // The name alone is not enough; without a campaign ID even an exact Walk-In is no walk-in.
        form.campaignID = std::nullopt;
        EXPECT_FALSE(form.isWalkIn());
        form.campaignID = "55";
        EXPECT_EQ(form.isWalkIn(), row.walkIn);
    }
}

TEST(NewCustomerQuoteForm, DealInputAmounts)
{
    NewCustomerQuoteForm form;
    form.dealName = "Kitchen";
    // A pipeline of spaces only counts as none, so the deal input below must leave it out.
    form.pipeline = "   ";
    form.pipelineLayoutID = "L9";
    form.campaignID = "55";
    struct Case {
        const char* amount;
        std::optional<const char*> reads;
    };
    // Outer spaces are dropped and zero is allowed, so " 0 " reads as 0. A grouping comma is
    // refused instead of interpreted: 1,250 becomes neither 1250 nor 1.25.
    const Case cases[] = {{"1250", "1250"},        {"1250.5", "1250.5"}, {" 0 ", "0"},
                          {"", std::nullopt},      {"-5", std::nullopt}, {"1,250", std::nullopt},
                          {"$1250", std::nullopt}, {"abc", std::nullopt}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.amount);
        form.amount = row.amount;
        if (row.reads) {
            const CRMDealInput deal = form.dealInput();
            EXPECT_EQ(deal.amount, *Decimal::parse(*row.reads));
            EXPECT_EQ(deal.name, "Kitchen");
            EXPECT_EQ(deal.stage, "Qualification");
            EXPECT_EQ(deal.pipeline, std::nullopt);
            EXPECT_EQ(deal.currencyCode, std::nullopt);
            EXPECT_EQ(deal.layoutID, "L9");
            EXPECT_EQ(deal.campaignID, "55");
        } else {
            try {
                form.dealInput();
                ADD_FAILURE() << "read";
            } catch (const TarnelError& error) {
                EXPECT_STREQ(error.what(), "Enter a non-negative deal amount using numbers and a decimal point.");
            }
        }
    }
    // The last row left abc in the form, and dealInput would throw before the pipeline could be
    // checked.
    form.amount = "1";
    form.pipeline = "Showroom";
    EXPECT_EQ(form.dealInput().pipeline, "Showroom");
    EXPECT_EQ(form.leadInput(), (CRMLeadInput{"", "", "", ""}));
}

}  // namespace
}  // namespace tarnel
