/*
 * Holds the fast reader of sales history pages to the results of the full path, which parses the
 * JSON first and then builds the page. A table of answers runs through both: where the fast reader
 * gives a page, the full path must give an equal one, and where it gives nothing, the full path
 * decides between a page and an error. A second test fixes the values of single fields, since a
 * comparison alone would miss a mistake both readers share.
 */
#include "core/common/Json.h"
#include "core/history/SalesHistory.h"
#include "core/history/SalesHistoryReader.h"
#include "core/planwright/PlanwrightError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <variant>

namespace tarnel {
namespace {

// What the full path makes of an answer's text: no JSON object (the client's own error), the
// history's unreadable error, or the page.
enum class Refusal { noObject, unreadable };
using Outcome = std::variant<Refusal, SalesHistoryPage>;

// Serves as the reference the fast reader is measured against. A PlanwrightError other than the
// history's unreadable one is reported as a failure on the spot, and an exception of another type
// escapes and fails the test.
Outcome fullyRead(const std::string& text)
{
    const auto answer = parseJson(text);
    // Texts such as "[]" and "null" parse without error but are no object, so they must stop here
    // before pageOf.
    if (!answer || !answer->is_object()) return Refusal::noObject;
    try {
        return SalesHistoryReader::pageOf(*answer);
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, SalesHistory::unreadable()) << text;
        return Refusal::unreadable;
    }
}

// The second argument lands between the closing bracket of the entries and the closing brace, so
// it must be empty or start with a comma.
std::string pageWith(const std::string& entries, const std::string& rest = R"(,"next":1700,"checkouts":true)")
{
    return R"({"entries":[)" + entries + "]" + rest + "}";
}

// Several values carry outer spaces, and the currency is lower case, so the entry also exercises
// trimming and upper-casing.
const std::string fullEntry =
    R"({"id":" e1 ","amount":"1240.50","kind":"checkout","state":"done","stateTitle":" Recorded ","number":"QT-7",
        "customerName":"Harbor Lane","currency":" usd ","quoteId":"91","invoiceId":"81","invoiceNumber":"INV-7",
        "salesOrderNumber":"SO-7","creditNoteNumber":"CN-7","salesReturnNumber":"RMA-7",
        "exchangeInvoiceNumber":"INV-8","registerInvoice":"TN-7","receipt":"R-7","problem":" Check the deposit. ",
        "ownerName":"Sam","mine":true,"createdAt":"2026-12-19T15:04:05.250Z"})";

// Takes a string as the piece because "é" is more than one byte in UTF-8, which the fill
// constructor of std::string could not repeat.
std::string repeated(const std::string& piece, int times)
{
    std::string made;
    for (int each = 0; each < times; ++each) made += piece;
    return made;
}

