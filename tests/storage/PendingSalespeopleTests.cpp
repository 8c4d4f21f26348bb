/*
 * Tests the journal of salesperson changes that are not yet confirmed, which lives in memory and
 * is mirrored in one JSON file. Lists are stored under a scope and a record; set replaces a list
 * and get returns it. A file that cannot be read is set aside under a dated name and reported once
 * through takeDamageNotice. If that is impossible, or a write fails, changes stay in memory and
 * set and flush return false. The claims taken with begin and released with end are separate from
 * the lists and are not written to disk.
 */
#include "core/storage/PendingSalespeople.h"

#include "storage/StorageTestFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sys/stat.h>

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using namespace tarnel::testing;

// The two keys that lead to a list in the file: the scope picks an object, and the record picks a
// list of changes inside it.
const std::string scope = "com:700";
const std::string record = "invoice:42";

PendingSalesperson change(std::string id, std::optional<std::string> attempt = std::nullopt)
{
    return {{id, "Rep " + id, id == "1" ? "" : "rep" + id + "@example.com"}, std::move(attempt)};
}

// Tells a rewritten file from an untouched one even when the bytes are equal, because a new file
// renamed into place brings its own inode. If stat fails, the test is marked as failed and the
// result is 0.
ino_t inodeOf(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_ino;
}

class PendingSalespeopleTest : public ::testing::Test {
protected:
    // Stands still at 2026-12-15 12:34:56 UTC, so the tests can write out the full set-aside name.
    ManualClock clock{Date::fromUnixSeconds(setAsideUnixSeconds)};
    TemporaryFolder temporary;
    // Neither this folder nor the file exists at the start; a test that needs them creates them
    // first.
    fs::path folder = temporary.path() / "data" / "BrimmoralTarnel";
    fs::path file = folder / "pending-salespeople-v1.json";

    void writeFile(const std::string& text) { writeText(file, text); }
};

TEST_F(PendingSalespeopleTest, NoFileIsAnEmptyJournalWithoutNotice)
{
    PendingSalespeople journal(file, clock);
    EXPECT_TRUE(journal.get(scope, record).empty());
    EXPECT_EQ(journal.takeDamageNotice(), std::nullopt);
    // Reading alone must not create the folder; that waits for the first write.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(PendingSalespeopleTest, RoundTripsThroughTheFileWithItsModesAndKeys)
{
    {
        // The inner block ends this journal before the file is examined, so what the reopened
        // journal returns can only come from disk.
        PendingSalespeople journal(file, clock);
        EXPECT_TRUE(journal.set(scope, record, {change("1"), change("2", "A-1")}));
        EXPECT_TRUE(journal.set("eu:9", "quote:5", {change("3", "B-2")}));
    }
    EXPECT_EQ(modeOf(file) & 0777, 0600u);
    EXPECT_EQ(modeOf(folder) & 0777, 0700u);

    const auto stored = parseJson(readText(file));
    ASSERT_TRUE(stored);
    const Json& first = (*stored)[scope][record][0];
    // The whole object is compared, so this also shows that a change without an attempt has no
    // attempt key, while an empty email is still written.
    EXPECT_EQ(first, (Json{{"id", "1"}, {"name", "Rep 1"}, {"email", ""}}));
    EXPECT_EQ((*stored)[scope][record][1]["attempt"], "A-1");

    PendingSalespeople reopened(file, clock);
    EXPECT_EQ(reopened.get(scope, record), (std::vector{change("1"), change("2", "A-1")}));
    EXPECT_EQ(reopened.get("eu:9", "quote:5"), (std::vector{change("3", "B-2")}));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"pending-salespeople-v1.json"});
}

TEST_F(PendingSalespeopleTest, ReadingIsLenientInsideAWellFormedFile)
{
    // A lone object counts as a list of one, the number 7 becomes the ID "7", and names are
    // trimmed. Entries whose ID is missing or not numeric, like x1, are dropped, as is plain text.
    // A missing name becomes "Salesperson 8", and an empty attempt counts as none.
    writeFile(R"({
        "com:700": {
            "invoice:42": {"id": 7, "name": "  Ann  "},
            "invoice:43": [{"id": "x1"}, {"id": "8", "attempt": ""}, "text", {"id": "9", "attempt": "C-3"}],
            "invoice:44": [{"name": "no id"}]
        },
        "eu:1": 5,
        "eu:2": {"quote:1": []}
    })");
    PendingSalespeople journal(file, clock);
    EXPECT_EQ(journal.get(scope, "invoice:42"), (std::vector<PendingSalesperson>{{{"7", "Ann", ""}, std::nullopt}}));
    EXPECT_EQ(journal.get(scope, "invoice:43"),
              (std::vector<PendingSalesperson>{{{"8", "Salesperson 8", ""}, std::nullopt},
                                               {{"9", "Salesperson 9", ""}, "C-3"}}));
    EXPECT_TRUE(journal.get(scope, "invoice:44").empty());
    // Skipped entries are not damage. The top level is an object, so the file stays in place and
    // no notice is due.
    EXPECT_EQ(journal.takeDamageNotice(), std::nullopt);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"pending-salespeople-v1.json"});
}

