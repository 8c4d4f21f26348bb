/*
 * Checks a settings store kept in one JSON file: what outlasts the store object, and what becomes
 * of a file that cannot be read. Such a file counts as empty settings and stays in place until the
 * first change or the first takeDamageNotice, which moves it to a timestamped name; the notice is
 * then given once. If the move fails, the file is left alone and changes are refused. The
 * fixture's manual clock makes the timestamped name predictable.
 */
#include "core/storage/JsonFileDefaultsStore.h"

#include "core/common/Clock.h"
#include "core/common/TarnelError.h"
#include "core/storage/Preferences.h"
#include "storage/StorageTestFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using namespace tarnel::testing;

TEST(JsonFileDefaultsStore, ValuesSurviveANewStoreAndTheFileIsPrivate)
{
    TemporaryFolder temporary;
    const auto file = temporary.path() / "config" / "BrimmoralTarnel" / "defaults.json";
    {
        JsonFileDefaultsStore store(file);
        EXPECT_EQ(store.value("preferences.v1"), std::nullopt);
        store.setValue("preferences.v1", Json{{"region", "eu"}});
        store.setValue("legacyZohoConnectionRemoved", Json(true));
        store.setValue("other", Json(1));
        store.removeValue("other");
    }
    // The first store is gone by now, so what this one returns can only come from the file.
    JsonFileDefaultsStore reopened(file);
    EXPECT_EQ(reopened.value("preferences.v1"), (Json{{"region", "eu"}}));
    EXPECT_TRUE(reopened.boolean("legacyZohoConnectionRemoved"));
    EXPECT_EQ(reopened.value("other"), std::nullopt);
    EXPECT_EQ(reopened.takeDamageNotice(), std::nullopt);
    // Also shows that writing leaves no helper file beside it.
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"defaults.json"});

    // The mask drops the file type bits; what remains lets the owner alone read and write the file
    // and enter its folder.
    EXPECT_EQ(modeOf(file) & 0777, 0600u);
    EXPECT_EQ(modeOf(file.parent_path()) & 0777, 0700u);
}

TEST(JsonFileDefaultsStore, DamagedFileReadsAsEmptyDefaults)
{
    TemporaryFolder temporary;
    const auto file = temporary.path() / "defaults.json";
    std::ofstream(file) << "[1,2";
    JsonFileDefaultsStore store(file);
    EXPECT_EQ(store.value("preferences.v1"), std::nullopt);
    EXPECT_FALSE(store.boolean("legacyZohoConnectionRemoved"));
    store.setValue("a", Json("b"));
    EXPECT_EQ(store.value("a"), Json("b"));
}

// Reading a value copies it and every change writes the whole file, both once per level of nesting.
TEST(JsonFileDefaultsStore, DeeplyNestedFileReadsAsEmptyDefaultsInsteadOfRunningTheStackOut)
{
    TemporaryFolder temporary;
    const auto file = temporary.path() / "defaults.json";
    // The brackets balance, so the text is well-formed JSON and only its depth is at fault. The
    // shallow boolean beside it is given up too: the file is taken whole or not at all.
    std::ofstream(file) << R"({"legacyZohoConnectionRemoved":true,"preferences.v1":)" << std::string(200000, '[')
                        << std::string(200000, ']') << "}";
    JsonFileDefaultsStore store(file);
    EXPECT_EQ(store.value("preferences.v1"), std::nullopt);
    EXPECT_FALSE(store.boolean("legacyZohoConnectionRemoved"));
    store.setValue("a", Json("b"));
    EXPECT_EQ(store.value("a"), Json("b"));
}

class DamagedDefaultsTest : public ::testing::Test {
protected:
    ManualClock clock{Date::fromUnixSeconds(setAsideUnixSeconds)};
    // Members are initialized in the order they are declared, and folder, file and aside each
    // build on an earlier one, so they must not be rearranged.
    TemporaryFolder temporary;
    fs::path folder = temporary.path() / "config" / "BrimmoralTarnel";
    fs::path file = folder / "defaults.json";
    fs::path aside = folder / "defaults.json.corrupt-2026-12-15T12-34-56Z";

    std::string setAsideNotice() const
    {
        return "Tarnel couldn't read its settings, so it starts from the default settings; the old settings file was "
               "set aside as " +
               aside.filename().string() + " in Tarnel's settings folder.";
    }
};

