/*
 * Drives AppearanceStore against a real JSON defaults file in a temporary folder. The tests look
 * at three things: the settings in memory, the text stored under AppearanceStore::key, and the
 * names the callbacks record. A second store built on the same defaults stands for a restart and
 * shows what was really written. Drafts live only in memory until saveDraft(), while changes to
 * the settings are stored at once unless deferWrites() has been called.
 */
#include "core/theme/AppearanceStore.h"

#include "core/storage/JsonFileDefaultsStore.h"
#include "core/theme/ThemeJSON.h"
#include "support/TemporaryFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tarnel {
namespace {

using testing::TemporaryFolder;

// Member order matters: defaults takes its path from folder, so folder has to be constructed
// first, and it is destroyed last.
class AppearanceStoreTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    JsonFileDefaultsStore defaults{folder.path() / "defaults.json"};
    // Callback names in the order they were called, so a test can check the sequence as well as
    // the count.
    std::vector<std::string> told;

    // The callbacks capture the fixture, not the store, so a store may be returned by value but
    // must not outlive the test. Calling this again opens another store on the same defaults.
    AppearanceStore makeStore()
    {
        return AppearanceStore(defaults, {[this] { told.push_back("settings"); }, [this] { told.push_back("draft"); },
                                          [this] { told.push_back("shown"); }});
    }

    // The settings are stored as one JSON string that itself holds JSON text, hence the string
    // conversion, which throws if the stored value has another type. An absent key gives nullopt.
    std::optional<std::string> storedText() const
    {
        const auto value = defaults.value(AppearanceStore::key);
        if (!value) return std::nullopt;
        return value->get<std::string>();
    }

    // A store holding `count` custom themes, the first of them in use.
    AppearanceStore storeWithThemes(int count)
    {
        // duplicate() makes each copy the active theme, so the explicit use() is what puts the
        // first one in use. With a count of 0 the store stays untouched and nothing is written.
        AppearanceStore store = makeStore();
        for (int i = 0; i < count; ++i) store.duplicate(Theme::defaultTheme());
        if (count > 0) store.use(store.settings().themes.front().id);
        return store;
    }
};

TEST_F(AppearanceStoreTest, AFirstStartShowsTheDefaultAndWritesNothing)
{
    AppearanceStore store = makeStore();
    EXPECT_EQ(store.settings(), AppearanceSettings());
    EXPECT_EQ(store.shownTheme(), Theme::defaultTheme());
    EXPECT_FALSE(storedText());
    // An unknown ID falls back to the default theme, which is already active here. The settings
    // stay equal, so there is neither a write nor a callback.
    store.use("preset:unknown");
    EXPECT_FALSE(storedText());
    EXPECT_TRUE(told.empty());
}

TEST_F(AppearanceStoreTest, AChangeIsPublishedThenWrittenAsCanonicalText)
{
    AppearanceStore store = makeStore();
    store.use("preset:arctic");
    // Choosing a theme changes both the settings and the theme on screen, and the settings are
    // announced first. No draft is open, so "draft" is absent.
    EXPECT_EQ(told, (std::vector<std::string>{"settings", "shown"}));
    EXPECT_EQ(store.settings().active, "preset:arctic");
    EXPECT_EQ(storedText(), store.settings().json().canonical());
    EXPECT_EQ(store.shownTheme().id, "preset:arctic");
    AppearanceStore reopened = makeStore();
    EXPECT_EQ(reopened.settings(), store.settings());
}

// Choosing and other changes that leave the themes alone reuse their stored text: after each kind
// of change, themes changed or not, the stored text is still the whole settings' canonical text.
TEST_F(AppearanceStoreTest, EveryKindOfChangeStoresTheWholeCanonicalText)
{
    // Three themes, so that one can be renamed and chosen and another removed while the list stays
    // populated.
    AppearanceStore store = storeWithThemes(3);
    const std::string second = store.settings().themes[1].id;
    // The steps run in order and depend on each other. duplicate() makes its copy active, so
    // second has to be chosen again before the first theme is removed.
    const std::vector<std::function<void()>> changes = {
        [&] { store.use(second); },
        [&] { store.update([](AppearanceSettings& settings) { settings.textSize = 1.2; }); },
        [&] { store.rename(second, "Renamed"); },
        [&] { store.use("preset:arctic"); },
        [&] { store.setSchedule(AppearanceStore::Boundary::darkFrom, 1200); },
        [&] { store.duplicate(Theme::defaultTheme()); },
        [&] { store.use(second); },
        [&] { store.remove(store.settings().themes.front().id); },
        [&] { store.resetAccessibility(); },
    };
    for (std::size_t index = 0; index < changes.size(); ++index) {
        changes[index]();
        EXPECT_EQ(storedText(), store.settings().json().canonical()) << "after change " << index;
        // A fresh store has to read back equal settings after each step, so a stale piece of
        // reused text would show up at the step that caused it.
        EXPECT_EQ(makeStore().settings(), store.settings()) << "after change " << index;
    }
    // Removing a theme that isn't in use leaves the choice alone, and the earlier rename has
    // survived the later changes.
    EXPECT_EQ(store.settings().active, second);
    EXPECT_EQ(store.settings().theme(second)->name, "Renamed");
}

