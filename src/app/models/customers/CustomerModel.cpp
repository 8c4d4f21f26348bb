/*
 * Keeps the customer directory with its search results, selection and edits. Lists and details
 * arrive from sync_ through syncAnswered() and detailAnswered(), and saved edits through
 * applyEdit(). Each of them updates allCustomers_ or details_ first, then the index, then calls
 * updateResults(), an order that matters because searching reads only the index. Where a list row
 * and a detail exist for the same customer, preferred() decides by fetchedAt which one is shown.
 */
#include "app/models/customers/CustomerModel.h"

#include "app/models/ModelContext.h"
#include "core/common/Error.h"
#include "core/common/ListSelection.h"
#include "core/common/TarnelError.h"
#include "core/customers/CustomerDemoData.h"
#include "core/storage/CustomerStore.h"
#include "core/zoho/ZohoClient.h"

#include <algorithm>

namespace tarnel {

namespace {

DirectorySync<Customer>::Endpoint customerEndpoint()
{
    return {.list = [](ZohoClient& client, const std::string& organizationID,
                       std::stop_token stop) { return client.customers(organizationID, stop); },
            .detail = [](ZohoClient& client, const std::string& id, const std::string& organizationID,
                         std::stop_token stop) { return client.customerDetail(id, organizationID, stop); },
            .accessRequired = TarnelError::Case::customerAccessRequired};
}

DirectorySync<Customer>::Store customerStore(const std::filesystem::path& folder)
{
    // The folder is captured by value, as these functions are kept in sync_ and outlive the
    // reference passed in.
    return {.load = [folder](const std::string& organizationID,
                             ZohoRegion region) -> std::optional<DirectorySync<Customer>::Snapshot> {
                auto snapshot = CustomerStore(folder).load(organizationID, region);
                if (!snapshot) return std::nullopt;
                return DirectorySync<Customer>::Snapshot{std::move(snapshot->customers), snapshot->syncedAt};
            },
            .save =
                [folder](const std::string& organizationID, ZohoRegion region, const std::vector<Customer>& customers,
                         Date syncedAt) {
                    CustomerStore(folder).save(CustomerSnapshot{
                        .organizationID = organizationID, .region = region, .customers = customers, .syncedAt = syncedAt});
                }};
}

}  // namespace

// sync_ is built from the member storageFolder_, since the parameter has been moved from; the
// member must therefore be declared before sync_.
CustomerModel::CustomerModel(std::filesystem::path storageFolder, Clock& clock, double detailPause, QObject* parent)
    : Directory(parent), storageFolder_(std::move(storageFolder)), clock_(clock),
      sync_(*this, *this, customerEndpoint(), customerStore(storageFolder_), clock, detailPause)
{
}

CustomerModel::~CustomerModel() = default;

// MARK: the context

void CustomerModel::configure(const ModelContext& context)
{
    configure(context.zoho, context.inventory, context.region);
}

void CustomerModel::useDemo(const ModelContext&) { useDemo(); }

void CustomerModel::configure(std::shared_ptr<ZohoClient> client, std::optional<Organization> organization,
                              ZohoRegion region)
{
    // Clears first, so edits and details of the previous organization can't be laid over the new
    // one's customers. Without a stored snapshot the directory stays empty.
    reset();
    if (auto snapshot = sync_.configure(std::move(client), std::move(organization), region)) {
        setDirectory(std::move(snapshot->records));
        Q_EMIT stateChanged();
    }
}

void CustomerModel::reset()
{
    generation_ = Generation::fresh();
    sync_.reset();
    savedEdits_.clear();
    allCustomers_.clear();
    details_.clear();
    index_ = CustomerSearchIndex();
    results_.clear();
    selected_.reset();
    selectedID_.reset();
    demoEdits_.clear();
    query_.clear();
    includeInactive_ = false;
    // With the index and selectedID_ cleared, this ends in select() with no customer, which tells
    // listeners that results and selection are empty.
    updateResults();
    Q_EMIT stateChanged();
}

void CustomerModel::useDemo()
{
    reset();
    sync_.useDemo();
    // Must follow sync_.useDemo(), as lastSync() is dereferenced here to date the demo customers.
    std::vector<Customer> demo = CustomerDemoData::customers(*sync_.lastSync());
    // Filled before setDirectory(), whose rebuildIndex() looks into details_.
    for (const Customer& customer : demo) details_.insert_or_assign(customer.id, customer);
    setDirectory(std::move(demo));
    Q_EMIT stateChanged();
}

// MARK: search and selection

void CustomerModel::setQuery(std::string query)
{
    query_ = std::move(query);
    updateResults();
}

void CustomerModel::setIncludeInactive(bool include)
{
    includeInactive_ = include;
    updateResults();
}

Customer CustomerModel::preferred(const Customer& customer) const
{
    const auto detail = details_.find(customer.id);
    // A tie goes to the detail: fetched at 10:00 it wins over a row from 10:00, but loses to one
    // from 10:05.
    if (detail != details_.end() && detail->second.fetchedAt >= customer.fetchedAt) return detail->second;
    return customer;
}

// Indexes the preferred version of each customer, so a search also works on values that came with
// a newer detail.
void CustomerModel::rebuildIndex()
{
    std::vector<Customer> shown;
    shown.reserve(allCustomers_.size());
    for (const Customer& customer : allCustomers_) shown.push_back(preferred(customer));
    index_ = CustomerSearchIndex(shown);
}

void CustomerModel::reindex(const std::string& id)
{
    const auto entry = std::find_if(allCustomers_.begin(), allCustomers_.end(),
                                    [&id](const Customer& customer) { return customer.id == id; });
    // An id that is not in the list is ignored, so a detail alone never adds a customer to the
    // search.
    if (entry != allCustomers_.end()) index_.replace(preferred(*entry));
}

void CustomerModel::setDirectory(std::vector<Customer> customers)
{
    allCustomers_ = std::move(customers);
    rebuildIndex();
    updateResults();
}

void CustomerModel::updateResults()
{
    results_ = index_.search(query_, includeInactive_, resultLimit);
    Q_EMIT resultsChanged();
    // A selected customer that is still among the results stays selected and only gets its newest
    // data; a detail request in progress is not cancelled. Otherwise the first result is selected,
    // or none.
    if (selectedID_) {
        const auto kept = std::find_if(results_.begin(), results_.end(),
                                       [this](const Customer& customer) { return customer.id == *selectedID_; });
        if (kept != results_.end()) {
            selected_ = preferred(*kept);
            Q_EMIT selectionChanged();
            return;
        }
    }
    select(results_.empty() ? std::nullopt : std::optional<Customer>(results_.front()));
}

void CustomerModel::select(const std::optional<Customer>& customer)
{
    // The request and error belong to the previous selection, so both go before the new one is set
    // and perhaps refreshed.
    sync_.cancelDetail();
    sync_.clearDetailError();
    selectedID_ = customer ? std::optional<std::string>(customer->id) : std::nullopt;
    selected_ = customer ? std::optional<Customer>(preferred(*customer)) : std::nullopt;
    Q_EMIT selectionChanged();
    Q_EMIT stateChanged();
    if (sync_.isVisible()) refreshSelected(false);
}

void CustomerModel::selectID(const QString& id)
{
    // Looks only in the current results, so an id that the search has filtered out leaves the
    // selection alone.
    if (const Customer* found = ListSelection::withID(results_, id.toStdString())) select(*found);
}

void CustomerModel::moveSelection(int offset)
{
    if (const Customer* target = ListSelection::moved(results_, selectedID_, offset)) select(*target);
}

std::optional<Customer> CustomerModel::customer(const std::string& id) const
{
    // A held detail wins here without comparing times, unlike in preferred(); syncAnswered() has
    // already removed those older than their row.
    if (const auto detail = details_.find(id); detail != details_.end()) return detail->second;
    const auto entry = std::find_if(allCustomers_.begin(), allCustomers_.end(),
                                    [&id](const Customer& customer) { return customer.id == id; });
    if (entry != allCustomers_.end()) return *entry;
    return std::nullopt;
}

// MARK: the directory sync

const std::vector<Customer>& CustomerModel::syncAnswered(std::vector<Customer> answer, Date started)
{
    // Edits saved before this sync started are in its answer already; later ones are laid over it.
    std::erase_if(savedEdits_, [started](const auto& edit) { return edit.second.fetchedAt < started; });
    // Only rows present in the answer are replaced. A customer missing from it is not brought back
    // by a saved edit.
    for (Customer& customer : answer) {
        if (const auto edit = savedEdits_.find(customer.id); edit != savedEdits_.end()) customer = edit->second;
    }
    // Drops details of customers no longer listed and those older than their row. With a row from
    // 10:00, a detail from 9:50 goes and one from 10:00 stays. This runs after the edits are laid
    // over, so it compares against the final rows.
    std::erase_if(details_, [&answer](const auto& detail) {
        const auto entry = std::find_if(answer.begin(), answer.end(),
                                        [&detail](const Customer& customer) { return customer.id == detail.first; });
        return entry == answer.end() || detail.second.fetchedAt < entry->fetchedAt;
    });
    setDirectory(std::move(answer));
    // The answer has been moved away, so the caller gets the stored list, with the edits in it.
    return allCustomers_;
}

void CustomerModel::detailAnswered(Customer customer, long long)
{
    // Copied because the customer is moved into the map on the next line while reindex() still
    // needs the id.
    const std::string id = customer.id;
    details_.insert_or_assign(id, std::move(customer));
    reindex(id);
    updateResults();
}

std::optional<Date> CustomerModel::detailFetchedAt(const std::string& id) const
{
    const auto held = details_.find(id);
    return held == details_.end() ? std::nullopt : std::optional<Date>(held->second.fetchedAt);
}

// MARK: edits

std::optional<Customer> CustomerModel::applyEdit(const EditableCustomer& edit, const std::optional<Customer>& updated)
{
    // Without an updated customer nothing is changed and nothing is announced.
    if (!updated) return std::nullopt;
    const std::string& id = updated->id;
    details_.insert_or_assign(id, *updated);
    const auto entry = std::find_if(allCustomers_.begin(), allCustomers_.end(),
                                    [&id](const Customer& customer) { return customer.id == id; });
    // A customer missing from the list is not added to it; the edit is then held in details_
    // alone.
    if (entry != allCustomers_.end()) *entry = *updated;
    reindex(id);
    updateResults();
    // The demo returns before the snapshot is written, so its edits live only in memory until
    // reset().
    if (isDemo()) {
        demoEdits_.insert_or_assign(id, edit);
        return updated;
    }
    // Kept so that a sync already running, whose answer may predate the edit, doesn't bring the
    // old values back.
    savedEdits_.insert_or_assign(id, *updated);
    sync_.saveSnapshot(allCustomers_);
    if (selectedID_ == id) refreshSelected(true);
    return updated;
}

std::optional<EditableCustomer> CustomerModel::demoEdit(const std::string& id) const
{
    if (!isDemo()) return std::nullopt;
    const auto found = demoEdits_.find(id);
    return found == demoEdits_.end() ? std::nullopt : std::optional<EditableCustomer>(found->second);
}

std::optional<Customer> CustomerModel::applyEdit(const EditableCustomer& edit)
{
    const std::optional<Customer> base = customer(edit.id);
    // An unknown customer is built without a base, hence the null pointer.
    return applyEdit(edit, edit.directoryCustomer(base ? &*base : nullptr, clock_.now()));
}

std::optional<EditableCustomer> CustomerModel::demoEditable(const std::string& id) const
{
    if (!isDemo()) return std::nullopt;
    // An edit made in the demo comes before the built-in data, so reopening a customer shows what
    // was saved.
    if (auto edited = demoEdit(id)) return edited;
    return CustomerDemoData::editable(id);
}

}  // namespace tarnel

#include "moc_CustomerModel.cpp"
