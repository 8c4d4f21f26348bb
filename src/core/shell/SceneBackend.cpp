/*
 * Decides between OpenGL and Qt Quick's software renderer from the renderer's name. chooseFor
 * finds that name at the least cost, trying the devices, then the remembered answer, then the
 * question, and leaves the verdict to choose.
 */
#include "core/shell/SceneBackend.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace tarnel::SceneBackends {

bool isSoftwareRasterizer(std::string_view renderer)
{
    // The names are looked for inside a lower-case copy, so "llvmpipe (LLVM 15, 256 bits)" matches
    // whatever follows the name.
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    // Mesa's rasterizers: llvmpipe, softpipe, the old swrast ("Software Rasterizer"), and the
    // Vulkan one some stacks put under OpenGL (lavapipe); Windows' own under a virtual machine.
    static constexpr std::array<std::string_view, 5> software{"llvmpipe", "softpipe", "software rasterizer",
                                                              "lavapipe", "basic render driver"};
    return std::any_of(software.begin(), software.end(),
                       [&lower](std::string_view name) { return lower.find(name) != std::string::npos; });
}

std::optional<SceneBackend> choose(bool environmentChooses, std::optional<std::string_view> renderer)
{
    if (environmentChooses) return std::nullopt;
    if (!renderer || renderer->empty() || isSoftwareRasterizer(*renderer)) return SceneBackend::software;
    return SceneBackend::openGL;
}

DevicesChoice chooseFor(const GraphicsDevices& devices, const std::optional<RememberedRenderer>& remembered,
                        const std::function<RendererAnswer()>& ask)
{
    if (devices.renderNodes.empty()) return {SceneBackend::software, std::nullopt};
    const std::string fingerprint = devices.fingerprint();
    // choose returns nothing only when its first argument is true, so with false the result can be
    // dereferenced.
    if (remembered && remembered->devices == fingerprint) return {*choose(false, remembered->renderer), std::nullopt};
    const RendererAnswer answer = ask();
    if (!answer.answered) return {SceneBackend::software, std::nullopt};
    // An answer of no renderer is remembered too, so the same devices are not asked about again.
    return {*choose(false, answer.renderer), RememberedRenderer{fingerprint, answer.renderer}};
}

}  // namespace tarnel::SceneBackends
