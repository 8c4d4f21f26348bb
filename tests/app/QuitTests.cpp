#include "AppTestSupport.h"

#include "app/shell/QuitCoordinator.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include "support/TryPatience.h"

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
        // A timer of no time set after the request fires after whatever the request queued.
        bool turned = false;
        QTimer::singleShot(0, [&turned] { turned = true; });
        QTRY_VERIFY(turned);
        QCOMPARE(terminations, 0);
        finishSave();
        QTRY_COMPARE(terminations, 1);
        // The watchdog fires later and finds the request answered: a timer of its time set after it
        // fires after it.
        bool watchdogPassed = false;
        QTimer::singleShot(QuitCoordinator::watchdogMs, Qt::PreciseTimer, [&watchdogPassed] { watchdogPassed = true; });
        QTRY_VERIFY_WITH_TIMEOUT(watchdogPassed, QuitCoordinator::watchdogMs + 10000);
        QCOMPARE(terminations, 1);
        QCOMPARE(willTerminate.count(), 1);
    }

    // The fault mended here: a quit asked for inside a modal dialog's event loop ended the process
    // from within it, unwinding into objects the clean-up had already taken away.
    void aQuitInsideAModalDialogEndsOnlyAfterTheDialogsLoop()
    {
        QuitCoordinator quit;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Alert"), QStringLiteral("Alert"));
        bool inDialog = false;
        int terminations = 0;
        int terminatedInDialog = 0;
        quit.terminate = [&] {
            ++terminations;
            if (!inDialog) return;
            ++terminatedInDialog;
            box.reject();  // lets the dialog go, so the test goes on either way
        };
        QTimer::singleShot(0, &box, [&] {
            QTimer::singleShot(0, &quit, [&quit] { quit.requestQuit(); });
            inDialog = true;
            box.exec();
            inDialog = false;
        });
        QTRY_COMPARE(terminations, 1);
        QCOMPARE(terminatedInDialog, 0);
        QVERIFY(!box.isVisible());
        QCOMPARE(QThread::currentThread()->loopLevel(), 0);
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

TARNEL_TEST_SUITE(QuitTests);

}  // namespace tarnel::testing

#include "QuitTests.moc"
