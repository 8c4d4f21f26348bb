// What the package edit sheet reads of the package editor, and its fields' writes.
#include "app/models/catalogedit/EditSheetText.h"
#include "app/models/catalogedit/PackageEditModel.h"
#include "core/common/Format.h"

#include <QVariantMap>

namespace tarnel {

QString PackageEditModel::subtitle() const
{
    // Before the read arrives only the number is known, so the subtitle has that one part;
    // customer, sales order and status join it once the package is loaded.
    if (!session_.original) return EditSheetText::subtitle({number_});
    return EditSheetText::subtitle({number_, session_.original->customerName, session_.original->salesOrderNumber,
                                    EditSheetText::status(session_.original->status)});
}

QString PackageEditModel::locked() const
{
    // Empty both for an editable package and before anything is loaded, so no reason for a lock
    // shows while the read is under way. The general sentence stands in when the package gives no
    // reason of its own.
    if (!session_.original || session_.original->editable) return {};
    return QString::fromStdString(session_.original->blocked.value_or("This package can't be edited now."));
}

QString PackageEditModel::problem() const
{
    // Only the first problem is shown, so the order in which problems() lists them decides what
    // the user reads first.
    const auto found = problems();
    return found.empty() ? QString() : QString::fromStdString(found.front());
}

bool PackageEditModel::fieldsLocked() const
{
    // Any one reason locks the fields. The blocker counts by being present, whatever its text
    // says.
    return !session_.original || !editable() || session_.isSaving || session_.needsReopen || session_.blocker;
}

QString PackageEditModel::shipmentLabel() const
{
    // A shipment without a number gets the bare word, the same as no shipment; one numbered 42
    // gives "Shipment 42".
    if (!session_.original || !session_.original->shipment || session_.original->shipment->number.empty()) return "Shipment";
    return QString::fromStdString("Shipment " + session_.original->shipment->number);
}

// Offered when the session asks for it, or when no package is loaded, no read is running and no
// blocker explains why, which is how a failed read leaves the sheet.
bool PackageEditModel::showsReopen() const { return session_.needsReopen || (!session_.original && !session_.isLoading && !session_.blocker); }

QVariantList PackageEditModel::lineRows() const
{
    QVariantList rows;
    if (!session_.original) return rows;
    for (const PackageLineView& line : session_.original->lines) {
        QVariantMap row;
        row.insert("sku", QString::fromStdString(line.sku));
        row.insert("name", QString::fromStdString(line.name));
        // The key is set even when the line has no quantity, so a row has the same three keys in
        // every case. A quantity of 3 in "pcs" gives "3 pcs".
        row.insert("quantity",
                   line.quantity ? QString::fromStdString(Format::quantity(*line.quantity) + " " + line.unit) : QString());
        rows.push_back(row);
    }
    return rows;
}

void PackageEditModel::setField(std::string PackageEditForm::*field, const QString& text)
{
    // Changes one field in a copy and hands the whole form to setForm, which can then compare old
    // and new. Writing into form_ directly would hide the change from it.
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
