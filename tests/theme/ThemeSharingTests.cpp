/*
 * Follows a theme out of the program and back in. sample() builds a theme, which is written as a
 * share code, a file or JSON, read again by Theme::fromText and compared with asImported(), since
 * an import replaces the id. The remaining tests cover the Base64URL layer below the share code
 * and the texts that must give no theme.
 */
#include "core/theme/Base64URL.h"
#include "core/theme/Theme.h"
#include "core/theme/ThemeJSON.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnel {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

Theme sample()
{
    Theme theme = *Theme::preset("preset:sunset");
    theme.id = "custom:sample";
    // The accent and the emoji take several bytes each in UTF-8, so the round trip also covers
    // text beyond ASCII.
    theme.name = "Caf\u00e9 \U0001F600";
    theme.light.setExtra(ThemeExtraColorKey::scrim, "#00000080");
    return theme;
}

Theme asImported(Theme theme)
{
    // Reading gives the theme the fixed imported id, so the expected value needs the same id
    // before whole themes can be compared.
    theme.id = std::string(Theme::importedID);
    return theme;
}

TEST(Base64URLTest, EncodesAndDecodesWithoutPadding)
{
    // Empty text is a successful decode to no bytes, unlike a lone "A", whose six bits cannot fill
    // a byte.
    EXPECT_EQ(Base64URL::decode(""), std::vector<std::uint8_t>{});
    EXPECT_FALSE(Base64URL::decode("A"));
    EXPECT_EQ(Base64URL::decode("AA"), std::vector<std::uint8_t>{0});
    EXPECT_FALSE(Base64URL::decode("AB=="));
    EXPECT_FALSE(Base64URL::decode("AB+/"));
    EXPECT_EQ(Base64URL::decode("YWJj"), bytesOf("abc"));
    EXPECT_EQ(Base64URL::encode(bytesOf("abc")), "YWJj");
    EXPECT_EQ(Base64URL::encode(std::vector<std::uint8_t>{255}), "_w");
    // The bits 11111011 11111111 split into 62, 63 and, padded with two zeros, 60, which gives
    // "-_8" and so covers both characters that differ from ordinary Base64.
    EXPECT_EQ(Base64URL::encode(std::vector<std::uint8_t>{251, 255}), "-_8");
    EXPECT_EQ(Base64URL::encode({}), "");
    EXPECT_EQ(Base64URL::decode("-_8"), (std::vector<std::uint8_t>{251, 255}));
}

TEST(ThemeSharingTest, ShareCodeFileAndJSONAllImportTheSameTheme)
{
    const Theme theme = sample();
    const std::string code = theme.shareCode();
    ASSERT_TRUE(code.starts_with("brimmoral-theme:v1."));
    const std::string run = code.substr(Theme::sharePrefix.size());
    EXPECT_TRUE(std::all_of(run.begin(), run.end(), Base64URL::isAlphabetCharacter));
    // The run after the prefix is plain canonical JSON in Base64URL, without the id.
    EXPECT_EQ(Base64URL::decode(run), bytesOf(theme.json(false).canonical()));

    EXPECT_EQ(Theme::fromText(code), asImported(theme));
    EXPECT_EQ(Theme::fromText(theme.file()), asImported(theme));
    EXPECT_EQ(Theme::fromText(theme.json(true).canonical()), asImported(theme));
    EXPECT_TRUE(theme.file().ends_with("}\n"));
    EXPECT_EQ(theme.file(), theme.json(false).pretty() + "\n");
    EXPECT_EQ(theme.file().find("\"id\""), std::string::npos);
}

TEST(ThemeSharingTest, FindsACodeInsideASentence)
{
    const Theme theme = sample();
    // The code touches the colon before it, and the comma, being outside the alphabet, ends the
    // run.
    EXPECT_EQ(Theme::fromText("Try this:" + theme.shareCode() + ", it's lovely!"), asImported(theme));
    // A first code that gives no theme must not stop the search for a later one.
    EXPECT_EQ(Theme::fromText("brimmoral-theme:v1.abc " + theme.shareCode()), asImported(theme));
    EXPECT_FALSE(Theme::fromText("brimmoral-theme:v1.abcdefg"));
}

TEST(ThemeSharingTest, ABrokenCodeIsNeverRetriedAsJSON)
{
    // A valid JSON object that also holds a code whose run does not decode.
    EXPECT_FALSE(Theme::fromText(R"({"name":"brimmoral-theme:v1.abcdefghi"})"));
    // These bytes never occur in UTF-8, so the run decodes but is no text; the array below is
    // valid JSON but no object.
    const std::string notUTF8 = Base64URL::encode(std::vector<std::uint8_t>{0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA});
    EXPECT_FALSE(Theme::fromText("brimmoral-theme:v1." + notUTF8));
    EXPECT_FALSE(Theme::fromText("brimmoral-theme:v1." + Base64URL::encode(bytesOf("[1,2,3,4,5]"))));
}

TEST(ThemeSharingTest, ReadsJSONObjectsOnly)
{
    const auto empty = Theme::fromText(" \n{} \n");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->name, "Untitled theme");
    EXPECT_EQ(empty->id, "custom:imported");
    for (const char* text : {"[]", "1", "null", "", "not a theme"}) EXPECT_FALSE(Theme::fromText(text)) << text;
}

TEST(ThemeSharingTest, RefusesTextsBeyondTheImportLimit)
{
    const std::string code = sample().shareCode();
    // Fills the text to exactly the limit. One more space is refused although the code itself is
    // unchanged, so the limit counts the whole text.
    std::string padded = code + std::string(Theme::maxImportLength - code.size(), ' ');
    EXPECT_TRUE(Theme::fromText(padded));
    padded += ' ';
    EXPECT_FALSE(Theme::fromText(padded));
}

}  // namespace
}  // namespace tarnel
