/*
 * Checks the limits on what goes into a link body: texts clipped by UTF-16 units, the panel state
 * with its rows, detail and quote, and the short handles that stand for identifiers. States are
 * built from oversized values, then read back through their accessors and through json(), which
 * writes absent parts as null. Two tests also pass that JSON to wellFormedLinkBody; they first
 * assert that jq is present, so without it they fail rather than skip.
 */
#include "support/ChatGPTBodyCheck.h"

#include "core/chatgpt/ChatGPTAnswer.h"
#include "core/chatgpt/ChatGPTControl.h"
#include "core/chatgpt/ChatGPTHandles.h"
#include "core/chatgpt/ChatGPTState.h"
#include "core/common/Text.h"
#include "support/NeededTools.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace tarnel::testing {
namespace {

// For an ASCII letter the count is the length both in bytes and in UTF-16 units.
std::string units(std::size_t count, char letter = 'a') { return std::string(count, letter); }

ChatGPTState emptyState(std::int64_t count = 0, std::optional<std::int64_t> selected = std::nullopt, bool demo = false)
{
    return ChatGPTState(SearchMode::items, "", count, selected, {}, std::nullopt, std::nullopt, std::nullopt, false,
                        demo);
}

TEST(ChatGPTControlText, ClipCountsUnitsKeepsScalarsAndMarksTheCut)
{
    const std::string emoji = "\U0001F600";  // two UTF-16 units
    // A cut leaves one unit for the ellipsis, so 250 letters with a limit of 200 become 199 and
    // the mark. After 198 letters only one unit is left and the emoji needs two: it is dropped
    // whole, and the "b" behind it is not taken though it would fit, which gives 199 units. After
    // 197 letters the emoji fits exactly: 197 + 2 + 1 = 200.
    struct Case {
        const char* name;
        std::string text;
        std::size_t max;
        std::string expected;
    } cases[] = {
        {"short text unchanged", "cabinet", 200, "cabinet"},
        {"exactly the limit unchanged", units(200), 200, units(200)},
        {"long text cut to max", units(250), 200, units(199) + "\u2026"},
        {"emoji halves not split", units(198) + emoji + "bb", 200, units(198) + "\u2026"},
        {"later shorter scalar not taken", units(197) + emoji + "b" + units(10), 200, units(197) + emoji + "\u2026"},
        {"empty", "", 5, ""},
    };
    for (const auto& c : cases) {
        const auto clipped = ChatGPTControl::clip(c.text, c.max);
        EXPECT_EQ(clipped, c.expected) << c.name;
        // Measured in UTF-16 units, because the byte length can exceed the limit: the ellipsis
        // alone takes three bytes in UTF-8.
        EXPECT_LE(text::utf16Length(clipped), c.max) << c.name;
    }
}

TEST(ChatGPTControlText, SearchTextCollapsesWhiteSpace)
{
    EXPECT_EQ(ChatGPTControl::searchText("  base\t\tcabinet\n\n 30  "), "base cabinet 30");
    EXPECT_EQ(ChatGPTControl::searchText(" \t\n "), "");
    EXPECT_EQ(ChatGPTControl::searchText("B30"), "B30");
}

TEST(ChatGPTControlText, StarterLinkCarriesThePromptPercentEncoded)
{
    const auto& link = ChatGPTControl::link();
    // A search backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    ASSERT_EQ(link.rfind("https://", 0), 0u);
    const auto query = link.find("/?q=");
    ASSERT_NE(query, std::string::npos);
    // Skips the four characters of "/?q=". All that follows must be the prompt: a second parameter
    // would bring in & and =, which the character set below does not allow.
    const auto encoded = link.substr(query + 4);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!~*'()%"),
              std::string::npos);
    EXPECT_NE(encoded.find("Use%20the%20Brimmoral%20Planwright"), std::string::npos);
    // The apostrophe is left as it is, while spaces and the colon are written as %20 and %3A.
    EXPECT_NE(encoded.find("Don't%20read"), std::string::npos);
    EXPECT_NE(encoded.find("customer%3A%20show"), std::string::npos);
    EXPECT_TRUE(ChatGPTControl::prompt.ends_with("Say when you are ready."));
}

TEST(ChatGPTStateBounds, NumbersAreBoundedAndSelectionKeptOnlyOnTheList)
{
    // The count is held between 0 and 1,000,000, so -3 becomes 0. A selection is kept from 1 to
    // 5000 and is null otherwise. It is not compared with the count: in the first row, 1 stays
    // selected beside a count of 0.
    struct Case {
        std::int64_t count;
        std::optional<std::int64_t> selected;
        std::int64_t countWritten;
        Json selectedWritten;
    } cases[] = {
        {-3, 1, 0, 1},       {2'000'000, 5000, 1'000'000, 5000}, {7, 0, 7, nullptr}, {7, 5001, 7, nullptr},
        {7, {}, 7, nullptr},
    };
    for (const auto& c : cases) {
        const auto json = emptyState(c.count, c.selected).json();
        EXPECT_EQ(json["count"], c.countWritten);
        EXPECT_EQ(json["selected"], c.selectedWritten);
    }
}