TEST_F(AppearanceStoreTest, ChangesBesideTheThemesKeepOnlyAnActiveIDOfOneOfThem)
{
    AppearanceStore store = storeWithThemes(2);
    const std::string first = store.settings().themes.front().id;
    store.update([](AppearanceSettings& settings) { settings.boldText = true; });
    EXPECT_EQ(store.settings().active, first);
    // The ID has the custom form but belongs to neither stored theme, so the active theme falls
    // back to the default. The time -5 is raised to 0. Both repairs happen in one update, and the
    // themes are kept.
    store.update([](AppearanceSettings& settings) {
        settings.active = "custom:000000000000";
        settings.lightFrom = -5;
    });
    EXPECT_EQ(store.settings().active, "preset:brimmoral");
    EXPECT_EQ(store.settings().lightFrom, 0);
    EXPECT_EQ(store.settings().themes.size(), 2u);
}

TEST_F(AppearanceStoreTest, StoredTextThatIsNotJSONReadsAsDefaults)
{
    // The defaults file itself stays valid JSON here. Only the text inside the string value is
    // broken, so this tests the store's own parsing. The second value shows that a partial object
    // is still read.
    defaults.setValue(AppearanceStore::key, Json("{broken"));
    EXPECT_EQ(makeStore().settings(), AppearanceSettings());
    defaults.setValue(AppearanceStore::key, Json(R"({"active":"preset:maple","textSize":1.2})"));
    EXPECT_EQ(makeStore().settings().active, "preset:maple");
}

TEST_F(AppearanceStoreTest, UnknownIDsFallBackToTheDefaultTheme)
{
    AppearanceStore store = storeWithThemes(1);
    // Makes sure a custom theme is active first; otherwise the fallback below would prove nothing.
    EXPECT_NE(store.settings().active, "preset:brimmoral");
    store.use("custom:missing");
    EXPECT_EQ(store.settings().active, "preset:brimmoral");
}

TEST_F(AppearanceStoreTest, ScheduleRefusesTheOtherBoundary)
{
    AppearanceStore store = makeStore();
    // 1140 is the default darkFrom, and the two boundaries may not be equal. The refusal returns
    // false and writes nothing, while 360 is free and accepted.
    EXPECT_FALSE(store.setSchedule(AppearanceStore::Boundary::lightFrom, 1140));
    EXPECT_FALSE(storedText());
    EXPECT_TRUE(store.setSchedule(AppearanceStore::Boundary::lightFrom, 360));
    EXPECT_EQ(store.settings().lightFrom, 360);
    EXPECT_TRUE(store.setSchedule(AppearanceStore::Boundary::darkFrom, 1200));
    EXPECT_EQ(store.settings().darkFrom, 1200);
}

TEST_F(AppearanceStoreTest, CustomizingABuiltInThemeOpensANewDraft)
{
    AppearanceStore store = makeStore();
    // A built-in theme can't be edited in place, so the draft gets a new valid ID, a name of its
    // own and an empty description.
    store.customize(*Theme::preset("preset:arctic"));
    ASSERT_TRUE(store.draft());
    EXPECT_EQ(store.draft()->name, "Arctic custom");
    EXPECT_TRUE(store.draft()->description.empty());
    EXPECT_NE(store.draft()->id, "preset:arctic");
    EXPECT_TRUE(Theme::validID(store.draft()->id));
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_FALSE(store.savedDraft());
    // Compares addresses: while a draft is open, the shown theme is the draft object itself and
    // not a copy.
    EXPECT_EQ(&store.shownTheme(), &*store.draft());
    EXPECT_FALSE(storedText());

    // Saving adds the theme, makes it active and leaves the draft open, now equal to its saved
    // form.
    store.saveDraft();
    ASSERT_EQ(store.settings().themes.size(), 1u);
    EXPECT_EQ(store.settings().active, store.draft()->id);
    EXPECT_FALSE(store.hasUnsavedChanges());
    // "Arctic custom" is taken by the theme just saved, so the next draft is numbered.
    store.customize(*Theme::preset("preset:arctic"));
    EXPECT_EQ(store.draft()->name, "Arctic custom 2");
}

