#pragma once

#include "app/models/Directory.h"
#include "app/models/items/ItemCatalog.h"
#include "app/models/items/ItemCatalogSync.h"
#include "app/models/items/SyncedCatalog.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/catalog/SearchIndex.h"
#include "core/common/Decimal.h"
#include "core/quote/QuoteItemCounts.h"
#include "core/storage/Preferences.h"

#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarnel {

// What the items directory reads and asks of the catalog it lists: the catalog and the live reads
// of the selected item, which the quote's stock passes share, stay with their owner, which also
// takes in what the directory's sync brings.
class ItemCatalogSource : public ItemCatalogTaker {
public:
    // The catalog's search under the chosen filters, an item of the catalog by id, and an item as
    // its detail read last showed it.
    virtual SearchResults searchItems(const std::string& query, std::size_t limit) const = 0;
    virtual std::optional<InventoryItem> catalogEntry(const std::string& id) const = 0;
    virtual InventoryItem preferredDetail(const InventoryItem& item) const = 0;
    // The selection moves off the item it showed: its read stops. It moved onto `item`, which is
    // read while the items mode shows.
    virtual void selectionLeft() = 0;
    virtual void selectionShown(const InventoryItem& item) = 0;

    virtual Generation itemsGeneration() const = 0;
    virtual void itemsShown() = 0;
    virtual void itemsHidden() = 0;
    virtual void refreshVisibleItems() = 0;
    virtual void syncItems() = 0;
    virtual void refreshSelectedItem(bool force) = 0;
    virtual void addSelectedItemToQuote() = 0;
    virtual bool cycleItemFilter(bool secondary, int delta) = 0;
    virtual ChatGPTList itemChatGPTList(ChatGPTHandles& handles, int precision) const = 0;
    virtual std::optional<ChatGPTDetail> itemChatGPTDetail() const = 0;

    // What the items mode's panel shows around the list and the selected item.
    virtual int itemsIndexed() const = 0;
    virtual bool itemsHaveCatalog() const = 0;
    virtual std::optional<Decimal> itemAvailableForSale(const InventoryItem& item) const = 0;
    virtual std::optional<InventoryItem> itemUnassembled(const InventoryItem& item) const = 0;
    virtual std::optional<Organization> itemsOrganization() const = 0;
    virtual bool itemsDemo() const = 0;
    virtual const Preferences& itemPreferences() const = 0;
    virtual void setItemPreferences(Preferences preferences) = 0;
    virtual QuoteModel& itemQuote() const = 0;

protected:
    ~ItemCatalogSource() = default;
};

// The Items mode's directory: the catalog search and its list, one selected item read live, and
// the panel's actions on it. Beside the directory's own signals, the items mode's panel follows
// the list, the refresh, the choices that change how items read (the preferences, the connection)
// and the catalog, which the source reports.
class ItemDirectory : public tarnel::Directory {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The items directory is the application model's.")

public:
    // The most items one search lists; a pinned item may make it one more.
    static constexpr std::size_t resultLimit = 100;

    ItemDirectory(ItemCatalogSource& source, ItemCatalogHost& host, Clock& clock, ItemCatalog::Timing timing,
                  std::filesystem::path storageFolder, QObject* parent = nullptr);

    const std::string& query() const override { return query_; }
    // A new query lists its matches and ends the pin.
    void setQuery(std::string query) override;
    const std::optional<std::string>& selectedID() const override { return selectedID_; }
    bool isSyncing() const override { return sync_.isSyncing(); }
    bool isRefreshing() const override { return catalog_.isRefreshing(); }
    const std::optional<std::string>& notice() const override { return sync_.notice(); }
    const std::optional<std::string>& detailError() const override { return catalog_.detailError(); }
    Generation generation() const override { return source_.itemsGeneration(); }

    void shown() override { source_.itemsShown(); }
    void hidden() override { source_.itemsHidden(); }
    void refreshVisible() override { source_.refreshVisibleItems(); }
    void sync() override { source_.syncItems(); }
    void refreshSelected(bool force) override { source_.refreshSelectedItem(force); }
    void moveSelection(int offset) override;
    void selectAt(std::size_t position) override { select(results_.at(position)); }

