// SIGTERM and SIGINT while the GUI thread is held where the event loop cannot run, as a call into a
// desktop service that waits holds it: the process still ends, as the signal's default would.
#include "AppTestSupport.h"

#include "app/platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <thread>

namespace tarnel::testing {

bool holdAfterTerminationSignalsIfAsked(int argc, char** argv)
{
    if (argc < 2 || std::string_view(argv[1]) != holdTheGuiThreadFlag) return false;
    const TerminationSignals handling;
    std::puts("held");
    std::fflush(stdout);
    // Never back to the event loop.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

class TerminationSignalsTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSignalEndsAProcessWhoseGuiThreadIsHeld_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    // The fault mended here: with its GUI thread held in Qt's connection to a hung session bus, the
    // program took SIGTERM's byte and never read it, so only SIGKILL ended it.
    void aSignalEndsAProcessWhoseGuiThreadIsHeld()
    {
        QFETCH(int, number);
        QProcess held;
        const auto ended = qScopeGuard([&held] {
            if (held.state() == QProcess::NotRunning) return;
            held.kill();
            held.waitForFinished();
        });
        held.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(holdTheGuiThreadFlag)});
        QVERIFY(held.waitForStarted());
        QVERIFY(holdsWithin([&held] { return held.canReadLine() || held.waitForReadyRead(100); }, processPatience));
        QCOMPARE(held.readLine().trimmed(), QByteArray("held"));
        ::kill(static_cast<pid_t>(held.processId()), number);
        QVERIFY(held.waitForFinished(static_cast<int>(processPatience.count())));
        QCOMPARE(held.exitStatus(), QProcess::CrashExit);
    }
};

TARNEL_TEST_SUITE(TerminationSignalsTests);

}  // namespace tarnel::testing

#include "TerminationSignalsTests.moc"
