/*
 * Checks how a job learns that its result is no longer wanted, and how a running job is held in a
 * slot. The guard tests build guards over a small model, make a change and compare the answers: a
 * stop request, a new generation and a destroyed model are told apart, and stale() sums them up.
 * The slot tests start coroutines through ModelTask::startIn and follow the handle from the start
 * of the job to its end.
 */
#include "AppTestSupport.h"
#include "app/models/ModelTask.h"
#include "app/models/StaleGuard.h"

#include <QCoroFuture>
#include <QObject>
#include <QPromise>
#include <QTest>

#include <memory>
#include <optional>
#include <stop_token>

namespace tarnel::testing {

// A model with a generation and a counted one, as a guard reads them.
class GuardedModel : public QObject {
    Q_OBJECT
public:
    Generation generation() const { return generation_; }
    long long opening() const { return opening_; }

    // Public so that a test can replace it directly. The tests rely on each fresh() value
    // differing from the one a guard took before.
    Generation generation_ = Generation::fresh();
    long long opening_ = 0;
};

namespace {

// Sees whether the job's handle is in its slot, then empties the slot, all before any await.
QCoro::Task<> emptySlot(std::optional<ModelTask>* slot, bool* sawHandle)
{
    *sawHandle = slot->has_value();
    // Destroys the handle of the very job that is running this line. startIn must not put it back
    // once the job returns.
    slot->reset();
    co_return;
}

// The gate and the token are taken by value because the coroutine goes on after the call that made
// it has returned. `stopped` points at the caller's variable, which has to outlive the job.
QCoro::Task<> waitForGate(QFuture<void> gate, std::stop_token stop, bool* stopped)
{
    co_await gate;
    *stopped = stop.stop_requested();
}

}  // namespace

class StaleGuardTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tellsWhatMadeTheJobStale()
    {
        enum class Change { none, stopped, newGeneration, modelGone };
        struct Case {
            const char* name;
            Change change;
            bool stopped, outdated, gone;
        };
        // A destroyed model counts as outdated too, but not as stopped. That is why the stale()
        // check below needs only the first two columns.
        const Case cases[] = {
            {"untouched", Change::none, false, false, false},
            {"stopped", Change::stopped, true, false, false},
            {"new generation", Change::newGeneration, false, true, false},
            {"model gone", Change::modelGone, false, true, true},
        };
        for (const Case& test : cases) {
            auto model = std::make_unique<GuardedModel>();
            std::stop_source stop;
            const StaleGuard<GuardedModel> guard(model.get(), stop.get_token());
            // The empty braces give a token that can never be stopped, so the "stopped" case
            // leaves this guard fresh.
            const StaleGuard<GuardedModel, long long> opening(model.get(), {}, &GuardedModel::opening);
            if (test.change == Change::stopped) stop.request_stop();
            if (test.change == Change::newGeneration) model->generation_ = Generation::fresh();
            if (test.change == Change::modelGone) model.reset();
            QVERIFY2(guard.stopped() == test.stopped, test.name);
            QVERIFY2(guard.outdated() == test.outdated, test.name);
            QVERIFY2(guard.gone() == test.gone, test.name);
            QVERIFY2(guard.stale() == (test.stopped || test.outdated), test.name);
            // The counted generation is a guard of its own: only the model's going touches it here.
            QVERIFY2(opening.stale() == test.gone, test.name);
        }
    }

    void aSecondReaderWatchesItsOwnGeneration()
    {
        GuardedModel model;
        const StaleGuard<GuardedModel> guard(&model);
        const StaleGuard<GuardedModel, long long> opening(&model, {}, &GuardedModel::opening);
        QCOMPARE(opening.generation(), 0);
        // The guard took 0 when it was built and now reads 1, so it is stale. The other guard
        // reads generation(), which has not moved.
        ++model.opening_;
        QVERIFY(opening.stale());
        QVERIFY(!guard.stale());
    }

    void aGuardWhileAliveIgnoresGenerations()
    {
        auto model = std::make_unique<GuardedModel>();
        std::stop_source stop;
        // The new generation below does not make this guard stale, but a stop request does, and
        // outdated() stays false even then.
        const auto guard = StaleGuard<GuardedModel>::whileAlive(model.get(), stop.get_token());
        model->generation_ = Generation::fresh();
        QVERIFY(!guard.stale());
        stop.request_stop();
        QVERIFY(guard.stale());
        QVERIFY(!guard.outdated());
        model.reset();
        QVERIFY(guard.gone());
    }

    void aJobStartedInItsSlotFindsItsHandleThere()
    {
        std::optional<ModelTask> slot;
        bool sawHandle = false;
        // The job runs as far as it can inside this call, so the results are checked at once
        // without an event loop.
        ModelTask::startIn(slot, [&](std::stop_token) { return emptySlot(&slot, &sawHandle); });
        QVERIFY(sawHandle);
        // The job ended before its first await, and its emptying of the slot holds.
        QVERIFY(!slot);
    }

    void theSlotStopsTheJobAndSeesItsEnd()
    {
        std::optional<ModelTask> slot;
        QPromise<void> gate;
        gate.start();
        bool stopped = false;
        ModelTask::startIn(slot, [&](std::stop_token stop) { return waitForGate(gate.future(), stop, &stopped); });
        QVERIFY(slot && !slot->isFinished());
        // The stop is requested while the job still waits at the gate. The job reads its token
        // only after the gate opens, so finishing the gate first could let it miss the request.
        slot->cancel();
        gate.finish();
        // The job resumes through the event loop, which this wait keeps running. Cancelling does
        // not empty the slot, so the handle can still be asked.
        QTRY_VERIFY_WITH_TIMEOUT(slot->isFinished(), 5000);
        QVERIFY(stopped);
    }
};

TARNEL_TEST_SUITE(StaleGuardTests);

}  // namespace tarnel::testing

#include "StaleGuardTests.moc"