TEST_F(AppearanceStoreTest, EditingADraftOfAStoredThemeTracksUnsavedChanges)
{
    AppearanceStore store = storeWithThemes(2);
    // A copy, because saving later changes the theme inside the settings.
    const Theme second = store.settings().themes[1];
    // A stored custom theme keeps its ID as a draft, so saving replaces it at index 1 and adds
    // nothing. The draft starts equal to the stored theme and so has no unsaved changes.
    store.customize(second);
    EXPECT_FALSE(store.hasUnsavedChanges());
    const auto written = storedText();
    store.edit([](Theme& theme) { theme.glow = true; });
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(storedText(), written);
    store.saveDraft();
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(store.settings().themes[1].id, second.id);
    EXPECT_TRUE(store.settings().themes[1].glow);
    // The first theme was in use before; saving the draft moved the choice to the second.
    EXPECT_EQ(store.settings().active, second.id);
}

TEST_F(AppearanceStoreTest, ACustomThemeThatIsNotStoredOpensAsUnsaved)
{
    AppearanceStore store = makeStore();
    Theme loose = Theme::defaultTheme();
    // The ID looks custom but matches no stored theme. With nothing to compare against, the draft
    // counts as unsaved even before an edit.
    loose.id = "custom:loose";
    store.customize(loose);
    EXPECT_FALSE(store.savedDraft());
    EXPECT_TRUE(store.hasUnsavedChanges());
}

TEST_F(AppearanceStoreTest, SavingATakenNameNumbersIt)
{
    AppearanceStore store = makeStore();
    store.customize();
    // Names are compared without regard to case, so "ARCTIC" clashes with the built-in Arctic. The
    // typed capitals are kept and only the number is added, in the draft as well as in the stored
    // theme.
    store.edit([](Theme& theme) { theme.name = "ARCTIC"; });
    store.saveDraft();
    EXPECT_EQ(store.draft()->name, "ARCTIC 2");
    EXPECT_EQ(store.settings().themes.back().name, "ARCTIC 2");
}

TEST_F(AppearanceStoreTest, FortyThemesFillTheStore)
{
    AppearanceStore store = storeWithThemes(40);
    EXPECT_FALSE(store.canAddTheme());
    EXPECT_FALSE(store.duplicate(Theme::defaultTheme()));
    // Saving this draft would add a 41st theme, so it is refused. The draft below belongs to a
    // theme already stored, and saving it replaces that one, so the limit doesn't apply.
    store.customize(*Theme::preset("preset:maple"));
    EXPECT_FALSE(store.canSaveDraft());
    store.customize(store.settings().themes[3]);
    EXPECT_TRUE(store.canSaveDraft());
    EXPECT_EQ(AppearanceStore::fullNote(), "You have 40 themes. Delete one to save this one.");
}

TEST_F(AppearanceStoreTest, DeletingClosesTheDraftAndFallsBackToTheDefault)
{
    AppearanceStore store = storeWithThemes(2);
    // A copy of the ID, since the removal below changes the active value it came from.
    const std::string inUse = store.settings().active;
    store.customize(store.settings().themes[0]);
    // The removed theme is both in use and open as a draft, so one call has to close the draft and
    // reset the choice.
    store.remove(inUse);
    EXPECT_FALSE(store.draft());
    EXPECT_EQ(store.settings().active, "preset:brimmoral");
    EXPECT_EQ(store.settings().themes.size(), 1u);
}

