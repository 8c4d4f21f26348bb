/*
 * Reads the quote's Zoho Books references in a fixed order: items, taxes, exemptions, locations,
 * then price lists. sync() starts a coroutine, read(), which makes the Books calls on the thread
 * pool, hands each answer to the quote and notes a failure without giving up the rest. isSyncing_
 * bars a second run, lastSync_ drives isDue() and lastAttempt_ feeds the check on trying again.
 * The run may be stopped or its object destroyed during an await, so the guard is asked after each
 * one.
 */
#include "app/models/quote/QuoteReferenceSync.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"

#include "core/common/Format.h"
#include "core/quoteediting/QuoteReferenceSync.h"
#include "core/zoho/ZohoClient.h"

#include <QCoroFuture>

namespace tarnel {
namespace {

// How long references read stay fresh before showing the quote reads them again.
constexpr double referenceAgeSeconds = 1800;

// Rethrows to learn the type, so `failure` must not be null; read() tests that before it calls
// note().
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

QuoteReferenceSync::QuoteReferenceSync(Quote quote, Clock& clock, QObject* parent)
    : QObject(parent), quote_(std::move(quote)), clock_(&clock)
{
}

QuoteReferenceSync::~QuoteReferenceSync() { cancelTask(task_); }

void QuoteReferenceSync::cancel() { cancelTask(task_); }

void QuoteReferenceSync::stop()
{
    // cancel() alone leaves isSyncing_ as it was, and sync() refuses to start while it is true;
    // this clears it and announces it too.
    cancelTask(task_);
    setIsSyncing(false);
}

void QuoteReferenceSync::forget()
{
    // Set directly, without busyChanged, so the caller has to announce the change. With lastSync_
    // empty, isDue() answers true.
    isSyncing_ = false;
    lastSync_.reset();
    lastAttempt_.reset();
}

void QuoteReferenceSync::setIsSyncing(bool value)
{
    if (isSyncing_ == value) return;
    isSyncing_ = value;
    quote_.busyChanged();
}

bool QuoteReferenceSync::isDue() const
{
    // The test is strict: with a last sync at second 1000, 2800 is not yet due and 2801 is. A time
    // given to loaded() counts like a sync made here.
    return !lastSync_ || clock_->now().referenceSeconds - lastSync_->referenceSeconds > referenceAgeSeconds;
}

std::string QuoteReferenceSync::summary() const
{
    if (isSyncing_) return "Syncing Books items, price lists, taxes, exemptions, and locations…";
    if (!lastSync_) return "Zoho Books quote choices have not synced yet.";
    return "Zoho Books quote choices synced " + dateAndTimeText(*lastSync_, Format::currentLocale());
}

void QuoteReferenceSync::sync(bool force)
{
    if (isSyncing_ || !quote_.canSync()) return;
    if (!referencesync::startIsDue(force, clock_->now(), lastAttempt_)) return;
    setIsSyncing(true);
    // Set before the outcome is known, so a failed or stopped run counts as a try too.
    lastAttempt_ = clock_->now();
    quote_.clearNotice();
    // read() takes the region by value because this local ends with sync() while the coroutine
    // goes on; the snapshot then carries the region the run began with.
    const ZohoRegion region = quote_.region();
    task_ = ModelTask::start([&](std::stop_token stop) { return read(region, stop); });
}

// Returns normally whether pricing ended or the run went stale, so the caller must ask its own
// guard afterwards. It loops because new pricing may have begun by the time the awaited one ends.
QCoro::Task<> QuoteReferenceSync::waitOutPricing()
{
    const StaleGuard<QuoteReferenceSync> guard(this);
    while (!guard.stale()) {
        const std::optional<QFuture<void>> pricing = guard->quote_.pricingUnderWay();
        if (!pricing) break;
        QFuture<void> ended = *pricing;
        co_await ended;
    }
}

QCoro::Task<> QuoteReferenceSync::read(ZohoRegion region, std::stop_token stop)
{
    const StaleGuard<QuoteReferenceSync> guard(this, stop);
    std::shared_ptr<ZohoClient> client = quote_.client();
    const std::string organizationID = quote_.organizationID();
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
        // Items wait for pricing that holds the quote, as do locations and the final reconciling;
        // taxes, exemptions and price lists go in at once.
        auto pricingDone = waitOutPricing();
        co_await pricingDone;
        if (guard.stale()) co_return;
        guard->quote_.takeItems(referencesync::keptItems(std::move(blocking::value(items))));
        ++loaded;
    }

    auto taxesCall =
        startOnThreadPool([client, organizationID, stop] { return client->booksTaxes(organizationID, stop); });
    auto taxes = co_await taxesCall;
    if (guard.stale()) co_return;
    // Kept for reconcileTaxes, which is told which of the two lists was read in this run.
    const bool didSyncTaxes = !blocking::failure(taxes);
    if (auto failure = blocking::failure(taxes)) {
        note("taxes: ", failure);
    } else {
        guard->quote_.takeTaxes(referencesync::keptTaxes(std::move(blocking::value(taxes))));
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
        guard->quote_.takeExemptions(referencesync::keptExemptions(std::move(blocking::value(exemptions))));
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
        guard->quote_.takeLocations(referencesync::keptLocations(std::move(blocking::value(locations))));
        ++loaded;
    }

    // The Planwright's price lists when it has them, Books' own otherwise.
    std::optional<std::vector<BooksPriceList>> priceLists;
    std::exception_ptr priceListFailure;
    if (const PriceListReader& planwrightPriceLists = guard->quote_.planwrightPriceLists()) {
        auto planwrightCall = outcomeOf(planwrightPriceLists(organizationID));
        auto planwright = co_await planwrightCall;
        // The Planwright's answer may come after a reset or after the model went away.
        if (guard.stale()) co_return;
        priceListFailure = blocking::failure(planwright);
        if (!priceListFailure) priceLists = std::move(blocking::value(planwright));
    }
    // Three cases: a list from the Planwright, even an empty one, is used; no list falls through
    // to Books; a failure is noted and Books is not asked.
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
        guard->quote_.takePriceLists(referencesync::sortedPriceLists(std::move(*priceLists)));
        ++loaded;
    }

    auto pricingDone = waitOutPricing();
    co_await pricingDone;
    if (guard.stale()) co_return;
    guard->quote_.reconcileTaxes(didSyncTaxes, didSyncExemptions);
    // One part out of five is enough to move lastSync_ and save; with none, isDue() goes on
    // counting from the earlier time.
    if (loaded > 0) {
        guard->lastSync_ = guard->clock_->now();
        try {
            // A failed save is dropped: the quote already holds the references, and the notice and
            // the end of the run must still follow.
            guard->quote_.save(guard->quote_.snapshot(organizationID, region, *guard->lastSync_));
        } catch (const std::exception&) {
        }
    }
    if (auto message = referencesync::failureNotice(failures)) guard->quote_.addNotice(*message);
    guard->setIsSyncing(false);
}

}  // namespace tarnel

#include "moc_QuoteReferenceSync.cpp"
