// The sent-message log on disk: per organization, at most 300 entries, and never written over a
// file it cannot read.
#include "core/common/Json.h"
#include "core/common/TarnelError.h"
#include "core/messages/MessageLogStore.h"
#include "core/storage/AppStorageIdentity.h"
#include "support/TemporaryFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tarnel {
namespace {

namespace fs = std::filesystem;

// The index goes into both the target and the time, so entries with different indexes differ and a
// higher one is newer: entry(1) is "quote:1" at 819000001.125.
SentMessage entry(int index, bool confirmed = true, MessageChannel channel = MessageChannel::text)
{
    return {"quote:" + std::to_string(index), channel, "+16175550134",
            Date::fromReferenceSeconds(819'000'000.125 + index), confirmed};
}

// Oldest first, the order in which the store keeps its list.
std::vector<SentMessage> entries(int count)
{
    std::vector<SentMessage> list;
    for (int index = 0; index < count; ++index) list.push_back(entry(index));
    return list;
}

// Reads in binary, so that comparisons before and after a save are byte for byte.
std::string contentOf(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class MessageLogStoreTest : public ::testing::Test {
protected:
    fs::path file() const { return store.root / MessageLogStore::fileName; }
    // Puts text in the log's place without going through the store, which lets a test plant
    // content that save would not produce.
    void write(std::string_view text)
    {
        fs::create_directories(store.root);
        std::ofstream(file(), std::ios::binary) << text;
    }

    testing::TemporaryFolder folder;
    // Declared after folder because its initializer uses folder's path. The root lies two levels
    // down, so the first save has to create the folders itself.
    MessageLogStore store{folder.path() / "share" / "BrimmoralTarnel"};
};

TEST_F(MessageLogStoreTest, SavesPrivatelyAndReadsBackTheSameMessages)
{
    EXPECT_TRUE(store.load("123", ZohoRegion::us).empty()) << "no file yet";
    std::vector<SentMessage> written{entry(1, false, MessageChannel::email), entry(2)};
    // A time with more digits than a double can hold: what is written must give back the very same
    // double, or the comparison of the lists below fails.
    written[0].at = Date::fromReferenceSeconds(819'123'456.123456789);
    store.save(written, "123", ZohoRegion::us);

    // Only the owner may enter the folder or read and write the file, since the log holds
    // customers' phone numbers and e-mail addresses.
    EXPECT_EQ(fs::status(store.root).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const auto read = store.load("123", ZohoRegion::us);
    EXPECT_EQ(read, written);
    ASSERT_EQ(read.size(), 2U);
    // isSame leaves the confirmed flag out of the comparison, so an entry can be found again after
    // it is confirmed. The time does count: one millisecond makes it another message.
    SentMessage confirmed = written[0];
    confirmed.confirmed = true;
    EXPECT_TRUE(read[0].isSame(confirmed)) << "confirming keeps it the same message";
    confirmed.at = confirmed.at.advanced(0.001);
    EXPECT_FALSE(read[0].isSame(confirmed));

    // Checks the stored form itself: an object keyed by region and organization, such as
    // "com:123", with a list of entries under each key. A change here would make existing logs
    // unreadable.
    const auto json = parseJson(contentOf(file()));
    ASSERT_TRUE(json);
    EXPECT_EQ(contentOf(file()).find('\n'), std::string::npos) << "written without indentation";
    const Json& first = (*json)["com:123"][0];
    EXPECT_EQ(first["target"], "quote:1");
    EXPECT_EQ(first["channel"], "email");
    EXPECT_EQ(first["to"], "+16175550134");
    EXPECT_EQ(first["confirmed"], false);
    EXPECT_TRUE(first["at"].is_number());
}

TEST_F(MessageLogStoreTest, KeepsTheNewestEntriesAndEveryOtherOrganization)
{
    // Three saves go into one file. The last has the id of the first but another region, so it
    // must leave the first list alone.
    store.save(entries(3), "123", ZohoRegion::eu);
    store.save({entry(7)}, "456", ZohoRegion::us);
    store.save(entries(301), "123", ZohoRegion::us);

    const auto kept = store.load("123", ZohoRegion::us);
    // Of the 301 entries numbered 0 to 300, the limit of 300 drops entry 0 from the front.
    ASSERT_EQ(kept.size(), MessageLogStore::limit);
    EXPECT_EQ(kept.front(), entry(1)) << "the oldest is dropped";
    EXPECT_EQ(kept.back(), entry(300));
    EXPECT_EQ(store.load("123", ZohoRegion::eu), entries(3)) << "the same organization in another region";
    EXPECT_EQ(store.load("456", ZohoRegion::us), std::vector<SentMessage>{entry(7)});
    EXPECT_TRUE(store.load("789", ZohoRegion::us).empty());

    // Saving an empty list clears this organization and leaves the others in place.
    store.save({}, "456", ZohoRegion::us);
    EXPECT_TRUE(store.load("456", ZohoRegion::us).empty());
    EXPECT_EQ(store.load("123", ZohoRegion::eu), entries(3));
}

TEST_F(MessageLogStoreTest, AnEntryWithAnExtraKeyReadsNormally)
{
    // Unknown keys such as "note" are passed over, while a missing key, as a later test shows,
    // makes the file unreadable.
    write(R"({"com.au:9":[{"target":"link:r1","channel":"text","to":"+61412345678","at":819000000.5,)"
          R"("confirmed":true,"note":"kept elsewhere"}]})");
    EXPECT_EQ(store.load("9", ZohoRegion::australia),
              (std::vector<SentMessage>{
                  {"link:r1", MessageChannel::text, "+61412345678", Date::fromReferenceSeconds(819000000.5), true}}));
}

TEST_F(MessageLogStoreTest, AnUnreadableFileIsNeverOverwritten)
{
    // A complete entry, so that in the cases that use it the named flaw is the only one.
    const std::string good = R"({"target":"quote:1","channel":"text","to":"+16175550134","at":1,"confirmed":false})";
    struct Case {
        const char* name;
        std::string text;
    };
    // One bad entry spoils the whole file, even after a good one or under another organization: a
    // save rewrites the file for everyone, so what it can't read would be lost.
    const std::vector<Case> cases{
        {"not JSON", "{\"com:1\": ["},
        {"an array at the top", "[" + good + "]"},
        {"a member that is no list", R"({"com:1":{"target":"quote:1"}})"},
        {"an entry without confirmed",
         "{\"com:1\":[" + good + R"(,{"target":"quote:2","channel":"text","to":"+16175550134","at":2}]})"},
        {"an unknown channel", R"({"com:1":[{"target":"quote:1","channel":"fax","to":"1","at":1,"confirmed":true}]})"},
        {"a date that is text",
         R"({"com:1":[{"target":"quote:1","channel":"text","to":"1","at":"today","confirmed":true}]})"},
        {"another organization's entry", "{\"com:1\":[" + good + "],\"eu:2\":[7]}"},
    };
    for (const Case& row : cases) {
        write(row.text);
        // Loading doesn't throw: it answers as if there were no messages. Only save tells an
        // unreadable log from an empty one, so callers can't rely on load for that.
        EXPECT_TRUE(store.load("1", ZohoRegion::us).empty()) << row.name;
        try {
            store.save({entry(1)}, "1", ZohoRegion::us);
            // Reached only when save returned without throwing.
            ADD_FAILURE() << row.name << ": saved over it";
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(),
                         "Tarnel's record of sent messages (customer-messages-v1.json) can't be read, so nothing was "
                         "sent: it may hold a message that went out unconfirmed. Move that file aside, then send "
                         "again.")
                << row.name;
        }
        EXPECT_EQ(contentOf(file()), row.text) << row.name;
    }
}

TEST_F(MessageLogStoreTest, AFolderInTheFilesPlaceIsUnreadableAndStays)
{
    // The subfolder is there to show that save neither removes nor replaces what stands at the
    // file's path.
    fs::create_directories(file() / "kept");
    EXPECT_TRUE(store.load("1", ZohoRegion::us).empty());
    EXPECT_THROW(store.save({entry(1)}, "1", ZohoRegion::us), TarnelError);
    EXPECT_TRUE(fs::is_directory(file() / "kept"));
}

TEST(MessageLogStoreStandardTest, LivesInTheStorageFolder)
{
    // Compares paths only; nothing is written to the user's real storage folder.
    EXPECT_EQ(MessageLogStore::standard().root, AppStorageIdentity::storageFolder());
    EXPECT_EQ(MessageLogStore::organizationKey("20071234", ZohoRegion::australia), "com.au:20071234");
}

TEST_F(MessageLogStoreTest, AFailedWriteIsTheSystemsErrorAndChangesNothing)
{
    store.save({entry(1)}, "1", ZohoRegion::us);
    const std::string before = contentOf(file());
    MessageLogStore blocked{file() / "inside"};  // a folder where a file is
    // The root would have to be created beneath a regular file, which the file system refuses.
    // That error comes through as it is, unlike the TarnelError for a log that can't be read.
    EXPECT_THROW(blocked.save({entry(2)}, "1", ZohoRegion::us), fs::filesystem_error);
    EXPECT_EQ(contentOf(file()), before);
    // Loading from such a place is again an empty list, not an error.
    EXPECT_TRUE(blocked.load("1", ZohoRegion::us).empty());
}

}  // namespace
}  // namespace tarnel
