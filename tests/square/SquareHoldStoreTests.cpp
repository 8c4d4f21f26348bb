/*
 * Checks how SquareHoldStore turns organizations into JSON and back, and what it does with content
 * it can't read. The entry tests feed parsed JSON straight to the reader, while the fixture tests
 * save and read a real file in a temporary folder and use jq as an independent view of it.
 * Throughout, an absent organization reads as empty, but a damaged one reads as nullopt and
 * refuses to be saved over.
 */
#include "support/CommandOutput.h"
#include "support/PlanwrightClientFixture.h"
#include "support/TemporaryFolder.h"

#include "core/square/SquareHoldStore.h"
#include "core/square/SquareOperationState.h"
#include "core/storage/AtomicFile.h"
#include "support/NeededTools.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarnel::testing {
namespace {

using Entry = SquareHoldStore::Entry;
using Organization = SquareHoldStore::Organization;
namespace fs = std::filesystem;

const std::string heldKey = "0a1b2c3d-0000-4000-8000-0000000000ff";

// Builds a hold's JSON from a fixed start. Members are appended as they stand, so a non-empty
// argument must begin with its own comma.
std::string entry(const std::string& members) { return R"({"key":"P1","list":"sales","at":5)" + members + "}"; }
// Gives the request member without a leading comma, so callers add one; extra goes inside the
// request's braces and must bring its own.
std::string request(const std::string& extra = "")
{
    return R"("request":{"operationKey":")" + heldKey + R"(","reason":"","booksRecord":"","allowMatched":false)" + extra +
           "}";
}

// Keeps only the permission bits. A failed stat gives -1, which equals no mode, so a missing path
// fails the comparison.
int modeOf(const fs::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
}

class SquareHoldStoreFiles : public ::testing::Test {
protected:
    // Declaration order matters: root is built from folder's path, and store and file are then
    // built from root.
    TemporaryFolder folder;
    fs::path root = folder.path() / "BrimmoralTarnel";
    SquareHoldStore store{root, [] { return Date::fromUnixSeconds(1000); }};
    fs::path file = root / std::string(SquareHoldStore::fileName);

