/*
 * Talks to the real executable over its standard input and output, one JSON-RPC message to a line.
 * Each test starts its own process in a fresh home, sends requests, reads the replies in the order
 * sent, and where it reaches its end expects finish to give 0. Because replies are matched by
 * order, one that should not have come shifts those after it and fails the next comparison. Most
 * tests use the demo catalog; the last two run on what is, or is not, saved in the home.
 */
#include "McpProcess.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Json.h"
#include "core/demo/DemoData.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/storage/Preferences.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

using testing::McpProcess;
using testing::TemporaryFolder;

// Use this only for a line that gets a reply: otherwise readLine waits out its guard time. No
// reply becomes a JSON null, and a reply that doesn't parse becomes a text holding the raw line,
// so a failed comparison shows what the server wrote.
Json replyTo(McpProcess& process, const std::string& line)
{
    process.send(line);
    const auto reply = process.readLine();
    if (!reply) return nullptr;
    return parseJson(*reply).value_or(Json("unreadable: " + *reply));
}

// `arguments` is pasted in as raw JSON and `name` without escaping, so the caller has to pass text
// that is valid in place. That lets a test send any JSON value as arguments.
std::string toolCall(const std::string& name, const std::string& arguments, int id = 9)
{
    return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"tools/call","params":{"name":")" + name +
           R"(","arguments":)" + arguments + "}}";
}

// GoogleTest builds a new fixture for each test, so nothing saved by one test is seen by another.
// The process is a local of the test body and so ends before `home` is destroyed.
class QuotingProcess : public ::testing::Test {
protected:
    TemporaryFolder home;
};

// The address sanitizer holds freed memory back and keeps every section of the executable (and so
// every library it links), so the memory and library figures of a sanitized build say nothing of
// the application's own.
#ifdef TARNEL_SANITIZED
constexpr bool sanitized = true;
#else
// A constant instead of an #ifdef around the tests keeps their bodies compiled in both kinds of
// build.
constexpr bool sanitized = false;
#endif

TEST_F(QuotingProcess, ProtocolEdgeCasesGetTheirErrorsWithTheIdAsReceived)
{
    struct Case {
        std::string line;
        std::string expected;  // the whole reply, keys sorted
    };
    // Text that isn't JSON gets -32700, while JSON that isn't a proper request gets -32600. The id
    // comes back when it is a number or text; true, null or no id at all gives null. The id
    // 12345678901234567890 is above the largest signed 64-bit number but fits an unsigned one, and
    // has to return digit for digit. The NUL case gives its length, 10, because a string built
    // from the literal alone would stop at the NUL.
    const std::vector<Case> cases = {
        {"not json", R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})"},
        {"[]", R"({"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"})"},
        {"42", R"({"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"1.0","id":7,"method":"ping"})",
         R"({"error":{"code":-32600,"message":"Invalid Request"},"id":7,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"1.0","method":"ping"})",
         R"({"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"2.0","id":true,"method":"ping"})",
         R"({"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"2.0","id":null,"method":"ping"})",
         R"({"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"2.0","id":"a/b","method":"nope"})",
         R"({"error":{"code":-32601,"message":"Method not found"},"id":"a/b","jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"nope"}})",
         R"({"error":{"code":-32602,"message":"Unknown tool: nope"},"id":3,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"2.0","id":4,"method":"tools/call"})",
         R"({"error":{"code":-32602,"message":"Unknown tool: "},"id":4,"jsonrpc":"2.0"})"},
        {R"(   {"jsonrpc":"2.0","id":12345678901234567890,"method":"ping"}	)",
         R"({"id":12345678901234567890,"jsonrpc":"2.0","result":{}})"},
        // A NUL byte ended the message for the parser, so what followed it was never looked at.
        {R"({"jsonrpc":"2.0","id":1,"method":"ping"})" + std::string("\0 trailing", 10),
         R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})"},
        // A request ended by a carriage return and a line feed is the request.
        {R"({"jsonrpc":"2.0","id":2,"method":"ping"})"
         "\r",
         R"({"id":2,"jsonrpc":"2.0","result":{}})"},
    };
    // One process takes all the cases, so each error also has to leave the server able to answer
    // the next line.
    McpProcess process({"--mcp", "--demo"}, home.path());
    for (const Case& entry : cases) {
        process.send(entry.line);
        EXPECT_EQ(process.readLine().value_or("<none>"), entry.expected) << entry.line;
    }
    // Errors in the messages are no failure of the program: it still ends with 0.
    EXPECT_EQ(process.finish(), 0);
}

