#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "LaidOutControls.h"
#include "LiveBusService.h"

#include "core/catalog/SearchIndex.h"
#include "core/leadcapture/LeadloomUnsentBatch.h"
#include "core/refunds/RefundStartsFile.h"
#include "core/square/QuoteClaimsFile.h"
#include "core/demo/DemoData.h"
#include "core/shell/PanelPlacement.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/Preferences.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace tarnel::testing {

namespace {

// The panel's window while it is mapped, else empty.
QString visiblePanel() { return visibleWindowNamed(QStringLiteral("^Brimmoral Tarnel$")); }

// The SKUs the demo catalog lists for a query under the panel's starting filters.
std::vector<std::string> demoMatches(std::string_view query)
{
    const SearchIndex index(DemoData::items());
    std::vector<std::string> skus;
    for (const InventoryItem& item : index.search(query, CatalogAssemblyFilter::unassembled, CatalogCategoryFilter::all, 100))
        skus.push_back(item.sku);
    return skus;
}

// Starts it and waits for its panel to come up with the keyboard; the panel's window, or empty.
QString startTarnelToPanel(QProcess& process, const AppTestHome& home)
{
    if (!startTarnel(process, x11Environment(home)) || !holdsWithin([] { return !visiblePanel().isEmpty(); }, processPatience))
        return {};
    const QString panel = visiblePanel();
    return holdsWithin([&] { return activeWindow() == panel; }, processPatience) ? panel : QString();
}

// The session's environment with its bus at `address`, the accessibility bus found through it.
QProcessEnvironment onSessionBus(const AppTestHome& home, const QString& address)
{
    QProcessEnvironment environment = x11Environment(home);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    return environment;
}

// Ends `process` when the test leaves, as a failed check would leave it running.
auto killedAtEnd(QProcess& process)
{
    return qScopeGuard([&process] {
        if (process.state() == QProcess::NotRunning) return;
        process.kill();
        process.waitForFinished();
    });
}

// Whether SIGTERM ends `process` as a quit does.
bool endsOnSigterm(QProcess& process)
{
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    return holdsWithin([&] { return process.state() == QProcess::NotRunning; }, processPatience) &&
           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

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
        const QString panel = startTarnelToPanel(first, home);
        QVERIFY(!panel.isEmpty());

        // Ctrl+Shift+Space, the default search key, hides the focused panel and brings it back.
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+space")});
        QVERIFY(holdsWithin([&] { return visiblePanel().isEmpty(); }, processPatience));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+space")});
        QVERIFY(holdsWithin([&] { return visiblePanel() == panel; }, processPatience));

        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(holdsWithin([&] { return visiblePanel().isEmpty(); }, processPatience));

        QProcess second;
        QVERIFY(startTarnel(second, x11Environment(home)));
        QVERIFY(holdsWithin([&] { return second.state() == QProcess::NotRunning; }, processPatience));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(holdsWithin([&] { return visiblePanel() == panel; }, processPatience));

        ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return first.state() == QProcess::NotRunning; }, processPatience));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);

        // The visible panel's frame was saved on the way out.
        QVERIFY(PanelPlacement::storedFrame(home.defaults(), PanelPlacement::frameKey).has_value());
    }

    void aSessionBusThatNeverAnswersHoldsNeitherThePanelNorSigterm_data()
    {
        QTest::addColumn<int>("says");
        // Names on a real bus owned by a connection that never answers; none for the fake buses.
        QTest::addColumn<QStringList>("hung");
        const auto fake = [](const char* name, SilentBus::Says says) {
            QTest::newRow(name) << static_cast<int>(says) << QStringList();
        };
        fake("never says a word", SilentBus::Says::nothing);
        fake("says its first line, then nothing", SilentBus::Says::firstLine);
        fake("says garbage", SilentBus::Says::garbage);
        fake("answers Hello, then nothing", SilentBus::Says::helloReply);
        fake("turns the request down, then nothing", SilentBus::Says::rejection);
        fake("answers ERROR to the request, then nothing", SilentBus::Says::error);
        const QString accessibility = QStringLiteral("org.a11y.Bus");
        const QString trayWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
        QTest::newRow("has a hung accessibility service") << -1 << QStringList{accessibility};
        QTest::newRow("has a hung tray watcher") << -1 << QStringList{trayWatcher};
        QTest::newRow("has every desktop service hung")
            << -1
            << QStringList{accessibility, trayWatcher, QStringLiteral("org.freedesktop.portal.Desktop"),
                           QStringLiteral("org.freedesktop.secrets")};
    }

    // The faults mended here: on a session bus that took the connection and never answered (a hung
    // desktop session), a start showed no window and only SIGKILL ended it, its GUI thread waiting for
    // good in Qt's connection to the bus as it made the tray icon; so it did on a bus that answered
    // the first line and stalled (a proxy in front of a hung bus), or answered garbage, or turned the
    // request down (REJECTED, ERROR) and stalled. A bus that answered Hello and then nothing held the
    // panel back 101 s; on a sound bus a hung accessibility service held it 51 s, a hung tray watcher
    // 25 s, each question Qt asks on the GUI thread waiting out its 25 s. The panel now comes up as
    // without the bus or the service, and SIGTERM ends the program. The time to the panel is said; it
    // is held only to a bound well short of one such wait.
    void aSessionBusThatNeverAnswersHoldsNeitherThePanelNorSigterm()
    {
        QFETCH(int, says);
        QFETCH(QStringList, hung);
        AppTestHome home;
        std::optional<SilentBus> silent;
        std::optional<HungServicesBus> real;
        QString address;
        if (says >= 0) {
            address = silent.emplace(static_cast<SilentBus::Says>(says)).address();
        } else {
            std::vector<std::string> names;
            for (const QString& name : hung) names.push_back(name.toStdString());
            address = real.emplace(names).address();
        }
        QVERIFY(!address.isEmpty());
        const QProcessEnvironment environment = onSessionBus(home, address);
        QProcess tarnel;
        const auto ended = killedAtEnd(tarnel);
        // A question to a hung service holds its caller 25 s.
        constexpr std::chrono::seconds wellShortOfAHeldQuestion(15);
        QElapsedTimer started;
        started.start();
        QVERIFY(startTarnel(tarnel, environment));
        QVERIFY(holdsWithin([] { return !visiblePanel().isEmpty(); }, processPatience));
        const qint64 shown = started.elapsed();
        qInfo("The panel showed %lld ms after the start, on a bus that %s.", static_cast<long long>(shown),
              QTest::currentDataTag());
        QVERIFY2(shown < std::chrono::milliseconds(wellShortOfAHeldQuestion).count(), QTest::currentDataTag());
        QElapsedTimer terminated;
        terminated.start();
        ::kill(static_cast<pid_t>(tarnel.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return tarnel.state() == QProcess::NotRunning; }, processPatience));
        qInfo("SIGTERM ended it in %lld ms.", static_cast<long long>(terminated.elapsed()));
        QCOMPARE(tarnel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tarnel.exitCode(), 0);
    }

    // A tray watcher that hangs as the start asks it and is then replaced by one that answers (the
    // tray's process ended and started again, a slow login): the panel shows at once, and the icon
    // comes into the new watcher's tray within the run. The fault mended: a watcher that did not
    // answer was asked again only 30 s later, and every 30 s, so a tray that came back a moment
    // after the start showed no icon for half a minute.
    void aTrayWatcherThatHangsAndThenAnswersGetsTheIconWithinTheRun()
    {
        AppTestHome home;
        const std::string trayWatcher = "org.kde.StatusNotifierWatcher";
        HungServicesBus bus({trayWatcher});
        QVERIFY(!bus.address().isEmpty());
        QProcess tarnel;
        const auto ended = killedAtEnd(tarnel);
        QVERIFY(startTarnel(tarnel, onSessionBus(home, bus.address())));
        QVERIFY(holdsWithin([] { return !visiblePanel().isEmpty(); }, processPatience));
        // The start asked the hung watcher; it never hears back.
        QVERIFY(holdsWithin([&] { return bus.callsHeard() > 0; }, processPatience));
        // In line for the name, which passes to it as the hung one gives it up.
        const auto live = LiveBusService::trayWatcher(bus.address());
        QVERIFY(live->serves());
        bus.release(trayWatcher);
        const auto registered = [&] { return live->calls(QStringLiteral("RegisterStatusNotifierItem")); };
        // Well short of the 30 s the start waited before it asked again.
        constexpr std::chrono::seconds wellShortOfTheOldWait(20);
        QElapsedTimer answering;
        answering.start();
        QVERIFY(holdsWithin([&] { return !registered().empty(); }, wellShortOfTheOldWait));
        qInfo("The icon was registered %lld ms after the watcher answered.", static_cast<long long>(answering.elapsed()));
        QCOMPARE(registered().size(), std::size_t{1});
        // Registered by the running copy itself.
        QCOMPARE(live->ownerProcess(registered().front().sender), static_cast<quint32>(tarnel.processId()));
        QVERIFY(endsOnSigterm(tarnel));
    }

    // An accessibility service that is not there at the start and comes later (a screen reader
    // turned on after the login): the start leaves it to Qt's bridge, which takes it up when its name
    // gets an owner, and the running copy registers itself with the accessibility registry.
    void anAccessibilityServiceThatComesAfterTheStartIsTakenUpWithinTheRun()
    {
        AppTestHome home;
        HungServicesBus bus({});
        QVERIFY(!bus.address().isEmpty());
        QProcess tarnel;
        const auto ended = killedAtEnd(tarnel);
        QVERIFY(startTarnel(tarnel, onSessionBus(home, bus.address())));
        QVERIFY(holdsWithin([] { return !visiblePanel().isEmpty(); }, processPatience));
        const auto live = LiveBusService::accessibilityService(bus.address());
        QVERIFY(live->serves());
        const auto embedded = [&] { return live->calls(QStringLiteral("Embed")); };
        QVERIFY(holdsWithin([&] { return !embedded().empty(); }, processPatience));
        QCOMPARE(live->ownerProcess(embedded().front().sender), static_cast<quint32>(tarnel.processId()));
        QVERIFY(endsOnSigterm(tarnel));
    }

    // A lead batch whose send the last run's end cut off (kept on disk before its upload, as the lead
    // model's suite shows with a kill): the next real start opens the lead window with it, unasked.
    void aLeadWhoseSendWasCutOffIsOfferedAtTheNextStart()
    {
        AppTestHome home;
        const std::filesystem::path storage =
            std::filesystem::path(home.path().toStdString()) / "data" / AppStorageIdentity::directory();
        LeadloomCaptureBatch batch;
        batch.pictures.push_back(*LeadloomCapturePicture::make(solidPng(40, 30, Qt::darkCyan)));
        batch.note = "Walnut island";
        QVERIFY(LeadloomUnsentBatch::keep(storage / std::string(LeadloomUnsentBatch::fileName), batch));
        QProcess tarnel;
        QVERIFY(startTarnel(tarnel, x11Environment(home)));
        const auto leadWindow = [] { return visibleWindowNamed(QStringLiteral("^New Lead for Leadloom$")); };
        QVERIFY(holdsWithin([&] { return !leadWindow().isEmpty(); }, processPatience));
        ::kill(static_cast<pid_t>(tarnel.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return tarnel.state() == QProcess::NotRunning; }, processPatience));
        // Still kept: nothing was sent, nor cleared.
        QVERIFY(std::filesystem::exists(storage / std::string(LeadloomUnsentBatch::fileName)));
    }

    // A kept batch past any batch's size (300 MB took a start past 2 GB): the next real start sets it
    // aside unread and opens the lead window to say so (the lead model's suite reads the sentence).
    void aKeptLeadThatCannotBeReadIsSetAsideAndTheLeadWindowOpens()
    {
        AppTestHome home;
        const std::filesystem::path storage =
            std::filesystem::path(home.path().toStdString()) / "data" / AppStorageIdentity::directory();
        const std::filesystem::path kept = storage / std::string(LeadloomUnsentBatch::fileName);
        AtomicFile::createFolders(storage);
        std::ofstream(kept, std::ios::binary) << "{\"pictures\":[\"";
        std::filesystem::resize_file(kept, std::uintmax_t{300} << 20);
        QProcess tarnel;
        QVERIFY(startTarnel(tarnel, x11Environment(home)));
        const auto leadWindow = [] { return visibleWindowNamed(QStringLiteral("^New Lead for Leadloom$")); };
        QVERIFY(holdsWithin([&] { return !leadWindow().isEmpty(); }, processPatience));
        ::kill(static_cast<pid_t>(tarnel.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return tarnel.state() == QProcess::NotRunning; }, processPatience));
        QVERIFY(!std::filesystem::exists(kept));
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(storage))
            if (entry.path().filename().string().starts_with(std::string(LeadloomUnsentBatch::fileName) + "."))
                aside.push_back(entry.path().filename().string());
        QCOMPARE(aside.size(), std::size_t{1});
        QCOMPARE(std::filesystem::file_size(storage / aside.front()), std::uintmax_t{300} << 20);
    }

    void aKeptSaleFileThatCannotBeReadHoldsNeitherThePanelNorItsMemory_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        for (const std::string_view file : {QuoteClaimsFile::fileName, RefundStartsFile::fileName})
            for (const char* kind : {"FIFO", "link to /dev/zero", "300 MB"})
                QTest::newRow((std::string(file) + ", " + kind).c_str())
                    << QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())) << QString(kind);
    }

    // The claims and the exchange starts kept on this computer are read off the GUI thread, only a
    // regular file and within a bound: a FIFO, a link to /dev/zero or 300 MB there (no window ever,
    // or gigabytes, before) no longer holds the panel, and the start moves it aside.
    void aKeptSaleFileThatCannotBeReadHoldsNeitherThePanelNorItsMemory()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        AppTestHome home;
        const std::filesystem::path storage =
            std::filesystem::path(home.path().toStdString()) / "data" / AppStorageIdentity::directory();
        const std::filesystem::path kept = storage / file.toStdString();
        AtomicFile::createFolders(storage);
        if (kind == "FIFO") {
            QCOMPARE(::mkfifo(kept.c_str(), 0600), 0);
        } else if (kind == "300 MB") {
            std::ofstream(kept, std::ios::binary) << "{\"";
            std::filesystem::resize_file(kept, std::uintmax_t{300} << 20);
        } else {
            std::filesystem::create_symlink("/dev/zero", kept);
        }
        QProcess tarnel;
        const auto ended = killedAtEnd(tarnel);
        QVERIFY(!startTarnelToPanel(tarnel, home).isEmpty());
        QVERIFY(holdsWithin([&] { return !std::filesystem::exists(std::filesystem::symlink_status(kept)); },
                            processPatience));
        QVERIFY(endsOnSigterm(tarnel));
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(storage))
            if (entry.path().filename().string().starts_with(file.toStdString() + "."))
                aside.push_back(entry.path().filename().string());
        QCOMPARE(aside.size(), std::size_t{1});
        QVERIFY2(aside.front().starts_with(file.toStdString() + ".unreadable-"), aside.front().c_str());
    }

    // The start that asks OpenGL for the one choosing how to draw answers and ends, beside a running
    // copy too: it never hands over to it, shows no window, and prints one line at most.
    void theRendererQuestionAnswersAloneAndEnds()
    {
        AppTestHome home;
        QProcess running;
        const QString panel = startTarnelToPanel(running, home);
        QVERIFY(!panel.isEmpty());
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(holdsWithin([&] { return visiblePanel().isEmpty(); }, processPatience));

        QProcess question;
        question.setProcessEnvironment(running.processEnvironment());
        question.start(tarnelExecutable(), {QStringLiteral("--opengl-renderer")});
        QVERIFY(question.waitForStarted());
        QVERIFY(holdsWithin([&] { return question.state() == QProcess::NotRunning; }, processPatience));
        QCOMPARE(question.exitStatus(), QProcess::NormalExit);
        QCOMPARE(question.exitCode(), 0);
        const QByteArray answer = question.readAllStandardOutput();
        QVERIFY2(answer.count('\n') <= 1, answer.constData());
        // The running copy was not asked to show its panel.
        QVERIFY(visiblePanel().isEmpty());

        ::kill(static_cast<pid_t>(running.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return running.state() == QProcess::NotRunning; }, processPatience));
    }

    // A person's first run: the welcome view's "Try the demo", a query typed key by key, the
    // arrows, and the selected SKU copied; the selection is read back from the clipboard.
    void aFirstRunTriesTheDemoAndSearchesIt()
    {
        // "Try the demo" where the welcome view shows it, over a model that cannot search yet as at
        // a first run.
        const std::optional<QPoint> tryDemo = [] {
            AppModelFixture firstRun;
            firstRun.start();
            return panelControl(firstRun, QLatin1String("tryDemoButton"));
        }();
        QVERIFY(tryDemo);
        AppTestHome home;
        QProcess tarnel;
        const QString panel = startTarnelToPanel(tarnel, home);
        QVERIFY(!panel.isEmpty());

        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), panel, QString::number(tryDemo->x()),
                 QString::number(tryDemo->y())});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QString copied;
        const auto copiedSKU = [&copied] { return copied = copiedOnKeys(QStringLiteral("ctrl+shift+c")); };
        const std::vector<std::string> demo = demoMatches("B30");
        QVERIFY2(holdsWithin([&] { return copiedSKU() == QString::fromStdString(demo.at(0)); }, processPatience),
                 qPrintable(copied));

        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("base")});
        // The selection stays on the item it was on while that item is still listed.
        const std::vector<std::string> typed = demoMatches("base");
        const auto kept = std::find(typed.begin(), typed.end(), demo.at(0));
        QVERIFY(kept != typed.end() && kept + 1 != typed.end());
        QVERIFY2(holdsWithin([&] { return copiedSKU() == QString::fromStdString(*kept); }, processPatience),
                 qPrintable(copied));
        xdotool({QStringLiteral("key"), QStringLiteral("Down")});
        QVERIFY2(holdsWithin([&] { return copiedSKU() == QString::fromStdString(*(kept + 1)); }, processPatience),
                 qPrintable(copied));
        xdotool({QStringLiteral("key"), QStringLiteral("Up")});
        QVERIFY2(holdsWithin([&] { return copiedSKU() == QString::fromStdString(*kept); }, processPatience),
                 qPrintable(copied));

        ::kill(static_cast<pid_t>(tarnel.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return tarnel.state() == QProcess::NotRunning; }, processPatience));
    }

    // Ctrl+H from the panel opens help with the cursor in its search; Escape clears the search and
    // then closes the window; Ctrl+H brings it back, Ctrl+W closes it.
    void helpOpensFromThePanelAndEscapeClearsThenCloses()
    {
        AppTestHome home;
        QProcess tarnel;
        QVERIFY(!startTarnelToPanel(tarnel, home).isEmpty());
        const auto helpWindow = [] { return visibleWindowNamed(QStringLiteral("^Brimmoral Tarnel Help$")); };
        // What the search field reads once a letter is typed after the keys before it: Tarnel has
        // handled those keys when it copies the field, selected whole, and the window is still up.
        QString copied;
        const auto searchAfterTyping = [&copied](const char* letter) {
            xdotool({QStringLiteral("type"), QLatin1String(letter)});
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
            return holdsWithin(
                [&] { return (copied = copiedOnKeys(QStringLiteral("ctrl+c"))) == QLatin1String(letter); },
                processPatience);
        };

        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+h")});
        QVERIFY(holdsWithin([&] { return !helpWindow().isEmpty(); }, processPatience));
        const QString help = helpWindow();
        QVERIFY(holdsWithin([&] { return activeWindow() == help; }, processPatience));
        QVERIFY(holdsWithin([&] { return visiblePanel().isEmpty(); }, processPatience));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("quote")});
        for (const char* key : {"Down", "Down", "Up", "ctrl+f"}) xdotool({QStringLiteral("key"), QLatin1String(key)});
        // The first Escape only clears what was typed; the next, in the empty field, closes the window.
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY2(searchAfterTyping("x"), qPrintable(copied));
        QCOMPARE(helpWindow(), help);
        xdotool({QStringLiteral("key"), QStringLiteral("BackSpace")});
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(holdsWithin([&] { return helpWindow().isEmpty(); }, processPatience));

        // The panel again (its hot key), and Ctrl+H: the same window, the cursor in its search.
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+space")});
        QVERIFY(holdsWithin([&] { return !visiblePanel().isEmpty(); }, processPatience));
        QVERIFY(holdsWithin([&] { return activeWindow() == visiblePanel(); }, processPatience));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+h")});
        QVERIFY(holdsWithin([&] { return helpWindow() == help; }, processPatience));
        QVERIFY(holdsWithin([&] { return activeWindow() == help; }, processPatience));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("pin")});
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY2(searchAfterTyping("x"), qPrintable(copied));
        QCOMPARE(helpWindow(), help);
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+w")});
        QVERIFY(holdsWithin([&] { return helpWindow().isEmpty(); }, processPatience));

        ::kill(static_cast<pid_t>(tarnel.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return tarnel.state() == QProcess::NotRunning; }, processPatience));
    }

    // A real first start shows the tour: it takes the arrows and letters, and Escape ends it, which
    // only an ending of the tour marks as taken, with the panel left up. A second start shows no
    // tour, so Escape hides the panel at once. (The keys' effects step by step: X11TourTests.)
    void aFirstStartRunsTheTourAndTheNextShowsNone()
    {
        AppTestHome home(AppTestHome::Start::firstStart);
        QProcess first;
        const QString panel = startTarnelToPanel(first, home);
        QVERIFY(!panel.isEmpty());
        QVERIFY(!Preferences::load(home.defaults()).tourCompleted);
        xdotool({QStringLiteral("key"), QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Left")});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("abc")});
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        // The defaults file is read afresh on every look.
        QVERIFY(holdsWithin([&home] { return Preferences::load(home.defaults()).tourCompleted; }, processPatience));
        QCOMPARE(visiblePanel(), panel);
        ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return first.state() == QProcess::NotRunning; }, processPatience));

        QProcess second;
        QVERIFY(!startTarnelToPanel(second, home).isEmpty());
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(holdsWithin([&] { return visiblePanel().isEmpty(); }, processPatience));
        ::kill(static_cast<pid_t>(second.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return second.state() == QProcess::NotRunning; }, processPatience));
    }
};

TARNEL_TEST_SUITE(X11ProcessTests);

}  // namespace tarnel::testing

#include "X11ProcessTests.moc"
