/*
 * Answers what the items mode and the live catalog reads ask, taking everything from the
 * application model and handing every change back to it, so nothing is copied or kept here.
 * Showing the panel may start a sync and refreshes the selected item and the quote's stock; hiding
 * it or leaving a selection cancels the detail read. Both groups of getters at the end read the
 * same fields, so the two sides agree on demo mode, preferences, quote and generation.
 */
#include "app/models/app/AppItemSource.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/app/QuoteStockModel.h"
#include "app/models/app/ChatGPTPanelCommands.h"
#include "core/catalog/FilterCycle.h"

namespace tarnel {

// MARK: the catalog and the selection

void AppItemSource::takeSyncedCatalog(const ItemCatalogRequest& request, std::vector<InventoryItem> items)
{
    app_.takeSyncedCatalog(request, std::move(items));
}

// The assembly and category filters are read from the preferences at each call, so a changed
// filter counts from the next search without a new index.
SearchResults AppItemSource::searchItems(const std::string& query, std::size_t limit) const
{
    const Preferences& preferences = app_.preferences_;
    return app_.synced().index().search(query, preferences.catalogAssembly, preferences.catalogCategory, limit);
}

std::optional<InventoryItem> AppItemSource::catalogEntry(const std::string& id) const
{
    return app_.synced().lines().stockCatalog().item(id, "");
}

InventoryItem AppItemSource::preferredDetail(const InventoryItem& item) const { return app_.preferredDetail(item); }

// Clears the detail error as well as the read, since it belonged to the item being left.
// `itemsHidden` leaves the error, because the selection stays.
void AppItemSource::selectionLeft()
{
    app_.catalog().cancelDetail();
    app_.catalog().setRefreshing(false);
    app_.catalog().setDetailError(std::nullopt);
}

// Reads nothing while the panel is hidden or another mode is shown; `itemsShown` reads the
// selected item's detail once the panel is back.
void AppItemSource::selectionShown(const InventoryItem& item)
{
    if (app_.panelVisible_ && app_.searchMode_ == SearchMode::items) app_.catalog().refreshDetail(item, false);
}

Generation AppItemSource::itemsGeneration() const { return app_.generation_; }

// MARK: the panel

void AppItemSource::itemsShown()
{
    if (app_.isDemo_) return;
    // A sync starts only when searching is possible and the last one is old enough by the
    // directory's own reckoning. The refreshes below do not wait for it.
    if (app_.canSearch() && app_.itemDirectory_->catalogSync().due(app_.lastSync_)) app_.sync();
    if (const std::optional<InventoryItem>& selected = app_.itemDirectory_->selected())
        app_.catalog().refreshDetail(*selected, false);
    // Outside the branch above: the quote's lines need their stock even when no item is selected.
    app_.quoteLinesStock().refreshQuoteStock(false);
}

void AppItemSource::itemsHidden()
{
    app_.catalog().cancelDetail();
    app_.catalog().setRefreshing(false);
}

// The same refreshes as `itemsShown`, but without starting a sync.
void AppItemSource::refreshVisibleItems()
{
    if (app_.isDemo_) return;
    if (const std::optional<InventoryItem>& selected = app_.itemDirectory_->selected())
        app_.catalog().refreshDetail(*selected, false);
    app_.quoteLinesStock().refreshQuoteStock(false);
}

void AppItemSource::syncItems() { app_.sync(); }

// The one detail refresh here where the caller chooses `force`; the others pass false.
void AppItemSource::refreshSelectedItem(bool force)
{
    if (const std::optional<InventoryItem>& selected = app_.itemDirectory_->selected())
        app_.catalog().refreshDetail(*selected, force);
}

void AppItemSource::addSelectedItemToQuote() { app_.selection().addSelectedItemToQuote(); }

// `secondary` steps the assembly filter, otherwise the category filter steps, and the other one
// keeps its value. False means there was no step to take and the preferences are untouched.
bool AppItemSource::cycleItemFilter(bool secondary, int delta)
{
    const Preferences& preferences = app_.preferences_;
    if (secondary) {
        const auto next = FilterCycle::step(allCatalogAssemblyFilters, preferences.catalogAssembly, delta);
        if (!next) return false;
        // `preferences` refers to the live object that this call changes, so the next value is
        // worked out beforehand and the change writes one field.
        app_.changePreferences([&next](Preferences& changed) { changed.catalogAssembly = *next; });
        return true;
    }
    const auto next = FilterCycle::step(allCatalogCategoryFilters, preferences.catalogCategory, delta);
    if (!next) return false;
    app_.changePreferences([&next](Preferences& changed) { changed.catalogCategory = *next; });
    return true;
}

ChatGPTList AppItemSource::itemChatGPTList(ChatGPTHandles& handles, int precision) const
{
    return app_.chatgptPanel().itemList(handles, precision);
}

std::optional<ChatGPTDetail> AppItemSource::itemChatGPTDetail() const { return app_.chatgptPanel().itemDetail(); }

// MARK: what the items mode's panel shows

int AppItemSource::itemsIndexed() const { return app_.itemCount_; }
bool AppItemSource::itemsHaveCatalog() const { return app_.hasCatalog(); }

std::optional<Decimal> AppItemSource::itemAvailableForSale(const InventoryItem& item) const
{
    return app_.selection().availableForSale(item);
}

std::optional<InventoryItem> AppItemSource::itemUnassembled(const InventoryItem& item) const
{
    return app_.selection().unassembledStockItem(item);
}

std::optional<Organization> AppItemSource::itemsOrganization() const { return app_.organization(); }
bool AppItemSource::itemsDemo() const { return app_.isDemo_; }
const Preferences& AppItemSource::itemPreferences() const { return app_.preferences_; }
// Replaces the preferences whole, so a caller should start from a fresh copy of `itemPreferences`
// or it puts back old values in the other fields.
void AppItemSource::setItemPreferences(Preferences preferences) { app_.setPreferences(std::move(preferences)); }
QuoteModel& AppItemSource::itemQuote() const { return *app_.quote_; }

// MARK: what the live reads read

bool AppItemSource::catalogDemo() const { return app_.isDemo_; }
// A reference to the application's own pointer, which can change; work that outlasts the call
// needs its own copy to keep the client alive.
const std::shared_ptr<ZohoClient>& AppItemSource::catalogClient() const { return app_.client_; }
const Preferences& AppItemSource::catalogPreferences() const { return app_.preferences_; }
Generation AppItemSource::catalogGeneration() const { return app_.generation_; }
bool AppItemSource::catalogPanelVisible() const { return app_.panelVisible_; }
bool AppItemSource::catalogSyncing() const { return app_.isSyncing(); }
bool AppItemSource::catalogHasItems() const { return app_.hasCatalog(); }
bool AppItemSource::catalogWasRead() const { return app_.catalogRead(); }
const QuoteStockCatalog& AppItemSource::catalogStock() const { return app_.synced().lines().stockCatalog(); }
const InventoryItem* AppItemSource::catalogListed(const std::string& id) const { return app_.catalogItem(id); }

std::optional<InventoryItem> AppItemSource::catalogLineItem(const QuoteDraftLine& line) const
{
    return app_.lineItem(line);
}

QuoteModel& AppItemSource::catalogQuote() const { return *app_.quote_; }
// Moves the revision on by one, say from 4 to 5, through the setter and not by writing the field.
void AppItemSource::catalogListFieldsChanged() { app_.setCatalogRevision(app_.catalogRevision_ + 1); }

}  // namespace tarnel
