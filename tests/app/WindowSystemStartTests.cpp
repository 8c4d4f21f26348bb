// Starts of the real `tarnel` that cannot open their windows, as a person who typed the command
// meets them: a sentence on standard error, and an ending of the status a script can read.
#include "AppTestSupport.h"

#include <QHostAddress>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpSocket>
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
    const auto notTheDesktops = [](const char* platform) {
        return QStringLiteral("tarnel: Tarnel shows its windows on the desktop's own display only, not on Qt's "
                              "platform \"%1\".")
            .arg(QLatin1String(platform));
    };
    QTest::newRow("a platform Qt does not have")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("nosuch")} << QString() << 1 << notTheDesktops("nosuch");
    QTest::newRow("the console's frame buffer")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("linuxfb")} << QString() << 1 << notTheDesktops("linuxfb");
    QTest::newRow("the screen served to the network")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("vnc")} << QString() << 1 << notTheDesktops("vnc");
    QTest::newRow("the network, with two dashes")
        << QStringList{QStringLiteral("--platform"), QStringLiteral("vnc:size=800x600")} << QString() << 1
        << notTheDesktops("vnc:size=800x600");
    QTest::newRow("the network, as a value after \"=\"")
        << QStringList{QStringLiteral("-platform=vnc")} << QString() << 1 << notTheDesktops("vnc");
    QTest::newRow("the network, from the environment") << QStringList() << QStringLiteral("vnc") << 1 << notTheDesktops("vnc");
    QTest::newRow("the network after the desktop's own, in a list")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb;vnc")} << QString() << 1 << notTheDesktops("xcb;vnc");
    // Glued to its name, it is no option of Qt's.
    QTest::newRow("the network, glued to the option's name")
        << QStringList{QStringLiteral("-platformvnc")} << QString() << 2
        << QStringLiteral("tarnel: unknown option -platformvnc");
    QTest::newRow("OpenGL's renderer asked without a display")
        << QStringList{QStringLiteral("--opengl-renderer")} << QString() << 1
        << QStringLiteral("tarnel: Tarnel needs a desktop session to show its windows, and there is none here (DISPLAY "
                          "is not set).");
    // The offscreen platform's one screen is 800 × 800.
    QTest::newRow("a first window past the screens")
        << QStringList{QStringLiteral("-qwindowgeometry"), QStringLiteral("99999x99999+0+0")} << QStringLiteral("offscreen")
        << 2 << QStringLiteral("tarnel: the window geometry 99999x99999+0+0 does not fit on the screens (800x800).");
}

// The faults mended here: without a display `tarnel` aborted with a core dump (status 134) and Qt's
// advice to reinstall it, as it did for a display that does not answer and a platform Qt lacks, for
// `-platform linuxfb` and for the renderer's question; `-platform vnc` started and served the screen
// to every network interface with no password; a first window of 99999 × 99999 grew the program to
// 2.5 GB as it painted, SIGTERM unheard.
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
    const QString error = QString::fromUtf8(tarnel.readAllStandardError()).trimmed();
    // The usage follows an unknown option.
    QCOMPARE(status == 2 && said.startsWith(QStringLiteral("tarnel: unknown option")) ? error.section(QLatin1Char('\n'), 0, 0)
                                                                                      : error,
             said);
    // Nothing took the screen server's port on the way.
    QTcpSocket viewer;
    viewer.connectToHost(QHostAddress::LocalHost, 5900);
    QVERIFY(!viewer.waitForConnected(1000));
}

TARNEL_TEST_SUITE(WindowSystemStartTests);

}  // namespace tarnel::testing

#include "WindowSystemStartTests.moc"
