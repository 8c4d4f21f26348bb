#include "AppTestSupport.h"
#include "app/models/Blocking.h"
#include "app/models/ClockAlarm.h"
#include "core/common/Clock.h"
#include "core/planwright/CurlRequestTransport.h"
#include "support/HeldClock.h"
#include "support/LoopbackServer.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tarnel::testing {

namespace {

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

// Sends one GET on the network thread pool and keeps the status it got.
QCoro::Task<> fetch(std::string url, std::shared_ptr<std::optional<int>> status)
{
    auto call = startOnThreadPool([url] {
        CurlRequestTransport transport(Clock::system());
        HTTPRequest request;
        request.url = url;
        return transport.send(request, {}).response.status;
    });
    auto got = co_await call;
    *status = blocking::failure(got) ? -1 : blocking::value(got);
}

}  // namespace

class ClockAlarmTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An alarm is a timer of the event loop, not a network thread asleep until its deadline: with
    // more alarms armed than the pool has threads (a thumbnail's retry arms one each), a request
    // still goes out and comes back at once.
    void fortyArmedAlarmsLeaveTheNetworkThreadsFree()
    {
        LoopbackServer server;
        server.on("GET", "/ping", Answer::text(200, "pong"));
        int rung = 0;
        std::vector<std::unique_ptr<ClockAlarm>> alarms;
        for (int index = 0; index < 40; ++index)
            alarms.push_back(std::make_unique<ClockAlarm>(Clock::system(), Clock::system().monotonic() + 61s,
                                                          [&rung] { ++rung; }));
        const auto status = std::make_shared<std::optional<int>>();
        [[maybe_unused]] auto fetching = fetch(server.url("/ping"), status);
        QTRY_VERIFY_WITH_TIMEOUT(status->has_value(), 10000);
        QCOMPARE(**status, 200);
        QCOMPARE(rung, 0);
    }

    // On the real clock an alarm rings once its deadline has passed on that clock, on a later turn
    // of the event loop; one dropped before its time never rings.
    void anAlarmOnTheRealClockRingsAfterItsDeadline()
    {
        Clock& clock = Clock::system();
        bool droppedRang = false;
        auto dropped = std::make_unique<ClockAlarm>(clock, clock.monotonic() + 1ms, [&] { droppedRang = true; });
        const Clock::Instant deadline = clock.monotonic() + 30ms;
        std::optional<Clock::Instant> rangAt;
        ClockAlarm alarm(clock, deadline, [&] { rangAt = clock.monotonic(); });
        dropped.reset();
        QTRY_VERIFY_WITH_TIMEOUT(rangAt.has_value(), 5000);
        QVERIFY(*rangAt >= deadline);
        QVERIFY(!droppedRang);

        // Already due when armed: it still rings only from the event loop.
        bool late = false;
        ClockAlarm past(clock, clock.monotonic() - 1s, [&] { late = true; });
        QVERIFY(!late);
        QTRY_VERIFY_WITH_TIMEOUT(late, 5000);
    }

    // A test's clock rings the alarms its `advance()` moves it past, and only those; an armed
    // alarm counts as a wait in progress until it rings or is dropped.
    void aHeldClockRingsTheAlarmsItIsMovedPast()
    {
        HeldClock clock;
        std::vector<int> rung;
        ClockAlarm first(clock, clock.monotonic() + 1s, [&] { rung.push_back(1); });
        auto second = std::make_unique<ClockAlarm>(clock, clock.monotonic() + 2s, [&] { rung.push_back(2); });
        ClockAlarm third(clock, clock.monotonic() + 3s, [&] { rung.push_back(3); });
        QVERIFY(clock.waitForSleepers(3, 0ms));
        clock.advance(1s);
        QVERIFY(rung.empty());
        QTRY_COMPARE_WITH_TIMEOUT(rung, std::vector<int>{1}, 5000);
        QVERIFY(clock.waitForSleepers(2, 0ms));
        second.reset();
        QVERIFY(clock.waitForSleepers(1, 0ms));
        clock.advance(2s);
        QTRY_COMPARE_WITH_TIMEOUT(rung, (std::vector<int>{1, 3}), 5000);
        QVERIFY(clock.waitForSleepers(0, 0ms));
    }
};

TARNEL_TEST_SUITE(ClockAlarmTests);

}  // namespace tarnel::testing

#include "ClockAlarmTests.moc"
