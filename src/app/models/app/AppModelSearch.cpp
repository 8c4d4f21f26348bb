#include "app/models/app/AppModel.h"

#include "core/catalog/FilterCycle.h"
#include "core/catalog/ZohoRegion.h"
#include "core/shell/KeyModifiers.h"

#include <QTimer>

#include <algorithm>

namespace tarnel {

// MARK: item search

void AppModel::updateResults()
{
    const SearchResults found =
        index_.search(query_, preferences_.catalogAssembly, preferences_.catalogCategory, resultLimit);
    std::vector<InventoryItem> listed(found.begin(), found.end());
    // Told from the search alone: a pinned item added in front makes the list longer without
    // making the search any less complete.
    resultsCut_ = found.size() == resultLimit;
    if (pinnedItemID_) {
        std::optional<InventoryItem> pinned;
        const auto among = std::find_if(listed.begin(), listed.end(),
                                        [this](const InventoryItem& item) { return item.id == *pinnedItemID_; });
        if (among != listed.end()) pinned = *among;
        else pinned = stockCatalog().item(*pinnedItemID_, "");
        if (pinned) {
            std::erase_if(listed, [this](const InventoryItem& item) { return item.id == *pinnedItemID_; });
            listed.insert(listed.begin(), *pinned);
        }
    }
    setResults(std::move(listed));
    if (selectedID_) {
        const auto kept = std::find_if(results_.begin(), results_.end(),
                                       [this](const InventoryItem& item) { return item.id == *selectedID_; });
        if (kept != results_.end()) {
            setSelection(selectedID_, preferredDetail(*kept));
            return;
        }
    }
    select(results_.empty() ? std::nullopt : std::optional<InventoryItem>(results_.front()));
}

InventoryItem AppModel::preferredDetail(const InventoryItem& item) const
{
    const auto detail = details_.find(item.id);
    if (detail != details_.end() && !(detail->second.fetchedAt < item.fetchedAt)) return detail->second;
    return item;
}

const InventoryItem* AppModel::catalogItem(const std::string& id) const
{
    const auto found =
        std::find_if(allItems_->begin(), allItems_->end(), [&id](const InventoryItem& item) { return item.id == id; });
    return found == allItems_->end() ? nullptr : &*found;
}

// MARK: selection and navigation

void AppModel::select(const std::optional<InventoryItem>& item)
{
    cancelDetail();
    setRefreshing(false);
    setDetailError(std::nullopt);
    if (!item) {
        setSelection(std::nullopt, std::nullopt);
        return;
    }
    setSelection(item->id, preferredDetail(*item));
    if (panelVisible_ && searchMode_ == SearchMode::items) refreshDetail(*item, false);
}

void AppModel::openItem(const InventoryItem& item)
{
    setQuickLookKey(std::nullopt);
    const bool composing = quote_->isPresented();
    if (composing) quote_->hide();
    if (searchMode_ != SearchMode::items) switchMode(SearchMode::items);
    const std::string text = item.sku.empty() ? item.name : item.sku;
    setQuery(text);
    pinnedItemID_ = item.id;
    updateResults();
    const auto listed = std::find_if(results_.begin(), results_.end(),
                                     [&item](const InventoryItem& each) { return each.id == item.id; });
    select(listed == results_.end() ? std::nullopt : std::optional<InventoryItem>(*listed));
    renewFocusRequest();
    if (composing) showToast(text + " \u00B7 " + shortcutLabel(DesignKey::command, "0") + " returns to the quote");
}

std::optional<InventoryItem> AppModel::lineItem(const QuoteDraftLine& line) const
{
    return stockCatalog().item(line.sourceItemID, line.sku, details_);
}

void AppModel::switchMode(SearchMode mode)
{
    if (mode != searchMode_) {
        quote_->hide();
        for (const auto& [each, directory] : directories_) directory->hidden();
        toastTimer_->stop();
        if (toast_) {
            toast_.reset();
            Q_EMIT toastChanged();
        }
        searchMode_ = mode;
        Q_EMIT searchModeChanged();
        if (panelVisible_) shown();
    }
    renewFocusRequest();
}

void AppModel::switchModeNamed(const QString& mode)
{
    if (const auto chosen = searchModeFromRaw(mode.toStdString())) switchMode(*chosen);
}

void AppModel::openInZoho(const InventoryItem& item)
{
    if (isDemo_ || !preferences_.organization) return;
    if (const auto address = itemURL(preferences_.region, preferences_.organization->id, item))
        settings_.openURL(*address);
}

void AppModel::openSelectedInZoho()
{
    if (isDemo_ || !preferences_.organization) return;
    if (const auto address = active().zohoAddress(preferences_.region, preferences_.organization->id))
        settings_.openURL(*address);
}

void AppModel::moveSelection(int delta) { active().moveSelection(delta); }

void AppModel::moveItemSelection(int delta)
{
    if (results_.empty()) return;
    std::ptrdiff_t position = 0;
    if (selectedID_) {
        const auto found = std::find_if(results_.begin(), results_.end(),
                                        [this](const InventoryItem& item) { return item.id == *selectedID_; });
        if (found != results_.end()) position = found - results_.begin();
    }
    const auto last = static_cast<std::ptrdiff_t>(results_.size()) - 1;
    const std::ptrdiff_t target = std::clamp<std::ptrdiff_t>(position + delta, 0, last);
    select(results_[static_cast<std::size_t>(target)]);
}

void AppModel::selectResult(int row)
{
    if (row < 0 || row >= static_cast<int>(results_.size())) return;
    select(results_[static_cast<std::size_t>(row)]);
}

void AppModel::openResult(int row)
{
    if (row < 0 || row >= static_cast<int>(results_.size())) return;
    openItem(results_[static_cast<std::size_t>(row)]);
}

void AppModel::refreshSelected() { active().refreshSelected(true); }

void AppModel::refreshSelectedItem(bool force)
{
    if (selected_) refreshDetail(*selected_, force);
}

void AppModel::search(const std::string& text, SearchMode mode)
{
    switchMode(mode);
    active().setQuery(text);
    renewFocusRequest();
}

void AppModel::syncActiveMode() { active().sync(); }

// MARK: filters

bool AppModel::cyclesSearchFilter(bool secondary) const { return canSearch() && active().cyclesFilter(secondary); }

bool AppModel::cycleSearchFilter(bool secondary, int delta)
{
    if (!cyclesSearchFilter(secondary) || blocksPanelShortcuts()) return false;
    return active().cycleFilter(secondary, delta);
}

bool AppModel::cycleItemFilter(bool secondary, int delta)
{
    if (secondary) {
        const auto next = FilterCycle::step(allCatalogAssemblyFilters, preferences_.catalogAssembly, delta);
        if (!next) return false;
        changePreferences([&next](Preferences& changed) { changed.catalogAssembly = *next; });
        return true;
    }
    const auto next = FilterCycle::step(allCatalogCategoryFilters, preferences_.catalogCategory, delta);
    if (!next) return false;
    changePreferences([&next](Preferences& changed) { changed.catalogCategory = *next; });
    return true;
}

}  // namespace tarnel
