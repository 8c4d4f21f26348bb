/*
 * Settles which graphics backend Qt Quick draws with. `chooseForThisMachine` gives the devices,
 * the remembered answer and a way to ask to the choosing code, then saves and applies what comes
 * back. Asking starts this same executable with a flag; that process makes an OpenGL context and
 * prints its renderer text, which the parent reads, so a driver's crash or hang stays out of the
 * application.
 */
#include "app/platform/SceneBackendChoice.h"

#include "core/shell/LaunchMode.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <iostream>

namespace tarnel::SceneBackendChoice {

namespace {

// A driver that hangs while making a context must not hold the start up for long.
constexpr int answerBoundMilliseconds = 4000;

// A start that never began or ran out of time gives the default answer; one that ended badly or
// printed nothing gives an answer without a renderer.
SceneBackends::RendererAnswer askAnotherStart()
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments({QString::fromUtf8(LaunchMode::openGLRendererFlag.data(),
                                            static_cast<qsizetype>(LaunchMode::openGLRendererFlag.size()))});
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(answerBoundMilliseconds)) return {};
    // The bound holds for each wait by itself, so up to 8 seconds may pass before the kill.
    if (!process.waitForFinished(answerBoundMilliseconds)) {
        process.kill();
        process.waitForFinished(-1);
        return {};
    }
    // A driver that crashes while making a context gives no OpenGL worth drawing with.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {true, std::nullopt};
    const QByteArray text = process.readAllStandardOutput().trimmed();
    if (text.isEmpty()) return {true, std::nullopt};
    return {true, text.toStdString()};
}

}  // namespace

std::optional<std::string> openGLRenderer()
{
    QOpenGLContext context;
    if (!context.create()) return std::nullopt;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, as the two must match to be made
    // current.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return std::nullopt;
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::optional<std::string> text;
    if (renderer != nullptr) text = std::string(renderer);
    context.doneCurrent();
    return text;
}

int printOpenGLRenderer(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    const std::optional<std::string> renderer = openGLRenderer();
    // The exit status is 0 either way: empty output is what tells the parent there is no renderer.
    if (renderer) std::cout << *renderer << "\n";
    return 0;
}

std::optional<SceneBackend> chooseForThisMachine(DefaultsStore& defaults)
{
    // A variable that is set but empty doesn't count as a choice.
    const bool environmentChooses =
        !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
    if (environmentChooses) return std::nullopt;
    // `askAnotherStart` is passed, not called, so the cost of another process falls only where the
    // choice needs it.
    const SceneBackends::DevicesChoice chosen =
        SceneBackends::chooseFor(GraphicsDevices::read(), RememberedRenderer::load(defaults), askAnotherStart);
    if (chosen.remember) chosen.remember->save(defaults);
    if (chosen.backend == SceneBackend::software) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (chosen.backend == SceneBackend::openGL) QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    return chosen.backend;
}

}  // namespace tarnel::SceneBackendChoice
