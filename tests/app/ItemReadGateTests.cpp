/*
 * Drives the gate with coroutine askers on a clock the tests move by hand, so deadlines pass
 * without real waiting. The helpers start an ask without awaiting it and return a shared record,
 * which the coroutine fills as it ends and the test reads between clock steps. A turn stays on its
 * key until it is given to `gate.end`, even after another asker has taken over or gone past it.
 * Whether a background holder's `handoff()->send()` has run decides if a later foreground asker
 * withdraws it or has to go past it. An asker must be waiting on the clock before the clock is
 * advanced, and the event loop must run before a woken asker's result shows.
 */
#include "AppTestSupport.h"

#include "app/models/Blocking.h"
#include "app/models/items/ItemReadGate.h"
#include "app/models/KeyWait.h"
#include "core/planwright/TransportError.h"
#include "support/HeldClock.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <memory>

namespace tarnel::testing {

namespace {

using TurnPtr = ItemReadGate::TurnPtr;
using std::chrono_literals::operator""ms;

// Moves the clock on once `waits` deadlines wait on it, and returns once something woken by that
// has read the clock again: a woken asker has then looked at the gate and gone on or waits again.
bool passTime(HeldClock& clock, std::chrono::milliseconds by, std::size_t waits = 1)
{
    // Advancing before the asker has set its deadline would start that deadline from the later
    // time, and it would not fall due in this step. The 5000 is real milliseconds, a bound on a
    // hang and not part of the tested time.
    if (!QTest::qWaitFor([&] { return clock.waitForSleepers(waits, 0ms); }, 5000)) return false;
    // Counted before the advance: a woken asker could otherwise read the clock before the count
    // was taken, and the wait below would miss it.
    const std::size_t before = clock.reads();
    clock.advance(by);
    return QTest::qWaitFor([&] { return clock.reads() > before; }, 5000);
}

// What an asker got, once its coroutine ended.
struct Asked {
    // Once this is true there are three outcomes: a turn, an error, or neither, which is how a
    // background asker that gave up looks.
    bool done = false;
    TurnPtr turn;
    std::exception_ptr error;

    bool cancelled() const
    {
        // The exception's type can only be seen by throwing it again. No error, or an error of
        // another type, counts as not cancelled.
        try {
            if (error) std::rethrow_exception(error);
        } catch (const TransportError& failure) {
            return failure.isCancellation();
        } catch (...) {
        }
        return false;
    }
};

// The record is shared and taken by value, so it outlives whichever of the coroutine and the test
// ends first.
QCoro::Task<> keep(QCoro::Task<TurnPtr> asking, std::shared_ptr<Asked> asked)
{
    auto call = outcomeOf(std::move(asking));
    auto got = co_await call;
    asked->error = blocking::failure(got);
    // The value is read only without an error, and `done` is set last, so a test that sees it
    // finds the other two fields settled.
    if (!asked->error) asked->turn = std::move(blocking::value(got));
    asked->done = true;
}

std::shared_ptr<Asked> foreground(ItemReadGate& gate, const std::string& key, ItemReadGate::Seconds patience,
                                  ItemReadGate::Seconds joinWait, std::stop_token stop = {})
{
    // The record is returned whether or not the ask has ended; an ask that needs no waiting has
    // already filled it by then.
    auto asked = std::make_shared<Asked>();
    (void)keep(gate.start(key, patience, joinWait, stop), asked);
    return asked;
}

std::shared_ptr<Asked> background(ItemReadGate& gate, const std::string& key,
                                  ItemReadGate::Seconds within = std::nullopt, std::function<bool()> stillWanted = {},
                                  std::stop_token stop = {})
{
    auto asked = std::make_shared<Asked>();
    (void)keep(gate.start(key, within, std::move(stillWanted), stop), asked);
    return asked;
}

QCoro::Task<> keepAnswer(QCoro::Task<bool> asking, std::shared_ptr<std::optional<bool>> answer)
{
    auto call = outcomeOf(std::move(asking));
    auto got = co_await call;
    // A failed ask leaves the answer empty, so a test waiting for a value fails on its timeout
    // instead of reading a false one.
    if (!blocking::failure(got)) *answer = blocking::value(got);
}

// What `passedReadsEnded` answered, once it did.
std::shared_ptr<std::optional<bool>> awaitPassedReads(ItemReadGate& gate, const std::string& key, TurnPtr turn,
                                                      ItemReadGate::Seconds within)
{
    auto answer = std::make_shared<std::optional<bool>>();
    (void)keepAnswer(gate.passedReadsEnded(key, std::move(turn), within, {}), answer);
    return answer;
}

QCoro::Task<> keepPause(QCoro::Task<> pausing, std::shared_ptr<Asked> asked)
{
    auto call = outcomeOf(std::move(pausing));
    auto got = co_await call;
    asked->error = blocking::failure(got);
    asked->done = true;
}

std::shared_ptr<Asked> pauseOn(Clock& clock, double seconds, std::stop_token stop)
{
    auto asked = std::make_shared<Asked>();
    (void)keepPause(pauseUnlessStopped(clock, seconds, std::move(stop)), asked);
    return asked;
}

}  // namespace

// The per-item turns of live reads: free keys, take-over after patience, going past sent
// background reads after the join wait, giving up, and cancelled waiters; every deadline is on the
// gate's clock.
class ItemReadGateTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFreeKeyIsGivenAtOnce();
    void takeOverAfterPatienceWithdrawsAQueuedHolder();
    void joinGoesPastASentBackgroundHolderAndSupersedesItOnce();
    void aSentForegroundHolderIsWaitedForWhateverTheDeadlines();
    void aCancelledWaiterRemovesOnlyItself();
    void endingIsIdempotentAndStoppedTurnsKeepTheKeyHeld();
    void backgroundAskersGiveUp();
    void passedReadsAreAwaitedUntilTheirTimeRunsOut();
    void aPauseLastsItsTimeOnTheClock();
};

