// The main of the benchmarks whose views open dialogs or windows with widgets: a widgets
// application (off screen unless a platform or a display is given) that stays up when a measured
// window closes.
#include "QtBenchProcess.h"

#include <QApplication>

int main(int argc, char** argv)
{
    tarnel::bench::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return tarnel::bench::runBenchmarks(argc, argv);
}
