/*
 * Describes the editable theme fields as tables of pickers, switches and sliders, so that one
 * control of each kind can serve many fields. Entries reach the theme through member pointers,
 * directly or inside the picker's read and write functions, and no theme is held here. Each table
 * is built on the first call and then stays unchanged, which is what lets the lookups by field
 * name hand out pointers into it.
 */
#include "core/theme/ThemeEditorFields.h"

#include "core/theme/ThemeEditorRules.h"

#include <algorithm>

namespace tarnel::ThemeEditorFields {

namespace {

// The enumeration type is deduced from the member pointer, and the options follow the order of
// allCases. After that the type is hidden behind two functions working on raw text, which lets
// pickers for different enumerations share one vector.
template <ThemeChoice Value>
Choice choiceOf(std::string_view field, std::string_view label, Value Theme::*member)
{
    // `field` and `label` are kept as views, so the text behind them must live as long as the
    // table; string literals do.
    Choice made{field, label, {}, {}, {}};
    for (const auto& each : allCases<Value>()) made.options.push_back({each.raw, each.title});
    made.read = [member](const Theme& theme) { return rawValue(theme.*member); };
    made.write = [member](Theme& theme, std::string_view raw) {
        // Unknown text leaves the theme as it was and reports false.
        const auto value = themeChoiceFromRaw<Value>(raw);
        if (value) theme.*member = *value;
        return value.has_value();
    };
    return made;
}

// A linear search by exact name, giving null when nothing matches. The pointer refers into
// `entries`, so the vector must not change while it is in use.
template <typename Entry>
const Entry* byField(const std::vector<Entry>& entries, std::string_view field)
{
    const auto found =
        std::find_if(entries.begin(), entries.end(), [field](const Entry& each) { return each.field == field; });
    return found == entries.end() ? nullptr : &*found;
}

// For sliders with an even step. The snap function captures the same `step` that the slider shows,
// so the two cannot drift apart.
Slider stepSlider(std::string_view field, std::string_view title, double Theme::*member, double from, double to,
                  double step, std::function<std::string(double)> text)
{
    return {field, title, member, from, to, step, std::move(text),
            [step](double value) { return ThemeEditorRules::snapped(value, step); }};
}

}  // namespace

const std::vector<Choice>& choices()
{
    // Each name is the key that choice() looks up, so it must be unique within this table: a
    // second entry with the same name would not be found.
    static const std::vector<Choice> table{
        choiceOf("base", "Light and dark", &Theme::base),
        choiceOf("font", "Typeface", &Theme::font),
        choiceOf("tracking", "Letter spacing", &Theme::tracking),
        choiceOf("headingWeight", "Heading weight", &Theme::headingWeight),
        choiceOf("lineSpacing", "Line spacing", &Theme::lineSpacing),
        choiceOf("density", "Spacing in lists", &Theme::density),
        choiceOf("buttons", "Main buttons", &Theme::buttons),
        choiceOf("checks", "Checkboxes", &Theme::checks),
        choiceOf("selection", "Selected row", &Theme::selection),
        choiceOf("header", "Top bar", &Theme::header),
        choiceOf("titles", "Titles", &Theme::titles),
        choiceOf("fields", "Fields", &Theme::fields),
        choiceOf("borderStyle", "Border style", &Theme::borderStyle),
        choiceOf("borders", "Borders", &Theme::borders),
        choiceOf("shadows", "Shadows", &Theme::shadows),
        choiceOf("shadowColor", "Shadow color", &Theme::shadowColor),
        choiceOf("iconWeight", "Icons", &Theme::iconWeight),
        choiceOf("backdrop", "Moving background", &Theme::backdrop),
        choiceOf("backdropSpeed", "Speed", &Theme::backdropSpeed),
        choiceOf("living", "Living accent", &Theme::living),
        choiceOf("pattern", "Pattern", &Theme::pattern),
        choiceOf("wallpaperGradient", "Shape", &Theme::wallpaperGradient),
        choiceOf("wallpaperMotion", "Motion", &Theme::wallpaperMotion),
        choiceOf("pictureFit", "Fit", &Theme::pictureFit),
        choiceOf("names", "Names", &Theme::names),
        choiceOf("avatars", "Pictures", &Theme::avatars),
        choiceOf("avatarRing", "Ring", &Theme::avatarRing),
        choiceOf("messages", "Messages", &Theme::messages),
    };
    return table;
}

const std::vector<Switch>& switches()
{
    // Switches need no read or write functions, because each field is a plain bool reached through
    // its member pointer.
    static const std::vector<Switch> table{
        {"caps", "Section headings in capitals", &Theme::caps},
        {"textGlow", "Titles glow", &Theme::textGlow},
        {"glow", "Accent glow on main buttons and the selected row", &Theme::glow},
        {"dividers", "Lines between the list, details, and quote", &Theme::dividers},
        {"lift", "Cards and rows rise under the pointer", &Theme::lift},
        {"glass", "Frosted glass panes", &Theme::glass},
        {"grain", "Grain", &Theme::grain},
        {"vignette", "Vignette", &Theme::vignette},
        {"spotlight", "Spotlight under the pointer", &Theme::spotlight},
        {"pulse", "Unread markers pulse", &Theme::pulse},
    };
    return table;
}

const std::vector<Slider>& sliders()
{
    using namespace ThemeEditorRules;
    // Ranges and steps match those Theme::normalized applies, so a value set here survives being
    // saved and read again; change both together. The angle ends at 345 because the next step,
    // 360, wraps to 0 there.
    static const std::vector<Slider> table{
        stepSlider("gradientAngle", "Gradient angle", &Theme::gradientAngle, 0, 345, 15, angleText),
        stepSlider("gradientShift", "Hue shift", &Theme::gradientShift, -90, 90, 15, shiftText),
        stepSlider("panelOpacity", "Panes", &Theme::panelOpacity, 0.5, 1, 0.05,
                   [](double value) { return percentText(value, " solid"); }),
        stepSlider("wallpaperStrength", "Strength", &Theme::wallpaperStrength, 0.05, 1, 0.05,
                   [](double value) { return percentText(value, ""); }),
        {"roundness", "Corners", &Theme::roundness, 0, 2, 0.25, cornersText, snappedCorners},
    };
    return table;
}

// The three lookups return null for an unknown name, so callers must test the result. A found
// pointer stays valid because its table is static and constant.
const Choice* choice(std::string_view field) { return byField(choices(), field); }
const Switch* switchField(std::string_view field) { return byField(switches(), field); }
const Slider* slider(std::string_view field) { return byField(sliders(), field); }

}  // namespace tarnel::ThemeEditorFields
