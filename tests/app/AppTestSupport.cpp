/*
 * Gives the app's tests their surroundings and runs them: throwaway home folders, private D-Bus
 * buses that answer little or nothing, helpers that click, type and look at Qt Quick windows, and
 * the runner that hands registered suites to Qt Test. Suites enter one shared registry during
 * start-up; runSuites() then takes them one after another in the same process, putting back signal
 * actions and draining posted events in between. The homes and buses own folders of their own, and
 * a test passes their paths on through environment variables. Helpers built on xdotool act on the
 * real X server, while the others reach windows of this process directly.
 */
#include "AppTestSupport.h"

#include "app/platform/PictureDecoder.h"
#include "app/theme/ThemedRoot.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/Preferences.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"
#include "support/BusMessages.h"
#include "support/SilentNameOwner.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageIOHandler>
#include <QImageWriter>
#include <QKeyEvent>
#include <QProcess>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QtQuickTest/quicktest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::testing {

// A short name: the sockets a start makes lie four folders down in it, within a socket path's 103
// bytes also under a temporary folder longer than /tmp (the test main's own folder is in it too).
QString socketsFolderPattern(const QString& name)
{
    return QString::fromStdString(socketsTemporaryFolder().string()) + QLatin1Char('/') + name + QStringLiteral("-XXXXXX");
}

AppTestHome::AppTestHome(Start start) : folder_(socketsFolderPattern(QStringLiteral("home")))
{
    // mkpath also makes the folders above, so the home is complete before a process is pointed at
    // it.
    for (const char* folder : {"runtime", "data", "config", "cache"}) QDir(folder_.path()).mkpath(QString::fromLatin1(folder));
    // The XDG rules want the runtime folder open to its owner alone (mode 0700), and Qt complains
    // about one with other permissions.
    QFile::setPermissions(folder_.path() + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The store lies under the folder that environment() names as XDG_CONFIG_HOME, so a process
    // started with that environment can find what is saved here.
    defaults_ = std::make_unique<JsonFileDefaultsStore>(std::filesystem::path(folder_.path().toStdString()) / "config" /
                                                        AppStorageIdentity::directory() / "defaults.json");
    // With any other start nothing is saved here, and the home begins without a preferences file.
    if (start == Start::tourTaken) {
        Preferences preferences;
        preferences.tourCompleted = true;
        preferences.save(*defaults_);
    }
}

QProcessEnvironment AppTestHome::environment() const
{
    // Starting from this process's environment keeps what a child still needs, such as PATH and
    // DISPLAY; insert() replaces the five values that would lead to the real home.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path() + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), path() + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("HOME"), path());
    return environment;
}

void AppTestHome::useInThisProcess() const
{
    // HOME stays as it was, unlike in the environment given to a child process, and nothing puts
    // the four variables back afterwards. HomeInThisProcess is the one that changes HOME and
    // undoes it.
    const QProcessEnvironment environment = this->environment();
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, environment.value(QString::fromLatin1(name)).toUtf8());
}

HomeInThisProcess::HomeInThisProcess(const QString& path)
    : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("HOME", path.toUtf8());
    // A user-dirs file in the configuration folder would name other folders.
    qputenv("XDG_CONFIG_HOME", (path + QStringLiteral("/.config")).toUtf8());
}

HomeInThisProcess::~HomeInThisProcess()
{
    qputenv("HOME", home_);
    // qgetenv gives a null array for an unset variable and an empty, non-null one for a variable
    // set to nothing. Putting back an empty value for an unset one would leave the variable
    // defined.
    if (config_.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config_);
}

void AppTestHome::chooseShortcut(const std::string& preset)
{
    // Loading before saving keeps the other preferences, such as the completed tour that the
    // constructor may have stored.
    Preferences preferences = Preferences::load(*defaults_);
    preferences.shortcut = preset;
    preferences.save(*defaults_);
}

// Handles the events already waiting and returns; it does not wait for new ones.
void nextTurn() { QCoreApplication::processEvents(); }

// Qt Test drops this setting when the running test function ends, so it has to be made again for
// each one, for example in init(). The pattern is tied to the start of the message, so a warning
// in a test's own words does not fail the test.
void failOnQmlWarnings()
{
    // The engine names the file and line of every warning it gives, or says it is the engine.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|<Unknown File>|QQml|QQuick|qml:)")));
}

// The caller must already have shown the view: this waits for it to be exposed but does not call
// show(). Load errors are printed as warnings, because the false alone would not tell what went
// wrong.
bool viewShown(QQuickView& view)
{
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError& error : view.errors()) qWarning("%s", qPrintable(error.toString()));
        return false;
    }
    return QTest::qWaitForWindowExposed(&view);
}

