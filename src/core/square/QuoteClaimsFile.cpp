#include "core/square/QuoteClaimsFile.h"

#include "core/common/Json.h"
#include "core/square/SquareJSON.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel::QuoteClaimsFile {

namespace {

// The text of member `key` when it is a text that isn't empty; empty otherwise.
std::string textOf(const Json& entry, const char* key)
{
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A claim as `write` puts it: ids as texts, the amount a whole number of minor units that fits,
// the currency three capital letters where there is one.
std::optional<Claim> claimOf(const Json& entry)
{
    if (!entry.is_object()) return std::nullopt;
    Claim claim{textOf(entry, "paymentId"), textOf(entry, "quoteId"), 0, "USD", false, {}};
    const auto amount = entry.find("amount");
    if (claim.paymentID.empty() || claim.quoteID.empty() || amount == entry.end() || !amount->is_number_integer())
        return std::nullopt;
    if (amount->is_number_unsigned() && amount->get<std::uint64_t>() > std::uint64_t{SquareJSON::largestWhole})
        return std::nullopt;
    claim.amount = amount->get<std::int64_t>();
    if (!amountFits(claim.amount)) return std::nullopt;
    if (const auto currency = entry.find("currency"); currency != entry.end()) {
        const std::string text = currency->is_string() ? currency->get<std::string>() : std::string();
        if (text.size() != 3 || !std::ranges::all_of(text, [](char c) { return c >= 'A' && c <= 'Z'; }))
            return std::nullopt;
        claim.currency = text;
    }
    claim.invoice = textOf(entry, "kind") == "invoice";
    claim.claimedOn = textOf(entry, "claimedOn");
    if (!claim.claimedOn.empty() && !isExactDayText(claim.claimedOn)) return std::nullopt;
    // What was learned of the claim is a help, never a payment: a member that can't be read is left out.
    if (const auto counted = entry.find("counted"); counted != entry.end() && counted->is_boolean())
        claim.counted = counted->get<bool>();
    claim.retainerID = textOf(entry, "retainerId");
    if (const auto own = entry.find("notRetainers"); own != entry.end() && own->is_array())
        for (const Json& each : *own)
            if (each.is_string() && !each.get_ref<const std::string&>().empty())
                claim.notRetainers.push_back(each.get<std::string>());
    if (const auto at = entry.find("at"); at != entry.end() && at->is_number_unsigned() &&
                                          at->get<std::uint64_t>() <= std::uint64_t{SquareJSON::largestWhole})
        claim.at = at->get<std::int64_t>();
    return claim;
}

}  // namespace

Json entryOf(const Claim& claim)
{
    Json entry{{"paymentId", claim.paymentID},
               {"quoteId", claim.quoteID},
               {"amount", claim.amount},
               {"currency", claim.currency},
               {"kind", claim.invoice ? "invoice" : "quote"}};
    if (!claim.claimedOn.empty()) entry["claimedOn"] = claim.claimedOn;
    if (claim.counted) entry["counted"] = true;
    if (!claim.retainerID.empty()) entry["retainerId"] = claim.retainerID;
    if (!claim.notRetainers.empty()) entry["notRetainers"] = claim.notRetainers;
    if (claim.at > 0) entry["at"] = claim.at;
    return entry;
}

bool amountFits(std::int64_t amount) { return amount > 0 && amount <= SquareJSON::largestWhole; }

std::optional<Contents> read(const std::filesystem::path& file)
{
    const std::optional<Json> json = SnapshotFile::readObject(file, maxFileBytes);
    if (!json) return std::nullopt;
    Contents contents;
    for (const auto& [scope, claims] : json->items()) {
        std::vector<Claim>& kept = contents.scopes[scope];
        if (!claims.is_array()) {
            contents.unread[scope].push_back({writeJson(claims), {}, true});
            continue;
        }
        for (const Json& each : claims) {
            if (std::optional<Claim> claim = claimOf(each)) {
                const auto same = std::ranges::find(kept, claim->paymentID, &Claim::paymentID);
                if (same == kept.end()) {
                    kept.push_back(std::move(*claim));
                    continue;
                }
                if (same->quoteID == claim->quoteID && same->amount == claim->amount &&
                    same->currency == claim->currency && same->invoice == claim->invoice)
                    continue;
            }
            contents.unread[scope].push_back({writeJson(each), each.is_object() ? textOf(each, "quoteId") : ""});
        }
    }
    return contents;
}

bool write(const std::filesystem::path& file, const Contents& contents)
{
    Json object = Json::object();
    for (const auto& [scope, claims] : contents.scopes) {
        Json list = Json::array();
        for (const Claim& claim : claims) list.push_back(entryOf(claim));
        object[scope] = std::move(list);
    }
    // What couldn't be read goes back as it was: a scope's value that was no list stays so while no
    // claim joins it, and goes into the list beside one that does.
    for (const auto& [scope, unread] : contents.unread)
        for (const Unread& each : unread) {
            std::optional<Json> value = parseJson(each.json);
            if (!value) continue;
            Json& list = object[scope];
            if (each.scopeValue && unread.size() == 1 && (list.is_null() || list.empty())) {
                list = std::move(*value);
                continue;
            }
            if (!list.is_array()) list = Json::array();
            list.push_back(std::move(*value));
        }
    return AtomicFile::writeNote(file, writeJson(object));
}

Found take(const std::filesystem::path& file, Date now)
{
    return AtomicFile::take<Contents>(file, now, setAsideReason, read);
}

}  // namespace tarnel::QuoteClaimsFile
