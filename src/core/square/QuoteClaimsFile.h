#pragma once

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
// Always written whole.
namespace tarnel::QuoteClaimsFile {

inline constexpr std::string_view fileName = "quote-claims-v1.json";

struct Claim {
    std::string paymentID;
    std::string quoteID;
    std::int64_t amount = 0;
    std::string currency = "USD";
    // The document is an invoice (its id in `quoteID`); written as "kind", a quote where missing.
    bool invoice = false;

    friend bool operator==(const Claim&, const Claim&) = default;
};

using Scopes = std::map<std::string, std::vector<Claim>>;

// The claims of `file`; empty when it does not exist. None when it exists but cannot be read: such
// a file is never written over. An entry that cannot be read is left out.
std::optional<Scopes> read(const std::filesystem::path& file);
// Replaces `file` with `scopes`, crash-safe, making its folder when missing. False on any failure.
bool write(const std::filesystem::path& file, const Scopes& scopes);

}  // namespace tarnel::QuoteClaimsFile
