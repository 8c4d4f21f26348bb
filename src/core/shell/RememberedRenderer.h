#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class DefaultsStore;

// OpenGL's renderer text as a process made to ask it said, kept in the user defaults with the
// devices it was asked on, so that later starts on the same devices need not ask again.
struct RememberedRenderer {
    static constexpr std::string_view defaultsKey = "sceneRenderer.v1";

    std::string devices;                  // GraphicsDevices::fingerprint()
    std::optional<std::string> renderer;  // none: no OpenGL context could be made

    // The stored answer, nothing when there is none or it cannot be read.
    static std::optional<RememberedRenderer> load(const DefaultsStore& defaults);
    // Stores it; a failure stores nothing (the next start asks again).
    void save(DefaultsStore& defaults) const;

    friend bool operator==(const RememberedRenderer&, const RememberedRenderer&) = default;
};

}  // namespace tarnel
