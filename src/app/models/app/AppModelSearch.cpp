/*
 * Looks up items, moves between search modes, opens records in Zoho and cycles the filters of the
 * active list. Control meets in switchMode, which puts the old mode away before it sets and
 * announces the new one; openItem and search go through it before they touch a list. The panel's
 * visibility, kept by shown and hidden, decides whether the new list is brought up at once.
 */
#include "app/models/app/AppModel.h"
#include "app/models/app/LineItemsModel.h"

#include "core/catalog/FilterCycle.h"
#include "core/catalog/ZohoRegion.h"
#include "core/quote/QuoteLineStock.h"
#include "core/shell/KeyModifiers.h"

#include <QTimer>

#include <algorithm>

namespace tarnel {

// MARK: item search

InventoryItem AppModel::preferredDetail(const InventoryItem& item) const
{
    const auto detail = catalog().details().find(item.id);
    // The stored detail wins when it is as new as the item or newer: one fetched at 10:00 beats an
    // item read at 09:55, but loses to an item read by a sync at 10:05.
    if (detail != catalog().details().end() && !(detail->second.fetchedAt < item.fetchedAt)) return detail->second;
    return item;
}

const InventoryItem* AppModel::catalogItem(const std::string& id) const
{
    // The result points into allItems(), so it holds only until that list is replaced, as a sync
    // does.
    const auto found =
        std::find_if(allItems().begin(), allItems().end(), [&id](const InventoryItem& item) { return item.id == id; });
    return found == allItems().end() ? nullptr : &*found;
}

// MARK: selection and navigation

void AppModel::openItem(const InventoryItem& item)
{
    lineItems_->setQuickLookKey(std::nullopt);
    // Noted before the quote is hidden, because the toast at the end is meant only for someone who
    // was composing.
    const bool composing = quote_->isPresented();
    if (composing) quote_->hide();
    if (searchMode_ != SearchMode::items) switchMode(SearchMode::items);
    const std::string text = item.sku.empty() ? item.name : item.sku;
    itemDirectory_->pin(item, text);
    searchFocus_->renew();
    if (composing)
        showToast(text + " \u00B7 " + shortcutLabel(DesignKey::command, "0") + " returns to the quote",
                  ToastKind::notice);
}

std::optional<InventoryItem> AppModel::lineItem(const QuoteDraftLine& line) const
{
    return quoteLineItem(synced().lines().stockCatalog(), line, catalog().details());
}

void AppModel::switchMode(SearchMode mode)
{
    // Choosing the current mode again only renews the focus: the quote, the toast and the lists
    // stay as they are.
    if (mode != searchMode_) {
        quote_->hide();
        for (const auto& [each, directory] : directories_) directory->hidden();
        toast_->clear();
        // Set before the signal, so that a listener asking for the mode gets the new one.
        searchMode_ = mode;
        Q_EMIT searchModeChanged();
        if (panelVisible_) shown();
    }
    searchFocus_->renew();
}

void AppModel::switchModeNamed(const QString& mode)
{
    // Text that names no mode is ignored.
    if (const auto chosen = searchModeFromRaw(mode.toStdString())) switchMode(*chosen);
}

void AppModel::openInZoho(const InventoryItem& item)
{
    if (isDemo_ || !preferences_.organization) return;
    if (const auto address = itemURL(preferences_.region, preferences_.organization->id, item))
        settings_.openURL(*address, {});
}

void AppModel::openPage(const std::string& address, const std::function<void()>& notOpened)
{
    // An opener can fail at once by returning false, or later, after returning true, when it calls
    // notOpened itself. Either way the caller hears of it.
    if (!settings_.openURL(address, notOpened)) notOpened();
}

void AppModel::openSelectedInZoho()
{
    if (isDemo_ || !preferences_.organization) return;
    if (const auto address = active().zohoAddress(preferences_.region, preferences_.organization->id))
        settings_.openURL(*address, {});
}

void AppModel::selectResult(int row)
{
    const std::vector<InventoryItem>& results = itemDirectory_->results();
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (row < 0 || row >= static_cast<int>(results.size())) return;
    itemDirectory_->select(results[static_cast<std::size_t>(row)]);
}

void AppModel::search(const std::string& text, SearchMode mode)
{
    switchMode(mode);
    // The query belongs to the new mode's list, so the switch has to come first.
    active().setQuery(text);
    searchFocus_->renew();
}

// MARK: filters

bool AppModel::cyclesSearchFilter(bool secondary) const { return canSearch() && active().cyclesFilter(secondary); }

bool AppModel::cycleSearchFilter(bool secondary, int delta)
{
    if (!cyclesSearchFilter(secondary) || blocksPanelShortcuts()) return false;
    return active().cycleFilter(secondary, delta);
}

}  // namespace tarnel
