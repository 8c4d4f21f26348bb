/*
 * Saves go through `writeWithMode`, which sweeps the folder, creates and locks a staging file,
 * fills it and renames it over the target. The lock is what writers and sweeps share: a sweep
 * deletes a staging file only after locking it, and a writer checks after locking that its file
 * still has a name. Most failures are thrown with their errno, while `writeNote` turns them into
 * false and sweeping or listing passes over them. The rest moves unreadable files aside under
 * dated names and reads files up to a size bound.
 */
#include "core/storage/AtomicFile.h"

#include "core/common/FileDescriptor.h"
#include "core/common/Uuid.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tarnel::AtomicFile {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what, const fs::path& path, int error)
{
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// `write` may take fewer bytes than offered, so the view shrinks by what was accepted until
// nothing is left; empty content makes no call at all.
void writeAll(int fd, std::string_view bytes, const fs::path& path)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before any byte was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            fail("could not write the file", path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void syncFolder(const fs::path& folder)
{
    FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.get() < 0) fail("could not open the folder", folder, errno);
    // Syncing a file doesn't cover its entry in the folder; this puts the renamed name on the
    // disk.
    if (::fsync(descriptor.get()) != 0) fail("could not sync the folder", folder, errno);
}

constexpr std::string_view stagingMark = ".staging-";
constexpr std::size_t uuidTextLength = 36;

// ".<name>.staging-<UUID>": the names `write` gives its staging files, and no others.
bool isStagingName(std::string_view name)
{
    // Searched from the end, because the file's own name may contain the mark as well.
    const std::size_t mark = name.rfind(stagingMark);
    // In ".a.staging-" plus a UUID the mark sits at 2 and 36 characters follow. A mark at 1 or
    // below would leave no file name between the dot and the mark. Of the UUID only the length is
    // checked.
    return name.size() > 1 && name.front() == '.' && mark != std::string_view::npos && mark > 1 &&
           name.size() - mark - stagingMark.size() == uuidTextLength;
}

void removeIfStale(const fs::path& staging)
{
    // O_NOFOLLOW refuses a symbolic link under a staging name, and O_NONBLOCK keeps the open from
    // waiting on a pipe.
    FileDescriptor descriptor(::open(staging.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (descriptor.get() < 0) return;
    if (::flock(descriptor.get(), LOCK_EX | LOCK_NB) != 0) return;  // a save is writing it
    struct stat opened {};
    struct stat named {};
    if (::fstat(descriptor.get(), &opened) != 0 || ::lstat(staging.c_str(), &named) != 0) return;
    // Between the open and the lock the name may have been renamed away or given to another file,
    // so it is removed only if it still leads to the file that was locked.
    if (opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) ::unlink(staging.c_str());
}

// Creates a new staging file for `file` and locks it. A sweep may have removed the file between
// its creation and the lock (it was not locked yet, so it looked stale): then a new one is made.
fs::path createLockedStaging(const fs::path& folder, const fs::path& file, FileDescriptor& descriptor)
{
    for (int attempt = 0;; ++attempt) {
        const fs::path staging = folder / (stagingPrefix(file) + randomUUIDText());
        // O_EXCL makes the open fail rather than reuse a file that already has this name.
        descriptor.reset(::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (descriptor.get() < 0) fail("could not create the file", staging, errno);
        struct stat status {};
        if (::flock(descriptor.get(), LOCK_EX) != 0 || ::fstat(descriptor.get(), &status) != 0) {
            // Kept before the unlink, which may overwrite errno.
            const int error = errno;
            ::unlink(staging.c_str());
            fail("could not lock the file", staging, error);
        }
        // A link count of 0 means a sweep removed the name before the lock was taken; bytes
        // written here could no longer be renamed into place.
        if (status.st_nlink > 0) return staging;
        // Attempts run 0, 1, 2, so the third lost file ends in an error instead of an endless
        // loop.
        if (attempt == 2) fail("could not create the file", staging, ENOENT);
    }
}

void writeWithMode(const fs::path& file, std::string_view bytes, Durability durability, mode_t mode,
                   const WhileStaged& whileStaged)
{
    // A bare file name has an empty parent path, which can't be opened as a folder; "." stands for
    // the same place.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    sweepStaging(folder);
    FileDescriptor descriptor(-1);
    const fs::path staging = createLockedStaging(folder, file, descriptor);
    // A second descriptor of the same open file keeps the lock until the rename is done, while the
    // first is closed beforehand to learn whether the bytes were written.
    FileDescriptor lock(::fcntl(descriptor.get(), F_DUPFD_CLOEXEC, 0));
    try {
        if (lock.get() < 0) fail("could not lock the file", staging, errno);
        // Unlike the mode given to `open`, this one isn't reduced by the umask, so the file gets
        // exactly `mode`.
        if (::fchmod(descriptor.get(), mode) != 0) fail("could not set the file's mode", staging, errno);
        writeAll(descriptor.get(), bytes, staging);
        // Synced before the rename, so that after a crash the file's name can't lead to content
        // that never reached the disk.
        if (durability == Durability::crashSafe && ::fsync(descriptor.get()) != 0) {
            fail("could not sync the file", staging, errno);
        }
        if (descriptor.close() != 0) fail("could not write the file", staging, errno);
        // An exception from the callback lands in the handler below: the staging file goes and the
        // target is untouched.
        if (whileStaged) whileStaged(staging);
        if (::rename(staging.c_str(), file.c_str()) != 0) fail("could not replace the file", file, errno);
    } catch (...) {
        ::unlink(staging.c_str());
        throw;
    }
    if (durability == Durability::crashSafe) syncFolder(folder);
}

}  // namespace

void createFolders(const fs::path& folder)
{
    std::vector<fs::path> missing;
    // Climbs from the folder to the nearest existing ancestor. For /a/b/c with only /a present it
    // collects /a/b/c, then /a/b; the second loop walks the list backwards, so a parent is made
    // before its child.
    for (fs::path path = folder.lexically_normal(); !path.empty(); path = path.parent_path()) {
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) fail("could not create the folder", path, ENOTDIR);
            break;
        }
        if (errno != ENOENT) fail("could not create the folder", path, errno);
        missing.push_back(path);
        // The root is its own parent, so the climb would never end there without this.
        if (path == path.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because another process may have made the folder since the climb.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) fail("could not create the folder", *it, errno);
        // The umask may have taken bits away; the folder is the owner's alone either way.
        if (::chmod(it->c_str(), 0700) != 0) fail("could not set the folder's mode", *it, errno);
    }
}

std::string stagingPrefix(const fs::path& file) { return "." + file.filename().string() + ".staging-"; }

void sweepStaging(const fs::path& folder)
{
    std::error_code error;
    // The error-code forms don't throw: a folder that can't be listed, or a failing step, just
    // ends the sweep.
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end; entries.increment(error)) {
        if (isStagingName(entries->path().filename().string())) removeIfStale(entries->path());
    }
}

