#pragma once

#include "core/storage/JsonFileDefaultsStore.h"
#include "core/theme/ThemePalette.h"
#include "support/NeededTools.h"
#include "support/Patience.h"

#include <QColor>
#include <QLatin1String>
#include <QProcessEnvironment>
#include <QQuickView>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QProcess;
class QQuickItem;
class QQuickWindow;

namespace tarnel::testing {

// A fresh temporary folder's pattern, `name` and six letters, in the folder short enough for the
// sockets made in it (socketsTemporaryFolder), whatever TMPDIR a developer has.
QString socketsFolderPattern(const QString& name);

// A private home for one test: XDG folders in a temporary folder, and a defaults file in it.
class AppTestHome {
public:
    // A home whose user has taken the first-run tour, so that a start shows the panel's keys at
    // work; `firstStart` leaves the preferences unwritten, as on a computer that never ran Tarnel.
    enum class Start { tourTaken, firstStart };
    explicit AppTestHome(Start start = Start::tourTaken);

    QString path() const { return folder_.path(); }
    // The defaults file a `tarnel` started with `environment()` reads (its own folder in the
    // home's configuration folder); a delegate made in the test is given the same file.
    JsonFileDefaultsStore& defaults() { return *defaults_; }
    // The environment a `tarnel` process started by the test gets: the same private XDG folders.
    QProcessEnvironment environment() const;
    // Stores `preset` as the user's search hot key.
    void chooseShortcut(const std::string& preset);
    // Points this process's XDG variables at the private folders.
    void useInThisProcess() const;

private:
    QTemporaryDir folder_;
    std::unique_ptr<JsonFileDefaultsStore> defaults_;
};

// This process's home folder is `path` (which holds no user-dirs file of its own) while it lives:
// the standard Documents and Pictures folders are the ones in it, made by the test or not.
class HomeInThisProcess {
public:
    explicit HomeInThisProcess(const QString& path);
    ~HomeInThisProcess();
    HomeInThisProcess(const HomeInThisProcess&) = delete;
    HomeInThisProcess& operator=(const HomeInThisProcess&) = delete;

private:
    QByteArray home_;
    QByteArray config_;
};

// Makes the running test function fail on any warning of the QML engine (a failed binding, a call
// of a method a model does not offer); a view suite calls it from `init()`.
void failOnQmlWarnings();

// Whether the view loaded its QML and its window is on screen; the engine's errors are logged.
bool viewShown(QQuickView& view);

// Lets the event loop run once: a model settles the changes of one action on the next turn.
void nextTurn();

// The `tarnel` executable under test: TARNEL_EXECUTABLE when set, else the one this build made, so
// that a suite run by hand needs no environment.
QString tarnelExecutable();

// The environment of `home` for the real `tarnel` on the session's X screen (not the offscreen platform).
QProcessEnvironment x11Environment(const AppTestHome& home);

// Starts the real `tarnel` in `environment` with `arguments`, its output in the test's; whether it started.
bool startTarnel(QProcess& process, const QProcessEnvironment& environment, const QStringList& arguments = {});

// The PNG bytes of one picture of a single colour.
std::string solidPng(int width, int height, QColor colour);

// Runs one Qt Test object; the number of its failed functions.
using TestRunner = int (*)(int argc, char** argv);

// A suite by the name CTest knows it by.
struct TestSuite {
    std::string_view name;
    TestRunner run;
};

// Every suite registered in this executable, by name.
std::vector<TestSuite> registeredSuites();

// Adds a suite to `registeredSuites()` as the program starts; made by TARNEL_TEST_SUITE.
struct SuiteRegistration {
    SuiteRegistration(std::string_view name, TestRunner run);
};

// The message of the exception `call` threw, or empty when it threw none.
template <class Text = std::string, class Call>
Text thrownBy(Call&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        if constexpr (std::is_same_v<Text, QString>) return QString::fromStdString(error.what());
        else return Text(error.what());
    }
    return {};
}

// Registers the Qt Test class `Suite` under its own name, in its own file (which includes QTest),
// after the class: TARNEL_TEST_SUITE(PanelTests); makes the suite "PanelTests" of its executable.
#define TARNEL_TEST_SUITE(Suite)                                                                        \
    [[maybe_unused]] static const ::tarnel::testing::SuiteRegistration registered##Suite                \
    {                                                                                                   \
        #Suite, [](int argc, char** argv) {                                                             \
            Suite tests;                                                                                \
            return QTest::qExec(&tests, argc, argv);                                                    \
        }                                                                                               \
    }

