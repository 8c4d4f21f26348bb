#pragma once

#include "core/shell/GraphicsDevices.h"
#include "core/shell/RememberedRenderer.h"

#include <functional>
#include <optional>
#include <string>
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

// What a process made to ask OpenGL said.
struct RendererAnswer {
    bool answered = false;                // false: it gave no answer in time
    std::optional<std::string> renderer;  // none: it could make no OpenGL context
};

// A backend chosen, and the answer to keep for later starts when one was asked for.
struct DevicesChoice {
    SceneBackend backend = SceneBackend::software;
    std::optional<RememberedRenderer> remember;
};

// The backend for a machine with `devices`, without making an OpenGL context in this process: no
// render node means software at once; otherwise the renderer remembered for these very devices,
// else the one `ask` gives. A question left unanswered chooses software and is asked again next time.
DevicesChoice chooseFor(const GraphicsDevices& devices, const std::optional<RememberedRenderer>& remembered,
                        const std::function<RendererAnswer()>& ask);

}  // namespace SceneBackends

}  // namespace tarnel
