#pragma once

#include "core/common/Date.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files of the storage folder: private folders, whole-file reads and one-step replacement.
namespace tarnel::AtomicFile {

// How hard a replacement tries to survive a crash of the machine.
enum class Durability {
    // Readers see the old or the new content whole; a power cut may lose the newest content.
    ordinary,
    // As ordinary, and the new content and its name are on the disk when `write` returns
    // (file flushed and synced, renamed, folder synced): for notes that must exist before a request goes out.
    crashSafe,
};

// Creates `folder` with every missing folder above it; the folders it creates get mode 0700,
// folders that exist keep theirs. Throws std::filesystem::filesystem_error.
void createFolders(const std::filesystem::path& folder);

// Called with the staging file's path once it holds all the new bytes, before it takes the file's
// place: a seam for tests that look at a save in progress.
using WhileStaged = std::function<void(const std::filesystem::path& staging)>;

// Replaces `file` with `bytes`: the bytes go to a staging file ".<name>.staging-<UUID>" in the same
// folder, created with mode 0600 before anything is written to it, which one rename then moves over
// `file`. On failure the staging file is removed and `file` keeps its previous content.
// First it sweeps the folder's stale staging files (`sweepStaging`). The staging file stays locked
// until the rename, so no sweep takes it away while it is written.
// The folder must exist. Throws std::filesystem::filesystem_error.
void write(const std::filesystem::path& file, std::string_view bytes, Durability durability,
           const WhileStaged& whileStaged = {});

// As `write`, crash-safe, making `file`'s folder first when it is missing: for a note that must be
// on disk before the request it records goes out. False on any failure, never a throw.
bool writeNote(const std::filesystem::path& file, std::string_view bytes);

// As `write`, with the staging file given the mode of the file it replaces (0600 when there is
// none): for a desktop file that other programs read, such as a mimeapps.list behind a link.
void writeKeepingMode(const std::filesystem::path& file, std::string_view bytes, Durability durability);

// Removes the staging files in `folder` that no save is writing: those a crash left behind. A save
// holds a lock on its staging file, which the system lets go when the process ends, so a staging
// file that can be locked is stale, whichever process made it. Never fails: what cannot be looked
// at or removed stays for the next sweep.
void sweepStaging(const std::filesystem::path& folder);

// The prefix of the staging files that `write` makes for `file` (".<name>.staging-").
std::string stagingPrefix(const std::filesystem::path& file);

// The name under which a damaged `file` is set aside at `now`: its name, ".corrupt-" and the UTC
// time to the second with "-" for ":" (catalog-v1.json.corrupt-2026-12-15T12-34-56Z). A file set
// aside for another reason takes that reason in place of "corrupt".
std::string setAsideName(const std::filesystem::path& file, Date now, std::string_view reason = "corrupt");

// Moves `from` to `to`, never over something already at `to` (an earlier set-aside copy, say).
// Throws std::filesystem::filesystem_error; nothing is moved then.
void moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Moves `file` beside itself under its `setAsideName` at `now`, never over an earlier copy of that
// name, and gives the new name. Throws std::filesystem::filesystem_error; nothing is moved then.
std::string setAside(const std::filesystem::path& file, Date now, std::string_view reason = "corrupt");

// The names of the copies of `file` set aside beside it for `reason` (by `setAside`), sorted, so
// oldest first; none when its folder can't be listed.
std::vector<std::string> setAsideCopies(const std::filesystem::path& file, std::string_view reason);

// What a start finds of a kept file: what its reader made of it, or that it couldn't be read, with
// the name it was set aside under beside itself (none when it couldn't be moved and stays), and
// every copy set aside beside it for the same reason so far, this start's among them.
template <class Contents>
struct Taken {
    Contents contents;
    bool unreadable = false;
    std::optional<std::string> setAsideAs;
    std::vector<std::string> aside;
};

// Reads `file` with `read` (none when it can't be read) as a start does, setting it aside at `now`
// for `reason` when it can't be read, so that the next write has the name and nothing of it is lost.
template <class Contents>
Taken<Contents> take(const std::filesystem::path& file, Date now, std::string_view reason,
                     const std::function<std::optional<Contents>(const std::filesystem::path&)>& read)
{
    Taken<Contents> found;
    if (std::optional<Contents> contents = read(file)) {
        found.contents = std::move(*contents);
    } else {
        found.unreadable = true;
        try {
            found.setAsideAs = setAside(file, now, reason);
        } catch (const std::filesystem::filesystem_error&) {
        }
    }
    found.aside = setAsideCopies(file, reason);
    return found;
}

// The spare room `read` leaves after the text: a JSON parser's padding (JsonReader.h).
inline constexpr std::size_t readPadding = 64;

// The whole content of a regular file; nothing when it is missing, cannot be read, or holds more
// than `maxBytes` (which are never read: a file of some other program's making can be any size).
std::optional<std::string> read(const std::filesystem::path& file,
                                std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Removes `file` when it exists; a missing file is no error. Throws std::filesystem::filesystem_error.
void removeIfPresent(const std::filesystem::path& file);

}  // namespace tarnel::AtomicFile
