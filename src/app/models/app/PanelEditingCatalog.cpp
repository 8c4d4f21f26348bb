// The item and package editors' making, their wiring, what their saves change, and the edit
// actions on the selected item and package.
#include "app/models/app/PanelEditing.h"

#include "app/models/app/AppModel.h"
#include "app/models/catalogedit/ItemEditModel.h"
#include "app/models/catalogedit/PackageEditModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/items/CatalogSnapshotWriter.h"
#include "app/models/items/ItemDirectory.h"
#include "app/models/items/SyncedCatalog.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/session/ItemEditService.h"
#include "app/models/session/PackageEditService.h"
#include "core/documents/SearchModeTexts.h"

#include <algorithm>

namespace tarnel {

void PanelEditing::makeCatalogEditors()
{
    itemEdit_ = new ItemEditModel(itemEditService(app_.payments()), *app_.shared_, this);
    packageEdit_ = new PackageEditModel(packageEditService(app_.payments()), *app_.shared_, this);
}

void PanelEditing::wireCatalogEdits()
{
    connect(itemEdit_, &ItemEditModel::changed, this, &PanelEditing::isEditingChanged);
    connect(itemEdit_, &ItemEditModel::saved, this, [this](const ItemView& view) {
        applyItemEdit(view);
        app_.showToast("Item saved", ToastKind::confirmation);
    });
    connect(packageEdit_, &PackageEditModel::changed, this, &PanelEditing::isEditingChanged);
    connect(packageEdit_, &PackageEditModel::saved, this, [this](const PackageView& view) {
        app_.documents(DocumentKind::packages).applyPackageEdit(view);
        app_.showToast("Package saved", ToastKind::confirmation);
    });
}

void PanelEditing::editSelectedItem()
{
    if (app_.searchMode() != SearchMode::items || app_.quote().isPresented() || isEditing()) return;
    if (const auto& item = app_.itemDirectory().selected()) itemEdit_->open(*item);
}

void PanelEditing::editSelectedPackage()
{
    const auto kind = documentKind(app_.searchMode());
    if (!kind || *kind != DocumentKind::packages || isEditing()) return;
    if (const auto& record = app_.documents(DocumentKind::packages).selected()) packageEdit_->open(*record);
}

void PanelEditing::applyItemEdit(const ItemView& saved)
{
    SyncedCatalog& synced = app_.synced();
    ItemCatalog& catalog = app_.catalog();
    ItemDirectory& directory = app_.itemDirectory();
    if (app_.isSyncing()) synced.keepEdit(saved);
    const std::vector<InventoryItem>& listed = app_.allItems();
    const auto found =
        std::find_if(listed.begin(), listed.end(), [&saved](const InventoryItem& item) { return item.id == saved.id; });
    if (found == listed.end()) return;
    // A detail read started before the save would bring back what the save replaced.
    catalog.cancelDetail();
    catalog.setRefreshing(false);
    catalog.readRecords().supersede(saved.id);
    auto items = std::make_shared<std::vector<InventoryItem>>(listed);
    InventoryItem& edited = (*items)[static_cast<std::size_t>(found - listed.begin())];
    edited = edited.applyingEdit(saved);
    const InventoryItem catalogItem = edited;
    synced.setItems(std::move(items));
    if (const auto detail = catalog.details().find(saved.id); detail != catalog.details().end())
        detail->second = detail->second.applyingEdit(saved);
    if (directory.selectedID() == saved.id) directory.showSelected(saved.id, app_.preferredDetail(catalogItem));
    // Indexing a large catalog takes longer than anything else here; its revision follows the index.
    if (app_.indexCatalog()) app_.setCatalogRevision(app_.catalogRevision() + 1);
    const Preferences& preferences = app_.preferences();
    if (app_.isDemo() || !preferences.organization) return;
    // Reading and writing the whole file would hold up the GUI thread far longer than the rest.
    synced.snapshot().patch(preferences.organization->id, preferences.region, saved);
}

void PanelEditing::finishCatalogSnapshot() { app_.synced().snapshot().finish(); }

}  // namespace tarnel
