/*
 * Maps palette groups and families to their fixed texts and back, and builds and splits the
 * command ids of family members. Both lookups by raw text walk the header's arrays and compare
 * with the forward function, so a value left out of its array is not found.
 */
#include "core/palette/PaletteCommand.h"

namespace tarnel {

std::string_view rawValue(PaletteGroup group)
{
    switch (group) {
    case PaletteGroup::goTo: return "Go to";
    case PaletteGroup::quote: return "Quote";
    case PaletteGroup::selected: return "Selected";
    case PaletteGroup::app: return "App";
    case PaletteGroup::help: return "Help";
    case PaletteGroup::appearance: return "Appearance";
    }
    return "Go to";
}

std::optional<PaletteGroup> paletteGroupFromRaw(std::string_view raw)
{
    for (const PaletteGroup group : allPaletteGroups) {
        if (rawValue(group) == raw) return group;
    }
    return std::nullopt;
}

const PaletteFamilyInfo& familyInfo(PaletteFamily family)
{
    // Built on the first call and kept until the program ends, so the returned reference may be
    // held.
    static const PaletteFamilyInfo helpTopic{"help-topic",         "Help topic", "Help", PaletteGroup::help,
                                             {"help", "docs", "guide", "how to"}, "book",
                                             "Search help topic\u2026"};
    static const PaletteFamilyInfo theme{"theme",
                                         "Theme",
                                         "Theme",
                                         PaletteGroup::appearance,
                                         {"look", "colors", "colours", "style", "skin"},
                                         "swatchpalette",
                                         "Search theme\u2026"};
    // A further family needs its own branch here, or it would share the theme's raw value and its
    // members would be read back as themes.
    return family == PaletteFamily::helpTopic ? helpTopic : theme;
}

std::string_view rawValue(PaletteFamily family) { return familyInfo(family).rawValue; }

std::optional<PaletteFamily> paletteFamilyFromRaw(std::string_view raw)
{
    for (const PaletteFamily family : allPaletteFamilies) {
        if (rawValue(family) == raw) return family;
    }
    return std::nullopt;
}

std::string memberID(PaletteFamily family, std::string_view id)
{
    std::string out(rawValue(family));
    out += ':';
    out += id;
    return out;
}

std::optional<PaletteMemberID> paletteMember(std::string_view commandID)
{
    for (const PaletteFamily family : allPaletteFamilies) {
        const std::string prefix = memberID(family, "");
        // Only the leading prefix is cut: "theme:a:b" gives the theme family and the id "a:b".
        if (commandID.starts_with(prefix)) return PaletteMemberID{family, std::string(commandID.substr(prefix.size()))};
    }
    return std::nullopt;
}

}  // namespace tarnel
