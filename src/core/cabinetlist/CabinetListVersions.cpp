/*
 * Moves an item between its RTA and assembled versions and between product lines by working out
 * the new SKU as text and then looking it up among the active items. The helpers ending in "In"
 * hold each rule once; the public overloads wrap either a plain item list or a prepared Catalog in
 * SKUs and hand it to them, so both kinds of caller follow the same rule. No state is kept between
 * calls. Where versionSKU() gives no value the item needs no other version, which is not the same
 * as needing one the catalog lacks.
 */
#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/Catalog.h"
#include "core/catalog/QuoteAssemblyMode.h"

namespace tarnel {

namespace {

QuoteAssemblyMode modeOf(bool assembled) { return assembled ? QuoteAssemblyMode::assembled : QuoteAssemblyMode::unassembled; }

// Whether the core has an assembled version at all: the quote's rule gives none for an accessory.
bool hasAssembledVersion(const std::string& core) { return replacementSKU(QuoteAssemblyMode::assembled, core + "_WS").has_value(); }

// The active items of one SKU, in catalog order: by scanning a plain list, or from an index.
class SKUs {
public:
    explicit SKUs(const std::vector<InventoryItem>& items) : items_(&items) {}
    explicit SKUs(const cabinetlist::Catalog& catalog) : catalog_(&catalog) {}

    std::vector<InventoryItem> active(std::string_view sku) const
    {
        std::vector<InventoryItem> found;
        if (catalog_) {
            for (const InventoryItem* item : catalog_->activeWithSKU(sku)) found.push_back(*item);
            return found;
        }
        for (const InventoryItem& item : *items_) {
            if (item.sku == sku && item.isActive()) found.push_back(item);
        }
        return found;
    }

