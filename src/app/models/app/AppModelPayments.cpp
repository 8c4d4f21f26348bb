// The payment editor's share of the application model: its wiring to the received payments and
// the invoices, what its saves report, and opening it.
#include "app/models/app/AppModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/session/PaymentEditService.h"

namespace tarnel {

namespace {

// Gives null for a directory that has not been made, where at() would throw. The map keeps
// ownership, so the pointer is for use at once and not for storing.
DocumentModel* found(std::map<DocumentKind, std::unique_ptr<DocumentModel>>& documents, DocumentKind kind)
{
    const auto model = documents.find(kind);
    return model == documents.end() ? nullptr : model->second.get();
}

}  // namespace

// The directories are made after the editor: each read finds its model when it is asked.
class AppPaymentSources final : public PaymentEditSources {
public:
    // Keeps a reference and no state of its own, so every answer reflects the application model at
    // that moment.
    explicit AppPaymentSources(AppModel& app) : app_(app) {}

    bool isDemo() const override { return app_.isDemo(); }
    std::optional<PaymentEditView> demoPayment(const std::string& id) const override
    {
        DocumentModel* payments = model(DocumentKind::paymentsReceived);
        return payments ? payments->demoPayment(id) : std::nullopt;
    }
    std::vector<PaymentInvoiceChoice> invoiceChoices(const PaymentEditView& view) const override
    {
        DocumentModel* invoices = model(DocumentKind::invoices);
        if (!invoices) return {};
        // The unconfirmed invoices go along with the records, so the choices are made with both in
        // view.
        return PaymentInvoiceChoice::choices(view, invoices->allRecords(), invoices->unconfirmed());
    }
    InvoicesState invoicesState() const override
    {
        DocumentModel* invoices = model(DocumentKind::invoices);
        // Before the invoices directory exists the answer is three times false: not syncing, no
        // directory, nothing unconfirmed.
        if (!invoices) return InvoicesState{false, false, false};
        return InvoicesState{invoices->isSyncing(), invoices->hasDirectory(), !invoices->unconfirmed().empty()};
    }
    void loadInvoices() override
    {
        if (DocumentModel* invoices = model(DocumentKind::invoices)) invoices->syncIfStale();
    }

private:
    DocumentModel* model(DocumentKind kind) const { return found(app_.documents_, kind); }

    AppModel& app_;
};

void AppModel::makePaymentEditor()
{
    // The sources come first because the editor is constructed with a reference to them.
    paymentSources_ = std::make_unique<AppPaymentSources>(*this);
    paymentEdit_ = new PaymentEditModel(paymentEditService(*payments_), *paymentSources_, clock_, this);
}

// Call it after makePaymentEditor, since it connects to the editor at once. The handlers look up
// their directories when a signal arrives, but the watch on the last line is set up only if the
// invoices directory exists by then.
void AppModel::wirePayments()
{
    connect(paymentEdit_, &PaymentEditModel::changed, this, &AppModel::isEditingChanged);
    connect(paymentEdit_, &PaymentEditModel::saved, this, [this](const PaymentEditView& view) {
        if (DocumentModel* payments = found(documents_, DocumentKind::paymentsReceived))
            payments->applyPaymentEdit(view);
        showToast("Payment saved");
    });
    // Separate from the saved handler: a save touches the payment's own record there, while the
    // invoices take their changed amounts and the time they count from here.
    connect(paymentEdit_, &PaymentEditModel::applied, this,
            [this](const std::map<std::string, Decimal>& changes, Date since) {
                if (DocumentModel* invoices = found(documents_, DocumentKind::invoices))
                    invoices->invoicesApplied(changes, since);
            });
    connect(paymentEdit_, &PaymentEditModel::uncertain, this,
            [this](const std::string& paymentID, const std::vector<std::string>& invoiceIDs) {
                DocumentModel* payments = found(documents_, DocumentKind::paymentsReceived);
                DocumentModel* invoices = found(documents_, DocumentKind::invoices);
                // Both directories are told which records are in question before either is synced
                // again, so neither resync begins with the other still unaware. Each directory is
                // tested by itself, and a missing one does not hold back the other.
                if (payments) payments->confirm({paymentID}, true);
                if (invoices) invoices->confirm(invoiceIDs, true);
                if (payments) payments->resync();
                if (invoices) invoices->resync();
            });
    if (DocumentModel* invoices = found(documents_, DocumentKind::invoices)) paymentEdit_->watchInvoices(*invoices);
}

void AppModel::editPayment(const DocumentRecord& payment, const std::optional<DocumentRecord>& adding)
{
    // Does nothing while an edit is open, so a second request cannot replace it, and nothing for a
    // record that is not a received payment.
    if (isEditing() || payment.kind != DocumentKind::paymentsReceived) return;
    paymentEdit_->open(payment, adding);
}

}  // namespace tarnel
