/*
 * Turns a stock basis into its stored text and its display title, and reads the stored text back
 * through the same two words.
 */
#include "core/catalog/StockBasis.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::string_view rawValue(StockBasis basis) { return basis == StockBasis::physical ? "physical" : "accounting"; }

// Matching is exact and case-sensitive: "physical" is read, while the title "Physical" gives
// nothing.
std::optional<StockBasis> stockBasisFromRaw(std::string_view raw)
{
    if (raw == "physical") return StockBasis::physical;
    if (raw == "accounting") return StockBasis::accounting;
    return std::nullopt;
}

std::string_view title(StockBasis basis) { return basis == StockBasis::physical ? "Physical" : "Accounting"; }

void to_json(Json& json, StockBasis basis) { json = rawValue(basis); }

void from_json(const Json& json, StockBasis& basis)
{
    basis = stored::enumeration<StockBasis>(json, stockBasisFromRaw);
}

}  // namespace tarnel
