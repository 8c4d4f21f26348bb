/*
 * Keeps one pickup schedule for the current sign-in and runs reads and actions against it. sync()
 * compares currentKey() with key_ and drops what belonged to the old key. load() and perform()
 * either work on the demo schedule at once or start a coroutine, read() or acting(), which checks
 * after its wait that the model still lives and the key still matches before it writes. The two
 * coroutines meet in actions_: acting() raises it, and read() compares it with the count it was
 * given.
 */
#include "app/models/pickups/PickupModel.h"

#include "app/models/Failures.h"
#include "app/models/PlanwrightFailure.h"
#include "app/models/StaleGuard.h"
#include "app/platform/QtText.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/pickups/DemoPickups.h"
#include "core/pickups/PickupRules.h"
#include "core/salesorders/SalesOrderDay.h"

#include <QMetaObject>

#include <algorithm>

namespace tarnel {

// key_ is filled by currentKey(), which reads service_; that works because service_ is declared
// before key_ and so is built first.
PickupModel::PickupModel(PickupService service, Clock& clock, QObject* parent)
    : QObject(parent), service_(std::move(service)), clock_(clock), key_(currentKey())
{
    // Queued by the service, so the session's change has been applied when the model looks.
    service_.watch(this, [this] { sync(); });
    // The sheet's rows are made again once per turn of the event loop, however often the model
    // changed in it: a schedule of thousands is not sectioned for each step of a read.
    connect(this, &PickupModel::changed, this, [this] {
        if (rowsDue_) return;
        rowsDue_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Lowered before the rows are made, so a changed() raised while the view takes
                // them queues another rebuild instead of being lost.
                rowsDue_ = false;
                rowsModel_.set(rows());
            },
            Qt::QueuedConnection);
    });
}

PickupModel::~PickupModel()
{
    for (ModelTask& task : tasks_) task.cancel();
}

void PickupModel::keep(ModelTask task)
{
    // Finished tasks are dropped only when a new one comes, so the list can hold some that ended
    // since the last start.
    std::erase_if(tasks_, [](const ModelTask& each) { return each.isFinished(); });
    tasks_.push_back(std::move(task));
}

std::string PickupModel::currentKey() const
{
    // The prefix keeps demo state apart from a sign-in with the same sales order key, so a switch
    // of demo mode alone makes sync() clear the model.
    return isDemo() ? "demo|" + service_.salesOrderKey() : service_.salesOrderKey();
}

std::optional<std::string> PickupModel::message() const
{
    if (isDemo()) return std::nullopt;
    const auto salesOrders = service_.salesOrdersMessage();
    if (!salesOrders) return std::nullopt;
    if (isPreview()) return std::string("PR previews don't show pickups.");
    // The service words its sentence for making sales orders; only that phrase is swapped, the
    // rest of the sentence stays.
    return text::replacedAll(*salesOrders, "to make sales orders", "to see pickups");
}

void PickupModel::sync()
{
    std::string key = currentKey();
    if (key == key_) return;
    key_ = std::move(key);
    schedule_.reset();
    // A read still under way belongs to the old key and leaves without touching loading_, so the
    // flag has to be lowered here or load() would start nothing for the new key.
    loading_ = false;
    notice_.reset();
    busy_.clear();
    notices_.clear();
    Q_EMIT changed();
}

void PickupModel::show()
{
    sync();
    shown_ = true;
    // load() can return without a signal, when the demo schedule is there already or a read is
    // under way, so shown_ is announced here.
    Q_EMIT changed();
    load();
}

void PickupModel::close()
{
    if (!shown_) return;
    shown_ = false;
    Q_EMIT changed();
}

void PickupModel::load()
{
    sync();
    if (isDemo()) {
        // The demo schedule is made once per key: making it again would lose the changes that demo
        // actions have put into it.
        if (schedule_) return;
        schedule_ = DemoPickups::schedule(SalesOrderDay::local(clock_.now()));
        Q_EMIT changed();
        return;
    }
    const auto access = service_.access();
    if (!access) {
        notice_ = message();
        Q_EMIT changed();
        return;
    }
    if (loading_) return;
    loading_ = true;
    notice_.reset();
    ++reads_;
    Q_EMIT changed();
    keep(ModelTask::start([&](std::stop_token) { return read(*access, actions_); }));
}

void PickupModel::reloadLater()
{
    // Queued because read() calls this while loading_ is still true, and a direct load() would
    // turn back at that flag. When the queued call runs, read() has lowered it.
    QMetaObject::invokeMethod(this, [this] { load(); }, Qt::QueuedConnection);
}

QCoro::Task<> PickupModel::read(ServerAccess access, std::int64_t actions)
{
    const auto guard = StaleGuard<PickupModel, std::int64_t>::whileAlive(this);
    auto call = service_.schedule(access);
    auto got = co_await call;
    if (guard.stale()) co_return;
    PickupModel& model = *guard;
    // loading_ is left alone on this way out: sync() lowers it for the new key, and a newer read
    // may already have raised it again.
    if (model.currentKey() != access.key) co_return;
    // An action that finished meanwhile may not be in this list: read again instead of showing it.
    if (model.actions_ != actions) {
        // Say the read was given 3 and a hold finished since, so actions_ is 4: the answer is
        // dropped, even if it was a failure.
        model.reloadLater();
    } else if (const std::exception_ptr failure = blocking::failure(got)) {
        model.notice_ = model.failure(failure, access.client);
    } else {
        model.schedule_ = std::move(blocking::value(got));
    }
    model.loading_ = false;
    Q_EMIT model.changed();
}

