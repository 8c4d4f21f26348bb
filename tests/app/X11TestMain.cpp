#include "AppTestSupport.h"

#include <QApplication>

#include <cstdlib>

namespace tarnel::testing {
int runX11PanelTests(int argc, char** argv);
int runX11HotKeyTests(int argc, char** argv);
int runX11ProcessTests(int argc, char** argv);
int runX11StockDesktopTests(int argc, char** argv);
int runX11QuotePaneTests(int argc, char** argv);
int runX11ClipboardTests(int argc, char** argv);
int runX11SettingsTests(int argc, char** argv);
int runX11HandOffTests(int argc, char** argv);
}  // namespace tarnel::testing

// The stock desktop's suite runs alone, in a session of its own (with-x11-session.sh --stock).
const tarnel::testing::TestSuite stockDesktopSuites[] = {TARNEL_TEST_SUITE(X11StockDesktopTests)};
const tarnel::testing::TestSuite suites[] = {
    TARNEL_TEST_SUITE(X11PanelTests),     TARNEL_TEST_SUITE(X11HotKeyTests),   TARNEL_TEST_SUITE(X11ProcessTests),
    TARNEL_TEST_SUITE(X11QuotePaneTests), TARNEL_TEST_SUITE(X11ClipboardTests), TARNEL_TEST_SUITE(X11SettingsTests),
    TARNEL_TEST_SUITE(X11HandOffTests),
};

int main(int argc, char** argv)
{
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
