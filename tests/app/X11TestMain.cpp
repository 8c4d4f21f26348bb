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

int main(int argc, char** argv)
{
    // These tests need a real X server with a window manager: scripts/with-x11-session.sh.
    constexpr int skipped = 77;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') return skipped;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // A stock desktop (with-x11-session.sh --stock) keeps its own key bindings: only its suite runs there.
    if (qEnvironmentVariableIsSet("TARNEL_STOCK_DESKTOP"))
        return tarnel::testing::runSuites(argc, argv, {tarnel::testing::runX11StockDesktopTests});
    return tarnel::testing::runSuites(argc, argv,
                                      {tarnel::testing::runX11PanelTests, tarnel::testing::runX11HotKeyTests,
                                       tarnel::testing::runX11ProcessTests, tarnel::testing::runX11QuotePaneTests,
                                       tarnel::testing::runX11ClipboardTests, tarnel::testing::runX11SettingsTests,
                                       tarnel::testing::runX11HandOffTests});
}
