/*
 * Holds the tables that describe the palette's colour keys and the palette operations built on
 * them. The eleven base colours are plain string fields reached through member pointers in
 * colorKeyRows, so constructing, indexing and comparing all follow that one table. The extra
 * colours live in a map that holds only those set by hand; color returns the set one or else
 * derives it from the base colours. Table order matters: rows are found by the key's numeric
 * value, and palette texts list their colours in the same order.
 */
#include "core/theme/ThemePalette.h"

#include "core/common/Text.h"
#include "core/theme/ThemeColor.h"

#include <cassert>
#include <cstdlib>
#include <vector>

namespace tarnel {

namespace {

// Ties a base key to its JSON name, its editor wording and the palette field that stores it.
struct ColorKeyRow {
    ThemeColorKey key;
    std::string_view raw;
    std::string_view label;
    std::string_view hint;
    std::string ThemePalette::*field;
};

// Row n must describe the key whose enum value is n, as colorRow indexes by that value. Moving a
// row would also change which field each colour of a palette text goes to.
const std::array<ColorKeyRow, 11> colorKeyRows{{
    {ThemeColorKey::background, "background", "Window", "The top bar, mode tabs, and footer",
     &ThemePalette::background},
    {ThemeColorKey::list, "list", "Lists", "Search results and help topics", &ThemePalette::list},
    {ThemeColorKey::surface, "surface", "Panes", "Details, the quote, and cards", &ThemePalette::surface},
    {ThemeColorKey::text, "text", "Text", "Names, amounts, and everything you read", &ThemePalette::text},
    {ThemeColorKey::secondaryText, "secondaryText", "Secondary text", "Captions, hints, and labels",
     &ThemePalette::secondaryText},
    {ThemeColorKey::accent, "accent", "Accent", "Icons, links, headings, and the selected row", &ThemePalette::accent},
    {ThemeColorKey::button, "button", "Buttons", "Main buttons and ticked boxes", &ThemePalette::button},
    {ThemeColorKey::buttonText, "buttonText", "Text on buttons", "Labels on main buttons", &ThemePalette::buttonText},
    {ThemeColorKey::warning, "warning", "Warnings", "Notices and things to check", &ThemePalette::warning},
    {ThemeColorKey::danger, "danger", "Problems", "Out of stock, errors, and Remove", &ThemePalette::danger},
    {ThemeColorKey::success, "success", "Success", "Sent, created, and in stock", &ThemePalette::success},
}};

// There is no field pointer here, unlike in ColorKeyRow, because extra colours are stored in the
// palette's extras map.
struct ExtraKeyRow {
    ThemeExtraColorKey key;
    std::string_view raw;
    std::string_view label;
    std::string_view hint;
    // Wording for what ThemePalette::automatic computes. The two are kept in step by hand:
    // changing a share such as 0.06 there calls for a new text here.
    std::string_view automatic;
};

// Indexed by enum value through extraRow, so the rows must follow the order of the enumerators.
constexpr std::array<ExtraKeyRow, 12> extraKeyRows{{
    {ThemeExtraColorKey::hover, "hover", "Hover", "Rows and buttons under the pointer", "Text at 6%"},
    {ThemeExtraColorKey::selection, "selection", "Selected", "The selected row", "Accent at 18%"},
    {ThemeExtraColorKey::input, "input", "Inputs", "Text fields and dropdowns", "The list color"},
    {ThemeExtraColorKey::heading, "heading", "Headings and names", "Titles, headings, and people's names",
     "The text color"},
    {ThemeExtraColorKey::link, "link", "Links", "Links and text buttons", "The accent"},
    {ThemeExtraColorKey::accentHover, "accentHover", "Accent under the pointer", "Main buttons under the pointer",
     "Buttons, 12% lighter by night and darker by day"},
    {ThemeExtraColorKey::accentSoft, "accentSoft", "Accent tint", "Badges and tinted backgrounds", "Accent at 14%"},
    {ThemeExtraColorKey::border, "border", "Borders", "Lines around cards, fields, and panes", "Text at 20%"},
    {ThemeExtraColorKey::highlight, "highlight", "Highlight", "Search matches and mentions", "Warnings at 18%"},
    {ThemeExtraColorKey::highlightBar, "highlightBar", "Highlight bar", "The bar beside a highlight",
     "The warning color"},
    {ThemeExtraColorKey::code, "code", "Code background", "Behind blocks of code, such as the MCP settings",
     "Text at 7%"},
    {ThemeExtraColorKey::scrim, "scrim", "Dialog backdrop", "Behind dialogs and sheets",
     "Black at 45% by day, 60% by night"},
}};

template <typename Rows>
auto keyFromRaw(const Rows& rows, std::string_view raw) -> std::optional<decltype(rows.front().key)>
{
    // A linear search with an exact, case-sensitive match; an unknown name gives nothing instead
    // of a default key.
    for (const auto& row : rows) {
        if (row.raw == raw) return row.key;
    }
    return std::nullopt;
}

// The key must be an enumerator that has a row, as the index isn't checked here.
const ColorKeyRow& colorRow(ThemeColorKey key) { return colorKeyRows[static_cast<std::size_t>(key)]; }
const ExtraKeyRow& extraRow(ThemeExtraColorKey key) { return extraKeyRows[static_cast<std::size_t>(key)]; }

}  // namespace

// Lists the keys in the order of colorKeyRows. A new key has to be added to both, and the array
// sizes raised with it.
const std::array<ThemeColorKey, 11> allThemeColorKeys{
    ThemeColorKey::background,    ThemeColorKey::list,   ThemeColorKey::surface, ThemeColorKey::text,
    ThemeColorKey::secondaryText, ThemeColorKey::accent, ThemeColorKey::button,  ThemeColorKey::buttonText,
    ThemeColorKey::warning,       ThemeColorKey::danger, ThemeColorKey::success};

const std::array<ThemeExtraColorKey, 12> allThemeExtraColorKeys{
    ThemeExtraColorKey::hover,        ThemeExtraColorKey::selection, ThemeExtraColorKey::input,
    ThemeExtraColorKey::heading,      ThemeExtraColorKey::link,      ThemeExtraColorKey::accentHover,
    ThemeExtraColorKey::accentSoft,   ThemeExtraColorKey::border,    ThemeExtraColorKey::highlight,
    ThemeExtraColorKey::highlightBar, ThemeExtraColorKey::code,      ThemeExtraColorKey::scrim};

std::string_view rawValue(ThemeScheme scheme) { return scheme == ThemeScheme::dark ? "dark" : "light"; }

std::optional<ThemeScheme> themeSchemeFromRaw(std::string_view raw)
{
    if (raw == "light") return ThemeScheme::light;
    if (raw == "dark") return ThemeScheme::dark;
    return std::nullopt;
}

std::string_view rawValue(ThemeColorKey key) { return colorRow(key).raw; }
std::string_view label(ThemeColorKey key) { return colorRow(key).label; }
std::string_view hint(ThemeColorKey key) { return colorRow(key).hint; }

std::optional<ThemeColorKey> themeColorKeyFromRaw(std::string_view raw) { return keyFromRaw(colorKeyRows, raw); }

std::string_view rawValue(ThemeExtraColorKey key) { return extraRow(key).raw; }
std::string_view label(ThemeExtraColorKey key) { return extraRow(key).label; }
std::string_view hint(ThemeExtraColorKey key) { return extraRow(key).hint; }
std::string_view automaticDescription(ThemeExtraColorKey key) { return extraRow(key).automatic; }

std::optional<ThemeExtraColorKey> themeExtraColorKeyFromRaw(std::string_view raw)
{
    return keyFromRaw(extraKeyRows, raw);
}

ThemePalette::ThemePalette(std::string_view colors)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= colors.size()) {
        // find gives npos after the last space, and min turns that into the text's end; start then
        // becomes size + 1 and the loop stops. An empty stretch between two spaces adds no piece,
        // so repeated, leading and trailing spaces do no harm.
        const std::size_t end = std::min(colors.find(' ', start), colors.size());
        if (end > start) pieces.push_back(colors.substr(start, end - start));
        start = end + 1;
    }
    if (pieces.size() != colorKeyRows.size()) {
        // The assert names the mistake in debug builds, and abort stops the program where asserts
        // are compiled out. A wrong count is therefore fatal either way, so a text that may be
        // malformed has to be checked before it comes here.
        assert(false && "a palette text holds eleven colours");
        std::abort();
    }
    // Piece i goes to the field of row i, so the sixth colour is the accent. The pieces are stored
    // as written, without checking that they are colours.
    for (std::size_t i = 0; i < pieces.size(); ++i) this->*(colorKeyRows[i].field) = std::string(pieces[i]);
}

