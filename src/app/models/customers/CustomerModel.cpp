#include "app/models/customers/CustomerModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/KeyWait.h"
#include "app/models/ModelContext.h"
#include "core/common/Error.h"
#include "core/common/ListSelection.h"
#include "core/common/TarnelError.h"
#include "core/customers/CustomerDemoData.h"
#include "core/storage/CustomerStore.h"
#include "core/zoho/ZohoClient.h"

#include <QPointer>

#include <algorithm>

namespace tarnel {

namespace {

bool refusesCustomerAccess(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TarnelError& error) {
        return error.errorCase() == TarnelError::Case::customerAccessRequired;
    } catch (...) {
        return false;
    }
}

}  // namespace

CustomerModel::CustomerModel(std::filesystem::path storageFolder, Clock& clock, double detailPause, QObject* parent)
    : QObject(parent), storageFolder_(std::move(storageFolder)), clock_(clock), detailPause_(detailPause)
{
}

CustomerModel::~CustomerModel()
{
    cancelTask(syncTask_);
    cancelTask(detailTask_);
}

// MARK: the context

void CustomerModel::configure(const ModelContext& context)
{
    configure(context.zoho, context.inventory, context.region);
}

void CustomerModel::useDemo(const ModelContext&) { useDemo(); }

void CustomerModel::configure(std::shared_ptr<ZohoClient> client, std::optional<Organization> organization,
                              ZohoRegion region)
{
    reset();
    client_ = std::move(client);
    organization_ = std::move(organization);
    region_ = region;
    if (!organization_) return;
    if (auto snapshot = CustomerStore(storageFolder_).load(organization_->id, region_)) {
        lastSync_ = snapshot->syncedAt;
        setDirectory(std::move(snapshot->customers));
        Q_EMIT stateChanged();
    }
}

void CustomerModel::reset()
{
    generation_ = Generation::fresh();
    cancelTask(syncTask_);
    cancelTask(detailTask_);
    savedEdits_.clear();
    client_.reset();
    organization_.reset();
    isDemo_ = false;
    visible_ = false;
    allCustomers_.clear();
    details_.clear();
    index_ = CustomerSearchIndex();
    results_.clear();
    selected_.reset();
    selectedID_.reset();
    lastSync_.reset();
    isSyncing_ = false;
    isRefreshing_ = false;
    notice_.reset();
    detailError_.reset();
    needsAccess_ = false;
    lastAttempt_ = Date::fromReferenceSeconds(-63'113'904'000.0);
    demoEdits_.clear();
    query_.clear();
    includeInactive_ = false;
    updateResults();
    Q_EMIT stateChanged();
}

void CustomerModel::useDemo()
{
    reset();
    isDemo_ = true;
    const Date now = clock_.now();
    lastSync_ = now;
    std::vector<Customer> demo = CustomerDemoData::customers(now);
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
    if (detail != details_.end() && detail->second.fetchedAt >= customer.fetchedAt) return detail->second;
    return customer;
}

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
    cancelDetail();
    detailError_.reset();
    selectedID_ = customer ? std::optional<std::string>(customer->id) : std::nullopt;
    selected_ = customer ? std::optional<Customer>(preferred(*customer)) : std::nullopt;
    Q_EMIT selectionChanged();
    Q_EMIT stateChanged();
    if (visible_) refreshSelected(false);
}

void CustomerModel::selectID(const QString& id)
{
    if (const Customer* found = ListSelection::withID(results_, id.toStdString())) select(*found);
}

void CustomerModel::moveSelection(int offset)
{
    if (const Customer* target = ListSelection::moved(results_, selectedID_, offset)) select(*target);
}

std::optional<Customer> CustomerModel::customer(const std::string& id) const
{
    if (const auto detail = details_.find(id); detail != details_.end()) return detail->second;
    const auto entry = std::find_if(allCustomers_.begin(), allCustomers_.end(),
                                    [&id](const Customer& customer) { return customer.id == id; });
    if (entry != allCustomers_.end()) return *entry;
    return std::nullopt;
}

// MARK: showing

void CustomerModel::shown()
{
    visible_ = true;
    if (isDemo_) return;
    const Date now = clock_.now();
    if (!lastSync_ || now.secondsSince(*lastSync_) > syncAgeSeconds) {
        if (now.secondsSince(lastAttempt_) > syncAttemptSeconds) sync();
    }
    refreshSelected(false);
}

void CustomerModel::hidden()
{
    visible_ = false;
    cancelDetail();
    Q_EMIT stateChanged();
}

void CustomerModel::refreshVisible()
{
    if (visible_) refreshSelected(false);
}

void CustomerModel::cancelDetail()
{
    cancelTask(detailTask_);
    isRefreshing_ = false;
}

// MARK: the directory sync

void CustomerModel::sync()
{
    if (isDemo_ || isSyncing_ || !client_ || !organization_) return;
    isSyncing_ = true;
    const Date started = clock_.now();
    lastAttempt_ = started;
    notice_.reset();
    needsAccess_ = false;
    Q_EMIT stateChanged();
    syncTask_ = ModelTask::start(
        [&](std::stop_token stop) { return runSync(client_, *organization_, region_, started, std::move(stop)); });
}

