/*
 * Checks how a start picks between OpenGL and software drawing. The tests go from the bottom up:
 * judging a renderer's name, reading the graphics devices from a made-up /dev and /sys, then
 * combining those devices with a remembered answer and, if need be, a fresh question. The
 * fingerprint of the devices ties these together, because a remembered renderer counts only while
 * the fingerprint is unchanged. The last test takes the remembered value through the defaults
 * file.
 */
#include "core/shell/SceneBackend.h"

#include "core/storage/JsonFileDefaultsStore.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

TEST(SceneBackend, SoftwareDrawsWhereOpenGLRunsOnTheProcessorOrNotAtAll)
{
    struct Case {
        std::optional<std::string_view> renderer;
        SceneBackend expected;
    };
    // The AMD row names LLVM although it is a real GPU, so a bare search for LLVM would wrongly
    // send it to software; llvmpipe has to be matched as such.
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
    // No value means that nothing is to be set and the environment's choice stands, even where the
    // renderer would call for software.
    EXPECT_EQ(SceneBackends::choose(true, "llvmpipe (LLVM 15.0.6, 256 bits)"), std::nullopt);
    EXPECT_EQ(SceneBackends::choose(true, std::nullopt), std::nullopt);
    EXPECT_EQ(SceneBackends::choose(true, "NVIDIA GeForce GTX 1050/PCIe/SSE2"), std::nullopt);
}

// A /dev and /sys of render nodes as the kernel lays them out.
class DeviceTree {
public:
    void addRenderNode(const std::string& node, const std::string& driver, const std::string& vendor,
                       const std::string& device)
    {
        std::filesystem::create_directories(dev() / "dri");
        // A plain file stands in for the device node, so the reader must go by the entry's name
        // and not by its file type.
        std::ofstream(dev() / "dri" / node).put('\n');
        const std::filesystem::path sysDevice = sys() / "class" / "drm" / node / "device";
        std::filesystem::create_directories(sysDevice);
        std::filesystem::create_directories(sys() / "bus" / "pci" / "drivers" / driver);
        // Creating a link over an existing one throws, so the old one goes first. This lets a test
        // add the same node again with another driver.
        std::filesystem::remove(sysDevice / "driver");
        // The driver's name appears only in the target of this link, as its last component, and
        // the reader has to take it from there.
        std::filesystem::create_directory_symlink(sys() / "bus" / "pci" / "drivers" / driver, sysDevice / "driver");
        std::ofstream(sysDevice / "vendor") << vendor << "\n";
        std::ofstream(sysDevice / "device") << device << "\n";
    }
    void addCardOnly(const std::string& card)
    {
        std::filesystem::create_directories(dev() / "dri");
        std::ofstream(dev() / "dri" / card).put('\n');
    }
    void setDriverVersion(const std::string& driver, const std::string& version)
    {
        // The version is optional: a driver without this file gives an entry that ends after the
        // vendor and device numbers, as the nouveau one below does.
        std::filesystem::create_directories(sys() / "module" / driver);
        std::ofstream(sys() / "module" / driver / "version") << version << "\n";
    }
    // Reads the folders anew on each call, so results taken before and after a change can be
    // compared.
    GraphicsDevices read() const { return GraphicsDevices::read(dev(), sys()); }

private:
    std::filesystem::path dev() const { return folder_.path() / "dev"; }
    std::filesystem::path sys() const { return folder_.path() / "sys"; }
    testing::TemporaryFolder folder_;
};

TEST(GraphicsDevices, OnlyRenderNodesCountAsAGPUAndAChangedDriverChangesTheFingerprint)
{
    DeviceTree tree;
    EXPECT_TRUE(tree.read().renderNodes.empty());  // no /dev/dri at all, as on a virtual machine
    tree.addCardOnly("card0");                     // a display without rendering (a framebuffer)
    EXPECT_TRUE(tree.read().renderNodes.empty());

    tree.addRenderNode("renderD128", "nouveau", "0x10de", "0x1c81");
    const GraphicsDevices first = tree.read();
    EXPECT_EQ(first.renderNodes, std::vector<std::string>{"renderD128 nouveau 0x10de:0x1c81"});

    // Same node and same card, but another driver: the fingerprint must change, or an answer given
    // under the old driver would still be used.
    tree.addRenderNode("renderD128", "nvidia", "0x10de", "0x1c81");
    tree.setDriverVersion("nvidia", "535.183.01");
    const GraphicsDevices vendorDriver = tree.read();
    EXPECT_EQ(vendorDriver.renderNodes, std::vector<std::string>{"renderD128 nvidia 0x10de:0x1c81 535.183.01"});
    EXPECT_NE(vendorDriver.fingerprint(), first.fingerprint());
    tree.setDriverVersion("nvidia", "550.54.14");
    EXPECT_NE(tree.read().fingerprint(), vendorDriver.fingerprint());

    GraphicsDevices otherKernel = tree.read();
    // The kernel release is part of the fingerprint as well, so a kernel update alone makes the
    // start ask again.
    otherKernel.kernelRelease += "-next";
    EXPECT_NE(otherKernel.fingerprint(), tree.read().fingerprint());
}

