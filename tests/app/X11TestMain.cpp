#include "AppTestSupport.h"
#include "SlowXServer.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

// The stock desktop's suite runs alone, in a session of its own (with-x11-session.sh --stock).
constexpr std::string_view stockDesktopSuite = "X11StockDesktopTests";
// The held keys' suite reads the server through a slow one, which writes a held key's release and
// its repeat's press apart.
constexpr std::string_view slowServerSuite = "X11HeldKeysTests";

namespace {

bool runsSuite(int argc, char** argv, std::string_view suite)
{
    for (int index = 1; index + 1 < argc; ++index)
        if (std::string_view(argv[index]) == "--suite" && std::string_view(argv[index + 1]) == suite) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<tarnel::testing::TestSuite> suites = tarnel::testing::registeredSuites();
    const auto stock = std::stable_partition(suites.begin(), suites.end(), [](const tarnel::testing::TestSuite& suite) {
        return suite.name != stockDesktopSuite;
    });
    const std::vector<tarnel::testing::TestSuite> stockDesktopSuites(stock, suites.end());
    suites.erase(stock, suites.end());
    if (tarnel::testing::listSuitesIfAsked(argc, argv, suites)) return 0;
    // These tests need a real X server with a window manager: scripts/with-x11-session.sh.
    constexpr int skipped = 77;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') return skipped;
    std::unique_ptr<tarnel::testing::SlowXServer> slowServer;
    if (runsSuite(argc, argv, slowServerSuite)) {
        using namespace std::chrono_literals;
        slowServer = std::make_unique<tarnel::testing::SlowXServer>(QString::fromLocal8Bit(display), 60ms);
        if (slowServer->display().isEmpty()) return 1;
        qputenv("TARNEL_X_SERVER", display);
        qputenv("DISPLAY", slowServer->display().toLocal8Bit());
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // A stock desktop keeps its own key bindings: only its suite runs there.
    if (qEnvironmentVariableIsSet("TARNEL_STOCK_DESKTOP")) return tarnel::testing::runSuites(argc, argv, stockDesktopSuites);
    return tarnel::testing::runSuites(argc, argv, suites);
}
