#include "AppTestSupport.h"

#include "core/catalog/SearchIndex.h"
#include "core/demo/DemoData.h"
#include "core/shell/PanelPlacement.h"
#include "core/storage/JsonFileDefaultsStore.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <nlohmann/json.hpp>

namespace tarnel::testing {

namespace {

// xdotool dies with an X error when a window it is looking at goes away during its search (the
// application makes and drops short-lived windows while it starts), so such a run is made again.
QString run(const QString& program, const QStringList& arguments)
{
    for (int attempt = 0;; ++attempt) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(5000);
        const bool windowVanished = process.readAllStandardError().contains("X Error");
        if (!windowVanished || attempt == 4) return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
}

// The panel's window while it is mapped, else empty.
QString visiblePanel() { return run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Brimmoral Tarnel$")}); }

QString activeWindow() { return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}); }

// The SKUs the demo catalog lists for a query under the panel's starting filters.
std::vector<std::string> demoMatches(std::string_view query)
{
    const SearchIndex index(DemoData::items());
    std::vector<std::string> skus;
    for (const InventoryItem& item : index.search(query, CatalogAssemblyFilter::unassembled, CatalogCategoryFilter::all, 100))
        skus.push_back(item.sku);
    return skus;
}

// Starts the real executable on the X screen with its own home, its output in the test's.
bool startTarnel(QProcess& process, const AppTestHome& home)
{
    QProcessEnvironment environment = home.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(tarnelExecutable(), {});
    return process.waitForStarted();
}

// Generous waits: each check starts a process, and a loaded machine starts the application slowly.
constexpr int patienceMs = 30000;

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
        QVERIFY(startTarnel(first, home));

        QTRY_VERIFY_WITH_TIMEOUT(!visiblePanel().isEmpty(), patienceMs);
        const QString panel = visiblePanel();
        QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), panel, patienceMs);

        // Ctrl+Shift+Space, the default search key, hides the focused panel and brings it back.
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+space")});
        QTRY_VERIFY_WITH_TIMEOUT(visiblePanel().isEmpty(), patienceMs);
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+space")});
        QTRY_COMPARE_WITH_TIMEOUT(visiblePanel(), panel, patienceMs);

        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY_WITH_TIMEOUT(visiblePanel().isEmpty(), patienceMs);

        QProcess second;
        QVERIFY(startTarnel(second, home));
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, patienceMs);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(visiblePanel(), panel, patienceMs);

        ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(first.state(), QProcess::NotRunning, patienceMs);
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);

        // The visible panel's frame was saved on the way out.
        JsonFileDefaultsStore defaults((home.path() + QStringLiteral("/config/BrimmoralTarnel/defaults.json")).toStdString());
        QVERIFY(PanelPlacement::storedFrame(defaults, PanelPlacement::frameKey).has_value());
    }

    // A person's first run: the welcome view's "Try the demo", a query typed key by key, the
    // arrows, and the selected SKU copied; the selection is read back from the clipboard.
    void aFirstRunTriesTheDemoAndSearchesIt()
    {
        AppTestHome home;
        QProcess tarnel;
        QVERIFY(startTarnel(tarnel, home));
        QTRY_VERIFY_WITH_TIMEOUT(!visiblePanel().isEmpty(), patienceMs);
        const QString panel = visiblePanel();
        QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), panel, patienceMs);

        // "Try the demo" stands right of "Sign in to Brimmoral" under the welcome text, in the
        // middle of the 940 by 590 panel.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), panel, QStringLiteral("554"), QStringLiteral("407")});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QClipboard* clipboard = QGuiApplication::clipboard();
        const auto copiedSKU = [clipboard] {
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+c")});
            QTest::qWait(150);
            return clipboard->text();
        };
        const std::vector<std::string> demo = demoMatches("B30");
        QTRY_COMPARE_WITH_TIMEOUT(copiedSKU(), QString::fromStdString(demo.at(0)), patienceMs);

        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("base")});
        // The selection stays on the item it was on while that item is still listed.
        const std::vector<std::string> typed = demoMatches("base");
        const auto kept = std::find(typed.begin(), typed.end(), demo.at(0));
        QVERIFY(kept != typed.end() && kept + 1 != typed.end());
        QTRY_COMPARE_WITH_TIMEOUT(copiedSKU(), QString::fromStdString(*kept), patienceMs);
        xdotool({QStringLiteral("key"), QStringLiteral("Down")});
        QTRY_COMPARE_WITH_TIMEOUT(copiedSKU(), QString::fromStdString(*(kept + 1)), patienceMs);
        xdotool({QStringLiteral("key"), QStringLiteral("Up")});
        QTRY_COMPARE_WITH_TIMEOUT(copiedSKU(), QString::fromStdString(*kept), patienceMs);

        ::kill(static_cast<pid_t>(tarnel.processId()), SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(tarnel.state(), QProcess::NotRunning, patienceMs);
    }
};

int runX11ProcessTests(int argc, char** argv)
{
    X11ProcessTests tests;
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace tarnel::testing

#include "X11ProcessTests.moc"
