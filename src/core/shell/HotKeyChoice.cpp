/*
 * Maps the stored search preset to a key combination and words what users read about hot keys.
 * Nothing is registered here; the failure sentences receive the status from the caller.
 */
#include "core/shell/HotKeyChoice.h"

namespace tarnel {

std::string HotKeyCombination::label() const
{
    std::string name = keyName;
    // Raises the first letter only, so "space" becomes "Space" and "F5" stays.
    if (!name.empty()) name[0] = static_cast<char>(name[0] >= 'a' && name[0] <= 'z' ? name[0] - 'a' + 'A' : name[0]);
    return shortcutLabel(modifiers, name);
}

namespace HotKeyChoice {

HotKeyCombination searchPreset(std::string_view preset)
{
    using namespace DesignKey;
    if (preset == "controlOptionSpace") return {"space", control | option};
    if (preset == "commandShiftSpace") return {"space", command | shift};
    // "optionSpace" has no test of its own: it lands here together with unknown or empty text, so
    // a damaged preference still yields a usable key.
    return {"space", KeyModifiers(option)};
}

std::string searchKeyFailure(int status)
{
    return "That keyboard shortcut could not be registered (" + std::to_string(status) +
           "). Choose another in Settings. The tray icon still opens search.";
}

std::string captureKeyFailure(int status)
{
    return "That shortcut could not be registered (" + std::to_string(status) +
           "); another app may use it. Choose another. New Lead for Leadloom… in the tray menu still opens the window.";
}

}  // namespace HotKeyChoice

}  // namespace tarnel
