/*
 * Guards the written form of a theme: which keys appear, in what order, and how numbers and text
 * are spelled. Theme::json builds the object and canonical turns it into text without spaces, so a
 * theme has one exact spelling. A changed default, a new key or another number format therefore
 * shows up here as a failure. The last test sets the string writer against a slow, simple one that
 * handles a byte at a time.
 */
#include "core/theme/Theme.h"
#include "core/theme/ThemeJSON.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnel {
namespace {

// Names come back in the order the object holds them, so comparing the result also tests the
// order. The value must be a JSON object, because object() is dereferenced at once.
std::vector<std::string> keys(const ThemeJSON& object)
{
    std::vector<std::string> names;
    for (const auto& [key, value] : *object.object()) names.push_back(key);
    return names;
}

TEST(ThemeJSONFormTest, WritesAllKeysInCanonicalOrder)
{
    const ThemeJSON json = Theme::defaultTheme().json(true);
    // The order goes by character code, not by dictionary: "borderStyle" stands before "borders"
    // because a capital S sorts below a small s. A new key has to be put in its place by the same
    // rule.
    const std::vector<std::string> expected{"avatarRing",
                                            "avatars",
                                            "backdrop",
                                            "backdropSpeed",
                                            "base",
                                            "borderStyle",
                                            "borders",
                                            "buttons",
                                            "caps",
                                            "checks",
                                            "customCSS",
                                            "dark",
                                            "density",
                                            "description",
                                            "dividers",
                                            "fields",
                                            "font",
                                            "glass",
                                            "glow",
                                            "gradientAngle",
                                            "gradientShift",
                                            "grain",
                                            "header",
                                            "headingWeight",
                                            "iconWeight",
                                            "id",
                                            "lift",
                                            "light",
                                            "lineSpacing",
                                            "living",
                                            "messages",
                                            "name",
                                            "names",
                                            "panelOpacity",
                                            "pattern",
                                            "picture",
                                            "pictureFit",
                                            "pulse",
                                            "roundness",
                                            "selection",
                                            "shadowColor",
                                            "shadows",
                                            "spotlight",
                                            "textGlow",
                                            "titles",
                                            "tracking",
                                            "v",
                                            "vignette",
                                            "wallpaper",
                                            "wallpaperGradient",
                                            "wallpaperMotion",
                                            "wallpaperStrength"};
    EXPECT_EQ(keys(json), expected);
    // The list above has 52 keys. Passing false leaves out "id", which makes 51.
    EXPECT_EQ(keys(Theme::defaultTheme().json(false)).size(), 51u);
    // Whole numbers are written without a decimal point, and 0.35 without the extra digits a
    // double can bring along.
    EXPECT_EQ(json.member("v")->canonical(), "1");
    EXPECT_EQ(json.member("wallpaperStrength")->canonical(), "0.35");
    EXPECT_EQ(json.member("gradientAngle")->canonical(), "180");
    EXPECT_EQ(json.member("checks")->canonical(), "\"box\"");
}

// Other editions read and write the same characters.
TEST(ThemeJSONFormTest, TheDefaultThemeHasThisExactCanonicalText)
{
    // The raw literals join into one string with no line break between them, so splitting the
    // lines adds no character. As json(false) is used, the text has no "id".
    const std::string expected =
        R"({"avatarRing":"none","avatars":"circle","backdrop":"none","backdropSpeed":"normal","base":"system",)"
        R"("borderStyle":"solid","borders":"regular","buttons":"gradient","caps":true,"checks":"box",)"
        R"("customCSS":"","dark":{"accent":"#78ded6","background":"#24282b","button":"#1e6167",)"
        R"("buttonText":"#ffffff","danger":"#ff8578","list":"#1e2225","secondaryText":"#a4aaad",)"
        R"("success":"#6ed68c","surface":"#2a2e32","text":"#e9ebec","warning":"#ffb252"},"density":"regular",)"
        R"("description":"Tarnel's own teal, on near-white by day and charcoal by night.","dividers":true,)"
        R"("fields":"filled","font":"system","glass":false,"glow":false,"gradientAngle":180,"gradientShift":0,)"
        R"("grain":false,"header":"plain","headingWeight":"semibold","iconWeight":"regular","lift":false,)"
        R"("light":{"accent":"#155b60","background":"#f6f7f8","button":"#1e6167","buttonText":"#ffffff",)"
        R"("danger":"#b02014","list":"#f0f2f3","secondaryText":"#5d6467","success":"#1a7a3a",)"
        R"("surface":"#ffffff","text":"#1d2021","warning":"#9e4e00"},"lineSpacing":"normal","living":"none",)"
        R"("messages":"cozy","name":"Brimmoral","names":"plain","panelOpacity":1,"pattern":"dots","picture":"",)"
        R"("pictureFit":"cover","pulse":false,"roundness":1,"selection":"bar","shadowColor":"black",)"
        R"("shadows":"soft","spotlight":false,"textGlow":false,"titles":"plain","tracking":"normal","v":1,)"
        R"("vignette":false,"wallpaper":"none","wallpaperGradient":"linear","wallpaperMotion":"none",)"
        R"("wallpaperStrength":0.35})";
    EXPECT_EQ(Theme::defaultTheme().json(false).canonical(), expected);
}

TEST(ThemeJSONFormTest, PalettesHoldTheElevenColoursAndTheSetExtrasOnly)
{
    Theme theme = Theme::defaultTheme();
    // Two extras are set on the light palette only, so the dark one shows that unset extras are
    // left out instead of being written as empty values.
    theme.light.setExtra(ThemeExtraColorKey::scrim, "#00000080");
    theme.light.setExtra(ThemeExtraColorKey::accentHover, "#123456");
    const ThemeJSON json = theme.json();
    // Extras are sorted in among the fixed colours, not appended: "scrim" lands between "list" and
    // "secondaryText" because "sc" comes before "se".
    EXPECT_EQ(
        json.member("light")->canonical(),
        R"({"accent":"#155b60","accentHover":"#123456","background":"#f6f7f8","button":"#1e6167",)"
        R"("buttonText":"#ffffff","danger":"#b02014","list":"#f0f2f3","scrim":"#00000080",)"
        R"("secondaryText":"#5d6467","success":"#1a7a3a","surface":"#ffffff","text":"#1d2021","warning":"#9e4e00"})");
    // The dark palette had no extra set, so just the fixed colours remain.
    EXPECT_EQ(keys(*json.member("dark")).size(), 11u);
}

}  // namespace
}  // namespace tarnel

