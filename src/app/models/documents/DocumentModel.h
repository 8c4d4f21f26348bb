#pragma once

#include "app/models/Directory.h"
#include "app/models/DirectorySync.h"
#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/platform/AskToPrint.h"
#include "core/catalog/Organization.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Clock.h"
#include "core/common/Date.h"
#include "core/documents/DocumentKind.h"
#include "core/documents/DocumentRecord.h"
#include "core/documents/DocumentSearchIndex.h"
#include "core/catalogedit/PackageView.h"
#include "core/records/PaymentEditView.h"
#include "core/records/RecordView.h"
#include "core/records/SalesReturnEditView.h"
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

class DocumentPDFView;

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
class DocumentModel : public tarnel::Directory, public DomainModel, private DirectorySync<DocumentRecord>::Owner {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The document directories are the application model's.")
    Q_PROPERTY(QString kind READ kindText CONSTANT)
    Q_PROPERTY(QString title READ titleText CONSTANT)
    Q_PROPERTY(QString singular READ singularText CONSTANT)
    Q_PROPERTY(QString symbol READ symbolText CONSTANT)
    Q_PROPERTY(QString statusFilter READ statusFilterText WRITE setStatusFilterText NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList results READ resultList NOTIFY resultsChanged)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(int count READ count NOTIFY resultsChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY resultsChanged)
    Q_PROPERTY(QString listHeading READ listHeading NOTIFY resultsChanged)
    Q_PROPERTY(QString emptyHeading READ emptyHeading NOTIFY stateChanged)
    Q_PROPERTY(QString emptyExplanation READ emptyExplanation NOTIFY resultsChanged)
    Q_PROPERTY(QVariantMap selected READ selectedMap NOTIFY selectionChanged)
    Q_PROPERTY(bool hasDirectory READ hasDirectory NOTIFY stateChanged)
    Q_PROPERTY(bool needsAccess READ needsAccess NOTIFY stateChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY stateChanged)
    Q_PROPERTY(QString confirmNotice READ confirmNoticeText NOTIFY stateChanged)
    Q_PROPERTY(bool pdfLoading READ pdfLoading NOTIFY pdfChanged)
    Q_PROPERTY(QVariantMap pdfSheet READ pdfSheet NOTIFY pdfChanged)
    Q_PROPERTY(QString pdfSheetID READ pdfSheetID NOTIFY pdfChanged)

public:
    static constexpr std::size_t resultLimit = 100;
    static constexpr double syncAgeSeconds = DirectorySync<DocumentRecord>::syncAgeSeconds;
    static constexpr double syncAttemptSeconds = DirectorySync<DocumentRecord>::syncAttemptSeconds;
    static constexpr double freshSeconds = DirectorySync<DocumentRecord>::freshSeconds;

    using SnapshotLoader = std::function<std::optional<DocumentSnapshot>(DocumentKind, const std::string&, ZohoRegion)>;
    using SnapshotSaver = std::function<void(const DocumentSnapshot&)>;

    // The pauses before the successive confirming reads of a written record.
    struct ConfirmSchedule {
        std::vector<double> certain{0, 2, 5};
        std::vector<double> uncertain{0, 5, 20, 60};
    };

    // With the store of `storageFolder` as the snapshot loader and saver.
    // `askToPrint` asks how to print the open PDF; the desktop's print dialog when empty.
    DocumentModel(DocumentKind kind, std::filesystem::path storageFolder, Clock& clock, double detailPause = 0.25,
                  AskToPrint askToPrint = {}, QObject* parent = nullptr);
    DocumentModel(DocumentKind kind, SnapshotLoader load, SnapshotSaver save, Clock& clock, double detailPause = 0.25,
                  AskToPrint askToPrint = {}, QObject* parent = nullptr);
    ~DocumentModel() override;

    // DomainModel: the context's client and organization, or the demo records.
    void configure(const ModelContext& context) override;
    void reset() override;
    void useDemo(const ModelContext& context) override;
    void configure(std::shared_ptr<ZohoClient> client, std::optional<Organization> organization, ZohoRegion region);
    void useDemo();

