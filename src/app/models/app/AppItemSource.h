/*
 * Answers both interfaces of the items directory and its live reads out of one AppModel. It keeps
 * nothing but a reference to that model, so it has no state that could fall behind it. AppModel
 * owns the object and passes it to ItemDirectory twice, once in each role.
 */
#pragma once

#include "app/models/items/ItemDirectory.h"

namespace tarnel {

class AppModel;

// What the items directory and the live reads under it read and ask of the application model:
// its connection, preferences, selection state and quote, and the synced catalog it takes in.
class AppItemSource final : public ItemCatalogSource, public ItemCatalogHost {
public:
    // Only binds the reference: AppModel makes this object early in its own constructor, before
    // the session and the quote exist, so nothing of the model may be read here.
    explicit AppItemSource(AppModel& app) : app_(app) {}

    // ItemCatalogSource.
    void takeSyncedCatalog(const ItemCatalogRequest& request, std::vector<InventoryItem> items) override;
    SearchResults searchItems(const std::string& query, std::size_t limit) const override;
    std::optional<InventoryItem> catalogEntry(const std::string& id) const override;
    InventoryItem preferredDetail(const InventoryItem& item) const override;
    void selectionLeft() override;
    void selectionShown(const InventoryItem& item) override;
    Generation itemsGeneration() const override;
    void itemsShown() override;
    void itemsHidden() override;
    void refreshVisibleItems() override;
    void syncItems() override;
    void refreshSelectedItem(bool force) override;
    void addSelectedItemToQuote() override;
    bool cycleItemFilter(bool secondary, int delta) override;
    ChatGPTList itemChatGPTList(ChatGPTHandles& handles, int precision) const override;
    std::optional<ChatGPTDetail> itemChatGPTDetail() const override;
    int itemsIndexed() const override;
    bool itemsHaveCatalog() const override;
    std::optional<Decimal> itemAvailableForSale(const InventoryItem& item) const override;
    std::optional<InventoryItem> itemUnassembled(const InventoryItem& item) const override;
    std::optional<Organization> itemsOrganization() const override;
    bool itemsDemo() const override;
    const Preferences& itemPreferences() const override;
    void setItemPreferences(Preferences preferences) override;
    QuoteModel& itemQuote() const override;

    // ItemCatalogHost.
    bool catalogDemo() const override;
    // Gives the shared pointer by reference, which raises no count; a read that must keep the
    // client past a change of it needs its own copy.
    const std::shared_ptr<ZohoClient>& catalogClient() const override;
    const Preferences& catalogPreferences() const override;
    Generation catalogGeneration() const override;
    bool catalogPanelVisible() const override;
    bool catalogSyncing() const override;
    bool catalogHasItems() const override;
    bool catalogWasRead() const override;
    const QuoteStockCatalog& catalogStock() const override;
    const InventoryItem* catalogListed(const std::string& id) const override;
    std::optional<InventoryItem> catalogLineItem(const QuoteDraftLine& line) const override;
    QuoteModel& catalogQuote() const override;
    void catalogListFieldsChanged() override;

private:
    // AppModel names this class a friend, so the overrides can reach its private state. Const
    // overrides can still give out a mutable QuoteModel, as const does not pass through a
    // reference.
    AppModel& app_;
};

}  // namespace tarnel