void ItemReadGateTests::aFreeKeyIsGivenAtOnce()
{
    HeldClock clock;
    ItemReadGate gate(clock);
    bool asked = false;
    const auto given = background(gate, "1", std::nullopt, [&asked] {
        asked = true;
        return true;
    });
    // Checked without running the event loop: a free key has to be given within the call itself.
    QVERIFY(given->done);
    QVERIFY(given->turn && given->turn->passed().empty());
    QVERIFY(!asked);
    QVERIFY(gate.held("1"));
    QVERIFY(!gate.held("2"));
}

void ItemReadGateTests::takeOverAfterPatienceWithdrawsAQueuedHolder()
{
    HeldClock clock;
    ItemReadGate gate(clock);
    const auto holder = background(gate, "1");
    const auto asker = foreground(gate, "1", 0.1, 3.0);
    QVERIFY(!asker->done);
    QCOMPARE(gate.waiting("1"), std::size_t{1});
    // Short of its patience the asker still waits.
    QVERIFY(clock.waitForSleepers(1));
    // Half of the 0.1 s patience. The event loop runs before the check below, so an asker woken
    // too early would have had its chance to finish.
    clock.advance(50ms);
    QVERIFY(clock.waitForSleepers(1));
    QCoreApplication::processEvents();
    QVERIFY(!asker->done);
    QVERIFY(passTime(clock, 50ms));
    QTRY_VERIFY_WITH_TIMEOUT(asker->done, 2000);
    QVERIFY(asker->turn && !asker->turn->wentPastSentRead());
    // The holder's request can never be sent now.
    QVERIFY(!holder->turn->handoff()->send());
    // Being withdrawn before sending is not being superseded; that state belongs to a sent read
    // that was gone past.
    QVERIFY(!holder->turn->superseded());
    QCOMPARE(gate.waiting("1"), std::size_t{0});
}

