/*
 * Tracks two things for the line items in the views: the one line whose quick look is open, and
 * the line under the pointer. Keys name lines in the views, while item ids lead back to the
 * catalog. Pointer events record the target that the two actions later work on, and those actions
 * return false when they did nothing.
 */
#include "app/models/app/LineItemsModel.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/SelectionActions.h"

namespace tarnel {

LineItemsModel::LineItemsModel(AppModel& app) : QObject(&app), app_(app) {}

void LineItemsModel::setQuickLookKey(std::optional<std::string> key)
{
    if (key == quickLookKey_) return;
    quickLookKey_ = std::move(key);
    Q_EMIT quickLookKeyChanged();
}

QVariant LineItemsModel::lineItemValue(const std::optional<InventoryItem>& item)
{
    return item ? QVariant::fromValue(*item) : QVariant();
}

std::optional<InventoryItem> LineItemsModel::lineItemOf(const QVariant& value)
{
    if (!value.canConvert<InventoryItem>()) return std::nullopt;
    return value.value<InventoryItem>();
}

void LineItemsModel::showQuickLook(const QString& key) { setQuickLookKey(key.toStdString()); }

void LineItemsModel::toggleQuickLook(const QString& key)
{
    const std::string own = key.toStdString();
    // With "a" open, toggling "a" closes it, while toggling "b" moves the quick look to "b", so
    // two are never open together.
    setQuickLookKey(quickLookKey_ == own ? std::nullopt : std::optional(own));
}

void LineItemsModel::quickLookClosed(const QString& key)
{
    // A close reported late by one line must not shut the quick look that another has opened
    // since.
    if (quickLookKey_ == key.toStdString()) setQuickLookKey(std::nullopt);
}

void LineItemsModel::pointerEntered(const QString& key, const QVariant& item, bool canOpen)
{
    if (const auto held = lineItemOf(item)) pointerLine_ = LineItemTarget{key.toStdString(), held->id, canOpen};
}

void LineItemsModel::pointerLeft(const QString& key)
{
    // The key is compared because the pointer may enter the next line before the former one
    // reports that it left.
    if (pointerLine_ && pointerLine_->key == key.toStdString()) pointerLine_.reset();
}

void LineItemsModel::openLineItem(const QVariant& item)
{
    if (const auto held = lineItemOf(item)) app_.openItem(*held);
}

void LineItemsModel::copyLineItemSKU(const QVariant& item)
{
    if (const auto held = lineItemOf(item)) app_.selection().copySKU(*held);
}

void LineItemsModel::openLineItemInZoho(const QVariant& item)
{
    if (const auto held = lineItemOf(item)) app_.openInZoho(*held);
}

QString LineItemsModel::lineItemSKU(const QVariant& item) const
{
    const auto held = lineItemOf(item);
    return held ? QString::fromStdString(held->sku) : QString();
}

bool LineItemsModel::quickLookAction()
{
    if (!pointerLine_) return false;
    toggleQuickLook(QString::fromStdString(pointerLine_->key));
    return true;
}

bool LineItemsModel::openItemAction()
{
    if (!pointerLine_ || !pointerLine_->canOpen) return false;
    // The item is looked up again by id, so one that can no longer be found isn't opened.
    const std::optional<InventoryItem> item = app_.lineItem(pointerLine_->itemID, "");
    if (!item) return false;
    app_.openItem(*item);
    return true;
}

// Once the pointer's item can't be found, the quick look is closed too, whichever line it belongs
// to.
void LineItemsModel::forgetVanishedPointerLine()
{
    if (!pointerLine_ || app_.lineItem(pointerLine_->itemID, "")) return;
    pointerLine_.reset();
    setQuickLookKey(std::nullopt);
}

void LineItemsModel::forgetLineItems()
{
    pointerLine_.reset();
    setQuickLookKey(std::nullopt);
}

}  // namespace tarnel

#include "moc_LineItemsModel.cpp"