std::string solidPng(int width, int height, QColor colour)
{
    // RGB32 holds no alpha, so the picture is opaque even for a translucent colour.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The variable wins over the build's layout. Without it, a test in /b/tests/app gives
// /b/tests/app/../../src/app/tarnel, which cleanPath shortens to /b/src/app/tarnel.
QString tarnelExecutable()
{
    const QString chosen = qEnvironmentVariable("TARNEL_EXECUTABLE");
    if (!chosen.isEmpty()) return chosen;
    // The build puts the test executables in <build>/tests/app and the application in <build>/src/app.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/app/tarnel"));
}

QProcessEnvironment x11Environment(const AppTestHome& home)
{
    QProcessEnvironment environment = home.environment();
    // xdotool sees X11 windows alone, so in a Wayland session the application must be made to use
    // the X server too.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

// True means that the process has started, not that its window is up; a test still has to wait for
// that. With forwarded channels the application's output appears among the test's own and cannot
// be read from the QProcess.
bool startTarnel(QProcess& process, const QProcessEnvironment& environment, const QStringList& arguments)
{
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(tarnelExecutable(), arguments);
    return process.waitForStarted();
}

// address_ is filled in last, so each early return leaves it as it began.
SilentBus::SilentBus(Says says)
    : folder_(socketsFolderPattern(QStringLiteral("bus"))), socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    const std::string path = folder_.filePath(QStringLiteral("silent-bus")).toStdString();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The comparison keeps one byte free for the closing zero that the cleared structure already
    // holds. On Linux sun_path has 108 bytes, so a path of 107 passes and one of 108 does not.
    if (socket_ < 0 || path.size() >= sizeof(address.sun_path)) return;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    // A queue long enough for every connection a start makes.
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(socket_, 16) != 0)
        return;
    // For Says::nothing no thread is needed: the kernel completes connections into the listen
    // queue by itself, so a client connects and then waits for an answer that does not come.
    if (says != Says::nothing) {
        // The pipe must exist before the thread starts, because serve() polls its reading end to
        // learn when to stop.
        if (::pipe2(stop_, O_CLOEXEC) != 0) return;
        server_ = std::thread([this, says] { serve(says); });
    }
    address_ = QStringLiteral("unix:path=") + QString::fromStdString(path);
}

SilentBus::~SilentBus()
{
    // The byte makes the stop pipe readable, which wakes serve() from a poll that has no time
    // limit.
    if (server_.joinable()) {
        (void)::write(stop_[1], "x", 1);
        server_.join();
    }
    // Closing waits until the thread has ended. Closed earlier, a descriptor's number could be
    // given out again while serve() was still using it.
    for (const int fd : stop_)
        if (fd >= 0) ::close(fd);
    if (socket_ >= 0) ::close(socket_);
}

namespace {

// What a bus says to the line `line` of the way in, as far as Hello (BEGIN says nothing).
std::string answerToLine(std::string_view line)
{
    // Any mechanism is accepted at once, whatever data follows it, so the client goes on to its
    // next line without a challenge.
    if (line.starts_with("AUTH ")) return "OK 0123456789abcdef0123456789abcdef\r\n";
    if (line == "NEGOTIATE_UNIX_FD") return "AGREE_UNIX_FD\r\n";
    return "ERROR\r\n";
}

// The serial of the whole message at the start of `bytes`, or nothing while it is not whole.
std::optional<std::uint32_t> wholeMessageSerial(std::string_view bytes)
{
    // A D-Bus message opens with 12 fixed bytes and the 4-byte length of its header fields. Until
    // these 16 are there, its size cannot be worked out.
    if (bytes.size() < 16) return std::nullopt;
    const bool little = bytes[0] == 'l';
    // Builds a number byte by byte in the sender's order: 01 02 00 00 is 513 from a little-endian
    // sender and 16908288 from a big-endian one. The cast to unsigned char keeps bytes above 127
    // from turning negative.
    const auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t index = 0; index < 4; ++index) {
            const auto part = std::uint32_t{static_cast<unsigned char>(bytes[at + index])};
            value |= little ? part << (8 * index) : part << (8 * (3 - index));
        }
        return value;
    };
    // The header is padded to a multiple of 8 before the body begins. With 109 bytes of fields and
    // no body, 16 + 109 is 125, which rounds up to 128 bytes in total.
    const std::size_t total = (16 + std::size_t{number(12)} + 7) / 8 * 8 + number(4);
    if (bytes.size() < total) return std::nullopt;
    return number(8);
}

