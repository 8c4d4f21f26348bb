#include "app/models/items/CatalogSnapshotWriter.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace tarnel {

namespace {

struct SnapshotPatch {
    std::string organizationID;
    ZohoRegion region = ZohoRegion::us;
    ItemView saved;
};

}  // namespace

struct CatalogSnapshotWriter::State {
    explicit State(std::filesystem::path folder) : store(std::move(folder)) {}

    const CatalogStore store;
    // Held while the file is written; taken before `mutex` when both are.
    std::mutex writing;
    std::mutex mutex;
    std::vector<SnapshotPatch> waiting;
    bool passStarted = false;
    // Counted up by every `replace`: a pass whose edits were taken before it writes nothing.
    std::uint64_t replacements = 0;
};

CatalogSnapshotWriter::CatalogSnapshotWriter(std::filesystem::path folder)
    : state_(std::make_shared<State>(std::move(folder)))
{
    thread_.setMaxThreadCount(1);
}

CatalogSnapshotWriter::~CatalogSnapshotWriter() { finish(); }

void CatalogSnapshotWriter::patch(std::string organizationID, ZohoRegion region, ItemView saved)
{
    {
        const std::lock_guard lock(state_->mutex);
        state_->waiting.push_back(SnapshotPatch{std::move(organizationID), region, std::move(saved)});
        if (state_->passStarted) return;
        state_->passStarted = true;
    }
    thread_.start([state = state_] { writeWaiting(state); });
}

void CatalogSnapshotWriter::replace(const std::function<void(const CatalogStore&)>& write)
{
    const std::lock_guard writing(state_->writing);
    {
        const std::lock_guard lock(state_->mutex);
        ++state_->replacements;
        state_->waiting.clear();
    }
    write(state_->store);
}

void CatalogSnapshotWriter::finish() { thread_.waitForDone(); }

void CatalogSnapshotWriter::writeWaiting(const std::shared_ptr<State>& state)
{
    for (;;) {
        std::vector<SnapshotPatch> taken;
        std::uint64_t takenAfter = 0;
        {
            const std::lock_guard lock(state->mutex);
            if (state->waiting.empty()) {
                state->passStarted = false;
                return;
            }
            taken.swap(state->waiting);
            takenAfter = state->replacements;
        }
        // Edits of one organization and region are read and written together, in their order.
        for (auto first = taken.begin(); first != taken.end();) {
            const auto last = std::find_if(first, taken.end(), [&first](const SnapshotPatch& patch) {
                return patch.organizationID != first->organizationID || patch.region != first->region;
            });
            try {
                auto snapshot = state->store.load(first->organizationID, first->region);
                bool changed = false;
                for (auto patch = first; snapshot && patch != last; ++patch) {
                    const auto kept = std::find_if(snapshot->items.begin(), snapshot->items.end(),
                                                   [&patch](const InventoryItem& item) { return item.id == patch->saved.id; });
                    if (kept == snapshot->items.end()) continue;
                    *kept = kept->applyingEdit(patch->saved);
                    changed = true;
                }
                if (changed) {
                    // No replacement can start while this is held; new edits can still be asked for.
                    const std::lock_guard writing(state->writing);
                    bool current = false;
                    {
                        const std::lock_guard lock(state->mutex);
                        current = state->replacements == takenAfter;
                    }
                    if (current) state->store.save(*snapshot);
                }
            } catch (const std::exception&) {
                // The edits stay in memory; the next sync brings the snapshot up to date.
            }
            first = last;
        }
    }
}

}  // namespace tarnel
