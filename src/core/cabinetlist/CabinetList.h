#pragma once

#include "core/cabinetlist/CabinetListRecords.h"
#include "core/catalog/InventoryItem.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

namespace cabinetlist {
class Catalog;
}

// The cabinet list engine: a pasted list (an e-mail, spreadsheet cells, another firm's quote, text
// read from a picture) read into catalog lines. Pure: no input or output, no stored state; a match
// may run on any thread.
class CabinetList {
public:
    CabinetList() = delete;

    // The most candidates a line offers.
    static constexpr int choiceLimit = 6;
    static constexpr std::string_view duplicateNote = "More than one catalog item has this SKU. Pick the right one.";

    static CabinetListMatch match(std::string_view text, const std::vector<InventoryItem>& items,
                                  const std::vector<std::string>& quoteSKUs,
                                  const std::optional<std::string>& productLine);

    // The catalog search over the items the list engine indexes, best first.
    static std::vector<InventoryItem> search(std::string_view query, const std::vector<InventoryItem>& items,
                                             std::size_t limit);

    // The engine's index of a catalog, which the two calls above build every time: build it once
    // per catalog and share it between matches, searches and threads.
    static std::shared_ptr<const cabinetlist::Catalog> index(SharedInventoryItems items);
    static CabinetListMatch match(std::string_view text, const cabinetlist::Catalog& catalog,
                                  const std::vector<std::string>& quoteSKUs,
                                  const std::optional<std::string>& productLine);
    static std::vector<InventoryItem> search(std::string_view query, const cabinetlist::Catalog& catalog,
                                             std::size_t limit);

    // The SKU grammar: core, "_", product-line letters, and "x" for the assembled version.
    static std::string productLine(std::string_view sku);
    static std::string core(std::string_view sku);
    struct SKUShape {
        std::string family;
        std::vector<double> sizes;
        std::string tail;
    };
    static SKUShape shape(std::string_view sku);

    // Product-line versions. The SKU of the wanted version when it differs from `sku`.
    static std::optional<std::string> versionSKU(std::string_view sku, bool assembled);
    // The active items of the wanted version's SKU, in catalog order; none when no other version is needed.
    static std::optional<std::vector<InventoryItem>> versions(const InventoryItem& item, bool assembled,
                                                              const std::vector<InventoryItem>& items);
    static InventoryItem quotedItem(const InventoryItem& item, bool assembled, const std::vector<InventoryItem>& items);
    // The item quoted for `item`: itself when it needs no other version, its one version in the
    // catalog, none when the catalog has none of that version or several.
    static std::optional<InventoryItem> quotedChoice(const InventoryItem& item, bool assembled,
                                                     const std::vector<InventoryItem>& items);
    // The same over the engine's index, which finds a SKU's items without a scan of the catalog.
    static std::optional<std::vector<InventoryItem>> versions(const InventoryItem& item, bool assembled,
                                                              const cabinetlist::Catalog& catalog);
    static InventoryItem quotedItem(const InventoryItem& item, bool assembled, const cabinetlist::Catalog& catalog);
    static std::optional<InventoryItem> quotedChoice(const InventoryItem& item, bool assembled,
                                                     const cabinetlist::Catalog& catalog);
    // That choice not copied, for totals that read it for every row: `item` itself or the catalog's
    // own item, valid while both are; null for none.
    static const InventoryItem* quotedChoiceOf(const InventoryItem& item, bool assembled,
                                               const cabinetlist::Catalog& catalog);
    static std::string missingVersionNote(std::string_view sku, bool assembled);
    // A pick stored in its RTA version when the two versions correspond both ways.
    static InventoryItem chosen(const InventoryItem& item, const std::vector<InventoryItem>& items);
    static InventoryItem chosen(const InventoryItem& item, const cabinetlist::Catalog& catalog);
    // The same cabinet in another product line; none when the catalog lacks it or has it twice.
    static std::optional<InventoryItem> inProductLine(const InventoryItem& item, std::string_view line,
                                                      const std::vector<InventoryItem>& items);
    static std::optional<InventoryItem> inProductLine(const InventoryItem& item, std::string_view line,
                                                      const cabinetlist::Catalog& catalog);

    // The pasted text's rows and their text lines.
    static std::vector<CabinetListPastedRow> pastedRows(std::string_view text);
    static std::string normalizedLines(std::string_view text);
    static std::optional<std::string> replacingRows(std::string_view text, int first, int last,
                                                    const std::vector<std::string>& rows);
};

}  // namespace tarnel
