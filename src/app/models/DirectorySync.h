#pragma once

#include "app/models/Blocking.h"
#include "app/models/Directory.h"
#include "app/models/Failures.h"
#include "app/models/KeyWait.h"
#include "app/models/ModelTask.h"
#include "app/models/StaleGuard.h"
#include "core/catalog/Organization.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Clock.h"
#include "core/common/Date.h"
#include "core/common/Error.h"
#include "core/common/TarnelError.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace tarnel {

class ZohoClient;

// The Zoho side of a directory synced from Zoho: the list sync when the mode is shown and the
// directory is old, the selected record's read a moment after it is selected, the snapshot that
// keeps the list between runs, the notice of a failed sync and whether the account lacks access.
// The directory that owns it merges what arrives; answers of an older generation of the directory
// are dropped, and of one record only an answer newer than the one kept is told as a failure.
template <class Record>
class DirectorySync {
public:
    // A sync starts on showing when the list is older than this and the last start older than
    // `syncAttemptSeconds`; a record read in detail less than `freshSeconds` ago is not read again.
    static constexpr double syncAgeSeconds = 1800;
    static constexpr double syncAttemptSeconds = 60;
    static constexpr double freshSeconds = 30;

    // The calls that read the records, and the refusal that tells the account lacks access to them.
    struct Endpoint {
        std::function<std::vector<Record>(ZohoClient&, const std::string& organizationID, std::stop_token)> list;
        std::function<Record(ZohoClient&, const std::string& id, const std::string& organizationID, std::stop_token)>
            detail;
        TarnelError::Case accessRequired;
        // A read of the selected record that runs is kept, not started again, by an unforced refresh.
        bool keepsRunningRead = false;
    };

    struct Snapshot {
        std::vector<Record> records;
        Date syncedAt;
    };
    // The snapshot of one organization and region: nothing when none is kept; a save throws the
    // sentence of its failure.
    struct Store {
        std::function<std::optional<Snapshot>(const std::string& organizationID, ZohoRegion)> load;
        std::function<void(const std::string& organizationID, ZohoRegion, const std::vector<Record>&, Date)> save;
    };

    // What the directory does with what arrives.
    class Owner {
    public:
        // Lays the synced list over the directory (edits saved since `started` stay) and gives the
        // list as it now is, for the snapshot.
        virtual const std::vector<Record>& syncAnswered(std::vector<Record> answer, Date started) = 0;
        // The sync ended, however it ended.
        virtual void syncEnded() {}
        virtual void detailAnswered(Record record, long long request) = 0;
        // When the record was last read in detail; none when it never was.
        virtual std::optional<Date> detailFetchedAt(const std::string& id) const = 0;

    protected:
        ~Owner() = default;
    };

    DirectorySync(Directory& directory, Owner& owner, Endpoint endpoint, Store store, Clock& clock, double detailPause)
        : directory_(directory), owner_(owner), endpoint_(std::move(endpoint)), store_(std::move(store)),
          clock_(clock), detailPause_(detailPause)
    {
    }
    ~DirectorySync() { stop(); }
    DirectorySync(const DirectorySync&) = delete;
    DirectorySync& operator=(const DirectorySync&) = delete;

    // The client and organization to read from; the snapshot kept for them, if any.
    std::optional<Snapshot> configure(std::shared_ptr<ZohoClient> client, std::optional<Organization> organization,
                                      ZohoRegion region)
    {
        client_ = std::move(client);
        organization_ = std::move(organization);
        region_ = region;
        if (!organization_) return std::nullopt;
        std::optional<Snapshot> snapshot = store_.load(organization_->id, region_);
        if (snapshot) lastSync_ = snapshot->syncedAt;
        return snapshot;
    }

    // Stops the jobs and forgets the client, the organization and every state.
    void reset()
    {
        stop();
        client_.reset();
        organization_.reset();
        region_ = ZohoRegion::us;
        isDemo_ = false;
        visible_ = false;
        isSyncing_ = false;
        isRefreshing_ = false;
        lastSync_.reset();
        lastAttempt_ = distantPast();
        notice_.reset();
        detailError_.reset();
        needsAccess_ = false;
        requests_.clear();
        kept_.clear();
    }