TEST_F(AppearanceStoreTest, DuplicatesAndImportsGetNewIDsAndNames)
{
    AppearanceStore store = makeStore();
    // The copy can't share the built-in's name, so "Maple" becomes "Maple 2". The built-in's
    // description is not carried over.
    const auto copy = store.duplicate(*Theme::preset("preset:maple"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "Maple 2");
    EXPECT_TRUE(copy->description.empty());
    EXPECT_EQ(store.settings().active, copy->id);

    // A custom theme is copied differently from a built-in: " copy" is added to its name and its
    // description is kept.
    Theme custom = *copy;
    custom.description = "Mine";
    const auto again = store.duplicate(custom);
    EXPECT_EQ(again->name, "Maple 2 copy");
    EXPECT_EQ(again->description, "Mine");

    // "Maple" and "Maple 2" are both taken by now, so the import becomes "Maple 3". It keeps its
    // description but gets a new ID, whatever ID it came with.
    Theme imported = *copy;
    imported.id = "custom:imported";
    imported.name = "Maple";
    imported.description = "Shared";
    const auto added = store.addImported(imported);
    EXPECT_EQ(added->name, "Maple 3");
    EXPECT_EQ(added->description, "Shared");
    EXPECT_NE(added->id, "custom:imported");
}

TEST_F(AppearanceStoreTest, DuplicatingClosesOnlyADraftWithoutChanges)
{
    AppearanceStore store = storeWithThemes(1);
    // This draft equals its stored theme, so closing it loses nothing. The second one holds an
    // edit, and duplicating must leave it open.
    store.customize(store.settings().themes[0]);
    store.duplicate(Theme::defaultTheme());
    EXPECT_FALSE(store.draft());
    store.customize(store.settings().themes[0]);
    store.edit([](Theme& theme) { theme.lift = true; });
    store.duplicate(Theme::defaultTheme());
    EXPECT_TRUE(store.draft());
}

TEST_F(AppearanceStoreTest, RenamingFollowsIntoTheDraft)
{
    AppearanceStore store = storeWithThemes(1);
    const std::string id = store.settings().themes[0].id;
    store.customize(store.settings().themes[0]);
    // The spaces are trimmed first, then "Arctic" clashes with the built-in and becomes "Arctic
    // 2". The draft and its saved form both take the new name, so the rename alone doesn't count
    // as an unsaved change.
    store.rename(id, "  Arctic ");
    EXPECT_EQ(store.settings().themes[0].name, "Arctic 2");
    EXPECT_EQ(store.draft()->name, "Arctic 2");
    EXPECT_EQ(store.savedDraft()->name, "Arctic 2");
    EXPECT_FALSE(store.hasUnsavedChanges());
    // A built-in ID is ignored: the preset keeps its name.
    store.rename("preset:maple", "Other");
    EXPECT_EQ(Theme::preset("preset:maple")->name, "Maple");
}

TEST_F(AppearanceStoreTest, GeneratingFromAPicture)
{
    AppearanceStore store = makeStore();
    // Two equal opaque pixels, four bytes each in the order red, green, blue, alpha.
    const std::vector<std::uint8_t> red{200, 30, 30, 255, 200, 30, 30, 255};
    // No draft is open yet, so there is nothing to receive the palettes.
    EXPECT_FALSE(store.generateFromPicture(red, 0.5));
    store.customize();
    const Theme before = *store.draft();
    // A fully transparent pixel offers no accent colour, and the draft has to stay exactly as it
    // was.
    EXPECT_FALSE(store.generateFromPicture(std::vector<std::uint8_t>{0, 0, 0, 0}, 0.5));
    EXPECT_EQ(*store.draft(), before);
    // 200 is c8 and 30 is 1e in hexadecimal, hence "#c81e1e". Both schemes are then built from
    // that one accent.
    EXPECT_EQ(store.generateFromPicture(red, 0.5), "#c81e1e");
    EXPECT_EQ(store.draft()->light, Theme::paletteFromAccent("#c81e1e", ThemeScheme::light, 0.5));
    EXPECT_EQ(store.draft()->dark, Theme::paletteFromAccent("#c81e1e", ThemeScheme::dark, 0.5));
}

TEST_F(AppearanceStoreTest, PicturesSetAndRemoved)
{
    // A 1 × 1 PNG header.
    const std::string picture = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAAAA==";
    AppearanceStore store = makeStore();
    // Like generating, setting a picture needs an open draft.
    EXPECT_FALSE(store.setPicture(picture));
    store.customize();
    // The media type alone isn't enough: this payload is refused although it is labelled as PNG.
    EXPECT_FALSE(store.setPicture("data:image/png;base64,AAAA"));
    EXPECT_TRUE(store.setPicture(picture));
    EXPECT_EQ(store.draft()->wallpaper, ThemeWallpaper::picture);
    store.removePicture();
    EXPECT_EQ(store.draft()->wallpaper, ThemeWallpaper::none);
    EXPECT_TRUE(store.draft()->picture.empty());
    // Holds a picture while the wallpaper is a gradient. Removing the picture then clears the data
    // but leaves the wallpaper kind, which is reset to none only when it was showing the picture.
    store.edit([&picture](Theme& theme) {
        theme.wallpaper = ThemeWallpaper::gradient;
        theme.picture = picture;
    });
    store.removePicture();
    EXPECT_EQ(store.draft()->wallpaper, ThemeWallpaper::gradient);
    EXPECT_TRUE(store.draft()->picture.empty());
}

TEST_F(AppearanceStoreTest, ReplacingSettingsDetachesTheDraftFromAVanishedTheme)
{
    AppearanceStore store = storeWithThemes(1);
    store.customize(store.settings().themes[0]);
    // The new settings have no themes, so the draft loses its saved counterpart. It stays open as
    // unsaved work, and saving it adds the theme again.
    store.replaceSettings(AppearanceSettings());
    EXPECT_EQ(store.settings(), AppearanceSettings());
    ASSERT_TRUE(store.draft());
    EXPECT_FALSE(store.savedDraft());
    EXPECT_TRUE(store.hasUnsavedChanges());
    store.saveDraft();
    EXPECT_EQ(store.settings().themes.size(), 1u);
}

TEST_F(AppearanceStoreTest, ResetAccessibilityKeepsThemesAndSchedule)
{
    AppearanceStore store = storeWithThemes(1);
    // Mixes accessibility options with a schedule time, so the reset can be seen to touch only the
    // first kind.
    store.update([](AppearanceSettings& settings) {
        settings.textSize = 1.3;
        settings.boldText = true;
        settings.underlineLinks = true;
        settings.lightFrom = 300;
    });
    store.resetAccessibility();
    EXPECT_EQ(store.settings().textSize, 1.0);
    EXPECT_FALSE(store.settings().boldText);
    EXPECT_FALSE(store.settings().underlineLinks);
    EXPECT_EQ(store.settings().lightFrom, 300);
    EXPECT_EQ(store.settings().themes.size(), 1u);
    EXPECT_NE(store.settings().active, "preset:brimmoral");
}

TEST_F(AppearanceStoreTest, UpdatesPassTheStoredFormChecks)
{
    AppearanceStore store = makeStore();
    // 7 is lowered to the largest text size, 1.4. Both boundaries are 420 after the second line,
    // which is not allowed, so darkFrom returns to its default of 1140.
    store.update([](AppearanceSettings& settings) {
        settings.textSize = 7;
        settings.darkFrom = settings.lightFrom;
    });
    EXPECT_EQ(store.settings().textSize, 1.4);
    EXPECT_EQ(store.settings().darkFrom, 1140);
}

TEST_F(AppearanceStoreTest, DeferredWritesStoreARunOfChangesOnceWhenFlushed)
{
    AppearanceStore store = makeStore();
    int requests = 0;
    // The callback asks for a flush. It runs on the first unstored change only, so three changes
    // in a row make one request.
    store.deferWrites([&requests] { ++requests; });
    store.use("preset:arctic");
    store.update([](AppearanceSettings& settings) { settings.textSize = 1.2; });
    store.use("preset:sunset");
    // Published at once, stored only when flushed.
    EXPECT_EQ(told, (std::vector<std::string>{"settings", "shown", "settings", "shown", "settings", "shown"}));
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(store.hasUnstoredChanges());
    EXPECT_FALSE(storedText());

    store.flush();
    EXPECT_FALSE(store.hasUnstoredChanges());
    EXPECT_EQ(storedText(), store.settings().json().canonical());
    EXPECT_EQ(makeStore().settings(), store.settings());
    // Nothing new, nothing written; the next change asks again.
    defaults.removeValue(AppearanceStore::key);
    // The key was removed by hand, so a needless write would bring it back and be noticed.
    store.flush();
    EXPECT_FALSE(storedText());
    // This theme is already active, so nothing changes and no flush is requested.
    store.use("preset:sunset");
    EXPECT_EQ(requests, 1);
    store.use("preset:arctic");
    EXPECT_EQ(requests, 2);
    store.flush();
    EXPECT_EQ(makeStore().settings().active, "preset:arctic");
}

TEST_F(AppearanceStoreTest, AFailedDeferredWriteKeepsTheSettingsAndTheNextChangeStoresThem)
{
    // A file where the defaults' folder should be: no write can succeed.
    const auto blocked = folder.path() / "blocked";
    { std::ofstream(blocked) << "x"; }
    JsonFileDefaultsStore unwritable{blocked / "defaults.json"};
    AppearanceStore store(unwritable);
    store.deferWrites([] {});
    store.use("preset:arctic");
    // The write fails, but the failure must not reach the caller. The settings stay in memory and
    // no longer count as unstored, so it takes another change to try again.
    EXPECT_NO_THROW(store.flush());
    EXPECT_EQ(store.settings().active, "preset:arctic");
    EXPECT_FALSE(store.hasUnstoredChanges());

    // With the blocking file gone, the folder can be created and the next flush succeeds.
    std::filesystem::remove(blocked);
    store.use("preset:sunset");
    store.flush();
    EXPECT_EQ(AppearanceStore(unwritable).settings().active, "preset:sunset");
}

}  // namespace
}  // namespace tarnel
