#pragma once

#include "core/refunds/QuoteSale.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The refund requests kept on this computer before they are sent: one JSON object of texts holding
// the request identifier of every start whose outcome is unsettled and the note of every cash
// hand-back in progress, and beside the start of an exchange the quote it sells and how, so that a
// later run knows the quote is sold before any read has settled that start. It is always written
// whole, and on disk before the request it records leaves.
namespace tarnel::RefundStartsFile {

inline constexpr std::string_view fileName = "refund-starts-v1.json";

// The entries of `file`; empty when it does not exist. None when it exists but cannot be read or
// is not one object of texts: such a file is never written over.
std::optional<std::map<std::string, std::string>> read(const std::filesystem::path& file);
// Replaces `file` with `entries`, crash-safe, making its folder (0700) when missing. False on any failure.
bool write(const std::filesystem::path& file, const std::map<std::string, std::string>& entries);

// An exchange's start as kept beside its request identifier: the replacement quote and how the
// exchange sells it.
struct ExchangeStart {
    std::string quoteID;
    QuoteSale::Exchange exchange;
};
// The key of the exchange kept beside the start entry `startKey`.
std::string exchangeKey(std::string_view startKey);
std::string exchangeEntry(const ExchangeStart& start);
// None for a text this or an earlier Tarnel didn't write as an exchange's start.
std::optional<ExchangeStart> exchangeStart(std::string_view entry);

}  // namespace tarnel::RefundStartsFile
