/*
 * Holds the catalog's items with the search index and line catalog built from them, and keeps the
 * three in step. They are replaced at once by indexNow() or useIndexed(), or rebuilt on the thread
 * pool by indexSoon(), whose result is taken only if the items are still the same.
 */
#include "app/models/items/SyncedCatalog.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"

#include <utility>

namespace tarnel {

SyncedCatalog::SyncedCatalog(std::filesystem::path storageFolder, QObject* parent)
    : QObject(parent), snapshot_(std::make_unique<CatalogSnapshotWriter>(std::move(storageFolder)))
{
}

SyncedCatalog::~SyncedCatalog() = default;

// Returns whether a background build was still pending and has been cancelled in favour of this
// one.
bool SyncedCatalog::indexNow()
{
    const bool overtaken = indexTask_.has_value();
    cancelTask(indexTask_);
    index_ = SearchIndex(items_);
    lines_ = LineItemCatalog(items_);
    return overtaken;
}

bool SyncedCatalog::useIndexed(SharedInventoryItems items, SearchIndex index, LineItemCatalog lines)
{
    const bool overtaken = indexTask_.has_value();
    cancelTask(indexTask_);
    items_ = std::move(items);
    index_ = std::move(index);
    lines_ = std::move(lines);
    return overtaken;
}

void SyncedCatalog::indexSoon()
{
    // A running build is not restarted; when it finishes it sees that the items changed and starts
    // another.
    if (indexTask_ && !indexTask_->isFinished()) return;
    ModelTask::startIn(indexTask_, [this](std::stop_token stop) { return buildIndex(items_, std::move(stop)); });
}

QCoro::Task<> SyncedCatalog::buildIndex(SharedInventoryItems items, std::stop_token stop)
{
    // A reset of the application's work clears the catalog, which stops the build.
    const auto guard = StaleGuard<SyncedCatalog>::whileAlive(this, stop);
    // The worker holds its own share of the list and touches no member, so the catalog can change
    // or go away meanwhile.
    auto building = startOnThreadPool([items] { return std::make_pair(SearchIndex(items), LineItemCatalog(items)); });
    auto built = co_await building;
    if (guard.stale()) co_return;
    // This coroutine is still running, so its task must be let go first, or indexSoon() below
    // would take it for a build under way and return.
    indexTask_.reset();
    if (blocking::failure(built)) {
        indexNow();
        Q_EMIT indexed();
        co_return;
    }
    if (items != items_) {
        // Edited again meanwhile: index what the catalog holds now.
        indexSoon();
        co_return;
    }
    auto& [index, lines] = blocking::value(built);
    index_ = std::move(index);
    lines_ = std::move(lines);
    Q_EMIT indexed();
}

QFuture<void> SyncedCatalog::indexBuilt() const
{
    // With no build pending the future is already finished, so a caller can wait on it either way.
    return indexTask_ ? indexTask_->ended() : QtFuture::makeReadyFuture();
}

void SyncedCatalog::clear()
{
    editsDuringSync_.clear();
    cancelTask(indexTask_);
    items_ = std::make_shared<const std::vector<InventoryItem>>();
    lines_ = LineItemCatalog();
    index_ = SearchIndex();
}

void SyncedCatalog::layEdits(std::vector<InventoryItem>& items)
{
    if (!editsDuringSync_.empty())
        for (InventoryItem& item : items)
            if (const auto edit = editsDuringSync_.find(item.id); edit != editsDuringSync_.end())
                item = item.applyingEdit(edit->second);
    // The edits are used once; one whose item is not in the list is dropped with the rest.
    editsDuringSync_.clear();
}

}  // namespace tarnel

#include "moc_SyncedCatalog.cpp"
