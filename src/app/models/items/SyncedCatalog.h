#pragma once

#include "app/models/ModelTask.h"
#include "app/models/items/CatalogSnapshotWriter.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/LineItemCatalog.h"
#include "core/catalog/SearchIndex.h"
#include "core/catalogedit/ItemView.h"

#include <QObject>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel {

// The synced catalog the items directory lists: its items, shared with the search index and the
// line catalog built over them and replaced whole, never changed in place; the item edits saved
// while a sync runs, laid over what it reads; and the one writer of the snapshot file.
class SyncedCatalog : public QObject {
    Q_OBJECT

public:
    // Up to this many items an item edit indexes the catalog again at once; a larger catalog is
    // indexed on the thread pool while the index before serves.
    static constexpr std::size_t indexedAtOnce = 2000;

    explicit SyncedCatalog(std::filesystem::path storageFolder, QObject* parent = nullptr);
    ~SyncedCatalog() override;

    const SharedInventoryItems& items() const { return items_; }
    void setItems(SharedInventoryItems items) { items_ = std::move(items); }
    const SearchIndex& index() const { return index_; }
    const LineItemCatalog& lines() const { return lines_; }
    // Every save, patch and removal of the catalog snapshot goes through it.
    CatalogSnapshotWriter& snapshot() { return *snapshot_; }

    // Indexes the items at once; answers whether a build on the thread pool was overtaken.
    bool indexNow();
    // Items indexed elsewhere (a start's read on the thread pool) serve at once, as `indexNow`.
    bool useIndexed(SharedInventoryItems items, SearchIndex index, LineItemCatalog lines);
    // Indexes the items on the thread pool, one build at a time: items replaced meanwhile are
    // indexed once that build ends. `indexed` tells when the new index serves.
    void indexSoon();
    // Finishes once the build on the thread pool has ended, however it ended; at once when none runs.
    QFuture<void> indexBuilt() const;
    // No items, no index, no kept edits and no build.
    void clear();

    // The item edits saved while a sync runs: kept, laid over the items it read, or forgotten.
    void keepEdit(const ItemView& saved) { editsDuringSync_.insert_or_assign(saved.id, saved); }
    void layEdits(std::vector<InventoryItem>& items);
    void forgetEdits() { editsDuringSync_.clear(); }

Q_SIGNALS:
    // A build on the thread pool ended and its index serves.
    void indexed();

private:
    QCoro::Task<> buildIndex(SharedInventoryItems items, std::stop_token stop);

    SharedInventoryItems items_ = std::make_shared<const std::vector<InventoryItem>>();
    SearchIndex index_;
    LineItemCatalog lines_;
    std::optional<ModelTask> indexTask_;
    std::map<std::string, ItemView> editsDuringSync_;
    std::unique_ptr<CatalogSnapshotWriter> snapshot_;
};

}  // namespace tarnel
