#pragma once

#include "core/common/Json.h"
#include "core/square/SquareClaimTarget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One tender of a Square sale; a split sale has several. Amounts in minor units.
struct SquareTender {
    std::string paymentID;
    std::int64_t amount = 0;
    std::optional<std::int64_t> fee;
    std::string sourceType;
    bool giftCard = false;

    friend bool operator==(const SquareTender&, const SquareTender&) = default;
};

// Who claimed a sale, when (milliseconds since 1970), and for which customer and document.
struct SquareSaleClaim {
    std::string byName;
    std::int64_t at = 0;
    std::string customerID;
    SquareClaimTarget target;
    bool byMe = false;

    friend bool operator==(const SquareSaleClaim&, const SquareSaleClaim&) = default;
};

// The mark of a sale the server sent to its review queue.
struct SquareSaleReview {
    std::string code;
    std::string message;

    friend bool operator==(const SquareSaleReview&, const SquareSaleReview&) = default;
};

// One Square Register sale as the Planwright server keeps it; its identity is its payment id.
struct SquareSale {
    std::string paymentID;
    std::int64_t amount = 0;
    std::optional<std::int64_t> fee;
    std::string currency = "USD";
    std::int64_t paidAt = 0;
    std::string businessDate;
    std::optional<std::string> receipt;
    std::string sourceType;
    std::vector<SquareTender> tenders;
    std::string state;
    bool postedToGeneric = false;
    std::optional<SquareSaleClaim> claim;
    std::optional<SquareSaleReview> review;
    std::optional<std::string> version;

    friend bool operator==(const SquareSale&, const SquareSale&) = default;

    const std::string& id() const { return paymentID; }

    // Nothing unless the value is an object with a payment id, a whole amount and a whole paidAt.
    static std::optional<SquareSale> fromJson(const Json* value);
};

// One page of the unclaimed sales; `next` is the cursor of the following page.
struct SquareSalesPage {
    std::vector<SquareSale> sales;
    std::optional<std::string> next;

    friend bool operator==(const SquareSalesPage&, const SquareSalesPage&) = default;
};

}  // namespace tarnel
