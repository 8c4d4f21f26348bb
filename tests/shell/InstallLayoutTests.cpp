#include "core/shell/InstallLayout.h"

#include "support/TemporaryFolder.h"

#include <fstream>
#include <vector>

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

// The fault mended here: an installed `tarnel` without its PDF reader ran the program at the build's
// path compiled into it, which for a package built in a temporary folder anyone may create. Only a
// program inside a build's folder falls back to where the build put a file. The build folder and the
// installed program are made here, so that what is installed on this machine plays no part.
TEST(InstallLayout, OnlyAProgramOfTheBuildFallsBackToWhereTheBuildPutAFile)
{
    testing::TemporaryFolder folder;
    const std::filesystem::path tree = folder.path() / "clone" / "build" / "release";
    touch(tree / "CMakeCache.txt");
    const std::filesystem::path built = folder.path() / "elsewhere" / "tarnel-pdf-pages";
    touch(built);
    const std::filesystem::path ofTheBuild = tree / "tests" / "shell" / "tarnel_shell_tests";
    touch(ofTheBuild);
    const std::filesystem::path installedProgram = folder.path() / "usr" / "bin" / "tarnel";
    touch(installedProgram);
    const std::filesystem::path installed =
        (installedProgram.parent_path() / InstallLayout::privateFolderFromExecutable() / "tarnel-pdf-pages").lexically_normal();

    struct Case {
        const char* name;
        std::filesystem::path executable;
        std::filesystem::path built;
        std::filesystem::path found;
    };
    const std::vector<Case> before = {
        {"a program of the build", ofTheBuild, built, built},
        {"a program of the build, nothing built", ofTheBuild, folder.path() / "elsewhere" / "missing", {}},
        {"an installed program", installedProgram, built, {}},
        {"an installed program named by a path that leaves the build",
         ofTheBuild.parent_path() / ".." / ".." / ".." / ".." / ".." / "usr" / "bin" / "tarnel", built, {}},
        {"no program", {}, built, {}},
    };
    for (const Case& row : before)
        EXPECT_EQ(InstallLayout::findOrBuilt(row.executable, "tarnel-pdf-pages", row.built), row.found) << row.name;

    // Once installed, the installed one is taken, by any program.
    touch(installed);
    EXPECT_EQ(InstallLayout::findOrBuilt(installedProgram, "tarnel-pdf-pages", built), installed);
    EXPECT_EQ(InstallLayout::findOrBuilt(ofTheBuild.parent_path() / ".." / ".." / ".." / ".." / ".." / "usr" / "bin" /
                                             "tarnel",
                                         "tarnel-pdf-pages", built),
              installed);
}

// The fault mended here: the build folder's path was compiled into the package's binaries. The build
// names where it put a file relative to its folder, which a program finds above itself by CMake's
// cache; a program outside any build folder finds nothing there.
TEST(InstallLayout, APlaceTheBuildNamesRelativeToItsFolderIsFoundFromAProgramInsideIt)
{
    testing::TemporaryFolder folder;
    const std::filesystem::path tree = folder.path() / "clone" / "build" / "release";
    touch(tree / "CMakeCache.txt");
    touch(tree / "src" / "app" / "tarnel-pdf-pages");
    const std::filesystem::path test = tree / "tests" / "app" / "tarnel_app_tests";
    touch(test);
    const std::filesystem::path installed = folder.path() / "usr" / "bin" / "tarnel";
    touch(installed);
    const std::filesystem::path relative = "src/app/tarnel-pdf-pages";

    EXPECT_EQ(InstallLayout::findOrBuilt(test, "tarnel-pdf-pages", relative), tree / relative);
    EXPECT_EQ(InstallLayout::findOrBuilt(installed, "tarnel-pdf-pages", relative), std::filesystem::path());
    EXPECT_EQ(InstallLayout::findOrBuilt(test, "tarnel-pdf-pages", "src/app/missing"), std::filesystem::path());
    // A path that climbs out of the build folder is read as the place it names.
    EXPECT_EQ(InstallLayout::findOrBuilt(tree / "tests" / ".." / ".." / ".." / ".." / "usr" / "bin" / "tarnel",
                                         "tarnel-pdf-pages", relative),
              std::filesystem::path());
}

TEST(InstallLayout, TheRunningProgramIsThisTest)
{
    const std::filesystem::path running = InstallLayout::runningExecutable();
    EXPECT_TRUE(running.is_absolute());
    EXPECT_EQ(running.filename(), "tarnel_shell_tests");
}

}  // namespace
}  // namespace tarnel
