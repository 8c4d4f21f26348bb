/*
 * Keeps the item list, its selection and the counts of items on the quote in step with the synced
 * catalog. A query or a pin leads to a new search, whose results replace the list and then decide
 * the selection. Selecting tells the source which item was left and which is shown, while a later
 * detail for the same item only replaces the shown copy. Signals go out after the members they
 * announce are stored.
 */
#include "app/models/items/ItemDirectory.h"

#include "app/models/quote/QuoteModel.h"
#include "core/catalog/ZohoRegion.h"

#include <algorithm>

namespace tarnel {

ItemDirectory::ItemDirectory(ItemCatalogSource& source, ItemCatalogHost& host, Clock& clock, ItemCatalog::Timing timing,
                             std::filesystem::path storageFolder, QObject* parent)
    : Directory(parent),
      source_(source),
      sync_(source, clock),
      synced_(std::move(storageFolder)),
      catalog_(host, *this, clock, timing)
{
    for (const auto changed : {&ItemCatalogSync::syncingChanged, &ItemCatalogSync::noticeChanged})
        connect(&sync_, changed, this, &Directory::stateChanged);
    connect(this, &ItemDirectory::catalogChanged, this, [this] { quoteCounts_.catalogChanged(); });
}

// MARK: the list

const std::unordered_map<std::string, Decimal>& ItemDirectory::quoteQuantities() const
{
    return quoteCounts_.counts(synced_.lines().stockCatalog(), quote().lines(), catalog_.details());
}

std::optional<Decimal> ItemDirectory::quoteQuantity(const std::string& itemID) const
{
    // An item without a count gives none rather than zero, so callers can tell the two apart.
    const auto& quantities = quoteQuantities();
    const auto held = quantities.find(itemID);
    return held == quantities.end() ? std::nullopt : std::optional<Decimal>(held->second);
}

void ItemDirectory::setQuery(std::string query)
{
    const bool differs = query != query_;
    query_ = std::move(query);
    if (differs) {
        Q_EMIT queryChanged();
        Q_EMIT resultsChanged();
    }
    // Even an unchanged query drops the pin and searches again; only the query's own signals
    // depend on a difference.
    pinnedItemID_.reset();
    updateResults();
}

void ItemDirectory::updateResults()
{
    const SearchResults found = source_.searchItems(query_, resultLimit);
    std::vector<InventoryItem> listed(found.begin(), found.end());
    // Told from the search alone: a pinned item added in front makes the list longer without
    // making the search any less complete.
    resultsCut_ = found.size() == resultLimit;
    // The pinned item goes to the front, as the search's copy if it was found and otherwise as the
    // catalog's entry. If neither has it, the search results stand as they are. A pin from outside
    // a full search makes the list `resultLimit` + 1 long.
    if (pinnedItemID_) {
        std::optional<InventoryItem> pinned;
        const auto among = std::find_if(listed.begin(), listed.end(),
                                        [this](const InventoryItem& item) { return item.id == *pinnedItemID_; });
        if (among != listed.end()) pinned = *among;
        else pinned = source_.catalogEntry(*pinnedItemID_);
        if (pinned) {
            std::erase_if(listed, [this](const InventoryItem& item) { return item.id == *pinnedItemID_; });
            listed.insert(listed.begin(), *pinned);
        }
    }
    setResults(std::move(listed));
    // A selection still listed keeps its place and only has its detail renewed, without the source
    // hearing that it was left and shown again. Otherwise the first result is selected, or nothing
    // when the list is empty.
    if (selectedID_) {
        const auto kept = std::find_if(results_.begin(), results_.end(),
                                       [this](const InventoryItem& item) { return item.id == *selectedID_; });
        if (kept != results_.end()) {
            setSelection(selectedID_, source_.preferredDetail(*kept));
            return;
        }
    }
    select(results_.empty() ? std::nullopt : std::optional<InventoryItem>(results_.front()));
}

void ItemDirectory::pin(const InventoryItem& item, std::string query)
{
    // The query has to be set first, because `setQuery` clears the pin. The second `updateResults`
    // then builds the list with the pin in it.
    setQuery(std::move(query));
    pinnedItemID_ = item.id;
    updateResults();
    const auto listed = std::find_if(results_.begin(), results_.end(),
                                     [&item](const InventoryItem& each) { return each.id == item.id; });
    select(listed == results_.end() ? std::nullopt : std::optional<InventoryItem>(*listed));
}

void ItemDirectory::clear()
{
    pinnedItemID_.reset();
    setResults({});
    setSelection(std::nullopt, std::nullopt);
}

void ItemDirectory::setResults(std::vector<InventoryItem> results)
{
    results_ = std::move(results);
    Q_EMIT listChanged();
    Q_EMIT resultsChanged();
}

// MARK: the selection

void ItemDirectory::select(const std::optional<InventoryItem>& item)
{
    // The source hears of the leaving before the selection changes and of the showing after it,
    // also when the same item is selected again.
    source_.selectionLeft();
    if (!item) {
        setSelection(std::nullopt, std::nullopt);
        return;
    }
    setSelection(item->id, source_.preferredDetail(*item));
    source_.selectionShown(*item);
}

void ItemDirectory::showSelected(const std::string& id, InventoryItem item)
{
    // A detail that arrives after the selection has moved to another item is dropped.
    if (selectedID_ == id) setSelection(selectedID_, std::move(item));
}

void ItemDirectory::moveSelection(int offset)
{
    if (results_.empty()) return;
    // Without a selection, or with one no longer listed, counting starts at the first row, so an
    // offset of 1 lands on the second.
    std::ptrdiff_t position = 0;
    if (selectedID_) {
        const auto found = std::find_if(results_.begin(), results_.end(),
                                        [this](const InventoryItem& item) { return item.id == *selectedID_; });
        if (found != results_.end()) position = found - results_.begin();
    }
    const auto last = static_cast<std::ptrdiff_t>(results_.size()) - 1;
    // The move stops at either end instead of wrapping: with five results, row 3 and an offset of
    // 4 give 7, which is held to 4.
    const std::ptrdiff_t target = std::clamp<std::ptrdiff_t>(position + offset, 0, last);
    select(results_[static_cast<std::size_t>(target)]);
}

void ItemDirectory::setSelection(std::optional<std::string> id, std::optional<InventoryItem> item)
{
    // Compared before the moves below overwrite the old values. A new detail under the same id
    // counts as a change too.
    const bool changed = id != selectedID_ || item != selected_;
    selectedID_ = std::move(id);
    selected_ = std::move(item);
    if (changed) Q_EMIT selectionChanged();
}

// MARK: the panel's actions

std::optional<std::string> ItemDirectory::zohoAddress(ZohoRegion region, const std::string& organizationID) const
{
    if (!selected_) return std::nullopt;
    return itemURL(region, organizationID, *selected_);
}

std::optional<DirectoryCopy> ItemDirectory::identifierCopy() const
{
    if (!selected_) return std::nullopt;
    return DirectoryCopy{selected_->sku, "SKU"};
}

std::optional<DirectoryCopy> ItemDirectory::selectionCopy() const
{
    if (!selected_) return std::nullopt;
    return DirectoryCopy{selected_->invoiceDescription, "Description"};
}

}  // namespace tarnel

#include "moc_ItemDirectory.cpp"
