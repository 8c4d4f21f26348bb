// `tarnel --version` and `--help` as a maintainer or a script runs them: without a display, without
// the application's module beside the program and whatever the session holds, the program answers
// on standard output at once and ends well.
#include "core/shell/BuildVersion.h"
#include "support/TemporaryFolder.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

struct Answer {
    int status = -1;
    std::string out;
    std::string err;
};

std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program copied alone into a folder of its own, run there with `argument`, no display and a
// session bus that is not there (a failed start would send its notice to it).
Answer run(const testing::TemporaryFolder& folder, const std::string& argument)
{
    const std::filesystem::path program = folder.path() / "tarnel";
    if (!std::filesystem::exists(program)) std::filesystem::copy_file(TARNEL_EXECUTABLE, program);
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR='" + folder.path().string() +
                                "' DBUS_SESSION_BUS_ADDRESS='unix:path=" + (folder.path() / "no-bus").string() + "' '" + program.string() + "' " + argument + " >'" + (folder.path() / "out").string() +
                                "' 2>'" + (folder.path() / "err").string() + "' </dev/null";
    const int status = std::system(command.c_str());  // NOLINT(cert-env33-c): the test's own program
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(folder.path() / "out"), contents(folder.path() / "err")};
}

// The fault mended here: without a display the start aborted, beside a running Tarnel it raised the
// panel, and neither printed anything.
TEST(CommandLineAnswer, VersionAndHelpAnswerWithoutADisplayOrTheApplication)
{
    testing::TemporaryFolder folder;
    const Answer version = run(folder, "--version");
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "tarnel " + BuildVersion::package() + "\n");
    EXPECT_EQ(version.err, "");

    const Answer help = run(folder, "--help");
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_TRUE(help.out.starts_with("Usage: tarnel [LINK]\n")) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    // The same program without either switch is a start, which needs the module it lacks here.
    const Answer start = run(folder, "");
    EXPECT_EQ(start.status, 1);
    EXPECT_EQ(start.out, "");
}

TEST(CommandLineAnswer, TheVersionGrowsFromTheProjectsVersion)
{
    const std::string& number = BuildVersion::number();
    EXPECT_TRUE(BuildVersion::package().starts_with(number)) << BuildVersion::package();
    // Three numbers: the project's two and the count of commits.
    EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << number;
    if (BuildVersion::revision()) {
        EXPECT_EQ(BuildVersion::package(), number + "+g" + BuildVersion::revision()->substr(0, 7));
    }
}

}  // namespace
}  // namespace tarnel
