#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/SearchIndex.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarnel::cabinetlist {

// A catalog SKU read by the grammar core, "_", product-line letters and an assembled "x".
struct SplitSKU {
    std::string core;
    std::string line;  // "" when the SKU has no line
    bool assembled = false;
};

SplitSKU splitSKU(std::string_view sku);

// A SKU core read as family letters, sizes and a tail ("W3012" → W, [30, 12], "").
struct Shape {
    std::string family;
    std::vector<std::string> dims;
    std::string tail;
};

Shape shapeOf(std::string_view core);

// A number as canonical text: "30.50" → "30.5", "007" → "7".
std::string cleanNumber(std::string_view text);

// Whether two written sizes are the same number ("30.0" and "30").
bool sameSize(std::string_view a, std::string_view b);

// One cabinet of the catalog: for an RTA and assembled pair, the RTA item.
struct Group {
    const InventoryItem* item = nullptr;  // one of the items the catalog was built from
    std::string core;
    std::string key;  // the normalized core
    std::string line;
    std::string family;
    std::vector<std::string> dims;
    std::string tail;
    int order = 0;  // position in the catalog order
};

struct FullEntry {
    const Group* group = nullptr;
    bool assembled = false;
    std::string line;
};

// The catalog groups a written code names exactly.
struct SKUHit {
    std::vector<const Group*> groups;  // never empty
    std::optional<bool> assembled;     // when the code named one version
    std::optional<std::string> line;   // when the code named a product line
};

// The index of the active catalog items the list engine reads: one group per cabinet, keyed by
// normalized full SKU, by normalized core and by product line. Built once per catalog and shared
// by every match, on any thread: what it works out on first use it works out once, under a flag.
// Built from a plain list, it refers to the items, which must outlive it; built from shared items,
// it keeps them.
class Catalog {
public:
    explicit Catalog(const std::vector<InventoryItem>& items);
    explicit Catalog(SharedInventoryItems items);
    ~Catalog();
    Catalog(const Catalog&) = delete;
    Catalog& operator=(const Catalog&) = delete;

    // Every item it was built from, active or not.
    const std::vector<InventoryItem>& items() const { return *items_; }
    const std::vector<const Group*>& groups() const { return groups_; }
    const std::vector<FullEntry>* full(const std::string& key) const;
    const std::vector<const Group*>* cores(const std::string& key) const;
    const std::vector<std::string>& lines() const { return lines_; }
    // The groups of one family, in catalog order.
    const std::vector<const Group*>& family(const std::string& code) const;
    // The groups of one family that write this size as one of those their family's roles name, in
    // catalog order: a description's sizes fit only groups that write or imply each of them, so a
    // fit is tried only on these. Listed for all families on first use.
    const std::vector<const Group*>& familySized(const std::string& code, const std::string& size) const;
    // The first group whose item has this identifier and SKU.
    const Group* groupOf(const InventoryItem& item) const;
    // The active items of exactly this SKU, in catalog order: a review asks for every row's
    // versions on every change, so they are listed for all SKUs on first use.
    const std::vector<const InventoryItem*>& activeWithSKU(std::string_view sku) const;
    // The groups whose item name holds this word (folded and made singular, as `nameWords` gives
    // them), in catalog order.
    const std::vector<const Group*>& namedBy(const std::string& word) const;
    // The catalog search over the groups' items, best first: a search index over all of them, made
    // on first use.
    std::vector<const Group*> search(std::string_view query, std::size_t limit) const;
    // A group's item name, ASCII-folded and lower-cased, and its words made singular; worked out
    // for all groups on first use.
    const std::string& foldedName(const Group& group) const;
    const std::vector<std::string>& nameWords(const Group& group) const;

private:
    struct Names;

    void build(const std::vector<InventoryItem>& items);
    const Names& names() const;

    SharedInventoryItems kept_;  // when built from shared items
    const std::vector<InventoryItem>* items_ = nullptr;
    std::deque<Group> owned_;  // stable places for the groups
    std::vector<const Group*> groups_;
    std::unordered_map<std::string, std::vector<FullEntry>> byFull_;
    std::unordered_map<std::string, std::vector<const Group*>> byCore_;
    std::vector<std::string> lines_;
    mutable std::once_flag idsListed_;
    mutable std::unordered_map<std::string, std::vector<const Group*>> byID_;
    mutable std::once_flag skusListed_;
    mutable std::unordered_map<std::string, std::vector<const InventoryItem*>> bySKU_;
    std::unordered_map<std::string, std::vector<const Group*>> byFamily_;
    mutable std::once_flag sizesListed_;
    mutable std::unordered_map<std::string, std::vector<const Group*>> byFamilySize_;
    mutable std::once_flag namesMade_;
    mutable std::unique_ptr<const Names> names_;
    mutable std::once_flag indexMade_;
    mutable SearchIndex index_;  // of the groups' items, in the groups' order
};

std::optional<SKUHit> exactHit(std::string_view text, const Catalog& catalog);

// A family of this catalog and the tail it needs ("" accepts any tail).
struct FamilyTail {
    std::string family;
    std::string tail;
};

// Other firms' family codes, and tails, written as this catalog's.
const std::unordered_map<std::string, std::vector<FamilyTail>>& aliases();
const std::unordered_map<std::string, std::string>& tailAliases();

}  // namespace tarnel::cabinetlist
