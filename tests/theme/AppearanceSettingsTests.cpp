/*
 * Checks how stored appearance text becomes valid settings and what those settings then answer.
 * Most reading tests pass JSON through read(), which repairs or replaces bad values instead of
 * failing. The others fill in the fields directly, which skips that repair, to test theme lookup,
 * naming and the light and dark schedule.
 */
#include "core/theme/AppearanceSettings.h"
#include "core/theme/ThemeJSON.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace tarnel {
namespace {

// The canonical text has its keys in alphabetical order, no spaces, and whole numbers without a
// decimal point. The minutes count from midnight: 420 is 7:00 and 1140 is 19:00.
constexpr const char* defaultText =
    R"({"active":"preset:brimmoral","boldText":false,"darkFrom":1140,"increaseContrast":false,"lightFrom":420,)"
    R"("reduceMotion":false,"textSize":1,"themes":[],"underlineLinks":false,"v":1})";

// Text that does not parse is passed on as null, which gives the defaults, just as an absent
// document does.
AppearanceSettings read(const std::string& text)
{
    const auto json = ThemeJSON::parse(text);
    return AppearanceSettings::normalized(json ? &*json : nullptr);
}

std::string customTheme(const std::string& id, const std::string& name = "Mine")
{
    return R"({"id":")" + id + R"(","name":")" + name + "\"}";
}

std::string themesJSON(int count, int offset = 0)
{
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + customTheme("custom:t" + std::to_string(i + offset));
    return "[" + list + "]";
}

TEST(AppearanceSettingsTest, DefaultSettingsWriteAndReadTheExactText)
{
    EXPECT_EQ(AppearanceSettings().json().canonical(), defaultText);
    EXPECT_EQ(read(defaultText), AppearanceSettings());
    EXPECT_EQ(AppearanceSettings::normalized(nullptr), AppearanceSettings());
    EXPECT_EQ(read("not json"), AppearanceSettings());
    EXPECT_EQ(read("[1,2]"), AppearanceSettings());
}

TEST(AppearanceSettingsTest, MinutesAreRoundedClampedAndNeverEqual)
{
    EXPECT_EQ(read(R"({"lightFrom":"420"})").lightFrom, 420);
    // 1439.6 rounds to 1440, one past the day's last minute, and is brought back to 1439.
    EXPECT_EQ(read(R"({"lightFrom":1439.6})").lightFrom, 1439);
    EXPECT_EQ(read(R"({"lightFrom":-5})").lightFrom, 0);
    EXPECT_EQ(read(R"({"lightFrom":419.5})").lightFrom, 420);
    // The two differ as written but both round to 600. An equal pair would leave one scheme no
    // time at all, so both go back to their defaults.
    const AppearanceSettings equal = read(R"({"lightFrom":600,"darkFrom":600.4})");
    EXPECT_EQ(equal.lightFrom, 420);
    EXPECT_EQ(equal.darkFrom, 1140);
}

TEST(AppearanceSettingsTest, TextSizeLandsOnTwentieths)
{
    const struct {
        const char* json;
        // Sizes are rounded to steps of 0.05 and kept from 0.85 to 1.4. 1.12 is 22.4 steps and
        // becomes 22, or 1.1; 1.125 is 22.5 and becomes 23, or 1.15. A number in quotes counts as
        // missing and gives 1.
        double size;
    } cases[] = {{"0.5", 0.85}, {"2", 1.4}, {"1.12", 1.1}, {"1.125", 1.15}, {"\"1.2\"", 1.0}, {"0.9", 0.9}};
    for (const auto& c : cases) {
        const AppearanceSettings settings = read(std::string(R"({"textSize":)") + c.json + "}");
        EXPECT_DOUBLE_EQ(settings.textSize, c.size) << c.json;
    }
    // The written text must be the short 1.15, with no trailing digits from binary fractions.
    EXPECT_EQ(read(R"({"textSize":1.125})").json().member("textSize")->canonical(), "1.15");
}

TEST(AppearanceSettingsTest, SwitchesAreTrueOnlyForTheJSONTrue)
{
    const AppearanceSettings settings = read(R"({"boldText":1,"increaseContrast":true,"reduceMotion":"true"})");
    EXPECT_FALSE(settings.boldText);
    EXPECT_TRUE(settings.increaseContrast);
    EXPECT_FALSE(settings.reduceMotion);
    EXPECT_FALSE(settings.underlineLinks);
}

