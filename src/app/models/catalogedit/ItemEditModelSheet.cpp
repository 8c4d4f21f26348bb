// What the item edit sheet reads of the item editor, and its fields' writes.
#include "app/models/SharedReads.h"
#include "app/models/catalogedit/EditSheetText.h"
#include "app/models/catalogedit/ItemEditModel.h"
#include "core/common/Format.h"

#include <QVariantMap>

namespace tarnel {

// Before the item is read, the label from its opening stands in. Afterwards the SKU and the status
// show, and an empty one is left out.
QString ItemEditModel::subtitle() const
{
    if (!session_.original) return EditSheetText::subtitle({label_});
    return EditSheetText::subtitle({session_.original->sku, EditSheetText::status(session_.original->status)});
}

// Empty while nothing is read, so the sheet gives no reason for a lock that may only be the
// loading. The item's own reason comes before the general sentence.
QString ItemEditModel::locked() const
{
    if (!session_.original || session_.original->editable) return {};
    return QString::fromStdString(session_.original->blocked.value_or("This item can't be edited now."));
}

QString ItemEditModel::problem() const
{
    const auto found = problems();
    return found.empty() ? QString() : QString::fromStdString(found.front());
}

// With USD as the currency it reads "Rate (USD)"; with none known, just "Rate".
QString ItemEditModel::rateLabel() const
{
    const std::string currency = shared_.currency().value_or("");
    return QString::fromStdString(currency.empty() ? "Rate" : "Rate (" + currency + ")");
}

// Any one of these locks the fields.
bool ItemEditModel::fieldsLocked() const { return !session_.original || !editable() || session_.isSaving || session_.needsReopen || session_.blocker; }

// Offered when the session demands a new read, or when a read ended with no item to show. A
// blocker hides it in that second case, but not when a reopen is needed.
bool ItemEditModel::showsReopen() const { return session_.needsReopen || (!session_.original && !session_.isLoading && !session_.blocker); }

QVariantList ItemEditModel::componentRows() const
{
    QVariantList rows;
    if (!session_.original) return rows;
    for (const ItemComponentView& component : session_.original->components) {
        QVariantMap row;
        row.insert("sku", QString::fromStdString(component.sku));
        row.insert("name", QString::fromStdString(component.name));
        // An unknown quantity gives empty text, which is not the same as zero. The key is always
        // present, so the sheet can bind to it.
        row.insert("quantity", component.quantity
                                   ? QString::fromStdString("\u00D7 " + Format::quantity(*component.quantity))
                                   : QString());
        rows.push_back(row);
    }
    return rows;
}

void ItemEditModel::setField(std::string ItemEditForm::*field, const QString& text)
{
    // Changed in a copy, so that `setForm` can compare it with the current form. Writing the same
    // text back then emits nothing, which keeps a bound field from setting off a loop.
    ItemEditForm form = form_;
    form.*field = text.toStdString();
    setForm(std::move(form));
}

void ItemEditModel::setNameText(const QString& text) { setField(&ItemEditForm::name, text); }

void ItemEditModel::setSkuText(const QString& text) { setField(&ItemEditForm::sku, text); }

void ItemEditModel::setDescriptionText(const QString& text) { setField(&ItemEditForm::description, text); }

void ItemEditModel::setRateText(const QString& text) { setField(&ItemEditForm::rate, text); }

void ItemEditModel::setPurchaseRateText(const QString& text) { setField(&ItemEditForm::purchaseRate, text); }

}  // namespace tarnel