// Given `--list-suites`, prints the suites' names a line each (CTest makes a test of each) and
// returns true; main then ends. Called before anything needs a display.
bool listSuitesIfAsked(int argc, char** argv, std::span<const TestSuite> suites);

// Given `--picture-refusal <file>`, prints what PictureDecoder::refusal says of the file's bytes
// (nothing when it says nothing) and returns true; main then ends. The HEIF module a process opens
// is its own for life: a test runs this program from a folder where it put a module of its making.
inline constexpr std::string_view pictureRefusalFlag = "--picture-refusal";
bool printPictureRefusalIfAsked(int argc, char** argv);

// Given `--send-lead <kept batch file> <lead service address>`, sends a batch of one picture and a
// note there through the lead window's model, and runs until the process is killed: returns true,
// and main then ends. A test kills it as its send is under way.
inline constexpr std::string_view sendLeadFlag = "--send-lead";
bool sendLeadIfAsked(int argc, char** argv);

// Given `--hold-the-gui-thread`, installs the termination signals' handling, prints "held" and never
// lets the event loop run again: the process ends only by a signal.
inline constexpr std::string_view holdTheGuiThreadFlag = "--hold-the-gui-thread";
bool holdAfterTerminationSignalsIfAsked(int argc, char** argv);

// Given `--missing-control-cases`, runs the view harness's cases of a look-up that finds nothing,
// one of which fails, with Qt Test's output, and returns true; main then ends.
inline constexpr std::string_view missingControlCasesFlag = "--missing-control-cases";
bool runMissingControlCasesIfAsked(int argc, char** argv);

// Runs every suite, or only the one named by `--suite <name>`, and ends with a list of the failed
// functions and where they failed, so a failure stays visible when only the end of a long log is
// shown. Returns main's exit code.
int runSuites(int argc, char** argv, std::span<const TestSuite> suites);

// The item of that object name at or under `item`, by the item tree: popups and the delegates of a
// list have no object parent to find them by. None when there is none.
QQuickItem* findNamedItem(QQuickItem* item, QLatin1String name);

// The tool tip open in `window`, if any.
QQuickItem* shownToolTip(QQuickWindow& window);

// A real left click in the middle of `item`, as the pointer gives it.
void clickCentre(QQuickWindow& window, const QQuickItem& item);

// Waits until the window has drawn a frame with every change made so far; false when none came.
bool waitForFrame(QQuickWindow& window);

// Where `item` lies in its window.
QRectF sceneRect(const QQuickItem* item);

// Types the text key by key into the window, as the staff do; a line break is Return.
void typeText(QQuickWindow& window, const QString& text);

// Whether the cursor of the text editor `editor` lies in what the user sees: inside the editor's
// part that every scrolling or clipping view around it shows, in the window.
bool cursorInSight(const QQuickWindow& window, const QQuickItem* editor);

}  // namespace tarnel::testing

class QQuickView;
class QByteArray;

namespace tarnel::testing {

// Writes the QML `source` to `file` and shows it in `view`, which then imports the application's
// module; false, with the first load error as a warning, when it does not load or show.
bool showQmlSample(QQuickView& view, const QString& file, const QByteArray& source);

}  // namespace tarnel::testing

class QImage;
class QQuickItem;

namespace tarnel::testing {

// Every visible text at or under `root` that reads under 4.5:1 against the colour most of its box
// shows in `image` (a grab of its window), described for a failure message. Items named
// "placeholder" are left out: a field's placeholder takes the faint tone on purpose; so are texts
// scrolled out of a clipping area, which are not drawn.
QStringList faintTexts(QQuickItem* root, const QImage& image);

// `image` written in `format` ("png", "jpeg" …) with the EXIF turn `transformation` (a
// QImageIOHandler::Transformations value); empty when the format cannot write it.
QByteArray encodedPicture(const QImage& image, const char* format, int transformation = 0);

// A dropdown's entries as "value=title", in order.
QStringList menuOptions(const QQuickItem& menu);

// Moves the real pointer or types on the real keyboard of the X server, as the user does.
void xdotool(const QStringList& arguments);

// Scrolls the document detail until `item` is in sight, then clicks its middle.
void clickInDocumentDetail(QQuickWindow& window, QQuickItem& item);

// Turns the mouse wheel over the centre of `item` by `notches`: away from the user when positive,
// towards the user when negative.
void turnWheelOver(QQuickWindow& window, const QQuickItem& item, int notches);

// Sends one key press to `target`, as the panel window receives it; whether something took it.
bool pressKeyOn(QObject& target, Qt::Key key, Qt::KeyboardModifiers modifiers);

}  // namespace tarnel::testing

class QQmlEngine;

