#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/Catalog.h"
#include "core/catalog/QuoteAssemblyMode.h"

namespace tarnel {

namespace {

QuoteAssemblyMode modeOf(bool assembled) { return assembled ? QuoteAssemblyMode::assembled : QuoteAssemblyMode::unassembled; }

// Whether the core has an assembled version at all: the quote's rule gives none for an accessory.
bool hasAssembledVersion(const std::string& core) { return replacementSKU(QuoteAssemblyMode::assembled, core + "_WS").has_value(); }

std::vector<InventoryItem> activeWithSKU(const std::vector<InventoryItem>& items, std::string_view sku)
{
    std::vector<InventoryItem> found;
    for (const InventoryItem& item : items) {
        if (item.sku == sku && item.isActive()) found.push_back(item);
    }
    return found;
}

std::optional<InventoryItem> singleWithSKU(const std::vector<InventoryItem>& items, std::string_view sku)
{
    std::vector<InventoryItem> found = activeWithSKU(items, sku);
    if (found.size() != 1) return std::nullopt;
    return std::move(found.front());
}

}  // namespace

std::optional<std::string> CabinetList::versionSKU(std::string_view sku, bool assembled)
{
    const cabinetlist::SplitSKU split = cabinetlist::splitSKU(sku);
    if (split.line.empty() || split.line == "WS") return replacementSKU(modeOf(assembled), sku);
    if (!assembled) {
        if (split.assembled) return std::string(sku.substr(0, sku.size() - 1));
        return std::nullopt;
    }
    if (split.assembled || !hasAssembledVersion(split.core)) return std::nullopt;
    return std::string(sku) + "x";
}

std::optional<std::vector<InventoryItem>> CabinetList::versions(const InventoryItem& item, bool assembled,
                                                                const std::vector<InventoryItem>& items)
{
    const auto sku = versionSKU(item.sku, assembled);
    if (!sku) return std::nullopt;
    return activeWithSKU(items, *sku);
}

InventoryItem CabinetList::quotedItem(const InventoryItem& item, bool assembled, const std::vector<InventoryItem>& items)
{
    const auto found = versions(item, assembled, items);
    return found && found->size() == 1 ? found->front() : item;
}

std::optional<InventoryItem> CabinetList::quotedChoice(const InventoryItem& item, bool assembled,
                                                       const std::vector<InventoryItem>& items)
{
    const auto found = versions(item, assembled, items);
    if (!found) return item;
    if (found->size() == 1) return found->front();
    return std::nullopt;
}

std::string CabinetList::missingVersionNote(std::string_view sku, bool assembled)
{
    return std::string("The catalog has no ") + (assembled ? "assembled" : "RTA") + " version of " + std::string(sku) +
           ". Pick another item, leave the line out, or switch the list to " + (assembled ? "RTA" : "Assembled") + ".";
}

InventoryItem CabinetList::chosen(const InventoryItem& item, const std::vector<InventoryItem>& items)
{
    InventoryItem base = item;
    if (const auto rta = versionSKU(item.sku, false)) {
        const auto single = singleWithSKU(items, *rta);
        if (!single) return item;
        base = *single;
    }
    if (base == item) return item;
    std::optional<InventoryItem> twin = base;
    if (const auto assembledSKU = versionSKU(base.sku, true)) twin = singleWithSKU(items, *assembledSKU);
    return twin == item ? base : item;
}

std::optional<InventoryItem> CabinetList::inProductLine(const InventoryItem& item, std::string_view line,
                                                        const std::vector<InventoryItem>& items)
{
    const cabinetlist::SplitSKU split = cabinetlist::splitSKU(item.sku);
    if (split.line.empty() || split.line == line) return item;
    const std::string wanted = split.core + "_" + std::string(line) + (split.assembled ? "x" : "");
    std::vector<InventoryItem> found = activeWithSKU(items, wanted);
    if (found.size() == 1) return std::move(found.front());
    if (found.size() > 1) return std::nullopt;
    // An accessory is the same item in every line.
    if (!hasAssembledVersion(split.core)) return item;
    return std::nullopt;
}

}  // namespace tarnel