TEST_F(PendingSalespeopleTest, DamagedFileIsSetAsideOnceWithOneNotice)
{
    // Valid JSON, but the top level is an array where an object of scopes is needed, so the whole
    // file counts as damaged.
    const std::string damaged = R"([{"id":"1"}])";
    writeFile(damaged);
    PendingSalespeople journal(file, clock);

    EXPECT_EQ(journal.takeDamageNotice(),
              "Tarnel's note of unconfirmed salesperson changes couldn't be read, so it was set aside as "
              "pending-salespeople-v1.json.corrupt-2026-12-15T12-34-56Z. An earlier salesperson change may not show as "
              "unconfirmed: check recent salesperson changes in Zoho Books.");
    // Taking the notice uses it up, so the user is told once.
    EXPECT_EQ(journal.takeDamageNotice(), std::nullopt);
    EXPECT_TRUE(journal.get(scope, record).empty());
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"pending-salespeople-v1.json.corrupt-2026-12-15T12-34-56Z"});
    EXPECT_EQ(readText(folder / "pending-salespeople-v1.json.corrupt-2026-12-15T12-34-56Z"), damaged);

    // Once the damaged file has been moved, its name is free and changes are written normally
    // again.
    EXPECT_TRUE(journal.set(scope, record, {change("2")}));
    EXPECT_EQ(journal.takeDamageNotice(), std::nullopt);
}

TEST_F(PendingSalespeopleTest, UnparsableTextIsSetAsideToo)
{
    writeFile("{\"com:700\": ");
    PendingSalespeople journal(file, clock);
    // Here the journal is read before the notice is asked for; the notice must wait until someone
    // takes it.
    EXPECT_TRUE(journal.get(scope, record).empty());
    EXPECT_NE(journal.takeDamageNotice(), std::nullopt);
    EXPECT_FALSE(fs::exists(file));
}

// A damaged file that cannot be moved aside holds notes nobody can read back: it must never be
// overwritten, and nothing is written until it is cleared.
TEST_F(PendingSalespeopleTest, DamagedFileThatCannotBeSetAsideIsNeverOverwritten)
{
    writeFile("damaged");
    const fs::path blocker = folder / "pending-salespeople-v1.json.corrupt-2026-12-15T12-34-56Z";
    // A folder with something in it, under the very name the copy would get, can neither be
    // replaced by a rename nor deleted by a plain remove.
    fs::create_directory(blocker);
    std::ofstream(blocker / "inside") << "x";
    PendingSalespeople journal(file, clock);

    EXPECT_EQ(journal.takeDamageNotice(),
              "Tarnel's note of unconfirmed salesperson changes couldn't be read or set aside, so salesperson changes "
              "aren't sent until Tarnel restarts. Check recent salesperson changes in Zoho Books.");
    // False says that the change did not reach the disk, yet the next line still finds it in
    // memory.
    EXPECT_FALSE(journal.set(scope, record, {change("2")}));
    EXPECT_EQ(journal.get(scope, record), std::vector{change("2")});
    EXPECT_FALSE(journal.flush());
    EXPECT_EQ(readText(file), "damaged");

    // The blocking folder cannot be removed: clear goes on, removes the journal, then reports it.
    EXPECT_THROW(journal.clear(), fs::filesystem_error);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(journal.get(scope, record).empty());
    // Clear removed the damaged file and with it the reason to refuse writes, so the same journal
    // can save again without a restart.
    EXPECT_TRUE(journal.set(scope, record, {change("3")}));
    EXPECT_TRUE(fs::exists(file));
}

// Two damaged journals within one second get the same set-aside name: the earlier copy must not
// be replaced by the later one.
TEST_F(PendingSalespeopleTest, AnEarlierSetAsideCopyIsNeverReplaced)
{
    const fs::path earlier = folder / "pending-salespeople-v1.json.corrupt-2026-12-15T12-34-56Z";
    writeText(earlier, "earlier");
    writeFile("later");
    PendingSalespeople journal(file, clock);

    EXPECT_EQ(journal.takeDamageNotice(),
              "Tarnel's note of unconfirmed salesperson changes couldn't be read or set aside, so salesperson changes "
              "aren't sent until Tarnel restarts. Check recent salesperson changes in Zoho Books.");
    // A taken name is treated like any other failure to set aside: writes are refused, and both
    // the earlier copy and the damaged file keep their text.
    EXPECT_FALSE(journal.set(scope, record, {change("2")}));
    EXPECT_EQ(readText(earlier), "earlier");
    EXPECT_EQ(readText(file), "later");
}

