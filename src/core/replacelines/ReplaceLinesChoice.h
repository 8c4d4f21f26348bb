#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/quote/QuoteDraftLine.h"
#include "core/replacelines/ReplaceLinesPick.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

// What the replace-lines sheet holds while it is open: the lines ticked to come out (in ticking
// order) and the items chosen to go in (in choosing order, one pick per item). The quote's lines are
// passed in by every call that needs them, so the choice never holds a stale copy.
class ReplaceLinesChoice {
public:
    using Lines = std::vector<QuoteDraftLine>;

    static constexpr const char* noLineBlocker = "Tick a line to take out.";
    static constexpr const char* syncingBlocker = "Wait for the catalog to finish syncing.";
    static constexpr const char* noPickBlocker = "Search for an item to put in its place.";
    static constexpr const char* quantityBlocker = "Give each item a quantity above zero.";

    // The catalog search text of a query: trimmed of spaces and tabs (not line breaks) at both ends.
    static std::string_view searchText(std::string_view query);

    ReplaceLinesChoice() = default;
    // The sheet as it opens: only the line whose swap button was pressed is ticked.
    explicit ReplaceLinesChoice(const std::string& lineID) : ticked_{lineID} {}

    const std::vector<std::string>& ticked() const { return ticked_; }
    const std::vector<ReplaceLinesPick>& picks() const { return picks_; }
    bool isTicked(const std::string& lineID) const;

    // Ticking and unticking re-derive the automatic quantities.
    void setTicked(const std::string& lineID, bool on, const Lines& lines);
    // Pressing an item's chip: the same item again adds one and makes its quantity the user's own;
    // a new item is appended with the default quantity.
    void choose(const InventoryItem& item, const Lines& lines);
    // Takes every pick of the item off; the next automatic pick may become the first.
    void remove(const std::string& itemID, const Lines& lines);
    // The user typed a quantity: it stays through later ticking changes.
    void setQuantityText(const std::string& itemID, std::string text);
    // The first automatic pick takes the quantity of the one chosen line (1 for several or none);
    // every other automatic pick takes 1. Typed quantities stay.
    void refreshDefaults(const Lines& lines);

    // The ticked lines in the quote's order.
    Lines chosenLines(const Lines& lines) const;
    // The first reason the replacement cannot be applied, or nothing.
    std::optional<std::string> blocker(const Lines& lines, bool catalogSyncing) const;
    // "Replace 1 line with 2 items", "Combine 3 lines into 1", "Replacing…".
    std::string applyLabel(const Lines& lines, bool replacing) const;
    // "Put in their place", or "Combine into" once two or more lines are chosen.
    std::string sectionLabel(const Lines& lines) const;
    // The items with a readable quantity, in choosing order: what the application model is handed.
    std::vector<std::pair<InventoryItem, Decimal>> replacement() const;

private:
    std::vector<std::string> ticked_;
    std::vector<ReplaceLinesPick> picks_;
};

}  // namespace tarnel