// One connection of a bus that answers as far as Hello: the lines of the way in, then the first
// message, answered as Hello is; then nothing.
struct HelloOnly {
    // Bytes received but not yet used. A line or message cut off by the end of a chunk waits here
    // for the rest.
    std::string heard;
    bool begun = false;
    bool answered = false;

    // Returns all that is to be sent for the bytes heard so far, possibly nothing. One chunk may
    // hold several lines, or BEGIN and the message behind it, so the loop works through every
    // whole line and leaves the rest for the message check.
    std::string take()
    {
        std::string said;
        while (!begun) {
            const std::size_t end = heard.find("\r\n");
            if (end == std::string::npos) return said;
            std::string line = heard.substr(0, end);
            heard.erase(0, end + 2);
            // A D-Bus client sends a single zero byte before its first line. Left in place, it
            // would hide the "AUTH " that answerToLine() looks for at the start.
            if (!line.empty() && line.front() == '\0') line.erase(0, 1);
            if (line == "BEGIN")
                begun = true;
            else
                said += answerToLine(line);
        }
        // Messages after the first are still collected in heard but get no answer, which leaves
        // the client waiting on its later calls.
        if (answered) return said;
        // The first message is taken to be Hello without a look at its contents. Its serial goes
        // into the answer, since a D-Bus client matches a reply to its call by that number.
        if (const auto serial = wholeMessageSerial(heard)) {
            answered = true;
            said += busMessage('l', 2, 1, *serial);
        }
        return said;
    }
};

}  // namespace

// Runs on the bus's own thread until the destructor writes to the stop pipe. In watched, entry 0
// is that pipe, entry 1 the listening socket, and the entries from 2 on are clients.
void SilentBus::serve(Says says)
{
    // Every connection stays open, and every line heard is answered once (or the way in, as far as
    // Hello), until the bus ends.
    std::vector<pollfd> watched = {{stop_[0], POLLIN, 0}, {socket_, POLLIN, 0}};
    // Both maps are keyed by descriptor; helloReply uses conversations and the other modes use
    // heard.
    std::map<int, std::string> heard;
    std::map<int, HelloOnly> conversations;
    // A signal can interrupt poll, which then fails with EINTR; that is no reason to stop serving,
    // while any other failure ends the loop.
    while (::poll(watched.data(), watched.size(), -1) >= 0 || errno == EINTR) {
        if (watched[0].revents != 0) break;
        if ((watched[1].revents & POLLIN) != 0) {
            const int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
            // The new entry starts with revents at 0, so the loop below skips it in this turn and
            // reads it after the next poll.
            if (client >= 0) watched.push_back({client, POLLIN, 0});
        }
        for (std::size_t index = 2; index < watched.size(); ++index) {
            if (watched[index].revents == 0) continue;
            char chunk[512];
            const ssize_t read = ::recv(watched[index].fd, chunk, sizeof chunk, 0);
            // A closed connection is read no more.
            if (read <= 0) {
                // The kernel hands out a closed number again, so a later connection with the same
                // descriptor would otherwise inherit this one's text and count as already
                // answered.
                heard.erase(watched[index].fd);
                conversations.erase(watched[index].fd);
                ::close(watched[index].fd);
                // The entry is kept instead of erased, so the indexes of the remaining clients do
                // not shift in the middle of the loop.
                watched[index].fd = -1;  // poll passes over it
                continue;
            }
            const auto send = [&](const std::string& answer) {
                // Without MSG_NOSIGNAL, writing to a client that has already hung up would raise
                // SIGPIPE in the test process.
                if (!answer.empty()) (void)::send(watched[index].fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            };
            if (says == Says::helloReply) {
                HelloOnly& conversation = conversations[watched[index].fd];
                conversation.heard.append(chunk, static_cast<std::size_t>(read));
                send(conversation.take());
                continue;
            }
            std::string& said = heard[watched[index].fd];
            // The answer goes out on the chunk that completes the first line. If "AUTH EX" arrives
            // before "TERNAL\r\n", the first chunk is stored in silence and the second is
            // answered; later chunks find a line end already there and are passed over.
            const bool first = said.find("\r\n") == std::string::npos;
            said.append(chunk, static_cast<std::size_t>(read));
            if (!first || said.find("\r\n") == std::string::npos) continue;
            switch (says) {
            case Says::firstLine:
                send("OK 0123456789abcdef0123456789abcdef\r\n");
                break;
            case Says::rejection:
                send("REJECTED EXTERNAL DBUS_COOKIE_SHA1 ANONYMOUS\r\n");
                break;
            case Says::error:
                send("ERROR \"Not now\"\r\n");
                break;
            default:
                // These 4096 bytes contain no line end, so a client that reads up to one does not
                // find it.
                send(std::string(4096, '\x7f'));
                break;
            }
        }
        // An interrupted poll does not refresh revents. Old flags left standing could send the
        // next turn into an accept or recv that blocks, and the stop pipe would then go unnoticed.
        for (pollfd& each : watched) each.revents = 0;
    }
    // The clients belong to this function; the listening socket and the pipe are closed by the
    // destructor.
    for (std::size_t index = 2; index < watched.size(); ++index)
        if (watched[index].fd >= 0) ::close(watched[index].fd);
}

// Runs a real dbus-daemon of its own and lets a SilentNameOwner take the given names on it, so
// calls to those names reach an owner instead of failing for want of one. As in SilentBus,
// address_ is set last and a failure on the way leaves it as it was.
HungServicesBus::HungServicesBus(const std::vector<std::string>& names)
    : folder_(socketsFolderPattern(QStringLiteral("bus"))), daemon_(std::make_unique<QProcess>())
{
    TARNEL_NEEDS(missingProgram("dbus-daemon", "dbus"));
    // A session bus's rules, with no folder of services it could start in place of a hung one.
    const QString configuration = folder_.filePath(QStringLiteral("bus.conf"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly)) return;
    // With unix:dir the daemon chooses the socket's name inside the folder itself, which is why
    // the address has to be read from its output. The own="*" rule lets the names be taken.
    file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                   .arg(folder_.path())
                   .toUtf8());
    // Closing writes out what is still buffered; the daemon must find the whole configuration when
    // it starts.
    file.close();
    // Without --nofork the daemon could move to the background, and the destructor would no longer
    // hold the process that it has to end.
    daemon_->start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--nofork"), QStringLiteral("--print-address"), QStringLiteral("--config-file=") + configuration});
    if (!daemon_->waitForStarted()) return;
    const QDeadlineTimer patience(std::chrono::seconds(30));
    // Waits in steps of 100 ms for a whole line, for up to 30 seconds, and gives up at once if the
    // daemon exits, for example over its configuration.
    while (!daemon_->canReadLine() && !patience.hasExpired() && daemon_->state() == QProcess::Running)
        daemon_->waitForReadyRead(100);
    const QString address = QString::fromUtf8(daemon_->readLine()).trimmed();
    if (address.isEmpty()) return;
    try {
        owner_ = std::make_unique<SilentNameOwner>(address.toStdString(), names);
    } catch (const std::exception& error) {
        qWarning("The hung services could not take their names: %s", error.what());
        return;
    }
    address_ = address;
}

