#pragma once

#include "core/common/Date.h"
#include "core/palette/PaletteCommand.h"
#include "core/palette/PaletteContext.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct PaletteUse;
struct PaletteUsage;

// The palette's fixed texts and limits and its pure functions: the command table of a context,
// matching by words and ranking by use.
namespace CommandPalette {

inline constexpr std::string_view placeholder = "Type a command, theme or help topic\u2026";
inline constexpr std::string_view fieldLabel = "Search commands";
inline constexpr std::string_view dialogTitle = "Command palette";
inline constexpr std::string_view recentTitle = "Recent";
inline constexpr std::string_view matchesTitle = "Commands";
inline constexpr std::string_view inUseLabel = "In use";
inline constexpr std::size_t usageKeep = 60;
inline constexpr std::size_t recentCount = 5;
inline constexpr std::size_t maxMatches = 40;

// "Nothing matches “…”. Try fewer words" and "." or, inside a family, ", or go back to all commands."
std::string noResults(std::string_view query, bool inFamily);

// The commands the context offers: go-to rows, the fixed rows, the openers, the members.
std::vector<PaletteCommand> commands(const PaletteContext& context);
// The first command of the context's table with exactly that id.
std::optional<PaletteCommand> command(std::string_view id, const PaletteContext& context);
// Every id the table can hold apart from members: 10 go-to rows, 47 fixed rows, 2 openers.
const std::vector<std::string>& commandIDs();
// A portable shortcut as shown: the Mac's glyphs, or "Ctrl+…" elsewhere ("Mod+Shift+Z" is "Ctrl+Y").
std::string shortcutLabel(std::string_view shortcut, bool mac);

// The query's words, lowercased, split at white space of every kind (not at hyphens).
std::vector<std::string> queryWords(std::string_view query);
// A title's runs of letters and numbers; two separators in a row give an empty word.
std::vector<std::string> titleWords(std::string_view title);
// 0 (no match) to 4 (the title begins with the first word); 1 for no words.
int matchTier(std::string_view title, const std::vector<std::string>& terms, const std::vector<std::string>& words);
// log2(count + 1) times a weight that falls in steps with the age of the last use.
double frecency(const std::optional<PaletteUse>& use, double nowMilliseconds);
double frecency(const std::optional<PaletteUse>& use, Date now);

// The sections to show, none empty: matches, or "Recent" and the groups, or a family's members.
std::vector<PaletteSection> rank(std::string_view query, const std::vector<PaletteCommand>& commands,
                                 const PaletteUsage& usage, Date now, std::optional<PaletteFamily> family);

}  // namespace CommandPalette

}  // namespace tarnel
