#include "app/shell/Launcher.h"

#include "app/platform/InstanceChannel.h"
#include "app/platform/ProcessHeap.h"
#include "app/platform/SceneBackendChoice.h"
#include "app/platform/TerminationSignals.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/QuitCoordinator.h"
#include "app/shell/WindowSystemStart.h"
#include "core/shell/BuildVersion.h"
#include "core/shell/DesktopEntry.h"
#include "core/shell/LaunchMode.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/DefaultsStore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace tarnel::Launcher {

namespace {

int runApplication(int argc, char** argv, const std::vector<std::string>& commandLine,
                   const std::vector<std::string>& arguments)
{
    const auto socket = InstanceChannel::defaultSocket();
    if (socket) {
        // A start that reached a running copy never becomes a second one, whether or not the copy took
        // its arguments (the copy tells the user why it did not).
        switch (InstanceChannel::handOver(*socket, arguments)) {
        case InstanceChannel::HandOver::taken:
            return 0;
        case InstanceChannel::HandOver::refused:
            std::cerr << "tarnel: Tarnel is already running and didn't take this start's links.\n";
            return 1;
        case InstanceChannel::HandOver::noCopy:
            break;
        }
    }

    ProcessHeap::returnLargeFreedBlocks();
    WindowSystemStart windowSystem(
        LaunchMode::noWindowSystemSentence(commandLine, std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY")));
    QApplication application(argc, argv);
    windowSystem.end();
    // Qt gives the first window the geometry asked for whatever the screens: one past them is
    // painted whole, gigabytes for a large one.
    if (const auto geometry = LaunchMode::windowGeometry(commandLine); geometry && QGuiApplication::primaryScreen()) {
        const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
        if (!LaunchMode::windowGeometryFits(*geometry, desktop.width(), desktop.height())) {
            std::cerr << LaunchMode::geometryRefusal(*geometry, desktop.width(), desktop.height());
            return LaunchMode::usageStatus;
        }
    }
    QApplication::setApplicationName(QStringLiteral("Brimmoral Tarnel"));
    QApplication::setApplicationVersion(QString::fromStdString(BuildVersion::number()));
    QApplication::setQuitOnLastWindowClosed(false);
    DefaultsStore& defaults = DefaultsStore::standard();
    // Before the first window: without a graphics card Qt Quick's software renderer draws the panel.
    SceneBackendChoice::chooseForThisMachine(defaults);

    try {
        DesktopEntry::install(QCoreApplication::applicationFilePath().toStdString(), DesktopEntry::dataHome(),
                              DesktopEntry::configHome());
    } catch (const std::exception& error) {
        std::cerr << "tarnel: links of the application's scheme will not reach it: " << error.what() << "\n";
    }

    AppDelegate delegate({defaults, UpdateModel::buildSource(), AppStorageIdentity::testCopy()});

    InstanceChannel channel;
    if (socket) channel.listen(*socket);
    delegate.takeLaterStarts(channel);

    TerminationSignals signals;
    QObject::connect(&signals, &TerminationSignals::received, &delegate, &AppDelegate::requestQuit);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &delegate, [&delegate] { delegate.requestQuit(); });
    QObject::connect(&delegate.quitCoordinator(), &QuitCoordinator::willTerminate, &channel, &InstanceChannel::stop);

    QStringList own;
    for (const std::string& argument : arguments) own.append(QString::fromStdString(argument));
    delegate.receiveArguments(own, false);
    delegate.finishLaunching();
    return QApplication::exec();
}

}  // namespace

int runApplication(int argc, char** argv)
{
    const std::vector<std::string> commandLine(argv, argv + argc);
    // Before the hand-over to a running copy: this start only answers the one choosing how to draw.
    if (LaunchMode::asksOpenGLRenderer(commandLine)) {
        const WindowSystemStart windowSystem(
            LaunchMode::noWindowSystemSentence(commandLine, std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY")));
        return SceneBackendChoice::printOpenGLRenderer(argc, argv);
    }
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return runApplication(argc, argv, commandLine, arguments);
}

}  // namespace tarnel::Launcher
