// The record editor's making, its wiring, what its saves report, the toasts of the quote's CRM
// deal, and the edit action on the selected record.
#include "app/models/app/PanelEditing.h"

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

// The record editor is dereferenced unchecked, so makeRecordEditor must have run first.
QuoteDealModel& PanelEditing::quoteDeal() const { return recordEdit_->deal(); }

// Both editors take this object as their Qt parent, which deletes them with it. This must run
// before wireRecords, which connects to the editors without a null check.
void PanelEditing::makeRecordEditor()
{
    PlanwrightPaymentModel& session = app_.payments();
    // The settings' link function is copied into the editor here, so a later change to openURL
    // doesn't reach it.
    recordEdit_ = new RecordEditModel(
        recordEditService(session), addressService(session), quoteDealService(session),
        [open = app_.settings_.openURL](const std::string& address) { open(address, {}); }, app_.pendingSalespeople_,
        *app_.shared_, this);
    salesReturnEdit_ = new SalesReturnEditModel(salesReturnEditService(session), *app_.shared_, this);
}

// Runs once, after makeRecordEditor: a second run would connect the signals again and repeat the
// toasts and list updates.
void PanelEditing::wireRecords()
{
    connect(recordEdit_, &RecordEditModel::changed, this, &PanelEditing::isEditingChanged);
    connect(recordEdit_, &RecordEditModel::saved, this, &PanelEditing::recordSaved);
    connect(recordEdit_, &RecordEditModel::savedUnconfirmed, this, &PanelEditing::recordSavedUnconfirmed);
    connect(&recordEdit_->deal(), &QuoteDealModel::linkChanged, this, [this](const QuoteDealState& state) {
        app_.showToast(state.dealID ? "Deal linked" : "Deal unlinked", ToastKind::confirmation);
    });
    connect(salesReturnEdit_, &SalesReturnEditModel::changed, this, &PanelEditing::isEditingChanged);
    connect(salesReturnEdit_, &SalesReturnEditModel::saved, this, [this](const SalesReturnEditView& view) {
        auto& documents = app_.documents_;
        // A list model that isn't there is skipped and not created; the toast still appears,
        // because the save itself succeeded.
        if (const auto model = documents.find(DocumentKind::salesReturns); model != documents.end())
            model->second->applySalesReturnEdit(view);
        app_.showToast("Sales return saved", ToastKind::confirmation);
    });
    // A save whose outcome is unknown: the list reads the return again until Zoho shows it.
    connect(salesReturnEdit_, &SalesReturnEditModel::outcomeUnknown, this, [this](const std::string& id) {
        auto& documents = app_.documents_;
        if (const auto model = documents.find(DocumentKind::salesReturns); model != documents.end())
            model->second->confirm({id}, true);
    });
}

void PanelEditing::recordSaved(const RecordView& view)
{
    auto& documents = app_.documents_;
    const auto model = documents.find(RecordKind::documentKind(view.kind));
    if (model != documents.end()) model->second->applyEdit(view);
    app_.showToast(std::string(RecordKind::title(view.kind)) + " saved", ToastKind::confirmation);
}

void PanelEditing::recordSavedUnconfirmed(const RecordView& view)
{
    auto& documents = app_.documents_;
    const auto model = documents.find(RecordKind::documentKind(view.kind));
    // With no list there is nothing to mark or read again. Unlike recordSaved, this path shows no
    // toast.
    if (model == documents.end()) return;
    model->second->applyEdit(view);
    // Zoho may still settle differently from what it read back: the list marks the record and
    // reads it again, as after a payment whose outcome is uncertain.
    model->second->confirm({view.id}, true);
}

void PanelEditing::editSelectedRecord() { editSelected(); }

bool PanelEditing::recordEditorOpens(DocumentKind kind)
{
    // A document kind with no record kind gives an empty optional, so the test for a value has to
    // come before the dereference.
    const auto recordKind = RecordKind::fromDocumentKind(kind);
    // Payments have an editor of their own.
    return recordKind && *recordKind != PlanwrightRecordKind::payment;
}

QString PanelEditing::recordEditHelp(const QString& kind) const
{
    const auto documentKind = documentKindFromRaw(kind.toStdString());
    // Payments are let through although recordEditorOpens refuses them, and packages whatever it
    // answers. An unknown kind, or one without an editor, gets an empty string.
    if (!documentKind || (!recordEditorOpens(*documentKind) && *documentKind != DocumentKind::paymentsReceived &&
                          *documentKind != DocumentKind::packages))
        return {};
    const std::string key = "\u00B7 " + designShortcutLabel("⌘E");
    // Packages are answered before the general demo text, because that text dereferences the
    // record kind and the guard above doesn't check that packages have one.
    if (*documentKind == DocumentKind::packages)
        return qtText(app_.isDemo() ? "Edit this demo package on this computer " + key
                                    : "Edit in Zoho Inventory through the Planwright " + key);
    if (app_.isDemo())
        return qtText("Edit this demo " + RecordKind::noun(*RecordKind::fromDocumentKind(*documentKind)) +
                      " on this computer " + key);
    // Sales returns, like packages, name Zoho Inventory; the kinds that get past here name Zoho
    // Books.
    if (*documentKind == DocumentKind::salesReturns)
        return qtText("Edit in Zoho Inventory through the Planwright " + key);
    return qtText("Edit in Zoho Books through the Planwright " + key);
}

}  // namespace tarnel
