/*
 * Holds the answers for quotes and the pipeline list, all under one sign-in key, and runs the
 * requests that fetch them. Requests can overlap, so answers carry the number stamp_ had when
 * their request began, and these numbers decide which is newer, not the order of arrival. A view
 * newer than the pipeline is laid over it, while an older one is marked or read again. sync()
 * drops what is held when the key changes, so actions that rely on held state call it first.
 */
#include "app/models/salesorders/SalesOrderModel.h"

#include "app/models/StaleGuard.h"
#include "core/common/Error.h"

#include <QCoroTimer>

#include <chrono>

namespace tarnel {

// key_ is read through the member, as the parameter has been moved from by then; service_ must
// therefore be declared before key_.
SalesOrderModel::SalesOrderModel(SalesOrderService service, Clock& clock, QObject* parent)
    : QObject(parent), service_(std::move(service)), clock_(clock), key_(service_.signInKey())
{
    // The session tells of a change before it is made; the watch runs `sync` after it.
    service_.watch(this, [this] { sync(); });
}

SalesOrderModel::~SalesOrderModel() = default;

void SalesOrderModel::sync()
{
    const std::string now = service_.signInKey();
    // With the same key nothing is dropped, so sync() can be called before any action.
    if (now == key_) return;
    key_ = now;
    pipeline_.reset();
    loadingPipeline_ = false;
    pipelineNotice_.reset();
    pipelineQuote_.reset();
    views_.clear();
    busy_.clear();
    notices_.clear();
    keptFrom_.clear();
    pipelineFrom_ = 0;
    reopen_.clear();
    publish();
}

// The pointer reaches into views_ and ends when sync() clears them; view() hands out a copy that
// outlives this.
const SalesOrderView* SalesOrderModel::held(const std::string& estimateID) const
{
    if (!current()) return nullptr;
    const auto found = views_.find(estimateID);
    return found == views_.end() ? nullptr : &found->second;
}

SalesOrderModel::Result SalesOrderModel::view(const std::string& estimateID) const
{
    if (const View* view = held(estimateID)) return *view;
    return std::nullopt;
}

bool SalesOrderModel::knows(const std::string& estimateID) const
{
    if (view(estimateID)) return true;
    if (!pipeline_) return false;
    return std::any_of(pipeline_->entries.begin(), pipeline_->entries.end(),
                       [&estimateID](const SalesOrderEntry& entry) { return entry.estimateID == estimateID; });
}

// With stamp 7 kept, an answer stamped 5 is not stored and the caller gets the held view instead.
// An equal stamp is stored again.
SalesOrderView SalesOrderModel::keepIfNewer(const View& view, std::int64_t stamp)
{
    const auto kept = keptFrom_.find(view.estimateID);
    if (kept != keptFrom_.end() && stamp < kept->second) {
        const auto found = views_.find(view.estimateID);
        return found == views_.end() ? view : found->second;
    }
    keep(view, stamp);
    return view;
}

void SalesOrderModel::keep(const View& view, std::int64_t stamp)
{
    views_[view.estimateID] = view;
    keptFrom_[view.estimateID] = stamp;
    // With a pipeline from stamp 8, a view stamped 6 may predate the list and is marked for
    // another read, while one stamped 9 updates its entry in the list.
    if (stamp < pipelineFrom_) reopen_.insert(view.estimateID);
    if (pipeline_ && pipelineFrom_ < stamp) pipeline_ = SalesOrderPipeline::with(view, std::move(*pipeline_), clock_.now());
    publish();
}

void SalesOrderModel::keepTask(ModelTask task) { tasks_.keep(std::move(task)); }

void SalesOrderModel::start(std::function<QCoro::Task<Result>(SalesOrderModel&)> request)
{
    // The request copies what it needs before its first pause, so the function may go with this frame.
    keepTask(ModelTask::start([this, request = std::move(request)](std::stop_token) -> QCoro::Task<> {
        QCoro::Task<Result> call = request(*this);
        co_await call;
    }));
}

void SalesOrderModel::readAgain(const std::string& estimateID)
{
    keepTask(ModelTask::start([this, estimateID](std::stop_token) { return settled(open(estimateID)); }));
}

// A busy quote is only marked, so no second request runs beside the first.
void SalesOrderModel::readAgainLater(const std::string& estimateID)
{
    if (busy_.count(estimateID)) reopen_.insert(estimateID);
    else readAgain(estimateID);
}

// ---- The pipeline and its sheet.

void SalesOrderModel::loadPipeline()
{
    sync();
    // Tested before the loading flag, so a lack of access leaves its notice even while a load
    // runs.
    const auto access = service_.access();
    if (!access) {
        pipelineNotice_ = service_.message();
        publish();
        return;
    }
    if (loadingPipeline_) return;
    loadingPipeline_ = true;
    pipelineNotice_.reset();
    const std::int64_t started = ++stamp_;
    publish();
    // The copy of keptFrom_ records which views were held at the start; loadFrom() compares
    // against it to find those stored meanwhile.
    keepTask(ModelTask::start([this, access = *access, started, before = keptFrom_](std::stop_token) {
        return loadFrom(access, started, before);
    }));
}

QCoro::Task<> SalesOrderModel::loadFrom(ServerAccess access, std::int64_t started,
                                        std::map<std::string, std::int64_t> before)
{
    const auto guard = StaleGuard<SalesOrderModel>::whileAlive(this);
    auto call = service_.pipeline(access);
    auto got = co_await call;
    // Both can change during the wait, and the guard has to be asked first, since live() already
    // uses the model.
    if (guard.gone() || !live(access.key)) co_return;
    if (auto* answer = std::get_if<0>(&got)) {
        SalesOrderPipeline pipeline = std::move(*answer);
        // Views from requests begun after this load are newer than its list, so they are laid over
        // it before it replaces the old one.
        for (const auto& [id, stamp] : keptFrom_) {
            const auto found = views_.find(id);
            if (stamp > started && found != views_.end())
                pipeline = SalesOrderPipeline::with(found->second, std::move(pipeline), clock_.now());
        }
        pipeline_ = std::move(pipeline);
        pipelineFrom_ = started;
        // Views stored while the load ran, from requests that started before it, may be older.
        std::vector<std::string> older;
        // For a load started at 5, a quote that went from stamp 3 to 4 during it is read again;
        // one still at 3 is not. The ids are gathered first because a read may change keptFrom_
        // during the loop.
        for (const auto& [id, stamp] : keptFrom_) {
            const auto earlier = before.find(id);
            if (stamp < started && (earlier == before.end() || earlier->second != stamp)) older.push_back(id);
        }
        for (const std::string& id : older) readAgainLater(id);
    } else {
        // The earlier pipeline stays in place beside the notice.
        pipelineNotice_ = failure(std::get<1>(got), access.client);
    }
    loadingPipeline_ = false;
    publish();
}

void SalesOrderModel::showPipeline()
{
    sync();
    ++navigation_;
    pipelineShown_ = true;
    pipelineQuote_.reset();
    publish();
    loadPipeline();
}

void SalesOrderModel::closePipeline()
{
    ++navigation_;
    pipelineShown_ = false;
    pipelineQuote_.reset();
    publish();
}

void SalesOrderModel::backToPipeline()
{
    ++navigation_;
    pipelineQuote_.reset();
    publish();
    loadPipeline();
}

void SalesOrderModel::openFromPipeline(const std::string& estimateID)
{
    sync();
    // Comes after sync(), which may just have emptied what knows() looks through.
    if (!knows(estimateID)) return;
    ++navigation_;
    pipelineQuote_ = estimateID;
    publish();
    if (busy_.count(estimateID)) {
        reopen_.insert(estimateID);
        return;
    }
    keepTask(ModelTask::start([this, estimateID](std::stop_token) { return settled(open(estimateID)); }));
}

void SalesOrderModel::openSalesOrder(const View& view)
{
    if (!view.salesOrderID) return;
    if (pipelineShown_) {
        ++navigation_;
        pipelineShown_ = false;
        pipelineQuote_.reset();
        publish();
    }
    Q_EMIT openSalesOrderRequested(*view.salesOrderID);
}

// Takes the task by value, so this coroutine's frame keeps it alive during the wait, and drops its
// result.
QCoro::Task<> SalesOrderModel::settled(QCoro::Task<Result> action)
{
    co_await action;
}

// Looks up to 200 times with 2 ms between, so it gives up after roughly 400 ms even if work still
// runs. The guard is asked before any member, as the model may go during a pause.
QCoro::Task<> SalesOrderModel::idle()
{
    const auto guard = StaleGuard<SalesOrderModel>::whileAlive(this);
    for (int pause = 0; pause < 200; ++pause) {
        if (guard.gone() || (busy_.empty() && !loadingPipeline_)) co_return;
        co_await QCoro::sleepFor(std::chrono::milliseconds(2));
    }
}

}  // namespace tarnel

#include "moc_SalesOrderModel.cpp"
