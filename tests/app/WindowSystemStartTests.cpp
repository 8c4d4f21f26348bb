// Starts of the real `tarnel` that cannot open their windows, as a person who typed the command
// meets them: a sentence on standard error, and an ending of the status a script can read.
#include "AppTestSupport.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>

namespace tarnel::testing {

class WindowSystemStartTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aStartWithoutAWindowSystemSaysWhyAndEnds_data();
    void aStartWithoutAWindowSystemSaysWhyAndEnds();
};

void WindowSystemStartTests::aStartWithoutAWindowSystemSaysWhyAndEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM; empty: unset, as is DISPLAY
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("no display") << QStringList() << QString() << 1
                                << QStringLiteral("tarnel: Tarnel needs a desktop session to show its windows, and there "
                                                  "is none here (DISPLAY is not set).");
    QTest::newRow("a display that does not answer")
        << QStringList{QStringLiteral("-display"), QStringLiteral(":999")} << QString() << 1
        << QStringLiteral("tarnel: Tarnel couldn't open its windows on the display :999. Start it in a running "
                          "desktop session.");
    QTest::newRow("a platform Qt does not have")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("nosuch")} << QString() << 1
        << QStringLiteral("tarnel: Tarnel couldn't open its windows: Qt's platform \"nosuch\" could not be started. "
                          "Tarnel runs on an X11 desktop.");
    // The offscreen platform's one screen is 800 × 800.
    QTest::newRow("a first window past the screens")
        << QStringList{QStringLiteral("-qwindowgeometry"), QStringLiteral("99999x99999+0+0")} << QStringLiteral("offscreen")
        << 2 << QStringLiteral("tarnel: the window geometry 99999x99999+0+0 does not fit on the screens (800x800).");
}

// The faults mended here: without a display `tarnel` aborted with a core dump (status 134) and Qt's
// advice to reinstall it, as it did for a display that does not answer and a platform Qt lacks; a
// first window of 99999 × 99999 grew the program to 2.5 GB as it painted, SIGTERM unheard.
void WindowSystemStartTests::aStartWithoutAWindowSystemSaysWhyAndEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(int, status);
    QFETCH(QString, said);
    AppTestHome home;
    QProcessEnvironment environment = home.environment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!platform.isEmpty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess tarnel;
    const auto ended = qScopeGuard([&tarnel] {
        if (tarnel.state() == QProcess::NotRunning) return;
        tarnel.kill();
        tarnel.waitForFinished();
    });
    tarnel.setProcessEnvironment(environment);
    tarnel.start(tarnelExecutable(), arguments);
    QVERIFY(tarnel.waitForFinished(static_cast<int>(processPatience.count())));
    QCOMPARE(tarnel.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tarnel.exitCode(), status);
    QCOMPARE(QString::fromUtf8(tarnel.readAllStandardError()).trimmed(), said);
}

TARNEL_TEST_SUITE(WindowSystemStartTests);

}  // namespace tarnel::testing

#include "WindowSystemStartTests.moc"
