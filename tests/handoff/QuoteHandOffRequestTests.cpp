/*
 * Checks the hand-over of a quote from another program: a JSON body is read into a request, and an
 * inbox then holds one pending request at a time until it is taken. The reader tests build bodies
 * from demo catalog items and turn each outcome into one string, so accepted and refused bodies
 * can share a table. The inbox tests pass their own times to receive, so they don't wait on a real
 * clock. Within an inbox test the calls share one inbox, and each result depends on the calls
 * before it.
 */
#include "core/common/Json.h"
#include "core/demo/DemoData.h"
#include "core/handoff/QuoteHandOffInbox.h"
#include "core/handoff/QuoteHandOffRequest.h"
#include "core/quote/QuoteDraft.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

// A copy text Import reads, for the given SKUs of the demo catalog.
std::string quoteTextFor(const std::vector<std::string>& skus, const std::optional<std::string>& customer = std::nullopt)
{
    std::vector<QuoteDraftLine> lines;
    // The SKUs drive the outer loop, so the quote lines follow the caller's order and not the
    // catalog's. A SKU the demo catalog lacks adds no line and raises no error.
    for (const std::string& sku : skus)
        for (const InventoryItem& item : DemoData::items(Date::fromUnixSeconds(0)))
            if (item.sku == sku) lines.push_back(QuoteDraftLine::fromItem(item, std::nullopt, 1));
    QuoteDraft draft(lines);
    // Must come before plainText, because the name travels inside the text: the round-trip test
    // gets it back through customerName().
    if (customer) draft.setCustomer(BooksQuoteCustomer::unresolved(*customer, std::nullopt));
    return draft.plainText(std::string("USD"), 2);
}

std::string refusal(const std::string& body)
{
    // The request read returns is dropped, since the table needs just the outcome. Another kind of
    // exception isn't caught here and fails the test.
    try {
        QuoteHandOffRequest::read(body);
        return "ok";
    } catch (const QuoteHandOffError& error) {
        return error.message();
    }
}

std::string bodyWith(const std::string& linesJson, const std::string& text)
{
    // The text goes through writeJson, so its line breaks and quotes are escaped. linesJson is
    // pasted in as it stands, which lets a case pass null, an empty list or a badly shaped line.
    return R"({"quoteText":)" + writeJson(Json(text)) + R"(,"lines":)" + linesJson + "}";
}

TEST(QuoteHandOffRequest, ReaderRefusesInOrder)
{
    // Lists B30_WS and then B36_WS. A body with the same two SKUs in reverse, or with one of them
    // left out, is refused as a mismatch, so both order and count matter.
    const std::string text = quoteTextFor({"B30_WS", "B36_WS"});
    const std::string two = R"([{"sku":"B30_WS","quantity":"1"},{"sku":"B36_WS","quantity":"2"}])";
    const std::string longSKU(101, 'A');
    // Each pair is a body and the message it must give. Line numbers in messages count from 0, so
    // a bad third line is lines[2], and its shape is reported even though three lines can't match
    // a text of two. "b-30 ws" matches B30_WS, so case, hyphens and spaces don't make a mismatch.
    // Quantities aren't compared either: the same text passes with B36_WS at 2 and at 12.5.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1]", "The quote isn't a JSON object."},
        {"nope", "The quote isn't a JSON object."},
        {R"({"quoteText":"x"})", "The quote must have quoteText and lines, and nothing else."},
        {R"({"quoteText":"x","lines":[],"more":1})", "The quote must have quoteText and lines, and nothing else."},
        {R"({"quoteText":null,"lines":[]})", "quoteText must be text."},
        {bodyWith("null", text), "lines must list at least one SKU and quantity."},
        {bodyWith("[]", text), "lines must list at least one SKU and quantity."},
        {bodyWith(R"([{"sku":"B30_WS","quantity":"1"},{"sku":"B36_WS","quantity":"1"},{"sku":"X"}])", text),
         "lines[2] must have a sku and a quantity, and nothing else."},
        {bodyWith(R"([{"sku":"B30_WS","quantity":"1","x":1}])", text), "lines[0] must have a sku and a quantity, and nothing else."},
        {bodyWith(R"([{"sku":5,"quantity":"1"}])", text), "lines[0].sku must be text."},
        {bodyWith(R"([{"sku":" B30_WS","quantity":"1"}])", text), "lines[0].sku isn't a SKU."},
        {bodyWith(R"([{"sku":"","quantity":"1"}])", text), "lines[0].sku isn't a SKU."},
        {bodyWith(R"([{"sku":"B30\u200bWS","quantity":"1"}])", text), "lines[0].sku isn't a SKU."},
        {bodyWith(R"([{"sku":")" + longSKU + R"(","quantity":"1"}])", text), "lines[0].sku isn't a SKU."},
        {bodyWith(R"([{"sku":"B30_WS","quantity":2}])", text), "lines[0].quantity must be a number more than 0 and at most 100000, written as text."},
        {bodyWith(two, text), "ok"},
        {bodyWith(R"([{"sku":"b-30 ws","quantity":"1"},{"sku":"B36_WS","quantity":"12.5"}])", text), "ok"},
        {bodyWith(R"([{"sku":"B36_WS","quantity":"1"},{"sku":"B30_WS","quantity":"1"}])", text),
         "quoteText and lines don't list the same items."},
        {bodyWith(R"([{"sku":"B30_WS","quantity":"1"}])", text), "quoteText and lines don't list the same items."},
        {bodyWith(two, "hello"), "quoteText isn't a quote Import reads."},
        {bodyWith(two, std::string(50001, 'a')), "quoteText is longer than 50000 characters."},
    };
    // The body is cut to 120 characters in a failure message, because one case carries a text of
    // 50001.
    for (const auto& [body, expected] : cases) EXPECT_EQ(refusal(body), expected) << body.substr(0, 120);

    // Starts at the closing bracket because the expected message is built as "lines[0" plus this.
    const std::string suffix = "].quantity must be a number more than 0 and at most 100000, written as text.";
    // These sit just outside the rule: 100000.000001 is over the top by the smallest step,
    // 1.1234567 has seven decimals, and "1\n" shows that a trailing line break isn't ignored.
    for (const std::string quantity : {"0", "-1", ".5", "5.", "1,5", "1e3", "1234567", "1.1234567", "100000.000001", "1\n"})
        EXPECT_EQ(refusal(bodyWith(R"([{"sku":"B30_WS","quantity":)" + writeJson(Json(quantity)) + "}]", quoteTextFor({"B30_WS"}))),
                  "lines[0" + suffix)
            << quantity;
    // The accepted ends of the range: 100000 itself, and six decimals. The text lists B30_WS
    // alone, matching the single line, so a good quantity isn't hidden by a mismatch.
    for (const std::string quantity : {"100000", "0.000001", "12.5"})
        EXPECT_EQ(refusal(bodyWith(R"([{"sku":"B30_WS","quantity":)" + writeJson(Json(quantity)) + "}]", quoteTextFor({"B30_WS"}))), "ok")
            << quantity;
}

