#include "app/models/app/AppModel.h"

namespace tarnel {

void AppModel::setQuickLookKey(std::optional<std::string> key)
{
    if (key == quickLookKey_) return;
    quickLookKey_ = std::move(key);
    Q_EMIT quickLookKeyChanged();
}

std::optional<InventoryItem> AppModel::lineItem(const std::string& id, std::string_view sku) const
{
    return stockCatalog().item(id, sku, catalog().details());
}

void AppModel::copySKU(const InventoryItem& item)
{
    if (!item.sku.empty()) copy(item.sku, "SKU");
}

QVariant AppModel::lineItemValue(const std::optional<InventoryItem>& item)
{
    return item ? QVariant::fromValue(*item) : QVariant();
}

std::optional<InventoryItem> AppModel::lineItemOf(const QVariant& value)
{
    if (!value.canConvert<InventoryItem>()) return std::nullopt;
    return value.value<InventoryItem>();
}

void AppModel::showQuickLook(const QString& key) { setQuickLookKey(key.toStdString()); }

void AppModel::toggleQuickLook(const QString& key)
{
    const std::string own = key.toStdString();
    setQuickLookKey(quickLookKey_ == own ? std::nullopt : std::optional(own));
}

void AppModel::quickLookClosed(const QString& key)
{
    if (quickLookKey_ == key.toStdString()) setQuickLookKey(std::nullopt);
}

void AppModel::pointerEntered(const QString& key, const QVariant& item, bool canOpen)
{
    if (const auto held = lineItemOf(item)) pointerLine_ = LineItemTarget{key.toStdString(), held->id, canOpen};
}

void AppModel::pointerLeft(const QString& key)
{
    if (pointerLine_ && pointerLine_->key == key.toStdString()) pointerLine_.reset();
}

void AppModel::openLineItem(const QVariant& item)
{
    if (const auto held = lineItemOf(item)) openItem(*held);
}

void AppModel::copyLineItemSKU(const QVariant& item)
{
    if (const auto held = lineItemOf(item)) copySKU(*held);
}

void AppModel::openLineItemInZoho(const QVariant& item)
{
    if (const auto held = lineItemOf(item)) openInZoho(*held);
}

QString AppModel::lineItemSKU(const QVariant& item) const
{
    const auto held = lineItemOf(item);
    return held ? QString::fromStdString(held->sku) : QString();
}

bool AppModel::quickLookAction()
{
    if (!pointerLine_) return false;
    toggleQuickLook(QString::fromStdString(pointerLine_->key));
    return true;
}

bool AppModel::openItemAction()
{
    if (!pointerLine_ || !pointerLine_->canOpen) return false;
    const std::optional<InventoryItem> item = lineItem(pointerLine_->itemID, "");
    if (!item) return false;
    openItem(*item);
    return true;
}

void AppModel::forgetVanishedPointerLine()
{
    if (!pointerLine_ || lineItem(pointerLine_->itemID, "")) return;
    pointerLine_.reset();
    setQuickLookKey(std::nullopt);
}

void AppModel::forgetLineItems()
{
    pointerLine_.reset();
    setQuickLookKey(std::nullopt);
}

void AppModel::noteShortcutBlocking()
{
    if (blocksPanelShortcuts() == blocksShortcutsNoted_) return;
    blocksShortcutsNoted_ = blocksPanelShortcuts();
    Q_EMIT blocksPanelShortcutsChanged();
}

}  // namespace tarnel
