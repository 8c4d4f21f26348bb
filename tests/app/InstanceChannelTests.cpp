#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/PanelAlert.h"
#include "app/platform/InstanceChannel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AlertQueue.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/IncomingLinks.h"
#include "core/handoff/QuoteHandOffClient.h"
#include "core/handoff/QuoteHandOffPlace.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/shell/TarnelSearchLink.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The environment of a start by the browser or the desktop: the private home, and no display.
QProcessEnvironment withoutDisplay(const AppTestHome& home)
{
    QProcessEnvironment environment = home.environment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

// Starts `tarnel` with `arguments`; the process is killed when the test ends.
std::unique_ptr<QProcess> startTarnel(const QStringList& arguments, const QProcessEnvironment& environment)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->start(tarnelExecutable(), arguments);
    return process;
}

// The running copy, as the launcher builds it: a test copy (no hot key, nothing shown at start)
// listening for later starts in a private home.
struct RunningCopy {
    AppTestHome home;
    AppDelegate delegate{{home.defaults(), {}, true}};
    InstanceChannel channel;
    bool listening = false;

    RunningCopy()
    {
        home.useInThisProcess();
        delegate.finishLaunching();
        delegate.takeLaterStarts(channel);
        listening = channel.listen(*InstanceChannel::defaultSocket());
    }
};

// Waits for a start that hands over to end, and checks it ended as a hand-over does.
void expectHandedOver(QProcess& process)
{
    QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 15000);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

const QString callback = QString::fromUtf8(PlanwrightAPI::callbackURI.data()) + QStringLiteral("?code=c0de&state=s7ate");

QString searchLink(const QString& rest)
{
    return QString::fromStdString(TarnelSearchLink::scheme()) + QStringLiteral("://") + rest;
}

