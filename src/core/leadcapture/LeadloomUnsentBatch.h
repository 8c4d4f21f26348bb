#pragma once

#include "core/leadcapture/LeadloomCaptureBatch.h"

#include <filesystem>
#include <optional>
#include <string_view>

// A batch on its way to the lead service, kept on this computer from before its request leaves until
// the service's answer comes, so that a send cut off by the program's end (a kill, a crash, a power
// cut) is not lost: the next start finds it and offers it again. The service takes no key that would
// make a second upload the same capture, so a kept batch is offered, never sent again unasked.
namespace tarnel::LeadloomUnsentBatch {

inline constexpr std::string_view fileName = "leadloom-unsent-v1.json";

// Replaces `file` with `batch` (its pictures' bytes and its note), crash-safe, making its folder
// (0700) when missing. False on any failure.
bool keep(const std::filesystem::path& file, const LeadloomCaptureBatch& batch);
// The batch `file` holds; none when there is no file, or it is not one this wrote.
std::optional<LeadloomCaptureBatch> read(const std::filesystem::path& file);
// Removes `file`; false when it stays.
bool forget(const std::filesystem::path& file);

}  // namespace tarnel::LeadloomUnsentBatch
