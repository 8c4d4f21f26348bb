/*
 * Checks that AtomicFile replaces a file whole or leaves the old one in place. A write fills a
 * hidden staging file beside the target and then renames it over the target, so readers never meet
 * half a file. Staging files left by a crash are swept by the next write in the folder or by
 * sweepStaging, which must spare those of saves still running, here or in another process. Each
 * test works in its own temporary folder and often compares the full list of names there, so a
 * stray file fails it.
 */
#include "core/storage/AtomicFile.h"

#include "core/common/Uuid.h"

#include "storage/StorageTestFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <optional>
#include <sys/file.h>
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
    // The umask belongs to the whole process, so leaving it changed would alter the files of later
    // tests.
    ~Umask() { ::umask(previous_); }

private:
    mode_t previous_;
};

TEST(AtomicFile, CreatesMissingFoldersPrivateAndLeavesExistingOnesAlone)
{
    TemporaryFolder temporary;
    // A umask of 0 takes no permission bits away, so the modes seen below are the ones the code
    // asked for.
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

    // A file can't be renamed over a folder, so the write fails at its last step, with the staging
    // file already written and in need of removal.
    EXPECT_THROW(AtomicFile::write(target, "new", AtomicFile::Durability::ordinary), fs::filesystem_error);

    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(namesIn(temporary.path()), std::vector<std::string>{"data.json"});
}

// The staging file holds customer data while it is written: it must be owner-only from the moment
// it exists, not only once the write is done, even with a umask of 0.
TEST(AtomicFile, StagingFileIsNeverReadableByOthersWhileItIsWritten)
{
    TemporaryFolder temporary;
    Umask mask(0);
    const fs::path file = temporary.path() / "customers-v1.json";
    std::optional<fs::path> seen;
    // The callback runs when the content is staged but not yet renamed, which is why the target
    // doesn't exist at that point.
    AtomicFile::write(file, "content", AtomicFile::Durability::ordinary, [&](const fs::path& staging) {
        seen = staging;
        EXPECT_EQ(modeOf(staging), 0600u);
        EXPECT_EQ(readText(staging), "content");
        EXPECT_FALSE(fs::exists(file));
    });

    // Without this check a callback that was never called would let the expectations inside it go
    // unnoticed.
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->filename().string().starts_with(".customers-v1.json.staging-")) << *seen;
    // The name ends in a random UUID of 36 characters, so two saves of one file don't share a
    // staging file.
    EXPECT_EQ(seen->filename().string().size(), std::string(".customers-v1.json.staging-").size() + 36);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(namesIn(temporary.path()), std::vector<std::string>{"customers-v1.json"});
}

// Builds a name of the form that write uses, since the sweep picks files by their name.
std::string stagingName(const std::string& file) { return "." + file + ".staging-" + randomUUIDText(); }

// Holds a staging file the way a save in another process does while it writes it.
class ForeignSave {
public:
    // A flock lock belongs to the open file, not to the process. A second open of the same file in
    // this process meets it as held, so the test needs no other process.
    explicit ForeignSave(const fs::path& staging)
        : descriptor_(::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600))
    {
        EXPECT_GE(descriptor_, 0);
        EXPECT_EQ(::flock(descriptor_, LOCK_EX), 0);
    }
    // Closing the descriptor also releases the lock.
    ~ForeignSave() { ::close(descriptor_); }
    // A copy would close the same descriptor twice.
    ForeignSave(const ForeignSave&) = delete;
    ForeignSave& operator=(const ForeignSave&) = delete;

private:
    int descriptor_;
};

