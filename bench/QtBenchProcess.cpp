/*
 * Wraps a run of the benchmark library: counts the benchmarks picked, runs them, destroys the kept
 * fixtures and turns a QML warning into a failing exit code. Three pieces of state shared by the
 * whole process tie the functions together. The release list is filled by keepUntilExit and
 * emptied by runBenchmarks, the first warning is stored by the message handler and read by
 * failOnQmlWarnings, and the selected count decides whether memory is reported as a figure or a
 * label. Since runBenchmarks installs the handler, messages given before it are not seen.
 */
#include "QtBenchProcess.h"

#include <QByteArray>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel::bench {

namespace {

std::vector<std::function<void()>>& releases()
{
    static std::vector<std::function<void()>> kept;
    return kept;
}

// The first QML warning, and the handler it is passed on to.
QString firstQmlWarning;
// Null until runBenchmarks installs watchMessage and keeps the handler that stood before it.
QtMessageHandler passedOn = nullptr;

void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The engine names the file and line of every warning it gives, or says it is the engine.
    static const QRegularExpression fromQml(QStringLiteral("^(qrc:|file:|<Unknown File>|QQml|QQuick|qml:)"));
    // Only the first warning is kept, as later ones often follow from it, but every message is
    // still passed on.
    if (type == QtWarningMsg && firstQmlWarning.isEmpty() && fromQml.match(message).hasMatch())
        firstQmlWarning = message;
    if (passedOn != nullptr) passedOn(type, context, message);
}

}  // namespace

void chooseOffscreenWithoutDisplay()
{
    const char* display = std::getenv("DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && (display == nullptr || display[0] == '\0'))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool failOnQmlWarnings(benchmark::State& state)
{
    if (firstQmlWarning.isEmpty()) return false;
    state.SkipWithError(("the QML engine warned: " + firstQmlWarning.toStdString()).c_str());
    return true;
}

namespace {

// Collects the names a listing run prints instead of printing them.
class NameList : public benchmark::ConsoleReporter {
public:
    NameList() { SetOutputStream(&names_); }
    std::size_t count() const
    {
        const std::string listed = names_.str();
        // A listing run prints one name to a line, so the line ends are the count.
        return static_cast<std::size_t>(std::count(listed.begin(), listed.end(), '\n'));
    }

private:
    std::ostringstream names_;
};

std::size_t selectedCount = 0;

// How many benchmarks the command line picks: a listing run over the same arguments.
std::size_t countSelected(int argc, char** argv)
{
    // Initialize takes the flags it knows out of the array it is given, so the count works on a
    // copy and the real run still finds its arguments.
    std::vector<char*> listing(argv, argv + argc);
    std::string listFlag = "--benchmark_list_tests=true";
    listing.push_back(listFlag.data());
    int listingCount = static_cast<int>(listing.size());
    benchmark::Initialize(&listingCount, listing.data());
    NameList names;
    benchmark::RunSpecifiedBenchmarks(&names);
    return names.count();
}

}  // namespace

int runBenchmarks(int argc, char** argv)
{
    passedOn = qInstallMessageHandler(watchMessage);
    const bool listingAsked = std::any_of(argv, argv + argc, [](const char* argument) {
        return std::string_view(argument).starts_with("--benchmark_list_tests");
    });
    if (!listingAsked) selectedCount = countSelected(argc, argv);
    std::vector<char*> arguments(argv, argv + argc);
    // The library keeps its flags between calls, so the listing flag set for the count must be
    // turned off again or the real run would only list names.
    std::string runFlag = "--benchmark_list_tests=false";
    if (!listingAsked) arguments.push_back(runFlag.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    while (!releases().empty()) {
        // Taken off the list before it is called, so a release may itself add to the list without
        // disturbing this loop.
        std::function<void()> release = std::move(releases().back());
        releases().pop_back();
        release();
    }
    // Read after the releases, so a warning given during teardown fails the run too.
    return firstQmlWarning.isEmpty() ? 0 : 1;
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line "VmRSS: 204800 kB" is cut to "204800" and gives 200 MB.
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

void keepUntilExit(std::function<void()> release) { releases().push_back(std::move(release)); }

void reportResidentMemory(benchmark::State& state, const char* name, double megabytes)
{
    if (selectedCount == 1) {
        state.counters[name] = megabytes;
    } else {
        state.SetLabel("resident memory: only when run alone (--benchmark_filter)");
    }
}

void reportResidentMemory(benchmark::State& state, const char* name)
{
    reportResidentMemory(state, name, residentMegabytes());
}

bool waitForFrameOf(QQuickWindow& window, int limitMs)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    loop.exec();
    // A timer still running means the frame ended the loop; once it has fired it is inactive and
    // the answer is false.
    return limit.isActive();
}

}  // namespace tarnel::bench
