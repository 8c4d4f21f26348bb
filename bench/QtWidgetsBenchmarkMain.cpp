// The main of the benchmarks whose views open dialogs or windows with widgets: a widgets
// application (off screen unless a platform or a display is given) that stays up when a measured
// window closes. On a display its windows draw with the backend the application chooses for the
// machine, so that a window shown again is drawn as a person waits for it.
#include "QtBenchProcess.h"

#include "app/platform/SceneBackendChoice.h"
#include "core/shell/LaunchMode.h"
#include "core/storage/DefaultsStore.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The choice asks OpenGL in a start of this program, as the application's asks in one of its own.
    if (tarnel::LaunchMode::asksOpenGLRenderer(std::vector<std::string>(argv, argv + argc)))
        return tarnel::SceneBackendChoice::printOpenGLRenderer(argc, argv);
    tarnel::bench::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        tarnel::SceneBackendChoice::chooseForThisMachine(tarnel::DefaultsStore::standard());
    return tarnel::bench::runBenchmarks(argc, argv);
}