TEST_F(QuotingProcess, LinesThatNeedNoReplyGetNoneAndReadingGoesOn)
{
    // Besides blank lines there are two notifications and a response. The unknown method "nope"
    // has no id here, so it gets no "Method not found", unlike the same name sent with an id.
    // Everything is sent before the first read, so the order of the output alone shows whether a
    // line was answered.
    McpProcess process({"--mcp", "--demo"}, home.path());
    // "\r" and " \t\r" are blank lines ended by a carriage return and a line feed.
    for (const char* line : {"", "   \t ", "\r", " \t\r", R"({"jsonrpc":"2.0","method":"notifications/initialized"})",
                             R"({"jsonrpc":"2.0","method":"nope"})", R"({"jsonrpc":"2.0","id":5,"result":{}})"})
        process.send(line);
    // The first reply is the ping's: nothing answered the lines before it.
    process.send(R"({"jsonrpc":"2.0","id":"last","method":"ping"})");
    EXPECT_EQ(process.readLine().value_or(""), R"({"id":"last","jsonrpc":"2.0","result":{}})");
    EXPECT_EQ(process.finish(), 0);
}

// The fault mended here: a line of any length was read whole and copied twice more (a 1.5 GB line
// took 10 GB). A line over the limit is answered as unreadable and skipped, and reading goes on.
TEST_F(QuotingProcess, AnOverLongLineIsAnsweredAndSkippedWithoutBeingKept)
{
    if (sanitized) GTEST_SKIP() << "A sanitized build's memory is not the application's.";
    McpProcess process({"--mcp", "--demo"}, home.path());
    // The chunks hold no line feed, so the 64 writes of 1 MiB make one line, which the empty send
    // below ends.
    const std::string chunk(1024 * 1024, 'x');
    for (int megabyte = 0; megabyte < 64; ++megabyte) process.write(chunk);
    process.send("");
    // There is one error for the whole line, not one for each part read, and its id is null
    // because the line is never parsed.
    EXPECT_EQ(process.readLine().value_or("<none>"),
              R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})");
    process.send(R"({"jsonrpc":"2.0","id":"after","method":"ping"})");
    EXPECT_EQ(process.readLine().value_or("<none>"), R"({"id":"after","jsonrpc":"2.0","result":{}})");
    // Taken while the process still runs: its entry in /proc is gone once finish has waited for
    // it.
    const long peak = process.peakResidentKB();
    // peakResidentKB gives -1 when it finds no figure, which would pass the upper bound below
    // unnoticed.
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 100 * 1024);  // a 64 MiB line, never held: well under the line's own size
    EXPECT_EQ(process.finish(), 0);
}

