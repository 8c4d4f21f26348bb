#include "core/shell/InstallLayout.h"

#include "support/TemporaryFolder.h"

#include <fstream>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

void touch(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// The install rules put the private folder under the prefix's library folder, never beside bin/.
TEST(InstallLayout, ThePrivateFolderIsUnderThePrefixesLibraryFolder)
{
    const std::filesystem::path relative = InstallLayout::privateFolderFromExecutable();
    EXPECT_TRUE(relative.is_relative()) << relative;
    EXPECT_EQ(*relative.begin(), "..") << relative;
    EXPECT_EQ(relative.filename(), "tarnel") << relative;
}

TEST(InstallLayout, FindsAFileBesideTheProgramElseInTheInstalledPrivateFolder)
{
    testing::TemporaryFolder folder;
    const std::filesystem::path prefix = folder.path() / "usr";
    const std::filesystem::path program = prefix / "bin" / "tarnel";
    touch(program);
    const std::filesystem::path installed =
        (prefix / "bin" / InstallLayout::privateFolderFromExecutable() / "tarnel-pdf-pages").lexically_normal();

    // Neither there: nothing, so that the caller says so rather than run something else.
    EXPECT_EQ(InstallLayout::find(program, "tarnel-pdf-pages"), std::filesystem::path());

    touch(installed);
    EXPECT_EQ(InstallLayout::find(program, "tarnel-pdf-pages"), installed);

    // A build folder keeps it beside the executable, and that one is taken first.
    touch(prefix / "bin" / "tarnel-pdf-pages");
    EXPECT_EQ(InstallLayout::find(program, "tarnel-pdf-pages"), prefix / "bin" / "tarnel-pdf-pages");

    // A folder of that name is not the file.
    std::filesystem::create_directories(prefix / "bin" / "libtarnel_application.so");
    EXPECT_EQ(InstallLayout::find(program, "libtarnel_application.so"), std::filesystem::path());
}

TEST(InstallLayout, TheRunningProgramIsThisTest)
{
    const std::filesystem::path running = InstallLayout::runningExecutable();
    EXPECT_TRUE(running.is_absolute());
    EXPECT_EQ(running.filename(), "tarnel_shell_tests");
}

}  // namespace
}  // namespace tarnel
