#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/storage/AtomicFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Square Register sales claimed for quotes, as the Planwright answered each claim: per scope
// (a Books organization's id, or "demo"), the sale's payment id, the quote and the amount in minor
// units; in the demo, also those claimed for invoices, which have no Books to lower their balance.
// It outlives the session, so that a claim made before a restart still counts as paid.
// Always written whole; what this Tarnel can't read of it is written back as it was.
namespace tarnel::QuoteClaimsFile {

inline constexpr std::string_view fileName = "quote-claims-v1.json";
// The most of the file that is read: some 60,000 claims. A larger file is not one this wrote.
inline constexpr std::size_t maxFileBytes = 8'388'608;
// The reason a file that can't be read is set aside under (`AtomicFile::setAsideName`).
inline constexpr std::string_view setAsideReason = "unreadable";

struct Claim {
    std::string paymentID;
    std::string quoteID;
    std::int64_t amount = 0;
    std::string currency = "USD";
    // The document is an invoice (its id in `quoteID`); written as "kind", a quote where missing.
    bool invoice = false;
    // The day the claim was answered ("YYYY-MM-DD"), written as "claimedOn" where known: the
    // Planwright records the claim as a retainer of that day or later, never of an earlier one.
    std::string claimedOn;
    // What Tarnel learned of what the claim became, each written only where known. "counted": the
    // Planwright counts it in what it has asked of the quote, so it comes off through that figure;
    // "retainerId": the retainer it was recorded as; "notRetainers": deposits listed while the
    // Planwright didn't count it yet, which are the customer's own; "at": the Planwright's time of
    // the claim (milliseconds since 1970), from its answer.
    bool counted = false;
    std::string retainerID = {};
    std::vector<std::string> notRetainers = {};
    std::int64_t at = 0;

    friend bool operator==(const Claim&, const Claim&) = default;
};

// The entry of `claim` as the file holds it.
Json entryOf(const Claim& claim);

// A claim of a sale above nothing and no larger than a Square sale is read (`SquareJSON::largestWhole`).
bool amountFits(std::int64_t amount);

// Part of a scope this Tarnel can't read as a claim: the JSON text of an entry (or of the scope's
// whole value, when that is no list), kept to be written back as it was.
struct Unread {
    std::string json;
    // The quote it names, where that much can be read; empty when it could be any of the scope's.
    std::string quoteID;
    // The scope's whole value, which was no list.
    bool scopeValue = false;

    friend bool operator==(const Unread&, const Unread&) = default;
};

using Scopes = std::map<std::string, std::vector<Claim>>;

struct Contents {
    Scopes scopes;
    std::map<std::string, std::vector<Unread>> unread;

    friend bool operator==(const Contents&, const Contents&) = default;
};

// The claims of `file`, with what can't be read of them; empty when it does not exist. None when
// it is no regular file, is larger than `maxFileBytes`, is not one JSON object or an object of it
// names a key twice. A sale listed twice in a scope is counted once; listed again for another
// quote or amount, the second is kept as unread, holding its quote.
std::optional<Contents> read(const std::filesystem::path& file);
// Replaces `file` with `contents`, crash-safe, making its folder when missing. False on any failure.
bool write(const std::filesystem::path& file, const Contents& contents);

// What a start finds at `file`: each copy set aside beside it may hold claims, so the quotes wait
// while it is there.
using Found = AtomicFile::Taken<Contents>;
// Reads `file` as a start does, setting aside at `now` a file that can't be read, so that the next
// write has the name and nothing of it is lost.
Found take(const std::filesystem::path& file, Date now);

}  // namespace tarnel::QuoteClaimsFile
