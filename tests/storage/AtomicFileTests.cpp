#include "core/storage/AtomicFile.h"

#include "storage/StorageTestFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using namespace tarnel::testing;

// Sets the process umask for one test and puts the old one back.
class Umask {
public:
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }

private:
    mode_t previous_;
};

TEST(AtomicFile, CreatesMissingFoldersPrivateAndLeavesExistingOnesAlone)
{
    TemporaryFolder temporary;
    Umask mask(0);
    fs::create_directory(temporary.path() / "existing");
    ::chmod((temporary.path() / "existing").c_str(), 0755);

    AtomicFile::createFolders(temporary.path() / "existing" / "a" / "b");

    EXPECT_EQ(modeOf(temporary.path() / "existing"), 0755u);
    EXPECT_EQ(modeOf(temporary.path() / "existing" / "a"), 0700u);
    EXPECT_EQ(modeOf(temporary.path() / "existing" / "a" / "b"), 0700u);
}

TEST(AtomicFile, ReplacesContentAndEndsOwnerOnlyWhateverTheOldModeWas)
{
    TemporaryFolder temporary;
    Umask mask(0);
    const fs::path file = temporary.path() / "data.json";
    std::ofstream(file) << "old";
    ::chmod(file.c_str(), 0644);

    AtomicFile::write(file, "new", AtomicFile::Durability::crashSafe);

    EXPECT_EQ(AtomicFile::read(file), "new");
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(namesIn(temporary.path()), std::vector<std::string>{"data.json"});
}

TEST(AtomicFile, FailedReplaceKeepsTheOldFileAndLeavesNoStagingFile)
{
    TemporaryFolder temporary;
    const fs::path target = temporary.path() / "data.json";
    fs::create_directory(target);  // a folder in the way makes the rename fail
    std::ofstream(target / "inside") << "x";

    EXPECT_THROW(AtomicFile::write(target, "new", AtomicFile::Durability::ordinary), fs::filesystem_error);

    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(namesIn(temporary.path()), std::vector<std::string>{"data.json"});
}

// The staging file holds customer data while it is written: it must be owner-only from the moment
// it exists, not only once the write is done. A write of many megabytes gives the watcher time to
// look at the file while it is still being written; even with a umask of 0 it must be 0600 then.
TEST(AtomicFile, StagingFileIsNeverReadableByOthersWhileItIsWritten)
{
    TemporaryFolder temporary;
    Umask mask(0);
    const int watcher = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(::inotify_add_watch(watcher, temporary.path().c_str(), IN_CREATE), 0);
    const fs::path file = temporary.path() / "customers-v1.json";
    const std::string content(64 << 20, 'x');

    std::thread writer([&] { AtomicFile::write(file, content, AtomicFile::Durability::ordinary); });
    alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
    const ssize_t length = ::read(watcher, buffer, sizeof buffer);
    ASSERT_GT(length, 0);
    const auto* event = reinterpret_cast<const inotify_event*>(buffer);
    const fs::path created = temporary.path() / event->name;
    const int opened = ::open(created.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    const bool seen = opened >= 0 && ::fstat(opened, &status) == 0;
    writer.join();
    if (opened >= 0) ::close(opened);
    ::close(watcher);

    EXPECT_TRUE(std::string(event->name).starts_with(".customers-v1.json.staging-")) << event->name;
    if (seen) {
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(namesIn(temporary.path()), std::vector<std::string>{"customers-v1.json"});
}

TEST(AtomicFile, ReadGivesNothingForMissingFilesAndFolders)
{
    TemporaryFolder temporary;
    EXPECT_EQ(AtomicFile::read(temporary.path() / "missing"), std::nullopt);
    EXPECT_EQ(AtomicFile::read(temporary.path()), std::nullopt);
    std::ofstream(temporary.path() / "empty");
    EXPECT_EQ(AtomicFile::read(temporary.path() / "empty"), "");
}

TEST(AtomicFile, RemoveIfPresentAcceptsAMissingFile)
{
    TemporaryFolder temporary;
    EXPECT_NO_THROW(AtomicFile::removeIfPresent(temporary.path() / "missing"));
    std::ofstream(temporary.path() / "present") << "x";
    AtomicFile::removeIfPresent(temporary.path() / "present");
    EXPECT_FALSE(fs::exists(temporary.path() / "present"));
}

}  // namespace
}  // namespace tarnel
