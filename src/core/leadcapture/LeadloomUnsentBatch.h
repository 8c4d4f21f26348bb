#pragma once

#include "core/common/Date.h"
#include "core/leadcapture/LeadloomCaptureBatch.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A batch on its way to the lead service, kept on this computer from before its request leaves until
// the service's answer comes, so that a send cut off by the program's end (a kill, a crash, a power
// cut) is not lost: the next start finds it and offers it again. The service takes no key that would
// make a second upload the same capture, so a kept batch is offered, never sent again unasked.
namespace tarnel::LeadloomUnsentBatch {

inline constexpr std::string_view fileName = "leadloom-unsent-v1.json";
// The most of a kept file that is read: well above the largest batch `keep` writes (every picture
// at the service's limit, as Base64, and the note). A larger file holds none and is never read.
inline constexpr std::size_t maxFileBytes = 134'217'728;
// The reason a file that holds no batch is set aside under (`AtomicFile::setAsideName`).
inline constexpr std::string_view setAsideReason = "unreadable";

// Replaces `file` with `batch` (its pictures' bytes and its note), crash-safe, making its folder
// (0700) when missing. False on any failure.
bool keep(const std::filesystem::path& file, const LeadloomCaptureBatch& batch);
// The batch `file` holds; none when there is no file, or it is not one this wrote.
std::optional<LeadloomCaptureBatch> read(const std::filesystem::path& file);

// What a start finds at `file`.
struct Found {
    std::optional<LeadloomCaptureBatch> batch;
    // A file was there that holds no batch (cut short, of another shape, larger than `maxFileBytes`).
    bool unreadable = false;
    // The name it was moved to beside itself, nothing lost; none when it could not be moved and stays.
    std::optional<std::string> setAsideAs;
};
// Reads `file` as a start does, setting aside at `now` a file that holds no batch, so that the
// next keep has the name and the next start does not find it again.
Found take(const std::filesystem::path& file, Date now);
// Removes `file`; false when it stays.
bool forget(const std::filesystem::path& file);

}  // namespace tarnel::LeadloomUnsentBatch
