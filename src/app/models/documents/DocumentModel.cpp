/*
 * Keeps one document kind's records in two layers, the synced list and the details read one at a
 * time, and shows a record's detail unless the list's copy is newer. Snapshots, sync answers, kept
 * details and demo data change these layers and then call rebuildIndex, which leads through
 * updateResults to the selection. Configuring and entering demo mode both begin with a reset,
 * which also renews the generation.
 */
#include "app/models/documents/DocumentModel.h"

#include "app/models/ModelContext.h"
#include "core/common/Error.h"
#include "core/common/ListSelection.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/demo/DocumentDemoData.h"
#include "core/documents/DocumentNumber.h"
#include "core/zoho/ZohoClient.h"

#include <algorithm>

namespace tarnel {

// Both lambdas hold their own copy of the folder and build a DocumentStore for each load or save,
// so no store object has to outlive a call.
DocumentModel::DocumentModel(DocumentKind kind, std::filesystem::path storageFolder, Clock& clock, double detailPause,
                             AskToPrint askToPrint, QObject* parent)
    : DocumentModel(
          kind,
          [storageFolder](DocumentKind wanted, const std::string& organizationID, ZohoRegion region) {
              return DocumentStore(storageFolder).load(wanted, organizationID, region);
          },
          [storageFolder](const DocumentSnapshot& snapshot) { DocumentStore(storageFolder).save(snapshot); }, clock,
          detailPause, std::move(askToPrint), parent)
{
}

namespace {

DirectorySync<DocumentRecord>::Endpoint documentEndpoint(DocumentKind kind)
{
    return {.list = [kind](ZohoClient& client, const std::string& organizationID,
                           std::stop_token stop) { return client.documents(kind, organizationID, stop); },
            .detail = [kind](ZohoClient& client, const std::string& id, const std::string& organizationID,
                             std::stop_token stop) { return client.documentDetail(kind, id, organizationID, stop); },
            .accessRequired = TarnelError::Case::documentAccessRequired,
            .keepsRunningRead = true};
}

// Adapts the loader and saver, which work on whole DocumentSnapshots, to a sync that knows only
// records and a time. The kind is bound here and put back into each snapshot that is saved.
DirectorySync<DocumentRecord>::Store documentStore(DocumentKind kind, DocumentModel::SnapshotLoader load,
                                                   DocumentModel::SnapshotSaver save)
{
    return {.load = [kind, load = std::move(load)](const std::string& organizationID, ZohoRegion region)
                -> std::optional<DirectorySync<DocumentRecord>::Snapshot> {
                auto snapshot = load(kind, organizationID, region);
                if (!snapshot) return std::nullopt;
                return DirectorySync<DocumentRecord>::Snapshot{std::move(snapshot->records), snapshot->syncedAt};
            },
            .save = [kind, save = std::move(save)](const std::string& organizationID, ZohoRegion region,
                                                   const std::vector<DocumentRecord>& records, Date syncedAt) {
                save(DocumentSnapshot{.kind = kind,
                                      .organizationID = organizationID,
                                      .region = region,
                                      .records = records,
                                      .syncedAt = syncedAt});
            }};
}

}  // namespace

// `sync_` is declared after the other members, so they exist before it receives its references to
// this model, and they are destroyed after it.
DocumentModel::DocumentModel(DocumentKind kind, SnapshotLoader load, SnapshotSaver save, Clock& clock,
                             double detailPause, AskToPrint askToPrint, QObject* parent)
    : Directory(parent), kind_(kind), clock_(clock), askToPrint_(std::move(askToPrint)),
      sync_(*this, *this, documentEndpoint(kind), documentStore(kind, std::move(load), std::move(save)), clock,
            detailPause)
{
}

DocumentModel::~DocumentModel()
{
    cancelTask(revealTask_);
    cancelTask(pdfTask_);
}

// MARK: the context

void DocumentModel::configure(const ModelContext& context)
{
    configure(context.zoho, info(kind_).service == ZohoService::inventory ? context.inventory : context.books,
              context.region);
}

void DocumentModel::useDemo(const ModelContext&) { useDemo(); }

void DocumentModel::configure(std::shared_ptr<ZohoClient> client, std::optional<Organization> organization,
                              ZohoRegion region)
{
    // Clears the previous organization's records first, so that without a snapshot the directory
    // is empty rather than showing those of another organization.
    reset();
    if (auto snapshot = sync_.configure(std::move(client), std::move(organization), region)) {
        records_ = std::move(snapshot->records);
        rebuildIndex();
        Q_EMIT stateChanged();
    }
}

// Returns the model to an empty directory with no selection, search, pending reveal or unconfirmed
// writes. `demoBalances_` and `demoClaimed_` are left as they are, so useDemo can lay them over
// the fresh demo records.
void DocumentModel::reset()
{
    generation_ = Generation::fresh();
    sync_.reset();
    cancelTask(pdfTask_);
    pdf_.reset();
    cancelTask(revealTask_);
    revealID_.reset();
    revealError_.reset();
    records_.clear();
    details_.clear();
    index_ = DocumentSearchIndex();
    results_.clear();
    selected_.reset();
    selectedID_.reset();
    statuses_.clear();
    unconfirmed_.clear();
    confirmNotice_.reset();
    confirming_.clear();
    confirmAfter_.clear();
    settling_.clear();
    resyncPending_ = false;
    savedEdits_.clear();
    demoEdits_.clear();
    demoReturnEdits_.clear();
    demoPackageEdits_.clear();
    demoPaymentEdits_.clear();
    // Both setters run updateResults, so they come after the records, index, reveal and selection
    // are cleared; earlier, they would list and select old records again.
    setQuery({});
    setStatusFilter({});
    Q_EMIT stateChanged();
    Q_EMIT pdfChanged();
}

void DocumentModel::useDemo()
{
    reset();
    sync_.useDemo();
    // The demo data is built from the last sync time, which has to be set by then, hence
    // sync_.useDemo() first.
    records_ = DocumentDemoData::records(kind_, *sync_.lastSync());
    // Each demo record is also its own detail. With equal times the detail wins in `preferred`, so
    // a change to a demo record's detail shows in the directory.
    for (const DocumentRecord& record : records_) details_.insert_or_assign(record.id, record);
    layDemoBalances();
    layDemoClaimed();
    rebuildIndex();
    Q_EMIT stateChanged();
}

// MARK: search and selection

void DocumentModel::setQuery(std::string query)
{
    query_ = std::move(query);
    updateResults();
}

void DocumentModel::setStatusFilter(std::string status)
{
    statusFilter_ = std::move(status);
    updateResults();
}

// The detail wins a tie: list and detail both fetched at 10:00 give the detail, while a detail of
// 9:59 loses to a list copy of 10:00.
DocumentRecord DocumentModel::preferred(const DocumentRecord& record) const
{
    const auto detail = details_.find(record.id);
    if (detail != details_.end() && !(detail->second.fetchedAt < record.fetchedAt)) return detail->second;
    return record;
}

// The pointer leads into `records_` and holds only until that vector is changed or replaced; null
// means the directory lacks the id.
const DocumentRecord* DocumentModel::directoryRecord(const std::string& id) const
{
    const auto found =
        std::find_if(records_.begin(), records_.end(), [&id](const DocumentRecord& record) { return record.id == id; });
    return found == records_.end() ? nullptr : &*found;
}

std::set<std::string> DocumentModel::numberPrefixes() const
{
    std::vector<std::string> numbers;
    numbers.reserve(records_.size());
    for (const DocumentRecord& record : records_) {
        // Unlike `preferred`, this takes the detail's number whatever its age.
        const auto detail = details_.find(record.id);
        numbers.push_back(detail == details_.end() ? record.number : detail->second.number);
    }
    return DocumentNumber::prefixes(numbers);
}

void DocumentModel::rebuildIndex()
{
    std::vector<DocumentRecord> indexed;
    indexed.reserve(records_.size());
    std::set<std::string> distinct;
    for (const DocumentRecord& record : records_) {
        indexed.push_back(preferred(record));
        if (!indexed.back().status.empty()) distinct.insert(indexed.back().status);
    }
    index_ = DocumentSearchIndex(std::move(indexed));
    // The filter in use stays among the choices even when no record has that status any more.
    if (!statusFilter_.empty()) distinct.insert(statusFilter_);
    // std::set orders by bytes, which for UTF-8 is the order of the code points.
    statuses_.assign(distinct.begin(), distinct.end());
    updateResults();
}

// Runs the search again and then settles the selection: a revealed record that is listed comes
// first, then the record already selected, then the first result. With no results the selection is
// cleared.
void DocumentModel::updateResults()
{
    results_ = index_.search(query_, statusFilter_, resultLimit);
    const auto listed = [this](const std::string& id) {
        return std::find_if(results_.begin(), results_.end(),
                            [&id](const DocumentRecord& record) { return record.id == id; });
    };
    // With a limit of 100, a selected record at place 150 is appended as row 101. Under a query or
    // status filter nothing is appended, so a selected record that is not among the results gives
    // way to the first one.
    if (query_.empty() && statusFilter_.empty()) {
        // A revealed or selected record beyond the first results stays listed.
        const std::optional<std::string>& kept = revealID_ ? revealID_ : selectedID_;
        if (kept && listed(*kept) == results_.end()) {
            if (const DocumentRecord* record = directoryRecord(*kept)) results_.push_back(preferred(*record));
        }
    }
    Q_EMIT resultsChanged();
    if (revealID_) {
        if (const auto found = listed(*revealID_); found != results_.end()) {
            revealID_.reset();
            revealError_.reset();
            choose(*found);
            return;
        }
    }
    if (selectedID_) {
        // Only the shown copy is renewed here. Going through `choose` would cancel the detail read
        // and start over each time the results change.
        if (const auto found = listed(*selectedID_); found != results_.end()) {
            selected_ = preferred(*found);
            Q_EMIT selectionChanged();
            return;
        }
    }
    choose(results_.empty() ? std::nullopt : std::optional<DocumentRecord>(results_.front()));
}

// Takes in one detail answer, unless the sync turns it down by its request number. The record
// replaces the kept detail even when it does not confirm a write.
void DocumentModel::keep(DocumentRecord record, long long request)
{
    const std::string id = record.id;
    if (!sync_.keep(id, request)) return;
    details_.insert_or_assign(id, std::move(record));
    if (unconfirmed_.contains(id) && !settling_.contains(id)) {
        const auto after = confirmAfter_.find(id);
        // Only a read with a higher number than the one noted for the write confirms it: with 7
        // noted, answer 7 leaves the record unconfirmed and answer 8 settles it. While the id is
        // in `settling_`, no answer does.
        if (after != confirmAfter_.end() && after->second < request) {
            unconfirmed_.erase(id);
            confirmAfter_.erase(after);
            if (unconfirmed_.empty()) confirmNotice_.reset();
            Q_EMIT stateChanged();
        }
    }
    rebuildIndex();
}

// Ends the detail read and error of the previous selection before switching. It leaves a pending
// reveal alone, which is why updateResults calls this and not `select`.
void DocumentModel::choose(const std::optional<DocumentRecord>& record)
{
    sync_.cancelDetail();
    sync_.clearDetailError();
    selectedID_ = record ? std::optional<std::string>(record->id) : std::nullopt;
    selected_ = record ? std::optional<DocumentRecord>(preferred(*record)) : std::nullopt;
    Q_EMIT selectionChanged();
    Q_EMIT stateChanged();
    if (sync_.isVisible()) refreshSelected(false);
}

// An explicit selection drops a reveal still under way, which would otherwise take the selection
// over once its record is listed.
void DocumentModel::select(const std::optional<DocumentRecord>& record)
{
    revealID_.reset();
    revealError_.reset();
    choose(record);
}

void DocumentModel::selectID(const QString& id)
{
    // Only listed results can be selected by id; any other id changes nothing.
    if (const DocumentRecord* found = ListSelection::withID(results_, id.toStdString())) select(*found);
}

void DocumentModel::moveSelection(int offset)
{
    if (const DocumentRecord* target = ListSelection::moved(results_, selectedID_, offset)) select(*target);
}

std::vector<DocumentRecord> DocumentModel::allRecords() const
{
    std::vector<DocumentRecord> all;
    all.reserve(records_.size());
    for (const DocumentRecord& record : records_) all.push_back(preferred(record));
    return all;
}

std::optional<DocumentRecord> DocumentModel::record(const std::string& number) const
{
    const std::string wanted = text::lowercased(text::trimmed(number));
    for (const DocumentRecord& record : records_) {
        DocumentRecord best = preferred(record);
        if (text::lowercased(best.number) == wanted) return best;
    }
    return std::nullopt;
}

// MARK: the directory sync

void DocumentModel::resync()
{
    if (isDemo()) return;
    // Several calls during one sync set the same flag and so lead to a single further sync.
    if (isSyncing())
        resyncPending_ = true;
    else
        sync();
}

void DocumentModel::syncEnded()
{
    reportReveal();
    if (resyncPending_) {
        // Cleared before the new sync starts, so that a request made while it starts is not wiped
        // out.
        resyncPending_ = false;
        sync();
    }
}

// Merges a sync's answer with what changed locally while it ran, and returns the directory as it
// then stands. `started` is the dividing line: what was saved or read before it yields to the
// answer, what came later is kept.
const std::vector<DocumentRecord>& DocumentModel::syncAnswered(std::vector<DocumentRecord> fetched, Date started)
{
    // Edits saved since the sync began are newer than its answer; older ones are in it.
    std::erase_if(savedEdits_, [started](const auto& edit) { return edit.second < started; });
    // These pointers lead into `records_`, which therefore stays untouched until the merge is
    // done. Of records sharing an id the first counts.
    std::map<std::string, const DocumentRecord*> previous;
    for (const DocumentRecord& record : records_) previous.try_emplace(record.id, &record);
    std::vector<DocumentRecord> merged;
    merged.reserve(fetched.size());
    std::map<std::string, Date> fetchedAt;
    for (DocumentRecord& record : fetched) {
        const auto old = previous.find(record.id);
        // The answer may predate the edit, so the local copy stays. An edited record the directory
        // did not hold is taken from the answer.
        if (savedEdits_.contains(record.id) && old != previous.end())
            merged.push_back(preferred(*old->second));
        else
            merged.push_back(std::move(record));
        fetchedAt.insert_or_assign(merged.back().id, merged.back().fetchedAt);
    }
    // A record read during the sync but absent from its answer is kept, ahead of the synced ones.
    // For a sync begun at 10:00, an unlisted detail of 10:01 stays and one of 9:58 is dropped
    // below.
    std::vector<DocumentRecord> readMeanwhile;
    for (const auto& [id, detail] : details_) {
        if (!fetchedAt.contains(id) && !(detail.fetchedAt < started)) readMeanwhile.push_back(detail);
    }
    // For a listed record the detail is measured against the copy just merged, and goes only when
    // it is older than that copy.
    std::erase_if(details_, [&fetchedAt, started](const auto& entry) {
        const auto listed = fetchedAt.find(entry.first);
        return listed == fetchedAt.end() ? entry.second.fetchedAt < started : entry.second.fetchedAt < listed->second;
    });
    readMeanwhile.insert(readMeanwhile.end(), std::make_move_iterator(merged.begin()),
                         std::make_move_iterator(merged.end()));
    records_ = std::move(readMeanwhile);
    rebuildIndex();
    return records_;
}

}  // namespace tarnel

#include "moc_DocumentModel.cpp"
