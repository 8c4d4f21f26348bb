/*
 * Exercises how a Preferences value is stored as one JSON record under the key preferences.v1 and
 * read back. The fixture gives each test a defaults file in its own temporary folder, and its
 * helpers write and read the raw record beside Preferences, so malformed, older and partial
 * records can be fed in and the exact stored form checked. Two outcomes of bad input are kept
 * apart: some members fall back alone, while others make the whole record give way to the
 * defaults. The remaining tests cover the older organization key, the quote company and the Books
 * defaults.
 */
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/storage/Preferences.h"

#include "storage/StorageTestFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

using namespace tarnel::testing;

// The two organizations differ in every member, so a comparison shows which of them was read or
// written.
const Json organization123 = Json{{"id", "123"}, {"name", "Cabinets"}, {"currencyCode", "USD"}, {"pricePrecision", 2}};
const Json organization456 = Json{{"id", "456"}, {"name", "Older"}, {"currencyCode", "EUR"}, {"pricePrecision", 3}};

class PreferencesTest : public ::testing::Test {
protected:
    // Declared before the defaults store, which takes its path from it; members are destroyed in
    // reverse order, so the folder also outlives the store.
    TemporaryFolder temporary;
    JsonFileDefaultsStore defaults{temporary.path() / "defaults.json"};

    // Puts the JSON in place directly instead of through Preferences::save, which is what lets a
    // test load records that save would not write.
    Preferences loadStored(const Json& stored)
    {
        defaults.setValue("preferences.v1", stored);
        return Preferences::load(defaults);
    }
    // Gives JSON null when no record is stored. Since contains() is false on null, a check that a
    // key is absent means something only after a save.
    Json saved() { return defaults.value("preferences.v1").value_or(Json()); }
};

TEST_F(PreferencesTest, NothingStoredGivesTheDefaults)
{
    const Preferences loaded = Preferences::load(defaults);
    EXPECT_EQ(loaded, Preferences());
    EXPECT_EQ(loaded.region, ZohoRegion::us);
    EXPECT_EQ(loaded.basis, StockBasis::physical);
    EXPECT_TRUE(loaded.includeComposite);
    EXPECT_EQ(loaded.shortcut, "commandShiftSpace");
    EXPECT_EQ(loaded.appearance, AppearanceChoice::system);
    EXPECT_FALSE(loaded.tourCompleted);
    EXPECT_EQ(loaded.catalogAssembly, CatalogAssemblyFilter::unassembled);
    EXPECT_EQ(loaded.catalogCategory, CatalogCategoryFilter::all);
    EXPECT_EQ(loaded.quotePicturePaper, QuotePicturePaper::letter);
    EXPECT_EQ(loaded.organization, std::nullopt);
    EXPECT_EQ(loaded.booksTaxDefaults, std::nullopt);
    EXPECT_EQ(loaded.savedQuoteCompany, std::nullopt);
    EXPECT_EQ(loaded.organizationID(), Preferences::defaultOrganizationID());
}

TEST_F(PreferencesTest, EmptyRecordTakesTheDefaultsButCountsTheTourAsDone)
{
    // A missing record leaves the tour still to do, but a record that exists without tourCompleted
    // reads as true. Both cases have to stay distinct.
    Preferences expected;
    expected.tourCompleted = true;
    EXPECT_EQ(loadStored(Json::object()), expected);
}

// New preferences take Ctrl+Shift+Space; a choice already stored keeps its value, Alt+Space too.
TEST_F(PreferencesTest, AStoredShortcutKeepsItsValue)
{
    // The third preset is also the default, so only the first two can show that the stored text
    // was really used.
    for (const char* preset : {"optionSpace", "controlOptionSpace", "commandShiftSpace"})
        EXPECT_EQ(loadStored(Json{{"shortcut", preset}}).shortcut, preset) << preset;
}

TEST_F(PreferencesTest, SavedValueRoundTripsWithoutNullsOrAbsentMembers)
{
    // Nearly every member is moved off its default, so a member that save or load forgets breaks
    // the equality below.
    Preferences preferences;
    preferences.region = ZohoRegion::eu;
    preferences.organization = organization123.get<Organization>();
    preferences.organizationTargetID = "123";
    preferences.replacedOrganization = organization456.get<Organization>();
    preferences.basis = StockBasis::accounting;
    preferences.includeComposite = false;
    preferences.shortcut = "controlOptionSpace";
    preferences.appearance = AppearanceChoice::scheduled;
    preferences.tourCompleted = true;
    preferences.catalogAssembly = CatalogAssemblyFilter::all;
    preferences.catalogCategory = CatalogCategoryFilter::vanity;
    preferences.quotePicturePaper = QuotePicturePaper::longPaper;
    // The entry's key joins the region and the organization ID, so the region has to be set first:
    // with eu and 123 the tax lands under eu:123, as checked below.
    preferences.setDefaultBooksTaxID("t1", "123");
    preferences.setDefaultBooksLocationID("l1", "123");
    preferences.setQuoteCompany({"Other", "Addr", "1", "e", "w", "n"});
    preferences.save(defaults);

    EXPECT_EQ(Preferences::load(defaults), preferences);
    EXPECT_EQ(saved()["quotePicturePaper"], "long");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(saved()["booksTaxDefaults"], (Json{{"eu:123", "t1"}}));
    EXPECT_EQ(saved()["region"], "eu");

    // The full record is saved once more, then a default one over it. The optional keys must
    // vanish, which shows that save replaces the record instead of merging into it and writes no
    // nulls for empty members.
    Preferences::load(defaults).save(defaults);
    Preferences plain;
    plain.save(defaults);
    for (const char* key : {"organization", "organizationTargetID", "replacedOrganization", "booksLocationDefaults",
                            "booksTaxDefaults", "quoteCompany", "booksOrganization"}) {
        EXPECT_FALSE(saved().contains(key)) << key;
    }
}

