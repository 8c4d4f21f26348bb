#include "core/shell/SceneBackend.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(SceneBackend, SoftwareDrawsWhereOpenGLRunsOnTheProcessorOrNotAtAll)
{
    struct Case {
        std::optional<std::string_view> renderer;
        SceneBackend expected;
    };
    const std::vector<Case> cases{
        {"llvmpipe (LLVM 15.0.6, 256 bits)", SceneBackend::software},
        {"softpipe", SceneBackend::software},
        {"Software Rasterizer", SceneBackend::software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", SceneBackend::openGL},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", SceneBackend::openGL},
        {"NVIDIA GeForce GTX 1050/PCIe/SSE2", SceneBackend::openGL},
        {std::nullopt, SceneBackend::software},  // no OpenGL context at all
        {"", SceneBackend::software},
    };
    for (const Case& check : cases)
        EXPECT_EQ(SceneBackends::choose(false, check.renderer), check.expected) << check.renderer.value_or("(none)");
}

TEST(SceneBackend, TheEnvironmentsChoiceWins)
{
    EXPECT_EQ(SceneBackends::choose(true, "llvmpipe (LLVM 15.0.6, 256 bits)"), std::nullopt);
    EXPECT_EQ(SceneBackends::choose(true, std::nullopt), std::nullopt);
    EXPECT_EQ(SceneBackends::choose(true, "NVIDIA GeForce GTX 1050/PCIe/SSE2"), std::nullopt);
}

}  // namespace
}  // namespace tarnel
