/*
 * Runs the catalog sync as a coroutine that fetches on a pool thread, hands the items to the taker
 * and turns a failure into a notice. Starting marks the sync as running and stamps the attempt,
 * which `due` later reads to space out automatic runs. A reset renews the generation, so a run
 * still waiting ends without touching the new state.
 */
#include "app/models/items/ItemCatalogSync.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "core/common/Error.h"
#include "core/planwright/TransportError.h"
#include "core/zoho/ZohoClient.h"

namespace tarnel {

ItemCatalogSync::ItemCatalogSync(ItemCatalogTaker& taker, Clock& clock, QObject* parent)
    : QObject(parent), taker_(taker), clock_(clock)
{
}

ItemCatalogSync::~ItemCatalogSync() { cancelTask(task_); }

bool ItemCatalogSync::due(const std::optional<Date>& lastSync) const
{
    // With the last sync 1801 seconds ago and the last attempt 61 seconds ago this is true; at
    // exactly 1800 or 60 it is not. A catalog never synced is stale at once but still waits out
    // the attempt spacing.
    const Date now = clock_.now();
    const bool stale = !lastSync || now.secondsSince(*lastSync) > ageSeconds;
    return stale && now.secondsSince(lastAttempt_) > attemptSeconds;
}

void ItemCatalogSync::start(ItemCatalogRequest request)
{
    if (syncing_) return;
    setSyncing(true);
    lastAttempt_ = clock_.now();
    setNotice(std::nullopt);
    task_ = ModelTask::start([&](std::stop_token stop) { return run(std::move(request), std::move(stop)); });
}

void ItemCatalogSync::reset()
{
    generation_ = Generation::fresh();
    cancelTask(task_);
    setSyncing(false);
    setNotice(std::nullopt);
    lastAttempt_ = Date::fromReferenceSeconds(-63'113'904'000.0);
}

QCoro::Task<> ItemCatalogSync::run(ItemCatalogRequest request, std::stop_token stop)
{
    const StaleGuard<ItemCatalogSync> guard(this, stop);
    auto call = startOnThreadPool([client = request.client, id = request.organization.id,
                                   includeComposite = request.includeComposite,
                                   stop] { return client->catalog(id, includeComposite, stop); });
    auto got = co_await call;
    // The object may have been destroyed during the wait, so this comes before any member is used.
    if (guard.gone()) co_return;
    std::exception_ptr failure = blocking::failure(got);
    if (!failure && guard.stopped())
        failure = std::make_exception_ptr(TransportError(TransportError::Code::cancelled));
    if (!failure && guard.outdated()) co_return;
    if (!failure) {
        try {
            taker_.takeSyncedCatalog(request, std::move(blocking::value(got)));
            // Taking the catalog may itself cause a reset, after which the flag is no longer this
            // run's to clear.
            if (!guard.outdated()) setSyncing(false);
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // A cancelled run ends without a notice.
    if (kindOf(failure) != ErrorKind::cancelled && !guard.outdated()) setNotice(Failures::sentence(failure));
    if (!guard.outdated()) setSyncing(false);
}

void ItemCatalogSync::setSyncing(bool syncing)
{
    if (syncing == syncing_) return;
    syncing_ = syncing;
    Q_EMIT syncingChanged();
}

void ItemCatalogSync::setNotice(std::optional<std::string> notice)
{
    if (notice == notice_) return;
    notice_ = std::move(notice);
    Q_EMIT noticeChanged();
}

}  // namespace tarnel

#include "moc_ItemCatalogSync.cpp"
