#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Decimal.h"
#include "core/drafting/SaidAmounts.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarnel::drafting {

// The quantities a said count can leave a line of `before` at: the total, `before` plus the count,
// `before` less it (never below 0), or either of the first two when the words don't tell.
std::vector<Decimal> countMeans(const Count& count, const Decimal& before);

// Whether one clause of the texts asks to take the SKU's line off. `counted`: a non-zero count was
// said for it, so a clause without a taking word must name the SKU that replaces it.
bool removalAsked(const std::vector<std::string>& texts, const std::string& sku,
                  const std::vector<InventoryItem>& catalog, bool counted);

// The same test with the catalog's words read once, for the several removals of one answer.
class RemovalReader {
public:
    explicit RemovalReader(const std::vector<InventoryItem>& catalog);
    // `keys`: the spoken form of every catalog SKU, made already; it must outlive the reader.
    RemovalReader(const std::vector<InventoryItem>& catalog, const std::unordered_set<std::string>& keys);

    bool asked(const std::vector<std::string>& texts, const std::string& sku, bool counted) const;

private:
    void countNameWords();

    const std::vector<InventoryItem>& catalog_;
    std::unordered_map<std::string, std::size_t> holders_;  // how many item names hold each word
    std::unordered_set<std::string> ownKeys_;
    const std::unordered_set<std::string>* keys_;  // the spoken form of every SKU
};

}  // namespace tarnel::drafting