    // Demo data, synced now: nothing is read.
    void useDemo()
    {
        isDemo_ = true;
        lastSync_ = clock_.now();
    }

    const std::shared_ptr<ZohoClient>& client() const { return client_; }
    const std::optional<Organization>& organization() const { return organization_; }
    ZohoRegion region() const { return region_; }
    bool canRead() const { return !isDemo_ && client_ && organization_; }
    bool isDemo() const { return isDemo_; }
    bool isVisible() const { return visible_; }
    bool isSyncing() const { return isSyncing_; }
    bool isRefreshing() const { return isRefreshing_; }
    const std::optional<Date>& lastSync() const { return lastSync_; }
    const std::optional<std::string>& notice() const { return notice_; }
    void setNotice(std::optional<std::string> notice) { notice_ = std::move(notice); }
    const std::optional<std::string>& detailError() const { return detailError_; }
    bool needsAccess() const { return needsAccess_; }
    // How many times the account was refused these records.
    std::int64_t accessRefusals() const { return accessRefusals_; }
    bool isStale() const { return !lastSync_ || clock_.now().secondsSince(*lastSync_) > syncAgeSeconds; }

    // The numbers of the reads of one record: the next one's, and the latest one kept.
    long long nextRequest(const std::string& id) { return ++requests_[id]; }
    long long lastRequest(const std::string& id) { return requests_[id]; }
    long long keptRequest(const std::string& id) const
    {
        const auto kept = kept_.find(id);
        return kept == kept_.end() ? 0 : kept->second;
    }
    // Whether an answer of that read is newer than the one kept, which it then becomes.
    bool keep(const std::string& id, long long request)
    {
        if (request <= keptRequest(id)) return false;
        kept_[id] = request;
        return true;
    }

    // Saves the directory as it is now under the last sync's date; a failed save is left to the
    // next sync.
    void saveSnapshot(const std::vector<Record>& records) const
    {
        if (!organization_ || !lastSync_) return;
        try {
            store_.save(organization_->id, region_, records, *lastSync_);
        } catch (const std::exception&) {
            // The change stays in memory; the next sync brings the snapshot up to date.
        }
    }

    // Showing and hiding the mode, and the application's 30-second timer.
    void shown()
    {
        visible_ = true;
        if (isDemo_) return;
        syncIfStale();
        refreshSelected(false);
    }
    void hidden()
    {
        visible_ = false;
        cancelDetail();
        Q_EMIT directory_.stateChanged();
    }
    void refreshVisible()
    {
        if (visible_) refreshSelected(false);
    }
    void syncIfStale()
    {
        if (isDemo_) return;
        if (isStale() && clock_.now().secondsSince(lastAttempt_) > syncAttemptSeconds) sync();
    }

    // A sync, unless one runs or it cannot run.
    void sync()
    {
        if (isSyncing_ || !canRead()) return;
        isSyncing_ = true;
        const Date started = clock_.now();
        lastAttempt_ = started;
        notice_.reset();
        needsAccess_ = false;
        Q_EMIT directory_.stateChanged();
        syncTask_ = ModelTask::start([&](std::stop_token stop) {
            return runSync(client_, *organization_, region_, started, std::move(stop));
        });
    }

    // Reads the selected record unless it is fresh or access was refused; forced, whenever a read
    // can run at all.
    void refreshSelected(bool force)
    {
        const std::optional<std::string>& id = directory_.selectedID();
        if (!id || !canRead()) return;
        if (!force) {
            if (needsAccess_ || (endpoint_.keepsRunningRead && isRefreshing_)) return;
            const std::optional<Date> fetched = owner_.detailFetchedAt(*id);
            if (fetched && clock_.now().secondsSince(*fetched) < freshSeconds) return;
        }
        cancelTask(detailTask_);
        isRefreshing_ = true;
        detailError_.reset();
        Q_EMIT directory_.stateChanged();
        detailTask_ = ModelTask::start(
            [&](std::stop_token stop) { return readDetail(client_, organization_->id, *id, std::move(stop)); });
    }

