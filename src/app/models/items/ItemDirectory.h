#pragma once

#include "app/models/Directory.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/common/Decimal.h"
#include "core/storage/Preferences.h"

#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// What the items directory reads and asks of the catalog it lists: the catalog, its sync and the
// live reads of the selected item, which the quote's stock passes share, stay with their owner.
class ItemCatalogSource {
public:
    virtual const std::string& itemQuery() const = 0;
    virtual void setItemQuery(std::string query) = 0;
    virtual const std::optional<std::string>& itemSelectedID() const = 0;
    virtual const std::optional<InventoryItem>& itemSelected() const = 0;
    virtual bool itemsSyncing() const = 0;
    virtual bool itemRefreshing() const = 0;
    virtual const std::optional<std::string>& itemsNotice() const = 0;
    virtual const std::optional<std::string>& itemDetailError() const = 0;
    virtual Generation itemsGeneration() const = 0;
    virtual void itemsShown() = 0;
    virtual void itemsHidden() = 0;
    virtual void refreshVisibleItems() = 0;
    virtual void syncItems() = 0;
    virtual void refreshSelectedItem(bool force) = 0;
    virtual void moveItemSelection(int offset) = 0;
    virtual void selectItemAt(std::size_t position) = 0;
    virtual void addSelectedItemToQuote() = 0;
    virtual bool cyclesItemFilter(bool secondary) const = 0;
    virtual bool cycleItemFilter(bool secondary, int delta) = 0;
    virtual ChatGPTList itemChatGPTList(ChatGPTHandles& handles, int precision) const = 0;
    virtual std::optional<ChatGPTDetail> itemChatGPTDetail() const = 0;

    // What the items mode's panel shows of the list, the selected item and the choices around them.
    virtual const std::vector<InventoryItem>& itemResults() const = 0;
    virtual bool itemResultsCut() const = 0;
    virtual int itemsIndexed() const = 0;
    virtual bool itemsHaveCatalog() const = 0;
    virtual void selectItem(const InventoryItem& item) = 0;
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

// The Items mode's directory: the catalog search, one selected item read live, and the panel's
// actions on it. Its signals follow the source's changes, which the source reports; beside the
// directory's own, the items mode's panel follows the list, the refresh, the choices that change
// how items read (the preferences, the connection) and the catalog.
class ItemDirectory : public tarnel::Directory {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The items directory is the application model's.")

public:
    // The most items one search lists; a pinned item may make it one more.
    static constexpr std::size_t resultLimit = 100;

    explicit ItemDirectory(ItemCatalogSource& source, QObject* parent = nullptr) : Directory(parent), source_(source) {}

    const std::string& query() const override { return source_.itemQuery(); }
    void setQuery(std::string query) override { source_.setItemQuery(std::move(query)); }
    const std::optional<std::string>& selectedID() const override { return source_.itemSelectedID(); }
    bool isSyncing() const override { return source_.itemsSyncing(); }
    bool isRefreshing() const override { return source_.itemRefreshing(); }
    const std::optional<std::string>& notice() const override { return source_.itemsNotice(); }
    const std::optional<std::string>& detailError() const override { return source_.itemDetailError(); }
    Generation generation() const override { return source_.itemsGeneration(); }

    void shown() override { source_.itemsShown(); }
    void hidden() override { source_.itemsHidden(); }
    void refreshVisible() override { source_.refreshVisibleItems(); }
    void sync() override { source_.syncItems(); }
    void refreshSelected(bool force) override { source_.refreshSelectedItem(force); }
    void moveSelection(int offset) override { source_.moveItemSelection(offset); }
    void selectAt(std::size_t position) override { source_.selectItemAt(position); }

    std::optional<std::string> zohoAddress(ZohoRegion region, const std::string& organizationID) const override;
    std::optional<DirectoryCopy> identifierCopy() const override;
    std::optional<DirectoryCopy> selectionCopy() const override;
    void addToQuote(DirectoryDesk&) override { source_.addSelectedItemToQuote(); }
    bool cyclesFilter(bool secondary) const override { return source_.cyclesItemFilter(secondary); }
    bool cycleFilter(bool secondary, int delta) override { return source_.cycleItemFilter(secondary, delta); }
    ChatGPTList chatgptList(ChatGPTHandles& handles, int precision) const override
    {
        return source_.itemChatGPTList(handles, precision);
    }
    std::optional<ChatGPTDetail> chatgptDetail(const QuoteModel&) const override { return source_.itemChatGPTDetail(); }

    const std::vector<InventoryItem>& results() const { return source_.itemResults(); }
    // The search stopped at `resultLimit`: more items may match than the list shows.
    bool resultsCut() const { return source_.itemResultsCut(); }
    int itemCount() const { return source_.itemsIndexed(); }
    bool hasCatalog() const { return source_.itemsHaveCatalog(); }
    const std::optional<InventoryItem>& selected() const { return source_.itemSelected(); }
    void select(const InventoryItem& item) { source_.selectItem(item); }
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

Q_SIGNALS:
    void listChanged();
    void refreshingChanged();
    void readingChanged();
    void catalogChanged();

private:
    ItemCatalogSource& source_;
};

}  // namespace tarnel
