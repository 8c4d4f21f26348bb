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
    // How the demo refund engine names the checkout that collects an exchange's difference.
    static constexpr std::string_view differencePrefix = "demo-checkout-";

    // What an exchange's customer still owes, collected on Register as a payment of the
    // replacement invoice the exchange made.
    struct Difference {
        std::string id;
        std::string quoteID;
        std::string quoteNumber;
        std::string customerName;
        Decimal owed;
        std::optional<std::string> invoiceNumber;
    };

    std::vector<RegisterCheckout> checkouts;  // newest first

    friend bool operator==(const DemoCheckouts&, const DemoCheckouts&) = default;

    // The quote's first open checkout; none when it has none.
    std::optional<RegisterCheckout> open(std::string_view quoteID) const;
    // The quote's most recently started checkout, whatever its state.
    std::optional<RegisterCheckout> latest(std::string_view quoteID) const;
    // The checkout the quote's card shows, by the one rule of `QuoteCheckouts::shown`.
    std::optional<RegisterCheckout> current(std::string_view quoteID) const;

    // The quote's open checkout, or a new one waiting on Register made with the caller's `id`.
    RegisterCheckout start(const std::string& quoteID, const std::string& number, const std::string& customerName,
                           const Decimal& total, const Decimal& tax, Date now, const std::string& id);
    // The checkout named `difference.id`, or a new one for it waiting on Register. It is the
    // quote's checkout however many others the quote has, and makes no sales order or invoice of
    // its own: it pays the exchange's.
    RegisterCheckout collect(const Difference& difference, Date now);
    // Moves the checkout one step: the card payment arrives, then the sale is recorded. Throws
    // TarnelError when there is no such checkout.
    RegisterCheckout check(std::string_view id, Date now);
    // Throws TarnelError when there is no such checkout or it can no longer be cancelled.
    RegisterCheckout cancel(std::string_view id, Date now);

    // The tail of the demo numbers of checkout `id`: a difference's checkout takes the refund's tag
    // after its prefix, never a piece of the word "demo", and a later one its number ("ABCD-2").
    static std::string tag(std::string_view id);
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
