#pragma once

#include "core/shell/SceneBackend.h"

#include <optional>
#include <string>

namespace tarnel {
class DefaultsStore;
}

namespace tarnel::SceneBackendChoice {

// OpenGL's renderer text on this machine, none when no OpenGL context can be made. Needs the
// application object, and loads OpenGL's libraries into the process for good.
std::optional<std::string> openGLRenderer();

// The start made to ask (LaunchMode::openGLRendererFlag): prints the renderer text on one line,
// nothing when there is no OpenGL context, and gives the exit status.
int printOpenGLRenderer(int argc, char** argv);

// Chooses Qt Quick's backend for this machine: call it after the application object is made and
// before the first window. OpenGL is asked in a short-lived start of this executable, only where a
// render node exists and `defaults` keep no answer for these devices. Gives what was chosen,
// nothing when the environment chose.
std::optional<SceneBackend> chooseForThisMachine(DefaultsStore& defaults);

}  // namespace tarnel::SceneBackendChoice
