#include "AppTestSupport.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

// The stock desktop's suite runs alone, in a session of its own (with-x11-session.sh --stock).
constexpr std::string_view stockDesktopSuite = "X11StockDesktopTests";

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
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // A stock desktop keeps its own key bindings: only its suite runs there.
    if (qEnvironmentVariableIsSet("TARNEL_STOCK_DESKTOP")) return tarnel::testing::runSuites(argc, argv, stockDesktopSuites);
    return tarnel::testing::runSuites(argc, argv, suites);
}
