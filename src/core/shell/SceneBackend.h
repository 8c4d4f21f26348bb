#pragma once

#include <optional>
#include <string_view>

namespace tarnel {

// What Qt Quick draws the windows with. Without a graphics card Mesa runs OpenGL on the processor
// (llvmpipe, softpipe) and spends most of a frame there and in the X server; Qt Quick's own software
// renderer draws the same panel in a fraction of that time.
enum class SceneBackend { openGL, software };

namespace SceneBackends {

// Whether OpenGL's renderer text (GL_RENDERER) names a rasterizer that runs on the processor.
bool isSoftwareRasterizer(std::string_view renderer);

// The backend for a machine whose OpenGL renderer is `renderer`, none when no OpenGL context could
// be made; nothing when the environment already chooses one (Qt's own `QT_QUICK_BACKEND` or
// `QSG_RHI_BACKEND`), which then wins.
std::optional<SceneBackend> choose(bool environmentChooses, std::optional<std::string_view> renderer);

}  // namespace SceneBackends

}  // namespace tarnel
