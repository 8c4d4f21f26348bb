#pragma once

#include <boost/unordered/unordered_flat_set.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// Which variant of a cabinet SKU a quote uses. The assembled SKU is the unassembled one, which ends
// in "WS", followed by a lower-case "x"; accessory SKUs have no assembled variant.
enum class QuoteAssemblyMode { assembled, unassembled };

inline constexpr std::array<QuoteAssemblyMode, 2> allQuoteAssemblyModes{QuoteAssemblyMode::assembled,
                                                                        QuoteAssemblyMode::unassembled};

std::string_view title(QuoteAssemblyMode mode);

// The SKUs of the accessories rows of the built-in category table, built once on first use; keyed
// by the table's own texts, so that a catalog's index asks for every item without a copy.
const boost::unordered_flat_set<std::string_view>& accessorySKUs();

// The SKU of the same cabinet in `mode`, or nothing when the SKU has no such variant.
std::optional<std::string> replacementSKU(QuoteAssemblyMode mode, std::string_view sku);

}  // namespace tarnel