TEST(AppearanceSettingsTest, KeepsTheFirstFortyValidCustomThemes)
{
    // Themes t0 to t39 are kept, so the active t40 names one that was cut off and the choice falls
    // back to the default preset.
    const AppearanceSettings many = read(R"({"active":"custom:t40","themes":)" + themesJSON(45) + "}");
    ASSERT_EQ(many.themes.size(), 40u);
    EXPECT_EQ(many.themes.back().id, "custom:t39");
    EXPECT_EQ(many.active, "preset:brimmoral");

    // The first five entries are dropped: a preset's id, a capital letter, 41 characters after the
    // prefix, a number as id, and a bare string. Of the two that share an id the first one stays.
    const std::string mixed = "[" + customTheme("preset:arctic") + "," + customTheme("custom:Upper") + "," +
                              customTheme("custom:" + std::string(41, 'a')) + R"(,{"id":7},"x",)" +
                              customTheme("custom:a", "First") + "," + customTheme("custom:a", "Second") + "]";
    const AppearanceSettings settings = read(R"({"active":"custom:a","themes":)" + mixed + "}");
    ASSERT_EQ(settings.themes.size(), 1u);
    EXPECT_EQ(settings.themes[0].name, "First");
    EXPECT_EQ(settings.active, "custom:a");
    // activeTheme() returns a reference into the list, so changing the list can leave it dangling.
    EXPECT_EQ(&settings.activeTheme(), &settings.themes[0]);
    EXPECT_EQ(read(R"({"active":"preset:arctic"})").active, "preset:arctic");
    EXPECT_EQ(read(R"({"active":"custom:gone"})").active, "preset:brimmoral");
}

TEST(AppearanceSettingsTest, StoredThemesRoundTrip)
{
    const AppearanceSettings settings =
        read(R"({"active":"custom:a","textSize":1.3,"lightFrom":360,"themes":)" + themesJSON(3) + "}");
    EXPECT_EQ(read(settings.json().canonical()), settings);
}

TEST(AppearanceSettingsTest, LooksThemesUpBuiltInFirst)
{
    AppearanceSettings settings;
    // This theme carries a preset's name under its own id, which shows that lookup goes by id and
    // that names play no part.
    settings.themes.push_back(*Theme::normalized(*ThemeJSON::parse(customTheme("custom:a", "Arctic"))));
    EXPECT_EQ(settings.theme("preset:arctic"), Theme::preset("preset:arctic"));
    EXPECT_EQ(settings.theme("custom:a")->name, "Arctic");
    EXPECT_FALSE(settings.theme("custom:b"));
    // Set directly, an unknown id stays in the field, so activeTheme() has to fall back by itself.
    settings.active = "custom:b";
    EXPECT_EQ(settings.activeTheme(), Theme::defaultTheme());
}

TEST(AppearanceSettingsTest, NewIDsAreCustomAndHexadecimal)
{
    const std::string id = AppearanceSettings::newThemeID();
    // The prefix is 7 characters long and 12 hexadecimal digits follow, which is why the search
    // below starts at position 7.
    EXPECT_EQ(id.size(), 19u);
    EXPECT_TRUE(id.starts_with("custom:"));
    EXPECT_TRUE(Theme::validID(id));
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 7), std::string::npos);
    EXPECT_NE(id, AppearanceSettings::newThemeID());
}

