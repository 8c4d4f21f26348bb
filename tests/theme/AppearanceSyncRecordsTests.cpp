/*
 * Checks the values that appearance sync exchanges and stores, without a network or a settings
 * store. An AppearanceDocument joins settings and mode, and its canonical text decides equality
 * and the fingerprint. An AppearanceAccountRecord wraps such a document with a revision, a time
 * and the app that saved it, and feeds the question shown to the user. AppearanceSyncState is the
 * local side. Reading a document or a state repairs bad members, whereas a record without a usable
 * revision or appearance is refused.
 */
#include "core/appearance/AppearanceSync.h"

#include "core/theme/ThemeJSON.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tarnel {
namespace {

// For literals known to be valid JSON only, since the parse result is dereferenced unchecked.
ThemeJSON parsed(std::string_view text)
{
    return *ThemeJSON::parse(text);
}

// A text size other than 1 is enough to make the document differ from the untouched one.
AppearanceDocument documentWith(double textSize, std::string_view mode = "system")
{
    AppearanceSettings settings;
    settings.textSize = textSize;
    return AppearanceDocument(settings, mode);
}

TEST(AppearanceDocument, KeepsOnlyTheFourModesExactly)
{
    // The match is exact and case-sensitive. Other spellings, the empty one included, become
    // "system".
    for (const char* mode : {"system", "light", "dark", "scheduled"})
        EXPECT_EQ(AppearanceDocument(AppearanceSettings(), mode).mode, mode);
    for (const char* mode : {"Dark", "schedule", "", "auto"})
        EXPECT_EQ(AppearanceDocument(AppearanceSettings(), mode).mode, "system") << mode;
}

TEST(AppearanceDocument, TheCanonicalTextIsSortedAndCompact)
{
    const std::string untouched = AppearanceDocument::untouched().canonical();
    // rfind with position 0 looks only at the start, so this is a starts-with check.
    EXPECT_EQ(untouched.rfind(R"({"appearance":)", 0), 0u);
    EXPECT_TRUE(untouched.ends_with(R"("mode":"system","v":1})")) << untouched;
    // Checked against Python's json.dumps(sort_keys=True, separators=(',',':')) of the same value.
    EXPECT_EQ(untouched,
              R"({"appearance":{"active":"preset:brimmoral","boldText":false,"darkFrom":1140,"increaseContrast":false,)"
              R"("lightFrom":420,"reduceMotion":false,"textSize":1,"themes":[],"underlineLinks":false,"v":1},)"
              R"("mode":"system","v":1})");
    // 1.25 keeps its fraction, while the default size above is written as a bare 1. A canonical
    // text allows one spelling per number, or equal documents would get different fingerprints.
    const std::string dark = documentWith(1.25, "dark").canonical();
    EXPECT_TRUE(dark.ends_with(R"("textSize":1.25,"themes":[],"underlineLinks":false,"v":1},"mode":"dark","v":1})"))
        << dark;

    // Equal content counts as the same even in separately built documents, and a different mode
    // alone is enough to tell two apart.
    EXPECT_TRUE(documentWith(1.25).same(documentWith(1.25)));
    EXPECT_EQ(documentWith(1.25).fingerprint(), documentWith(1.25).fingerprint());
    EXPECT_FALSE(documentWith(1.25).same(documentWith(1.25, "light")));
    EXPECT_TRUE(AppearanceDocument::untouched().isUntouched());
    EXPECT_FALSE(documentWith(1.25).isUntouched());
}

TEST(AppearanceDocument, TheStraightTextIsTheTreesText)
{
    // Every kind of member: custom themes with set extras, texts that need escapes and sort outside
    // ASCII, a picture, fractions and every scheduled mode.
    AppearanceSettings settings;
    // Starts from three different presets, so that the themes also differ in their ordinary
    // colours.
    for (int index = 0; index < 3; ++index) {
        Theme theme = Theme::presets()[static_cast<std::size_t>(index)];
        theme.id = "custom:00000000000" + std::to_string(index);
        // Quotes and the newline need escapes, the accented letter takes two UTF-8 bytes and the
        // emoji four.
        theme.name = "Caf\u00e9 \"" + std::to_string(index) + "\"\n\U0001F600";
        theme.description = std::string("tab\tand \x01 control");
        // Each theme sets a different light extra, and they all set the last key in dark, here
        // with an alpha part. Extras at both ends of the key list are therefore written.
        theme.light.setExtra(allThemeExtraColorKeys[static_cast<std::size_t>(index)], "#102030");
        theme.dark.setExtra(allThemeExtraColorKeys.back(), "#a0b0c080");
        theme.wallpaperStrength = 0.35;
        theme.gradientAngle = 195;
        // Only the middle theme has a picture, so themes with and without one stand side by side
        // in the list.
        if (index == 1) {
            theme.wallpaper = ThemeWallpaper::picture;
            theme.picture = "data:image/jpeg;base64,QUJD";
        }
        settings.themes.push_back(theme);
    }
    settings.active = settings.themes[1].id;
    settings.textSize = 1.15;
    settings.lightFrom = 375;
    settings.boldText = true;
    for (const char* mode : {"system", "light", "dark", "scheduled"}) {
        // canonical() writes its text directly, while json().canonical() builds a tree first. The
        // two must agree byte for byte, because fingerprints are taken over this text and a
        // difference would make equal documents look changed.
        const AppearanceDocument document(settings, mode);
        EXPECT_EQ(document.canonical(), document.json().canonical()) << mode;
        EXPECT_EQ(document.fingerprint(), AppearanceDocument::fingerprint(document.json().canonical())) << mode;
    }
    std::string theme;
    // The flag has to be the same on both sides for the texts to be comparable.
    settings.themes[0].writeCanonical(theme, false);
    EXPECT_EQ(theme, settings.themes[0].json(false).canonical());
}

TEST(AppearanceDocument, FingerprintsAreFNV1a64InSixteenDigits)
{
    // Each checked with a Python FNV-1a line over the UTF-8 bytes.
    const struct {
        // The last case has two bytes in UTF-8, so it shows that bytes are hashed and not
        // characters. Its result also begins with 0, which shows the padding to sixteen digits.
        const char* text;
        const char* fingerprint;
    } cases[] = {
        {"", "cbf29ce484222325"},
        {"a", "af63dc4c8601ec8c"},
        {"foobar", "85944171f73967e8"},
        {"é", "0ac21707b7181e01"},
    };
    for (const auto& each : cases) EXPECT_EQ(AppearanceDocument::fingerprint(each.text), each.fingerprint) << each.text;
    EXPECT_EQ(AppearanceDocument::untouched().fingerprint(),
              AppearanceDocument::fingerprint(AppearanceDocument::untouched().canonical()));
}

TEST(AppearanceDocument, ReadsBackRepairingWhatItCan)
{
    // A missing value or one that isn't an object gives no document at all, but an empty object
    // gives the untouched one.
    EXPECT_FALSE(AppearanceDocument::normalized(nullptr));
    const ThemeJSON array = parsed("[1]");
    EXPECT_FALSE(AppearanceDocument::normalized(&array));
    const ThemeJSON empty = parsed("{}");
    EXPECT_TRUE(AppearanceDocument::normalized(&empty)->isUntouched());
    const ThemeJSON written = documentWith(1.25, "scheduled").json();
    EXPECT_TRUE(AppearanceDocument::normalized(&written)->same(documentWith(1.25, "scheduled")));
    // The bad mode becomes "system" and the foreign version number is ignored, while the valid
    // text size survives.
    const ThemeJSON odd = parsed(R"({"appearance":{"textSize":1.25},"mode":"Dark","v":7})");
    EXPECT_TRUE(AppearanceDocument::normalized(&odd)->same(documentWith(1.25)));
    // Here both members have the wrong type, and both fall back to their defaults.
    const ThemeJSON numberMode = parsed(R"({"appearance":7,"mode":3})");
    EXPECT_TRUE(AppearanceDocument::normalized(&numberMode)->isUntouched());
}

TEST(AppearanceAccountRecord, ChecksTheRevisionTheTimeAndTheSaver)
{
    // Puts the members under test after a fixed appearance, so a refusal can only come from them.
    const auto read = [](std::string_view members) {
        const ThemeJSON json = parsed(std::string(R"({"appearance":{"mode":"dark"},)") + std::string(members) + "}");
        return AppearanceAccountRecord::read(&json);
    };
    // A revision has to be a whole number from 1 to 9007199254740991, which is 2^53 - 1, the
    // largest integer JSON readers using doubles can hold exactly. One more is refused, as are
    // fractions, texts and a missing member.
    for (const char* refused : {R"("revision":0)", R"("revision":-3)", R"("revision":2.5)",
                                R"("revision":9007199254740992)", R"("revision":"4")", R"("other":1)"})
        EXPECT_FALSE(read(refused)) << refused;
    EXPECT_EQ(read(R"("revision":1)")->revision, 1);
    EXPECT_EQ(read(R"("revision":9007199254740991)")->revision, std::int64_t{9007199254740991});
    EXPECT_EQ(read(R"("revision":3)")->document.mode, "dark");

    // Stricter than reading a document alone, where an appearance of the wrong type is replaced by
    // defaults: here it refuses the whole record.
    const ThemeJSON noAppearance = parsed(R"({"revision":3})");
    EXPECT_FALSE(AppearanceAccountRecord::read(&noAppearance));
    const ThemeJSON textAppearance = parsed(R"({"appearance":"x","revision":3})");
    EXPECT_FALSE(AppearanceAccountRecord::read(&textAppearance));

    // The time is stored in milliseconds, so 1767323045500 becomes 1767323045.5 seconds.
    EXPECT_EQ(read(R"("revision":3,"updatedAt":1767323045500)")->updatedAt->unixSeconds(), 1767323045.5);
    // An unusable time drops only the time; the record itself is still read.
    for (const char* noDate : {R"("updatedAt":0)", R"("updatedAt":-5)", R"("updatedAt":"1767323045500")", R"("x":0)"})
        EXPECT_FALSE(read(std::string(R"("revision":3,)") + noDate)->updatedAt) << noDate;

    // The saver is matched exactly, so "Planwright" with a capital counts as another app. Wrong
    // types and a missing member end up there too, and the record still stands.
    const struct {
        const char* member;
        const char* saver;
        const char* appName;
    } savers[] = {
        {R"("updatedBy":"planwright")", "planwright", "the Planwright"},
        {R"("updatedBy":"tarnel")", "tarnel", "Brimmoral Tarnel"},
        {R"("updatedBy":"corrix")", "corrix", "corrix"},
        {R"("updatedBy":"Planwright")", "other", "another app"},
        {R"("updatedBy":7)", "other", "another app"},
        {R"("x":1)", "other", "another app"},
    };
    for (const auto& each : savers) {
        const auto record = read(std::string(R"("revision":3,)") + each.member);
        EXPECT_EQ(record->updatedBy, each.saver);
        EXPECT_EQ(record->appName(), each.appName);
    }
}

TEST(AppearanceSyncQuestion, NamesTheAppAndTheTimeWhenKnown)
{
    // Without a time, the sentence names only the app.
    AppearanceAccountRecord account{documentWith(1.25), 4, std::nullopt, "corrix"};
    EXPECT_EQ((AppearanceSyncQuestion{AppearanceSyncQuestionReason::turningOn, account}.prompt("en_US")),
              "Your Brimmoral account already has appearance settings, saved in corrix. Which do you want to use?");
    account.updatedAt = Date::fromUnixSeconds(1767323045.5);
    account.updatedBy = "planwright";
    // The expected time comes from the formatter the prompt is compared with, so only its start is
    // fixed here, which guards against an empty or wrong text on both sides.
    const std::string when = dateAndTimeText(*account.updatedAt, "en_US");
    EXPECT_EQ(when.rfind("Jan ", 0), 0u) << when;
    EXPECT_EQ((AppearanceSyncQuestion{AppearanceSyncQuestionReason::conflict, account}.prompt("en_US")),
              "Your appearance changed in the Planwright on " + when +
                  " while this computer had changes that weren't sent. Which do you want to keep?");
}

TEST(AppearanceSyncState, ReadsBackNeverFailing)
{
    // Text that can't be parsed is passed on as null, which gives the default state.
    const auto read = [](std::string_view text) {
        const auto json = ThemeJSON::parse(text);
        return AppearanceSyncState::normalized(json ? &*json : nullptr);
    };
    // The account is put in lower case. A bad revision becomes 0 and a pending value that isn't a
    // boolean becomes false. A state that is off keeps its account but loses revision and pending.
    // Without an account, or with an enabled value that isn't a boolean, the default state
    // results.
    const struct {
        const char* stored;
        AppearanceSyncState state;
    } cases[] = {
        {"not json", {}},
        {"[1]", {}},
        {R"({"enabled":true,"account":"Ada@Example.com","revision":7,"pending":true,"refused":true})",
         {true, "ada@example.com", 7, true, true}},
        {R"({"enabled":true,"account":"ada@example.com","revision":2.5,"pending":false,"refused":true})",
         {true, "ada@example.com", 0, false, false}},
        {R"({"enabled":true,"account":"ada@example.com","revision":9007199254740992,"pending":"yes"})",
         {true, "ada@example.com", 0, false, false}},
        {R"({"enabled":true,"account":"","revision":4})", {}},
        {R"({"enabled":false,"account":"ADA@example.com","revision":4,"pending":true})",
         {false, "ada@example.com", 0, false, false}},
        {R"({"enabled":"true","account":"ada@example.com"})", {}},
        {R"({"account":"ada@example.com"})", {}},
    };
    for (const auto& each : cases) EXPECT_EQ(read(each.stored), each.state) << each.stored;

    // Built with refused set but nothing pending. The constructor clears refused, as only a
    // pending change can have been refused.
    const AppearanceSyncState state{true, "ada@example.com", 3, false, true};
    EXPECT_FALSE(state.refused);
    EXPECT_EQ(state.json().canonical(),
              R"({"account":"ada@example.com","enabled":true,"pending":false,"refused":false,"revision":3})");
}

TEST(AppearanceSyncState, IsOnForTheAccountInAnyCase)
{
    const AppearanceSyncState state{true, "ada@example.com", 3, false, false};
    // The stored account is in lower case, so the given address has to be compared without regard
    // to case. An empty or missing address doesn't match.
    EXPECT_TRUE(state.isOn("ADA@Example.com"));
    EXPECT_FALSE(state.isOn(""));
    EXPECT_FALSE(state.isOn(std::nullopt));
    EXPECT_FALSE(state.isOn("bo@example.com"));
    EXPECT_FALSE((AppearanceSyncState{false, "ada@example.com", 0, false, false}.isOn("ada@example.com")));
}

TEST(AppearanceSyncState, ListsTheAccountsThatTurnedSyncOff)
{
    // Collects the "off" list and, when the stored state is itself off, its account as well.
    const auto off = [](std::string_view text) {
        const auto json = ThemeJSON::parse(text);
        return AppearanceSyncState::turnedOff(json ? &*json : nullptr);
    };
    using Set = std::set<std::string>;
    EXPECT_EQ(off("not json"), Set());
    // The number and the empty text are skipped and the rest is put in lower case. Ada is left out
    // because sync is on for her.
    EXPECT_EQ(off(R"({"enabled":true,"account":"ada@example.com","off":["Bo@Example.com",3,""]})"),
              Set{"bo@example.com"});
    EXPECT_EQ(off(R"({"enabled":false,"account":"ADA@example.com","off":["bo@example.com"]})"),
              (Set{"ada@example.com", "bo@example.com"}));
    // A list of the wrong type is ignored, and an empty account is not added.
    EXPECT_EQ(off(R"({"enabled":false,"account":"","off":"bo@example.com"})"), Set());
}

TEST(AppearanceSyncState, ASignInTurnsSyncOnUnlessTheAccountTurnedItOff)
{
    using State = std::optional<AppearanceSyncState>;
    const std::set<std::string> none;
    const std::set<std::string> adaOff{"ada@example.com"};
    const AppearanceSyncState onForAda{true, "ada@example.com", 3, false, false};
    const AppearanceSyncState onForBo{true, "bo@example.com", 3, false, false};
    const AppearanceSyncState offForAda{false, "ada@example.com", 0, false, false};
    const AppearanceSyncState offForBo{false, "bo@example.com", 0, false, false};
    // Sync turns on only for a non-empty address that isn't in the turned-off set and isn't the
    // account already stored. If it is the stored account, the state stands as it is, whether on
    // or off. A state left by another account doesn't prevent it.
    const struct {
        State state;
        const char* email;
        std::set<std::string> turnedOff;
        bool turnsOn;
    } cases[] = {
        {std::nullopt, "", none, false},
        {std::nullopt, "Ada@Example.com", none, true},
        {std::nullopt, "Ada@Example.com", adaOff, false},
        {onForAda, "ADA@example.com", none, false},
        {onForBo, "ada@example.com", none, true},
        {onForBo, "ada@example.com", adaOff, false},
        {offForBo, "ada@example.com", adaOff, false},
        {offForAda, "ada@example.com", none, false},
        {offForBo, "ada@example.com", none, true},
    };
    for (const auto& each : cases) {
        // Both values of the flag have to give the same answer in each row.
        for (const bool fresh : {false, true})
            EXPECT_EQ(AppearanceSyncState::turnsOnAtSignIn(each.state, each.email, fresh, each.turnedOff), each.turnsOn)
                << each.email << " " << (each.state ? each.state->account : "nothing stored");
    }
}

}  // namespace
}  // namespace tarnel
