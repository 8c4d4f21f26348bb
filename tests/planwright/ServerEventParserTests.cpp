/*
 * Checks that ServerEventParser turns a stream of server-sent event bytes into the same events
 * however the bytes are cut into chunks. The table feeds chunks through one parser and compares
 * the completed events; the later tests cover the size limit and what finish leaves behind. The
 * parser carries state from push to push: the unfinished line and event, a carriage return
 * awaiting its line feed, and whether the start of the stream has passed.
 */
#include "core/planwright/ServerEventParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnel {
namespace {

using Events = std::vector<ServerEvent>;

// Feeds the chunks in order and collects every event they complete.
Events parse(const std::vector<std::string>& chunks)
{
    // A single parser takes all chunks, since a line break, a byte order mark or a character may
    // be split between two of them. Finish isn't called, so an event still open at the end simply
    // doesn't appear.
    ServerEventParser parser;
    Events events;
    for (const auto& chunk : chunks) {
        auto completed = parser.pushBytes(chunk);
        events.insert(events.end(), completed.begin(), completed.end());
    }
    return events;
}

struct ParserCase {
    // Becomes the test's name suffix, so it must be unique in the table and made of characters
    // GoogleTest allows there.
    const char* name;
    std::vector<std::string> chunks;
    Events events;
};

class ServerEventParserCases : public ::testing::TestWithParam<ParserCase> {};

TEST_P(ServerEventParserCases, GivesTheEvents) { EXPECT_EQ(parse(GetParam().chunks), GetParam().events); }

// Some literals are split right after a hex escape because the escape takes in all hex digits that
// follow: joined, "\xBF" would swallow the "da" of "data". The mark on a later line becomes part
// of the field name, so that line is an unknown field and its "y" is lost.
INSTANTIATE_TEST_SUITE_P(
    Lines, ServerEventParserCases,
    ::testing::Values(
        ParserCase{"CRLF", {"data: a\r\ndata: b\r\n\r\n"}, {{"message", "a\nb"}}},
        ParserCase{"LF", {"data: a\ndata: b\n\n"}, {{"message", "a\nb"}}},
        ParserCase{"CR", {"data: a\rdata: b\r\r"}, {{"message", "a\nb"}}},
        ParserCase{"CRLFSplitBetweenChunks", {"data: a\r", "\n", "\r", "\n"}, {{"message", "a"}}},
        ParserCase{"CRThenLFAtChunkStartIsOneBreak", {"data: a\r", "\ndata: b\r", "\n\r\n"}, {{"message", "a\nb"}}},
        ParserCase{"CRCRIsTwoBreaks", {"data: a\r\r"}, {{"message", "a"}}},
        ParserCase{"ByteOrderMarkDropped",
                   {"\xEF\xBB\xBF"
                    "data: x\n\n"},
                   {{"message", "x"}}},
        ParserCase{"ByteOrderMarkInThreeChunks",
                   {"\xEF", "\xBB",
                    "\xBF"
                    "data: x\n\n"},
                   {{"message", "x"}}},
        ParserCase{"ByteOrderMarkOnALaterLineKept",
                   {"data: x\n\xEF\xBB\xBF"
                    "data: y\n\n"},
                   {{"message", "x"}}},
        ParserCase{"DataWithoutColonIsEmpty", {"data\n\n"}, {{"message", ""}}},
        ParserCase{"NoSpaceAfterColon", {"data:x\n\n"}, {{"message", "x"}}},
        ParserCase{"OnlyOneSpaceRemoved", {"data:  x\n\n"}, {{"message", " x"}}},
        ParserCase{"NamedEvent", {"event: delta\ndata: {\"text\":\"hi\"}\n\n"}, {{"delta", "{\"text\":\"hi\"}"}}},
        ParserCase{"LastEventNameWins", {"event: a\nevent: b\ndata: x\n\n"}, {{"b", "x"}}},
        ParserCase{"FieldNamesAreCaseSensitive", {"Event: delta\ndata: x\n\n"}, {{"message", "x"}}},
        ParserCase{"EventWithoutDataIsNotDispatchedNorCarried", {"event: delta\n\ndata: x\n\n"}, {{"message", "x"}}},
        ParserCase{
            "CommentsAndOtherFieldsIgnored", {": keep-alive\nid: 7\nretry: 10\ndata: x\n\n"}, {{"message", "x"}}},
        ParserCase{"TwoByteCharacterSplitBetweenChunks", {"data: caf\xC3", "\xA9\n\n"}, {{"message", "café"}}},
        ParserCase{"InvalidByteReplaced",
                   {"data: a\xFF"
                    "b\n\n"},
                   {{"message", "a\uFFFDb"}}},
        ParserCase{"LastEventWithoutBlankLineIsLost", {"data: a\n\ndata: b\n"}, {{"message", "a"}}},
        ParserCase{
            "TwoEventsInOneChunk", {"data: a\n\nevent: done\ndata: {}\n\n"}, {{"message", "a"}, {"done", "{}"}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ServerEventParser, ALineOrAnEventPastTheLimitIsRefused)
{
    ServerEventParser atTheLimit(8);
    // "data: ab" is exactly 8 characters, so the limit is inclusive and counts the field name but
    // not the line break.
    EXPECT_EQ(atTheLimit.pushBytes("data: ab\n\n"), (Events{{"message", "ab"}}));

    ServerEventParser longLine(8);
    longLine.pushBytes("data: ab");
    // The ninth character is refused before any line break arrives, which keeps an endless line
    // from piling up in memory.
    EXPECT_THROW(longLine.pushBytes("c"), ServerEventParser::TooLong);

    // Short lines that add up to one endless event are refused as well.
    ServerEventParser longEvent(8);
    // Each line fits the limit of 8, and the two together pass although they are 16 characters
    // long, so the event isn't measured by its raw lines. The third data line is the one that goes
    // over.
    longEvent.pushBytes("data: ab\ndata: cd\n");
    EXPECT_THROW(longEvent.pushBytes("data: ef\n"), ServerEventParser::TooLong);
}

TEST(ServerEventParser, FinishDropsTheUnfinishedEventAndGivesNothing)
{
    ServerEventParser parser;
    EXPECT_TRUE(parser.push("event: delta\ndata: a\n").empty());

    EXPECT_TRUE(parser.finish().empty());
    // Nothing of the dropped event is left to join the next one.
    EXPECT_EQ(parser.push("data: b\n\n"), (Events{{"message", "b"}}));
}

TEST(ServerEventParser, FinishKeepsTheByteOrderMarkSettled)
{
    // Finish doesn't return the parser to the start of a stream. The marked line is therefore an
    // unknown field, and the blank line after it has no data to dispatch.
    ServerEventParser parser;
    EXPECT_TRUE(parser.push("data: a\n").empty());
    EXPECT_TRUE(parser.finish().empty());

    // The first line is behind us, so a mark now stays in front of the field name.
    EXPECT_TRUE(parser
                    .push("\xEF\xBB\xBF"
                          "data: b\n\n")
                    .empty());
}

TEST(ServerEventParser, FinishForgetsAPendingCarriageReturn)
{
    ServerEventParser parser;
    EXPECT_TRUE(parser.push("data: a\r").empty());
    parser.finish();

    // The LF is now a line break of its own: an empty line, which dispatches nothing (no data).
    EXPECT_EQ(parser.push("\ndata: b\n\n"), (Events{{"message", "b"}}));
}

}  // namespace
}  // namespace tarnel
