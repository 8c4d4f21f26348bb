// Edits saved from this computer laid over the local copies, payments applied to invoices, and the
// PDF sheet's state.
#include "app/models/documents/DocumentModel.h"
#include "app/models/documents/DocumentPDFView.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "core/common/Error.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/documents/DocumentPDF.h"
#include "core/zoho/ZohoClient.h"


#include <algorithm>

namespace tarnel {

// Lays payments and balances over the model's local invoice copies and runs the PDF sheet. With
// live data, invoicesApplied lowers each listed balance, stamps the copy here, outdates reads
// already under way and asks for confirming re-reads. With demo data, balances and claimed
// payments are handed in whole and laid over records_ and details_, and rebuildIndex follows. The
// PDF half keeps one pdf_ state under a fresh id, and readPDF writes its answer back only while
// that id is still open.
void DocumentModel::markSaved(DocumentRecord& copy)
{
    // The copy and savedEdits_ share one stamp, which readRevealed compares with its own start to
    // drop an older answer. The copy is changed in place, so the caller still has to store it.
    copy.fetchedAt = clock_.now();
    savedEdits_.insert_or_assign(copy.id, copy.fetchedAt);
}

// Takes a new request number and marks it as kept at once. Call it before confirm, whose re-reads
// then take their numbers afterwards.
void DocumentModel::outdateReads(const std::string& id)
{
    // A detail read started before the change is dropped when it answers.
    sync_.keep(id, sync_.nextRequest(id));
}

// With a total of 100, a balance of 0 gives "paid", 40 gives "partially_paid", and 100 turns an
// earlier "Paid" into "sent" but leaves "overdue" as it was.
std::string DocumentModel::paymentStatus(const Decimal& balance, const Decimal& total, const std::string& was)
{
    // Tested first, since a zero balance is also below a positive total.
    if (balance == Decimal()) return "paid";
    if (balance < total) return "partially_paid";
    const std::string lower = text::lowercased(was);
    if (lower == "paid" || lower == "partially_paid") return "sent";
    return was;
}

// A negative change raises the balance: 30 with a change of -20 becomes 50.
void DocumentModel::lowerBalance(DocumentRecord& copy, const Decimal& change)
{
    if (!copy.balance) return;
    const Decimal lowered = *copy.balance - change;
    // Clamped at zero, so 30 less 50 leaves 0 and the status below becomes "paid".
    copy.balance = Decimal() < lowered ? lowered : Decimal();
    if (copy.total) copy.status = paymentStatus(*copy.balance, *copy.total, copy.status);
}

void DocumentModel::demoBalances(std::map<std::string, Decimal> balances)
{
    if (kind_ != DocumentKind::invoices) return;
    // Kept outside demo mode too, but laid over the records only within it.
    demoBalances_ = std::move(balances);
    if (isDemo()) layDemoBalances();
}

void DocumentModel::demoClaimedPayments(std::vector<DocumentRecord> payments)
{
    if (kind_ != DocumentKind::paymentsReceived) return;
    // Only these four fields count as a change, so a payment that differs in its notes alone is
    // not laid again.
    const auto same = [](const DocumentRecord& one, const DocumentRecord& other) {
        return one.id == other.id && one.total == other.total && one.balance == other.balance &&
               one.applications == other.applications;
    };
    if (std::ranges::equal(payments, demoClaimed_, same)) return;
    if (isDemo()) {
        // The earlier payments are taken out by id while demoClaimed_ still lists them, because
        // layDemoClaimed appends without looking for duplicates.
        for (const DocumentRecord& before : demoClaimed_) {
            std::erase_if(records_, [&](const DocumentRecord& record) { return record.id == before.id; });
            details_.erase(before.id);
        }
    }
    demoClaimed_ = std::move(payments);
    if (!isDemo()) return;
    layDemoClaimed();
    rebuildIndex();
    Q_EMIT stateChanged();
}

// Leaves the index to the caller, which has to rebuild it afterwards.
void DocumentModel::layDemoClaimed()
{
    for (const DocumentRecord& payment : demoClaimed_) {
        records_.push_back(payment);
        details_.insert_or_assign(payment.id, payment);
    }
}

void DocumentModel::layDemoBalances()
{
    bool moved = false;
    for (DocumentRecord& entry : records_) {
        const auto laid = demoBalances_.find(entry.id);
        if (laid == demoBalances_.end()) continue;
        DocumentRecord copy = preferred(entry);
        // A demo save may bring the book's balance itself, but an invoice still owing is never "paid".
        const bool paidOwing = text::lowercased(copy.status) == "paid" && Decimal() < laid->second;
        // Skips an invoice that already agrees. One marked "paid" with 25 still laid against it
        // goes on, so that its status is worked out again.
        if (copy.balance == laid->second && !paidOwing) continue;
        copy.balance = laid->second;
        if (copy.total) copy.status = paymentStatus(laid->second, *copy.total, copy.status);
        // Written to both records_ and details_, so the two hold the same balance and status.
        entry = copy;
        details_.insert_or_assign(copy.id, copy);
        moved = true;
    }
    if (moved) rebuildIndex();
}

// The changes map invoice ids to the amounts to take off; since separates copies read before the
// payment from those that already include it.
void DocumentModel::invoicesApplied(const std::map<std::string, Decimal>& changes, Date since)
{
    // The demo's balances are the book's, which lays them again from the saved payment.
    if (kind_ != DocumentKind::invoices || isDemo()) return;
    std::vector<std::string> ids;
    for (const auto& [key, change] : changes) {
        const std::string& id = key;
        // Noted before the lookup, so an invoice that is not in records_ is still re-read by
        // confirm.
        ids.push_back(id);
        const auto entry = std::find_if(records_.begin(), records_.end(),
                                        [&id](const DocumentRecord& record) { return record.id == id; });
        if (entry == records_.end()) continue;
        DocumentRecord copy = preferred(*entry);
        // An invoice of 100 read after a payment of 30 already shows 70, and lowering it again
        // would give 40. A read at exactly since counts as after.
        if (!(copy.fetchedAt < since)) {
            // Read after the payment was saved: it shows the payment already.
            if (!isDemo()) {
                savedEdits_.insert_or_assign(id, clock_.now());
                outdateReads(id);
            }
            continue;
        }
        lowerBalance(copy, change);
        if (isDemo())
            *entry = copy;
        else
            markSaved(copy);
        details_.insert_or_assign(id, copy);
        if (!isDemo()) outdateReads(id);
    }
    rebuildIndex();
    if (!isDemo()) confirm(ids, false);
}

// MARK: the PDF sheet

void DocumentModel::openPDF()
{
    if (selected_) openPDF(*selected_);
}

void DocumentModel::openPDF(const DocumentRecord& record)
{
    if (!hasPDF(record.kind)) return;
    cancelTask(pdfTask_);
    if (isDemo()) {
        // Demo bytes are made on the spot, so the state opens with its data and no task is
        // started.
        pdf_ = DocumentPDFState{.id = randomUUIDText(),
                                .record = record,
                                .isDemo = true,
                                .data = QByteArray::fromStdString(DocumentPDF::demo(record)),
                                .error = std::nullopt};
        Q_EMIT pdfChanged();
        return;
    }
    if (!sync_.client() || !sync_.organization()) return;
    // Neither data nor error is set while the read runs. The new id tells this opening from an
    // earlier one of the same record.
    pdf_ = DocumentPDFState{
        .id = randomUUIDText(), .record = record, .isDemo = false, .data = std::nullopt, .error = std::nullopt};
    Q_EMIT pdfChanged();
    loadPDF();
}

void DocumentModel::loadPDF()
{
    if (!pdf_ || !sync_.client() || !sync_.organization()) return;
    cancelTask(pdfTask_);
    // Counted before the read starts, so readPDF can tell whether access was refused in the
    // meantime.
    const std::int64_t refusals = sync_.accessRefusals();
    // readPDF takes its arguments by value, so its coroutine holds its own client, ids and record
    // even if pdf_ is replaced.
    pdfTask_ = ModelTask::start([&](std::stop_token stop) {
        return readPDF(sync_.client(), sync_.organization()->id, pdf_->id, pdf_->record, refusals, std::move(stop));
    });
}

QCoro::Task<> DocumentModel::readPDF(std::shared_ptr<ZohoClient> client, std::string organizationID,
                                     std::string stateID, DocumentRecord record, std::int64_t refusals,
                                     std::stop_token stop)
{
    const StaleGuard<DocumentModel> guard(this, stop);
    // Both the download and the trial opening run on the pool. A file that does not open throws
    // here and arrives below as a failure, like a failed download.
    auto call = startOnThreadPool([client, record, organizationID, stop] {
        std::string bytes = client->documentPDF(record.kind, record.id, organizationID, stop);
        // "%PDF-" and garbage after it would open as an empty sheet that prints nothing; a file
        // that reads for ever is stopped at its bound, and given up at once when no longer wanted.
        if (const auto unopened = DocumentPDFView::whyUnopened(QByteArray::fromStdString(bytes), stop))
            throw TarnelError(std::string(*unopened));
        return bytes;
    });
    auto got = co_await call;
    // Checked before anything is written: the sheet may have been closed, or opened again under
    // another id, during the wait.
    if (guard.stale() || !pdf_ || pdf_->id != stateID) co_return;
    if (const std::exception_ptr failure = blocking::failure(got)) {
        // A cancelled read leaves the sheet without an error message.
        if (kindOf(failure) == ErrorKind::cancelled) co_return;
        pdf_->error = "Could not open the PDF. " + Failures::sentence(failure);
        sync_.noteFailure(failure);
        Q_EMIT pdfChanged();
        Q_EMIT stateChanged();
        co_return;
    }
    pdf_->data = QByteArray::fromStdString(blocking::value(got));
    // Access is reported as granted only if no refusal was counted since this read began.
    if (sync_.accessRefusals() == refusals) sync_.accessGranted();
    Q_EMIT pdfChanged();
    Q_EMIT stateChanged();
}

void DocumentModel::retryPDF()
{
    // Retries only after a failure. Clearing the error puts the sheet back to waiting, under the
    // same id.
    if (!pdf_ || !pdf_->error) return;
    pdf_->error.reset();
    Q_EMIT pdfChanged();
    loadPDF();
}

void DocumentModel::closePDF()
{
    cancelTask(pdfTask_);
    // With pdf_ empty, an answer that still arrives fails the check in readPDF.
    pdf_.reset();
    Q_EMIT pdfChanged();
}

void DocumentModel::printPDF(DocumentPDFView* view, const QString& title)
{
    if (view) view->print(title, askToPrint_);
}

}  // namespace tarnel
