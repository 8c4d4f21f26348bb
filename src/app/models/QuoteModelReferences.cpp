// The quote's Books references: items, taxes, exemptions, locations and price lists read in one
// background sync, applied to the quote and kept on disk for the next start.
#include "app/models/Blocking.h"
#include "app/models/QuoteModel.h"
#include "app/models/StaleGuard.h"

#include "core/quoteediting/QuoteBooksMapping.h"
#include "core/quoteediting/QuoteReferenceSync.h"
#include "core/zoho/ZohoClient.h"

#include <QCoroFuture>

namespace tarnel {
namespace {

// Turns a stored exception into text by throwing it again, the standard way to reach its message.
// The pointer must not be null; readReferences calls this just after finding a failure.
std::string referenceFailureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Something went wrong.";
    }
}

}  // namespace

void QuoteModel::syncReferences(bool force)
{
    // Pipelines are requested ahead of the checks below because syncCRMPipelines has its own
    // conditions, and a running Books sync need not hold it back.
    if (isNewCustomer_) syncCRMPipelines(force);
    if (isDemo_ || isSyncing_ || hasCreatedCurrentDraft() || !canEditDraft() || !client_ || !booksOrganization_) return;
    if (!referencesync::startIsDue(force, clock_->now(), lastAttempt_)) return;
    setIsSyncing(true);
    lastAttempt_ = clock_->now();
    setNotice(std::nullopt);
    syncTask_ = ModelTask::start([&](std::stop_token stop) { return readReferences(region_, stop); });
}

// Waits until no pricing run is active. The conditions are tested again after each wait because
// another run may have begun meanwhile, and a stale model ends the loop.
QCoro::Task<> QuoteModel::waitOutPricing()
{
    const StaleGuard<QuoteModel> guard(this);
    while (!guard.stale() && guard->isPricing_ && guard->pricingTask_ && !guard->pricingTask_->isFinished()) {
        QFuture<void> ended = guard->pricingTask_->ended();
        co_await ended;
    }
}