    std::optional<std::string> zohoAddress(ZohoRegion region, const std::string& organizationID) const override;
    std::optional<DirectoryCopy> identifierCopy() const override;
    std::optional<DirectoryCopy> selectionCopy() const override;
    void addToQuote(DirectoryDesk&) override { source_.addSelectedItemToQuote(); }
    bool cyclesFilter(bool) const override { return true; }
    bool cycleFilter(bool secondary, int delta) override { return source_.cycleItemFilter(secondary, delta); }
    ChatGPTList chatgptList(ChatGPTHandles& handles, int precision) const override
    {
        return source_.itemChatGPTList(handles, precision);
    }
    std::optional<ChatGPTDetail> chatgptDetail(const QuoteModel&) const override { return source_.itemChatGPTDetail(); }

    // The catalog's sync, which the source starts with what it asks Zoho for.
    ItemCatalogSync& catalogSync() { return sync_; }
    const ItemCatalogSync& catalogSync() const { return sync_; }
    // The live reads and the quote's stock passes over the catalog.
    ItemCatalog& catalog() { return catalog_; }
    // The synced catalog it lists, with its index and snapshot file.
    SyncedCatalog& synced() { return synced_; }
    const ItemCatalog& catalog() const { return catalog_; }

    // The list: the search's matches, the pinned item in front.
    const std::vector<InventoryItem>& results() const { return results_; }
    // The search stopped at `resultLimit`: more items may match than the list shows.
    bool resultsCut() const { return resultsCut_; }
    const std::optional<std::string>& pinnedItemID() const { return pinnedItemID_; }
    // Lists the query's matches again (after a change of the filters or the catalog), keeping the
    // selection while it is listed.
    void updateResults();
    // Lists `item` in front of the matches of `query` until the query changes, and selects it.
    void pin(const InventoryItem& item, std::string query);
    // Ends the pin.
    void unpin() { pinnedItemID_.reset(); }
    // Empties the list and the selection and ends the pin; the query stays.
    void clear();

    // The selection.
    const std::optional<InventoryItem>& selected() const { return selected_; }
    void select(const std::optional<InventoryItem>& item);
    // The selected item as read now; nothing when another item is selected.
    void showSelected(const std::string& id, InventoryItem item);

    int itemCount() const { return source_.itemsIndexed(); }
    bool hasCatalog() const { return source_.itemsHaveCatalog(); }
    std::optional<Decimal> availableForSale(const InventoryItem& item) const
    {
        return source_.itemAvailableForSale(item);
    }
    std::optional<InventoryItem> unassembledStockItem(const InventoryItem& item) const
    {
        return source_.itemUnassembled(item);
    }
    std::optional<Organization> organization() const { return source_.itemsOrganization(); }
    bool isDemo() const { return source_.itemsDemo(); }
    const Preferences& preferences() const { return source_.itemPreferences(); }
    void setPreferences(Preferences preferences) { source_.setItemPreferences(std::move(preferences)); }
    QuoteModel& quote() const { return source_.itemQuote(); }
    // How much of each item the quote holds, by item identifier: every line of an item counts, as
    // the lines' stock finds their items. Kept until the quote's lines or the catalog change.
    const std::unordered_map<std::string, Decimal>& quoteQuantities() const;
    // That of one item; none when no line is the item's.
    std::optional<Decimal> quoteQuantity(const std::string& itemID) const;
    // The quote changed; a read changed the catalog's fields of an item (a new catalog is
    // `catalogChanged`). Told before anything else follows the quote or the catalog.
    void quoteEdited() { quoteCounts_.quoteChanged(); }
    void catalogFieldsRead() { quoteCounts_.catalogChanged(); }

Q_SIGNALS:
    void queryChanged();
    void listChanged();
    void refreshingChanged();
    void readingChanged();
    void catalogChanged();

private:
    void setResults(std::vector<InventoryItem> results);
    void setSelection(std::optional<std::string> id, std::optional<InventoryItem> item);

    ItemCatalogSource& source_;
    ItemCatalogSync sync_;
    SyncedCatalog synced_;
    ItemCatalog catalog_;
    std::string query_;
    std::optional<std::string> pinnedItemID_;
    std::vector<InventoryItem> results_;
    bool resultsCut_ = false;
    std::optional<InventoryItem> selected_;
    std::optional<std::string> selectedID_;
    mutable QuoteItemCounts quoteCounts_;
};

}  // namespace tarnel