void ItemReadGateTests::joinGoesPastASentBackgroundHolderAndSupersedesItOnce()
{
    HeldClock clock;
    ItemReadGate gate(clock);
    const auto holder = background(gate, "1");
    // From here on the request counts as sent, so it can no longer be withdrawn, only gone past.
    QVERIFY(holder->turn->handoff()->send());
    int superseded = 0;
    holder->turn->onSuperseded = [&superseded] { ++superseded; };
    const auto asker = foreground(gate, "1", 0.05, 0.3);
    // Past its patience the asker does not take a sent request over; it waits for its join time.
    QVERIFY(passTime(clock, 50ms));
    QVERIFY(!asker->done);
    QVERIFY(!holder->turn->superseded());
    // Both waits count from the start of the ask: 50 ms + 250 ms reaches the 0.3 s join wait.
    // Counted from the end of the patience, it would fall due only at 350 ms.
    QVERIFY(passTime(clock, 250ms));
    QTRY_VERIFY_WITH_TIMEOUT(asker->done, 2000);
    QVERIFY(asker->turn->wentPastSentRead());
    QCOMPARE(asker->turn->passed().front(), holder->turn);
    QVERIFY(holder->turn->superseded());
    QCOMPARE(superseded, 1);
    // A repeated call must not run the callback again.
    holder->turn->supersede();
    QCOMPARE(superseded, 1);
    // A second asker that goes past the key again lists the still running superseded turn too.
    gate.end("1", asker->turn);
    QVERIFY(gate.held("1"));
    // The turn that was gone past still occupies the key after the asker's own has ended; the key
    // is free only once both have.
    gate.end("1", holder->turn);
    QVERIFY(!gate.held("1"));
}

