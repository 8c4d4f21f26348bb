#include "app/platform/SceneBackendChoice.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace tarnel::SceneBackendChoice {

std::optional<std::string> openGLRenderer()
{
    QOpenGLContext context;
    if (!context.create()) return std::nullopt;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return std::nullopt;
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::optional<std::string> text;
    if (renderer != nullptr) text = std::string(renderer);
    context.doneCurrent();
    return text;
}

std::optional<SceneBackend> chooseForThisMachine()
{
    const bool environmentChooses =
        !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
    if (environmentChooses) return std::nullopt;
    const std::optional<std::string> renderer = openGLRenderer();
    const std::optional<SceneBackend> chosen = SceneBackends::choose(
        false, renderer ? std::optional<std::string_view>(*renderer) : std::optional<std::string_view>());
    if (chosen == SceneBackend::software) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (chosen == SceneBackend::openGL) QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    return chosen;
}

}  // namespace tarnel::SceneBackendChoice
