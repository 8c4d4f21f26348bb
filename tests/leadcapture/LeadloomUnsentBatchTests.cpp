#include "core/common/Base64.h"
#include "core/leadcapture/LeadloomUnsentBatch.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace tarnel