// Needs a bus whose set-up succeeded: owner_ is made near the end of the constructor and is used
// here without a check. The same holds for callsHeard().
void HungServicesBus::release(const std::string& name) { owner_->release(name); }

int HungServicesBus::callsHeard() const { return owner_->callsHeard(); }

HungServicesBus::~HungServicesBus()
{
    // The owner goes first, while the bus it is connected to is still running.
    owner_.reset();
    if (daemon_->state() == QProcess::NotRunning) return;
    daemon_->terminate();
    // The daemon gets ten seconds to end by itself before it is killed. Waiting after the kill
    // lets QProcess collect the process before it is destroyed.
    if (!daemon_->waitForFinished(10000)) {
        daemon_->kill();
        daemon_->waitForFinished();
    }
}

}  // namespace tarnel::testing

namespace tarnel::testing {

namespace {

// The FAIL! lines of one suite's plain-text log, each with the location line after it.
QStringList failuresIn(const QString& logPath)
{
    QFile log(logPath);
    // A log that does not exist counts as one without failures, which is the case when the caller
    // chose its own output.
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList failures;
    bool lastWasFailure = false;
    while (!log.atEnd()) {
        // Qt Test indents its location lines, so the spaces have to go before the comparison with
        // "Loc:".
        const QString line = QString::fromUtf8(log.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("FAIL!"))) {
            failures.append(line);
            lastWasFailure = true;
        } else {
            // A location is kept when it directly follows a FAIL! line; any other line in between
            // clears the flag.
            if (lastWasFailure && line.startsWith(QStringLiteral("Loc:"))) failures.append(QStringLiteral("    ") + line);
            lastWasFailure = false;
        }
    }
    return failures;
}

// The actions of the signals on which QtTest reports a crash, as they were before any suite ran.
// QtTest leaves its handler in place when a run ends, and the next run's handler would hand a
// crash on to that old one, which hands it back to the faulting code: the crash would repeat
// without end instead of ending the process. Each suite starts from these actions instead.
class FatalSignalActions {
public:
    // Has to run before the first suite does, since it records whatever actions are in force at
    // that moment. Given a null new action, sigaction reads the old one and changes nothing.
    FatalSignalActions()
    {
        for (std::size_t index = 0; index < signals_.size(); ++index)
            sigaction(signals_[index], nullptr, &saved_[index]);
    }
    void restore() const
    {
        for (std::size_t index = 0; index < signals_.size(); ++index)
            sigaction(signals_[index], &saved_[index], nullptr);
    }

private:
    static constexpr std::array signals_{SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGILL,
                                         SIGBUS, SIGFPE, SIGSEGV, SIGPIPE, SIGTERM};
    // saved_[i] belongs to signals_[i], and taking the size from signals_ keeps the two in step
    // when a signal is added.
    std::array<struct sigaction, signals_.size()> saved_{};
};

std::vector<TestSuite>& suiteRegistry()
{
    // Registrations run while the program's static objects are being made, in no fixed order
    // between files. A static inside the function is made on first use, so the list exists for
    // whichever file comes first.
    static std::vector<TestSuite> suites;
    return suites;
}

}  // namespace

