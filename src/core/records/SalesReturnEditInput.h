#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

struct SalesReturnEditView;
struct SalesReturnReceipt;

// What one save of a sales return sends.
struct SalesReturnEditInput {
    struct Line {
        std::string lineID;
        Decimal quantity;

        friend bool operator==(const Line&, const Line&) = default;
    };
    struct Receipt {
        std::string id;
        std::string date;
        std::string notes;
        std::vector<Line> lines;

        static Receipt from(const SalesReturnReceipt& receipt);
        // Same date, same trimmed notes and the same lines above 0, in any order.
        bool sameAs(const Receipt& other) const;

        friend bool operator==(const Receipt&, const Receipt&) = default;
    };

    std::string number;
    std::string date;
    std::string reason;
    std::vector<Line> lines;
    std::optional<std::vector<Receipt>> receipts;  // none: no receipt is corrected
    std::optional<Decimal> confirmedValue;

    static constexpr int numberLimit = 100;
    static constexpr int reasonLimit = 1000;
    static constexpr int notesLimit = 1000;
    static constexpr int maxQuantity = 1'000'000;

    SalesReturnEditInput trimmed() const;
    // The "salesReturn" object of a save, from the trimmed input.
    Json json() const;
    // Every broken rule's message, in order; empty when the input may be sent.
    std::vector<std::string> problems(const SalesReturnEditView& view) const;

    // The first quantity the input gives a line.
    std::optional<Decimal> quantity(std::string_view lineID) const;

    friend bool operator==(const SalesReturnEditInput&, const SalesReturnEditInput&) = default;
};

}  // namespace tarnel
