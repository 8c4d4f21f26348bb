#pragma once

#include "core/common/Date.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class DefaultsStore;

// How often one command was run from the palette, and when last (milliseconds since 1970).
struct PaletteUse {
    std::int64_t count = 0;
    double last = 0;

    static PaletteUse at(std::int64_t count, Date lastUsed) { return {count, milliseconds(lastUsed)}; }
    Date lastUsed() const { return Date::fromUnixSeconds(last / 1000); }
    // Seconds since 1970 times 1000, rounded to a whole number with halves away from zero.
    static double milliseconds(Date date);

    friend bool operator==(const PaletteUse&, const PaletteUse&) = default;
};

// The palette's usage history by command id, kept to `CommandPalette::usageKeep` entries by every
// `record`; a history read from storage is taken whole until then.
struct PaletteUsage {
    std::map<std::string, PaletteUse> entries = {};

    std::optional<PaletteUse> operator[](std::string_view id) const;
    // Counts one use at that time (even one earlier than the last), then prunes to the best 60.
    void record(std::string_view id, Date at);
    void record(std::string_view id, double atMilliseconds);

    // The stored form: compact JSON, keys sorted, "count" an integer and "last" a number.
    std::string encoded() const;
    // Never fails: damaged text gives the empty history, a damaged entry is skipped alone.
    static PaletteUsage decode(const std::optional<std::string_view>& data);

    friend bool operator==(const PaletteUsage&, const PaletteUsage&) = default;
};

// Where the history lives.
struct PaletteUsageStore {
    static constexpr std::string_view key = "palette.usage.v1";

    std::function<PaletteUsage()> load;
    std::function<void(const PaletteUsage&)> save;

    // The history as a text value under `key` of the defaults; a failed write is dropped.
    static PaletteUsageStore defaults(DefaultsStore& store);
};

}  // namespace tarnel