SuiteRegistration::SuiteRegistration(std::string_view name, TestRunner run) { suiteRegistry().push_back({name, run}); }

std::vector<TestSuite> registeredSuites()
{
    // The files register in the order the program's start-up reaches them; the names give one order.
    std::vector<TestSuite> suites = suiteRegistry();
    std::sort(suites.begin(), suites.end(),
              [](const TestSuite& left, const TestSuite& right) { return left.name < right.name; });
    return suites;
}

bool listSuitesIfAsked(int argc, char** argv, std::span<const TestSuite> suites)
{
    // The flag counts as the first argument alone. Names are printed with an explicit length
    // because a string_view need not end in a zero byte.
    if (argc < 2 || std::string_view(argv[1]) != "--list-suites") return false;
    for (const TestSuite& suite : suites) std::printf("%.*s\n", static_cast<int>(suite.name.size()), suite.name.data());
    return true;
}

// Prints the decoder's reason for refusing the file's bytes, or nothing if it has none. The
// process ends with 0 either way, so the caller must judge by the output and not by the exit
// status.
bool printPictureRefusalIfAsked(int argc, char** argv)
{
    if (argc < 3 || std::string_view(argv[1]) != pictureRefusalFlag) return false;
    std::ifstream file(argv[2], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::printf("%s", PictureDecoder::refusal(bytes).value_or("").c_str());
    return true;
}

// Returns 0 when the results of the suites that ran add up to zero and 1 otherwise, also for an
// unknown suite name.
int runSuites(int argc, char** argv, std::span<const TestSuite> suites)
{
    // `--suite <name>` runs that suite alone; the rest of the arguments go to Qt Test.
    std::vector<char*> arguments(argv, argv + 1);
    std::string_view chosen;
    bool callerChoseOutput = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument(argv[index]);
        // A --suite without a name after it fails this test and is passed on to Qt Test like any
        // other argument. Given twice, the last name wins.
        if (argument == "--suite" && index + 1 < argc) {
            chosen = argv[++index];
            continue;
        }
        // A caller that chose its own output keeps it; otherwise each suite also logs to a file
        // that is read back for the summary.
        if (argument == "-o") callerChoseOutput = true;
        arguments.push_back(argv[index]);
    }
    // Without this check a misspelt name would match no suite, and a run of nothing would report
    // success.
    if (!chosen.empty() && std::none_of(suites.begin(), suites.end(),
                                        [chosen](const TestSuite& suite) { return suite.name == chosen; })) {
        std::fprintf(stderr, "No suite is named %.*s.\n", static_cast<int>(chosen.size()), chosen.data());
        return 1;
    }
    // What the application writes to the system's temporary folder (quote pictures, downloads) goes
    // to one folder of the run's own, removed when the run ends.
    const QTemporaryDir scratch;
    // Set before logs is made, so that folder lands inside scratch as well. The two are removed in
    // reverse order, logs first.
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    const QTemporaryDir logs;
    const QByteArray logPath = (logs.path() + QStringLiteral("/suite.txt")).toLocal8Bit();
    const QByteArray toScreen = "-,txt";
    const QByteArray toFile = logPath + ",txt";
    if (!callerChoseOutput) {
        static char option[] = "-o";
        // Qt Test accepts several -o options, so the log goes both to the screen and to the file.
        // The arguments keep bare pointers into toScreen and toFile, which therefore have to
        // outlive the suite loop.
        for (const QByteArray* target : {&toScreen, &toFile}) {
            arguments.push_back(option);
            arguments.push_back(const_cast<char*>(target->constData()));
        }
    }
    int failed = 0;
    QStringList failures;
    const FatalSignalActions signalActions;
    for (const TestSuite& suite : suites) {
        if (!chosen.empty() && suite.name != chosen) continue;
        // Otherwise a suite that wrote no log would be charged with the failures of the one before
        // it.
        QFile::remove(QString::fromLocal8Bit(logPath));
        failed += suite.run(static_cast<int>(arguments.size()), arguments.data());
        signalActions.restore();
        // What a suite left for the event loop (deferred deletions, queued calls) is done before
        // the next suite starts, so that it cannot land in the middle of another suite's test.
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are asked for by type, because a plain call made outside an event
        // loop can leave them in the queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        failures += failuresIn(QString::fromLocal8Bit(logPath));
    }
    if (!failures.isEmpty()) {
        std::fputs("\nFailed functions:\n", stdout);
        for (const QString& line : failures) std::fprintf(stdout, "  %s\n", line.toLocal8Bit().constData());
        std::fflush(stdout);
    }
    return failed == 0 ? 0 : 1;
}

