/*
 * Runs the registered test suites in one process, or answers a special command-line request and
 * exits with 0. Listing suites comes before QApplication is made, so it works without a display.
 */
#include "AppTestSupport.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const std::vector<tarnel::testing::TestSuite> suites = tarnel::testing::registeredSuites();
    if (tarnel::testing::listSuitesIfAsked(argc, argv, suites)) return 0;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (tarnel::testing::printPictureRefusalIfAsked(argc, argv)) return 0;
    if (tarnel::testing::sendLeadIfAsked(argc, argv)) return 0;
    if (tarnel::testing::holdAfterTerminationSignalsIfAsked(argc, argv)) return 0;
    if (tarnel::testing::runMissingControlCasesIfAsked(argc, argv)) return 0;
    return tarnel::testing::runSuites(argc, argv, suites);
}
