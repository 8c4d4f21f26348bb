#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The refund requests kept on this computer before they are sent: one JSON object of texts holding
// the request identifier of every start whose outcome is unsettled and the note of every cash
// hand-back in progress. It is always written whole, and on disk before the request it records leaves.
namespace tarnel::RefundStartsFile {

inline constexpr std::string_view fileName = "refund-starts-v1.json";

// The entries of `file`; empty when it does not exist. None when it exists but cannot be read or
// is not one object of texts: such a file is never written over.
std::optional<std::map<std::string, std::string>> read(const std::filesystem::path& file);
// Replaces `file` with `entries`, crash-safe, making its folder (0700) when missing. False on any failure.
bool write(const std::filesystem::path& file, const std::map<std::string, std::string>& entries);

}  // namespace tarnel::RefundStartsFile