TEST_F(QuotingProcess, InitializeChoosesTheProtocolVersionAndListsFourTools)
{
    McpProcess process({"--mcp", "--demo"}, home.path());
    // tools/list before initialize is answered as well.
    const Json listed = replyTo(process, R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
    // Asserted, not just expected, because the lines below index up to the fourth tool.
    ASSERT_EQ(listed["result"]["tools"].size(), 4u);
    EXPECT_EQ(listed["result"]["tools"][0]["name"], "match_cabinet_list");
    EXPECT_EQ(listed["result"]["tools"][3]["name"], "send_quote_to_tarnel");
    EXPECT_EQ(listed["result"]["tools"][3]["annotations"]["readOnlyHint"], false);
    EXPECT_EQ(listed["result"]["tools"][2]["inputSchema"]["properties"]["lines"]["maxItems"], 200);

    // `asked` is raw JSON, quotes included, so that a bare 3 can be sent too. A known version is
    // returned as asked; an unknown one or a number gets "2025-11-25". The same process answers
    // initialize three times over.
    for (const auto& [asked, chosen] : std::vector<std::pair<std::string, std::string>>{
             {R"("2025-03-26")", "2025-03-26"}, {R"("1999-01-01")", "2025-11-25"}, {"3", "2025-11-25"}}) {
        const Json reply = replyTo(process, R"({"jsonrpc":"2.0","id":"i","method":"initialize","params":{"protocolVersion":)" +
                                                asked + "}}");
        EXPECT_EQ(reply["result"]["protocolVersion"], chosen) << asked;
        EXPECT_EQ(reply["result"]["serverInfo"]["name"], "brimmoral-tarnel");
        EXPECT_EQ(reply["result"]["capabilities"]["tools"]["listChanged"], false);
    }
    EXPECT_EQ(process.finish(), 0);
}

TEST_F(QuotingProcess, TheServerRunsWithoutLoadingQtOrTheApplication)
{
    if (sanitized) GTEST_SKIP() << "A sanitized build links every library the core uses.";
    McpProcess process({"--mcp", "--demo"}, home.path());
    // Waiting for a reply makes sure the child is past its start before its mappings are read;
    // straight after the fork it could still show the test program's own.
    const Json listed = replyTo(process, R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
    ASSERT_EQ(listed["result"]["tools"].size(), 4u);
    const std::vector<std::string> files = process.mappedFiles();
    // With an empty list the loop below would check nothing and pass.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        // Names are matched as part of the path, so "libQt6" covers each Qt module, such as
        // libQt6Core.so.6.
        for (const std::string_view unwanted : {"libQt6", "libtarnel_application", "libcurl", "libsecret"}) {
            EXPECT_EQ(file.find(unwanted), std::string::npos) << file;
        }
    }
    EXPECT_EQ(process.finish(), 0);
}

TEST_F(QuotingProcess, TheDemoCatalogAnswersTheFourTools)
{
    McpProcess process({"--mcp", "--demo"}, home.path());
    // "B30" isn't a full SKU; the first hit is B30_WS, and its assembled version is a separate SKU
    // with an x at the end and a price of its own.
    const Json found = replyTo(process, toolCall("search_catalog", R"({"query":"B30"})"));
    const Json& items = found["result"]["structuredContent"]["items"];
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0]["sku"], "B30_WS");
    EXPECT_EQ(items[0]["assembledSKU"], "B30_WSx");
    EXPECT_EQ(items[0]["assembledUnitPrice"], "234.00");
    EXPECT_EQ(found["result"]["structuredContent"]["catalog"]["organization"], "Brimmoral \u00B7 Demo");

    // The greeting and the thanks are passed over, leaving two lines. B30_WS costs 189.00, so two
    // make 378.00, and the SB30_WS adds 229.00 to reach 607.00.
    const Json matched = replyTo(process, toolCall("match_cabinet_list", R"({"text":"Hi!\n2 B30\n1 SB30_WS\nThanks"})"));
    const Json& answer = matched["result"]["structuredContent"];
    ASSERT_EQ(answer["lines"].size(), 2u);
    EXPECT_EQ(answer["lines"][0]["sku"], "B30_WS");
    EXPECT_EQ(answer["lines"][0]["quantity"], 2);
    EXPECT_EQ(answer["estimate"]["subtotal"], "607.00");

    // The stated unitPrice of 100 is used in place of the catalog's 189.00.
    const Json estimated = replyTo(process, toolCall("estimate_quote",
        R"({"lines":[{"sku":"B30_WS","quantity":1,"unitPrice":100}],"discountPercent":10,"taxPercent":6.25,"delivery":50})"));
    const Json& totals = estimated["result"]["structuredContent"];
    EXPECT_EQ(totals["discount"], "10.00");
    EXPECT_EQ(totals["tax"], "5.62");
    EXPECT_EQ(totals["total"], "145.62");

    // With no application running, the quote text and total still come back.
    const std::string quote = R"({"lines":[{"sku":"b30_ws","quantity":2}],"customerName":"Dana Reyes"})";
    // The same arguments go to both tools, so the quote offered for delivery has to match the
    // plain estimate in its total and text. An undelivered quote is a normal result with a status,
    // not an error.
    const Json sent = replyTo(process, toolCall("send_quote_to_tarnel", quote));
    const Json same = replyTo(process, toolCall("estimate_quote", quote));
    const Json& delivery = sent["result"]["structuredContent"];
    EXPECT_EQ(delivery["delivered"], false);
    EXPECT_EQ(delivery["status"], "notRunning");
    EXPECT_EQ(delivery["total"], same["result"]["structuredContent"]["total"]);
    EXPECT_EQ(delivery["quoteText"], same["result"]["structuredContent"]["quoteText"]);
    EXPECT_EQ(process.finish(), 0);
}

