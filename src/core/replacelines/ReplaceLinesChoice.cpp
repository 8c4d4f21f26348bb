/*
 * Keeps the ticked lines and the picked items of a replacement, and derives from them the default
 * quantities, the labels, the reason it can't go ahead and the final list of items. Changes to the
 * ticks or the set of picks end in refreshDefaults, which rewrites only quantities still marked
 * automatic. Typing a quantity, or choosing an item again, clears that mark for good. The
 * questions about lines go through chosenLines, so callers should pass the quote's current lines.
 */
#include "core/replacelines/ReplaceLinesChoice.h"

#include <algorithm>

namespace tarnel {

namespace {

// Adds a plain "s" for every count but 1, so 0 gives "0 lines"; it suits only nouns with a regular
// plural.
std::string counted(std::size_t count, const char* noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

// The result is a view into the query's own characters, so it must not outlive them. For two
// spaces, "ab" and a tab, first is 2 and the last kept position is 3, which gives a length of 2.
std::string_view ReplaceLinesChoice::searchText(std::string_view query)
{
    const auto first = query.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return query.substr(first, query.find_last_not_of(" \t") - first + 1);
}

bool ReplaceLinesChoice::isTicked(const std::string& lineID) const
{
    return std::find(ticked_.begin(), ticked_.end(), lineID) != ticked_.end();
}

void ReplaceLinesChoice::setTicked(const std::string& lineID, bool on, const Lines& lines)
{
    const bool was = isTicked(lineID);
    // Besides saving work, this keeps an ID from being added to ticked_ twice.
    if (on == was) return;
    if (on)
        ticked_.push_back(lineID);
    else
        std::erase(ticked_, lineID);
    refreshDefaults(lines);
}

void ReplaceLinesChoice::choose(const InventoryItem& item, const Lines& lines)
{
    const auto same = std::find_if(picks_.begin(), picks_.end(),
                                   [&item](const ReplaceLinesPick& pick) { return pick.item.id == item.id; });
    if (same != picks_.end()) {
        // Text that can't be read as a quantity counts as 0, so the item lands at 1; a readable
        // "3" becomes "4".
        same->quantityText = ReplaceLinesPick::quantityTextOf(same->quantity().value_or(Decimal()) + Decimal(1));
        same->automatic = false;
        return;
    }
    picks_.push_back({item, "1", true});
    refreshDefaults(lines);
}

void ReplaceLinesChoice::remove(const std::string& itemID, const Lines& lines)
{
    std::erase_if(picks_, [&itemID](const ReplaceLinesPick& pick) { return pick.item.id == itemID; });
    // Needed because positions shift: with one chosen line of 5, removing the first pick moves an
    // automatic second one from 1 to 5.
    refreshDefaults(lines);
}

// The text is kept as typed, even if unreadable, and blocker reports it later. Moving it inside
// the loop relies on choose keeping one pick per item.
void ReplaceLinesChoice::setQuantityText(const std::string& itemID, std::string text)
{
    for (ReplaceLinesPick& pick : picks_)
        if (pick.item.id == itemID) {
            pick.quantityText = std::move(text);
            pick.automatic = false;
        }
}

void ReplaceLinesChoice::refreshDefaults(const Lines& lines)
{
    const Lines chosen = chosenLines(lines);
    Decimal first = 1;
    // A single chosen line with a quantity of zero or less doesn't pass its quantity on; the
    // default stays 1.
    if (chosen.size() == 1 && chosen.front().quantity > Decimal()) first = chosen.front().quantity;
    // Position counts all picks, typed ones included, so an automatic pick behind a typed first
    // one takes 1.
    for (std::size_t position = 0; position < picks_.size(); ++position)
        if (picks_[position].automatic)
            picks_[position].quantityText = ReplaceLinesPick::quantityTextOf(position == 0 ? first : Decimal(1));
}

// Walks the given lines rather than ticked_, so the ID of a line no longer in the quote is simply
// ignored.
ReplaceLinesChoice::Lines ReplaceLinesChoice::chosenLines(const Lines& lines) const
{
    Lines chosen;
    for (const QuoteDraftLine& line : lines)
        if (isTicked(line.id())) chosen.push_back(line);
    return chosen;
}

std::optional<std::string> ReplaceLinesChoice::blocker(const Lines& lines, bool catalogSyncing) const
{
    if (chosenLines(lines).empty()) return noLineBlocker;
    if (catalogSyncing) return syncingBlocker;
    if (picks_.empty()) return noPickBlocker;
    if (std::any_of(picks_.begin(), picks_.end(), [](const ReplaceLinesPick& pick) { return !pick.quantity(); }))
        return quantityBlocker;
    return std::nullopt;
}

std::string ReplaceLinesChoice::applyLabel(const Lines& lines, bool replacing) const
{
    if (replacing) return "Replacing…";
    const std::size_t lineCount = chosenLines(lines).size();
    if (lineCount == 0 || picks_.empty()) return "Replace";
    // Three lines and one item read "Combine 3 lines into 1"; three lines and two items fall
    // through to "Replace 3 lines with 2 items".
    if (lineCount > 1 && picks_.size() == 1) return "Combine " + std::to_string(lineCount) + " lines into 1";
    return "Replace " + counted(lineCount, "line") + " with " + counted(picks_.size(), "item");
}

std::string ReplaceLinesChoice::sectionLabel(const Lines& lines) const
{
    return chosenLines(lines).size() < 2 ? "Put in their place" : "Combine into";
}

std::vector<std::pair<InventoryItem, Decimal>> ReplaceLinesChoice::replacement() const
{
    std::vector<std::pair<InventoryItem, Decimal>> pairs;
    // Picks without a readable quantity are skipped, so the result can be shorter than picks_
    // unless blocker has returned nothing.
    for (const ReplaceLinesPick& pick : picks_)
        if (const auto quantity = pick.quantity()) pairs.emplace_back(pick.item, *quantity);
    return pairs;
}

}  // namespace tarnel
