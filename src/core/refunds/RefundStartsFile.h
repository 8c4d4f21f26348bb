#pragma once

#include "core/common/Date.h"
#include "core/storage/AtomicFile.h"
#include "core/refunds/QuoteSale.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The refund requests kept on this computer before they are sent: one JSON object of texts holding
// the request identifier of every start whose outcome is unsettled and the note of every cash
// hand-back in progress, and beside the start of an exchange the quote it sells and how, so that a
// later run knows the quote is sold before any read has settled that start. It is always written
// whole, and on disk before the request it records leaves; what this Tarnel can't read of it is
// written back as it was.
namespace tarnel::RefundStartsFile {

inline constexpr std::string_view fileName = "refund-starts-v1.json";
// The most of the file that is read: far above the starts and notes of any shop's day.
inline constexpr std::size_t maxFileBytes = 4'194'304;
// The reasons a copy that couldn't be read is set aside under, and renamed to once a read of the
// refunds has settled what it may hold (`AtomicFile::setAsideName`).
inline constexpr std::string_view setAsideReason = "unreadable";
inline constexpr std::string_view settledReason = "settled";

struct Contents {
    std::map<std::string, std::string> entries;
    // Members whose value is no text, as their JSON: written back as they were.
    std::map<std::string, std::string> unread;

    friend bool operator==(const Contents&, const Contents&) = default;
};

// What `file` holds; empty when it does not exist. None when it is no regular file, is larger than
// `maxFileBytes` or is not one JSON object: such a file is never written over.
std::optional<Contents> read(const std::filesystem::path& file);
// Replaces `file` with `entries` and `unread`, crash-safe, making its folder (0700) when missing.
// False on any failure.
bool write(const std::filesystem::path& file, const std::map<std::string, std::string>& entries,
           const std::map<std::string, std::string>& unread = {});

// What a start finds at `file`: the copies set aside beside it are those not settled yet.
using Found = AtomicFile::Taken<Contents>;
// Reads `file` as a start does, setting aside at `now` a file that can't be read.
Found take(const std::filesystem::path& file, Date now);
// Renames `aside`, a copy set aside beside `file`, as settled; false when it stays.
bool settle(const std::filesystem::path& file, const std::string& aside);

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
// The key names an exchange kept beside a start (`exchangeKey`).
bool isExchangeKey(std::string_view key);
// The quote an exchange's entry names, where that much of it can be read; empty otherwise.
std::string quoteOf(std::string_view entry);

}  // namespace tarnel::RefundStartsFile
