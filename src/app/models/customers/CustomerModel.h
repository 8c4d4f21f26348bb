#pragma once

#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "core/catalog/Organization.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Clock.h"
#include "core/common/Date.h"
#include "core/customers/Customer.h"
#include "core/customers/CustomerEditFields.h"
#include "core/customers/CustomerSearchIndex.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel {

class ZohoClient;

// The customer directory of the Customers mode: the connected organization's customers from their
// snapshot and a sync when the mode is shown and the directory is old, the ranked search on every
// key, one selected customer whose full record is read a moment after it is selected, and customer
// edits merged at once (and kept over a sync already running). Demo mode shows fictional customers
// and reads nothing. Lives on the GUI thread; answers of an older `generation` are dropped.
class CustomerModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The customer directory is the application model's.")
    Q_PROPERTY(QString query READ queryText WRITE setQueryText NOTIFY resultsChanged)
    Q_PROPERTY(bool includeInactive READ includeInactive WRITE setIncludeInactive NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList results READ resultList NOTIFY resultsChanged)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY resultsChanged)
    Q_PROPERTY(QString selectedID READ selectedIDText NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap selected READ selectedMap NOTIFY selectionChanged)
    Q_PROPERTY(int count READ count NOTIFY resultsChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY stateChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(QDateTime lastSync READ lastSyncTime NOTIFY stateChanged)
    Q_PROPERTY(bool hasDirectory READ hasDirectory NOTIFY stateChanged)
    Q_PROPERTY(QString notice READ noticeText NOTIFY stateChanged)
    Q_PROPERTY(QString detailError READ detailErrorText NOTIFY stateChanged)
    Q_PROPERTY(bool needsAccess READ needsAccess NOTIFY stateChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY stateChanged)

public:
    // The most customers a search lists.
    static constexpr std::size_t resultLimit = CustomerSearchIndex::defaultLimit;
    // A sync starts on showing when the directory is older than this and the last start older
    // than `syncAttemptSeconds`; a full record younger than `freshSeconds` is not read again.
    static constexpr double syncAgeSeconds = 1800;
    static constexpr double syncAttemptSeconds = 60;
    static constexpr double freshSeconds = 30;

    CustomerModel(std::filesystem::path storageFolder, Clock& clock, double detailPause = 0.25,
                  QObject* parent = nullptr);
    ~CustomerModel() override;

    // DomainModel: the context's client and Books organization, or the demo customers.
    void configure(const ModelContext& context) override;
    void reset() override;
    void useDemo(const ModelContext& context) override;
    void configure(std::shared_ptr<ZohoClient> client, std::optional<Organization> organization, ZohoRegion region);
    void useDemo();

    // Published state.
    const std::string& query() const { return query_; }
    void setQuery(std::string query);
    bool includeInactive() const { return includeInactive_; }
    void setIncludeInactive(bool include);
    const std::vector<Customer>& results() const { return results_; }
    const std::optional<Customer>& selected() const { return selected_; }
    const std::optional<std::string>& selectedID() const { return selectedID_; }
    int count() const { return static_cast<int>(allCustomers_.size()); }
    bool isSyncing() const { return isSyncing_; }
    bool isRefreshing() const { return isRefreshing_; }
    const std::optional<Date>& lastSync() const { return lastSync_; }
    const std::optional<std::string>& notice() const { return notice_; }
    const std::optional<std::string>& detailError() const { return detailError_; }
    bool needsAccess() const { return needsAccess_; }
    bool isDemo() const { return isDemo_; }
    bool isVisible() const { return visible_; }
    Generation generation() const { return generation_; }

    // The directory as loaded or synced, in Zoho's order, without the full records laid over it.
    const std::vector<Customer>& directory() const { return allCustomers_; }
    // The best known record with that ID: the full record, else the directory entry.
    std::optional<Customer> customer(const std::string& id) const;

    // Showing and hiding the mode, and the application's 30-second timer.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void hidden();
    void refreshVisible();
    // A directory sync, unless one runs or it cannot run.
    Q_INVOKABLE void sync();
    // Reads the selected customer's full record unless it is fresh or access was refused; forced,
    // whenever a read can run at all.
    Q_INVOKABLE void refreshSelected(bool force);
    void select(const std::optional<Customer>& customer);
    Q_INVOKABLE void selectID(const QString& id);
    Q_INVOKABLE void moveSelection(int offset);

    // Merges a customer edit the editor saved: `updated` is the directory entry the edit makes over
    // `customer(edit.id)`, stamped now (none when that could not be made, which changes nothing).
    // Returns the updated customer for the quote.
    std::optional<Customer> applyEdit(const EditableCustomer& edit, const std::optional<Customer>& updated);
    // The same, with the entry made from the edit over the directory's own, stamped now.
    std::optional<Customer> applyEdit(const EditableCustomer& edit);
    // A demo customer as edited on this computer since demo mode began.
    std::optional<EditableCustomer> demoEdit(const std::string& id) const;
    // What the editor opens for a demo customer: its edited form, else its demo contact; nothing
    // outside demo mode or for another ID.
    std::optional<EditableCustomer> demoEditable(const std::string& id) const;

Q_SIGNALS:
    void resultsChanged();
    void selectionChanged();
    void stateChanged();

private:
    void updateResults();
    void rebuildIndex();
    // One customer changed: its entry of the search index is made anew, the rest is kept.
    void reindex(const std::string& id);
    Customer preferred(const Customer& customer) const;
    void cancelDetail();
    void setDirectory(std::vector<Customer> customers);
    void saveSnapshot() const;
    QCoro::Task<> runSync(std::shared_ptr<ZohoClient> client, Organization organization, ZohoRegion region,
                          Date started, std::stop_token stop);
    QCoro::Task<> readDetail(std::shared_ptr<ZohoClient> client, std::string organizationID, std::string id,
                             std::stop_token stop);
    void syncAnswered(std::vector<Customer> answer, const Organization& organization, ZohoRegion region, Date started);

    // Published-property text for the views.
    QString queryText() const { return QString::fromStdString(query_); }
    void setQueryText(const QString& text) { setQuery(text.toStdString()); }
    QVariantList resultList() const;
    int resultCount() const { return static_cast<int>(results_.size()); }
    QString countLine() const;
    QString selectedIDText() const { return QString::fromStdString(selectedID_.value_or("")); }
    QVariantMap selectedMap() const;
    QDateTime lastSyncTime() const;
    bool hasDirectory() const { return lastSync_.has_value(); }
    QString noticeText() const { return QString::fromStdString(notice_.value_or("")); }
    QString detailErrorText() const { return QString::fromStdString(detailError_.value_or("")); }

    std::filesystem::path storageFolder_;
    Clock& clock_;
    double detailPause_;

    std::string query_;
    bool includeInactive_ = false;
    std::vector<Customer> results_;
    std::optional<Customer> selected_;
    std::optional<std::string> selectedID_;
    bool isSyncing_ = false;
    bool isRefreshing_ = false;
    std::optional<Date> lastSync_;
    std::optional<std::string> notice_;
    std::optional<std::string> detailError_;
    bool needsAccess_ = false;
    std::vector<Customer> allCustomers_;
    CustomerSearchIndex index_;
    std::map<std::string, Customer> details_;
    std::shared_ptr<ZohoClient> client_;
    std::optional<Organization> organization_;
    ZohoRegion region_ = ZohoRegion::us;
    bool isDemo_ = false;
    bool visible_ = false;
    Generation generation_ = Generation::fresh();
    std::optional<ModelTask> syncTask_;
    std::map<std::string, Customer> savedEdits_;
    std::optional<ModelTask> detailTask_;
    Date lastAttempt_ = Date::fromReferenceSeconds(-63'113'904'000.0);
    std::map<std::string, EditableCustomer> demoEdits_;
};

}  // namespace tarnel