// A raw connection to `socket` that sends nothing; -1 when none could be made.
int idleConnection(const std::filesystem::path& socket)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof(address.sun_path) - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// Whether the other end closed `fd`, without waiting.
bool closedByPeer(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&entry, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// The real executable as the first copy, on the offscreen platform with the test's private home,
// ready once its instance socket answers. `limitDescriptors` gives it the usual limit of 1,024.
struct RunningProcess {
    AppTestHome home;
    QProcess process;

    explicit RunningProcess(bool limitDescriptors = false)
    {
        home.useInThisProcess();
        QProcessEnvironment environment = home.environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (limitDescriptors)
            process.setChildProcessModifier([] {
                const rlimit limit{1024, 1024};
                ::setrlimit(RLIMIT_NOFILE, &limit);
            });
        process.start(tarnelExecutable(), {});
    }

    std::filesystem::path socket() const { return *InstanceChannel::defaultSocket(); }

    // Whether a connection to the copy's socket is taken: the socket file is there from its bind(),
    // but connections are refused until it listens.
    bool answers() const
    {
        const int fd = idleConnection(socket());
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }

    // SIGTERM, as the session or a kill loop sends it; true when the copy ended as a clean quit does.
    bool terminatesCleanly()
    {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
};

bool waitUntil(const std::function<bool()>& ready)
{
    QTRY_LOOP_IMPL(ready(), 30000, 20);
    return ready();
}

}  // namespace

class InstanceChannelTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Run by hand, without TARNEL_EXECUTABLE, the suites start the executable this build made; the
    // variable still names another.
    void theExecutableIsTheBuiltOneUnlessTheEnvironmentNamesAnother()
    {
        const QByteArray chosen = qgetenv("TARNEL_EXECUTABLE");
        const auto restore = qScopeGuard([&chosen] {
            if (chosen.isEmpty())
                qunsetenv("TARNEL_EXECUTABLE");
            else
                qputenv("TARNEL_EXECUTABLE", chosen);
        });
        qunsetenv("TARNEL_EXECUTABLE");
        const QFileInfo built(tarnelExecutable());
        QVERIFY2(built.isFile() && built.isExecutable(), qPrintable(built.filePath()));
        QCOMPARE(built.fileName(), QStringLiteral("tarnel"));
        qputenv("TARNEL_EXECUTABLE", "/elsewhere/tarnel");
        QCOMPARE(tarnelExecutable(), QStringLiteral("/elsewhere/tarnel"));
    }

    void theSocketLivesInAPrivateRuntimeFolder()
    {
        AppTestHome home;
        home.useInThisProcess();
        const auto socket = InstanceChannel::defaultSocket();
        QVERIFY(socket);
        struct stat info {};
        QCOMPARE(::stat(socket->parent_path().c_str(), &info), 0);
        QCOMPARE(info.st_mode & 0777U, 0700U);
        QVERIFY(socket->parent_path().string().starts_with((home.path() + QStringLiteral("/runtime/")).toStdString()));
    }

    void aSignInCallbackStartedAsTheBrowserWouldReachesTheWaitingSignIn()
    {
        RunningCopy running;
        QVERIFY(running.listening);
        AppDelegate& delegate = running.delegate;
        const AppTestHome& home = running.home;

        bool signInWaiting = true;
        std::vector<std::string> received;
        delegate.links().setSignInReceiver([&](const std::string& link) {
            if (!signInWaiting) return false;
            received.push_back(link);
            return true;
        });
        QSignalSpy taken(&delegate.links(), &IncomingLinks::signInCallbackTaken);
        QSignalSpy dropped(&delegate.links(), &IncomingLinks::signInCallbackDropped);

        const auto browserStart = startTarnel({callback}, withoutDisplay(home));
        expectHandedOver(*browserStart);
        QTRY_COMPARE(taken.count(), 1);
        QCOMPARE(received, std::vector<std::string>{callback.toStdString()});
        QVERIFY(!delegate.panel()->isVisible());  // a link is not a request for the panel

        signInWaiting = false;
        const auto lateStart = startTarnel({callback}, withoutDisplay(home));
        expectHandedOver(*lateStart);
        QTRY_COMPARE(dropped.count(), 1);
        QCOMPARE(received.size(), std::size_t(1));
    }

    void aSecondStartWithNothingShowsThePanel()
    {
        RunningCopy running;
        QVERIFY(running.listening);
        AppDelegate& delegate = running.delegate;
        const AppTestHome& home = running.home;
        QVERIFY(!delegate.panel()->isVisible());

        const auto second = startTarnel({}, withoutDisplay(home));
        expectHandedOver(*second);
        QTRY_VERIFY(delegate.panel()->isVisible());
    }

    void aStaleSocketIsReplaced()
    {
        AppTestHome home;
        home.useInThisProcess();
        const auto socket = *InstanceChannel::defaultSocket();
        {
            // A socket file left by a copy that ended without removing it.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, socket.c_str(), sizeof(address.sun_path) - 1);
            QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
            ::close(fd);
        }
        QCOMPARE(InstanceChannel::handOver(socket, {}), InstanceChannel::HandOver::noCopy);
        InstanceChannel channel;
        QVERIFY(channel.listen(socket));
        QSignalSpy received(&channel, &InstanceChannel::argumentsReceived);
        const QString link = searchLink(QStringLiteral("open?mode=items&q=B24"));
        const auto second = startTarnel({link}, withoutDisplay(home));
        expectHandedOver(*second);
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toStringList(), QStringList{link});
    }

    void theQuotingServerNeedsNoDisplayAndEndsWithItsInput()
    {
        AppTestHome home;
        QProcess process;
        process.setProcessEnvironment(withoutDisplay(home));
        process.start(tarnelExecutable(), {QStringLiteral("--demo"), QStringLiteral("--mcp")});
        process.write(R"({"jsonrpc":"2.0","id":1,"method":"ping"})" "\n");
        process.closeWriteChannel();
        QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 15000);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardOutput(), QByteArray(R"({"id":1,"jsonrpc":"2.0","result":{}})" "\n"));
    }

    // The faults mended here: an unknown option raised the running copy's panel, and without a
    // display it and `-h` ended in Qt's message that no platform could be loaded (status 134). The
    // command line is read before any hand-over and before Qt: `-h` is `--help`, an unknown option
    // gives the usage on standard error and status 2, with or without a display.
    void theCommandLineIsReadBeforeAnyHandOverOrPlatform_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");  // the start of stderr, or of stdout when the status is 0
        const QString usage = QStringLiteral("Usage: tarnel [LINK]");
        const QString unknown = QStringLiteral("tarnel: unknown option ");
        for (const bool display : {false, true}) {
            const char* where = display ? "with a display" : "without a display";
            QTest::addRow("-h %s", where) << QStringList{QStringLiteral("-h")} << display << 0 << usage;
            QTest::addRow("--bogus %s", where)
                << QStringList{QStringLiteral("--bogus")} << display << 2 << unknown + QStringLiteral("--bogus");
            QTest::addRow("a link and -x %s", where)
                << QStringList{searchLink(QStringLiteral("open?mode=items&q=B24")), QStringLiteral("-x")} << display
                << 2 << unknown + QStringLiteral("-x");
            // The usage gives --demo only with --mcp; alone it raised the running copy's panel.
            QTest::addRow("--demo %s", where)
                << QStringList{QStringLiteral("--demo")} << display << 2
                << QStringLiteral("tarnel: --demo is given only with --mcp, to serve the demo catalog");
            QTest::addRow("--mcp --bogus %s", where) << QStringList{QStringLiteral("--mcp"), QStringLiteral("--bogus")}
                                                    << display << 2 << unknown + QStringLiteral("--bogus");
        }
    }

    void theCommandLineIsReadBeforeAnyHandOverOrPlatform()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(int, status);
        QFETCH(QString, told);
        AppTestHome home;
        home.useInThisProcess();
        InstanceChannel running;
        QVERIFY(running.listen(*InstanceChannel::defaultSocket()));
        QSignalSpy received(&running, &InstanceChannel::argumentsReceived);
        QProcessEnvironment environment = withoutDisplay(home);
        if (display) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const auto start = startTarnel(arguments, environment);
        QTRY_COMPARE_WITH_TIMEOUT(start->state(), QProcess::NotRunning, 15000);
        QCOMPARE(start->exitStatus(), QProcess::NormalExit);
        QCOMPARE(start->exitCode(), status);
        const QString out = QString::fromUtf8(start->readAllStandardOutput());
        const QString error = QString::fromUtf8(start->readAllStandardError());
        const QString& answer = status == 0 ? out : error;
        QVERIFY2(answer.startsWith(told), qPrintable(answer));
        QVERIFY2(answer.contains(QStringLiteral("--help")), qPrintable(answer));
        QVERIFY2((status == 0 ? error : out).isEmpty(), qPrintable(status == 0 ? error : out));
        QCoreApplication::processEvents();
        QCOMPARE(received.count(), 0);
    }

    // The faults mended here: a refused link's alert ran a nested event loop inside the socket's
    // reading, refused links stacked one alert each, and a valid link was searched under an alert.
    void searchLinkAlertsShowOneAtATimeWithoutANestedLoopAndASearchUnderOneIsRefused()
    {
        RunningCopy running;
        AppDelegate& delegate = running.delegate;
        // Closes any alert that runs its own event loop, so such a loop is seen, not waited on forever.
        bool nestedLoop = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, &watch, [&nestedLoop] {
            if (QThread::currentThread()->loopLevel() < 2) return;
            nestedLoop = true;
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        watch.start(10);
        const auto visibleAlerts = [] {
            int count = 0;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) ++count;
            return count;
        };

        // Refused links are said in the panel's own alert, one at a time, the latest shown.
        for (int link = 0; link < 3; ++link)
            delegate.links().receive({searchLink(QStringLiteral("open?mode=nope&q=x"))});
        QVERIFY(!nestedLoop);
        QCOMPARE(visibleAlerts(), 0);
        const PanelAlert& alert = delegate.model().alert();
        QVERIFY(alert.isOpen());
        QCOMPARE(alert.title(), QStringLiteral("Couldn't open the search"));
        QCOMPARE(alert.message(),
                 QString::fromStdString(TarnelSearchLink::refusal("its search mode isn't one of Tarnel's.")));
        QVERIFY(delegate.panel()->isVisible());

        const QString before = QString::fromStdString(delegate.model().itemDirectory().query());
        delegate.links().receive({searchLink(QStringLiteral("open?mode=items&q=door"))});
        QVERIFY(delegate.panel()->isVisible());
        QCOMPARE(QString::fromStdString(delegate.model().itemDirectory().query()), before);  // not searched under the alert
        QTRY_VERIFY(delegate.alerts().current());
        QCOMPARE(visibleAlerts(), 1);
        QMessageBox* refusal = delegate.alerts().current();
        QCOMPARE(refusal->text(), QStringLiteral("Tarnel didn't search for \u201Cdoor\u201D"));
        QCOMPARE(refusal->informativeText(),
                 QStringLiteral("Finish or close what's open in Tarnel, then open the link again."));
        refusal->accept();
        QTRY_VERIFY(!delegate.alerts().current());
        // Return in the panel presses the alert's OK.
        delegate.panel()->requestActivate();
        QTest::keyClick(delegate.panel(), Qt::Key_Return);
        QTRY_VERIFY(!alert.isOpen());

        delegate.links().receive({searchLink(QStringLiteral("open?mode=items&q=door"))});
        QCOMPARE(QString::fromStdString(delegate.model().itemDirectory().query()), QStringLiteral("door"));
        QVERIFY(!nestedLoop);
    }

    // The fault mended here: a start whose hand-over was over the limit was taken to mean that no
    // copy ran, and became a second full copy.
    void aStartTooLongToHandOverEndsAndTheRunningCopySaysWhy()
    {
        RunningCopy running;
        QVERIFY(running.listening);
        const QString link = searchLink(QStringLiteral("open?mode=items&q=")) + QString(70000, QLatin1Char('a'));
        const auto start = startTarnel({link}, withoutDisplay(running.home));
        QTRY_COMPARE_WITH_TIMEOUT(start->state(), QProcess::NotRunning, 15000);
        QCOMPARE(start->exitStatus(), QProcess::NormalExit);
        QCOMPARE(start->exitCode(), 1);
        PanelAlert& alert = running.delegate.model().alert();
        QTRY_VERIFY(alert.isOpen());
        QCOMPARE(alert.message(), QStringLiteral("This search link can't be opened: it is too long."));
        alert.close();
    }

    // The fault mended here: idle connections were never closed, so enough of them ran the running
    // copy out of descriptors; Qt then closed its socket for good and every later start became a
    // second copy.
    void idleConnectionsAreClosedAndAStartAfterAFloodStillHandsOver()
    {
        RunningProcess running(true);
        QVERIFY(waitUntil([&running] { return running.answers(); }));
        std::vector<int> idle;
        for (int connection = 0; connection < 1100; ++connection) {
            const int fd = idleConnection(running.socket());
            if (fd >= 0) idle.push_back(fd);
        }
        QVERIFY(idle.size() >= 1000);
        // Each is closed: the first few after waiting their time, the rest at once.
        QVERIFY(waitUntil([&idle] { return std::all_of(idle.begin(), idle.end(), closedByPeer); }));

        const auto later = startTarnel({}, withoutDisplay(running.home));
        QTRY_COMPARE_WITH_TIMEOUT(later->state(), QProcess::NotRunning, 15000);
        // Its own words say whether the copy refused it or was not found.
        QVERIFY2(later->exitCode() == 0, later->readAllStandardError().constData());
        for (const int fd : idle) ::close(fd);
        QVERIFY(running.terminatesCleanly());
    }

    // The faults mended here: quitting with a refused link's alert open crashed (the socket was
    // deleted under the alert's nested loop), and quitting during hand-offs corrupted the heap
    // (detached exchange threads ran on while the process tore down). A few runs each prove the
    // mechanism; the probe's 50 runs were made apart from the suite.
    // The fault mended here: of 200 starts handing over at the same moment, the copy served 16 and
    // closed the rest unread, so their connections were reset.
    void twoHundredHandOversAtTheSameMomentAreEachAnswered()
    {
        AppTestHome home;
        home.useInThisProcess();
        InstanceChannel channel;
        QVERIFY(channel.listen(*InstanceChannel::defaultSocket()));
        QSignalSpy received(&channel, &InstanceChannel::argumentsReceived);
        // Every start is connected and has sent its hand-over before the copy accepts any of them.
        std::vector<int> starts;
        for (int start = 0; start < 200; ++start) {
            const int fd = idleConnection(*InstanceChannel::defaultSocket());
            QVERIFY(fd >= 0);
            const std::string handOver = "--start-" + std::to_string(start) + "\n\n";
            QCOMPARE(::send(fd, handOver.data(), handOver.size(), MSG_NOSIGNAL), static_cast<ssize_t>(handOver.size()));
            starts.push_back(fd);
        }
        std::vector<std::string> answers(starts.size());
        std::vector<bool> ended(starts.size(), false);
        const auto allEnded = [&] {
            for (std::size_t start = 0; start < starts.size(); ++start) {
                char buffer[16];
                while (!ended[start]) {
                    const ssize_t got = ::recv(starts[start], buffer, sizeof buffer, MSG_DONTWAIT);
                    if (got < 0 && errno == EAGAIN) break;
                    if (got <= 0) {
                        ended[start] = true;  // closed, or reset
                        break;
                    }
                    answers[start].append(buffer, static_cast<std::size_t>(got));
                }
            }
            return std::all_of(ended.begin(), ended.end(), [](bool each) { return each; });
        };
        QVERIFY(waitUntil(allEnded));
        for (const int fd : starts) ::close(fd);
        QCOMPARE(std::count(answers.begin(), answers.end(), std::string("ok\n")), 200);
        QTRY_COMPARE(received.count(), 200);
    }

    // Real starts at the same moment: each hands over, or says it couldn't and ends with 1; none is
    // cut off, and none becomes a second copy. Forty whole processes, since each takes about 200 MB
    // under the sanitizers (two hundred would take more memory than the machine has); the test
    // above hands over two hundred at once.
    void startsAtTheSameMomentAreEachServedOrTold()
    {
        RunningCopy running;
        QVERIFY(running.listening);
        QSignalSpy received(&running.channel, &InstanceChannel::argumentsReceived);
        QTemporaryDir said;
        std::vector<std::unique_ptr<QProcess>> starts;
        for (int start = 0; start < 40; ++start) {
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(withoutDisplay(running.home));
            process->setStandardOutputFile(QProcess::nullDevice());
            process->setStandardErrorFile(said.filePath(QString::number(start)));
            starts.push_back(std::move(process));
        }
        for (const auto& process : starts) process->start(tarnelExecutable(), {});
        int served = 0;
        for (std::size_t start = 0; start < starts.size(); ++start) {
            QProcess& process = *starts[start];
            QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 120000);
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            if (process.exitCode() == 0) {
                ++served;
                continue;
            }
            QCOMPARE(process.exitCode(), 1);
            QFile told(said.filePath(QString::number(start)));
            QVERIFY(told.open(QIODevice::ReadOnly));
            const QByteArray text = told.readAll();
            QVERIFY2(text.endsWith("tarnel: Tarnel is already running and didn't take this start's links.\n"),
                     text.constData());
        }
        QTRY_COMPARE(received.count(), served);
        QVERIFY(served > 0);
    }

    void quittingWithAnAlertOpenOrDuringHandOffsEndsCleanly()
    {
        for (int run = 0; run < 3; ++run) {
            RunningProcess running;
            QVERIFY(waitUntil([&running] { return running.answers(); }));
            const auto refused =
                startTarnel({searchLink(QStringLiteral("open?mode=nope&q=x"))}, withoutDisplay(running.home));
            QTRY_COMPARE_WITH_TIMEOUT(refused->state(), QProcess::NotRunning, 15000);
            QCOMPARE(refused->exitCode(), 0);
            QVERIFY2(running.terminatesCleanly(), "quit with an alert open");
        }
        for (int run = 0; run < 2; ++run) {
            RunningProcess running;
            const QuoteHandOffPlace place = QuoteHandOffPlace::current();
            QVERIFY(waitUntil([&place] { return std::filesystem::exists(place.keyFile()); }));
            QuoteHandOffRequest request;
            request.quoteText = "B30_WS 2";
            request.lines = {{"B30_WS", Decimal(2)}};
            std::atomic<int> answered = 0;
            std::vector<std::thread> senders;
            for (int sender = 0; sender < 20; ++sender)
                senders.emplace_back([&] {
                    QuoteHandOffClient::send(request, place, 10);
                    ++answered;
                });
            QVERIFY(waitUntil([&answered] { return answered.load() > 0; }));  // the others are under way
            QVERIFY2(running.terminatesCleanly(), "quit during hand-offs");
            for (std::thread& sender : senders) sender.join();
            QCOMPARE(answered.load(), 20);
        }
    }

    void linksOfOtherSchemesAreIgnored()
    {
        IncomingLinks links;
        QSignalSpy dropped(&links, &IncomingLinks::signInCallbackDropped);
        QVERIFY(!links.receive({QStringLiteral("https://planwright/callback"), QStringLiteral("--demo")}));
        QSignalSpy searches(&links, &IncomingLinks::searchLinkReceived);
        const QString scheme = QString::fromUtf8(PlanwrightAPI::callbackScheme.data());
        QVERIFY(links.receive({scheme + QStringLiteral("://open?mode=items&q=door"),
                               scheme + QStringLiteral("://open?mode=quotes&q=QT-1")}));
        QCOMPARE(dropped.count(), 0);
        // Of the search links handed over together, only the last one is acted on.
        QCOMPARE(searches.count(), 1);
        QCOMPARE(searches.at(0).at(0).toString(), scheme + QStringLiteral("://open?mode=quotes&q=QT-1"));
        QVERIFY(IncomingLinks::isSignInCallback(QUrl(callback)));
        QVERIFY(!IncomingLinks::isSignInCallback(QUrl(QString::fromUtf8(PlanwrightAPI::callbackScheme.data()) + QStringLiteral("://planwright/other"))));
    }
};

TARNEL_TEST_SUITE(InstanceChannelTests);

}  // namespace tarnel::testing

#include "InstanceChannelTests.moc"
