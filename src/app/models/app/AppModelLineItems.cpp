/*
 * Resolves a quote line's stock item, and tracks whether the tour, the replace sheet or the trim
 * sheet is holding back the panel's shortcuts.
 */
#include "app/models/app/AppModel.h"
#include "app/models/app/TrimModel.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/app/TourModel.h"

namespace tarnel {

std::optional<InventoryItem> AppModel::lineItem(const std::string& id, std::string_view sku) const
{
    return synced().lines().stockCatalog().item(id, sku, catalog().details());
}

bool AppModel::blocksPanelShortcuts() const
{
    return tour_->tourStep().has_value() || replaceLines_->replaceSheet().has_value() || trim_->trimSheet() != nullptr;
}

void AppModel::noteShortcutBlocking()
{
    // Emits on a flip alone; closing one sheet while another stays open sends nothing.
    if (blocksPanelShortcuts() == blocksShortcutsNoted_) return;
    blocksShortcutsNoted_ = blocksPanelShortcuts();
    Q_EMIT blocksPanelShortcutsChanged();
}

}  // namespace tarnel