// Searches depth first, starting with the item itself, and returns the first match or null. It
// follows childItems(), the visual tree, so an object that is not a visual child is not found even
// if it has the name.
QQuickItem* findNamedItem(QQuickItem* item, QLatin1String name)
{
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findNamedItem(child, name)) return found;
    return nullptr;
}

void clickCentre(QQuickWindow& window, const QQuickItem& item)
{
    // Where a person would click: on the item as the window lays it out for its next frame. Rows a
    // model has just added stand at their positioner's origin until it is polished.
    if (!QQuickTest::qWaitForPolish(&window)) qWarning("The window was not laid out within the time limit.");
    // Mapped after the wait, since polishing may move the item. Scene coordinates serve as window
    // coordinates here, so the item must belong to this window.
    const QPointF centre = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

bool waitForFrame(QQuickWindow& window)
{
    // The spy is in place before the frame is asked for, so a quick swap cannot be missed.
    // update() requests a frame even when nothing in the scene has changed.
    QSignalSpy frame(&window, &QQuickWindow::frameSwapped);
    window.update();
    return frame.wait(hangPatienceMs);
}

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// Narrows the window's area to what the editor and each clipping or flickable ancestor leave
// visible, then asks whether the text cursor lies inside it. If a flickable shows y 50 to 250, a
// cursor from 240 to 260 is out of sight. The half pixel on each side forgives rounding, and the
// height check rejects an empty cursor rectangle.
bool cursorInSight(const QQuickWindow& window, const QQuickItem* editor)
{
    const QRectF cursor = editor->mapRectToScene(editor->property("cursorRectangle").toRectF());
    QRectF shown(0, 0, window.width(), window.height());
    for (const QQuickItem* around = editor; around; around = around->parentItem())
        if (around == editor || around->clip() || around->inherits("QQuickFlickable")) shown = shown.intersected(sceneRect(around));
    return cursor.height() > 0 && shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(cursor);
}

void typeText(QQuickWindow& window, const QString& text)
{
    for (const QChar character : text) {
        // toLatin1 gives 0 for a character outside Latin-1, so the text has to stay within that
        // set.
        if (character == QLatin1Char('\n')) QTest::keyClick(&window, Qt::Key_Return);
        else QTest::keyClick(&window, character.toLatin1());
    }
}

// Returns the item that draws the tool tip, or null if none is visible. The tool tip object itself
// is not a visual item but the QObject parent of that item, hence parent() and not parentItem().
QQuickItem* shownToolTip(QQuickWindow& window)
{
    for (QQuickItem* layer : window.contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay")) continue;
        for (QQuickItem* popup : layer->childItems())
            if (popup->parent() && popup->parent()->inherits("QQuickToolTip") && popup->isVisible()) return popup;
    }
    return nullptr;
}

bool showQmlSample(QQuickView& view, const QString& file, const QByteArray& source)
{
    QFile sample(file);
    if (!sample.open(QIODevice::WriteOnly) || sample.write(source) != source.size()) return false;
    // The engine reads the file from disk, so the buffered text must be written out before
    // setSource().
    sample.close();
    // Added before the source is set, because the sample's imports are looked up while it loads.
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setSource(QUrl::fromLocalFile(file));
    if (view.status() != QQuickView::Ready) {
        qWarning("%s", qPrintable(view.errors().isEmpty() ? file : view.errors().first().toString()));
        return false;
    }
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

namespace {

// The part of an item's box that its clipping ancestors let show, in scene coordinates; empty when
// it is scrolled out of sight.
QRectF shownBox(const QQuickItem& item)
{
    QRectF box = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    for (const QQuickItem* above = item.parentItem(); above; above = above->parentItem())
        if (above->clip()) box &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
    return box;
}

// The background colour a text is drawn on: the colour most of its shown box shows.
QColor groundUnderText(const QImage& image, const QQuickItem& text)
{
    const QRectF box = shownBox(text);
    std::map<QRgb, int> seen;
    // The picture counts device pixels and the box scene units: at a ratio of 2, a box that begins
    // at y 10 begins at row 20 of the picture.
    const qreal scale = image.devicePixelRatio();
    for (int y = static_cast<int>(box.top() * scale); y < static_cast<int>(box.bottom() * scale); ++y)
        for (int x = static_cast<int>(box.left() * scale); x < static_cast<int>(box.right() * scale); ++x)
            if (image.rect().contains(x, y)) ++seen[image.pixel(x, y)];
    QRgb most = 0;
    // Starting at -1 lets the first colour win. Of two equally frequent colours the lower value
    // stays, as the map is in rising order; if no pixel was counted, the result is black.
    int count = -1;
    for (const auto& [colour, times] : seen)
        if (times > count) std::tie(most, count) = std::tie(colour, times);
    return QColor::fromRgb(most);
}

void collectFaintTexts(QQuickItem* item, const QImage& image, QStringList& faint)
{
    // Returning here leaves out the children too, since an item's visibility and opacity carry
    // over to what it contains. The colour of a half-faded text would not match its color
    // property.
    if (!item->isVisible() || item->opacity() < 0.99) return;
    const QString words = item->property("text").toString();
    const bool placeholder = item->objectName() == QLatin1String("placeholder");
    const bool text = item->inherits("QQuickText") || item->inherits("QQuickTextEdit");
    // A text scrolled out of its clipping ancestors has no pixels in the picture to compare with,
    // so it is left out.
    if (text && !placeholder && !words.isEmpty() && item->width() > 0 && !shownBox(*item).isEmpty()) {
        const QColor ink = item->property("color").value<QColor>();
        const QColor ground = groundUnderText(image, *item);
        const double ratio = ThemeColor::contrast(ink.name().toStdString(), ground.name().toStdString());
        // A ratio of exactly 4.5 passes.
        if (ratio < 4.5)
            faint.append(
                QStringLiteral("\"%1\" %2 on %3 is %4:1").arg(words, ink.name(), ground.name()).arg(ratio, 0, 'f', 2));
    }
    for (QQuickItem* child : item->childItems()) collectFaintTexts(child, image, faint);
}

}  // namespace

QByteArray encodedPicture(const QImage& image, const char* format, int transformation)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Stored as metadata where the format can hold it; otherwise Qt applies the transformation to
    // the pixels before writing.
    writer.setTransformation(QImageIOHandler::Transformations(transformation));
    return writer.write(image) ? bytes : QByteArray();
}

// The picture must show the same scene as root in its present layout, because the colours are read
// at the places where the items stand now.
QStringList faintTexts(QQuickItem* root, const QImage& image)
{
    QStringList faint;
    collectFaintTexts(root, image, faint);
    return faint;
}

QStringList menuOptions(const QQuickItem& menu)
{
    QVariant listed = menu.property("options");
    // A QML var property can hand over its array wrapped in a QJSValue, which has to be unwrapped
    // before toList() can see the entries. An entry with value "a" and title "Alpha" is then
    // listed as "a=Alpha".
    if (listed.canConvert<QJSValue>()) listed = listed.value<QJSValue>().toVariant();
    QStringList found;
    for (const QVariant& entry : listed.toList()) {
        const QVariantMap map = entry.toMap();
        found.append(map.value(QStringLiteral("value")).toString() + "=" +
                     map.value(QStringLiteral("title")).toString());
    }
    return found;
}

void xdotool(const QStringList& arguments)
{
    TARNEL_NEEDS(missingProgram("xdotool", "xdotool"));
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

void turnWheelOver(QQuickWindow& window, const QQuickItem& item, int notches)
{
    const QPointF at = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    // Qt counts 120 for one notch of an ordinary wheel, so -2 notches give an angle of -240, which
    // scrolls towards the end of the content.
    QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // An event made by hand has a timestamp of 0; the clock time lets receivers tell how far apart
    // two turns are.
    event.setTimestamp(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()));
    QCoreApplication::sendEvent(&window, &event);
}

// Scrolls the item into view first if it lies in the detail's scroll area; an item elsewhere is
// clicked where it stands.
void clickInDocumentDetail(QQuickWindow& window, QQuickItem& item)
{
    QQuickItem* scroll = findNamedItem(window.contentItem(), QLatin1String("documentDetailScroll"));
    if (scroll && scroll->isAncestorOf(&item)) {
        // Measured in the content item, the position does not depend on how far the area is
        // scrolled now. An item at y 500 sets contentY to 460, and one at y 25 sets it to 0
        // instead of -15.
        const QPointF inBody = item.mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF());
        scroll->setProperty("contentY", std::max(0.0, inBody.y() - 40));
    }
    waitForFrame(window);
    clickCentre(window, item);
}