std::optional<ModelTask> PickupModel::perform(PickupAction action, const Pickup& pickup,
                                              std::optional<std::string> reason)
{
    sync();
    const std::string id = pickup.salesOrderID;
    // A second action on the same order is turned away before the first one's progress or notice
    // is touched.
    if (busy_.contains(id)) return std::nullopt;
    notices_.erase(id);
    if (isDemo()) {
        try {
            const Pickup changed = DemoPickups::apply(action, pickup, reason, DemoPickups::actingName, clock_.now());
            replace(changed);
            Q_EMIT status(statusText(action, changed), ToastKind::confirmation);
        } catch (const TarnelError& refused) {
            notices_[id] = refused.what();
        }
        Q_EMIT changed();
        return std::nullopt;
    }
    const auto access = service_.access();
    if (!access) {
        if (auto why = message())
            notices_[id] = std::move(*why);
        Q_EMIT changed();
        return std::nullopt;
    }
    // Entered before the task starts, because acting() erases the entry at its end.
    busy_[id] = std::string(progress(action));
    Q_EMIT changed();
    ModelTask task = ModelTask::start(
        [&](std::stop_token) { return acting(*access, action, pickup, std::move(reason)); });
    keep(task);
    return task;
}

QCoro::Task<> PickupModel::acting(ServerAccess access, PickupAction action, Pickup pickup,
                                  std::optional<std::string> reason)
{
    const auto guard = StaleGuard<PickupModel, std::int64_t>::whileAlive(this);
    auto call = service_.act(access, action, pickup, std::move(reason));
    auto got = co_await call;
    if (guard.stale()) co_return;
    PickupModel& model = *guard;
    if (model.currentKey() != access.key) co_return;
    const std::string& id = pickup.salesOrderID;
    if (const std::exception_ptr failure = blocking::failure(got)) {
        if (auto sentence = model.failure(failure, access.client))
            model.notices_[id] = std::move(*sentence);
        else
            model.notices_.erase(id);
        std::optional<PlanwrightError> holder;
        // 409 is HTTP's conflict status, so the schedule is read again. actions_ is raised first
        // for the case that a read is already under way: load() then returns at once, but that
        // read finds the count changed and starts over.
        if (const PlanwrightError* error = planwrightError(failure, holder); error && error->status() == 409) {
            ++model.actions_;
            model.load();
        }
    } else {
        const Pickup& returned = blocking::value(got);
        ++model.actions_;
        model.replace(returned);
        // A pickup can come back without a failure and still need attention; it gets no
        // confirmation. Its own error is shown on the card's error line, so the general sentence
        // is set only when that error is empty.
        if (returned.state != PickupState::needsAttention)
            Q_EMIT model.status(statusText(action, returned), ToastKind::confirmation);
        else if (returned.error.empty())
            model.notices_[id] = std::string(needsAttention);
    }
    model.busy_.erase(id);
    Q_EMIT model.changed();
}

// Gives the sentence to show, or none for a cancelled call. On the way it tells the service about
// a lost sign-in or a missing scope, naming the client that made the call.
std::optional<std::string> PickupModel::failure(const std::exception_ptr& error,
                                                const std::shared_ptr<PlanwrightClient>& client)
{
    if (kindOf(error) == ErrorKind::cancelled) return std::nullopt;
    std::optional<PlanwrightError> holder;
    if (const PlanwrightError* planwright = planwrightError(error, holder)) {
        if (planwright->errorCase() == PlanwrightError::Case::signedOut)
            service_.signedOut(client, planwright->message());
        if (planwright->code() == "insufficient_scope") service_.notAllowed(client);
    }
    return Failures::sentence(error);
}

void PickupModel::replace(const Pickup& pickup)
{
    // Without a schedule the pickup is dropped. Otherwise the old list is moved from and its
    // successor takes its place.
    if (schedule_) schedule_ = std::move(*schedule_).replacing(pickup);
}

std::optional<Pickup> PickupModel::drawn(const QString& id, double revision) const
{
    if (!schedule_) return std::nullopt;
    const std::string wanted = id.toStdString();
    const auto found = std::find_if(schedule_->pickups.begin(), schedule_->pickups.end(),
                                    [&](const Pickup& pickup) { return pickup.salesOrderID == wanted; });
    if (found == schedule_->pickups.end()) return std::nullopt;
    Pickup pickup = *found;
    // The schedule may have moved on since the row was drawn; the copy carries the revision the
    // user saw, not the list's.
    pickup.revision = static_cast<std::int64_t>(revision);
    return pickup;
}

void PickupModel::act(const QString& id, double revision, const QString& action)
{
    const auto chosen = pickupActionFromRaw(action.toStdString());
    const auto pickup = drawn(id, revision);
    // An action text that doesn't parse, or an id no longer in the schedule, does nothing.
    if (chosen && pickup) perform(*chosen, *pickup, std::nullopt);
}

void PickupModel::hold(const QString& id, double revision, const QString& reason)
{
    if (const auto pickup = drawn(id, revision)) perform(PickupAction::hold, *pickup, reason.toStdString());
}

bool PickupModel::acceptsReason(const QString& reason) const
{
    return PickupRules::holdReason(reason.toStdString()).has_value();
}

}  // namespace tarnel

#include "moc_PickupModel.cpp"
