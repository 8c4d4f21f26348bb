// The usage history: counting, pruning to 60, the stored text and its tolerant reading.
#include "core/palette/CommandPalette.h"
#include "core/palette/PaletteUsage.h"
#include "core/storage/JsonFileDefaultsStore.h"

#include "support/CommandOutput.h"
#include "support/NeededTools.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

constexpr double hour = 3'600'000;
constexpr double at = 1'800'000'000'000;

PaletteUsage sixty(std::int64_t count = 3)
{
    PaletteUsage usage;
    for (int i = 0; i < 60; ++i) usage.entries["cmd." + std::to_string(i)] = {count, at - i};
    return usage;
}

TEST(PaletteUsage, RecordCountsAndMovesTheLastUse)
{
    PaletteUsage usage;
    usage.record("quote.toggle", at);
    EXPECT_EQ(usage["quote.toggle"], (PaletteUse{1, at}));
    usage.record("quote.toggle", at - hour);
    EXPECT_EQ(usage["quote.toggle"], (PaletteUse{2, at - hour}));
    EXPECT_EQ(usage["other"], std::nullopt);
    usage.entries["max"] = {std::numeric_limits<std::int64_t>::max(), 0};
    usage.record("max", at);
    EXPECT_EQ(usage["max"]->count, std::numeric_limits<std::int64_t>::max());
}

TEST(PaletteUsage, PruningKeepsTheSixtyBest)
{
    // A new command used once scores 4, below any used three times within the hour: it goes.
    PaletteUsage usage = sixty();
    usage.record("newcomer", at);
    EXPECT_EQ(usage.entries.size(), 60u);
    EXPECT_FALSE(usage["newcomer"]);

    // Among equal scores the earliest last use goes.
    usage = sixty(1);
    usage.record("newcomer", at);
    EXPECT_EQ(usage.entries.size(), 60u);
    EXPECT_TRUE(usage["newcomer"]);
    EXPECT_FALSE(usage["cmd.59"]);

    // Among equal scores and times the id that sorts last by UTF-16 units goes: U+FF5E sorts after
    // U+1F600, whose first unit is a surrogate, though its code point is lower.
    usage = PaletteUsage{};
    for (int i = 0; i < 58; ++i) usage.entries["cmd." + std::to_string(i)] = {1, at};
    usage.entries["z\U0001F600"] = {1, at};
    usage.entries["z\uFF5E"] = {1, at};
    usage.record("a", at);
    EXPECT_EQ(usage.entries.size(), 60u);
    EXPECT_TRUE(usage["z\U0001F600"]);
    EXPECT_FALSE(usage["z\uFF5E"]);

    // Recording one of its own keeps all sixty; a larger stored history waits for the next use.
    usage = sixty();
    usage.record("cmd.3", at);
    EXPECT_EQ(usage.entries.size(), 60u);
    for (int i = 60; i < 80; ++i) usage.entries["cmd." + std::to_string(i)] = {1, at};
    const PaletteUsage read = PaletteUsage::decode(usage.encoded());
    EXPECT_EQ(read.entries.size(), 80u);
    PaletteUsage grown = read;
    grown.record("cmd.0", at);
    EXPECT_EQ(grown.entries.size(), 60u);
}

TEST(PaletteUsage, EncodedTextIsSortedCompactAndWhole)
{
    PaletteUsage usage;
    usage.entries["sel.copy"] = {2, 1766000000123.0};
    usage.entries["app.pin"] = {1, 1766000000000.0};
    usage.entries["half"] = {1, 0.5};
    EXPECT_EQ(usage.encoded(), R"({"app.pin":{"count":1,"last":1766000000000},"half":{"count":1,"last":0.5},)"
                               R"("sel.copy":{"count":2,"last":1766000000123}})");
    EXPECT_EQ(PaletteUsage{}.encoded(), "{}");
    EXPECT_EQ(PaletteUsage::decode(usage.encoded()), usage);
}

TEST(PaletteUsage, DecodeSkipsDamagedEntriesAlone)
{
    const PaletteUsage usage = PaletteUsage::decode(
        R"({"two":{"count":2.0,"last":5},"half":{"count":2.5,"last":5},"text":{"count":"2","last":5},)"
        R"("bool":{"count":true,"last":5},"nolast":{"count":1},"lastbool":{"count":1,"last":false},)"
        R"("huge":{"count":1e19,"last":5},"zero":{"count":0,"last":-7,"extra":1},"notobject":3})");
    EXPECT_EQ(usage.entries.size(), 2u);
    EXPECT_EQ(usage["two"], (PaletteUse{2, 5}));
    EXPECT_EQ(usage["zero"], (PaletteUse{0, -7}));
    for (const char* text : {"not json", "7", "[1,2]", "\"text\"", "null", ""})
        EXPECT_TRUE(PaletteUsage::decode(text).entries.empty()) << text;
    EXPECT_TRUE(PaletteUsage::decode(std::nullopt).entries.empty());
}

TEST(PaletteUsage, MillisecondsAreWholeAndRoundTrip)
{
    const Date date = Date::fromUnixSeconds(1766000000.1234567);
    const double ms = PaletteUse::milliseconds(date);
    EXPECT_EQ(ms, 1766000000123.0);
    EXPECT_EQ(PaletteUse::milliseconds(Date::fromUnixSeconds(1766000000.25)), 1766000000250.0);
    EXPECT_EQ(PaletteUse::milliseconds(PaletteUse::at(1, date).lastUsed()), ms);
}

TEST(PaletteUsage, DefaultsStoreKeepsTheTextUnderItsKey)
{
    ASSERT_EQ(testing::missingProgram("jq", "jq"), "");
    testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "defaults.json";
    JsonFileDefaultsStore defaults(file);
    const PaletteUsageStore store = PaletteUsageStore::defaults(defaults);
    EXPECT_TRUE(store.load().entries.empty());
    PaletteUsage usage;
    usage.record("theme:preset:maple", at);
    usage.record("app.pin", at + 1);
    store.save(usage);
    EXPECT_EQ(store.load(), usage);

    // The stored value is a text whose JSON an outside reader sorts and prints the same.
    const std::string stored = testing::commandOutput("jq -r '.\"palette.usage.v1\"' " + file.string());
    const std::string sorted = testing::commandOutput("jq -r '.\"palette.usage.v1\"' " + file.string() + " | jq -S -c .");
    EXPECT_EQ(stored, usage.encoded() + "\n");
    EXPECT_EQ(sorted, stored);

    defaults.setValue(PaletteUsageStore::key, OrderedJson(7));
    EXPECT_TRUE(store.load().entries.empty());
}

}  // namespace
}  // namespace tarnel
