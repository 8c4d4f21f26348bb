#pragma once

#include "core/catalog/ZohoRegion.h"
#include "core/catalogedit/ItemView.h"
#include "core/storage/CatalogStore.h"

#include <QThreadPool>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tarnel {

// The application's one writer of the catalog snapshot. Reading a large snapshot and writing it
// back take far longer than an item edit in memory, so saved edits are laid over the file on a
// thread of their own, all edits waiting at that time in one pass. Whatever replaces or removes
// the file meanwhile goes through `replace`, which drops the edits not yet written: the file ends
// as if every step had run in order on the GUI thread.
class CatalogSnapshotWriter {
public:
    explicit CatalogSnapshotWriter(std::filesystem::path folder);
    // Waits for the edits still waiting to be written.
    ~CatalogSnapshotWriter();
    CatalogSnapshotWriter(const CatalogSnapshotWriter&) = delete;
    CatalogSnapshotWriter& operator=(const CatalogSnapshotWriter&) = delete;

    // Lays the edit over the item of the saved snapshot of that organization and region, soon; a
    // snapshot without the item, or of another organization, is left unchanged, and a failure to
    // read or save it is ignored (the next sync brings the snapshot up to date).
    void patch(std::string organizationID, ZohoRegion region, ItemView saved);
    // Runs `write` (a save or a removal of the file) at once, after the pass writing the file if
    // one is, and drops the edits not yet written. What `write` throws goes to the caller.
    void replace(const std::function<void(const CatalogStore&)>& write);
    // Returns once every edit asked for is in the file: for a reader of the file.
    void finish();

private:
    struct State;
    static void writeWaiting(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
    QThreadPool thread_;
};

}  // namespace tarnel