TEST_F(QuotingProcess, WithoutAnOrganizationAToolCallIsAnErrorResult)
{
    // The home is empty and --demo is not given, so there is no organization. The failure comes as
    // a tool result with isError set, where the assistant can read the sentence, and not as a
    // JSON-RPC error.
    McpProcess process({"--mcp"}, home.path());
    const Json reply = replyTo(process, toolCall("search_catalog", R"({"query":"B30"})"));
    ASSERT_TRUE(reply.contains("result"));
    EXPECT_EQ(reply["result"]["isError"], true);
    EXPECT_EQ(reply["result"]["content"][0]["text"],
              "Brimmoral Tarnel isn't connected to Zoho on this computer, so there's no catalog to quote from. Open "
              "Tarnel and connect in Settings, or start this server with --demo to try it on demo items.");
    EXPECT_FALSE(reply["result"].contains("structuredContent"));
    EXPECT_EQ(process.finish(), 0);
}

TEST_F(QuotingProcess, TheSavedCatalogIsReadAtEveryCall)
{
    // The folders under `home` have to match XDG_CONFIG_HOME and XDG_DATA_HOME as McpProcess sets
    // them, or the server would look elsewhere.
    JsonFileDefaultsStore defaults(home.path() / "config" / AppStorageIdentity::directory() / "defaults.json");
    Preferences preferences = Preferences::load(defaults);
    preferences.organization = Organization{"77", "Millbrook Cabinets", "USD", 2};
    preferences.region = ZohoRegion::us;
    preferences.save(defaults);

    McpProcess process({"--mcp"}, home.path());
    const Json before = replyTo(process, toolCall("search_catalog", R"({"query":"B30"})"));
    EXPECT_EQ(before["result"]["content"][0]["text"],
              "Tarnel has no saved catalog for Millbrook Cabinets yet. Open Tarnel, go to Items, and sync the catalog; "
              "then try again.");

    CatalogStore store(home.path() / "data" / AppStorageIdentity::directory());
    // Saved while the server is already running, so the second call succeeds only if it looks at
    // the disk again. The id "77" and the region are those of the preferences above.
    store.save({"77", ZohoRegion::us, DemoData::items(), Date::fromUnixSeconds(1'742'997'909), false});
    const Json after = replyTo(process, toolCall("search_catalog", R"({"query":"B30"})"));
    // 1,742,997,909 seconds after the start of 1970 is this moment in UTC. The organization's name
    // below can only come from the preferences, as the saved catalog was given just its id.
    EXPECT_EQ(after["result"]["structuredContent"]["catalog"]["syncedAt"], "2025-03-26T14:05:09Z");
    EXPECT_EQ(after["result"]["structuredContent"]["catalog"]["organization"], "Millbrook Cabinets");
    EXPECT_EQ(after["result"]["structuredContent"]["items"][0]["sku"], "B30_WS");
    EXPECT_EQ(process.finish(), 0);
}

}  // namespace
}  // namespace tarnel
