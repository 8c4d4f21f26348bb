#include "AppTestSupport.h"

#include "core/shell/PanelPlacement.h"
#include "core/storage/JsonFileDefaultsStore.h"

#include <QProcess>
#include <QTest>

#include <csignal>
#include <nlohmann/json.hpp>

namespace tarnel::testing {

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The panel's window while it is mapped, else empty.
QString visiblePanel() { return run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Brimmoral Tarnel$")}); }

QString activeWindow() { return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}); }

}  // namespace

class X11ProcessTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The real executable, as a user runs it: the panel at start, the hot key, a second start, and
    // the stop on SIGTERM.
    void theRunningCopyAnswersItsHotKeyASecondStartAndSigterm()
    {
        AppTestHome home;
        QProcess first;
        QProcessEnvironment environment = home.environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        first.setProcessEnvironment(environment);
        first.start(tarnelExecutable(), {});
        QVERIFY(first.waitForStarted());

        QTRY_VERIFY_WITH_TIMEOUT(!visiblePanel().isEmpty(), 10000);
        const QString panel = visiblePanel();
        QTRY_COMPARE(activeWindow(), panel);

        // Alt+Space, the default search key, hides the focused panel and brings it back.
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+space")});
        QTRY_VERIFY(visiblePanel().isEmpty());
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+space")});
        QTRY_COMPARE(visiblePanel(), panel);

        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(visiblePanel().isEmpty());

        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(tarnelExecutable(), {});
        QTRY_COMPARE(second.state(), QProcess::NotRunning);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE(visiblePanel(), panel);

        ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(first.state(), QProcess::NotRunning, 5000);
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);

        // The visible panel's frame was saved on the way out.
        JsonFileDefaultsStore defaults((home.path() + QStringLiteral("/config/BrimmoralTarnel/defaults.json")).toStdString());
        QVERIFY(PanelPlacement::storedFrame(defaults, PanelPlacement::frameKey).has_value());
    }
};

int runX11ProcessTests(int argc, char** argv)
{
    X11ProcessTests tests;
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace tarnel::testing

#include "X11ProcessTests.moc"