namespace tarnel {
namespace {

// Texts are written eight bytes at a time between escapes: a character that needs one, at any
// offset of a long run, is written as a writer going byte by byte writes it.
TEST(ThemeJSONFormTest, EscapesEveryCharacterThatNeedsOneAtAnyOffset)
{
    // The expected text comes from this plain loop and not from the code under test, so a mistake
    // in the faster path can't hide in both.
    const auto byteByByte = [](std::string_view text) {
        static constexpr char digits[] = "0123456789abcdef";
        std::string out = "\"";
        for (const char c : text) {
            // Where char is signed, the bytes of é are negative and would pass the test for values
            // below 0x20. The cast keeps them above it.
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (c == '\n') {
                out += "\\n";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\b') {
                out += "\\b";
            } else if (c == '\f') {
                out += "\\f";
            } else if (byte < 0x20) {
                out += "\\u00";
                out += digits[byte >> 4];
                out += digits[byte & 0xF];
            } else {
                // Anything else goes through unchanged, including 0x7f and the two bytes of é.
                out += c;
            }
        }
        return out + "\"";
    };
    // Beside the characters that need an escape stand their neighbours, which must not get one:
    // space is the first value above the control range, ! comes right before the quote, and [ and
    // ] enclose the backslash. They would catch a comparison that is off by one.
    for (const char special : {'"', '\\', '\n', '\t', '\b', '\f', '\r', '\x01', '\x1f', ' ', '\x7f', '!', '[', ']'}) {
        // The text has 20 bytes, 21 with the insert: two blocks of eight and a tail of five.
        // Offsets 0 to 19 thus reach each position in both blocks and run into the tail.
        for (std::size_t at = 0; at < 20; ++at) {
            std::string text = "caf\xC3\xA9 wallpaper data";
            // At offset 4 the insert splits the two bytes of é, and both must still be written as
            // they are.
            text.insert(at, 1, special);
            // The character is traced as a number because several of these can't be printed; with
            // the offset, it names the failing combination.
            SCOPED_TRACE(static_cast<int>(special));
            SCOPED_TRACE(at);
            EXPECT_EQ(ThemeJSON::fromString(text).canonical(), byteByByte(text));
        }
    }
}

}  // namespace
}  // namespace tarnel