void write(const fs::path& file, std::string_view bytes, Durability durability, const WhileStaged& whileStaged)
{
    // The mode is 0600 whatever mode the replaced file had; `writeKeepingMode` is the one that
    // carries it over.
    writeWithMode(file, bytes, durability, 0600, whileStaged);
}

bool writeNote(const fs::path& file, std::string_view bytes)
{
    try {
        std::error_code absent;
        if (!fs::exists(file.parent_path(), absent)) createFolders(file.parent_path());
        write(file, bytes, Durability::crashSafe);
        return true;
    } catch (...) {
        return false;
    }
}

void writeKeepingMode(const fs::path& file, std::string_view bytes, Durability durability)
{
    struct stat status {};
    // The mask drops the file-type bits: 0100644 becomes 0644. A missing file or something other
    // than a regular file falls back to 0600.
    const bool exists = ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    writeWithMode(file, bytes, durability, exists ? status.st_mode & 07777 : 0600, {});
}

std::string setAsideName(const fs::path& file, Date now, std::string_view reason)
{
    // Rounds down rather than towards zero, so a time before 1970 also gets the second it lies in:
    // -0.5 becomes -1.
    const auto seconds = static_cast<std::time_t>(std::floor(now.unixSeconds()));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%SZ", &parts);
    return file.filename().string() + "." + std::string(reason) + "-" + stamp;
}