ThemePalette::ThemePalette(const std::function<std::string(ThemeColorKey)>& color)
{
    // Asks for each key once, in table order, and stores the answer unchanged.
    for (const auto& row : colorKeyRows) this->*(row.field) = color(row.key);
}

const ThemePalette& ThemePalette::defaultLight()
{
    // Built on the first call and kept for the rest of the program, so the returned reference can
    // be held. Initialization of a local static is thread-safe in C++.
    static const ThemePalette palette(
        "#f6f7f8 #f0f2f3 #ffffff #1d2021 #5d6467 #155b60 #1e6167 #ffffff #9e4e00 #b02014 #1a7a3a");
    return palette;
}

const ThemePalette& ThemePalette::defaultDark()
{
    static const ThemePalette palette(
        "#24282b #1e2225 #2a2e32 #e9ebec #a4aaad #78ded6 #1e6167 #ffffff #ffb252 #ff8578 #6ed68c");
    return palette;
}

const ThemePalette& ThemePalette::defaultPalette(ThemeScheme scheme)
{
    return scheme == ThemeScheme::dark ? defaultDark() : defaultLight();
}

std::string& ThemePalette::operator[](ThemeColorKey key) { return this->*(colorRow(key).field); }
const std::string& ThemePalette::operator[](ThemeColorKey key) const { return this->*(colorRow(key).field); }

