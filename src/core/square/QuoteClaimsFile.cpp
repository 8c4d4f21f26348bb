#include "core/square/QuoteClaimsFile.h"

#include "core/common/Json.h"
#include "core/common/JsonReader.h"
#include "core/square/SquareJSON.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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


namespace od = JsonReader::od;

// What one member of an entry gives the claim, read strictly: anything `write` would not have
// written there gives up, and the full reader decides what of the entry is a claim.
struct Member {
    std::string_view key;
    void (*read)(Claim& claim, od::value value);
    bool required = false;
};

std::string filledText(od::value value)
{
    std::string text = JsonReader::ownedText(value);
    if (text.empty()) throw JsonReaderGiveUp{};
    return text;
}

std::int64_t wholeAmount(od::value value)
{
    // Digits only, as `write` puts a whole amount: the full reader's number rules decide any other.
    const std::string_view token = JsonReader::numberToken(value);
    if (token.empty() || token.size() > 16 || token.front() == '0' ||
        !std::ranges::all_of(token, [](char c) { return c >= '0' && c <= '9'; }))
        throw JsonReaderGiveUp{};
    std::int64_t amount = 0;
    for (const char digit : token) amount = amount * 10 + (digit - '0');
    if (!amountFits(amount)) throw JsonReaderGiveUp{};
    return amount;
}

const std::array<Member, 10> members{{
    {"paymentId", [](Claim& claim, od::value value) { claim.paymentID = filledText(value); }, true},
    {"quoteId", [](Claim& claim, od::value value) { claim.quoteID = filledText(value); }, true},
    {"amount", [](Claim& claim, od::value value) { claim.amount = wholeAmount(value); }, true},
    {"currency",
     [](Claim& claim, od::value value) {
         const std::string_view text = JsonReader::text(value);
         if (text.size() != 3 || !std::ranges::all_of(text, [](char c) { return c >= 'A' && c <= 'Z'; }))
             throw JsonReaderGiveUp{};
         claim.currency = text;
     }},
    {"kind",
     [](Claim& claim, od::value value) {
         const std::string_view kind = JsonReader::text(value);
         if (kind != "invoice" && kind != "quote") throw JsonReaderGiveUp{};
         claim.invoice = kind == "invoice";
     }},
    {"claimedOn",
     [](Claim& claim, od::value value) {
         const std::string_view day = JsonReader::text(value);
         if (!day.empty() && !isExactDayText(day)) throw JsonReaderGiveUp{};
         claim.claimedOn = day;
     }},
    {"counted", [](Claim& claim, od::value value) { claim.counted = JsonReader::boolean(value); }},
    {"retainerId", [](Claim& claim, od::value value) { claim.retainerID = filledText(value); }},
    {"notRetainers",
     [](Claim& claim, od::value value) {
         JsonReader::forEach(value, 1, [&](od::value each, int) { claim.notRetainers.push_back(filledText(each)); });
     }},
    {"at", [](Claim& claim, od::value value) { claim.at = wholeAmount(value); }},
}};

Claim soundClaim(od::value value)
{
    Claim claim;
    std::uint32_t seen = 0;
    for (auto field : value.get_object()) {
        const std::string_view key = JsonReader::key(field);
        const auto member = std::ranges::find(members, key, &Member::key);
        // A member this Tarnel doesn't know may hide a key named twice, which refuses the file.
        if (member == members.end()) throw JsonReaderGiveUp{};
        const std::uint32_t bit = 1U << static_cast<unsigned>(member - members.begin());
        if ((seen & bit) != 0) throw JsonReaderGiveUp{};
        seen |= bit;
        member->read(claim, field.value());
    }
    for (std::size_t at = 0; at < members.size(); ++at)
        if (members[at].required && (seen & (1U << at)) == 0) throw JsonReaderGiveUp{};
    return claim;
}

// The file as `write` leaves it after a clean run, in one pass over its text: every entry a claim,
// each sale once in its scope. Anything else (a damaged entry, a sale listed twice) is left to
// the full reader, which reads the same text the same way, only slower.
std::optional<Contents> readSound(std::string& text)
{
    JsonReader::Parser parser;
    return parser.readObject(text, [](od::object& object) {
        Contents contents;
        for (auto field : object) {
            const auto [scope, fresh] = contents.scopes.try_emplace(std::string(JsonReader::key(field)));
            if (!fresh) throw JsonReaderGiveUp{};
            od::value value = field.value();
            if (value.type() != od::json_type::array) throw JsonReaderGiveUp{};
            od::array list = value.get_array();
            std::vector<Claim>& claims = scope->second;
            claims.reserve(list.count_elements());
            for (auto element : list) claims.push_back(soundClaim(element.value()));
            std::unordered_set<std::string_view> sales(claims.size());
            for (const Claim& claim : claims)
                if (!sales.insert(claim.paymentID).second) throw JsonReaderGiveUp{};
        }
        return contents;
    });
}

// What a parsed file holds, entry by entry, each sale's first entry found by its id at once.
Contents readParsed(const Json& json)
{
    Contents contents;
    for (const auto& [scope, claims] : json.items()) {
        std::vector<Claim>& kept = contents.scopes[scope];
        if (!claims.is_array()) {
            contents.unread[scope].push_back({writeJson(claims), {}, true});
            continue;
        }
        std::unordered_map<std::string, std::size_t> sales;
        for (const Json& each : claims) {
            if (std::optional<Claim> claim = claimOf(each)) {
                const auto [same, fresh] = sales.try_emplace(claim->paymentID, kept.size());
                if (fresh) {
                    kept.push_back(std::move(*claim));
                    continue;
                }
                const Claim& first = kept[same->second];
                if (first.quoteID == claim->quoteID && first.amount == claim->amount &&
                    first.currency == claim->currency && first.invoice == claim->invoice)
                    continue;
            }
            contents.unread[scope].push_back({writeJson(each), each.is_object() ? textOf(each, "quoteId") : ""});
        }
    }
    return contents;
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
    std::optional<std::string> text = SnapshotFile::readBounded(file, maxFileBytes);
    if (!text) return std::nullopt;
    if (std::optional<Contents> sound = readSound(*text)) return sound;
    const std::optional<Json> json = parseJsonOnce(*text);
    text.reset();
    if (!json || !json->is_object()) return std::nullopt;
    return readParsed(*json);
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