// Whatever the fast reader reads, it reads as the full path does; every answer it leaves, the full
// path reads or refuses with its own error, so users see the same page or the same sentence.
TEST(SalesHistoryReader, ReadsAsTheFullPathOrLeavesTheAnswer)
{
    // A false here means that the fast reader returns nothing, which is not always an error: a
    // repeated key is left to the full path, which keeps the last one and still reads a page. The
    // 64 limit on ids counts characters as a reader sees them. 64 times "é" passes at 128 bytes,
    // and so does 64 times "e" with a combining accent at 128 code points, while 65 times "é" is
    // refused.
    struct Case {
        std::string text;
        bool direct;
    } cases[] = {
        {pageWith(fullEntry), true},
        {pageWith(fullEntry + "," + R"({"id":"e2","amount":12.5})", R"(,"next":"12","refunds":"TRUE","x":[{"y":[1,null]}])"), true},
        {pageWith("", R"(,"next":null)"), true},
        {pageWith(""), true},
        {R"({"entries":[],"next":1.9e3,"checkouts":"yes","refunds":1})", true},
        // Escapes and text beyond ASCII.
        {pageWith(R"({"id":"caf\u00e9 \"7\"\n","amount":"5","customerName":"Caf\u00e9 Nord \ud83d\ude00","number":"\u0391-1"})"), true},
        {pageWith(R"({"id":"Müller–Øst 東京","amount":"-3.10","customerName":"Zoë Ångström","ownerName":"\t"})"), true},
        {pageWith(R"({"id":")" + repeated("é", 64) + R"(","amount":"1"})"), true},
        {pageWith(R"({"id":")" + repeated("e\u0301", 64) + R"(","amount":"1"})"), true},
        // Missing fields, and fields of another type, read as absent; numbers read as their text.
        {pageWith(R"({"id":"e3","amount":"0"})"), true},
        {pageWith(R"({"id":42,"amount":7,"kind":"Refund","currency":"","stateTitle":"   ","quoteId":" ","invoiceId":12.50,
                      "customerName":{"name":"x"},"number":["QT-1"],"ownerName":true,"mine":"TRUE","createdAt":null})"), true},
        {pageWith(R"({"id":"e4","amount":"12.50","mine":1,"problem":false,"receipt":0.1})"), true},
        {pageWith(R"({"id":"e4","amount":" 1e3 ","number":-0,"receipt":1E-2,"invoiceId":123456789012345678901})"), true},
        {pageWith(R"({"id":"e5","amount":"1","extra":{"deep":[{"a":[1,2.5,"x",null,true]}]},"more":[]})"), true},
        // Malformed amounts and ids: the whole page is refused.
        {pageWith(R"({"id":"e6"})"), false},
        {pageWith(R"({"id":"e6","amount":null})"), false},
        {pageWith(R"({"id":"e6","amount":true})"), false},
        {pageWith(R"({"id":"e6","amount":"12,50"})"), false},
        {pageWith(R"({"id":"e6","amount":"twelve"})"), false},
        {pageWith(R"({"id":"e6","amount":""})"), false},
        {pageWith(R"({"id":"e6","amount":{"value":"1"}})"), false},
        {pageWith(R"({"id":"e6","amount":1e400})"), false},
        {pageWith(R"({"id":"   ","amount":"1"})"), false},
        {pageWith(R"({"amount":"1"})"), false},
        {pageWith(R"({"id":")" + repeated("é", 65) + R"(","amount":"1"})"), false},
        {pageWith(fullEntry + R"(,{"id":"e7","amount":"x"})"), false},
        // A repeated key: the full reader keeps the last one.
        {pageWith(R"({"id":"a","id":"b","amount":"1"})"), false},
        {R"({"entries":[],"entries":[{"id":"a","amount":"1"}]})", false},
        {R"({"entries":[{"id":"a","amount":"1"}],"next":1,"next":2})", false},
        // Unreadable pages, partial ones and text that is no JSON object.
        {"{}", false},
        {R"({"next":5})", false},
        {R"({"entries":{}})", false},
        {R"({"entries":[1]})", false},
        {R"({"entries":[{"id":"a","amount":"1"},"b"]})", false},
        {R"({"entries":null})", false},
        {pageWith(fullEntry).substr(0, 120), false},
        {pageWith(fullEntry) + " {}", false},
        {pageWith(fullEntry) + ",", false},
        {R"({"entries":[{"id":"a","amount":"1",}]})", false},
        {R"({"entries":[{"id":"a\x","amount":"1"}]})", false},
        {"[]", false},
        {"", false},
        {"null", false},
    };
    for (const auto& each : cases) {
        // The fast reader gets a copy of its own, so the full path and the failure messages work
        // on the text as given, whatever happens to the copy.
        std::string body = each.text;
        const auto fast = SalesHistoryReader::page(body);
        EXPECT_EQ(fast.has_value(), each.direct) << each.text;
        // Runs even where the fast reader gave nothing, because fullyRead itself checks that a
        // refusal carries the right error.
        const Outcome full = fullyRead(each.text);
        if (!fast) continue;
        // std::get below throws when the variant holds a refusal, so the test stops here with the
        // text in its message.
        ASSERT_TRUE(std::holds_alternative<SalesHistoryPage>(full)) << each.text;
        EXPECT_EQ(*fast, std::get<SalesHistoryPage>(full)) << each.text;
    }
}

TEST(SalesHistoryReader, ReadsEveryFieldOfAnEntry)
{
    // The second entry leans on the fallbacks: a numeric id, a kind in the wrong case, a "mine"
    // that is not a truth value and a blank state title.
    std::string body = pageWith(fullEntry + "," + R"({"id":42,"amount":7,"kind":"Refund","mine":"yes","stateTitle":" "})");
    const auto page = SalesHistoryReader::page(body);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->next, 1700);
    EXPECT_TRUE(page->checkouts);
    // The default rest of the page names checkouts but not refunds, and a flag that is absent is
    // false.
    EXPECT_FALSE(page->refunds);
    ASSERT_EQ(page->entries.size(), 2U);
    const SalesHistoryEntry& entry = page->entries[0];
    EXPECT_EQ(entry.id, "e1");
    EXPECT_EQ(entry.amount, Decimal::parse("1240.50"));
    EXPECT_EQ(entry.kind, SalesHistoryEntry::Kind::checkout);
    EXPECT_EQ(entry.stateTitle, "Recorded");
    EXPECT_EQ(entry.currency, "USD");
    EXPECT_EQ(entry.problem, "Check the deposit.");
    EXPECT_EQ(entry.exchangeInvoiceNumber, "INV-8");
    EXPECT_TRUE(entry.mine);
    // The time stays the text the server sent, fraction included.
    EXPECT_EQ(entry.createdAt, "2026-12-19T15:04:05.250Z");
    const SalesHistoryEntry& other = page->entries[1];
    // A number is taken as its text, so 42 becomes the id "42".
    EXPECT_EQ(other.id, "42");
    // Kind names are matched with their case, so "Refund" is not the refund kind.
    EXPECT_EQ(other.kind, SalesHistoryEntry::Kind::unknown);
    // A title of blanks counts as missing and falls back to "Unknown".
    EXPECT_EQ(other.stateTitle, "Unknown");
    EXPECT_FALSE(other.mine);
    EXPECT_EQ(other.quoteID, std::nullopt);
}

}  // namespace
}  // namespace tarnel