namespace tarnel::testing {

// Gives `engine`'s views the default theme in `scheme` with motion reduced, so a render or a click
// meets the settled frame instead of one in the middle of an animation.
void showStillTheme(QQmlEngine& engine, ThemeScheme scheme);

// Gives `engine`'s views the default theme in `scheme` at the text size `size` (1.0 by default, 1.4
// the largest).
void showTextSize(QQmlEngine& engine, double size, ThemeScheme scheme);

}  // namespace tarnel::testing

#include <chrono>
#include <functional>
#include <thread>

namespace tarnel::testing {

// Empty when the application's default font resolves to `family`, the one a test's sizes are those
// of; otherwise the sentence naming the Debian package that brings it (support/NeededTools.h).
std::string missingFont(std::string_view family, std::string_view debianPackage);

// Whether `sentence`, a missingProgram or missingFont answer, is empty; otherwise it fails the running
// Qt Test function with it, at `file` and `line`.
bool needed(const std::string& sentence, const char* file, int line);

// Fails the running Qt Test function with `sentence` unless it is empty, and returns (what follows
// it, in a function that returns a value): TARNEL_NEEDS(missingProgram("xclip", "xclip"), false);
#define TARNEL_NEEDS(sentence, ...)                                                                                    \
    do {                                                                                                               \
        if (!::tarnel::testing::needed((sentence), __FILE__, __LINE__)) return __VA_ARGS__;                            \
    } while (false)

// What xdotool prints for `arguments`, trimmed. xdotool dies with an X error when a window it
// looks at goes away during its search (an application makes and drops short-lived windows while
// it starts), so such a run is made again.
QString xdotoolOutput(const QStringList& arguments);

// The first mapped window whose name matches `pattern`, else empty.
QString visibleWindowNamed(const QString& pattern);

// The window that has the keyboard, as xdotool names windows.
QString activeWindow();

// Presses `keys` (xdotool's names: "ctrl+shift+c") on the real keyboard.
void pressKeys(const QString& keys);

// Whether `condition` comes to hold within `patience` of wall time; it is tried again every 100 ms
// with events delivered between tries. QTRY_* counts its tries instead, so a check that takes
// time of its own (one that starts a process) would stretch its wait many times over.
bool holdsWithin(const std::function<bool()>& condition, std::chrono::milliseconds patience);

// How long a test waits on a `tarnel` process it started: as long as for any state, as a loaded
// machine (or a sanitized build) starts the application slowly.
constexpr std::chrono::milliseconds processPatience = hangPatience;

// A session bus hung as a stopped bus daemon is: a socket in a folder of its own that takes
// connections (the kernel completes them) and never says a word, for as long as it lives. Or one
// that says a little first: the bus's first line ("OK" and its identity) to each request, as a proxy
// in front of a hung bus does, a refusal of it ("REJECTED" with other ways, or "ERROR"), or 4 KB of
// garbage; or the whole way in as far as the reply to Hello, as a bus whose daemon hangs past it;
// then it reads on and says nothing more.
class SilentBus {
public:
    enum class Says { nothing, firstLine, garbage, rejection, error, helloReply };
    explicit SilentBus(Says says = Says::nothing);
    ~SilentBus();
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;

    // The bus address of the socket; empty when it could not be made.
    const QString& address() const { return address_; }

private:
    void serve(Says says);

    QTemporaryDir folder_;
    int socket_ = -1;
    int stop_[2] = {-1, -1};
    std::thread server_;
    QString address_;
};

class SilentNameOwner;

// A session bus of the test's own: a real bus daemon that starts no service, on which `names` are
// owned by a connection that never answers, as desktop services that hang (the accessibility
// service, the tray icons' watcher) leave every caller waiting for its own timeout.
class HungServicesBus {
public:
    explicit HungServicesBus(const std::vector<std::string>& names);
    ~HungServicesBus();
    HungServicesBus(const HungServicesBus&) = delete;
    HungServicesBus& operator=(const HungServicesBus&) = delete;

    // The bus's address; empty when it could not be started or a name not taken.
    const QString& address() const { return address_; }
    // The hung owner gives `name` up, for a live service to take.
    void release(const std::string& name);
    // How many calls the hung owner has been sent so far.
    int callsHeard() const;

private:
    QTemporaryDir folder_;
    std::unique_ptr<QProcess> daemon_;
    std::unique_ptr<SilentNameOwner> owner_;
    QString address_;
};

// What the focused application copies when `keys` are pressed on the real keyboard, read from the
// clipboard once it owns it; a placeholder of this test's when nothing is copied within two seconds.
QString copiedOnKeys(const QString& keys);

}  // namespace tarnel::testing
