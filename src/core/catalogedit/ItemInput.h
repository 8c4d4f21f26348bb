#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// What an item save sends.
struct ItemInput {
    std::string name;
    std::string sku;
    std::string description;
    Decimal rate;
    std::optional<Decimal> purchaseRate;  // JSON null when absent

    static constexpr int nameLimit = 100;
    static constexpr int skuLimit = 100;
    static constexpr int descriptionLimit = 2000;
    static const Decimal& maximumRate();

    // The "item" object of a save body.
    Json json() const;
    // Every broken rule's sentence, in order; empty when the input may be sent.
    std::vector<std::string> problems() const;

    friend bool operator==(const ItemInput&, const ItemInput&) = default;
};

}  // namespace tarnel
