#include "AppTestSupport.h"

#include <QApplication>

namespace tarnel::testing {
int runPanelTests(int argc, char** argv);
int runPanelPieceTests(int argc, char** argv);
int runPlanwrightSessionTests(int argc, char** argv);
int runPlanwrightSessionCallTests(int argc, char** argv);
int runPlanwrightSessionServiceTests(int argc, char** argv);
int runDesktopSignInTests(int argc, char** argv);
int runPaymentLinkTests(int argc, char** argv);
int runQuitTests(int argc, char** argv);
int runRelaunchGuardTests(int argc, char** argv);
int runTrayMenuTests(int argc, char** argv);
int runUpdateModelTests(int argc, char** argv);
int runInstanceChannelTests(int argc, char** argv);
int runThemeGalleryTests(int argc, char** argv);
int runThemeToolkitTests(int argc, char** argv);
int runQuoteModelTests(int argc, char** argv);
int runQuoteZohoTests(int argc, char** argv);
int runAppModelStateTests(int argc, char** argv);
int runItemReadGateTests(int argc, char** argv);
int runAppModelSyncTests(int argc, char** argv);
int runQuotePictureImportTests(int argc, char** argv);
int runSearchViewTests(int argc, char** argv);
}  // namespace tarnel::testing

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // One runner a line, so that suites added side by side merge cleanly; tests/app/CMakeLists.txt
    // reads the names for CTest.
    return tarnel::testing::runSuites(argc, argv, {
        {"PanelTests", tarnel::testing::runPanelTests},
        {"PanelPieceTests", tarnel::testing::runPanelPieceTests},
        {"PlanwrightSessionTests", tarnel::testing::runPlanwrightSessionTests},
        {"PlanwrightSessionCallTests", tarnel::testing::runPlanwrightSessionCallTests},
        {"PlanwrightSessionServiceTests", tarnel::testing::runPlanwrightSessionServiceTests},
        {"DesktopSignInTests", tarnel::testing::runDesktopSignInTests},
        {"PaymentLinkTests", tarnel::testing::runPaymentLinkTests},
        {"QuitTests", tarnel::testing::runQuitTests},
        {"RelaunchGuardTests", tarnel::testing::runRelaunchGuardTests},
        {"TrayMenuTests", tarnel::testing::runTrayMenuTests},
        {"UpdateModelTests", tarnel::testing::runUpdateModelTests},
        {"InstanceChannelTests", tarnel::testing::runInstanceChannelTests},
        {"ThemeGalleryTests", tarnel::testing::runThemeGalleryTests},
        {"ThemeToolkitTests", tarnel::testing::runThemeToolkitTests},
        {"QuoteModelTests", tarnel::testing::runQuoteModelTests},
        {"QuoteZohoTests", tarnel::testing::runQuoteZohoTests},
        {"AppModelStateTests", tarnel::testing::runAppModelStateTests},
        {"ItemReadGateTests", tarnel::testing::runItemReadGateTests},
        {"AppModelSyncTests", tarnel::testing::runAppModelSyncTests},
        {"QuotePictureImportTests", tarnel::testing::runQuotePictureImportTests},
        {"SearchViewTests", tarnel::testing::runSearchViewTests},
    });
}
