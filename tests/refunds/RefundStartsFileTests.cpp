#include "support/TemporaryFolder.h"

#include "core/refunds/RefundStartsFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tarnel::testing {
namespace {

std::string textOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RefundStartsFile, WritesOneObjectOfTextsWithTheSeparatorEscapedInAFolderOfItsOwn)
{
    TemporaryFolder folder;
    const auto file = folder.path() / "new" / "deeper" / std::string(RefundStartsFile::fileName);
    const std::map<std::string, std::string> entries{{"200\x1fsam@example.com\x1fI7", "a-b-c"}};
    ASSERT_TRUE(RefundStartsFile::write(file, entries));
    EXPECT_EQ(textOf(file), "{\"200\\u001fsam@example.com\\u001fI7\":\"a-b-c\"}");
    struct stat made {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700U);
    EXPECT_EQ(RefundStartsFile::read(file), std::optional(entries));
}

TEST(RefundStartsFile, AMissingFileIsEmptyAndAnythingElseThatIsNotAnObjectOfTextsIsUnreadable)
{
    TemporaryFolder folder;
    const auto file = folder.path() / std::string(RefundStartsFile::fileName);
    EXPECT_EQ(RefundStartsFile::read(file), std::optional(std::map<std::string, std::string>()));
    for (const char* damaged : {"", "[]", "{\"a\": 1}", "{\"a\": \"b\"", "null"}) {
        std::ofstream(file, std::ios::trunc) << damaged;
        EXPECT_FALSE(RefundStartsFile::read(file)) << damaged;
    }
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_FALSE(RefundStartsFile::read(file));
}

}  // namespace
}  // namespace tarnel::testing