void moveWithoutReplacing(const fs::path& from, const fs::path& to)
{
    // The kernel checks and renames in one step, so an existing `to` fails with EEXIST and isn't
    // overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    // EINVAL and ENOSYS lead to the fallback since they can mean the flag or the call isn't
    // supported; other errors are final.
    if (errno != EINVAL && errno != ENOSYS) fail("could not move the file", from, errno);
    // A file system without the no-replace rename: look first, then rename.
    struct stat status {};
    // `lstat` doesn't follow links, so even a dangling link at `to` counts as taken.
    if (::lstat(to.c_str(), &status) == 0) fail("could not move the file", to, EEXIST);
    if (::rename(from.c_str(), to.c_str()) != 0) fail("could not move the file", from, errno);
}

std::string setAside(const fs::path& file, Date now, std::string_view reason)
{
    std::string name = setAsideName(file, now, reason);
    // The stamp has whole seconds, so setting the same file aside twice within a second for one
    // reason makes the second call throw.
    moveWithoutReplacing(file, file.parent_path() / name);
    return name;
}

std::vector<std::string> setAsideCopies(const fs::path& file, std::string_view reason)
{
    const std::string prefix = file.filename().string() + "." + std::string(reason) + "-";
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator each(file.parent_path(), error), end; !error && each != end; each.increment(error)) {
        std::string name = each->path().filename().string();
        if (name.starts_with(prefix)) names.push_back(std::move(name));
    }
    // The stamp runs from year to second in fixed-width fields, so for ordinary four-digit years
    // the order of names is the order of times.
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> read(const fs::path& file, std::size_t maxBytes)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    // Opened at the end, so that `tellg` below gives the size.
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    if (!stream) return std::nullopt;
    // One allocation of the file's size, with room for a JSON parser's padding so that a large
    // snapshot is read straight from it; then whatever was written since, if anything.
    const std::streamoff size = std::max<std::streamoff>(stream.tellg(), 0);
    if (static_cast<std::uintmax_t>(size) > maxBytes) return std::nullopt;
    stream.seekg(0);
    std::string text;
    // Reserved before the resize, so the text and its padding share one allocation.
    text.reserve(static_cast<std::size_t>(size) + readPadding);
    text.resize(static_cast<std::size_t>(size));
    stream.read(text.data(), size);
    // Cuts off the unread tail if the file shrank after its size was taken.
    text.resize(static_cast<std::size_t>(stream.gcount()));
    if (stream.bad()) return std::nullopt;
    // A file that grows as it is read stops being read one byte past the bound.
    std::array<char, 16384> rest{};
    // Reading exactly `size` bytes doesn't set end-of-file, so the loop runs at least once to look
    // for more; after a short read it is skipped.
    while (stream) {
        stream.read(rest.data(), static_cast<std::streamsize>(rest.size()));
        const auto got = static_cast<std::size_t>(stream.gcount());
        if (stream.bad()) return std::nullopt;
        // `text` never exceeds the bound, so the subtraction can't wrap, whereas adding the sizes
        // could overflow under the default bound. With a bound of 10 and 8 bytes held, 3 more give
        // nothing.
        if (got > maxBytes - text.size()) return std::nullopt;
        text.append(rest.data(), got);
    }
    return text;
}

void removeIfPresent(const fs::path& file)
{
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) fail("could not remove the file", file, errno);
}

}  // namespace tarnel::AtomicFile
