#include "AppTestSupport.h"

#include "app/platform/InstanceChannel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/IncomingLinks.h"
#include "core/planwright/PlanwrightAPI.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

}  // namespace

class InstanceChannelTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QVERIFY(!InstanceChannel::handOver(socket, {}));
        InstanceChannel channel;
        QVERIFY(channel.listen(socket));
        QSignalSpy received(&channel, &InstanceChannel::argumentsReceived);
        const auto second = startTarnel({QStringLiteral("--demo")}, withoutDisplay(home));
        expectHandedOver(*second);
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toStringList(), QStringList{QStringLiteral("--demo")});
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

int runInstanceChannelTests(int argc, char** argv)
{
    InstanceChannelTests tests;
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace tarnel::testing

#include "InstanceChannelTests.moc"