TEST(QuoteHandOffRequest, BodyRoundTripsAndListText)
{
    const QuoteHandOffRequest request{quoteTextFor({"B30_WS", "B36_WS"}, std::string("Dana Reyes")),
                                      {{"B30_WS", Decimal(2)}, {"B36_WS", *Decimal::parse("1.5")}}};
    // Keys come out in alphabetical order and quantities as JSON text, the form the reader
    // demands. The 55 characters stop just before the second quantity's digits.
    EXPECT_EQ(request.body().substr(0, 55), R"({"lines":[{"quantity":"2","sku":"B30_WS"},{"quantity":")");
    EXPECT_EQ(QuoteHandOffRequest::read(request.body()), request);
    EXPECT_EQ(request.listText(), "B30_WS x2\nB36_WS x1.5");
    EXPECT_EQ(request.customerName(), "Dana Reyes");
}

TEST(QuoteHandOffInbox, ShowsReplacesThrottlesAndTakes)
{
    const QuoteHandOffRequest request{quoteTextFor({"B30_WS"}), {{"B30_WS", Decimal(1)}}};
    const Date start = Date::fromUnixSeconds(1'000'000);
    QuoteHandOffInbox inbox;
    EXPECT_EQ(inbox.receive(request, start), QuoteHandOffDelivery::shown());
    EXPECT_EQ(inbox.pending()->id, 1);
    EXPECT_EQ(inbox.pending()->title(), "An AI assistant sent a quote with 1 line.");
    EXPECT_EQ(inbox.receive(request, start.advanced(5.0)), QuoteHandOffDelivery::replaced());
    EXPECT_EQ(inbox.pending()->id, 2);
    EXPECT_EQ(inbox.note(), std::string(QuoteHandOffInbox::replacedNote));
    // A full copy, so the comparison below shows that a throttled delivery changes neither the
    // pending request, its id nor the note.
    const QuoteHandOffInbox before = inbox;
    // One second after the accepted delivery at 5 is too soon; TenAMinute shows that two seconds
    // is enough.
    EXPECT_EQ(inbox.receive(request, start.advanced(6.0)), QuoteHandOffDelivery::throttled());
    EXPECT_EQ(inbox, before);
    // Id 1 was replaced by id 2, so taking it fails and leaves the newer request in place. Taking
    // 2 works once and also clears the note.
    EXPECT_FALSE(inbox.take(1));
    EXPECT_TRUE(inbox.take(2));
    EXPECT_FALSE(inbox.take(2));
    EXPECT_FALSE(inbox.note());
    // Shown and not replaced, because the take left nothing pending. The id is 3, so the throttled
    // delivery used up no number.
    EXPECT_EQ(inbox.receive(request, start.advanced(10.0)), QuoteHandOffDelivery::shown());
    EXPECT_EQ(inbox.pending()->id, 3);
}

TEST(QuoteHandOffInbox, TenAMinute)
{
    const QuoteHandOffRequest request{quoteTextFor({"B30_WS"}), {{"B30_WS", Decimal(1)}}};
    const Date start = Date::fromUnixSeconds(1'000'000);
    QuoteHandOffInbox inbox;
    // Ten deliveries, at 0, 2, ... 18 seconds, spaced so that the short-gap limit doesn't stop
    // them. Nothing is taken, yet replacing a request counts as delivered too.
    for (int second = 0; second <= 18; second += 2)
        EXPECT_TRUE(inbox.receive(request, start.advanced(double(second))).delivered()) << second;
    // The eleventh within a minute is refused. At 60 seconds the delivery made at 0 is exactly a
    // minute old and no longer counts against the ten.
    EXPECT_EQ(inbox.receive(request, start.advanced(20.0)), QuoteHandOffDelivery::throttled());
    EXPECT_TRUE(inbox.receive(request, start.advanced(60.0)).delivered());
}

TEST(QuoteHandOffDelivery, StatusWords)
{
    // The status is a fixed word, whatever reason refused was given.
    EXPECT_EQ(QuoteHandOffDelivery::refused("x").status(), "refused");
    EXPECT_FALSE(QuoteHandOffDelivery::refused("x").delivered());
    EXPECT_FALSE(QuoteHandOffDelivery::throttled().delivered());
    EXPECT_FALSE(QuoteHandOffDelivery::notRunning().delivered());
    EXPECT_EQ(QuoteHandOffDelivery::notRunning().status(), "notRunning");
}

}  // namespace
}  // namespace tarnel
