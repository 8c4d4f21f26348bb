// The item and package editors' share of the application model: their wiring, what their saves
// change, and the edit actions on the selected item and package.
#include "app/models/app/AppModel.h"
#include "app/models/items/SyncedCatalog.h"
#include "app/models/catalogedit/ItemEditModel.h"
#include "app/models/catalogedit/PackageEditModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/items/CatalogSnapshotWriter.h"
#include "app/models/items/ItemDirectory.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/session/ItemEditService.h"
#include "app/models/session/PackageEditService.h"
#include "core/documents/SearchModeTexts.h"

#include <algorithm>

namespace tarnel {

void AppModel::makeCatalogEditors()
{
    itemEdit_ = new ItemEditModel(itemEditService(*payments_), *shared_, this);
    packageEdit_ = new PackageEditModel(packageEditService(*payments_), *shared_, this);
}

void AppModel::wireCatalogEdits()
{
    connect(itemEdit_, &ItemEditModel::changed, this, &AppModel::isEditingChanged);
    connect(itemEdit_, &ItemEditModel::saved, this, [this](const ItemView& view) {
        applyItemEdit(view);
        showToast("Item saved");
    });
    connect(packageEdit_, &PackageEditModel::changed, this, &AppModel::isEditingChanged);
    connect(packageEdit_, &PackageEditModel::saved, this, [this](const PackageView& view) {
        documents(DocumentKind::packages).applyPackageEdit(view);
        showToast("Package saved");
    });
}

void AppModel::editSelectedItem()
{
    if (searchMode_ != SearchMode::items || quote_->isPresented() || isEditing()) return;
    if (const auto& item = itemDirectory_->selected()) itemEdit_->open(*item);
}

void AppModel::editSelectedPackage()
{
    const auto kind = documentKind(searchMode_);
    if (!kind || *kind != DocumentKind::packages || isEditing()) return;
    if (const auto& record = documents(DocumentKind::packages).selected()) packageEdit_->open(*record);
}

void AppModel::applyItemEdit(const ItemView& saved)
{
    if (isSyncing()) synced().keepEdit(saved);
    const std::vector<InventoryItem>& listed = allItems();
    const auto found =
        std::find_if(listed.begin(), listed.end(), [&saved](const InventoryItem& item) { return item.id == saved.id; });
    if (found == listed.end()) return;
    // A detail read started before the save would bring back what the save replaced.
    catalog().cancelDetail();
    catalog().setRefreshing(false);
    catalog().readRecords().supersede(saved.id);
    auto items = std::make_shared<std::vector<InventoryItem>>(listed);
    InventoryItem& edited = (*items)[static_cast<std::size_t>(found - listed.begin())];
    edited = edited.applyingEdit(saved);
    const InventoryItem catalogItem = edited;
    synced().setItems(std::move(items));
    if (const auto detail = catalog().details().find(saved.id); detail != catalog().details().end())
        detail->second = detail->second.applyingEdit(saved);
    if (itemDirectory_->selectedID() == saved.id) itemDirectory_->showSelected(saved.id, preferredDetail(catalogItem));
    if (allItems().size() > SyncedCatalog::indexedAtOnce) {
        // Indexing a large catalog takes longer than anything else here; the revision follows the index.
        synced().indexSoon();
    } else {
        rebuildIndex();
        setCatalogRevision(catalogRevision_ + 1);
    }
    if (isDemo_ || !preferences_.organization) return;
    // Reading and writing the whole file would hold up the GUI thread far longer than the rest.
    synced().snapshot().patch(preferences_.organization->id, preferences_.region, saved);
}

void AppModel::finishCatalogSnapshot() { synced().snapshot().finish(); }

}  // namespace tarnel
