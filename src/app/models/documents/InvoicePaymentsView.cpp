/*
 * Works out, on each read, which received payments belong to the selected invoice, and turns them
 * into rows and sentences for QML. Nothing is cached: the getters go back to the two document
 * models, and invoice() decides whether there is an invoice to work from. Both setters end in
 * watch(), which rebuilds the connections so that a change in either model comes out as one
 * changed() signal. Editing and refreshing are handed on to the application's models.
 */
#include "app/models/documents/InvoicePaymentsView.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/documents/DocumentModel.h"
#include "app/platform/QtText.h"
#include "core/documents/InvoicePayments.h"

#include <QVariantMap>

#include <algorithm>

namespace tarnel {

namespace {

QVariantMap paymentRow(const DocumentRecord& payment)
{
    // Empty parts are skipped before the separator is added, so a payment dated "2024-05-01" with
    // no mode and reference "A7" reads "2024-05-01 · A7", with no doubled dot.
    std::string details;
    for (const std::string& part : {payment.date, payment.paymentMode.value_or(""), payment.reference}) {
        if (part.empty()) continue;
        details += (details.empty() ? "" : " · ") + part;
    }
    // A missing balance counts as nothing unused, just like zero. The "unused" key is still
    // present then, with an empty string, so every row has the same keys.
    const bool unused = payment.balance && *payment.balance > Decimal(0);
    return {
        {QStringLiteral("id"), qtText(payment.id)},
        {QStringLiteral("number"), qtText(payment.displayNumber())},
        {QStringLiteral("details"), qtText(details)},
        {QStringLiteral("received"), qtText("Received " + payment.formattedAmount(payment.total))},
        {QStringLiteral("unused"), unused ? qtText("Unused " + payment.formattedAmount(payment.balance)) : QString()},
    };
}

}  // namespace

InvoicePaymentsView::InvoicePaymentsView(QObject* parent) : QObject(parent) {}

void InvoicePaymentsView::setModel(AppModel* model)
{
    if (model_ == model) return;
    model_ = model;
    watch();
    Q_EMIT sourcesChanged();
}

void InvoicePaymentsView::setDocuments(DocumentModel* documents)
{
    if (documents_ == documents) return;
    documents_ = documents;
    watch();
    Q_EMIT sourcesChanged();
}

DocumentModel* InvoicePaymentsView::payments() const
{
    return model_ ? &model_->documents(DocumentKind::paymentsReceived) : nullptr;
}

void InvoicePaymentsView::watch()
{
    // Replacing the context object destroys the previous one, and Qt drops the connections made
    // with it. Without this, a replaced model would go on triggering changed(), and a model that
    // stayed would be connected twice.
    watching_ = std::make_unique<QObject>();
    const auto refreshed = [this] { Q_EMIT changed(); };
    for (DocumentModel* observed : {documents_.data(), payments()}) {
        if (!observed) continue;
        for (auto signal :
             {&DocumentModel::resultsChanged, &DocumentModel::selectionChanged, &DocumentModel::stateChanged})
            connect(observed, signal, watching_.get(), refreshed);
    }
    if (model_) connect(model_, &AppModel::connectionChanged, watching_.get(), refreshed);
    // New sources change the values without any signal from the models themselves, so the
    // properties are announced here once.
    Q_EMIT changed();
}

bool InvoicePaymentsView::isUnconfirmed() const
{
    if (!documents_ || !documents_->selected()) return false;
    return documents_->unconfirmed().contains(documents_->selected()->id);
}

const DocumentRecord* InvoicePaymentsView::invoice() const
{
    // The result points into the model's selection and is not a copy: use it within the current
    // call and don't keep it across a selection change.
    if (!documents_ || documents_->kind() != DocumentKind::invoices || !documents_->selected() || !payments())
        return nullptr;
    return &*documents_->selected();
}

std::vector<DocumentRecord> InvoicePaymentsView::appliedPayments() const
{
    const DocumentRecord* shown = invoice();
    return shown ? InvoicePayments::applied(*shown, payments()->allRecords()) : std::vector<DocumentRecord>();
}

std::vector<DocumentRecord> InvoicePaymentsView::availablePayments() const
{
    const DocumentRecord* shown = invoice();
    // While the invoice itself is unconfirmed nothing is offered, whereas appliedPayments() still
    // lists what is known.
    if (!shown || isUnconfirmed()) return {};
    return InvoicePayments::available(*shown, payments()->allRecords(), payments()->unconfirmed());
}

QVariantList InvoicePaymentsView::applied() const
{
    QVariantList rows;
    for (const DocumentRecord& payment : appliedPayments()) rows.append(paymentRow(payment));
    return rows;
}

QVariantList InvoicePaymentsView::available() const
{
    QVariantList rows;
    for (const DocumentRecord& payment : availablePayments()) rows.append(paymentRow(payment));
    return rows;
}

QString InvoicePaymentsView::emptyText() const
{
    if (!payments()) return {};
    // Checked before the lists, because an unread directory also gives empty lists and would
    // otherwise be reported as having no payments.
    if (!payments()->hasDirectory())
        return QStringLiteral("Tarnel hasn't read payments received yet. Refresh to find this invoice's payments.");
    if (appliedPayments().empty() && availablePayments().empty())
        return QStringLiteral(
            "No payment received is applied to this invoice, and this customer has no unused payment.");
    return {};
}

bool InvoicePaymentsView::isWorking() const
{
    return payments() && (payments()->isSyncing() || !payments()->confirming().empty());
}

QString InvoicePaymentsView::invoiceNumber() const
{
    const DocumentRecord* shown = invoice();
    return shown ? qtText(shown->displayNumber()) : QString();
}

void InvoicePaymentsView::editPayment(const QString& paymentID, bool adding)
{
    const DocumentRecord* shown = invoice();
    if (!shown || !model_) return;
    // The id is looked up in the same list its row came from, computed afresh. A payment that has
    // left that list since the row was shown is not found, and nothing opens.
    const std::vector<DocumentRecord> listed = adding ? availablePayments() : appliedPayments();
    const auto payment = std::ranges::find(listed, paymentID.toStdString(), &DocumentRecord::id);
    if (payment == listed.end()) return;
    // The invoice goes along only when adding; a payment already applied is opened without it.
    model_->editing().editPayment(*payment, adding ? std::optional(*shown) : std::nullopt);
}

// payments() is null without a model, so model_ is dereferenced only once it is known to be set.
bool InvoicePaymentsView::canRefresh() const { return payments() && !payments()->isSyncing() && !model_->isDemo(); }

QString InvoicePaymentsView::confirmNotice() const
{
    return payments() ? qtText(payments()->confirmNotice()) : QString();
}

QString InvoicePaymentsView::notice() const { return payments() ? qtText(payments()->notice()) : QString(); }

void InvoicePaymentsView::refresh()
{
    if (payments()) payments()->syncAndConfirm();
}

}  // namespace tarnel

#include "moc_InvoicePaymentsView.cpp"
