#pragma once

#include "core/checkout/RegisterCheckout.h"
#include "core/common/Date.h"
#include "core/common/Decimal.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// In-person checkout without a server: the demo's checkouts and the server's moves on them, kept
// in one file of the storage folder. A plain value, changed by its one owner.
struct DemoCheckouts {
    static constexpr std::string_view fileName = "demo-checkouts-v1.json";

    std::vector<RegisterCheckout> checkouts;  // newest first

    friend bool operator==(const DemoCheckouts&, const DemoCheckouts&) = default;

    // The quote's first open checkout; none when it has none.
    std::optional<RegisterCheckout> open(std::string_view quoteID) const;
    // The quote's most recently started checkout, whatever its state.
    std::optional<RegisterCheckout> latest(std::string_view quoteID) const;

    // The quote's open checkout, or a new one waiting on Register made with the caller's `id`.
    RegisterCheckout start(const std::string& quoteID, const std::string& number, const std::string& customerName,
                           const Decimal& total, const Decimal& tax, Date now, const std::string& id);
    // Moves the checkout one step: the card payment arrives, then the sale is recorded. Throws
    // TarnelError when there is no such checkout.
    RegisterCheckout check(std::string_view id, Date now);
    // Throws TarnelError when there is no such checkout or it can no longer be cancelled.
    RegisterCheckout cancel(std::string_view id, Date now);

    // A moment's calendar day in New York, "yyyy-MM-dd".
    static std::string day(Date date);

    // The demo in `file`; empty when it is missing or cannot be read or decoded. Never fails.
    static DemoCheckouts load(const std::filesystem::path& file);
    // Replaces `file` in one step, making its folder (0700) first. Throws TarnelError.
    void save(const std::filesystem::path& file) const;
};

void to_json(Json& json, const DemoCheckouts& demo);
void from_json(const Json& json, DemoCheckouts& demo);

}  // namespace tarnel