TEST_F(PendingSalespeopleTest, UnchangedListIsNotWrittenAgain)
{
    PendingSalespeople journal(file, clock);
    ASSERT_TRUE(journal.set(scope, record, {change("2")}));
    const ino_t before = inodeOf(file);
    // Setting an equal list reports success without touching the disk.
    EXPECT_TRUE(journal.set(scope, record, {change("2")}));
    EXPECT_EQ(inodeOf(file), before);  // every write renames a new file into place
    EXPECT_TRUE(journal.set(scope, record, {change("2"), change("3")}));
    EXPECT_NE(inodeOf(file), before);
}

TEST_F(PendingSalespeopleTest, EmptyingTheLastRecordRemovesTheFile)
{
    PendingSalespeople journal(file, clock);
    ASSERT_TRUE(journal.set(scope, record, {change("2")}));
    ASSERT_TRUE(journal.set(scope, "invoice:43", {change("3")}));
    // An empty list removes the record. The file stays for now, because invoice:43 still has a
    // change.
    EXPECT_TRUE(journal.set(scope, record, {}));
    EXPECT_TRUE(fs::exists(file));
    // With the last record gone the file is deleted, not left behind as an empty object.
    EXPECT_TRUE(journal.set(scope, "invoice:43", {}));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(PendingSalespeopleTest, FailedWriteKeepsTheChangeInMemoryUntilFlushSucceeds)
{
    // A file where the folder should be makes every write fail, for any user.
    fs::create_directories(folder.parent_path());
    std::ofstream(folder) << "in the way";
    PendingSalespeople journal(file, clock);

    EXPECT_FALSE(journal.set(scope, record, {change("2")}));
    EXPECT_EQ(journal.get(scope, record), std::vector{change("2")});
    EXPECT_FALSE(journal.flush());

    fs::remove(folder);
    // Flush writes the change that set could not save. The second call has nothing left to write
    // and succeeds as well.
    EXPECT_TRUE(journal.flush());
    EXPECT_TRUE(journal.flush());
    // A fresh journal has only the file to read from, so this proves that the flush reached the
    // disk.
    EXPECT_EQ(PendingSalespeople(file, clock).get(scope, record), std::vector{change("2")});
}

TEST_F(PendingSalespeopleTest, ClaimsArePerScopeAndRecordAndSurviveClear)
{
    PendingSalespeople journal(file, clock);
    EXPECT_TRUE(journal.begin(scope, record));
    // A claim is held until end releases it, so the same scope and record cannot be claimed twice.
    // The same record under another scope is independent.
    EXPECT_FALSE(journal.begin(scope, record));
    EXPECT_TRUE(journal.begin("eu:700", record));
    journal.clear();
    // Clear empties the lists but leaves claims alone, so work that is still running keeps its
    // record.
    EXPECT_FALSE(journal.begin(scope, record));
    journal.end(scope, record);
    EXPECT_TRUE(journal.begin(scope, record));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(PendingSalespeopleTest, ClearRemovesTheJournalAndItsCopiesButNothingElse)
{
    writeFile("{}");
    // The first two names fit the journal's own patterns, a set-aside copy of whatever date and a
    // staging file, and must go. The .bak file shares only the beginning of the name and has to
    // stay.
    for (const char* name : {"pending-salespeople-v1.json.corrupt-2020-01-01T00-00-00Z",
                             ".pending-salespeople-v1.json.staging-0F1E2D3C-0000-4000-8000-000000000000",
                             "catalog-v1.json", "pending-salespeople-v1.json.bak"}) {
        std::ofstream(folder / name) << "x";
    }
    PendingSalespeople journal(file, clock);
    journal.clear();
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"catalog-v1.json", "pending-salespeople-v1.json.bak"}));

    fs::remove_all(folder);
    EXPECT_NO_THROW(journal.clear());
}

TEST(PendingSalespeople, WithoutAFileEverythingStaysInMemory)
{
    // Without a path there is no write that could fail, so set and flush both return true.
    PendingSalespeople journal(std::nullopt);
    EXPECT_TRUE(journal.set(scope, record, {change("2")}));
    EXPECT_TRUE(journal.flush());
    EXPECT_EQ(journal.get(scope, record), std::vector{change("2")});
    journal.clear();
    EXPECT_TRUE(journal.get(scope, record).empty());
}

}  // namespace
}  // namespace tarnel