TEST_F(PreferencesTest, StoredRecordWritesItsKeysInTheirGivenOrder)
{
    defaults.setValue("legacyZohoConnectionRemoved", Json(true));
    Preferences preferences;
    preferences.region = ZohoRegion::eu;
    preferences.organization = organization123.get<Organization>();
    preferences.organizationTargetID = "123";
    preferences.replacedOrganization = organization456.get<Organization>();
    preferences.setDefaultBooksLocationID("l1", "123");
    preferences.setDefaultBooksTaxID("t1", "123");
    preferences.setQuoteCompany({"Other", "Addr", "1", "e", "w", "n"});
    preferences.save(defaults);
    Preferences::load(defaults).save(defaults);  // a reread record keeps the order too

    // Comparing the file's text makes the order of keys part of the check. The record's own
    // members follow a fixed sequence that is not alphabetical, while the keys inside organization
    // and quoteCompany come out alphabetically. A new stored member needs its place added here.
    EXPECT_EQ(readText(defaults.file()),
              R"({"legacyZohoConnectionRemoved":true,"preferences.v1":{"region":"eu",)"
              R"("organization":{"currencyCode":"USD","id":"123","name":"Cabinets","pricePrecision":2},)"
              R"("organizationTargetID":"123",)"
              R"("replacedOrganization":{"currencyCode":"EUR","id":"456","name":"Older","pricePrecision":3},)"
              R"("basis":"physical","includeComposite":true,"shortcut":"commandShiftSpace","appearance":"system",)"
              R"("booksLocationDefaults":{"eu:123":"l1"},"booksTaxDefaults":{"eu:123":"t1"},"tourCompleted":false,)"
              R"("catalogAssembly":"unassembled","catalogCategory":"all",)"
              R"("quoteCompany":{"address":"Addr","email":"e","name":"Other","note":"n","phone":"1","website":"w"},)"
              R"("quotePicturePaper":"letter"}})");
}

// One stored record with a single unsuitable member, and whether that member spoils the rest.
struct DecodingCase {
    const char* name;
    Json stored;
    bool recordFails;  // every member then takes its Preferences() default, the tour too
};