void ItemReadGateTests::aSentForegroundHolderIsWaitedForWhateverTheDeadlines()
{
    HeldClock clock;
    ItemReadGate gate(clock);
    const auto holder = foreground(gate, "1", 1.0, 3.0);
    QVERIFY(holder->turn->handoff()->send());
    const auto asker = foreground(gate, "1", 0.05, 0.05);
    // Far beyond both 0.05 s deadlines, which would have let the asker past a sent background
    // holder.
    QVERIFY(passTime(clock, 10'000ms));
    QVERIFY(!asker->done);
    // Nothing is left to wake it but the holder's end.
    QVERIFY(clock.waitForSleepers(0));
    gate.end("1", holder->turn);
    QTRY_VERIFY_WITH_TIMEOUT(asker->done, 2000);
    // Nothing was gone past, because the holder had ended before the key was handed on.
    QVERIFY(asker->turn && asker->turn->passed().empty());
}

void ItemReadGateTests::aCancelledWaiterRemovesOnlyItself()
{
    HeldClock clock;
    ItemReadGate gate(clock);
    const auto holder = foreground(gate, "1", std::nullopt, std::nullopt);
    std::stop_source first;
    const auto cancelled = background(gate, "1", std::nullopt, {}, first.get_token());
    const auto waiting = background(gate, "1");
    // The holder is not counted among the waiters.
    QCOMPARE(gate.waiting("1"), std::size_t{2});
    first.request_stop();
    QTRY_VERIFY_WITH_TIMEOUT(cancelled->done, 2000);
    QVERIFY(cancelled->cancelled());
    QCOMPARE(gate.waiting("1"), std::size_t{1});
    QVERIFY(!waiting->done);
    gate.end("1", holder->turn);
    QTRY_VERIFY_WITH_TIMEOUT(waiting->done, 2000);
    QVERIFY(waiting->turn);

    std::stop_source before;
    before.request_stop();
    // A stop requested beforehand wins over a free key: the ask ends as a cancellation within the
    // call and leaves no turn behind.
    const auto never = foreground(gate, "2", std::nullopt, std::nullopt, before.get_token());
    QVERIFY(never->done && never->cancelled());
    QVERIFY(!gate.held("2"));
}

void ItemReadGateTests::endingIsIdempotentAndStoppedTurnsKeepTheKeyHeld()
{
    HeldClock clock;
    ItemReadGate gate(clock);
    const auto holder = background(gate, "1");
    // With a patience of zero the unsent holder is withdrawn without the clock moving.
    const auto taker = foreground(gate, "1", 0.0, std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(taker->done, 2000);
    gate.end("1", taker->turn);
    QVERIFY(gate.held("1"));  // the withdrawn holder has not ended yet
    // Ending the same turn twice must not release the holder's turn in its place.
    gate.end("1", taker->turn);
    QVERIFY(gate.held("1"));
    gate.end("1", holder->turn);
    QVERIFY(!gate.held("1"));
}

void ItemReadGateTests::backgroundAskersGiveUp()
{
    HeldClock clock;
    ItemReadGate gate(clock);
    const auto holder = background(gate, "1");
    const auto impatient = background(gate, "1", 0.0);
    // Giving up is no error: the ask ends within the call with neither a turn nor an exception.
    QVERIFY(impatient->done && !impatient->turn && !impatient->error);

    // Asked only while stopped turns alone hold the key.
    int asked = 0;
    const auto unwanted = background(gate, "1", std::nullopt, [&asked] {
        ++asked;
        return false;
    });
    QVERIFY(!unwanted->done);
    // The holder is still live, so the question whether the read is wanted has not come up.
    QCOMPARE(asked, 0);
    const auto taker = foreground(gate, "1", 0.0, std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(taker->done, 2000);
    // This leaves only the withdrawn holder on the key, so the waiter is now asked, and its false
    // ends the wait without a turn. How often it is asked is left open.
    gate.end("1", taker->turn);
    QTRY_VERIFY_WITH_TIMEOUT(unwanted->done, 2000);
    QVERIFY(!unwanted->turn);
    QVERIFY(asked >= 1);
    gate.end("1", holder->turn);
}

void ItemReadGateTests::passedReadsAreAwaitedUntilTheirTimeRunsOut()
{
    HeldClock clock;
    ItemReadGate gate(clock);
    const auto holder = background(gate, "1");
    QVERIFY(holder->turn->handoff()->send());
    // A join wait of zero goes past the sent holder without the clock moving, and no patience is
    // needed for that.
    const auto asker = foreground(gate, "1", std::nullopt, 0.0);
    QTRY_VERIFY_WITH_TIMEOUT(asker->done, 2000);
    QVERIFY(asker->turn->wentPastSentRead());

    // Its time runs out on the clock while the passed read still runs: false.
    const auto late = awaitPassedReads(gate, "1", asker->turn, 0.3);
    QVERIFY(passTime(clock, 300ms));
    QTRY_VERIFY_WITH_TIMEOUT(late->has_value(), 2000);
    // The first star opens the shared pointer, the second the optional.
    QCOMPARE(**late, false);

    // The passed read ends in time: true.
    const auto ended = awaitPassedReads(gate, "1", asker->turn, 0.3);
    // Makes sure the wait is under way before the read ends. The clock then stands still, so only
    // that end can bring the answer.
    QVERIFY(clock.waitForSleepers(1));
    QVERIFY(!ended->has_value());
    gate.end("1", holder->turn);
    QTRY_VERIFY_WITH_TIMEOUT(ended->has_value(), 2000);
    QCOMPARE(**ended, true);
    // The asker's own turn is separate from the read it went past and has to be ended as well.
    gate.end("1", asker->turn);
    QVERIFY(!gate.held("1"));
}

void ItemReadGateTests::aPauseLastsItsTimeOnTheClock()
{
    HeldClock clock;
    const auto paused = pauseOn(clock, 0.25, {});
    QVERIFY(clock.waitForSleepers(1));
    // 200 of the 250 ms: the pause must still be waiting here, and the 50 ms further down complete
    // it exactly.
    clock.advance(200ms);
    QVERIFY(clock.waitForSleepers(1));
    QCoreApplication::processEvents();
    QVERIFY(!paused->done);
    clock.advance(50ms);
    QTRY_VERIFY_WITH_TIMEOUT(paused->done, 2000);
    QVERIFY(!paused->error);

    // A stop ends it early, as a cancellation.
    std::stop_source stop;
    const auto stopped = pauseOn(clock, 0.25, stop.get_token());
    QVERIFY(clock.waitForSleepers(1));
    // The clock is not moved after this, so the pause can end only through the stop.
    stop.request_stop();
    QTRY_VERIFY_WITH_TIMEOUT(stopped->done, 2000);
    QVERIFY(stopped->cancelled());
}

TARNEL_TEST_SUITE(ItemReadGateTests);

}  // namespace tarnel::testing

#include "ItemReadGateTests.moc"