    // Stops the selected record's read: the selection moved or the mode was hidden.
    void cancelDetail()
    {
        cancelTask(detailTask_);
        isRefreshing_ = false;
    }
    void clearDetailError() { detailError_.reset(); }

    // A refusal of the account's access to these records, counted.
    void noteFailure(const std::exception_ptr& failure)
    {
        if (Failures::isCase(failure, endpoint_.accessRequired)) {
            needsAccess_ = true;
            ++accessRefusals_;
        }
    }
    void accessGranted() { needsAccess_ = false; }

private:
    static Date distantPast() { return Date::fromReferenceSeconds(-63'113'904'000.0); }

    void stop()
    {
        cancelTask(syncTask_);
        cancelTask(detailTask_);
    }

    QCoro::Task<> runSync(std::shared_ptr<ZohoClient> client, Organization organization, ZohoRegion region,
                          Date started, std::stop_token stop)
    {
        const StaleGuard<Directory> guard(&directory_, stop);
        auto call = startOnThreadPool([endpoint = endpoint_.list, client, id = organization.id, stop] {
            return endpoint(*client, id, stop);
        });
        auto got = co_await call;
        if (guard.stale()) co_return;
        std::exception_ptr failure = blocking::failure(got);
        if (!failure) {
            try {
                lastSync_ = clock_.now();
                const std::vector<Record>& kept = owner_.syncAnswered(std::move(blocking::value(got)), started);
                store_.save(organization.id, region, kept, *lastSync_);
                if (visible_) refreshSelected(false);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (failure && kindOf(failure) != ErrorKind::cancelled) {
            notice_ = Failures::sentence(failure);
            noteFailure(failure);
        }
        isSyncing_ = false;
        Q_EMIT directory_.stateChanged();
        owner_.syncEnded();
    }

    QCoro::Task<> readDetail(std::shared_ptr<ZohoClient> client, std::string organizationID, std::string id,
                             std::stop_token stop)
    {
        const StaleGuard<Directory> guard(&directory_, stop);
        // Quick changes of the selection send one read: the one where the selection stops.
        auto pause = outcomeOf(pauseUnlessStopped(clock_, detailPause_, stop));
        auto paused = co_await pause;
        if (guard.stale() || blocking::failure(paused)) co_return;
        const long long request = nextRequest(id);
        auto call = startOnThreadPool([endpoint = endpoint_.detail, client, id, organizationID, stop] {
            return endpoint(*client, id, organizationID, stop);
        });
        auto got = co_await call;
        if (guard.stale() || directory_.selectedID() != id) co_return;
        const std::exception_ptr failure = blocking::failure(got);
        isRefreshing_ = false;
        if (failure) {
            if (kindOf(failure) != ErrorKind::cancelled && request > keptRequest(id)) {
                detailError_ = "Could not refresh. " + Failures::sentence(failure);
                noteFailure(failure);
            }
            Q_EMIT directory_.stateChanged();
            co_return;
        }
        needsAccess_ = false;
        Q_EMIT directory_.stateChanged();
        owner_.detailAnswered(std::move(blocking::value(got)), request);
    }

    Directory& directory_;
    Owner& owner_;
    Endpoint endpoint_;
    Store store_;
    Clock& clock_;
    double detailPause_;

    std::shared_ptr<ZohoClient> client_;
    std::optional<Organization> organization_;
    ZohoRegion region_ = ZohoRegion::us;
    bool isDemo_ = false;
    bool visible_ = false;
    bool isSyncing_ = false;
    bool isRefreshing_ = false;
    std::optional<Date> lastSync_;
    Date lastAttempt_ = distantPast();
    std::optional<std::string> notice_;
    std::optional<std::string> detailError_;
    bool needsAccess_ = false;
    std::int64_t accessRefusals_ = 0;
    std::map<std::string, long long> requests_;
    std::map<std::string, long long> kept_;
    std::optional<ModelTask> syncTask_;
    std::optional<ModelTask> detailTask_;
};

}  // namespace tarnel
