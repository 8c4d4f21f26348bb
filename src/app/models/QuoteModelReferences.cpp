// The quote's Books references: items, taxes, exemptions, locations and price lists read in one
// background sync, applied to the quote and kept on disk for the next start.
#include "app/models/Blocking.h"
#include "app/models/QuoteModel.h"

#include "core/quoteediting/QuoteBooksMapping.h"
#include "core/quoteediting/QuoteReferenceSync.h"
#include "core/zoho/ZohoClient.h"

#include <QCoroTimer>
#include <QPointer>

#include <chrono>

namespace tarnel {
namespace {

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
    if (isNewCustomer_) syncCRMPipelines(force);
    if (isDemo_ || isSyncing_ || hasCreatedCurrentDraft() || !canEditDraft() || !client_ || !booksOrganization_) return;
    if (!referencesync::startIsDue(force, clock_->now(), lastAttempt_)) return;
    setIsSyncing(true);
    lastAttempt_ = clock_->now();
    setNotice(std::nullopt);
    syncTask_ = QuoteTask::start([&](std::stop_token stop) { return readReferences(generation_, region_, stop); });
}

QCoro::Task<> QuoteModel::waitOutPricing(std::string generation)
{
    QPointer<QuoteModel> self(this);
    while (self && self->generation_ == generation && self->isPricing_)
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
}

QCoro::Task<> QuoteModel::readReferences(std::string generation, ZohoRegion region, std::stop_token stop)
{
    QPointer<QuoteModel> self(this);
    std::shared_ptr<ZohoClient> client = client_;
    const std::string organizationID = booksOrganization_->id;
    std::vector<std::string> failures;
    int loaded = 0;
    auto note = [&failures](const char* label, const std::exception_ptr& failure) {
        failures.push_back(label + referenceFailureText(failure));
    };
    // Each list is read into a local declared outside the try: GCC 12 may destroy coroutine locals
    // declared inside one twice.
    std::optional<std::vector<BooksQuoteItem>> items;
    std::optional<std::vector<BooksTax>> taxes;
    std::optional<std::vector<BooksTaxExemption>> exemptions;
    std::optional<std::vector<BooksLocation>> locations;
    std::optional<std::vector<BooksPriceList>> priceLists;
    std::exception_ptr failure;

    try {
        auto itemsTask =
            onThreadPool([client, organizationID, stop] { return client->booksItems(organizationID, stop); });
        items = co_await std::move(itemsTask);
    } catch (...) {
        failure = std::current_exception();
    }
    if (stop.stop_requested() || !self) co_return;
    if (failure) {
        note("items: ", failure);
    } else {
        {
            auto pricingDone = waitOutPricing(generation);
            co_await std::move(pricingDone);
        }
        if (!self || self->generation_ != generation) co_return;
        self->setBooksItems(referencesync::keptItems(std::move(*items)));
        self->remapLinesToBooksItems();
        ++loaded;
    }

    failure = nullptr;
    try {
        auto taxesTask =
            onThreadPool([client, organizationID, stop] { return client->booksTaxes(organizationID, stop); });
        taxes = co_await std::move(taxesTask);
    } catch (...) {
        failure = std::current_exception();
    }
    if (stop.stop_requested() || !self || self->generation_ != generation) co_return;
    const bool didSyncTaxes = !failure;
    if (failure) {
        note("taxes: ", failure);
    } else {
        self->setTaxes(referencesync::keptTaxes(std::move(*taxes)));
        ++loaded;
    }

    failure = nullptr;
    try {
        auto exemptionsTask =
            onThreadPool([client, organizationID, stop] { return client->booksTaxExemptions(organizationID, stop); });
        exemptions = co_await std::move(exemptionsTask);
    } catch (...) {
        failure = std::current_exception();
    }
    if (stop.stop_requested() || !self || self->generation_ != generation) co_return;
    const bool didSyncExemptions = !failure;
    if (failure) {
        note("tax exemptions: ", failure);
    } else {
        self->setTaxExemptions(referencesync::keptExemptions(std::move(*exemptions)));
        ++loaded;
    }

    failure = nullptr;
    try {
        auto locationsTask =
            onThreadPool([client, organizationID, stop] { return client->booksLocations(organizationID, stop); });
        locations = co_await std::move(locationsTask);
    } catch (...) {
        failure = std::current_exception();
    }
    if (stop.stop_requested() || !self) co_return;
    if (failure) {
        note("locations: ", failure);
    } else {
        {
            auto pricingDone = waitOutPricing(generation);
            co_await std::move(pricingDone);
        }
        if (!self || self->generation_ != generation) co_return;
        self->setLocations(referencesync::keptLocations(std::move(*locations)));
        if (self->chooseDefaultLocation()) {
            self->markEdited();
            self->endUndo();
        }
        ++loaded;
    }

    failure = nullptr;
    try {
        if (self->planwrightPriceLists) {
            auto planwrightTask = self->planwrightPriceLists(organizationID);
            priceLists = co_await std::move(planwrightTask);
        }
        // The Planwright's answer may come after a reset or after the model went away.
        if (stop.stop_requested() || !self || self->generation_ != generation) co_return;
        if (!priceLists) {
            auto booksTask =
                onThreadPool([client, organizationID, stop] { return client->booksPriceLists(organizationID, stop); });
            priceLists = co_await std::move(booksTask);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (stop.stop_requested() || !self || self->generation_ != generation) co_return;
    if (failure) {
        note("price lists: ", failure);
    } else {
        self->setPriceLists(referencesync::sortedPriceLists(std::move(*priceLists)));
        ++loaded;
    }

    auto pricingDone = waitOutPricing(generation);
    co_await std::move(pricingDone);
    if (!self || self->generation_ != generation) co_return;
    self->reconcileCustomerTaxSelection(didSyncTaxes, didSyncExemptions);
    if (loaded > 0) {
        self->lastSync_ = self->clock_->now();
        QuoteReferenceSnapshot snapshot{organizationID,    region,           {},
                                        self->booksItems_, self->taxes_,     self->taxExemptions_,
                                        self->locations_,  *self->lastSync_, self->priceLists_};
        try {
            if (self->storage_.saveReferences) self->storage_.saveReferences(snapshot);
        } catch (const std::exception&) {
        }
    }
    if (auto message = referencesync::failureNotice(failures))
        self->setNotice(self->notice_ ? *self->notice_ + " " + *message : *message);
    self->setIsSyncing(false);
}

void QuoteModel::applyBooksMappings(QuoteDraft& draft) const { tarnel::applyBooksMappings(draft, booksItems_); }

void QuoteModel::remapLinesToBooksItems()
{
    QuoteDraft mapped = draft_;
    applyBooksMappings(mapped);
    if (mapped == draft_) return;
    const auto lineIDs = referencesync::newlyMappedLines(draft_, mapped, preservedRateLineIDs_);
    if (mapped.priceList && !lineIDs.empty()) {
        commitPrices(std::move(mapped), lineIDs, {}, std::nullopt, {}, true, {});
        return;
    }
    setDraft(std::move(mapped));
    markEdited();
    endUndo();
}

}  // namespace tarnel
