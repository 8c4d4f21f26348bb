/*
 * Checks how untrusted theme JSON becomes a complete Theme and how picture data URLs are measured.
 * normalizedFrom() parses a text and passes the tree to Theme::normalized(), which replaces a bad
 * field by its default and refuses only a value that is not an object. The picture tests build
 * small PNG, JPEG and WebP headers byte by byte, wrap them with dataURL() and hand them to
 * pictureSize() or normalizedPicture(). The closing tests require that normalizing a theme's own
 * JSON changes nothing, and fix the rounding rule that the stepped numbers rely on.
 */
#include "core/theme/Theme.h"
#include "core/theme/ThemeJSON.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// Uses EXPECT because the ASSERT macros cannot return from a function that has a result. After a
// failure the default theme is returned, so the caller carries on without reading an empty
// optional.
Theme normalizedFrom(const std::string& json)
{
    const auto value = ThemeJSON::parse(json);
    EXPECT_TRUE(value) << json;
    const auto theme = value ? Theme::normalized(*value) : std::nullopt;
    EXPECT_TRUE(theme) << json;
    return theme ? *theme : Theme::defaultTheme();
}

// Standard Base64 with padding, as picture data URLs carry it.
std::string base64(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes form a 24-bit group that is cut into four 6-bit indices. Missing bytes count as
    // zero and their characters become '='. The single byte 0x4D gives the group 0x4D0000, indices
    // 19 and 16, and so "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i];
        const std::uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t group = a << 16 | b << 8 | c;
        out += alphabet[group >> 18 & 63];
        out += alphabet[group >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[group >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return out;
}

// Writes the highest byte first, as PNG and JPEG store their sizes: 300 in two bytes is 0x01,
// 0x2C. Bits above the given width are dropped.
void appendBig(std::vector<std::uint8_t>& bytes, std::uint32_t value, int width)
{
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendText(std::vector<std::uint8_t>& bytes, std::string_view text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Lays out the signature, the chunk length 13, "IHDR", then width at offset 16 and height at
// offset 20. The nine closing bytes are the rest of the chunk and a checksum left at zero, 33
// bytes in total. Tests that shorten or pad the result depend on these offsets.
std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
    appendText(bytes, "IHDR");
    appendBig(bytes, width, 4);
    appendBig(bytes, height, 4);
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

// Puts an APP0 segment before the frame, so a reader has to skip by segment length to find the
// size. That length, 16, counts its own two bytes, "JFIF" and ten more. In the frame the height
// comes before the width, and 17 covers the length, precision, both sizes and three components of
// three bytes.
std::vector<std::uint8_t> jpegHeader(std::uint8_t frameMarker, std::uint16_t width, std::uint16_t height)
{
    std::vector<std::uint8_t> bytes{0xFF, 0xD8, 0xFF, 0xE0};
    appendBig(bytes, 16, 2);  // APP0 "JFIF"
    appendText(bytes, "JFIF");
    bytes.insert(bytes.end(), {0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    bytes.insert(bytes.end(), {0xFF, 0xFF, frameMarker});  // a fill byte before the frame
    appendBig(bytes, 17, 2);
    bytes.push_back(8);
    appendBig(bytes, height, 2);
    appendBig(bytes, width, 2);
    bytes.insert(bytes.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    return bytes;
}

// Needs a chunk name of at least four characters, whose fourth completes "VP8" at offset 15. The
// buffer is filled with zeros to 30 bytes, so tests can set size fields up to index 29 directly.
std::vector<std::uint8_t> webpHeader(std::string_view chunk)
{
    std::vector<std::uint8_t> bytes;
    appendText(bytes, "RIFF");
    bytes.insert(bytes.end(), {100, 0, 0, 0});
    appendText(bytes, "WEBPVP8");
    appendText(bytes, chunk.substr(3));
    bytes.resize(30, 0);
    return bytes;
}

// The type is not compared with the bytes, which lets a test label PNG data as JPEG on purpose.
std::string dataURL(std::string_view type, const std::vector<std::uint8_t>& bytes)
{
    return "data:image/" + std::string(type) + ";base64," + base64(bytes);
}

TEST(ThemeNormalizationTest, AnEmptyObjectGivesTheDefaultedImportedTheme)
{
    const Theme theme = normalizedFrom("{}");
    Theme expected("custom:imported", "Untitled theme", "", ThemePalette::defaultLight(), ThemePalette::defaultDark());
    EXPECT_EQ(theme, expected);
    // Valid JSON of another kind yields no theme at all, in contrast to the empty object, which
    // yields a fully defaulted one.
    for (const char* notObject : {"[]", "\"x\"", "1", "true", "null"}) {
        EXPECT_FALSE(Theme::normalized(*ThemeJSON::parse(notObject))) << notObject;
    }
}

TEST(ThemeNormalizationTest, KeepsOnlyWellFormedIDs)
{
    // A malformed ID is replaced as a whole and not repaired: "custom:My Theme" does not become a
    // lower-case variant. The two long rows lie on either side of the length limit. In the newline
    // row the raw string leaves \n to the JSON parser, so the ID really ends in a line break and
    // has to be refused.
    const struct {
        const char* json;
        const char* id;
    } cases[] = {
        {R"({"id":"preset:brimmoral"})", "preset:brimmoral"},
        {R"({"id":"custom:my-theme-2"})", "custom:my-theme-2"},
        {R"({"id":"custom:My Theme"})", "custom:imported"},
        {R"({"id":"custom:"})", "custom:imported"},
        {R"({"id":"other:x"})", "custom:imported"},
        {R"({"id":"custom:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})", "custom:imported"},
        {R"({"id":"custom:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})",
         "custom:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {R"({"id":"custom:x\n"})", "custom:imported"},
        {R"({"id":7})", "custom:imported"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalizedFrom(c.json).id, c.id) << c.json;
}

TEST(ThemeNormalizationTest, CleansNamesAndDescriptions)
{
    EXPECT_EQ(normalizedFrom("{\"name\":\"\\t \\u200b Dusk  Blue\\t \"}").name, "Dusk Blue");
    // Nothing visible is left after cleaning, so the name counts as missing.
    EXPECT_EQ(normalizedFrom("{\"name\":\"\\u2003\\u200b\\u0007\"}").name, "Untitled theme");
    EXPECT_EQ(normalizedFrom(R"({"name":42})").name, "Untitled theme");
    EXPECT_EQ(Theme::cleanText(std::string(45, 'a'), 40), std::string(40, 'a'));
    // The cut at 40 leaves 39 letters and a space, and that space is trimmed as well. Trimming
    // only before the cut would leave it at the end.
    EXPECT_EQ(Theme::cleanText(std::string(39, 'a') + " bcd", 40), std::string(39, 'a'));
    // A family emoji joined by zero-width joiners loses the joiners.
    EXPECT_EQ(Theme::cleanText("\U0001F468\u200d\U0001F469\u200d\U0001F467", 40), "\U0001F468\U0001F469\U0001F467");
    // Once U+200B is gone two spaces meet, and they still have to merge into one. No-break spaces
    // turn into a plain space.
    EXPECT_EQ(Theme::cleanText("a \u200b b\u00a0\u00a0c", 40), "a b c");
    EXPECT_EQ(normalizedFrom(R"({"description":"  Two\n\nlines "})").description, "Two lines");
}

TEST(ThemeNormalizationTest, ClampsAndStepsNumbers)
{
    // Values are rounded to a step, with halves going up, and kept in range. Roundness 1.37 is
    // 5.48 steps of 0.25, giving 5 steps or 1.25. Angles wrap: -22.5 is -1.5 steps of 15, rounds
    // to -1 and becomes 345, while the shift stops at -90 and 90. A value of the wrong kind gives
    // the default. The 1e9 row expects 0, although rounding and wrapping alone would give 285, so
    // don't work out new huge rows that way.
    const struct {
        const char* key;
        const char* value;
        double expected;
    } cases[] = {
        {"roundness", "0.1", 0},
        {"roundness", "0.125", 0.25},
        {"roundness", "1.37", 1.25},
        {"roundness", "-1", 0},
        {"roundness", "5", 2},
        {"roundness", "\"1.5\"", 1},
        {"gradientAngle", "-22.5", 345},
        {"gradientAngle", "7.5", 15},
        {"gradientAngle", "-7.5", 0},
        {"gradientAngle", "370", 15},
        {"gradientAngle", "352.5", 0},
        {"gradientAngle", "1e9", 0},
        {"gradientAngle", "null", 180},
        {"gradientShift", "-22.5", -15},
        {"gradientShift", "7.5", 15},
        {"gradientShift", "-100", -90},
        {"gradientShift", "100", 90},
        {"panelOpacity", "0.2", 0.5},
        {"panelOpacity", "0.87", 0.85},
        {"panelOpacity", "3", 1},
        {"wallpaperStrength", "0.02", 0.05},
        {"wallpaperStrength", "0.36", 0.35},
        {"wallpaperStrength", "true", 0.35},
    };
    for (const auto& c : cases) {
        const Theme theme = normalizedFrom("{\"" + std::string(c.key) + "\":" + c.value + "}");
        // Reading back through json() lets one loop reach each field by its key. It also needs
        // json() to write fields that hold their default, since the member is dereferenced.
        const ThemeJSON json = theme.json();
        EXPECT_EQ(json.member(c.key)->number(), c.expected) << c.key << " " << c.value;
    }
    // Multiplying by the step would leave a tail, as 17 * 0.05 is 0.8500000000000001 in doubles.
    // The text must be the short form.
    const Theme steps = normalizedFrom(R"({"panelOpacity":0.87,"wallpaperStrength":0.36})");
    EXPECT_EQ(steps.json().member("panelOpacity")->canonical(), "0.85");
    EXPECT_EQ(steps.json().member("wallpaperStrength")->canonical(), "0.35");
}

TEST(ThemeNormalizationTest, FlagsAndChoicesNeedTheirExactJSONKinds)
{
    // Caps is on by default and glow is off, so each wrong-kind row asks for the opposite of the
    // default and would show a loose conversion.
    EXPECT_FALSE(normalizedFrom(R"({"caps":false})").caps);
    EXPECT_TRUE(normalizedFrom(R"({"caps":0})").caps);
    EXPECT_TRUE(normalizedFrom(R"({"caps":"no"})").caps);
    EXPECT_FALSE(normalizedFrom(R"({"glow":1})").glow);
    EXPECT_TRUE(normalizedFrom(R"({"glow":true})").glow);
    EXPECT_EQ(normalizedFrom(R"({"font":"Mono"})").font, ThemeFontChoice::system);
    EXPECT_EQ(normalizedFrom(R"({"font":" mono"})").font, ThemeFontChoice::system);
    EXPECT_EQ(normalizedFrom(R"({"font":"mono"})").font, ThemeFontChoice::mono);
    EXPECT_EQ(normalizedFrom(R"({"backdrop":"fireflies"})").backdrop, ThemeBackdrop::fireflies);
    EXPECT_EQ(normalizedFrom(R"({"checks":"switch"})").checks, ThemeCheckLook::switch_);
}

TEST(ThemeNormalizationTest, PalettesFallBackColourByColour)
{
    const Theme theme = normalizedFrom(
        R"({"light":{"accent":"teal","text":"#ABC","scrim":"#00000080","hover":"bad","link":"#FFFFFFFF"},"dark":"#000"})");
    // "teal" and "bad" are dropped one at a time, leaving accent at its default and hover unset.
    // "#ABC" is widened to six lower-case digits, and a full alpha of FF is removed from link
    // while the scrim keeps its 80. The dark value is a string, not an object, so that palette is
    // the default throughout.
    ThemePalette light = ThemePalette::defaultLight();
    light.text = "#aabbcc";
    light.setExtra(ThemeExtraColorKey::scrim, "#00000080");
    light.setExtra(ThemeExtraColorKey::link, "#ffffff");
    EXPECT_EQ(theme.light, light);
    EXPECT_EQ(theme.dark, ThemePalette::defaultDark());
}

TEST(ThemeNormalizationTest, APictureWallpaperNeedsAUsablePicture)
{
    const std::string picture = dataURL("png", pngHeader(64, 32));
    EXPECT_EQ(normalizedFrom(R"({"wallpaper":"picture"})").wallpaper, ThemeWallpaper::none);
    EXPECT_EQ(normalizedFrom(R"({"wallpaper":"picture","picture":"data:image/gif;base64,AAAA"})").wallpaper,
              ThemeWallpaper::none);
    const Theme kept = normalizedFrom(R"({"wallpaper":"picture","picture":")" + picture + "\"}");
    EXPECT_EQ(kept.wallpaper, ThemeWallpaper::picture);
    EXPECT_EQ(kept.picture, picture);
}

TEST(ThemePictureTest, ReadsSizesFromRealHeaders)
{
    EXPECT_EQ(Theme::pictureSize(dataURL("png", pngHeader(640, 480))), (std::pair{640, 480}));
    EXPECT_EQ(Theme::pictureSize(dataURL("jpeg", jpegHeader(0xC2, 300, 200))), (std::pair{300, 200}));
    EXPECT_EQ(Theme::pictureSize(dataURL("jpeg", jpegHeader(0xC0, 1, 4096))), (std::pair{1, 4096}));

    std::vector<std::uint8_t> lossy = webpHeader("VP8 ");
    lossy[26] = 0x20;
    // Width is stored low byte first in 14 bits: 0xC320 with the top two bits masked off is 0x320,
    // or 800. The height bytes give 0x110, or 272.
    lossy[27] = 0xC3;  // the top two bits are the scale, not the size
    lossy[28] = 0x10;
    lossy[29] = 0x01;
    EXPECT_EQ(Theme::pictureSize(dataURL("webp", lossy)), (std::pair{0x320, 0x110}));

    std::vector<std::uint8_t> lossless = webpHeader("VP8L");
    lossless[20] = 0x2F;
    // Two 14-bit fields are packed into one little-endian number. 99 and 49 give 0xC4063, stored
    // as 63 40 0C 00, and read back as 100 by 50.
    const std::uint32_t n = (99u) | (49u << 14);  // stored fields are one below the size
    for (int i = 0; i < 4; ++i) lossless[21 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    EXPECT_EQ(Theme::pictureSize(dataURL("webp", lossless)), (std::pair{100, 50}));

    std::vector<std::uint8_t> extended = webpHeader("VP8X");
    // The extended form has two 24-bit fields, low byte first, at offsets 24 and 27, each one
    // below the real size.
    extended[24] = 0xFF;  // width 255 + 1
    extended[27] = 0x00;
    extended[28] = 0x01;  // height 256 + 1
    EXPECT_EQ(Theme::pictureSize(dataURL("webp", extended)), (std::pair{256, 257}));
}

TEST(ThemePictureTest, RefusesWhatItCannotRead)
{
    // The scan marker 0xDA arrives before any frame marker, so no size is known and the reader has
    // to stop.
    std::vector<std::uint8_t> scanFirst{0xFF, 0xD8, 0xFF, 0xDA, 0, 12, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(Theme::pictureSize(dataURL("jpeg", scanFirst)));
    EXPECT_FALSE(Theme::pictureSize(dataURL("jpeg", pngHeader(10, 10))));
    EXPECT_FALSE(Theme::pictureSize(dataURL("png", pngHeader(0, 10))));
    std::vector<std::uint8_t> shortPNG = pngHeader(10, 10);
    // Height takes up offsets 20 to 23, so 23 bytes lack its last byte.
    shortPNG.resize(23);
    EXPECT_FALSE(Theme::pictureSize(dataURL("png", shortPNG)));
    // The byte at offset 20 stays zero where the lossless form needs 0x2F.
    std::vector<std::uint8_t> badLossless = webpHeader("VP8L");
    EXPECT_FALSE(Theme::pictureSize(dataURL("webp", badLossless)));
    EXPECT_FALSE(Theme::pictureSize("data:image/png;base64"));
    EXPECT_FALSE(Theme::pictureSize("data:image/png;base64,AAA"));
    std::vector<std::uint8_t> truncated = jpegHeader(0xC0, 10, 10);
    // Cuts the data inside the frame's length field, at offsets 23 and 24, before the size is
    // reached.
    truncated.resize(24);
    EXPECT_FALSE(Theme::pictureSize(dataURL("jpeg", truncated)));
}

TEST(ThemePictureTest, NormalizedPictureChecksLengthFormAndSide)
{
    EXPECT_EQ(Theme::normalizedPicture(std::nullopt), "");
    // 4096 is the largest side allowed; a single side of 4097 is enough to refuse the picture.
    const std::string largest = dataURL("png", pngHeader(4096, 4096));
    EXPECT_EQ(Theme::normalizedPicture(largest), largest);
    EXPECT_EQ(Theme::normalizedPicture(dataURL("png", pngHeader(4097, 10))), "");
    const std::string picture = dataURL("png", pngHeader(10, 10));
    EXPECT_EQ(Theme::normalizedPicture(picture.substr(0, 40) + "\n" + picture.substr(40)), "");
    EXPECT_EQ(Theme::normalizedPicture("data:image/gif;base64," + base64(pngHeader(10, 10))), "");
    EXPECT_EQ(Theme::normalizedPicture(picture + "\n"), "");

    // Padding the PNG with trailing bytes makes a data URL of an exact length.
    std::vector<std::uint8_t> padded = pngHeader(10, 10);
    const std::size_t prefix = std::string("data:image/png;base64,").size();
    // Only whole groups of three bytes are used, so the Base64 has no padding and its length is a
    // multiple of four. The result falls two characters short of the limit, and three more bytes
    // add four characters, which puts it two over. The assertion on the length stops the test if a
    // new limit leaves another remainder.
    padded.resize((Theme::maxPicture - prefix) / 4 * 3, 0);
    const std::string atLimit = dataURL("png", padded);
    ASSERT_EQ(atLimit.size(), Theme::maxPicture - 2);
    EXPECT_EQ(Theme::normalizedPicture(atLimit), atLimit);
    padded.resize(padded.size() + 3, 0);
    EXPECT_EQ(Theme::normalizedPicture(dataURL("png", padded)), "");
}

TEST(ThemeNormalizationTest, NormalizingAThemeAgainGivesTheSameTheme)
{
    for (const auto& preset : Theme::presets()) {
        // Going through JSON and back must lose no field, because the comparison covers the whole
        // theme, including extras that are set.
        const auto again = Theme::normalized(preset.json(true));
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, preset) << preset.id;
    }
    Theme custom = normalizedFrom(R"({"id":"custom:a","name":"Caf\u00e9","light":{"hover":"#12345678"},"glow":true})");
    EXPECT_EQ(*Theme::normalized(custom.json(true)), custom);
}

TEST(ThemeNormalizationTest, JsRoundTakesHalvesUp)
{
    EXPECT_EQ(Theme::jsRound(2.5), 3);
    // Halves go towards positive infinity, where std::round would give -3 for -2.5. The negative
    // angle rows above depend on this.
    EXPECT_EQ(Theme::jsRound(-2.5), -2);
    EXPECT_EQ(Theme::jsRound(-2.6), -3);
}

}  // namespace
}  // namespace tarnel