TEST(AppearanceSettingsTest, UniqueNamesNumberTakenNames)
{
    AppearanceSettings settings;
    EXPECT_EQ(settings.uniqueName("Arctic"), "Arctic 2");
    // Names are compared without regard to case, but the result keeps the capitals it was given.
    EXPECT_EQ(settings.uniqueName("arctic"), "arctic 2");
    EXPECT_EQ(settings.uniqueName("Fresh"), "Fresh");
    EXPECT_EQ(settings.uniqueName("   "), "Untitled theme");
    settings.themes.push_back(*Theme::normalized(*ThemeJSON::parse(customTheme("custom:a", "Arctic 2"))));
    EXPECT_EQ(settings.uniqueName("Arctic"), "Arctic 3");
    // Passing a theme's own id leaves it out of the comparison, so saving it under its present
    // name does not number it.
    EXPECT_EQ(settings.uniqueName("Arctic 2", std::string("custom:a")), "Arctic 2");
    const std::string forty(40, 'n');
    settings.themes.push_back(*Theme::normalized(*ThemeJSON::parse(customTheme("custom:b", forty))));
    // Names hold at most 40 characters, so the base is cut to 38 to make room for the space and
    // the digit.
    EXPECT_EQ(settings.uniqueName(forty), std::string(38, 'n') + " 2");
    settings.themes.push_back(*Theme::normalized(*ThemeJSON::parse(customTheme("custom:c", "Untitled theme"))));
    EXPECT_EQ(settings.uniqueName(""), "Untitled theme 2");
    const std::string spaced = std::string(37, 'n') + " x" + "yz";  // the cut ends on a space
    settings.themes.push_back(*Theme::normalized(*ThemeJSON::parse(customTheme("custom:d", spaced))));
    // Cut to 38 characters the name is 37 letters and a space. That space is trimmed before the
    // number is added, or two would stand in a row.
    EXPECT_EQ(settings.uniqueName(spaced), std::string(37, 'n') + " 2");
}

TEST(AppearanceSettingsTest, MinuteOfTheDayInTheLocalTimeZone)
{
    const char* saved = std::getenv("TZ");
    // Copied at once, because the next setenv may invalidate the pointer getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("TZ", "America/Chicago", 1);
    tzset();
    // 2026-07-01 15:45 UTC is 10:45 in Chicago (daylight time).
    const auto time = std::chrono::system_clock::time_point(std::chrono::seconds(1782920700));
    EXPECT_EQ(AppearanceSettings::minute(time), 10 * 60 + 45);
    // The time zone belongs to the whole process, so it is put back, or removed if it was unset,
    // and tzset() makes the C library read it again for later tests.
    if (saved) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(AppearanceSettingsTest, ScheduleAndForcedScheme)
{
    AppearanceSettings settings;
    // Each start minute belongs to the scheme it begins: 419 is still dark and 420 is light.
    EXPECT_EQ(settings.scheduledScheme(419), ThemeScheme::dark);
    EXPECT_EQ(settings.scheduledScheme(420), ThemeScheme::light);
    EXPECT_EQ(settings.scheduledScheme(1139), ThemeScheme::light);
    EXPECT_EQ(settings.scheduledScheme(1140), ThemeScheme::dark);
    EXPECT_EQ(settings.minutesUntilSwitch(0), 420);
    EXPECT_EQ(settings.minutesUntilSwitch(420), 720);
    // The wait runs past midnight: 300 minutes to the end of the day and 420 more make 720.
    EXPECT_EQ(settings.minutesUntilSwitch(1140), 720);
    // Now light begins in the evening and lasts over midnight until 300, so minutes 100 and 1200
    // are both light.
    settings.lightFrom = 1200;
    settings.darkFrom = 300;
    EXPECT_EQ(settings.scheduledScheme(100), ThemeScheme::light);
    EXPECT_EQ(settings.scheduledScheme(300), ThemeScheme::dark);
    EXPECT_EQ(settings.scheduledScheme(1199), ThemeScheme::dark);
    EXPECT_EQ(settings.scheduledScheme(1200), ThemeScheme::light);

    Theme darkBase = Theme::defaultTheme();
    darkBase.base = ThemeBase::dark;
    // A dark-based theme forces dark only while the choice is system. An explicit light or the
    // schedule outranks it, and a theme without such a base forces nothing.
    EXPECT_EQ(settings.forcedScheme("system", darkBase, 0), ThemeScheme::dark);
    EXPECT_EQ(settings.forcedScheme("system", Theme::defaultTheme(), 0), std::nullopt);
    EXPECT_EQ(settings.forcedScheme("dark", Theme::defaultTheme(), 0), ThemeScheme::dark);
    EXPECT_EQ(settings.forcedScheme("light", darkBase, 0), ThemeScheme::light);
    EXPECT_EQ(settings.forcedScheme("scheduled", darkBase, 1250), ThemeScheme::light);
}

}  // namespace
}  // namespace tarnel
