// Creating the quote in Zoho Books: opened again when this draft was created, created for an
// existing customer, or handed to the new-customer run. An unconfirmed creation is never repeated
// on its own.
#include "app/models/Blocking.h"
#include "app/models/QuoteModel.h"
#include "app/models/StaleGuard.h"

#include "core/planwright/TransportError.h"
#include "core/quoteediting/NewCustomerRun.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/ZohoClient.h"

#include <QCoreApplication>
#include <QPointer>

namespace tarnel {
// The order of the checks decides the result. Loading or customer resolution stops everything,
// even opening a quote already made. After that a draft already created is opened again before the
// busy check and the blocker are looked at, so a second press never sends a second creation for
// it. Only then does the path split into the new-customer run and the plain creation.
void QuoteModel::createOrOpen()
{
    if (isLoadingQuote_ || isResolvingCustomer_) return setNotice(creationBlocker());
    if (hasCreatedCurrentDraft()) {
        if (onOpenCreated) onOpenCreated(*createdEstimate_);
        return;
    }
    if (isCreating_) return;
    if (auto blocker = creationBlocker()) return setNotice(blocker);
    if (isNewCustomer_) return createNewCustomerQuote();
    if (!client_ || !booksOrganization_) return;
    // The Books mappings go onto a copy, so a draft that fails validation leaves `draft_` as the
    // staff typed it and only the notice changes.
    QuoteDraft mapped = draft_;
    applyBooksMappings(mapped);
    try {
        mapped.validate();
    } catch (const std::exception& error) {
        return setNotice(std::string(error.what()));
    }
    setIsCreating(true);
    setNotice(std::nullopt);
    // The lambda borrows the local `mapped`, so it has to run before this method returns. The
    // coroutine takes its arguments by value and `revision_` as it stands now, which later tells
    // whether the answer still fits the draft.
    createTask_ =
        ModelTask::start([&](std::stop_token stop) { return createEstimate(std::move(mapped), revision_, stop); });
}

QCoro::Task<> QuoteModel::createEstimate(QuoteDraft mapped, long long revision, std::stop_token stop)
{
    const StaleGuard<QuoteModel> guard(this, stop);
    std::shared_ptr<ZohoClient> client = client_;
    // Read without a check: `createOrOpen` returns early when there is no organization or client.
    const std::string organizationID = booksOrganization_->id;
    // The pool's lambda holds its own copies and a share of the client, and never touches the
    // model, which may be destroyed while the request is under way.
    auto call = startOnThreadPool(
        [client, mapped, organizationID, stop] { return client->createEstimate(mapped, organizationID, stop); });
    auto got = co_await call;
    // A stale answer still reaches `estimateAnswered`, which keeps the creation's busy state right.
    if (guard.gone()) co_return;
    std::optional<CreatedEstimate> created;
    const std::exception_ptr failure = blocking::failure(got);
    if (!failure) created = std::move(blocking::value(got));
    // The generation passed on is the one captured when the job began, not the model's present
    // one, so `estimateAnswered` can compare the two.
    guard->estimateAnswered(created, failure, guard.generation(), revision, guard.stopped());
}

// Applies an answer only to the draft it was asked for. Sent at revision 7, an answer that finds
// `revision_` at 8 is dropped before anything is changed, as is one from another generation or a
// stopped job. With `created` empty, `failure` must hold an exception, since it is rethrown to
// learn its type.
void QuoteModel::estimateAnswered(const std::optional<CreatedEstimate>& created, const std::exception_ptr& failure,
                                  Generation generation, long long revision, bool cancelled)
{
    if (generation_ != generation || revision_ != revision || cancelled) return;
    if (created) {
        setCreatedEstimate(*created);
        createdRevision_ = revision;
        setIsCreating(false);
        // Books may answer without a number; the id then stands in its place, so the text always
        // names something the answer carried.
        const std::string text =
            "Draft " + (created->number.empty() ? created->id : created->number) + " created in Zoho Books.";
        setNotice(text);
        if (onOpenCreated) onOpenCreated(*created);
        if (onStatus) onStatus(text);
        return;
    }
    setIsCreating(false);
    // Starts from the cautious side: only a `CRMRequestError` that says its outcome is certain can
    // clear the doubt. Any other exception counts as a creation that may have happened.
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
    Q_EMIT quoteChanged();
}

// Lifts the lock only; it sends nothing. The quote is created again when `createOrOpen` is next
// called.
void QuoteModel::confirmCheckedCreation()
{
    if (!unconfirmedCreation_ || isCreating_) return;
    unconfirmedCreation_ = false;
    setNotice("Ready to create the quote again. Zoho Books was checked for the earlier attempt.");
    Q_EMIT quoteChanged();
}

void QuoteModel::createNewCustomerQuote()
{
    // `createOrOpen` branches here before its own check of client and organization, so both are
    // checked again; `runNewCustomer` reads the organization without asking.
    if (!client_ || !booksOrganization_) return;
    const bool recovery = canRecoverBooksImport();
    setIsCreating(true);
    setNotice(std::nullopt);
    createTask_ =
        ModelTask::start([&](std::stop_token stop) { return runNewCustomer(newCustomerSnapshot(), recovery, stop); });
}

// Everything the run needs is copied into `context` on the GUI thread before the work moves to the
// pool. The clock is a bare pointer, so it must outlive the run.
QCoro::Task<> QuoteModel::runNewCustomer(NewCustomerQuoteSnapshot state, bool recovery, std::stop_token stop)
{
    const StaleGuard<QuoteModel> guard(this, stop);
    QPointer<QuoteModel> self(this);
    const Generation generation = guard.generation();
    std::shared_ptr<ZohoClient> client = client_;
    Clock* clock = clock_;
    NewCustomerRun::Context context;
    context.organizationID = booksOrganization_->id;
    context.recovery = recovery;
    context.currencyCode = currencyCode();
    context.inventoryCurrencyCode = inventoryOrganization_ ? inventoryOrganization_->currencyCode : "";
    context.taxes = taxes_;
    context.exemptions = taxExemptions_;
    context.locations = locations_;
    context.defaultTaxID = defaultTaxID_;
    context.defaultLocationID = defaultLocationID_;
    context.booksItems = booksItems_;
    const auto save = storage_.saveCheckpoint;
    // The run works on the thread pool; what it records reaches the model on the GUI thread.
    NewCustomerRun::Record record = [self, save, generation](const NewCustomerQuoteSnapshot& snapshot) {
        // The checkpoint is saved at once on the run's own thread, whatever became of the model.
        // Only the update of the model is posted to the GUI thread, where it is dropped if the
        // model is gone or its generation has moved on.
        if (save) save(snapshot);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, generation, snapshot] {
            if (self && self->generation_ == generation) self->newCustomerRecorded(snapshot);
        });
    };
    NewCustomerRun::Status status = [self, generation](const std::optional<std::string>& text) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, generation, text] {
            if (self && self->generation_ == generation) {
                self->workflowStatus_ = text;
                Q_EMIT self->quoteChanged();
            }
        });
    };
    auto call = startOnThreadPool([client, context, record, status, clock, state, stop] {
        NewCustomerRun run(*client, context, record, status, *clock);
        return run.run(state, stop);
    });
    auto got = co_await call;
    // Not `stale()`: a stop may come after the run has already made something, and an outcome that
    // ended otherwise than `stopped` must still be recorded.
    if (guard.outdated()) co_return;
    // The run reports its own failures; nothing else is thrown but a fault of the thread pool.
    NewCustomerRun::Outcome outcome;
    if (!blocking::failure(got)) outcome = std::move(blocking::value(got));
    if (outcome.end == NewCustomerRun::End::stopped) co_return;
    self->newCustomerRecorded(outcome.state);
    // A number already on the sheet wins; the one Books gave only fills an empty field, and is
    // remembered as automatic.
    if (outcome.createdNumber && !outcome.createdNumber->empty() && self->sheet_.number.empty()) {
        self->automaticNumber_ = *outcome.createdNumber;
        self->sheet_.number = *outcome.createdNumber;
    }
    // Asked apart from how the run ended, so a quote that was made is kept even when the run did
    // not complete. The revision is read now, after the recorded draft was put in place, and not
    // taken from the start as in `createEstimate`.
    if (outcome.created) {
        self->landingUndo_ = true;
        self->setCreatedEstimate(outcome.created);
        self->landingUndo_ = false;
        self->createdRevision_ = self->revision_;
    }
    self->setIsCreating(false);
    if (outcome.end == NewCustomerRun::End::completed) {
        self->workflowStatus_ = "Customer, deal, and quote created";
        self->setNotice(outcome.notice);
        if (self->onOpenCreated) self->onOpenCreated(*outcome.created);
        if (self->onStatus) self->onStatus(outcome.notice);
    } else {
        self->workflowStatus_.reset();
        self->setNotice(outcome.notice);
    }
    Q_EMIT self->quoteChanged();
}

// Lands both the checkpoints during a run and its final state. A snapshot without `usesDefaultTax`
// keeps the present choice, while the pending tax customer is overwritten even by none.
void QuoteModel::newCustomerRecorded(const NewCustomerQuoteSnapshot& state)
{
    setNewCustomerProgress(state.progress);
    setDraft(state.draft);
    pendingCustomerTaxDefaultsForID_ = state.pendingTaxCustomerID;
    usesDefaultTax_ = state.usesDefaultTax.value_or(usesDefaultTax_);
    endUndo();
}

}  // namespace tarnel
