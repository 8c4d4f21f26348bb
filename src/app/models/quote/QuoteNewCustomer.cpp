/*
 * Runs the creation of a new customer's Zoho records on the thread pool and guards the checkpoint
 * that lets an interrupted creation go on later. `create` starts `run`, which works from a
 * snapshot, writes the checkpoint as steps are recorded and hands progress and the outcome back to
 * the quote on the GUI thread. `clearCheckpoint` deletes a checkpoint only when no Zoho records
 * are known; otherwise it raises a question and returns false. The operation that was refused can
 * leave itself in `retry_`, and the confirmation runs it again.
 */
#include "app/models/quote/QuoteNewCustomer.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"

#include "core/common/TarnelError.h"
#include "core/zoho/ZohoClient.h"

#include <QCoreApplication>

namespace tarnel {

QuoteNewCustomer::QuoteNewCustomer(Quote quote, Clock& clock, QObject* parent)
    : QObject(parent), quote_(std::move(quote)), clock_(&clock)
{
}

QuoteNewCustomer::~QuoteNewCustomer() { cancelTask(task_); }

void QuoteNewCustomer::cancel() { cancelTask(task_); }

void QuoteNewCustomer::forget()
{
    checkpointQuestion_.reset();
    // A yes given for one quote must not set aside the checkpoint of the next.
    setAsideConfirmed_ = false;
    retry_ = nullptr;
    setAsideNote_.clear();
}

void QuoteNewCustomer::saveCheckpoint()
{
    // Throwing keeps the caller from going on as if the progress had been written.
    if (!quote_.checkpointKey()) throw TarnelError("Connect your Zoho organization before continuing.");
    if (quote_.saveCheckpoint) quote_.saveCheckpoint(quote_.snapshot());
}

bool QuoteNewCustomer::clearCheckpoint()
{
    // A note left from an earlier set-aside would otherwise be added to the message of this
    // operation.
    setAsideNote_.clear();
    const auto key = quote_.checkpointKey();
    if (!key) return true;
    NewCustomerQuoteProgress recorded = quote_.progress();
    // The quote in memory can be empty while the stored checkpoint still names records, so the
    // store is asked before anything is deleted.
    if (!recorded.mayHaveZohoRecords() && quote_.loadCheckpoint)
        if (auto stored = quote_.loadCheckpoint(key->booksID, key->inventoryID, key->region))
            recorded = stored->progress;
    if (!recorded.mayHaveZohoRecords()) {
        try {
            if (quote_.clearCheckpoint) quote_.clearCheckpoint(key->booksID, key->inventoryID, key->region);
            return true;
        } catch (const std::exception&) {
            quote_.report(
                "The saved quote could not be cleared on this computer. Check folder permissions and try again.",
                ToastKind::failure);
            return false;
        }
    }
    // The checkpoint may be the only record of what Zoho holds: ask, then set it aside, never delete it.
    if (!setAsideConfirmed_) {
        checkpointQuestion_ =
            "This new customer's quote may already have records in Zoho: " + recorded.recordedRecords() +
            ". Its saved record will be set aside on this computer, not deleted. Confirm to go on, "
            "or keep the quote.";
        quote_.report(*checkpointQuestion_, ToastKind::blocker);
        quote_.changed();
        return false;
    }
    // One confirmation covers one set-aside. It is used up before the file is touched, so after a
    // failure the question is asked again.
    setAsideConfirmed_ = false;
    checkpointQuestion_.reset();
    std::optional<std::string> name;
    try {
        if (quote_.setAsideCheckpoint) name = quote_.setAsideCheckpoint(key->booksID, key->inventoryID, key->region);
    } catch (const std::exception&) {
        quote_.report(
            "The saved quote could not be set aside on this computer. Check folder permissions and try again.",
            ToastKind::failure);
        return false;
    }
    // With the name “A” the note has two sentences, the first naming “A” and the second listing
    // the records; without a name only the second is left.
    setAsideNote_ = (name ? "The saved new-customer quote was set aside on this computer as “" + *name + "”. " : "") +
                    "These records remain in Zoho: " + recorded.recordedRecords() + ".";
    quote_.status(setAsideNote_, ToastKind::notice);
    return true;
}

std::string QuoteNewCustomer::withSetAsideNote(std::string text)
{
    // The note is handed out once: it is cleared below, so a second message comes back unchanged.
    if (setAsideNote_.empty()) return text;
    text += " " + setAsideNote_;
    setAsideNote_.clear();
    return text;
}

void QuoteNewCustomer::confirmCheckpointSetAside()
{
    if (!checkpointQuestion_) return;
    setAsideConfirmed_ = true;
    checkpointQuestion_.reset();
    // The operation is taken out before it runs, because it may call `askFor` or `forget` and so
    // write `retry_` while it is being called. A moved-from function has no specified value, hence
    // the explicit null.
    auto retry = std::move(retry_);
    retry_ = nullptr;
    if (retry) {
        retry();
        // If the operation never reached `clearCheckpoint`, its confirmation must not stay behind
        // for a later, unrelated one.
        setAsideConfirmed_ = false;
    } else {
        // Here the confirmation stays set, so the operation passes without a question when the
        // user repeats it.
        quote_.setNotice("Confirmed. Do it again to set the saved quote aside.");
    }
    quote_.changed();
}

void QuoteNewCustomer::keepCheckpoint()
{
    checkpointQuestion_.reset();
    setAsideConfirmed_ = false;
    retry_ = nullptr;
    quote_.setNotice("The new customer's quote was kept.");
    quote_.changed();
}

void QuoteNewCustomer::retryCheckedStep()
{
    if (quote_.isHeld() || !quote_.progress().pendingStep) return;
    NewCustomerQuoteProgress progress = quote_.progress();
    // With the pending mark gone the step counts as not done, while the completed records in the
    // progress are kept for the next run.
    progress.pendingStep.reset();
    if (!progress.converted) progress.closingDate.reset();
    quote_.replaceProgress(std::move(progress));
    // The campaign is refreshed after the progress is back and before the save, so the snapshot is
    // taken last.
    quote_.refreshCampaign();
    try {
        saveCheckpoint();
        quote_.setNotice("Ready to retry the checked step. Completed records will be reused.");
    } catch (const std::exception& error) {
        quote_.setNotice(std::string(error.what()));
    }
    quote_.changed();
}

void QuoteNewCustomer::create(bool recovery)
{
    if (!quote_.canRun()) return;
    quote_.setIsCreating(true);
    quote_.setNotice(std::nullopt);
    task_ = ModelTask::start([&](std::stop_token stop) { return run(quote_.snapshot(), recovery, stop); });
}

QCoro::Task<> QuoteNewCustomer::run(NewCustomerQuoteSnapshot state, bool recovery, std::stop_token stop)
{
    const StaleGuard<QuoteNewCustomer> guard(this, stop);
    // What the worker needs is copied here, before the wait, because this object may be gone while
    // the pool still works. The client is shared; the clock is a plain pointer and has to outlive
    // the run.
    std::shared_ptr<ZohoClient> client = quote_.client();
    const NewCustomerRun::Context context = quote_.runContext(recovery);
    Clock* clock = clock_;
    const auto save = quote_.saveCheckpoint;
    // The run works on the thread pool; what it records reaches the quote on the GUI thread.
    NewCustomerRun::Record record = [guard, save](const NewCustomerQuoteSnapshot& snapshot) {
        // The save happens on the worker's thread and before the GUI hears of the step. It does
        // not ask the guard, so a step recorded by an outdated run still reaches the checkpoint.
        if (save) save(snapshot);
        // The call is posted to the application object, which does not depend on this one, and the
        // guard is asked only when it arrives on the GUI thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [guard, snapshot] {
            if (!guard.outdated()) guard->quote_.recorded(snapshot);
        });
    };
    NewCustomerRun::Status status = [guard](const std::optional<std::string>& text) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [guard, text] {
            if (!guard.outdated()) {
                guard->workflowStatus_ = text;
                guard->quote_.changed();
            }
        });
    };
    auto call = startOnThreadPool([client, context, record, status, clock, state, stop] {
        NewCustomerRun run(*client, context, record, status, *clock);
        return run.run(state, stop);
    });
    auto got = co_await call;
    // Nothing of this object may be touched after the wait until the guard has answered.
    if (guard.outdated()) co_return;
    // The run reports its own failures; nothing else is thrown but a fault of the thread pool.
    NewCustomerRun::Outcome outcome;
    if (!blocking::failure(got)) outcome = std::move(blocking::value(got));
    if (outcome.end == NewCustomerRun::End::stopped) co_return;
    // The outcome lands first, so the quote already has its state and number when `completed`
    // opens it.
    guard->quote_.landed(outcome);
    if (outcome.end == NewCustomerRun::End::completed) {
        guard->workflowStatus_ = "Customer, deal, and quote created";
        guard->quote_.setNotice(outcome.notice);
        guard->quote_.completed(outcome);
    } else {
        guard->workflowStatus_.reset();
        guard->quote_.setNotice(outcome.notice);
    }
    guard->quote_.changed();
}

}  // namespace tarnel

#include "moc_QuoteNewCustomer.cpp"