TEST(AtomicFile, SavingSweepsTheStagingFilesACrashLeftAndNothingElse)
{
    TemporaryFolder temporary;
    const fs::path folder = temporary.path();
    const std::string staleCatalog = stagingName("catalog-v1.json");
    const std::string staleCustomers = stagingName("customers-v1.json");
    const std::string running = stagingName("documents-quotes-v1.json");
    // Near misses the sweep must leave alone: no staging part, an ending too short for a UUID, and
    // no leading dot.
    const std::vector<std::string> kept = {".hidden", "catalog-v1.json.corrupt-2026-12-15T12-34-56Z",
                                           ".catalog-v1.json.staging-short",
                                           "catalog-v1.json.staging-" + randomUUIDText(), "notes.txt"};
    writeText(folder / staleCatalog, "torn");
    writeText(folder / staleCustomers, "torn");
    for (const auto& name : kept) writeText(folder / name, "mine");
    ForeignSave foreign(folder / running);

    // Saving the catalog also clears the leftover of the customers file, but not the locked one.
    AtomicFile::write(folder / "catalog-v1.json", "new", AtomicFile::Durability::ordinary);

    std::vector<std::string> expected = kept;
    expected.push_back("catalog-v1.json");
    expected.push_back(running);
    // The lists are compared in order, so the expected names are sorted.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder), expected);
    EXPECT_EQ(readText(folder / "catalog-v1.json"), "new");
}

TEST(AtomicFile, SweepLeavesTheStagingFileOfARunningSaveInThisProcess)
{
    TemporaryFolder temporary;
    const fs::path file = temporary.path() / "catalog-v1.json";
    // Two hand-overs fix the timing: staged passes the path out while the save waits before its
    // rename, and resume lets it go on.
    std::promise<fs::path> staged;
    std::promise<void> resume;
    std::thread saving([&] {
        AtomicFile::write(file, "whole", AtomicFile::Durability::crashSafe, [&](const fs::path& staging) {
            staged.set_value(staging);
            resume.get_future().wait();
        });
    });
    const fs::path staging = staged.get_future().get();

    // Both ways of sweeping are tried while the save is held up: the direct call, and the one that
    // comes with saving another file.
    AtomicFile::sweepStaging(temporary.path());
    AtomicFile::write(temporary.path() / "customers-v1.json", "other", AtomicFile::Durability::ordinary);
    // Not an ASSERT, which would return here and destroy a thread that hasn't been joined, ending
    // the program.
    EXPECT_TRUE(fs::exists(staging));

    // Has to come before the join, or both threads would wait for each other for ever.
    resume.set_value();
    saving.join();
    EXPECT_EQ(readText(file), "whole");
    EXPECT_EQ(namesIn(temporary.path()), (std::vector<std::string>{"catalog-v1.json", "customers-v1.json"}));
}

TEST(AtomicFile, OpeningTheFolderSweepsWithoutSaving)
{
    TemporaryFolder temporary;
    writeText(temporary.path() / stagingName("preferences.json"), "torn");
    AtomicFile::sweepStaging(temporary.path());
    EXPECT_TRUE(namesIn(temporary.path()).empty());
    // A folder that doesn't exist yet has nothing to sweep and is no error.
    EXPECT_NO_THROW(AtomicFile::sweepStaging(temporary.path() / "missing"));
}

TEST(AtomicFile, ReadGivesNothingForMissingFilesAndFolders)
{
    TemporaryFolder temporary;
    EXPECT_EQ(AtomicFile::read(temporary.path() / "missing"), std::nullopt);
    EXPECT_EQ(AtomicFile::read(temporary.path()), std::nullopt);
    std::ofstream(temporary.path() / "empty");
    // An empty file gives empty text, which is different from no file.
    EXPECT_EQ(AtomicFile::read(temporary.path() / "empty"), "");
}

// A bounded read never reads a file past its bound: a sparse one would take the memory of its length.
TEST(AtomicFile, ReadWithABoundGivesNothingForALargerFile)
{
    TemporaryFolder temporary;
    const fs::path file = temporary.path() / "six";
    std::ofstream(file) << "abcdef";
    // The bound is inclusive: six bytes fit a bound of 6 but not one of 5.
    EXPECT_EQ(AtomicFile::read(file, 6), "abcdef");
    EXPECT_EQ(AtomicFile::read(file, 5), std::nullopt);
    const fs::path sparse = temporary.path() / "sparse";
    std::ofstream{sparse};
    // Gives the file a length of 1 GiB without writing its content, far over the bound of 1 MiB
    // below.
    fs::resize_file(sparse, std::uintmax_t{1} << 30);
    EXPECT_EQ(AtomicFile::read(sparse, 1U << 20), std::nullopt);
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