std::optional<std::string> ThemePalette::extra(ThemeExtraColorKey key) const
{
    const auto found = extras.find(key);
    // Nothing here means that the colour is left to automatic; color is the call that fills it in.
    if (found == extras.end()) return std::nullopt;
    return found->second;
}

void ThemePalette::setExtra(ThemeExtraColorKey key, std::optional<std::string> color)
{
    if (color) {
        extras[key] = std::move(*color);
    } else {
        // Passing nothing clears the key, so color goes back to deriving it. Clearing a key that
        // isn't set does nothing.
        extras.erase(key);
    }
}

std::string ThemePalette::color(ThemeExtraColorKey key, ThemeScheme scheme) const
{
    if (const auto set = extra(key)) return *set;
    return automatic(key, scheme);
}

std::string ThemePalette::automatic(ThemeExtraColorKey key, ThemeScheme scheme) const
{
    // Results are worked out from the current base colours on each call and not stored, so a
    // changed accent shows at once in the link, selection and tint colours that aren't set. The
    // scheme matters only for accentHover and scrim.
    const bool dark = scheme == ThemeScheme::dark;
    switch (key) {
    case ThemeExtraColorKey::hover:
        return ThemeColor::withAlpha(text, 0.06);
    case ThemeExtraColorKey::selection:
        return ThemeColor::withAlpha(accent, 0.18);
    case ThemeExtraColorKey::input:
        return list;
    case ThemeExtraColorKey::heading:
        return text;
    case ThemeExtraColorKey::link:
        return accent;
    case ThemeExtraColorKey::accentHover:
        // The mix goes toward white in the dark scheme and toward black in the light one, so a
        // hovered button moves away from its resting colour in a direction that suits the scheme.
        return ThemeColor::mixRGB(button, dark ? "#ffffff" : "#000000", 0.12);
    case ThemeExtraColorKey::accentSoft:
        return ThemeColor::withAlpha(accent, 0.14);
    case ThemeExtraColorKey::border:
        return ThemeColor::withAlpha(text, 0.2);
    case ThemeExtraColorKey::highlight:
        return ThemeColor::withAlpha(warning, 0.18);
    case ThemeExtraColorKey::highlightBar:
        return warning;
    case ThemeExtraColorKey::code:
        return ThemeColor::withAlpha(text, 0.07);
    case ThemeExtraColorKey::scrim:
        // The last pair is the opacity out of 255: 0x99 is 153, or 60%, and 0x73 is 115, or about
        // 45%.
        return dark ? "#00000099" : "#00000073";
    }
    // Each enumerator with a row returns above, so this is reached only by a value outside them.
    return text;
}

// Copies of the three colours that text is laid on: window, lists and panes, in that order.
std::array<std::string, 3> ThemePalette::grounds() const { return {background, list, surface}; }

// Derived on each call, so it follows both of its source colours and has no key or stored value of
// its own.
std::string ThemePalette::tertiaryText() const { return ThemeColor::mix(secondaryText, background, 0.4); }

bool operator==(const ThemePalette& a, const ThemePalette& b)
{
    // Going through the table means that a base colour added as a row is compared without a change
    // here.
    for (const auto& row : colorKeyRows) {
        if (!text::canonicallyEquivalent(a.*(row.field), b.*(row.field))) return false;
    }
    // With equal sizes, finding each key of a in b proves the same keys are set. Only set colours
    // count: a palette whose link is set to its own accent differs from one that leaves link
    // automatic, though both show the same colour.
    if (a.extras.size() != b.extras.size()) return false;
    for (const auto& [key, color] : a.extras) {
        const auto other = b.extras.find(key);
        if (other == b.extras.end() || !text::canonicallyEquivalent(color, other->second)) return false;
    }
    return true;
}

}  // namespace tarnel
