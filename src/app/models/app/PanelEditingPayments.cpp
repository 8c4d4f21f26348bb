// The payment editor's making, its wiring to the received payments and the invoices, what its
// saves report, and opening it.
#include "app/models/app/PanelEditing.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/session/PaymentEditService.h"

namespace tarnel {

namespace {

using DocumentModels = std::map<DocumentKind, std::unique_ptr<DocumentModel>>;

// Gives null for a kind that has no model, where operator[] would not compile on the const map and
// at() would throw. The map keeps ownership, so the pointer is for immediate use.
DocumentModel* found(const DocumentModels& documents, DocumentKind kind)
{
    const auto model = documents.find(kind);
    return model == documents.end() ? nullptr : model->second.get();
}

// The directories are made after the editor: each read finds its model when it is asked.
class AppPaymentSources final : public PaymentEditSources {
public:
    AppPaymentSources(const AppModel& app, const DocumentModels& documents) : app_(app), documents_(documents) {}

    bool isDemo() const override { return app_.isDemo(); }
    std::optional<PaymentEditView> demoPayment(const std::string& id) const override
    {
        DocumentModel* payments = model(DocumentKind::paymentsReceived);
        return payments ? payments->demoPayment(id) : std::nullopt;
    }
    std::optional<Decimal> demoUnused(const PaymentEditView& payment, const PaymentEditInput& input) const override
    {
        // Adds up the amounts by invoice, since the input may name the same invoice more than
        // once: entries of 20 and 30 for one invoice are passed on as a single 50.
        std::map<std::string, Decimal> applications;
        for (const PaymentEditInput::Application& application : input.applications)
            applications[application.invoiceID] += application.applied;
        return app_.sales().demoUnusedOnceApplied(payment.id, applications);
    }
    std::vector<PaymentInvoiceChoice> invoiceChoices(const PaymentEditView& view) const override
    {
        DocumentModel* invoices = model(DocumentKind::invoices);
        // Without an invoice model there is nothing to choose from; the editor gets an empty list,
        // not an error.
        if (!invoices) return {};
        return PaymentInvoiceChoice::choices(view, invoices->allRecords(), invoices->unconfirmed());
    }
    InvoicesState invoicesState() const override
    {
        DocumentModel* invoices = model(DocumentKind::invoices);
        if (!invoices) return InvoicesState{false, false, false};
        // The three flags are, in order: a sync is running, a directory is there, and some
        // invoices are still unconfirmed. Without a model all three are false.
        return InvoicesState{invoices->isSyncing(), invoices->hasDirectory(), !invoices->unconfirmed().empty()};
    }
    void loadInvoices() override
    {
        // Whether anything is read is up to the model, which syncs only when its data is stale.
        if (DocumentModel* invoices = model(DocumentKind::invoices)) invoices->syncIfStale();
    }

private:
    DocumentModel* model(DocumentKind kind) const { return found(documents_, kind); }

    const AppModel& app_;
    const DocumentModels& documents_;
};

}  // namespace

void PanelEditing::makePaymentEditor()
{
    // The sources come first because the editor is given a reference to them. Replacing
    // paymentSources_ while the editor exists would leave that reference dangling.
    paymentSources_ = std::make_unique<AppPaymentSources>(app_, app_.documents_);
    paymentEdit_ = new PaymentEditModel(paymentEditService(app_.payments()), *paymentSources_, app_.clock(), this);
}

void PanelEditing::wirePayments()
{
    // The handlers capture this reference by reference, which binds them to the application
    // model's map and not to the local name, so they still work after wirePayments() returns. Each
    // looks its model up when the signal arrives.
    const DocumentModels& documents = app_.documents_;
    connect(paymentEdit_, &PaymentEditModel::changed, this, &PanelEditing::isEditingChanged);
    connect(paymentEdit_, &PaymentEditModel::saved, this, [this, &documents](const PaymentEditView& view) {
        if (DocumentModel* payments = found(documents, DocumentKind::paymentsReceived))
            payments->applyPaymentEdit(view);
        app_.showToast("Payment saved", ToastKind::confirmation);
    });
    connect(paymentEdit_, &PaymentEditModel::applied, this,
            [&documents](const std::map<std::string, Decimal>& changes, Date since) {
                if (DocumentModel* invoices = found(documents, DocumentKind::invoices))
                    invoices->invoicesApplied(changes, since);
            });
    connect(paymentEdit_, &PaymentEditModel::uncertain, this,
            [&documents](const std::string& paymentID, const std::vector<std::string>& invoiceIDs) {
                DocumentModel* payments = found(documents, DocumentKind::paymentsReceived);
                DocumentModel* invoices = found(documents, DocumentKind::invoices);
                // The payment and its invoices are both handed over for confirmation before either
                // directory is asked to sync again, so neither new sync is requested ahead of the
                // ids it concerns.
                if (payments) payments->confirm({paymentID}, true);
                if (invoices) invoices->confirm(invoiceIDs, true);
                if (payments) payments->resync();
                if (invoices) invoices->resync();
            });
    // Unlike the lookups in the handlers, this one happens once: if the invoice model does not
    // exist when wire() runs, the editor never watches it.
    if (DocumentModel* invoices = found(documents, DocumentKind::invoices)) paymentEdit_->watchInvoices(*invoices);
}

void PanelEditing::editPayment(const DocumentRecord& payment, const std::optional<DocumentRecord>& adding)
{
    // editRecord() relies on this test for payments, as it passes them on without asking whether
    // an editor is open.
    if (isEditing() || payment.kind != DocumentKind::paymentsReceived) return;
    paymentEdit_->open(payment, adding);
}

}  // namespace tarnel
