#pragma once

#include "app/models/Directory.h"
#include "app/models/DirectorySync.h"
#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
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
class CustomerModel : public tarnel::Directory, public DomainModel, private DirectorySync<Customer>::Owner {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The customer directory is the application model's.")
    Q_PROPERTY(bool includeInactive READ includeInactive WRITE setIncludeInactive NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList results READ resultList NOTIFY resultsChanged)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY resultsChanged)
    Q_PROPERTY(QVariantMap selected READ selectedMap NOTIFY selectionChanged)
    Q_PROPERTY(int count READ count NOTIFY resultsChanged)
    Q_PROPERTY(QDateTime lastSync READ lastSyncTime NOTIFY stateChanged)
    Q_PROPERTY(bool hasDirectory READ hasDirectory NOTIFY stateChanged)
    Q_PROPERTY(bool needsAccess READ needsAccess NOTIFY stateChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY stateChanged)

public:
    // The most customers a search lists.
    static constexpr std::size_t resultLimit = CustomerSearchIndex::defaultLimit;
    // A sync starts on showing when the directory is older than this and the last start older
    // than `syncAttemptSeconds`; a full record younger than `freshSeconds` is not read again.
    static constexpr double syncAgeSeconds = DirectorySync<Customer>::syncAgeSeconds;
    static constexpr double syncAttemptSeconds = DirectorySync<Customer>::syncAttemptSeconds;
    static constexpr double freshSeconds = DirectorySync<Customer>::freshSeconds;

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
    const std::string& query() const override { return query_; }
    void setQuery(std::string query) override;
    bool includeInactive() const { return includeInactive_; }
    void setIncludeInactive(bool include);
    const std::vector<Customer>& results() const { return results_; }
    const std::optional<Customer>& selected() const { return selected_; }
    const std::optional<std::string>& selectedID() const override { return selectedID_; }
    int count() const { return static_cast<int>(allCustomers_.size()); }
    bool isSyncing() const override { return sync_.isSyncing(); }
    bool isRefreshing() const override { return sync_.isRefreshing(); }
    const std::optional<Date>& lastSync() const { return sync_.lastSync(); }
    const std::optional<std::string>& notice() const override { return sync_.notice(); }
    const std::optional<std::string>& detailError() const override { return sync_.detailError(); }
    bool needsAccess() const { return sync_.needsAccess(); }
    bool isDemo() const { return sync_.isDemo(); }
    bool isVisible() const { return sync_.isVisible(); }
    Generation generation() const override { return generation_; }

    // The directory as loaded or synced, in Zoho's order, without the full records laid over it.
    const std::vector<Customer>& directory() const { return allCustomers_; }
    // The best known record with that ID: the full record, else the directory entry.
    std::optional<Customer> customer(const std::string& id) const;

    // Directory: showing and hiding the mode, and the application's 30-second timer.
    void shown() override { sync_.shown(); }
    void hidden() override { sync_.hidden(); }
    void refreshVisible() override { sync_.refreshVisible(); }
    // A directory sync, unless one runs or it cannot run.
    void sync() override { sync_.sync(); }
    // Reads the selected customer's full record unless it is fresh or access was refused; forced,
    // whenever a read can run at all.
    void refreshSelected(bool force) override { sync_.refreshSelected(force); }
    void select(const std::optional<Customer>& customer);
    Q_INVOKABLE void selectID(const QString& id);
    void moveSelection(int offset) override;
    void selectAt(std::size_t position) override { select(results_.at(position)); }
    std::optional<std::string> zohoAddress(ZohoRegion region, const std::string& organizationID) const override;
    std::optional<DirectoryCopy> identifierCopy() const override;
    std::optional<DirectoryCopy> selectionCopy() const override;
    // The quote decides whether the customer may be used, so the button and the key agree.
    void addToQuote(DirectoryDesk& desk) override;
    void editSelected(DirectoryDesk& desk) override;
    ChatGPTList chatgptList(ChatGPTHandles& handles, int precision) const override;
    std::optional<ChatGPTDetail> chatgptDetail(const QuoteModel& quote) const override;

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

private:
    void updateResults();
    void rebuildIndex();
    // One customer changed: its entry of the search index is made anew, the rest is kept.
    void reindex(const std::string& id);
    Customer preferred(const Customer& customer) const;
    void setDirectory(std::vector<Customer> customers);
    // DirectorySync's owner: the synced list and a full record laid over the directory.
    const std::vector<Customer>& syncAnswered(std::vector<Customer> answer, Date started) override;
    void detailAnswered(Customer customer, long long request) override;
    std::optional<Date> detailFetchedAt(const std::string& id) const override;

    // Published-property text for the views.
    QVariantList resultList() const;
    int resultCount() const { return static_cast<int>(results_.size()); }
    QString countLine() const;
    QVariantMap selectedMap() const;
    QDateTime lastSyncTime() const;
    bool hasDirectory() const { return lastSync().has_value(); }

    std::filesystem::path storageFolder_;
    Clock& clock_;

    std::string query_;
    bool includeInactive_ = false;
    std::vector<Customer> results_;
    std::optional<Customer> selected_;
    std::optional<std::string> selectedID_;
    std::vector<Customer> allCustomers_;
    CustomerSearchIndex index_;
    std::map<std::string, Customer> details_;
    Generation generation_ = Generation::fresh();
    std::map<std::string, Customer> savedEdits_;
    std::map<std::string, EditableCustomer> demoEdits_;
    DirectorySync<Customer> sync_;
};

}  // namespace tarnel