// Every preference, own theme and palette use is in the one file: a damaged one must survive the
// first write after it (the panel's frame at quit is one), beside the file, as it was.
TEST_F(DamagedDefaultsTest, ADamagedFileIsSetAsideAtTheFirstChangeAndToldOnce)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // Cutting the last 9 characters, .v1":"x"}, in the first case leaves a text that ends inside
    // the key palette.usage, with the string and the object still open.
    const std::string kept = R"({"preferences.v1":{"region":"eu","tourCompleted":true},"palette.usage.v1":"x")";
    // The NUL is added as a single char because a std::string built from a literal would stop at
    // one inside it.
    const Case cases[] = {
        {"truncated", kept.substr(0, kept.size() - 9)},
        {"NUL byte", std::string(R"({"preferences.v1":{"region":"e)") + '\0' + R"(u"}})"},
        {"trailing text", kept + "} and then some"},
        {"nested 100,000 deep",
         R"({"preferences.v1":{"region":"eu"},"themes":)" + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Every row expects the same set-aside name, so the file left by the row before would
        // block the move.
        fs::remove_all(folder);
        writeText(file, row.text);
        writeText(folder / "mimeapps.list", "not ours");
        JsonFileDefaultsStore store(file, clock);

        // The defaults are in force, and reading alone leaves the file where it is.
        EXPECT_EQ(store.value("preferences.v1"), std::nullopt);
        EXPECT_TRUE(Preferences::load(store) == Preferences());
        EXPECT_EQ(readText(file), row.text);

        store.setValue("panel.frame", Json{{"x", 40}, {"y", 80}});
        EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"defaults.json", aside.filename().string(), "mimeapps.list"}));
        EXPECT_EQ(readText(aside), row.text);
        EXPECT_EQ(readText(folder / "mimeapps.list"), "not ours");
        EXPECT_EQ(store.value("panel.frame"), (Json{{"x", 40}, {"y", 80}}));
        // The move happened at the write above; the notice waits until it is asked for and is
        // cleared by the asking.
        EXPECT_EQ(store.takeDamageNotice(), setAsideNotice());
        EXPECT_EQ(store.takeDamageNotice(), std::nullopt);

        // Later writes go to the new file alone, and the next start has nothing to tell.
        store.setValue("preferences.v1", Json{{"region", "com"}});
        store.removeValue("panel.frame");
        EXPECT_EQ(readText(aside), row.text);
        EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"defaults.json", aside.filename().string(), "mimeapps.list"}));
        JsonFileDefaultsStore restarted(file, clock);
        EXPECT_EQ(restarted.takeDamageNotice(), std::nullopt);
        EXPECT_EQ(restarted.value("preferences.v1"), (Json{{"region", "com"}}));
    }
}

TEST_F(DamagedDefaultsTest, TheLookAtStartSetsADamagedFileAsideBeforeAnyChange)
{
    writeText(file, R"({"preferences.v1":)");
    JsonFileDefaultsStore store(file, clock);
    EXPECT_EQ(store.takeDamageNotice(), setAsideNotice());
    EXPECT_EQ(store.takeDamageNotice(), std::nullopt);
    // No new defaults.json appears: the move alone writes nothing in its place.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{aside.filename().string()});
    EXPECT_EQ(readText(aside), R"({"preferences.v1":)");
    EXPECT_EQ(store.value("preferences.v1"), std::nullopt);
}

// A damaged file that cannot be moved aside (something already holds its set-aside name) may hold
// settings nobody can read back: it is never written over.
TEST_F(DamagedDefaultsTest, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver)
{
    writeText(file, "damaged");
    // Writing a file below the set-aside name makes that name a folder with something in it, which
    // a file cannot be renamed over.
    writeText(aside / "inside", "x");
    JsonFileDefaultsStore store(file, clock);

    EXPECT_EQ(store.takeDamageNotice(), "Tarnel couldn't read its settings or set them aside, so it uses the default "
                                        "settings and saves no change to them until " +
                                            file.string() + " is moved or removed.");
    EXPECT_EQ(store.takeDamageNotice(), std::nullopt);
    // The message is checked too, hence the catch; a call that returns normally is recorded as a
    // failure.
    try {
        store.setValue("panel.frame", Json{{"x", 40}});
        ADD_FAILURE() << "the damaged file was written over";
    } catch (const TarnelError& error) {
        EXPECT_EQ(error.errorDescription(), "Tarnel couldn't save your settings on this computer.");
    }
    EXPECT_EQ(readText(file), "damaged");
    // The refused value must not linger in memory either, where it would look saved until the next
    // start.
    EXPECT_EQ(store.value("panel.frame"), std::nullopt);
}

// No value is converted: the text "true" and the number 1 both give false, and so does a missing
// key.
TEST(JsonFileDefaultsStore, BooleanIsFalseForAnythingButTrue)
{
    TemporaryFolder temporary;
    JsonFileDefaultsStore store(temporary.path() / "defaults.json");
    store.setValue("text", Json("true"));
    store.setValue("number", Json(1));
    EXPECT_FALSE(store.boolean("text"));
    EXPECT_FALSE(store.boolean("number"));
    EXPECT_FALSE(store.boolean("missing"));
}

}  // namespace
}  // namespace tarnel
