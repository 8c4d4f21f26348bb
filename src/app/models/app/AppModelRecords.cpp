// The record editor's share of the application model: its wiring, what its saves report, the
// toasts of the quote's CRM deal, and the edit action on the selected record.
#include "app/models/app/AppModel.h"
#include "app/models/records/QuoteDealModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/records/SalesReturnEditModel.h"
#include "app/models/session/AddressService.h"
#include "app/models/session/RecordEditService.h"
#include "app/models/session/SalesReturnEditService.h"
#include "app/platform/QtText.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/shell/DesignShortcut.h"

namespace tarnel {

QuoteDealModel& AppModel::quoteDeal() { return recordEdit_->deal(); }

void AppModel::makeRecordEditor()
{
    recordEdit_ = new RecordEditModel(
        recordEditService(*payments_), addressService(*payments_), quoteDealService(*payments_),
        [open = settings_.openURL](const std::string& address) { open(address); }, pendingSalespeople_, *shared_, this);
    salesReturnEdit_ = new SalesReturnEditModel(salesReturnEditService(*payments_), *shared_, this);
}

void AppModel::wireRecords()
{
    connect(recordEdit_, &RecordEditModel::changed, this, &AppModel::isEditingChanged);
    connect(recordEdit_, &RecordEditModel::saved, this, &AppModel::recordSaved);
    connect(recordEdit_, &RecordEditModel::savedUnconfirmed, this, &AppModel::recordSavedUnconfirmed);
    connect(&recordEdit_->deal(), &QuoteDealModel::linkChanged, this,
            [this](const QuoteDealState& state) { showToast(state.dealID ? "Deal linked" : "Deal unlinked"); });
    connect(salesReturnEdit_, &SalesReturnEditModel::changed, this, &AppModel::isEditingChanged);
    connect(salesReturnEdit_, &SalesReturnEditModel::saved, this, [this](const SalesReturnEditView& view) {
        if (const auto model = documents_.find(DocumentKind::salesReturns); model != documents_.end())
            model->second->applySalesReturnEdit(view);
        showToast("Sales return saved");
    });
    // A save whose outcome is unknown: the list reads the return again until Zoho shows it.
    connect(salesReturnEdit_, &SalesReturnEditModel::outcomeUnknown, this, [this](const std::string& id) {
        if (const auto model = documents_.find(DocumentKind::salesReturns); model != documents_.end())
            model->second->confirm({id}, true);
    });
}

void AppModel::recordSaved(const RecordView& view)
{
    const auto model = documents_.find(RecordKind::documentKind(view.kind));
    if (model != documents_.end()) model->second->applyEdit(view);
    showToast(std::string(RecordKind::title(view.kind)) + " saved");
}

void AppModel::recordSavedUnconfirmed(const RecordView& view)
{
    const auto model = documents_.find(RecordKind::documentKind(view.kind));
    if (model == documents_.end()) return;
    model->second->applyEdit(view);
    // Zoho may still settle differently from what it read back: the list marks the record and
    // reads it again, as after a payment whose outcome is uncertain.
    model->second->confirm({view.id}, true);
}

void AppModel::editSelectedRecord() { editSelected(); }

bool AppModel::recordEditorOpens(DocumentKind kind)
{
    const auto recordKind = RecordKind::fromDocumentKind(kind);
    // Payments have an editor of their own.
    return recordKind && *recordKind != PlanwrightRecordKind::payment;
}

QString AppModel::recordEditHelp(const QString& kind) const
{
    const auto documentKind = documentKindFromRaw(kind.toStdString());
    if (!documentKind || (!recordEditorOpens(*documentKind) && *documentKind != DocumentKind::paymentsReceived &&
                          *documentKind != DocumentKind::packages))
        return {};
    const std::string key = "\u00B7 " + designShortcutLabel("⌘E");
    if (*documentKind == DocumentKind::packages)
        return qtText(isDemo() ? "Edit this demo package on this computer " + key
                               : "Edit in Zoho Inventory through the Planwright " + key);
    if (isDemo())
        return qtText("Edit this demo " + RecordKind::noun(*RecordKind::fromDocumentKind(*documentKind)) +
                      " on this computer " + key);
    if (*documentKind == DocumentKind::salesReturns)
        return qtText("Edit in Zoho Inventory through the Planwright " + key);
    return qtText("Edit in Zoho Books through the Planwright " + key);
}

}  // namespace tarnel
