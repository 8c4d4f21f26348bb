#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tarnel {

// What a palette command may ask of the shell, which owns the windows, the help, the updates and
// the appearance.
struct PaletteAppActions {
    std::function<void()> openSettings;
    std::function<void(const std::optional<std::string>& topic)> openHelp;
    std::function<void()> openAppearance;
    std::function<void()> startTour;
    std::function<void()> openChatGPT;
    std::function<void()> checkForUpdates;
    std::function<void(bool dark)> setDark;
    std::function<void(const std::string& themeID)> useTheme;
};

}  // namespace tarnel