void showStillTheme(QQmlEngine& engine, ThemeScheme scheme)
{
    AppearanceSettings settings;
    settings.reduceMotion = true;
    ThemedRoot::of(engine)->show(AppTheme(*Theme::preset(Theme::defaultID), settings), scheme);
}

// Builds its settings afresh, so the reduced motion that showStillTheme() asks for is not carried
// over.
void showTextSize(QQmlEngine& engine, double size, ThemeScheme scheme)
{
    AppearanceSettings settings;
    settings.textSize = size;
    ThemedRoot::of(engine)->show(AppTheme(Theme::defaultTheme(), settings), scheme);
}

std::string missingFont(std::string_view family, std::string_view debianPackage)
{
    // QFontInfo tells which family the system really matched, while QFont would repeat the one
    // asked for even if it is not installed.
    return missingFontSentence(family, QFontInfo(QGuiApplication::font()).family().toStdString(), debianPackage);
}

// An empty sentence means that nothing is missing. qFail records the failure at the given file and
// line but does not leave the test function, so the caller has to return when this gives false.
bool needed(const std::string& sentence, const char* file, int line)
{
    if (sentence.empty()) return true;
    QTest::qFail(sentence.c_str(), file, line);
    return false;
}

QString xdotoolOutput(const QStringList& arguments)
{
    TARNEL_NEEDS(missingProgram("xdotool", "xdotool"), {});
    // A window that closes while xdotool walks through the windows makes it stop with an X error,
    // so the call is repeated, up to five times in all. The fifth result is returned whatever it
    // says.
    for (int attempt = 0;; ++attempt) {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        process.waitForFinished(5000);
        const bool windowVanished = process.readAllStandardError().contains("X Error");
        if (!windowVanished || attempt == 4) return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
}

QString visibleWindowNamed(const QString& pattern)
{
    // xdotool prints one window id per line; the first is taken, and the result is empty when no
    // window matches.
    return xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
        .section(QLatin1Char('\n'), 0, 0);
}

QString activeWindow() { return xdotoolOutput({QStringLiteral("getactivewindow")}); }

void pressKeys(const QString& keys) { xdotool({QStringLiteral("key"), keys}); }

// Checks the condition at once, even with no patience at all, and again after the last wait. With
// 250 ms it waits 100, 100 and about 50. qWait keeps events running, so a condition that depends
// on this process's own windows can come true.
bool holdsWithin(const std::function<bool()>& condition, std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    for (;;) {
        if (condition()) return true;
        if (deadline.hasExpired()) return false;
        QTest::qWait(static_cast<int>(std::min<qint64>(100, deadline.remainingTime())));
    }
}

QString copiedOnKeys(const QString& keys)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The marker tells a fresh copy from text that was already on the clipboard, even if both are
    // the same. If nothing is copied within two seconds, the marker itself comes back.
    const QString before = QStringLiteral("(nothing copied)");
    clipboard->setText(before);
    xdotool({QStringLiteral("key"), keys});
    QString copied = before;
    holdsWithin([&] { return (copied = clipboard->text()) != before; }, std::chrono::seconds(2));
    return copied;
}

bool pressKeyOn(QObject& target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString());
    // A key event starts out accepted, so without this a target that does nothing with the key
    // would look as if it had used it.
    event.ignore();
    QCoreApplication::sendEvent(&target, &event);
    return event.isAccepted();
}

}  // namespace tarnel::testing
