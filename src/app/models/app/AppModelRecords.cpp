// The record editor's share of the application model: its wiring, what its saves report, the
// toasts of the quote's CRM deal, and the edit action on the selected record.
#include "app/models/app/AppModel.h"
#include "app/models/records/QuoteDealModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/session/AddressService.h"
#include "app/models/session/RecordEditService.h"
#include "app/platform/QtText.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/shell/DesignShortcut.h"

#include <QPointer>

namespace tarnel {

QuoteDealModel& AppModel::quoteDeal() { return recordEdit_->deal(); }

void AppModel::wireRecords()
{
    const QPointer<AppModel> self(this);
    recordEdit_ = new RecordEditModel(this);
    connect(recordEdit_, &RecordEditModel::changed, this, &AppModel::isEditingChanged);
    recordEdit_->setService(recordEditService(*payments_));
    recordEdit_->setAddressService(addressService(*payments_));
    recordEdit_->setDemo([self] { return self && self->isDemo(); });
    recordEdit_->setPendingSalespeople(pendingSalespeople_);
    recordEdit_->setOrganization([self]() -> std::optional<std::string> {
        if (!self || self->isDemo() || !self->preferences_.organization) return std::nullopt;
        return std::string(rawValue(self->preferences_.region)) + ":" + self->preferences_.organization->id;
    });
    recordEdit_->setDemoRecord([self](PlanwrightRecordKind kind, const std::string& id) -> std::optional<RecordView> {
        if (!self) return std::nullopt;
        const auto model = self->documents_.find(RecordKind::documentKind(kind));
        return model == self->documents_.end() ? std::nullopt : model->second->demoEditable(id);
    });
    recordEdit_->setDemoSalespeople([self] {
        std::vector<RecordSalesperson> named;
        if (self) {
            for (const DocumentKind kind : {DocumentKind::quotes, DocumentKind::salesOrders, DocumentKind::invoices}) {
                const auto model = self->documents_.find(kind);
                if (model == self->documents_.end()) continue;
                const std::vector<RecordSalesperson> people = model->second->salespeopleNamed();
                named.insert(named.end(), people.begin(), people.end());
            }
        }
        return RecordSalesperson::distinct(std::move(named));
    });
    recordEdit_->setCatalog([self] { return self ? self->listCatalog() : std::vector<InventoryItem>(); });
    recordEdit_->setCatalogCurrency([self]() -> std::optional<std::string> {
        const auto shown = self ? self->organization() : std::nullopt;
        return shown ? std::optional(shown->currencyCode) : std::nullopt;
    });
    recordEdit_->setRatePrecision([self] {
        return self && self->preferences_.organization ? self->preferences_.organization->pricePrecision : 2;
    });
    recordEdit_->setOnSaved([self](const RecordView& view) {
        if (self) self->recordSaved(view);
    });
    recordEdit_->setOnSavedUnconfirmed([self](const RecordView& view) {
        if (self) self->recordSavedUnconfirmed(view);
    });
    QuoteDealModel& deal = recordEdit_->deal();
    deal.setService(quoteDealService(*payments_));
    deal.setOpenURL([open = settings_.openURL](const std::string& address) { open(address); });
    deal.setOnChanged([self](const QuoteDealState& state) {
        if (self) self->showToast(state.dealID ? "Deal linked" : "Deal unlinked");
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

void AppModel::editSelectedRecord()
{
    DocumentModel* documents = activeDocument();
    if (!documents || isEditing() || !recordEditorOpens(documents->kind())) return;
    if (const auto& record = documents->selected()) recordEdit_->open(*record);
}

bool AppModel::recordEditorOpens(DocumentKind kind)
{
    const auto recordKind = RecordKind::fromDocumentKind(kind);
    // Payments and sales returns have editors of their own, which this build does not have yet.
    return recordKind && *recordKind != PlanwrightRecordKind::payment &&
           *recordKind != PlanwrightRecordKind::salesReturn;
}

QString AppModel::recordEditHelp(const QString& kind) const
{
    const auto documentKind = documentKindFromRaw(kind.toStdString());
    if (!documentKind || !recordEditorOpens(*documentKind)) return {};
    const std::string key = "\u00B7 " + designShortcutLabel("⌘E");
    if (isDemo())
        return qtText("Edit this demo " + RecordKind::noun(*RecordKind::fromDocumentKind(*documentKind)) +
                      " on this computer " + key);
    return qtText("Edit in Zoho Books through the Planwright " + key);
}

}  // namespace tarnel
