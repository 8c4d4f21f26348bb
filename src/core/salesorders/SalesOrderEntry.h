#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/salesorders/SalesOrderState.h"

#include <optional>
#include <string>

namespace tarnel {

// One paid quote on its way to a sales order, as the pipeline lists it; its identity is the quote.
struct SalesOrderEntry {
    std::string estimateID;
    std::string estimateNumber;
    std::string customerName;
    SalesOrderState state = SalesOrderState::unknown;
    int errors = 0;
    int warnings = 0;
    std::optional<std::string> salesOrderNumber;
    std::optional<Date> updatedAt;
    std::optional<Date> paidAt;

    friend bool operator==(const SalesOrderEntry&, const SalesOrderEntry&) = default;

    // Nothing without a usable "estimateId"; every other field falls back.
    static std::optional<SalesOrderEntry> read(const Json& json);

    // The state, the sales order number and the counts, joined by spaced middle dots.
    std::string summary() const;
};

}  // namespace tarnel
