#include "core/common/Base64.h"
#include "core/leadcapture/LeadloomUnsentBatch.h"
#include "core/storage/AtomicFile.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarnel {
namespace {

using testing::TemporaryFolder;

const std::string keptPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\xff rest", 7);
const std::string keptJpeg = "\xff\xd8\xff\xe0 keptJpeg bytes";

void writeText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// The fault mended here: a batch whose send the program's end cut off was lost without a word.
TEST(LeadloomUnsentBatch, AKeptBatchReadsBackWholeUntilForgotten)
{
    const TemporaryFolder folder;
    // The storage folder is made when missing.
    const std::filesystem::path file = folder.path() / "storage" / std::string(LeadloomUnsentBatch::fileName);
    EXPECT_FALSE(LeadloomUnsentBatch::read(file));
    LeadloomCaptureBatch batch;
    batch.pictures = {*LeadloomCapturePicture::make(keptPng), *LeadloomCapturePicture::make(keptJpeg)};
    batch.note = "  Walnut island, call after 5\n";
    ASSERT_TRUE(LeadloomUnsentBatch::keep(file, batch));
    EXPECT_EQ(std::filesystem::status(file.parent_path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    const auto read = LeadloomUnsentBatch::read(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pictures, batch.pictures);
    EXPECT_EQ(read->note, batch.note);
    // A note alone is a batch too.
    ASSERT_TRUE(LeadloomUnsentBatch::keep(file, LeadloomCaptureBatch{{}, "Only a note"}));
    EXPECT_EQ(LeadloomUnsentBatch::read(file)->note, "Only a note");
    EXPECT_TRUE(LeadloomUnsentBatch::forget(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(LeadloomUnsentBatch::read(file));
    EXPECT_TRUE(LeadloomUnsentBatch::forget(file));
}

TEST(LeadloomUnsentBatch, AFileItDidNotWriteHoldsNoBatch)
{
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / std::string(LeadloomUnsentBatch::fileName);
    const std::string picture = "\"" + encodeBase64(keptPng) + "\"";
    const std::vector<std::string> cases = {
        "",
        "not json",
        "[]",
        R"({"note":"x"})",
        R"({"pictures":[]})",
        R"({"pictures":[],"note":7})",
        R"({"pictures":{},"note":"x"})",
        R"({"pictures":[7],"note":"x"})",
        R"({"pictures":["not base64!"],"note":"x"})",
        // Bytes of no format the service takes.
        R"({"pictures":[")" + encodeBase64("GIF89a...") + R"("],"note":"x"})",
        // Nothing to send.
        R"({"pictures":[],"note":"  \n"})",
    };
    for (const std::string& text : cases) {
        writeText(file, text);
        EXPECT_FALSE(LeadloomUnsentBatch::read(file)) << text;
    }
    writeText(file, R"({"pictures":[)" + picture + R"(],"note":""})");
    EXPECT_TRUE(LeadloomUnsentBatch::read(file));
}

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The fault mended here: a kept batch that couldn't be read was left where it was without a word,
// and read whole whatever its size (300 MB took the process past 2 GB). A start sets it aside,
// nothing lost, and says under which name; one past the bound is set aside unread.
TEST(LeadloomUnsentBatch, AStartSetsAsideAFileThatHoldsNoBatchUnderANameOfItsOwn)
{
    const Date now = Date::fromUnixSeconds(1'798'628'400);  // 2026-12-30T11:00:00Z
    const std::string setAsideName = std::string(LeadloomUnsentBatch::fileName) + ".unreadable-2026-12-30T11-00-00Z";
    LeadloomCaptureBatch batch;
    batch.pictures = {*LeadloomCapturePicture::make(keptPng)};
    batch.note = "Walnut island";
    const TemporaryFolder written;
    ASSERT_TRUE(LeadloomUnsentBatch::keep(written.path() / "whole.json", batch));
    const std::string whole = contentOf(written.path() / "whole.json");
    struct Case {
        const char* name;
        std::string text;
        std::uintmax_t size;  // Past the text, as a sparse file: nothing is written; 0 for none.
    };
    const std::vector<Case> cases = {
        {"cut short", whole.substr(0, whole.size() / 2), 0},
        {"of another type", R"({"pictures":"walnut","note":["x"]})", 0},
        {"no object", "[1, 2, 3]", 0},
        {"past the bound", whole, LeadloomUnsentBatch::maxFileBytes + 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const TemporaryFolder folder;
        const std::filesystem::path file = folder.path() / std::string(LeadloomUnsentBatch::fileName);
        writeText(file, each.text);
        if (each.size) std::filesystem::resize_file(file, each.size);
        const LeadloomUnsentBatch::Found found = LeadloomUnsentBatch::take(file, now);
        EXPECT_FALSE(found.batch);
        EXPECT_TRUE(found.unreadable);
        EXPECT_EQ(found.setAsideAs, setAsideName);
        EXPECT_FALSE(std::filesystem::exists(file));
        const std::filesystem::path aside = folder.path() / setAsideName;
        if (each.size) {
            EXPECT_EQ(std::filesystem::file_size(aside), each.size);
        } else {
            EXPECT_EQ(contentOf(aside), each.text);
        }
        // The next start finds nothing; the next keep has the name.
        EXPECT_FALSE(LeadloomUnsentBatch::take(file, now).unreadable);
        ASSERT_TRUE(LeadloomUnsentBatch::keep(file, batch));
        EXPECT_EQ(LeadloomUnsentBatch::take(file, now).batch->note, batch.note);
    }
}

TEST(LeadloomUnsentBatch, AStartFindsABatchOrNothingAndSaysWhenAFileStaysWhereItWas)
{
    const Date now = Date::fromUnixSeconds(1'798'628'400);
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / std::string(LeadloomUnsentBatch::fileName);
    const LeadloomUnsentBatch::Found none = LeadloomUnsentBatch::take(file, now);
    EXPECT_FALSE(none.batch || none.unreadable || none.setAsideAs);
    ASSERT_TRUE(LeadloomUnsentBatch::keep(file, LeadloomCaptureBatch{{}, "Only a note"}));
    const LeadloomUnsentBatch::Found kept = LeadloomUnsentBatch::take(file, now);
    EXPECT_EQ(kept.batch->note, "Only a note");
    EXPECT_FALSE(kept.unreadable);
    EXPECT_TRUE(std::filesystem::exists(file));
    // An earlier copy of the same second is never moved over: this one stays, and says so.
    writeText(file, "{");
    writeText(folder.path() / AtomicFile::setAsideName(file, now, LeadloomUnsentBatch::setAsideReason), "earlier");
    const LeadloomUnsentBatch::Found stays = LeadloomUnsentBatch::take(file, now);
    EXPECT_TRUE(stays.unreadable);
    EXPECT_FALSE(stays.setAsideAs);
    EXPECT_EQ(contentOf(file), "{");
}

}  // namespace
}  // namespace tarnel
