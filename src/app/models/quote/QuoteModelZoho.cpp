// Creating the quote in Zoho Books: opened again when this draft was created, created for an
// existing customer, or handed to the new-customer run. An unconfirmed creation is never repeated
// on its own.
#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "app/models/quote/QuoteModel.h"

#include "core/planwright/TransportError.h"
#include "core/quoteediting/NewCustomerRun.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/ZohoClient.h"

#include <QCoreApplication>
#include <QPointer>

namespace tarnel {
// Sends a checked copy of the draft to Zoho Books and takes in the answer only if the quote is
// still the one that was sent. createOrOpen settles whether to open, refuse, hand over or create;
// createEstimate makes the call on the thread pool; estimateAnswered compares generation and
// revision before it touches anything. A failure that may have reached Books sets
// unconfirmedCreation_, which confirmCheckedCreation clears.
void QuoteModel::createOrOpen()
{
    if (isLoadingQuote_ || isResolvingCustomer_) return refuseCreation(creationBlocker());
    // Comes before the general blocker, so an estimate already made from this draft can be opened
    // even when a new one would be refused.
    if (hasCreatedCurrentDraft()) {
        Q_EMIT openCreated(*createdEstimate_);
        return;
    }
    if (isCreating_) return;
    if (auto blocker = creationBlocker()) return refuseCreation(blocker);
    if (isNewCustomer_) return newCustomer_->create(canRecoverBooksImport());
    if (!client_ || !booksOrganization_) return;
    // The Books items are mapped on a copy and validated after that, so the check sees what will
    // be sent while the draft stays as it is.
    QuoteDraft mapped = draft_;
    applyBooksMappings(mapped);
    try {
        mapped.validate();
    } catch (const std::exception& error) {
        return refuseCreation(std::string(error.what()));
    }
    // Set before the task starts, so a second call returns early instead of sending the quote
    // twice.
    setIsCreating(true);
    setNotice(std::nullopt);
    createTask_ =
        ModelTask::start([&](std::stop_token stop) { return createEstimate(std::move(mapped), revision_, stop); });
}

void QuoteModel::refuseCreation(std::optional<std::string> reason)
{
    setNotice(std::move(reason));
    Q_EMIT creationRefused();
}

QCoro::Task<> QuoteModel::createEstimate(QuoteDraft mapped, long long revision, std::stop_token stop)
{
    const StaleGuard<QuoteModel> guard(this, stop);
    // The client and the organization id are copied before the wait, because the model may change
    // or be gone by the time the call returns.
    std::shared_ptr<ZohoClient> client = client_;
    const std::string organizationID = booksOrganization_->id;
    auto call = startOnThreadPool(
        [client, mapped, organizationID, stop] { return client->createEstimate(mapped, organizationID, stop); });
    auto got = co_await call;
    // A stale answer still reaches `estimateAnswered`, which keeps the creation's busy state right.
    if (guard.gone()) co_return;
    std::optional<CreatedEstimate> created;
    const std::exception_ptr failure = blocking::failure(got);
    if (!failure) created = std::move(blocking::value(got));
    guard->estimateAnswered(created, failure, guard.generation(), revision, guard.stopped());
}

void QuoteModel::estimateAnswered(const std::optional<CreatedEstimate>& created, const std::exception_ptr& failure,
                                  Generation generation, long long revision, bool cancelled)
{
    if (generation_ != generation || revision_ != revision || cancelled) return;
    if (created) {
        setCreatedEstimate(*created);
        // Ties the estimate to the revision that was sent; the next markEdited lets go of both.
        createdRevision_ = revision;
        setIsCreating(false);
        const std::string text =
            "Draft " + (created->number.empty() ? created->id : created->number) + " created in Zoho Books.";
        setNotice(text);
        Q_EMIT openCreated(*created);
        Q_EMIT status(text, ToastKind::confirmation);
        return;
    }
    setIsCreating(false);
    // Starts from the cautious answer. Only a CRMRequestError that reports a certain outcome
    // counts as not sent; any other exception leaves it open whether Books made the quote. That
    // handler must come first, since C++ takes the first one that matches.
    bool certainlyNotSent = false;
    std::string text;
    try {
        std::rethrow_exception(failure);
    } catch (const CRMRequestError& error) {
        certainlyNotSent = !error.outcomeUncertain();
        text = error.what();
    } catch (const std::exception& error) {
        text = error.what();
    }
    // Whether Books made the quote is unknown: the same draft stays locked until someone checked.
    if (!certainlyNotSent) unconfirmedCreation_ = true;
    setNotice("Could not confirm draft creation. No automatic retry was made; check Zoho Books Quotes before trying "
              "again. " +
              text);
    announceChange();
}

// Only lifts the lock and says so; creating the quote again takes a new call to createOrOpen.
void QuoteModel::confirmCheckedCreation()
{
    if (!unconfirmedCreation_ || isCreating_) return;
    unconfirmedCreation_ = false;
    setNotice("Ready to create the quote again. Zoho Books was checked for the earlier attempt.");
    announceChange();
}

void QuoteModel::newCustomerRecorded(const NewCustomerQuoteSnapshot& state)
{
    setNewCustomerProgress(state.progress);
    setDraft(state.draft);
    pendingCustomerTaxDefaultsForID_ = state.pendingTaxCustomerID;
    // A snapshot without this value leaves the present setting alone.
    usesDefaultTax_ = state.usesDefaultTax.value_or(usesDefaultTax_);
    // The run has replaced the draft, so the steps recorded before it no longer lead up to the
    // present quote.
    endUndo();
}

}  // namespace tarnel