// A start's choice from the devices, what was remembered and what the asked start answered.
TEST(SceneBackend, DevicesChooseWithoutAskingWhereTheyCanAndAskedAnswersAreKept)
{
    const GraphicsDevices noGPU{{}, "6.1.0-13-amd64"};
    const GraphicsDevices gpu{{"renderD128 i915 0x8086:0x5917"}, "6.1.0-13-amd64"};
    const GraphicsDevices otherGPU{{"renderD128 amdgpu 0x1002:0x73ff"}, "6.1.0-13-amd64"};
    const SceneBackends::RendererAnswer fastGPU{true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};
    const SceneBackends::RendererAnswer onTheProcessor{true, "llvmpipe (LLVM 15.0.6, 256 bits)"};
    // Differs from noAnswer below in its first field: here the question was answered, and the
    // answer was that there is no OpenGL. That is worth keeping, while a missing answer is not.
    const SceneBackends::RendererAnswer noContext{true, std::nullopt};
    const SceneBackends::RendererAnswer noAnswer{false, std::nullopt};
    const std::optional<RememberedRenderer> nothing;
    const RememberedRenderer rememberedFast{gpu.fingerprint(), fastGPU.renderer};

    struct Case {
        const char* name;
        GraphicsDevices devices;
        std::optional<RememberedRenderer> remembered;
        std::optional<SceneBackends::RendererAnswer> answer;  // none: the start must not ask
        SceneBackend expected;
        // What the start should save. It is empty when an earlier answer was reused, when there is
        // no GPU, and when no answer came, so that the last case is asked again.
        std::optional<RememberedRenderer> kept;
    };
    // In the last row the remembered fingerprint is that of gpu while the devices are otherGPU.
    // The fast answer is therefore ignored, the question is asked once, and llvmpipe is kept under
    // the new fingerprint.
    const std::vector<Case> cases{
        {"no render node: software, nothing asked", noGPU, nothing, std::nullopt, SceneBackend::software, std::nullopt},
        {"no render node though OpenGL was remembered", noGPU, rememberedFast, std::nullopt, SceneBackend::software,
         std::nullopt},
        {"a fast GPU asked", gpu, nothing, fastGPU, SceneBackend::openGL, rememberedFast},
        {"llvmpipe asked", gpu, nothing, onTheProcessor, SceneBackend::software,
         RememberedRenderer{gpu.fingerprint(), onTheProcessor.renderer}},
        {"no context asked", gpu, nothing, noContext, SceneBackend::software,
         RememberedRenderer{gpu.fingerprint(), std::nullopt}},
        {"no answer in time: software, asked again next time", gpu, nothing, noAnswer, SceneBackend::software,
         std::nullopt},
        {"remembered for these devices", gpu, rememberedFast, std::nullopt, SceneBackend::openGL, std::nullopt},
        {"remembered llvmpipe", gpu, RememberedRenderer{gpu.fingerprint(), onTheProcessor.renderer}, std::nullopt,
         SceneBackend::software, std::nullopt},
        {"remembered for another GPU", otherGPU, rememberedFast, onTheProcessor, SceneBackend::software,
         RememberedRenderer{otherGPU.fingerprint(), onTheProcessor.renderer}},
    };
    for (const Case& check : cases) {
        int asked = 0;
        const SceneBackends::DevicesChoice chosen = SceneBackends::chooseFor(check.devices, check.remembered, [&] {
            ++asked;
            // In rows that must not ask, a call still gets a harmless value, and the count below
            // reports the mistake under the row's name.
            return check.answer.value_or(noAnswer);
        });
        EXPECT_EQ(asked, check.answer ? 1 : 0) << check.name;
        EXPECT_EQ(chosen.backend, check.expected) << check.name;
        EXPECT_EQ(chosen.remember, check.kept) << check.name;
    }
}

TEST(RememberedRenderer, SurvivesTheDefaultsAndAForeignValueIsNotRemembered)
{
    testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "defaults.json";
    for (const RememberedRenderer& remembered : {RememberedRenderer{"6.1\nrenderD128 i915", "Mesa Intel(R) Xe"},
                                                 RememberedRenderer{"6.1\nrenderD128 i915", std::nullopt}}) {
        {
            // The inner block ends this store before the file is opened again, so the value
            // compared below has to come from the file.
            JsonFileDefaultsStore defaults(file);
            remembered.save(defaults);
        }
        const JsonFileDefaultsStore reopened(file);
        // The second value has no renderer, yet it must load as a remembered answer and not as
        // nothing remembered; otherwise a machine without OpenGL would be asked at every start.
        EXPECT_EQ(RememberedRenderer::load(reopened), remembered);
    }
    JsonFileDefaultsStore defaults(file);
    // A bare string, a missing devices entry, and a number in either field: each counts as nothing
    // remembered instead of failing the start.
    for (const char* stored : {R"("llvmpipe")", R"({"renderer": "llvmpipe"})", R"({"devices": 3})",
                               R"({"devices": "6.1", "renderer": 7})"}) {
        defaults.setValue(RememberedRenderer::defaultsKey, OrderedJson::parse(stored));
        EXPECT_EQ(RememberedRenderer::load(defaults), std::nullopt) << stored;
    }
}

}  // namespace
}  // namespace tarnel