QCoro::Task<> CustomerModel::runSync(std::shared_ptr<ZohoClient> client, Organization organization, ZohoRegion region,
                                     Date started, std::stop_token stop)
{
    const QPointer<CustomerModel> self(this);
    const Generation token = generation_;
    auto call = startOnThreadPool([client, id = organization.id, stop] { return client->customers(id, stop); });
    auto got = co_await call;
    if (!self || stop.stop_requested() || self->generation_ != token) co_return;
    std::exception_ptr failure = blocking::failure(got);
    if (!failure) {
        try {
            syncAnswered(std::move(blocking::value(got)), organization, region, started);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure && kindOf(failure) != ErrorKind::cancelled) {
        notice_ = Failures::sentence(failure);
        if (refusesCustomerAccess(failure)) needsAccess_ = true;
    }
    isSyncing_ = false;
    Q_EMIT stateChanged();
}

void CustomerModel::syncAnswered(std::vector<Customer> answer, const Organization& organization, ZohoRegion region,
                                 Date started)
{
    // Edits saved before this sync started are in its answer already; later ones are laid over it.
    std::erase_if(savedEdits_, [started](const auto& edit) { return edit.second.fetchedAt < started; });
    for (Customer& customer : answer) {
        if (const auto edit = savedEdits_.find(customer.id); edit != savedEdits_.end()) customer = edit->second;
    }
    std::erase_if(details_, [&answer](const auto& detail) {
        const auto entry = std::find_if(answer.begin(), answer.end(),
                                        [&detail](const Customer& customer) { return customer.id == detail.first; });
        return entry == answer.end() || detail.second.fetchedAt < entry->fetchedAt;
    });
    lastSync_ = clock_.now();
    setDirectory(std::move(answer));
    CustomerStore(storageFolder_)
        .save(CustomerSnapshot{
            .organizationID = organization.id, .region = region, .customers = allCustomers_, .syncedAt = *lastSync_});
    if (visible_) refreshSelected(false);
}

void CustomerModel::saveSnapshot() const
{
    if (!organization_ || !lastSync_) return;
    try {
        CustomerStore(storageFolder_)
            .save(CustomerSnapshot{.organizationID = organization_->id,
                                   .region = region_,
                                   .customers = allCustomers_,
                                   .syncedAt = *lastSync_});
    } catch (const std::exception&) {
        // The edit stays in memory; the next sync brings the snapshot up to date.
    }
}

// MARK: the selected customer's full record

void CustomerModel::refreshSelected(bool force)
{
    if (isDemo_ || !selectedID_ || !client_ || !organization_) return;
    if (!force) {
        if (needsAccess_) return;
        const auto held = details_.find(*selectedID_);
        if (held != details_.end() && clock_.now().secondsSince(held->second.fetchedAt) < freshSeconds) return;
    }
    cancelTask(detailTask_);
    isRefreshing_ = true;
    detailError_.reset();
    Q_EMIT stateChanged();
    detailTask_ = ModelTask::start(
        [&](std::stop_token stop) { return readDetail(client_, organization_->id, *selectedID_, std::move(stop)); });
}

QCoro::Task<> CustomerModel::readDetail(std::shared_ptr<ZohoClient> client, std::string organizationID, std::string id,
                                        std::stop_token stop)
{
    const QPointer<CustomerModel> self(this);
    const Generation token = generation_;
    // Quick changes of the selection send one read: the one where the selection stops.
    auto pause = outcomeOf(pauseUnlessStopped(clock_, detailPause_, stop));
    auto paused = co_await pause;
    if (!self || blocking::failure(paused) || stop.stop_requested()) co_return;
    auto call = startOnThreadPool(
        [client, id, organizationID, stop] { return client->customerDetail(id, organizationID, stop); });
    auto got = co_await call;
    if (!self || stop.stop_requested() || self->generation_ != token || self->selectedID_ != id) co_return;
    const std::exception_ptr failure = blocking::failure(got);
    isRefreshing_ = false;
    if (failure) {
        if (kindOf(failure) == ErrorKind::cancelled) {
            Q_EMIT stateChanged();
            co_return;
        }
        detailError_ = "Could not refresh. " + Failures::sentence(failure);
        if (refusesCustomerAccess(failure)) needsAccess_ = true;
        Q_EMIT stateChanged();
        co_return;
    }
    details_.insert_or_assign(id, std::move(blocking::value(got)));
    needsAccess_ = false;
    Q_EMIT stateChanged();
    reindex(id);
    updateResults();
}

// MARK: edits

std::optional<Customer> CustomerModel::applyEdit(const EditableCustomer& edit, const std::optional<Customer>& updated)
{
    if (!updated) return std::nullopt;
    const std::string& id = updated->id;
    details_.insert_or_assign(id, *updated);
    const auto entry = std::find_if(allCustomers_.begin(), allCustomers_.end(),
                                    [&id](const Customer& customer) { return customer.id == id; });
    if (entry != allCustomers_.end()) *entry = *updated;
    reindex(id);
    updateResults();
    if (isDemo_) {
        demoEdits_.insert_or_assign(id, edit);
        return updated;
    }
    savedEdits_.insert_or_assign(id, *updated);
    saveSnapshot();
    if (selectedID_ == id) refreshSelected(true);
    return updated;
}

std::optional<EditableCustomer> CustomerModel::demoEdit(const std::string& id) const
{
    if (!isDemo_) return std::nullopt;
    const auto found = demoEdits_.find(id);
    return found == demoEdits_.end() ? std::nullopt : std::optional<EditableCustomer>(found->second);
}

std::optional<Customer> CustomerModel::applyEdit(const EditableCustomer& edit)
{
    const std::optional<Customer> base = customer(edit.id);
    return applyEdit(edit, edit.directoryCustomer(base ? &*base : nullptr, clock_.now()));
}

std::optional<EditableCustomer> CustomerModel::demoEditable(const std::string& id) const
{
    if (!isDemo_) return std::nullopt;
    if (auto edited = demoEdit(id)) return edited;
    return CustomerDemoData::editable(id);
}

}  // namespace tarnel
