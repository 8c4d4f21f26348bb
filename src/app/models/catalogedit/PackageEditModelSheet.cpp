// What the package edit sheet reads of the package editor, and its fields' writes.
#include "app/models/catalogedit/EditSheetText.h"
#include "app/models/catalogedit/PackageEditModel.h"
#include "core/common/Format.h"

#include <QVariantMap>

namespace tarnel {

QString PackageEditModel::subtitle() const
{
    if (!original_) return EditSheetText::subtitle({number_});
    return EditSheetText::subtitle({number_, original_->customerName, original_->salesOrderNumber,
                                    EditSheetText::status(original_->status)});
}

QString PackageEditModel::locked() const
{
    if (!original_ || original_->editable) return {};
    return QString::fromStdString(original_->blocked.value_or("This package can't be edited now."));
}

QString PackageEditModel::problem() const
{
    const auto found = problems();
    return found.empty() ? QString() : QString::fromStdString(found.front());
}

bool PackageEditModel::fieldsLocked() const
{
    return !original_ || !editable() || isSaving_ || needsReopen_ || blocker_;
}

QString PackageEditModel::shipmentLabel() const
{
    if (!original_ || !original_->shipment || original_->shipment->number.empty()) return "Shipment";
    return QString::fromStdString("Shipment " + original_->shipment->number);
}

bool PackageEditModel::showsReopen() const { return needsReopen_ || (!original_ && !isLoading_ && !blocker_); }

QVariantList PackageEditModel::lineRows() const
{
    QVariantList rows;
    if (!original_) return rows;
    for (const PackageLineView& line : original_->lines) {
        QVariantMap row;
        row.insert("sku", QString::fromStdString(line.sku));
        row.insert("name", QString::fromStdString(line.name));
        row.insert("quantity",
                   line.quantity ? QString::fromStdString(Format::quantity(*line.quantity) + " " + line.unit) : QString());
        rows.push_back(row);
    }
    return rows;
}

void PackageEditModel::setField(std::string PackageEditForm::*field, const QString& text)
{
    PackageEditForm form = form_;
    form.*field = text.toStdString();
    setForm(std::move(form));
}

void PackageEditModel::setDateText(const QString& text) { setField(&PackageEditForm::date, text); }

void PackageEditModel::setNotesText(const QString& text) { setField(&PackageEditForm::notes, text); }

void PackageEditModel::setShipmentDateText(const QString& text) { setField(&PackageEditForm::shipmentDate, text); }

void PackageEditModel::setCarrierText(const QString& text) { setField(&PackageEditForm::carrier, text); }

void PackageEditModel::setTrackingNumberText(const QString& text) { setField(&PackageEditForm::trackingNumber, text); }

void PackageEditModel::setShipmentNotesText(const QString& text) { setField(&PackageEditForm::shipmentNotes, text); }

}  // namespace tarnel
