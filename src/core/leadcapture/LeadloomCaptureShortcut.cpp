/*
 * Turns a shortcut choice into its stored text and back, into the keys to register, and into a
 * title. The title is built from the keys, so the label shown follows the combination registered.
 */
#include "core/leadcapture/LeadloomCaptureShortcut.h"

namespace tarnel {

std::string_view rawValue(LeadloomCaptureShortcut shortcut)
{
    // These texts are what gets stored: changing one makes a choice saved earlier unreadable.
    switch (shortcut) {
    case LeadloomCaptureShortcut::off:
        return "off";
    case LeadloomCaptureShortcut::controlOptionL:
        return "controlOptionL";
    case LeadloomCaptureShortcut::controlOptionShiftL:
        return "controlOptionShiftL";
    case LeadloomCaptureShortcut::controlOptionShift4:
        break;
    }
    return "controlOptionShift4";
}

std::optional<LeadloomCaptureShortcut> leadloomCaptureShortcut(std::string_view raw)
{
    // Searches through rawValue(), so both directions share one table; a choice missing from
    // allCases would not be found.
    for (const auto shortcut : LeadloomCaptureShortcuts::allCases)
        if (rawValue(shortcut) == raw) return shortcut;
    return std::nullopt;
}

std::optional<HotKeyCombination> key(LeadloomCaptureShortcut shortcut)
{
    using namespace DesignKey;
    switch (shortcut) {
    case LeadloomCaptureShortcut::off:
        return std::nullopt;
    case LeadloomCaptureShortcut::controlOptionL:
        return HotKeyCombination{"l", control | option};
    case LeadloomCaptureShortcut::controlOptionShiftL:
        // The letter stays lower-case; only the flag carries Shift.
        return HotKeyCombination{"l", control | option | shift};
    case LeadloomCaptureShortcut::controlOptionShift4:
        break;
    }
    return HotKeyCombination{"4", control | option | shift};
}

std::string title(LeadloomCaptureShortcut shortcut)
{
    const auto combination = key(shortcut);
    return combination ? combination->label() : "Off";
}

}  // namespace tarnel
