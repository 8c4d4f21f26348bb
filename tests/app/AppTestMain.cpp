#include "AppTestSupport.h"

#include <QApplication>

namespace tarnel::testing {
int runPanelTests(int argc, char** argv);
int runPlanwrightSessionTests(int argc, char** argv);
int runPaymentLinkTests(int argc, char** argv);
int runQuitTests(int argc, char** argv);
int runRelaunchGuardTests(int argc, char** argv);
int runTrayMenuTests(int argc, char** argv);
int runUpdateModelTests(int argc, char** argv);
int runInstanceChannelTests(int argc, char** argv);
int runThemeGalleryTests(int argc, char** argv);
int runThemeToolkitTests(int argc, char** argv);
int runQuoteModelTests(int argc, char** argv);
}  // namespace tarnel::testing

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    int failures = 0;
    for (const tarnel::testing::TestRunner run :
         {tarnel::testing::runPanelTests, tarnel::testing::runQuitTests, tarnel::testing::runRelaunchGuardTests,
          tarnel::testing::runTrayMenuTests, tarnel::testing::runUpdateModelTests,
          tarnel::testing::runInstanceChannelTests, tarnel::testing::runThemeToolkitTests,
          tarnel::testing::runThemeGalleryTests, tarnel::testing::runQuoteModelTests, tarnel::testing::runPlanwrightSessionTests,
          tarnel::testing::runPaymentLinkTests})
        failures += run(argc, argv);
    return failures == 0 ? 0 : 1;
}
