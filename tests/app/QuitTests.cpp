#include "AppTestSupport.h"

#include "app/shell/QuitCoordinator.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace tarnel::testing {

class QuitTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quitsAtOnceWithNothingToWaitFor()
    {
        QuitCoordinator quit;
        int terminations = 0;
        quit.terminate = [&terminations] { ++terminations; };
        quit.requestQuit();
        QTRY_COMPARE_WITH_TIMEOUT(terminations, 1, 500);
    }

    void waitsForTheSaveThenTerminatesOnce()
    {
        QuitCoordinator quit;
        int terminations = 0;
        quit.terminate = [&terminations] { ++terminations; };
        std::function<void()> finishSave;
        quit.addWait([&finishSave](std::function<void()> done) { finishSave = std::move(done); });
        QSignalSpy willTerminate(&quit, &QuitCoordinator::willTerminate);
        quit.requestQuit();
        QTest::qWait(50);
        QCOMPARE(terminations, 0);
        finishSave();
        QTRY_COMPARE(terminations, 1);
        // The watchdog fires later and finds the request answered.
        QTest::qWait(QuitCoordinator::watchdogMs + 200);
        QCOMPARE(terminations, 1);
        QCOMPARE(willTerminate.count(), 1);
    }

    void aSaveThatHangsLetsTheApplicationQuitAfterTwoSeconds()
    {
        QuitCoordinator quit;
        bool terminated = false;
        quit.terminate = [&terminated] { terminated = true; };
        quit.addWait([](const std::function<void()>&) {});  // never finishes
        QElapsedTimer clock;
        clock.start();
        quit.requestQuit();
        QTRY_VERIFY_WITH_TIMEOUT(terminated, 4000);
        QVERIFY(clock.elapsed() >= QuitCoordinator::watchdogMs - 50);
    }
};

int runQuitTests(int argc, char** argv)
{
    QuitTests tests;
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace tarnel::testing

#include "QuitTests.moc"