    // Plants raw text without going through the store, which is how damaged content gets on disk.
    // The folder is made first because no save has created it yet.
    void write(const std::string& text)
    {
        AtomicFile::createFolders(root);
        AtomicFile::write(file, text, AtomicFile::Durability::ordinary);
    }
    // jq -S sorts the keys at every level and -c prints compactly, with a newline at the end that
    // the file itself lacks.
    std::string sorted() { return commandOutput("jq -S -c . " + file.string()); }
};

// A sample with both shapes of hold: A carries a sent request with a state, B only an outcome. A's
// time has a fraction, to show that it survives the file, and is far later than B's 7, so the
// order A, B is not by time.
Organization held()
{
    SquareSentRequest sent;
    sent.operationKey = heldKey;
    sent.expected = SquareExpected{"v1", std::nullopt, std::nullopt};
    sent.reason = "why";
    sent.target = SquareSentRequest::Target{"invoice", "88", "INV-1"};
    Organization organization;
    organization.operations = true;
    organization.holds = {Entry{"A", "review", "undo_claim", "P1", 1796241600000.25, sent, "pending", std::nullopt},
                          Entry{"B", "sales", std::nullopt, std::nullopt, 7, std::nullopt, std::nullopt, "confirmed"}};
    return organization;
}

TEST(SquareHoldEntry, ReadsOnlyValidOrganizations)
{
    struct Row {
        const char* name;
        std::string organization;
        bool read;
    };
    // A hold with a request needs a state and may not have an outcome; one without a request needs
    // an outcome and no state. The two take different words: "unconfirmed" passes as a state but
    // not as an outcome. One bad hold makes the whole organization unreadable, while unknown extra
    // members are ignored.
    const Row rows[] = {
        {"empty", R"({"operations":true,"holds":[]})", true},
        {"a text", R"("x")", false},
        {"a number", "5", false},
        {"no holds", R"({"operations":true})", false},
        {"legacy entry", R"({"operations":false,"holds":[)" + entry(R"(,"outcome":"unknown")") + "]}", true},
        {"empty key beside a good one",
         R"({"operations":false,"holds":[)" + entry(R"(,"outcome":"unknown")") + "," +
             R"({"key":"","list":"sales","at":1,"outcome":"unknown"}]})",
         false},
        {"list capitalised", R"({"operations":false,"holds":[{"key":"P","list":"Sales","at":1,"outcome":"unknown"}]})",
         false},
        {"action case name", R"({"operations":false,"holds":[)" + entry(R"(,"action":"finishClaim","outcome":"unknown")") + "]}",
         false},
        {"action raw value", R"({"operations":false,"holds":[)" + entry(R"(,"action":"finish_claim","outcome":"unknown")") + "]}",
         true},
        {"action refund", R"({"operations":false,"holds":[)" + entry(R"(,"action":"refund","outcome":"unknown")") + "]}",
         false},
        {"request without state", R"({"operations":true,"holds":[)" + entry("," + request()) + "]}", false},
        {"state sending", R"({"operations":true,"holds":[)" + entry("," + request() + R"(,"state":"sending")") + "]}", false},
        {"state unconfirmed", R"({"operations":true,"holds":[)" + entry("," + request() + R"(,"state":"unconfirmed")") + "]}",
         true},
        {"request with an outcome",
         R"({"operations":true,"holds":[)" + entry("," + request() + R"(,"state":"pending","outcome":"confirmed")") + "]}",
         false},
        {"confirmed with a state", R"({"operations":false,"holds":[)" + entry(R"(,"outcome":"confirmed","state":"pending")") + "]}",
         false},
        {"outcome unconfirmed", R"({"operations":false,"holds":[)" + entry(R"(,"outcome":"unconfirmed")") + "]}", false},
        {"key not a UUID",
         R"({"operations":true,"holds":[{"key":"P","list":"sales","at":1,"state":"pending","request":{"operationKey":"k","reason":"","booksRecord":"","allowMatched":false}}]})",
         false},
        {"at as text", R"({"operations":false,"holds":[{"key":"P","list":"sales","at":"2026-12-02","outcome":"unknown"}]})",
         false},
        {"extra members and partial expected",
         R"({"operations":true,"x":1,"holds":[)" + entry("," + request(R"(,"expected":{"version":"v"},"y":2)") + R"(,"state":"pending","z":3)") + "]}",
         true},
        {"target missing its number",
         R"({"operations":true,"holds":[)" + entry("," + request(R"(,"target":{"kind":"invoice","id":"1"})") + R"(,"state":"pending")") + "]}",
         false},
        {"allowMatched as a number",
         R"({"operations":true,"holds":[{"key":"P","list":"sales","at":1,"state":"pending","request":{"operationKey":")" + heldKey + R"(","reason":"","booksRecord":"","allowMatched":0}}]})",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Json value = parsedJson(row.organization);
        EXPECT_EQ(SquareHoldStore::entry(&value).has_value(), row.read);
    }
    // A null pointer stands for an organization the file doesn't have, and reads as an empty one
    // instead of nullopt.
    EXPECT_EQ(SquareHoldStore::entry(nullptr), Organization{});
    const Json legacyFalse = parsedJson(R"({"operations":false,"legacy":false,"holds":[]})");
    EXPECT_EQ(SquareHoldStore::entry(&legacyFalse)->legacy, false);
}

TEST(SquareOperationState, SavedWords)
{
    // An operation still sending is saved as "unknown", and "sending" itself is no saved word, so
    // a reload can't bring back an operation as if it were under way.
    EXPECT_EQ(SquareOperationState::sending(3, "Claiming…").saved(), "unknown");
    const SquareOperationState notReceived{SquareOperationState::Case::notReceived, 0, {}};
    EXPECT_EQ(notReceived.saved(), "not_received");
    EXPECT_EQ(SquareOperationState::fromSaved("not_received")->value, SquareOperationState::Case::notReceived);
    EXPECT_EQ(SquareOperationState::fromSaved("unconfirmed"), std::nullopt);
    EXPECT_EQ(SquareOperationState::fromSaved("sending"), std::nullopt);
    EXPECT_EQ(SquareOperationState::fromSaved(""), std::nullopt);
}

TEST_F(SquareHoldStoreFiles, NoFileReadsEmptyAndTheFirstSaveMakesPrivateFiles)
{
    // The checks below run jq, so the test stops here with the helper's message when it isn't
    // installed.
    ASSERT_EQ(missingProgram("jq", "jq"), "");
    EXPECT_EQ(store.read("7"), Organization{});
    store.save(held(), "7");
    // Owner access only, for the folder as well as the file.
    EXPECT_EQ(modeOf(root), 0700);
    EXPECT_EQ(modeOf(file), 0600);
    EXPECT_EQ(store.read("7"), held());
    const std::string text = AtomicFile::read(file).value();
    // Compact, with every level's keys sorted.
    EXPECT_EQ(text.find(' '), std::string::npos);
    // Equal to jq's sorted form, so the store's own text was already sorted at every level.
    EXPECT_EQ(sorted(), text + "\n");
    EXPECT_LT(text.find("\"at\""), text.find("\"key\""));
    EXPECT_LT(text.find("\"holds\""), text.find("\"operations\""));
    EXPECT_EQ(commandOutput("jq -c '.\"7\".holds[0].at' " + file.string()), "1796241600000.25\n");
    // Absent optionals are left out, not written as null, and a whole number such as 7 gets no
    // fraction.
    EXPECT_EQ(commandOutput("jq -c '.\"7\".holds[1]' " + file.string()),
              R"({"at":7,"key":"B","list":"sales","outcome":"confirmed"})"
              "\n");

    Organization reversed = held();
    std::swap(reversed.holds[0], reversed.holds[1]);
    store.save(reversed, "7");
    // Saved as B, A but read back as A, B: the order of holds given to save doesn't carry through.
    EXPECT_EQ(store.read("7"), held());

    // Saving an empty organization drops its entry, so the last one leaves "{}" and the file
    // itself stays.
    store.save(Organization{}, "7");
    EXPECT_EQ(AtomicFile::read(file), "{}");
    EXPECT_EQ(store.read("7"), Organization{});
}

TEST_F(SquareHoldStoreFiles, ADamagedOrganizationIsCarriedAlongAndNeverWrittenOver)
{
    ASSERT_EQ(missingProgram("jq", "jq"), "");
    // The empty key is the only damage; the rest of the hold is valid.
    const std::string damaged = R"({"operations":true,"holds":[{"key":"","list":"sales","at":1,"outcome":"unknown"}]})";
    write(R"({"9":)" + damaged + R"(,"8":{"operations":true,"holds":[]}})");
    EXPECT_EQ(store.read("9"), std::nullopt);
    EXPECT_TRUE(store.read("8"));
    // Saving over the unreadable "9" throws, since a write would lose holds that could not be
    // read.
    EXPECT_THROW(store.save(held(), "9"), SquareHoldStore::Unreadable);

    Organization legacy;
    legacy.legacy = true;
    // Saving "7" rewrites the shared file, so it must carry both neighbours along, including the
    // one it can't read.
    store.save(legacy, "7");
    // Both sides go through jq -S, so this compares content and not key order. The single quotes
    // around the echoed text work because the JSON contains none.
    EXPECT_EQ(commandOutput("jq -S -c '.\"9\"' " + file.string()), commandOutput("echo '" + damaged + "' | jq -S -c ."));
    EXPECT_EQ(commandOutput("jq -c '.\"7\"' " + file.string()), "{\"holds\":[],\"legacy\":true,\"operations\":false}\n");
    // "8" was planted with operations before holds and comes back with holds first: the save sorts
    // the keys of organizations it wasn't asked to change.
    EXPECT_EQ(commandOutput("jq -c '.\"8\"' " + file.string()), "{\"holds\":[],\"operations\":true}\n");
}

TEST_F(SquareHoldStoreFiles, AFileThatIsNoObjectIsLeftAsItIs)
{
    // An array, broken JSON and a JSON null: two of these parse, but none is an object that could
    // hold organizations.
    for (const std::string text : {"[]", "{not json", "null"}) {
        SCOPED_TRACE(text);
        write(text);
        EXPECT_EQ(store.read("7"), std::nullopt);
        EXPECT_THROW(store.save(held(), "7"), SquareHoldStore::Unreadable);
        EXPECT_EQ(AtomicFile::read(file), text);
    }
    // No staging file is left beside it.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& item : fs::directory_iterator(root)) ++files;
    EXPECT_EQ(files, 1U);
}

}  // namespace
}  // namespace tarnel::testing