TEST(ChatGPTStateBounds, RowsLinesAndTextsAreCutToTheirLimits)
{
    ASSERT_EQ(missingProgram("jq", "jq"), "");
    std::vector<ChatGPTRow> rows;
    for (int n = 0; n <= 30; ++n) rows.push_back({n, units(50, 'i'), units(250, 't'), "sub", "info"});
    // Row numbers run from 1 to 5000, so this row and the one numbered 0 are left out before the
    // list is cut. Of the 30 rows that remain the first 20 are kept, which is why the kept rows
    // run from 1 to 20.
    rows.push_back({5001, "late", "", "", ""});
    ChatGPTState::Detail detail{units(220, 'd'), {}};
    for (int i = 0; i < 60; ++i) detail.lines.push_back(i == 0 ? units(400, 'l') : "line " + std::to_string(i));
    // 25,000 is the quote's own line count, given apart from its lines. It is held at 10,000 and
    // does not follow the 40 lines that are kept.
    ChatGPTState::Quote quote{true, units(300, 'c'), 25'000, {}, units(80, '9')};
    for (int n = 1; n <= 45; ++n) {
        quote.lines.push_back(
            {n, "h" + std::to_string(n), units(120, 's'), units(210, 'n'), units(30, '1'), units(50, '2')});
    }
    const ChatGPTState state(SearchMode::salesOrders, units(230, 'q'), 31, 3, rows, detail, quote, units(70, 'o'), true,
                             true);

    ASSERT_EQ(state.rows().size(), 20u);
    EXPECT_EQ(state.rows().front().n, 1);
    EXPECT_EQ(state.rows().back().n, 20);
    EXPECT_EQ(text::utf16Length(state.rows().front().id), 40u);
    EXPECT_EQ(text::utf16Length(state.rows().front().title), 200u);
    EXPECT_EQ(state.detail()->lines.size(), 40u);
    // The clipped line is 300 units long with its mark. The 60 lines are cut to the first 40,
    // numbered 0 to 39.
    EXPECT_EQ(state.detail()->lines.front(), units(299, 'l') + "\u2026");
    EXPECT_EQ(state.detail()->lines.back(), "line 39");
    EXPECT_EQ(state.quote()->lines.size(), 40u);
    EXPECT_EQ(state.quote()->lineCount, 10'000);
    EXPECT_EQ(text::utf16Length(*state.quote()->customer), 200u);
    EXPECT_EQ(text::utf16Length(state.quote()->lines.front().sku), 100u);
    EXPECT_EQ(text::utf16Length(state.quote()->lines.front().quantity), 20u);
    EXPECT_EQ(text::utf16Length(state.quote()->lines.front().amount), 40u);
    EXPECT_EQ(text::utf16Length(state.quote()->total), 60u);
    EXPECT_EQ(text::utf16Length(*state.overlay()), 60u);
    EXPECT_EQ(text::utf16Length(state.search()), 200u);

    const auto json = state.json();
    EXPECT_EQ(json["mode"], "salesOrders");
    EXPECT_EQ(json["demo"], true);
    EXPECT_EQ(json["quote"]["lineCount"], 10'000);
    EXPECT_TRUE(wellFormedLinkBody({{"id", "link"}, {"state", json}}));
}

TEST(ChatGPTStateBounds, AbsentValuesAreWrittenAsNullAndDemoOnlyWhenOn)
{
    ASSERT_EQ(missingProgram("jq", "jq"), "");
    const auto plain = emptyState().json();
    // at() throws on a missing key, so this tells a written null from a key that was left out.
    for (const auto* key : {"selected", "detail", "quote", "overlay"}) EXPECT_TRUE(plain.at(key).is_null()) << key;
    EXPECT_FALSE(plain.contains("demo"));
    EXPECT_EQ(plain["rows"], Json::array());
    EXPECT_EQ(plain["modeTitle"], "Items");
    EXPECT_TRUE(wellFormedLinkBody({{"id", "link"}, {"state", plain}}));

    const ChatGPTState withQuote(SearchMode::customers, "", 0, std::nullopt, {}, std::nullopt,
                                 ChatGPTState::Quote{false, std::nullopt, 0, {}, "$0.00"}, std::nullopt, true, true);
    EXPECT_TRUE(withQuote.json()["quote"]["customer"].is_null());
    EXPECT_EQ(withQuote.json()["demo"], true);
    const ChatGPTAnswer answer{.ok = true, .note = std::nullopt, .state = withQuote};
    EXPECT_EQ(answer, (ChatGPTAnswer{.ok = true, .note = std::nullopt, .state = withQuote}));
}

TEST(ChatGPTHandleTable, HandlesAreStableCountedInBase36AndKeptApartByKind)
{
    ChatGPTHandles handles("p-");
    EXPECT_EQ(handles.handle("item", "100"), "p-0");
    EXPECT_EQ(handles.handle("item", "100"), "p-0");
    // The same identifier under another kind gets a handle of its own. The kinds share one
    // counter, so it is p-1 and not another p-0.
    EXPECT_EQ(handles.handle("customer", "100"), "p-1");
    std::vector<std::string> drawn;
    // These are handles number 2 to 36, counted from zero. Index 8 is therefore number 10, written
    // "a", and the last is number 36, the first to need two digits: "10".
    for (int i = 2; i < 37; ++i) drawn.push_back(handles.handle("line", std::to_string(i)));
    EXPECT_EQ(drawn.at(8), "p-a");    // the eleventh handle
    EXPECT_EQ(drawn.back(), "p-10");  // the thirty-seventh
    EXPECT_EQ(ChatGPTHandles("").handle("item", "x"), "0");
}

TEST(ChatGPTHandleTable, RandomPrefixesAreSixLowerCaseLettersOrDigits)
{
    std::set<std::string> prefixes;
    for (int i = 0; i < 20; ++i) {
        ChatGPTHandles handles;
        const auto& prefix = handles.prefix();
        ASSERT_EQ(prefix.size(), 6u);
        EXPECT_EQ(prefix.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << prefix;
        prefixes.insert(prefix);
    }
    // Six places of 36 characters give 2,176,782,336 prefixes, so twenty equal ones would mean
    // that the prefix is fixed. The test asks for no more than two different ones, since a single
    // repeat is possible.
    EXPECT_GT(prefixes.size(), 1u);
}

}  // namespace
}  // namespace tarnel::testing
