// The reads of single records: the selected record's detail, a revealed record, and the re-reads
// that confirm a write.
#include "app/models/documents/DocumentModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/KeyWait.h"
#include "app/models/StaleGuard.h"
#include "core/common/Error.h"
#include "core/common/TarnelError.h"
#include "core/zoho/ZohoClient.h"

#include <algorithm>

namespace tarnel {

// MARK: the selected record's detail

std::optional<Date> DocumentModel::detailFetchedAt(const std::string& id) const
{
    // Empty when no detail is held for this id, even if the directory lists the record.
    const auto held = details_.find(id);
    return held == details_.end() ? std::nullopt : std::optional<Date>(held->second.fetchedAt);
}

// MARK: reveal

void DocumentModel::reveal(const std::string& id)
{
    cancelTask(revealTask_);
    revealID_.reset();
    revealError_.reset();
    // Query and filter are cleared before the search, so that a record they were hiding can be
    // found in results_.
    setQuery({});
    setStatusFilter({});
    const auto listed =
        std::find_if(results_.begin(), results_.end(), [&id](const DocumentRecord& record) { return record.id == id; });
    if (listed != results_.end()) {
        choose(*listed);
        return;
    }
    if (!sync_.canRead()) return;
    // Set before the read starts, since readRevealed compares it to see whether its failure still
    // concerns the record being revealed.
    revealID_ = id;
    // Taken before the read, so an edit saved at this moment or later outranks the answer.
    const Date started = clock_.now();
    revealTask_ = ModelTask::start(
        [&](std::stop_token stop) { return readRevealed(sync_.client(), sync_.organization()->id, id, started, std::move(stop)); });
    sync();
}

QCoro::Task<> DocumentModel::readRevealed(std::shared_ptr<ZohoClient> client, std::string organizationID,
                                          std::string id, Date started, std::stop_token stop)
{
    const StaleGuard<DocumentModel> guard(this, stop);
    auto call = startOnThreadPool([client, kind = kind_, id, organizationID, stop] {
        return client->documentDetail(kind, id, organizationID, stop);
    });
    auto got = co_await call;
    if (guard.stale()) co_return;
    if (const std::exception_ptr failure = blocking::failure(got)) {
        // Another reveal may have taken over, and this failure must not be shown as its own.
        if (kindOf(failure) == ErrorKind::cancelled || revealID_ != id) co_return;
        revealError_ = Failures::sentence(failure);
        reportReveal();
        co_return;
    }
    // An edit saved since the reveal began is newer than this answer.
    if (const auto saved = savedEdits_.find(id); saved != savedEdits_.end() && !(saved->second < started)) co_return;
    DocumentRecord answer = std::move(blocking::value(got));
    details_.insert_or_assign(id, answer);
    // The detail above took a copy, so the answer can be moved here. It goes in at the front, and
    // only if the directory lacks the record, which avoids a second row.
    if (!directoryRecord(id)) records_.insert(records_.begin(), std::move(answer));
    rebuildIndex();
}

void DocumentModel::reportReveal()
{
    // Holds the message back while a sync runs, since that may still bring the record, and while
    // another notice is showing.
    if (!revealID_ || !revealError_ || isSyncing() || directoryRecord(*revealID_) || notice()) return;
    std::string reason = *revealError_;
    if (!reason.ends_with('.')) reason += '.';
    sync_.setNotice("The new " + lowerSingular(kind_) + " is in Zoho Books, but Tarnel couldn't show it. " + reason +
                    " Sync to try again.");
    Q_EMIT stateChanged();
}

// MARK: confirming re-reads

void DocumentModel::confirm(const std::vector<std::string>& ids, bool uncertain)
{
    if (!sync_.canRead() || ids.empty()) return;
    // An id given twice starts a single run.
    const std::set<std::string> distinct(ids.begin(), ids.end());
    for (const std::string& id : distinct) {
        unconfirmed_.insert(id);
        // Remembers the latest request number so far. An uncertain save is cleared only by a kept
        // read with a higher one.
        confirmAfter_[id] = std::max(confirmAfter_[id], sync_.lastRequest(id));
        // settling_ counts uncertain runs and confirming_ counts runs of both sorts, as several
        // may overlap for one id.
        if (uncertain) ++settling_[id];
        ++confirming_[id];
        // Its handle is not kept: a reset ends it through the generation.
        ModelTask::start([&](std::stop_token stop) {
            return runConfirmation(sync_.client(), sync_.organization()->id, id, uncertain, std::move(stop));
        });
    }
    Q_EMIT stateChanged();
}

// Re-reads one record on a schedule of pauses. A certain run ends at its first successful read; an
// uncertain one goes through the whole schedule, as the write may still land between two reads.
QCoro::Task<> DocumentModel::runConfirmation(std::shared_ptr<ZohoClient> client, std::string organizationID,
                                             std::string id, bool uncertain, std::stop_token stop)
{
    const StaleGuard<DocumentModel> guard(this, stop);
    const std::vector<double> pauses = uncertain ? confirmSchedule_.uncertain : confirmSchedule_.certain;
    long long finalRequest = 0;
    bool finalFailed = true;
    bool settles = true;
    for (std::size_t place = 0; place < pauses.size(); ++place) {
        if (pauses[place] > 0) {
            auto pause = outcomeOf(pauseUnlessStopped(clock_, pauses[place], stop));
            co_await pause;
        }
        // Once the model is gone, no member may be touched, not even the counters.
        if (guard.gone()) co_return;
        // A certain run also stops when its id has left unconfirmed_ by other means, and then
        // leaves the notice as it is.
        if (guard.outdated() || (!uncertain && !unconfirmed_.contains(id))) {
            settles = false;
            break;
        }
        // Numbered before the read starts, so that keep can place the answer among other reads of
        // the same record.
        const long long request = sync_.nextRequest(id);
        auto call = startOnThreadPool([client, kind = kind_, id, organizationID, stop] {
            return client->documentDetail(kind, id, organizationID, stop);
        });
        auto got = co_await call;
        if (guard.gone()) co_return;
        if (!blocking::failure(got) && !guard.outdated()) {
            keep(std::move(blocking::value(got)), request);
            if (!uncertain) {
                settles = false;
                break;
            }
            // Only the last read of the schedule can vouch for an uncertain save. If three reads
            // are numbered 5, 6 and 7, finalRequest becomes 7, and it stays unset if that last one
            // fails.
            if (place + 1 == pauses.size()) {
                finalRequest = request;
                finalFailed = false;
            }
        }
    }
    // An outdated run leaves the counters and the notice alone.
    if (guard.outdated()) co_return;
    if (settles) {
        if (uncertain) {
            // With two uncertain runs on one id, the first to end takes the count from 2 to 1, and
            // the judgement below waits for the second.
            if (--settling_[id] <= 0) settling_.erase(id);
            if (!settling_.contains(id) && unconfirmed_.contains(id) && !finalFailed && confirmAfter_.contains(id)) {
                const long long kept = sync_.keptRequest(id);
                // The kept read must be this run's last one or later, and also newer than the
                // number noted when confirm was called.
                if (kept >= finalRequest && kept > confirmAfter_[id]) {
                    unconfirmed_.erase(id);
                    confirmAfter_.erase(id);
                }
            }
        }
        // The notice names this record if it is still unconfirmed with no uncertain run left, and
        // is cleared once no record is unconfirmed.
        if (unconfirmed_.contains(id) && !settling_.contains(id))
            confirmNotice_ = confirmText(id);
        else if (unconfirmed_.empty())
            confirmNotice_.reset();
    }
    if (--confirming_[id] <= 0) confirming_.erase(id);
    Q_EMIT stateChanged();
}

std::string DocumentModel::confirmText(const std::string& id) const
{
    const DocumentRecord* record = directoryRecord(id);
    std::string label = "a record";
    if (record) {
        const DocumentRecord best = preferred(*record);
        // Names the record by its number, by "ID " and its id when the number is empty, or as "a
        // record" when the directory lacks it.
        label = best.number.empty() ? "ID " + best.id : best.number;
    }
    if (kind_ == DocumentKind::paymentsReceived)
        return "Tarnel couldn't read " + label +
               " again after a payment save, so it isn't offered to apply to an invoice. Refresh payments to read "
               "it again.";
    return "Tarnel couldn't read " + label + " again after a payment save. Refresh it before applying payments to it.";
}

void DocumentModel::confirmUnconfirmed()
{
    std::vector<std::string> idle;
    for (const std::string& id : unconfirmed_) {
        // Ids with a run under way are passed over, so repeated syncs do not pile up reads of the
        // same record.
        if (!confirming_.contains(id) && !settling_.contains(id)) idle.push_back(id);
    }
    confirm(idle, false);
}

void DocumentModel::syncAndConfirm()
{
    sync();
    confirmUnconfirmed();
}

}  // namespace tarnel
