// Payments saved in the payment editor, laid over their received payments.
#include "app/models/documents/DocumentModel.h"

#include <algorithm>

namespace tarnel {

std::optional<PaymentEditView> DocumentModel::demoPayment(const std::string& id) const
{
    if (!isDemo() || kind_ != DocumentKind::paymentsReceived) return std::nullopt;
    const DocumentRecord* record = directoryRecord(id);
    const auto edited = demoPaymentEdits_.find(id);
    if (!record) return edited == demoPaymentEdits_.end() ? std::nullopt : std::optional(edited->second);
    // Its amounts are the book's as it now stands (a refund may have given some back since); its
    // texts as last saved.
    std::optional<PaymentEditView> view = PaymentEditView::fromDocument(preferred(*record));
    if (view && edited != demoPaymentEdits_.end()) {
        view->date = edited->second.date;
        view->reference = edited->second.reference;
        view->notes = edited->second.notes;
        view->mode = edited->second.mode;
    }
    return view;
}

void DocumentModel::applyPaymentEdit(const PaymentEditView& view)
{
    if (kind_ != DocumentKind::paymentsReceived) return;
    if (isDemo()) demoPaymentEdits_.insert_or_assign(view.id, view);
    const auto entry = std::find_if(records_.begin(), records_.end(),
                                    [&view](const DocumentRecord& record) { return record.id == view.id; });
    if (entry == records_.end()) return;
    DocumentRecord copy = preferred(*entry);
    copy.date = view.date;
    copy.reference = view.reference;
    copy.notes = view.notes;
    copy.paymentMode = view.mode;
    // The payment's own amount never changes here.
    copy.balance = view.unusedAmount;
    std::vector<DocumentApplication> applications = copy.applications.value_or(std::vector<DocumentApplication>());
    std::set<std::string> known;
    for (DocumentApplication& application : applications) {
        const std::string invoiceID = PaymentEditView::invoiceID(application);
        known.insert(invoiceID);
        const auto saved = std::ranges::find(view.applications, invoiceID, &PaymentApplication::invoiceID);
        if (saved == view.applications.end()) continue;
        // The demo has no Zoho to read the invoice's new balance from: it moves as the invoice's does.
        if (isDemo() && application.balance) {
            const Decimal moved = *application.balance - (saved->applied - application.amount.value_or(Decimal()));
            application.balance = Decimal() < moved ? moved : Decimal();
        }
        application.amount = saved->applied;
    }
    for (const PaymentApplication& saved : view.applications) {
        if (known.contains(saved.invoiceID)) continue;
        DocumentApplication added;
        added.id = std::to_string(applications.size()) + ":" + saved.invoiceID;
        added.number = saved.invoiceNumber;
        added.amount = saved.applied;
        applications.push_back(std::move(added));
    }
    std::vector<std::string> numbers;
    for (const DocumentApplication& application : applications)
        if (Decimal() < application.amount.value_or(Decimal())) numbers.push_back(application.number);
    copy.applications = std::move(applications);
    copy.invoiceNumbers = std::move(numbers);
    const std::string id = view.id;
    if (isDemo())
        *entry = copy;
    else
        markSaved(copy);
    details_.insert_or_assign(id, std::move(copy));
    rebuildIndex();
    if (isDemo()) {
        Q_EMIT demoBookChanged();
        return;
    }
    outdateReads(id);
    // A payment whose earlier save was uncertain is read again until Zoho shows this one.
    if (unconfirmed_.contains(id)) confirm({id}, false);
    if (selectedID_ == id) refreshSelected(true);
}

}  // namespace tarnel
