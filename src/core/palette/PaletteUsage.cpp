/*
 * Counts the uses of palette commands, prunes the history when it outgrows its limit, and converts
 * it to JSON text and back. The store made by defaults ties that text to one key: load decodes
 * what it finds there, and save encodes the history it is given. Both turn a standard exception
 * from the store into an ordinary outcome, so a caller sees an empty history or an unsaved one
 * instead of an error.
 */
#include "core/palette/PaletteUsage.h"

#include "core/common/Json.h"
#include "core/common/Text.h"
#include "core/palette/CommandPalette.h"
#include "core/storage/DefaultsStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tarnel {

namespace {

// Ids in the order of their UTF-16 code units, as the pruning's last tie-break compares them.
std::u16string utf16Units(std::string_view text)
{
    std::u16string units;
    for (const char32_t c : text::scalars(text)) {
        if (c < 0x10000) {
            units.push_back(static_cast<char16_t>(c));
        } else {
            // U+1F600 becomes 0xD83D 0xDE00 and so sorts before U+FF01, although its code point is
            // higher. The byte order of the map's keys would put them the other way round.
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return units;
}

// A JSON number as a double; a Boolean is not a number.
std::optional<double> storedNumber(const Json& entry, const char* key)
{
    const auto found = entry.find(key);
    if (found == entry.end() || !isJsonNumber(*found)) return std::nullopt;
    return jsonDouble(*found);
}

// The largest int64 value has no exact double, so the upper limit is tested against this one and
// excluded.
constexpr double int64Bound = 9223372036854775808.0;  // 2^63

}  // namespace

double PaletteUse::milliseconds(Date date) { return std::round(date.unixSeconds() * 1000); }

std::optional<PaletteUse> PaletteUsage::operator[](std::string_view id) const
{
    const auto found = entries.find(std::string(id));
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

void PaletteUsage::record(std::string_view id, Date at) { record(id, PaletteUse::milliseconds(at)); }

void PaletteUsage::record(std::string_view id, double atMilliseconds)
{
    // An id not seen before starts from a zero entry and so ends up with a count of 1.
    PaletteUse& use = entries[std::string(id)];
    // A count at the largest value stays there.
    if (use.count < std::numeric_limits<std::int64_t>::max()) ++use.count;
    use.last = atMilliseconds;
    if (entries.size() <= CommandPalette::usageKeep) return;

    struct Ranked {
        // Points at a key inside entries, so entries must stay untouched until kept has been
        // filled.
        const std::string* id;
        PaletteUse use;
        double score;
        std::u16string units;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(entries.size());
    for (const auto& [key, entry] : entries)
        ranked.push_back({&key, entry, CommandPalette::frecency(entry, atMilliseconds), utf16Units(key)});
    // The entry just recorded has the heaviest age weight and scores at least log2(2) * 4 = 4.
    // Equal scores go to the later use, then to the lower id.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.use.last != b.use.last) return a.use.last > b.use.last;
        return a.units < b.units;
    });
    std::map<std::string, PaletteUse> kept;
    // There are more ranked entries than usageKeep at this point, so the index stays in range.
    for (std::size_t i = 0; i < CommandPalette::usageKeep; ++i) kept.emplace(*ranked[i].id, ranked[i].use);
    entries = std::move(kept);
}

std::string PaletteUsage::encoded() const
{
    // Keys of a `Json` object are kept sorted, so ids and "count" before "last" come in order.
    Json top = Json::object();
    for (const auto& [id, use] : entries) {
        Json entry = Json::object();
        entry["count"] = use.count;
        // A whole number of milliseconds is written as an integer, never in exponent form.
        if (std::isfinite(use.last) && std::trunc(use.last) == use.last && std::abs(use.last) < int64Bound)
            entry["last"] = static_cast<std::int64_t>(use.last);
        else
            entry["last"] = use.last;
        top[id] = std::move(entry);
    }
    try {
        return writeJson(top);
    } catch (const std::exception&) {
        return "{}";
    }
}

PaletteUsage PaletteUsage::decode(const std::optional<std::string_view>& data)
{
    PaletteUsage usage;
    if (!data) return usage;
    const std::optional<Json> parsed = parseJson(*data);
    if (!parsed || !parsed->is_object()) return usage;
    for (const auto& [id, entry] : parsed->items()) {
        if (!entry.is_object()) continue;
        const std::optional<double> count = storedNumber(entry, "count");
        const std::optional<double> last = storedNumber(entry, "last");
        if (!count || !last || !std::isfinite(*count) || !std::isfinite(*last)) continue;
        // The cast below is defined only for values that fit, so the range is checked first. A
        // count of 2.5 is skipped; a negative whole one is kept and scores 0 in frecency.
        if (std::trunc(*count) != *count || *count < -int64Bound || *count >= int64Bound) continue;
        usage.entries.emplace(id, PaletteUse{static_cast<std::int64_t>(*count), *last});
    }
    return usage;
}

PaletteUsageStore PaletteUsageStore::defaults(DefaultsStore& store)
{
    PaletteUsageStore usage;
    // Both functions hold a reference to the store, which therefore has to outlive the returned
    // object and its copies.
    usage.load = [&store] {
        std::optional<Json> value;
        try {
            value = store.value(key);
        } catch (const std::exception&) {
            return PaletteUsage{};
        }
        // The type is checked first because get_ref throws on a value that is not a string, and
        // this line is outside the try block.
        if (!value || !value->is_string()) return PaletteUsage::decode(std::nullopt);
        return PaletteUsage::decode(value->get_ref<const std::string&>());
    };
    usage.save = [&store](const PaletteUsage& history) {
        try {
            // The encoded history is stored as one JSON string, not as an object, which is the
            // form load accepts.
            store.setValue(key, OrderedJson(history.encoded()));
        } catch (const std::exception&) {
            // The history lives on in memory; the next save tries again.
        }
    };
    return usage;
}

}  // namespace tarnel
