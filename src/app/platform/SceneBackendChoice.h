#pragma once

#include "core/shell/SceneBackend.h"

#include <optional>
#include <string>

namespace tarnel::SceneBackendChoice {

// OpenGL's renderer text on this machine, none when no OpenGL context can be made. Needs the
// application object.
std::optional<std::string> openGLRenderer();

// Chooses Qt Quick's backend for this machine: call it after the application object is made and
// before the first window. Gives what was chosen, nothing when the environment chose.
std::optional<SceneBackend> chooseForThisMachine();

}  // namespace tarnel::SceneBackendChoice
