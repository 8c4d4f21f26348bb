/*
 * Checks that draft lines can be read out of a JSON answer while it is still arriving. The tests
 * push text into a DraftLineReader, whole or in pieces, and compare the lines that each push
 * completes. The reader carries its place in the JSON from one push to the next, so a line may
 * begin in one piece and end in another.
 */
#include "core/drafting/DraftLineReader.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Line = StreamedDraftLine;

const std::string streamedAnswer = R"({"message": null, "customer": {"lines": [{"action": "add", "sku": "X1", "quantity": 1}]},
"lines": [
 {"action": "add", "sku": " B30_WS ", "quantity": 2, "price": 150, "reason": "you said {2} \"more\"", "source": "said", "area": "Sink wall"},
 {"action": "add", "sku": "B24_WS", "quantity": 2.5},
 {"action": "add", "sku": "B24_WS", "quantity": -1},
 {"action": "add", "sku": "B24_WS", "quantity": "3"},
 {"action": "add", "sku": "B24_WS", "quantity": true},
 {"action": "add", "sku": "   ", "quantity": 1},
 {"action": "remove", "sku": "B24_WS", "quantity": 1},
 {"action": "set", "sku": "W3036_WS", "quantity": 0, "source": "Assumed", "extra": {"nested": [1, {"a": "}"}]}},
 {"action": "add", "sku": "TK8_WS", "quantity": 2.0, "source": "assumed", "area": 7}
],
"pricing": {"action": "add", "sku": "B9", "quantity": 1}})";

// The source is matched exactly, so Assumed falls back to said, and the area 7 becomes empty
// because it isn't text.
std::vector<Line> expectedLines()
{
    return {Line{Line::Action::add, "B30_WS", 2, "Sink wall", "you said {2} \"more\"", "said"},
            Line{Line::Action::set, "W3036_WS", 0, "", "", "said"},
            Line{Line::Action::add, "TK8_WS", 2, "", "", "assumed"}};
}

TEST(DraftLineReader, ReadsTheLinesOfTheTopLevelArrayOnly)
{
    DraftLineReader reader;
    auto lines = reader.push(streamedAnswer);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], expectedLines()[0]);
    EXPECT_EQ(lines[1], expectedLines()[1]);
    EXPECT_EQ(lines[2], expectedLines()[2]);
    EXPECT_TRUE(lines[2].assumed());
    // The reader also keeps what it has handed out.
    EXPECT_EQ(reader.lines(), lines);
}

TEST(DraftLineReader, PiecesOfAnySizeGiveTheSameLinesEachOnce)
{
    DraftLineReader whole;
    auto expected = whole.push(streamedAnswer);
    // A size of 1 cuts inside every name and escape; for the last piece substr returns just what
    // is left.
    for (std::size_t size : {1U, 2U, 3U, 7U, 64U}) {
        DraftLineReader reader;
        std::vector<Line> lines;
        for (std::size_t start = 0; start < streamedAnswer.size(); start += size) {
            for (auto& line : reader.push(streamedAnswer.substr(start, size))) {
                lines.push_back(line);
            }
        }
        EXPECT_EQ(lines, expected) << size;
        EXPECT_TRUE(reader.push("").empty());
    }
}

TEST(DraftLineReader, TextBeforeTheAnswerAndEmptyArrays)
{
    DraftLineReader fenced;
    EXPECT_EQ(fenced.push("```json\n{\"lines\": [{\"action\": \"add\", \"sku\": \"B9\", \"quantity\": 1}]}\n```").size(),
              1U);
    DraftLineReader empty;
    EXPECT_TRUE(empty.push(R"({"lines": [], "questions": [{"action": "add", "sku": "B9", "quantity": 1}]})").empty());
    // Closing brackets before the first opening one must not upset the depth. The array is still
    // open after the first push, so the object in the second one counts.
    DraftLineReader stray;
    EXPECT_TRUE(stray.push("]]]}}} {\"lines\": [").empty());
    EXPECT_EQ(stray.push("{\"action\": \"add\", \"sku\": \"B9\", \"quantity\": 1}").size(), 1U);
}

}  // namespace
}  // namespace tarnel
