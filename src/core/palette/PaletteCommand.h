#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The display group of a palette command; its raw value is also its title. Groups are shown in
// the order of `allPaletteGroups`.
enum class PaletteGroup { goTo, quote, selected, app, help, appearance };

inline constexpr std::array<PaletteGroup, 6> allPaletteGroups{PaletteGroup::goTo, PaletteGroup::quote,
                                                              PaletteGroup::selected, PaletteGroup::app,
                                                              PaletteGroup::help, PaletteGroup::appearance};

std::string_view rawValue(PaletteGroup group);
inline std::string_view title(PaletteGroup group) { return rawValue(group); }
// Exactly one of the six titles; nothing for any other text.
std::optional<PaletteGroup> paletteGroupFromRaw(std::string_view raw);

// A family the palette can be narrowed to: its members are browsed and searched on their own.
enum class PaletteFamily { helpTopic, theme };

inline constexpr std::array<PaletteFamily, 2> allPaletteFamilies{PaletteFamily::helpTopic, PaletteFamily::theme};

// The fixed texts of a family.
struct PaletteFamilyInfo {
    std::string_view rawValue;
    std::string_view title;
    std::string_view noun;  // prefix of a member's title, and one of its search terms
    PaletteGroup group;
    std::vector<std::string> terms;  // shared by the family's opener and its members
    std::string_view symbol;
    std::string_view placeholder;
};

const PaletteFamilyInfo& familyInfo(PaletteFamily family);
std::string_view rawValue(PaletteFamily family);
std::optional<PaletteFamily> paletteFamilyFromRaw(std::string_view raw);

// A member's own id to its command id: the family's raw value, ":" and the id.
std::string memberID(PaletteFamily family, std::string_view id);

// The family and own id a member command stands for.
struct PaletteMemberID {
    PaletteFamily family;
    std::string id;

    friend bool operator==(const PaletteMemberID&, const PaletteMemberID&) = default;
};
// The inverse of `memberID`: a plain prefix test, so "theme:" is a member with an empty id and
// "theme" alone is none.
std::optional<PaletteMemberID> paletteMember(std::string_view commandID);

// One help topic or theme as a family member.
struct PaletteMember {
    std::string id;
    std::string title;
    std::vector<std::string> terms = {};

    friend bool operator==(const PaletteMember&, const PaletteMember&) = default;
};

// One command as the palette offers it. Its id is what the usage history counts and what the
// application runs; its title may follow the application's state.
struct PaletteCommand {
    std::string id;
    std::string title;
    PaletteGroup group = PaletteGroup::goTo;
    std::vector<std::string> terms = {};
    // The portable notation ("Mod+Shift+N"), rendered by `CommandPalette::shortcutLabel`.
    std::optional<std::string> shortcut = {};
    std::string symbol = {};
    // Set on a family's opener: picking it narrows the palette instead of running anything.
    std::optional<PaletteFamily> opens = {};
    std::optional<PaletteFamily> memberOf = {};
    std::optional<PaletteMember> member = {};
    // Stands for the thing now in use (the active theme).
    bool inUse = false;

    friend bool operator==(const PaletteCommand&, const PaletteCommand&) = default;
};

// A titled list of commands as shown.
struct PaletteSection {
    std::string title;
    std::vector<PaletteCommand> commands;

    friend bool operator==(const PaletteSection&, const PaletteSection&) = default;
};

}  // namespace tarnel
