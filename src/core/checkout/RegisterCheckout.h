#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// One in-person checkout on Square Register, as the Planwright server keeps it. A value: a newer
// copy replaces it whole.
struct RegisterCheckout {
    enum class Kind { quote, invoice };
    enum class State { preparing, awaitingPayment, recording, completed, review, cancelled, unknown };
    enum class Deal { pending, done, notLinked, failed };

    // The payment Register took.
    struct Payment {
        Decimal amount;
        std::string tender;
        std::string receipt;
        std::string date;

        friend bool operator==(const Payment&, const Payment&) = default;
    };

    // One line of how far the sale has been recorded.
    struct ProgressLine {
        std::string title;
        bool done = false;

        friend bool operator==(const ProgressLine&, const ProgressLine&) = default;
    };

    std::string id;
    Kind kind = Kind::quote;
    std::optional<std::string> quoteID;
    std::optional<std::string> invoiceID;
    std::string number;
    std::string customerName;
    std::string currency = "USD";
    Decimal total;
    Decimal tax;
    Decimal applied;
    Decimal charge;
    State state = State::unknown;
    std::string stateTitle;
    std::optional<std::string> registerInvoice;
    std::optional<Payment> payment;
    std::optional<std::string> salesOrderNumber;
    std::optional<std::string> invoiceNumber;
    bool paid = false;
    bool ordered = false;
    bool invoicePaid = false;
    std::optional<Deal> deal;
    std::optional<std::string> problem;
    std::optional<std::string> waiting;
    bool mine = false;
    std::string ownerName;
    std::string createdAt;
    std::string updatedAt;
    bool canCheck = false;
    bool canCancel = false;

    friend bool operator==(const RegisterCheckout&, const RegisterCheckout&) = default;

    // Reads the server's object leniently: only an unusable "id" or a missing numeric "charge"
    // throws (PlanwrightError::unavailable with `unreadable`); every other value has a default.
    static RegisterCheckout fromJson(const Json& json);

    static constexpr std::string_view unreadable =
        "The Planwright returned a checkout Tarnel could not read. Try again.";

    // The built-in title of a state.
    static std::string_view title(State state);
    // The copy to keep of two: the second only when both exist and the first's `updatedAt` sorts
    // strictly before the second's (compared as text).
    static std::optional<RegisterCheckout> newer(const std::optional<RegisterCheckout>& first,
                                                 const std::optional<RegisterCheckout>& second);

    // Every state but completed and cancelled.
    bool isOpen() const;
    // How to take the payment on Register; empty unless the invoice is ready there.
    std::vector<std::string> registerSteps() const;
    std::vector<ProgressLine> progress() const;
};

std::string_view rawValue(RegisterCheckout::Kind kind);
std::string_view rawValue(RegisterCheckout::State state);
std::string_view rawValue(RegisterCheckout::Deal deal);
std::optional<RegisterCheckout::Kind> registerCheckoutKindFromRaw(std::string_view raw);
std::optional<RegisterCheckout::State> registerCheckoutStateFromRaw(std::string_view raw);
std::optional<RegisterCheckout::Deal> registerCheckoutDealFromRaw(std::string_view raw);

// The keyed stored form (the demo file): field names as keys, absent optionals left out; reading
// is strict and throws stored::StoredFormError.
void to_json(Json& json, const RegisterCheckout::Payment& payment);
void from_json(const Json& json, RegisterCheckout::Payment& payment);
void to_json(Json& json, const RegisterCheckout& checkout);
void from_json(const Json& json, RegisterCheckout& checkout);

}  // namespace tarnel
