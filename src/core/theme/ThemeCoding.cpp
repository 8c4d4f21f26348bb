/*
 * Turns a theme into a JSON tree or into JSON text, and builds a theme from untidy JSON. Both
 * outputs walk the same member visitors with a different receiver, so a member added to a visitor
 * reaches the tree and the text alike. Reading goes the other way through Theme::normalized, which
 * replaces or leaves out unusable members one by one and refuses only a value that is not an
 * object. Text passes through cleanText, ids through validID, and numbers through a clamp and a
 * rounding to their step.
 */
#include "core/theme/Theme.h"

#include "core/common/Text.h"
#include "core/theme/ThemeCSS.h"
#include "core/theme/ThemeColor.h"
#include "core/theme/ThemeFields.h"
#include "core/theme/ThemeJSON.h"
#include "core/theme/ThemeJSONWriter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace tarnel {

namespace {

constexpr std::string_view untitledName = "Untitled theme";

// A palette's members, listed once for its tree and its text.
template <class Visit>
void visitPaletteMembers(const ThemePalette& palette, const Visit& visit)
{
    // The fixed keys are visited for every palette, while extras contribute only the entries this
    // palette holds.
    for (const auto key : allThemeColorKeys) visit(rawValue(key), std::string_view(palette[key]));
    for (const auto& [key, color] : palette.extras) visit(rawValue(key), std::string_view(color));
}

ThemeJSON paletteJSON(const ThemePalette& palette)
{
    ThemeJSON::Object members;
    visitPaletteMembers(palette, ThemeJSONTreeMembers{members});
    return ThemeJSON::fromObject(std::move(members));
}

void writePalette(std::string& out, const ThemePalette& palette)
{
    ThemeJSONWriter writer;
    visitPaletteMembers(palette, ThemeJSONWriterMembers{writer});
    writer.write(out);
}

// A theme's members, the palettes handed to `visit` whole.
template <class Visit>
void visitThemeMembers(const Theme& theme, bool includeID, const Visit& visit)
{
    // The version goes out as a double, the number type the visitors take.
    visit("v", static_cast<double>(Theme::version));
    visit("name", std::string_view(theme.name));
    visit("description", std::string_view(theme.description));
    visit("light", theme.light);
    visit("dark", theme.dark);
    visit("picture", std::string_view(theme.picture));
    visit("customCSS", std::string_view(theme.customCSS));
    if (includeID) visit("id", std::string_view(theme.id));
    visitThemeFields(theme, [&visit](std::string_view key, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        // Flags and numbers go out as they are; what remains is an enumeration, written as its raw
        // text, which normalized turns back with themeChoiceFromRaw.
        if constexpr (std::is_same_v<Field, bool> || std::is_same_v<Field, double>) {
            visit(key, field);
        } else {
            visit(key, rawValue(field));
        }
    });
}

// The using declaration is needed because the palette overload would otherwise hide the inherited
// call operators for text, numbers and flags.
struct ThemeTreeMembers : ThemeJSONTreeMembers {
    using ThemeJSONTreeMembers::operator();
    void operator()(std::string_view key, const ThemePalette& palette) const { members.emplace(key, paletteJSON(palette)); }
};

struct ThemeWriterMembers : ThemeJSONWriterMembers {
    using ThemeJSONWriterMembers::operator();
    void operator()(std::string_view key, const ThemePalette& palette) const
    {
        // The palette is written by a callback into the string it is handed, so no tree is built
        // for the nested object.
        writer.addNested(key, [&palette](std::string& out) { writePalette(out, palette); });
    }
};

// Builds a full palette from whatever `value` holds: null or a non-object acts as an empty object,
// so each fixed key then takes its colour from `fallback`.
ThemePalette normalizedPalette(const ThemeJSON* value, const ThemePalette& fallback)
{
    // Static, so that the reference below can bind to it without a temporary.
    static const ThemeJSON empty = ThemeJSON::fromObject({});
    const ThemeJSON& object = value && value->object() ? *value : empty;
    const auto colorText = [&object](std::string_view key) -> const std::string* {
        const ThemeJSON* member = object.member(key);
        return member ? member->string() : nullptr;
    };
    ThemePalette palette([&](ThemeColorKey key) {
        const std::string* text = colorText(rawValue(key));
        // normalize takes three or six digits only, so "#11223380" under a fixed key gives the
        // fallback, while the extras below may keep their alpha.
        const auto color = text ? ThemeColor::normalize(*text) : std::nullopt;
        return color ? *color : fallback[key];
    });
    for (const auto key : allThemeExtraColorKeys) {
        const std::string* text = colorText(rawValue(key));
        // Extras have no fallback: an unreadable one is simply left unset.
        if (const auto color = text ? ThemeColor::normalizeAlpha(*text) : std::nullopt) palette.setExtra(key, *color);
    }
    return palette;
}

// A finite JSON number under `key`, or nothing.
std::optional<double> finiteNumber(const ThemeJSON& object, std::string_view key)
{
    const ThemeJSON* member = object.member(key);
    const auto number = member ? member->number() : std::nullopt;
    // Infinity and NaN are turned away here because std::clamp would let NaN through to the
    // rounding.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

double onStep(double value, double step) { return Theme::jsRound(value / step) * step; }
// Removes the binary residue of a multiplied step: 3 * 0.05 is 0.15000000000000002, and this
// brings it back to 0.15.
double toThousandths(double value) { return Theme::jsRound(value * 1000) / 1000; }

}  // namespace

ThemeJSON Theme::json(bool includeID) const
{
    ThemeJSON::Object members;
    // The receiver fills the local `members`, which may be moved from only after the visit is
    // done.
    visitThemeMembers(*this, includeID, ThemeTreeMembers{{members}});
    return ThemeJSON::fromObject(std::move(members));
}

void Theme::writeCanonical(std::string& out, bool includeID) const
{
    ThemeJSONWriter writer;
    visitThemeMembers(*this, includeID, ThemeWriterMembers{{writer}});
    writer.write(out);
}

// Returns nothing only for a non-object. Otherwise each member is judged alone, so one bad member
// does not cost the theme its good ones.
std::optional<Theme> Theme::normalized(const ThemeJSON& value)
{
    if (!value.object()) return std::nullopt;
    const auto text = [&value](std::string_view key) -> const std::string* {
        const ThemeJSON* member = value.member(key);
        return member ? member->string() : nullptr;
    };

    const std::string* idText = text("id");
    std::string themeName = text("name") ? cleanText(*text("name"), maxName) : std::string();
    // Tested after cleaning, so a name made up of spaces or dropped characters also gets the
    // placeholder.
    if (themeName.empty()) themeName = untitledName;
    Theme theme(idText && validID(*idText) ? *idText : std::string(importedID), std::move(themeName),
                text("description") ? cleanText(*text("description"), maxDescription) : std::string(),
                normalizedPalette(value.member("light"), ThemePalette::defaultLight()),
                normalizedPalette(value.member("dark"), ThemePalette::defaultDark()));
    if (const std::string* picture = text("picture")) theme.picture = normalizedPicture(*picture);
    if (const std::string* css = text("customCSS")) theme.customCSS = ThemeCSS::sanitize(*css);

    // Flags and choices keep the record's initial value unless the member is of the right kind.
    visitThemeFields(theme, [&value](std::string_view key, auto& field) {
        using Field = std::decay_t<decltype(field)>;
        const ThemeJSON* member = value.member(key);
        if (!member) return;
        // Numbers are passed over here because each has its own range and step below; a new double
        // field needs a block there or it keeps its initial value.
        if constexpr (std::is_same_v<Field, bool>) {
            if (const auto flag = member->boolean()) field = *flag;
        } else if constexpr (!std::is_same_v<Field, double>) {
            if (const std::string* raw = member->string()) {
                if (const auto choice = themeChoiceFromRaw<Field>(*raw)) field = *choice;
            }
        }
    });

    if (const auto v = finiteNumber(value, "roundness")) {
        // Quarter steps from 0 to 2: 1.1 * 4 is 4.4, which rounds to 4 and gives 1.
        theme.roundness = std::round(std::clamp(*v, 0.0, 2.0) * 4) * 0.25;
    }
    if (const auto v = finiteNumber(value, "gradientAngle")) {
        const double stepped = onStep(std::clamp(*v, -36000.0, 36000.0), 15);
        const double r = std::fmod(stepped, 360.0);
        // fmod keeps the sign of its input, so a turn is added and the remainder taken again: -30
        // becomes 330, and 360 becomes 0. The result lies between 0 and 345.
        theme.gradientAngle = std::fmod(r + 360, 360.0);
    }
    if (const auto v = finiteNumber(value, "gradientShift"))
        theme.gradientShift = onStep(std::clamp(*v, -90.0, 90.0), 15);
    if (const auto v = finiteNumber(value, "panelOpacity")) {
        theme.panelOpacity = toThousandths(onStep(std::clamp(*v, 0.5, 1.0), 0.05));
    }
    if (const auto v = finiteNumber(value, "wallpaperStrength")) {
        theme.wallpaperStrength = toThousandths(onStep(std::clamp(*v, 0.05, 1.0), 0.05));
    }
    // Has to follow both the picture and the choice fields, since it compares their final values:
    // a picture wallpaper without a picture falls back to none.
    if (theme.wallpaper == ThemeWallpaper::picture && theme.picture.empty()) theme.wallpaper = ThemeWallpaper::none;
    return theme;
}

// Halves go toward positive infinity, unlike std::round: -2.5 gives -2 here and -3 there.
double Theme::jsRound(double x) { return std::floor(x + 0.5); }

bool Theme::validID(std::string_view id)
{
    if (!id.starts_with(presetPrefix) && !id.starts_with(customPrefix)) return false;
    // The cut uses presetPrefix's length for either prefix, so the two prefixes must stay equally
    // long.
    const std::string_view rest = id.substr(presetPrefix.size());
    if (rest.empty() || rest.size() > 40) return false;
    return std::all_of(rest.begin(), rest.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// Reduces text to one line with single spaces and at most `limit` Unicode scalars, not bytes. Text
// with nothing visible left comes back empty.
std::string Theme::cleanText(std::string_view input, std::size_t limit)
{
    const auto isSpacing = [](char32_t c) {
        return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
               c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
    };
    // Control characters, zero-width characters and direction marks vanish without leaving a
    // space; tabs and line breaks count as spacing above, so the words around them stay apart.
    const auto isRemoved = [](char32_t c) {
        return c <= 0x08 || (c >= 0x0E && c <= 0x1F) || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
               (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
    };
    std::u32string cleaned;
    for (const char32_t c : text::scalars(input)) {
        if (isSpacing(c)) {
            if (cleaned.empty() || cleaned.back() != U' ') cleaned += U' ';
        } else if (!isRemoved(c)) {
            cleaned += c;
        }
    }
    // Dropped scalars can bring two spaces together.
    std::u32string single;
    for (const char32_t c : cleaned) {
        if (c == U' ' && !single.empty() && single.back() == U' ') continue;
        single += c;
    }
    const auto trim = [](std::u32string& s) {
        const auto first = s.find_first_not_of(U' ');
        if (first == std::u32string::npos) {
            s.clear();
            return;
        }
        s = s.substr(first, s.find_last_not_of(U' ') - first + 1);
    };
    trim(single);
    if (single.size() > limit) single.resize(limit);
    // The cut can leave a space at the end: "ab cd" limited to 3 is "ab ", which this trims to
    // "ab".
    trim(single);
    return text::utf8(single);
}

}  // namespace tarnel
