#pragma once

#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "core/catalog/Organization.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Clock.h"
#include "core/common/Date.h"
#include "core/documents/DocumentKind.h"
#include "core/documents/DocumentRecord.h"
#include "core/documents/DocumentSearchIndex.h"
#include "core/records/RecordView.h"
#include "core/storage/DocumentStore.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel {

class ZohoClient;

// One open PDF sheet: the record it shows, and its bytes or why they could not be read. The bytes
// are shared, not copied, with every reader of the sheet's state.
struct DocumentPDFState {
    std::string id;
    DocumentRecord record;
    bool isDemo = false;
    std::optional<QByteArray> data;
    std::optional<std::string> error;
};

// The directory of one document kind: the organization's records from their snapshot and a sync
// when the mode is shown and the directory is old, the search on every key, one selected record
// read in detail a moment after it is selected, records revealed by id, and the re-reads that
// confirm records written from this computer. Demo mode shows three fictional records and reads
// nothing. Lives on the GUI thread; answers of an older `generation` are dropped, and of one
// record only the answer to the latest read is kept.
class DocumentModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The document directories are the application model's.")
    Q_PROPERTY(QString kind READ kindText CONSTANT)
    Q_PROPERTY(QString title READ titleText CONSTANT)
    Q_PROPERTY(QString singular READ singularText CONSTANT)
    Q_PROPERTY(QString symbol READ symbolText CONSTANT)
    Q_PROPERTY(QString query READ queryText WRITE setQueryText NOTIFY resultsChanged)
    Q_PROPERTY(QString statusFilter READ statusFilterText WRITE setStatusFilterText NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList results READ resultList NOTIFY resultsChanged)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(int count READ count NOTIFY resultsChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY resultsChanged)
    Q_PROPERTY(QString listHeading READ listHeading NOTIFY resultsChanged)
    Q_PROPERTY(QString emptyHeading READ emptyHeading NOTIFY stateChanged)
    Q_PROPERTY(QString emptyExplanation READ emptyExplanation NOTIFY resultsChanged)
    Q_PROPERTY(QString selectedID READ selectedIDText NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap selected READ selectedMap NOTIFY selectionChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY stateChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(bool hasDirectory READ hasDirectory NOTIFY stateChanged)
    Q_PROPERTY(QString notice READ noticeText NOTIFY stateChanged)
    Q_PROPERTY(QString detailError READ detailErrorText NOTIFY stateChanged)
    Q_PROPERTY(bool needsAccess READ needsAccess NOTIFY stateChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY stateChanged)
    Q_PROPERTY(QString confirmNotice READ confirmNoticeText NOTIFY stateChanged)
    Q_PROPERTY(bool pdfLoading READ pdfLoading NOTIFY pdfChanged)
    Q_PROPERTY(QVariantMap pdfSheet READ pdfSheet NOTIFY pdfChanged)
    Q_PROPERTY(QString pdfSheetID READ pdfSheetID NOTIFY pdfChanged)

public:
    static constexpr std::size_t resultLimit = 100;
    static constexpr double syncAgeSeconds = 1800;
    static constexpr double syncAttemptSeconds = 60;
    static constexpr double freshSeconds = 30;

    using SnapshotLoader = std::function<std::optional<DocumentSnapshot>(DocumentKind, const std::string&, ZohoRegion)>;
    using SnapshotSaver = std::function<void(const DocumentSnapshot&)>;

    // The pauses before the successive confirming reads of a written record.
    struct ConfirmSchedule {
        std::vector<double> certain{0, 2, 5};
        std::vector<double> uncertain{0, 5, 20, 60};
    };

    // With the store of `storageFolder` as the snapshot loader and saver.
    DocumentModel(DocumentKind kind, std::filesystem::path storageFolder, Clock& clock, double detailPause = 0.25,
                  QObject* parent = nullptr);
    DocumentModel(DocumentKind kind, SnapshotLoader load, SnapshotSaver save, Clock& clock, double detailPause = 0.25,
                  QObject* parent = nullptr);
    ~DocumentModel() override;

    // DomainModel: the context's client and organization, or the demo records.
    void configure(const ModelContext& context) override;
    void reset() override;
    void useDemo(const ModelContext& context) override;
    void configure(std::shared_ptr<ZohoClient> client, std::optional<Organization> organization, ZohoRegion region);
    void useDemo();

    DocumentKind kind() const { return kind_; }
    const std::string& query() const { return query_; }
    void setQuery(std::string query);
    const std::string& statusFilter() const { return statusFilter_; }
    void setStatusFilter(std::string status);
    const std::vector<DocumentRecord>& results() const { return results_; }
    const std::optional<DocumentRecord>& selected() const { return selected_; }
    const std::optional<std::string>& selectedID() const { return selectedID_; }
    const std::vector<std::string>& statuses() const { return statuses_; }
    int count() const { return static_cast<int>(records_.size()); }
    bool isSyncing() const { return isSyncing_; }
    bool isRefreshing() const { return isRefreshing_; }
    const std::optional<Date>& lastSync() const { return lastSync_; }
    bool hasDirectory() const { return lastSync_.has_value(); }
    const std::optional<std::string>& notice() const { return notice_; }
    const std::optional<std::string>& detailError() const { return detailError_; }
    bool needsAccess() const { return needsAccess_; }
    std::int64_t accessRefusals() const { return accessRefusals_; }
    bool isDemo() const { return isDemo_; }
    bool isVisible() const { return visible_; }
    const std::set<std::string>& unconfirmed() const { return unconfirmed_; }
    const std::optional<std::string>& confirmNotice() const { return confirmNotice_; }
    const std::map<std::string, int>& confirming() const { return confirming_; }
    const std::optional<DocumentPDFState>& pdf() const { return pdf_; }
    ConfirmSchedule& confirmSchedule() { return confirmSchedule_; }

    // The directory as synced, and with each record's detail laid over it where that is not older.
    const std::vector<DocumentRecord>& records() const { return records_; }
    std::vector<DocumentRecord> allRecords() const;
    // The number prefixes of the directory's records, each number as its kept detail gives it.
    std::set<std::string> numberPrefixes() const;
    // The first record with that number, ignoring case and the spaces around it.
    std::optional<DocumentRecord> record(const std::string& number) const;

    // Showing and hiding the mode, and the application's 30-second timer.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void hidden();
    void refreshVisible();
    Q_INVOKABLE void sync();
    // A sync now, or once more right after the running one.
    Q_INVOKABLE void resync();
    void syncIfStale();
    Q_INVOKABLE void refreshSelected(bool force);
    void select(const std::optional<DocumentRecord>& record);
    Q_INVOKABLE void selectID(const QString& id);
    Q_INVOKABLE void moveSelection(int offset);
    // Shows the record with that id, reading it from Zoho when the directory does not hold it.
    void reveal(const std::string& id);

    // Re-reads records written from this computer until Zoho shows the write.
    void confirm(const std::vector<std::string>& ids, bool uncertain);
    void confirmUnconfirmed();
    Q_INVOKABLE void syncAndConfirm();

    // Edits saved from this computer, laid over the local copies at once.
    void applyEditedRecord(DocumentRecord edited);
    // A record saved in the record editor laid over its document; in demo mode also remembered, so
    // that editing it again starts from the saved values (DocumentModelRecordEdits.cpp).
    void applyEdit(const RecordView& view);
    // The demo record as the editor takes it: its last saved edit, else built from the document.
    std::optional<RecordView> demoEditable(const std::string& id) const;
    // The salespeople named on the records, each once, sorted by name.
    std::vector<RecordSalesperson> salespeopleNamed() const;
    // The change in the amount applied to each invoice by a payment saved at `since`.
    void invoicesApplied(const std::map<std::string, Decimal>& changes, Date since);
    static std::string paymentStatus(const Decimal& balance, const Decimal& total, const std::string& was);

    // The PDF sheet's state.
    Q_INVOKABLE void openPDF();
    void openPDF(const DocumentRecord& record);
    Q_INVOKABLE void retryPDF();
    Q_INVOKABLE void closePDF();

Q_SIGNALS:
    void resultsChanged();
    void selectionChanged();
    void stateChanged();
    void pdfChanged();

private:
    void updateResults();
    void rebuildIndex();
    void keep(DocumentRecord record, long long request);
    DocumentRecord preferred(const DocumentRecord& record) const;
    void choose(const std::optional<DocumentRecord>& record);
    void setNeedsAccess(bool needs);
    void reportReveal();
    bool isStale() const;
    std::string confirmText(const std::string& id) const;
    void settleConfirmation(const std::string& id);
    void loadPDF();
    const DocumentRecord* directoryRecord(const std::string& id) const;
    void markSaved(DocumentRecord& copy);
    void outdateReads(const std::string& id);

    QCoro::Task<> runSync(std::shared_ptr<ZohoClient> client, Organization organization, ZohoRegion region,
                          Date started, std::stop_token stop);
    void syncAnswered(std::vector<DocumentRecord> fetched, const Organization& organization, ZohoRegion region,
                      Date started);
    QCoro::Task<> readDetail(std::shared_ptr<ZohoClient> client, std::string organizationID, std::string id,
                             std::stop_token stop);
    QCoro::Task<> readRevealed(std::shared_ptr<ZohoClient> client, std::string organizationID, std::string id,
                               Date started, std::stop_token stop);
    QCoro::Task<> runConfirmation(std::shared_ptr<ZohoClient> client, std::string organizationID, std::string id,
                                  bool uncertain, std::stop_token stop);
    QCoro::Task<> readPDF(std::shared_ptr<ZohoClient> client, std::string organizationID, std::string stateID,
                          DocumentRecord record, std::int64_t refusals, std::stop_token stop);

    // Published-property texts for the views (DocumentModelViews.cpp).
    QString kindText() const;
    QString titleText() const;
    QString singularText() const;
    QString symbolText() const;
    QString queryText() const { return QString::fromStdString(query_); }
    void setQueryText(const QString& text) { setQuery(text.toStdString()); }
    QString statusFilterText() const { return QString::fromStdString(statusFilter_); }
    void setStatusFilterText(const QString& text) { setStatusFilter(text.toStdString()); }
    QVariantList statusOptions() const;
    QVariantList resultList() const;
    int resultCount() const { return static_cast<int>(results_.size()); }
    QString countLine() const;
    QString listHeading() const;
    QString emptyHeading() const;
    QString emptyExplanation() const;
    QString selectedIDText() const { return QString::fromStdString(selectedID_.value_or("")); }
    QVariantMap selectedMap() const;
    QString noticeText() const { return QString::fromStdString(notice_.value_or("")); }
    QString detailErrorText() const { return QString::fromStdString(detailError_.value_or("")); }
    QString confirmNoticeText() const { return QString::fromStdString(confirmNotice_.value_or("")); }
    bool pdfLoading() const { return pdf_ && !pdf_->data && !pdf_->error; }
    // The open PDF state as the PDF sheet shows it; empty when none is open (DocumentModelPDFSheet.cpp).
    QVariantMap pdfSheet() const;
    QString pdfSheetID() const { return pdf_ ? QString::fromStdString(pdf_->id) : QString(); }

    DocumentKind kind_;
    SnapshotLoader loadSnapshot_;
    SnapshotSaver saveSnapshot_;
    Clock& clock_;
    double detailPause_;

    std::string query_;
    std::string statusFilter_;
    std::vector<DocumentRecord> results_;
    std::optional<DocumentRecord> selected_;
    std::optional<std::string> selectedID_;
    std::vector<std::string> statuses_;
    bool isSyncing_ = false;
    bool isRefreshing_ = false;
    std::optional<Date> lastSync_;
    std::optional<std::string> notice_;
    std::optional<std::string> detailError_;
    bool needsAccess_ = false;
    std::int64_t accessRefusals_ = 0;
    std::optional<DocumentPDFState> pdf_;
    std::optional<ModelTask> pdfTask_;
    std::vector<DocumentRecord> records_;
    // Over the preferred form of every directory record.
    DocumentSearchIndex index_;
    std::map<std::string, DocumentRecord> details_;
    std::shared_ptr<ZohoClient> client_;
    std::optional<Organization> organization_;
    ZohoRegion region_ = ZohoRegion::us;
    bool isDemo_ = false;
    std::map<std::string, RecordView> demoEdits_;
    bool visible_ = false;
    Generation generation_ = Generation::fresh();
    std::optional<ModelTask> syncTask_;
    std::optional<ModelTask> detailTask_;
    std::optional<std::string> revealID_;
    std::optional<ModelTask> revealTask_;
    std::optional<std::string> revealError_;
    Date lastAttempt_;
    bool resyncPending_ = false;
    std::set<std::string> unconfirmed_;
    std::optional<std::string> confirmNotice_;
    std::map<std::string, long long> detailRequests_;
    std::map<std::string, long long> keptRequests_;
    std::map<std::string, long long> confirmAfter_;
    std::map<std::string, int> settling_;
    std::map<std::string, int> confirming_;
    ConfirmSchedule confirmSchedule_;
    std::map<std::string, Date> savedEdits_;
};

}  // namespace tarnel