    DocumentKind kind() const { return kind_; }
    const std::string& query() const override { return query_; }
    void setQuery(std::string query) override;
    const std::string& statusFilter() const { return statusFilter_; }
    void setStatusFilter(std::string status);
    const std::vector<DocumentRecord>& results() const { return results_; }
    const std::optional<DocumentRecord>& selected() const { return selected_; }
    const std::optional<std::string>& selectedID() const override { return selectedID_; }
    const std::vector<std::string>& statuses() const { return statuses_; }
    int count() const { return static_cast<int>(records_.size()); }
    bool isSyncing() const override { return sync_.isSyncing(); }
    bool isRefreshing() const override { return sync_.isRefreshing(); }
    const std::optional<Date>& lastSync() const { return sync_.lastSync(); }
    bool hasDirectory() const { return lastSync().has_value(); }
    const std::optional<std::string>& notice() const override { return sync_.notice(); }
    const std::optional<std::string>& detailError() const override { return sync_.detailError(); }
    bool needsAccess() const { return sync_.needsAccess(); }
    std::int64_t accessRefusals() const { return sync_.accessRefusals(); }
    bool isDemo() const { return sync_.isDemo(); }
    bool isVisible() const { return sync_.isVisible(); }
    Generation generation() const override { return generation_; }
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

    // Directory: showing and hiding the mode, and the application's 30-second timer.
    void shown() override { sync_.shown(); }
    void hidden() override { sync_.hidden(); }
    void refreshVisible() override { sync_.refreshVisible(); }
    void sync() override { sync_.sync(); }
    // A sync now, or once more right after the running one.
    Q_INVOKABLE void resync();
    void syncIfStale() { sync_.syncIfStale(); }
    void refreshSelected(bool force) override { sync_.refreshSelected(force); }
    void select(const std::optional<DocumentRecord>& record);
    Q_INVOKABLE void selectID(const QString& id);
    void moveSelection(int offset) override;
    void selectAt(std::size_t position) override { select(results_.at(position)); }
    // The panel's actions on the selected record (DocumentModelPanel.cpp): a Books quote loads into
    // the composer, the record editor opens the kinds it edits.
    std::optional<std::string> zohoAddress(ZohoRegion region, const std::string& organizationID) const override;
    std::optional<DirectoryCopy> identifierCopy() const override;
    std::optional<DirectoryCopy> selectionCopy() const override;
    void addToQuote(DirectoryDesk& desk) override;
    void editSelected(DirectoryDesk& desk) override;
    // The status filter; the secondary cycling key has none to step.
    bool cyclesFilter(bool secondary) const override { return !secondary; }
    bool cycleFilter(bool secondary, int delta) override;
    const DocumentRecord* selectedWithPDF() const override;
    void openSelectedPDF() override { openPDF(); }
    ChatGPTList chatgptList(ChatGPTHandles& handles, int precision) const override;
    std::optional<ChatGPTDetail> chatgptDetail(const QuoteModel& quote) const override;
    // Shows the record with that id, reading it from Zoho when the directory does not hold it.
    void reveal(const std::string& id);

    // Re-reads records written from this computer until Zoho shows the write.
    void confirm(const std::vector<std::string>& ids, bool uncertain);
    void confirmUnconfirmed();
    Q_INVOKABLE void syncAndConfirm();

    // Edits saved from this computer are laid over the local copies at once.
    // A record saved in the record editor laid over its document; in demo mode also remembered, so
    // that editing it again starts from the saved values (DocumentModelRecordEdits.cpp). A view of
    // another kind, or of a record the directory lacks, changes nothing.
    void applyEdit(const RecordView& view);
    // The demo record as the editor takes it: its last saved edit, else built from the document.
    std::optional<RecordView> demoEditable(const std::string& id) const;
    // A sales return saved in its editor: in demo mode remembered and laid over its document;
    // otherwise the document is read again.
    void applySalesReturnEdit(const SalesReturnEditView& view);
    // The demo sales return as its editor takes it: its last saved edit, else built from the document.
    std::optional<SalesReturnEditView> demoSalesReturn(const std::string& id) const;
    // A payment saved in the payment editor laid over its received payment; in demo mode also
    // remembered, as a record edit is (DocumentModelPaymentEdits.cpp).
    void applyPaymentEdit(const PaymentEditView& view);
    std::optional<PaymentEditView> demoPayment(const std::string& id) const;
    // A package saved in the package editor laid over its record, the directory's snapshot saved
    // with it; in demo mode also remembered (DocumentModelPackageEdits.cpp).
    void applyPackageEdit(const PackageView& view);
    // The demo package as its editor takes it: its last saved edit, else built from the record.
    std::optional<PackageView> demoPackage(const std::string& id) const;
    // The salespeople named on the records, each once, sorted by name.
    std::vector<RecordSalesperson> salespeopleNamed() const;
    // The change in the amount applied to each invoice by a payment saved at `since`.
    void invoicesApplied(const std::map<std::string, Decimal>& changes, Date since);
    // Each demo invoice's balance due as the demo's book of payments lays it (its payments, claims
    // and refunds), by invoice id; kept past a reset.
    void demoBalances(std::map<std::string, Decimal> balances);
    // The payment editor's demo saves, by payment id.
    const std::map<std::string, PaymentEditView>& demoPaymentEdits() const { return demoPaymentEdits_; }
    // The payments the demo's Square sales claimed for its invoices made, listed among the demo's
    // payments received as Books lists a claim's payment.
    void demoClaimedPayments(std::vector<DocumentRecord> payments);
    static std::string paymentStatus(const Decimal& balance, const Decimal& total, const std::string& was);

