// The payment editor's share of the application model: its wiring to the received payments and
// the invoices, what its saves report, and opening it.
#include "app/models/app/AppModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/session/PaymentEditService.h"

#include <QPointer>

namespace tarnel {

namespace {

DocumentModel* found(std::map<DocumentKind, std::unique_ptr<DocumentModel>>& documents, DocumentKind kind)
{
    const auto model = documents.find(kind);
    return model == documents.end() ? nullptr : model->second.get();
}

}  // namespace

void AppModel::makePaymentEditor()
{
    // The directories are made later: each source finds its model when it is asked.
    const QPointer<AppModel> self(this);
    const auto model = [self](DocumentKind kind) { return self ? found(self->documents_, kind) : nullptr; };
    PaymentEditModel::Sources sources;
    sources.demo = [self] { return self && self->isDemo(); };
    sources.demoPayment = [model](const std::string& id) {
        DocumentModel* payments = model(DocumentKind::paymentsReceived);
        return payments ? payments->demoPayment(id) : std::nullopt;
    };
    sources.invoiceChoices = [model](const PaymentEditView& view) {
        DocumentModel* invoices = model(DocumentKind::invoices);
        if (!invoices) return std::vector<PaymentInvoiceChoice>();
        return PaymentInvoiceChoice::choices(view, invoices->allRecords(), invoices->unconfirmed());
    };
    sources.invoicesState = [model] {
        DocumentModel* invoices = model(DocumentKind::invoices);
        if (!invoices) return PaymentEditModel::InvoicesState{false, false, false};
        return PaymentEditModel::InvoicesState{invoices->isSyncing(), invoices->hasDirectory(),
                                               !invoices->unconfirmed().empty()};
    };
    sources.loadInvoices = [model] {
        if (DocumentModel* invoices = model(DocumentKind::invoices)) invoices->syncIfStale();
    };
    paymentEdit_ = new PaymentEditModel(paymentEditService(*payments_), std::move(sources), clock_, this);
}

void AppModel::wirePayments()
{
    connect(paymentEdit_, &PaymentEditModel::changed, this, &AppModel::isEditingChanged);
    connect(paymentEdit_, &PaymentEditModel::saved, this, [this](const PaymentEditView& view) {
        if (DocumentModel* payments = found(documents_, DocumentKind::paymentsReceived))
            payments->applyPaymentEdit(view);
        showToast("Payment saved");
    });
    connect(paymentEdit_, &PaymentEditModel::applied, this,
            [this](const std::map<std::string, Decimal>& changes, Date since) {
                if (DocumentModel* invoices = found(documents_, DocumentKind::invoices))
                    invoices->invoicesApplied(changes, since);
            });
    connect(paymentEdit_, &PaymentEditModel::uncertain, this,
            [this](const std::string& paymentID, const std::vector<std::string>& invoiceIDs) {
                DocumentModel* payments = found(documents_, DocumentKind::paymentsReceived);
                DocumentModel* invoices = found(documents_, DocumentKind::invoices);
                if (payments) payments->confirm({paymentID}, true);
                if (invoices) invoices->confirm(invoiceIDs, true);
                if (payments) payments->resync();
                if (invoices) invoices->resync();
            });
    if (DocumentModel* invoices = found(documents_, DocumentKind::invoices)) paymentEdit_->watchInvoices(*invoices);
}

void AppModel::editPayment(const DocumentRecord& payment, const std::optional<DocumentRecord>& adding)
{
    if (isEditing() || payment.kind != DocumentKind::paymentsReceived) return;
    paymentEdit_->open(payment, adding);
}

}  // namespace tarnel