// Reads the five lists one after another. A failed list is noted and the next one is still read,
// so one refusal does not cost the rest. The organization ID is fixed at the start and used
// throughout.
QCoro::Task<> QuoteModel::readReferences(ZohoRegion region, std::stop_token stop)
{
    const StaleGuard<QuoteModel> guard(this, stop);
    std::shared_ptr<ZohoClient> client = client_;
    const std::string organizationID = booksOrganization_->id;
    std::vector<std::string> failures;
    int loaded = 0;
    auto note = [&failures](const char* label, const std::exception_ptr& failure) {
        failures.push_back(label + referenceFailureText(failure));
    };

    auto itemsCall =
        startOnThreadPool([client, organizationID, stop] { return client->booksItems(organizationID, stop); });
    auto items = co_await itemsCall;
    if (guard.stopped() || guard.gone()) co_return;
    if (auto failure = blocking::failure(items)) {
        note("items: ", failure);
    } else {
        // New items can remap lines and set off repricing, so a pricing run in progress must end
        // first. The wait is itself a suspension, hence the staleness check after it.
        auto pricingDone = waitOutPricing();
        co_await pricingDone;
        if (guard.stale()) co_return;
        guard->setBooksItems(referencesync::keptItems(std::move(blocking::value(items))));
        // Has to follow setBooksItems, since the mapping reads the stored items.
        guard->remapLinesToBooksItems();
        ++loaded;
    }

    auto taxesCall =
        startOnThreadPool([client, organizationID, stop] { return client->booksTaxes(organizationID, stop); });
    auto taxes = co_await taxesCall;
    if (guard.stale()) co_return;
    // Remembered for reconcileCustomerTaxSelection at the end, which is told whether taxes and
    // exemptions were really refreshed in this run.
    const bool didSyncTaxes = !blocking::failure(taxes);
    if (auto failure = blocking::failure(taxes)) {
        note("taxes: ", failure);
    } else {
        guard->setTaxes(referencesync::keptTaxes(std::move(blocking::value(taxes))));
        ++loaded;
    }

    auto exemptionsCall =
        startOnThreadPool([client, organizationID, stop] { return client->booksTaxExemptions(organizationID, stop); });
    auto exemptions = co_await exemptionsCall;
    if (guard.stale()) co_return;
    const bool didSyncExemptions = !blocking::failure(exemptions);
    if (auto failure = blocking::failure(exemptions)) {
        note("tax exemptions: ", failure);
    } else {
        guard->setTaxExemptions(referencesync::keptExemptions(std::move(blocking::value(exemptions))));
        ++loaded;
    }

    auto locationsCall =
        startOnThreadPool([client, organizationID, stop] { return client->booksLocations(organizationID, stop); });
    auto locations = co_await locationsCall;
    if (guard.stopped() || guard.gone()) co_return;
    if (auto failure = blocking::failure(locations)) {
        note("locations: ", failure);
    } else {
        auto pricingDone = waitOutPricing();
        co_await pricingDone;
        if (guard.stale()) co_return;
        guard->setLocations(referencesync::keptLocations(std::move(blocking::value(locations))));
        // A default location changes the quote without the user having asked, so the quote is
        // marked edited and the undo history is ended at this point.
        if (guard->chooseDefaultLocation()) {
            guard->markEdited();
            guard->endUndo();
        }
        ++loaded;
    }

    // The Planwright's price lists when it has them, Books' own otherwise.
    std::optional<std::vector<BooksPriceList>> priceLists;
    std::exception_ptr priceListFailure;
    if (guard->planwrightPriceLists) {
        auto planwrightCall = outcomeOf(guard->planwrightPriceLists(organizationID));
        auto planwright = co_await planwrightCall;
        // The Planwright's answer may come after a reset or after the model went away.
        if (guard.stale()) co_return;
        priceListFailure = blocking::failure(planwright);
        if (!priceListFailure) priceLists = std::move(blocking::value(planwright));
    }
    // Books is asked when no Planwright source is set or when it answered without a list. A
    // Planwright failure does not lead here; it is noted as the price list failure.
    if (!priceListFailure && !priceLists) {
        auto booksCall =
            startOnThreadPool([client, organizationID, stop] { return client->booksPriceLists(organizationID, stop); });
        auto books = co_await booksCall;
        if (guard.stale()) co_return;
        priceListFailure = blocking::failure(books);
        if (!priceListFailure) priceLists = std::move(blocking::value(books));
    }
    if (priceListFailure) {
        note("price lists: ", priceListFailure);
    } else {
        guard->setPriceLists(referencesync::sortedPriceLists(std::move(*priceLists)));
        ++loaded;
    }

    auto pricingDone = waitOutPricing();
    co_await pricingDone;
    if (guard.stale()) co_return;
    guard->reconcileCustomerTaxSelection(didSyncTaxes, didSyncExemptions);
    // One list read is enough to save. If just the taxes came through, the snapshot holds the
    // fresh taxes beside the items, exemptions, locations and price lists the model already had.
    // With none read, the last sync time and the saved file stay as they were.
    if (loaded > 0) {
        guard->lastSync_ = guard->clock_->now();
        QuoteReferenceSnapshot snapshot{organizationID,
                                        region,
                                        {},
                                        guard->booksItems_,
                                        guard->taxes_,
                                        guard->taxExemptions_,
                                        guard->locations_,
                                        *guard->lastSync_,
                                        guard->priceLists_};
        // A failed save is ignored on purpose: the lists are already in use in the model, and the
        // disk copy merely serves a later start.
        try {
            if (guard->storage_.saveReferences) guard->storage_.saveReferences(snapshot);
        } catch (const std::exception&) {
        }
    }
    // Failures are appended to a notice that may have appeared during the sync, so that neither
    // message hides the other.
    if (auto message = referencesync::failureNotice(failures))
        guard->setNotice(guard->notice_ ? *guard->notice_ + " " + *message : *message);
    guard->setIsSyncing(false);
}

void QuoteModel::applyBooksMappings(QuoteDraft& draft) const { tarnel::applyBooksMappings(draft, booksItems_); }

// Applies the current Books items to a copy of the draft and compares. An unchanged draft returns
// early, so a routine sync neither marks the quote edited nor ends its undo history.
void QuoteModel::remapLinesToBooksItems()
{
    QuoteDraft mapped = draft_;
    applyBooksMappings(mapped);
    if (mapped == draft_) return;
    const auto lineIDs = referencesync::newlyMappedLines(draft_, mapped, preservedRateLineIDs_);
    // With a price list selected, newly mapped lines may need other rates, so the draft goes
    // through commitPrices with those lines. Otherwise the mapping is stored directly.
    if (mapped.priceList && !lineIDs.empty()) {
        commitPrices(std::move(mapped), lineIDs, {}, std::nullopt, {}, true, {});
        return;
    }
    setDraft(std::move(mapped));
    markEdited();
    endUndo();
}

}  // namespace tarnel
