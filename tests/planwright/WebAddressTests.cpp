/*
 * Exercises address parsing, query decoding and form encoding on literal text, with no server
 * involved. Parsing gives an optional address whose parts stay as raw text; queryItems() decodes
 * them on demand and can fail even though the parse succeeded. percentEncoded() is told which
 * characters to keep, and form() joins escaped names and values into a body.
 */
#include "core/planwright/WebAddress.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(WebAddress, SplitsAnAddressIntoItsParts)
{
    const auto address = WebAddress::parse("https://user:secret@[::1]:8443/a/b?x=1&y#frag");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->scheme, "https");
    EXPECT_EQ(address->user, "user");
    EXPECT_EQ(address->password, "secret");
    EXPECT_EQ(address->host, "[::1]");
    EXPECT_EQ(address->port, "8443");
    EXPECT_EQ(address->path, "/a/b");
    EXPECT_EQ(address->query, "x=1&y");
    EXPECT_EQ(address->fragment, "frag");
}

TEST(WebAddress, TellsAbsentPartsFromEmptyOnes)
{
    const auto bare = WebAddress::parse("https://host");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->query);
    EXPECT_FALSE(bare->fragment);
    EXPECT_FALSE(bare->user);
    EXPECT_EQ(bare->path, "");

    EXPECT_FALSE(bare->port);

    // The separators are present with nothing between them, so the optional parts hold empty text
    // instead of no value. An empty query gives an empty item list, not a failure.
    const auto empty = WebAddress::parse("https://@host:?#");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->user, "");
    EXPECT_EQ(empty->port, "");
    EXPECT_EQ(empty->query, "");
    EXPECT_EQ(empty->fragment, "");
    EXPECT_EQ(empty->queryItems(), std::vector<WebAddress::QueryItem>{});
}

TEST(WebAddress, RefusesMalformedText)
{
    for (const char* text : {"https://host/a b", "https://host/%zz", "https://host/%4", "https://host:80a",
                             "https://[::1/x", "https://host/#a#b", "https://hôst", "1http://host"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WebAddress::parse(text));
    }
}

TEST(WebAddress, DecodesQueryItemsInOrder)
{
    // The plus sign stays a plus, since only percent escapes are decoded. A name without "=" has
    // no value, while "b=" has an empty one.
    const auto address = WebAddress::parse("x://h/p?b=2&a=%C3%A9+x&flag&=v&b=");
    ASSERT_TRUE(address);
    const std::vector<WebAddress::QueryItem> expected = {
        {"b", "2"}, {"a", "é+x"}, {"flag", std::nullopt}, {"", "v"}, {"b", ""}};
    EXPECT_EQ(address->queryItems(), expected);
    // %FF is a well-formed escape, so parsing succeeds; the byte isn't valid UTF-8, so decoding
    // the items fails.
    EXPECT_FALSE(WebAddress::parse("x://h/p?a=%FF")->queryItems());
}

TEST(WebAddress, PercentEncodesAllButLettersDigitsAndTheKeptCharacters)
{
    EXPECT_EQ(WebAddress::percentEncoded("a b+c/é~", "-._~"), "a%20b%2Bc%2F%C3%A9~");
    EXPECT_EQ(WebAddress::percentEncoded("a/b:c", "/:"), "a/b:c");
}

// The one form encoder of the program serves the sign-in's token requests and every other form body.
TEST(FormBodyTest, KeepsOnlyUnreservedCharactersInNameOrder)
{
    EXPECT_EQ(WebAddress::form({{"b", "x y"}, {"a", "1+2"}}), "a=1%2B2&b=x%20y");
    EXPECT_EQ(WebAddress::form({}), "");
    // Names are escaped as values are; otherwise the & and = in this name would read as
    // separators.
    EXPECT_EQ(WebAddress::form({{"k&=", "~-._!*'()é"}}), "k%26%3D=~-._%21%2A%27%28%29%C3%A9");
}

}  // namespace
}  // namespace tarnel
