// The main of the benchmarks of the application's models and views: a GUI application for the
// views (off screen unless a platform or a display is given), whose events the models use too.
#include "QtBenchProcess.h"

#include "app/platform/ProcessHeap.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // The heap as the application keeps it, for memory figures that are the application's.
    tarnel::ProcessHeap::returnLargeFreedBlocks();
    tarnel::bench::chooseOffscreenWithoutDisplay();
    QGuiApplication application(argc, argv);
    return tarnel::bench::runBenchmarks(argc, argv);
}