TEST_F(PreferencesTest, DecodingTable)
{
    // Raw texts must match exactly: the enumerator is named us but that text is not accepted for a
    // region, and Physical fails for its capital. A null region counts as absent, unlike an
    // unknown one. Appearance, the catalog filters, the paper, the company and the replaced
    // organization are lenient and lose only themselves.
    const DecodingCase cases[] = {
        {"region unknown", Json{{"region", "us"}}, true},
        {"region null", Json{{"region", nullptr}}, false},
        {"organization not an organization", Json{{"organization", Json{{"id", "1"}}}}, true},
        {"older organization not an organization", Json{{"booksOrganization", "123"}}, true},
        {"target not text", Json{{"organizationTargetID", 123}}, true},
        {"replaced organization unreadable", Json{{"replacedOrganization", "x"}}, false},
        {"basis unknown", Json{{"basis", "Physical"}}, true},
        {"include composite as text", Json{{"includeComposite", "true"}}, true},
        {"shortcut not text", Json{{"shortcut", 1}}, true},
        {"appearance unknown", Json{{"appearance", "sepia"}}, false},
        {"appearance a number", Json{{"appearance", 2}}, false},
        {"tax defaults with a number", Json{{"booksTaxDefaults", Json{{"com:1", 5}}}}, true},
        {"location defaults a list", Json{{"booksLocationDefaults", Json::array()}}, true},
        {"tour as number", Json{{"tourCompleted", 1}}, true},
        {"company not an object", Json{{"quoteCompany", "Acme"}}, false},
        {"assembly unknown", Json{{"catalogAssembly", "kit"}}, false},
        {"category unknown", Json{{"catalogCategory", "tall"}}, false},
        {"paper unknown", Json{{"quotePicturePaper", "A4"}}, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Json stored = row.stored;
        // Fills in a shortcut that differs from the default unless the row brings its own. A kept
        // record then shows controlOptionSpace and a failed one commandShiftSpace, so the two
        // outcomes cannot be confused.
        stored["shortcut"] = stored.value("shortcut", Json("controlOptionSpace"));
        stored["tourCompleted"] = stored.value("tourCompleted", Json(false));
        const Preferences loaded = loadStored(stored);
        if (row.recordFails) {
            // Whole equality is needed here: it also proves that the valid shortcut filled in
            // above was dropped with the rest.
            EXPECT_EQ(loaded, Preferences());
        } else {
            EXPECT_EQ(loaded.shortcut, "controlOptionSpace");  // the rest of the record is kept
            EXPECT_EQ(loaded.appearance, AppearanceChoice::system);
            EXPECT_EQ(loaded.catalogAssembly, CatalogAssemblyFilter::unassembled);
            EXPECT_EQ(loaded.catalogCategory, CatalogCategoryFilter::all);
            EXPECT_EQ(loaded.quotePicturePaper, QuotePicturePaper::letter);
            EXPECT_EQ(loaded.savedQuoteCompany, std::nullopt);
            EXPECT_EQ(loaded.replacedOrganization, std::nullopt);
        }
    }
}

TEST_F(PreferencesTest, StoredValueThatIsNotAnObjectGivesTheDefaults)
{
    // The first value is a JSON string that merely contains an object's text; it is not parsed a
    // second time. These give the plain defaults with the tour not completed, whereas an empty
    // object counts it as done.
    for (const Json& stored : {Json("{\"region\":\"eu\"}"), Json::array(), Json(nullptr)}) {
        SCOPED_TRACE(stored.dump());
        EXPECT_EQ(loadStored(stored), Preferences());
    }
}

TEST_F(PreferencesTest, OrganizationIsReadFromTheOlderKeyAndSavedUnderTheNewOne)
{
    Preferences loaded = loadStored(Json{{"booksOrganization", organization456}});
    ASSERT_TRUE(loaded.organization);
    EXPECT_EQ(loaded.organization->id, "456");
    loaded.save(defaults);
    // Loading under the older key and saving once is the whole migration: the value moves to
    // organization and the older key is not written again.
    EXPECT_EQ(saved()["organization"], organization456);
    EXPECT_FALSE(saved().contains("booksOrganization"));

    // With both keys present the newer one wins.
    loaded = loadStored(Json{{"organization", organization123}, {"booksOrganization", organization456}});
    EXPECT_EQ(loaded.organization->id, "123");
    EXPECT_EQ(loaded.organizationID(), "123");

    // A null under the newer key counts as absent, so the older key is still consulted.
    loaded = loadStored(Json{{"organization", nullptr}, {"booksOrganization", organization456}});
    EXPECT_EQ(loaded.organization->id, "456");
}

TEST_F(PreferencesTest, OrganizationIDFallsBackToTheTarget)
{
    Preferences preferences;
    // With no organization chosen, the target ID stands in; with neither, the first test shows
    // that the built-in default ID is used.
    preferences.organizationTargetID = "900";
    EXPECT_EQ(preferences.organizationID(), "900");
}

TEST_F(PreferencesTest, QuoteCompanyIsStoredOnlyWhenItDiffersFromTheBuiltInDetails)
{
    Preferences preferences;
    // Setting details equal to the built-in ones stores nothing, yet quoteCompany() still answers
    // with them.
    preferences.setQuoteCompany(QuoteCompany::brimmoral());
    EXPECT_EQ(preferences.savedQuoteCompany, std::nullopt);
    EXPECT_EQ(preferences.quoteCompany(), QuoteCompany::brimmoral());
    preferences.save(defaults);
    EXPECT_FALSE(saved().contains("quoteCompany"));

    // Members are settled one by one: the empty note is a real choice and stays empty, the numeric
    // phone is unusable and takes the built-in one, and so do the members that are missing.
    const Preferences loaded = loadStored(Json{{"quoteCompany", Json{{"note", ""}, {"phone", 5}}}});
    QuoteCompany expected = QuoteCompany::brimmoral();
    expected.note = "";
    EXPECT_EQ(loaded.quoteCompany(), expected);
}

TEST_F(PreferencesTest, BooksDefaultsAreKeptPerRegionAndOrganization)
{
    Preferences preferences;
    preferences.region = ZohoRegion::eu;
    preferences.setDefaultBooksTaxID("t1", "123");
    EXPECT_EQ(preferences.booksTaxDefaults, (Preferences::Defaults{{"eu:123", "t1"}}));
    EXPECT_EQ(preferences.defaultBooksTaxID("123"), "t1");
    EXPECT_EQ(preferences.defaultBooksLocationID("123"), std::nullopt);

    // The lookup uses the current region, so the entry under eu:123 is hidden for us and found
    // again after switching back.
    preferences.region = ZohoRegion::us;
    EXPECT_EQ(preferences.defaultBooksTaxID("123"), std::nullopt);
    preferences.region = ZohoRegion::eu;

    // Removing the last entry leaves no map at all, not an empty one, which is why the key is
    // missing from the saved record.
    preferences.setDefaultBooksTaxID(std::nullopt, "123");
    EXPECT_EQ(preferences.booksTaxDefaults, std::nullopt);
    preferences.save(defaults);
    EXPECT_FALSE(saved().contains("booksTaxDefaults"));
}

}  // namespace
}  // namespace tarnel