    // The one active item of `sku`, not copied; none when there is none or more than one.
    const InventoryItem* single(std::string_view sku) const
    {
        // Two active items with one SKU count as no answer, because the SKU alone cannot tell
        // which of them is meant.
        if (catalog_) {
            const std::vector<const InventoryItem*>& found = catalog_->activeWithSKU(sku);
            return found.size() == 1 ? found.front() : nullptr;
        }
        const InventoryItem* found = nullptr;
        for (const InventoryItem& item : *items_) {
            if (item.sku != sku || !item.isActive()) continue;
            if (found) return nullptr;
            found = &item;
        }
        return found;
    }

private:
    // Each constructor sets one of these two and leaves the other null, and the methods branch on
    // catalog_. Both are borrowed. What single() returns points into the list or catalog, not into
    // this object, so callers can pass a temporary SKUs and still use the result.
    const std::vector<InventoryItem>* items_ = nullptr;
    const cabinetlist::Catalog* catalog_ = nullptr;
};

// No value means the item needs no other version; an empty list means it needs one and no active
// item has that SKU.
std::optional<std::vector<InventoryItem>> versionsIn(const InventoryItem& item, bool assembled, const SKUs& skus)
{
    const auto sku = CabinetList::versionSKU(item.sku, assembled);
    if (!sku) return std::nullopt;
    return skus.active(*sku);
}

// `item` itself when it needs no other version, else its one version; none when the catalog has
// no single active item of that version.
const InventoryItem* quotedChoiceIn(const InventoryItem& item, bool assembled, const SKUs& skus)
{
    const auto sku = CabinetList::versionSKU(item.sku, assembled);
    // This is the address of the caller's own argument, so the result lasts only as long as that
    // item does.
    if (!sku) return &item;
    return skus.single(*sku);
}

// Falls back to the item itself when its version is absent or ambiguous, so the result alone does
// not show that a version is missing; a null from quotedChoiceIn() does.
InventoryItem quotedIn(const InventoryItem& item, bool assembled, const SKUs& skus)
{
    const InventoryItem* choice = quotedChoiceIn(item, assembled, skus);
    return choice ? *choice : item;
}

std::optional<InventoryItem> copied(const InventoryItem* item)
{
    if (!item) return std::nullopt;
    return *item;
}

// Leads a quoted item back to the RTA item it stands for. "B30_AWx" looks up "B30_AW" and works
// out that item's assembled SKU; if the one active item there equals the given item, the RTA item
// is returned. When a lookup fails or ends at a different item, the given item comes back
// unchanged.
InventoryItem chosenIn(const InventoryItem& item, const SKUs& skus)
{
    const InventoryItem* base = &item;
    if (const auto rta = CabinetList::versionSKU(item.sku, false)) {
        base = skus.single(*rta);
        if (!base) return item;
    }
    if (*base == item) return item;
    const InventoryItem* twin = base;
    // Without an assembled SKU the twin stays the base, which is already known to differ from the
    // item, so the item is returned.
    if (const auto assembledSKU = CabinetList::versionSKU(base->sku, true)) twin = skus.single(*assembledSKU);
    return twin && *twin == item ? *base : item;
}

// Swaps the line and keeps the version: "B30_AWx" moved to line GS looks for "B30_GSx". An item
// with no line, or already in the wanted one, is returned without a lookup.
std::optional<InventoryItem> inProductLineIn(const InventoryItem& item, std::string_view line, const SKUs& skus)
{
    const cabinetlist::SplitSKU split = cabinetlist::splitSKU(item.sku);
    if (split.line.empty() || split.line == line) return item;
    const std::string wanted = split.core + "_" + std::string(line) + (split.assembled ? "x" : "");
    std::vector<InventoryItem> found = skus.active(wanted);
    if (found.size() == 1) return std::move(found.front());
    // Ambiguity is settled before the accessory test, so that duplicates in the wanted line are
    // not answered with the old line's item.
    if (found.size() > 1) return std::nullopt;
    // An accessory is the same item in every line.
    if (!hasAssembledVersion(split.core)) return item;
    return std::nullopt;
}

}  // namespace

// Works on the text alone, so the SKU it gives may not be in the catalog. SKUs without a line, or
// in line WS, follow the quote's replacement rule; in the other lines the assembled SKU is the RTA
// one plus a final x.
std::optional<std::string> CabinetList::versionSKU(std::string_view sku, bool assembled)
{
    const cabinetlist::SplitSKU split = cabinetlist::splitSKU(sku);
    if (split.line.empty() || split.line == "WS") return replacementSKU(modeOf(assembled), sku);
    if (!assembled) {
        if (split.assembled) return std::string(sku.substr(0, sku.size() - 1));
        return std::nullopt;
    }
    // An accessory gets no x here, so it stays as it is in an assembled list instead of being
    // reported as missing.
    if (split.assembled || !hasAssembledVersion(split.core)) return std::nullopt;
    return std::string(sku) + "x";
}

std::optional<std::vector<InventoryItem>> CabinetList::versions(const InventoryItem& item, bool assembled,
                                                                const std::vector<InventoryItem>& items)
{
    return versionsIn(item, assembled, SKUs(items));
}

std::optional<std::vector<InventoryItem>> CabinetList::versions(const InventoryItem& item, bool assembled,
                                                                const cabinetlist::Catalog& catalog)
{
    return versionsIn(item, assembled, SKUs(catalog));
}

InventoryItem CabinetList::quotedItem(const InventoryItem& item, bool assembled, const std::vector<InventoryItem>& items)
{
    return quotedIn(item, assembled, SKUs(items));
}

InventoryItem CabinetList::quotedItem(const InventoryItem& item, bool assembled, const cabinetlist::Catalog& catalog)
{
    return quotedIn(item, assembled, SKUs(catalog));
}

std::optional<InventoryItem> CabinetList::quotedChoice(const InventoryItem& item, bool assembled,
                                                       const std::vector<InventoryItem>& items)
{
    return copied(quotedChoiceIn(item, assembled, SKUs(items)));
}

std::optional<InventoryItem> CabinetList::quotedChoice(const InventoryItem& item, bool assembled,
                                                       const cabinetlist::Catalog& catalog)
{
    return copied(quotedChoiceOf(item, assembled, catalog));
}

// Returns a pointer to `item` or into the catalog without copying, so both must outlive its use; a
// temporary passed as `item` would leave it dangling.
const InventoryItem* CabinetList::quotedChoiceOf(const InventoryItem& item, bool assembled,
                                                 const cabinetlist::Catalog& catalog)
{
    return quotedChoiceIn(item, assembled, SKUs(catalog));
}

std::string CabinetList::missingVersionNote(std::string_view sku, bool assembled)
{
    return std::string("The catalog has no ") + (assembled ? "assembled" : "RTA") + " version of " + std::string(sku) +
           ". Pick another item, leave the line out, or switch the list to " + (assembled ? "RTA" : "Assembled") + ".";
}

InventoryItem CabinetList::chosen(const InventoryItem& item, const std::vector<InventoryItem>& items)
{
    return chosenIn(item, SKUs(items));
}

InventoryItem CabinetList::chosen(const InventoryItem& item, const cabinetlist::Catalog& catalog)
{
    return chosenIn(item, SKUs(catalog));
}

std::optional<InventoryItem> CabinetList::inProductLine(const InventoryItem& item, std::string_view line,
                                                        const std::vector<InventoryItem>& items)
{
    return inProductLineIn(item, line, SKUs(items));
}

std::optional<InventoryItem> CabinetList::inProductLine(const InventoryItem& item, std::string_view line,
                                                        const cabinetlist::Catalog& catalog)
{
    return inProductLineIn(item, line, SKUs(catalog));
}

}  // namespace tarnel