    // The PDF sheet's state.
    Q_INVOKABLE void openPDF();
    void openPDF(const DocumentRecord& record);
    Q_INVOKABLE void retryPDF();
    Q_INVOKABLE void closePDF();
    // Asks how to print the PDF `view` shows, then prints it under `title`.
    Q_MOC_INCLUDE("app/models/documents/DocumentPDFView.h")
    Q_INVOKABLE void printPDF(tarnel::DocumentPDFView* view, const QString& title);

Q_SIGNALS:
    void pdfChanged();
    // A demo invoice or payment was saved in its editor: the demo's book lays them again.
    void demoBookChanged();

private:
    void updateResults();
    void rebuildIndex();
    // Lowers the balance by `change` (raises it when below zero), never below zero, and the status with it.
    static void lowerBalance(DocumentRecord& copy, const Decimal& change);
    void layDemoBalances();
    void layDemoClaimed();
    void keep(DocumentRecord record, long long request);
    DocumentRecord preferred(const DocumentRecord& record) const;
    void choose(const std::optional<DocumentRecord>& record);
    void reportReveal();
    std::string confirmText(const std::string& id) const;
    void settleConfirmation(const std::string& id);
    void loadPDF();
    const DocumentRecord* directoryRecord(const std::string& id) const;
    void markSaved(DocumentRecord& copy);
    void outdateReads(const std::string& id);

    // DirectorySync's owner: the synced list and a record's detail laid over the directory.
    const std::vector<DocumentRecord>& syncAnswered(std::vector<DocumentRecord> fetched, Date started) override;
    void syncEnded() override;
    void detailAnswered(DocumentRecord record, long long request) override { keep(std::move(record), request); }
    std::optional<Date> detailFetchedAt(const std::string& id) const override;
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
    QString statusFilterText() const { return QString::fromStdString(statusFilter_); }
    void setStatusFilterText(const QString& text) { setStatusFilter(text.toStdString()); }
    QVariantList statusOptions() const;
    QVariantList resultList() const;
    int resultCount() const { return static_cast<int>(results_.size()); }
    QString countLine() const;
    QString listHeading() const;
    QString emptyHeading() const;
    QString emptyExplanation() const;
    QVariantMap selectedMap() const;
    QString confirmNoticeText() const { return QString::fromStdString(confirmNotice_.value_or("")); }
    bool pdfLoading() const { return pdf_ && !pdf_->data && !pdf_->error; }
    // The open PDF state as the PDF sheet shows it; empty when none is open (DocumentModelPDFSheet.cpp).
    QVariantMap pdfSheet() const;
    QString pdfSheetID() const { return pdf_ ? QString::fromStdString(pdf_->id) : QString(); }

    DocumentKind kind_;
    Clock& clock_;
    AskToPrint askToPrint_;

    std::string query_;
    std::string statusFilter_;
    std::vector<DocumentRecord> results_;
    std::optional<DocumentRecord> selected_;
    std::optional<std::string> selectedID_;
    std::vector<std::string> statuses_;
    std::optional<DocumentPDFState> pdf_;
    std::optional<ModelTask> pdfTask_;
    std::vector<DocumentRecord> records_;
    // Over the preferred form of every directory record.
    DocumentSearchIndex index_;
    std::map<std::string, DocumentRecord> details_;
    std::map<std::string, RecordView> demoEdits_;
    std::map<std::string, SalesReturnEditView> demoReturnEdits_;
    std::map<std::string, PaymentEditView> demoPaymentEdits_;
    // Kept past a reset, so that the demo's invoices show it again when the demo starts over.
    std::map<std::string, Decimal> demoBalances_;
    std::vector<DocumentRecord> demoClaimed_;
    std::map<std::string, PackageView> demoPackageEdits_;
    Generation generation_ = Generation::fresh();
    std::optional<std::string> revealID_;
    std::optional<ModelTask> revealTask_;
    std::optional<std::string> revealError_;
    bool resyncPending_ = false;
    std::set<std::string> unconfirmed_;
    std::optional<std::string> confirmNotice_;
    std::map<std::string, long long> confirmAfter_;
    std::map<std::string, int> settling_;
    std::map<std::string, int> confirming_;
    ConfirmSchedule confirmSchedule_;
    std::map<std::string, Date> savedEdits_;
    DirectorySync<DocumentRecord> sync_;
};

}  // namespace tarnel
