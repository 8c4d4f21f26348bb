/*
 * Turns a constant table of rows into finished Theme objects, once, on the first call that needs
 * them. Each row gets its two palettes, is written out as JSON members, has its looks laid over
 * those members, and is read back through normalization before the exact palettes are put in place
 * again. The list starts with the default theme and then follows the table, and lookup by id walks
 * that same list. A row that can't be split stops the program when the list is built, not when the
 * table is compiled.
 */
#include "core/theme/Theme.h"

#include "core/theme/ThemeJSON.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace tarnel {

namespace {

// One built-in theme. Palettes left empty are generated from the button colour at the tints
// given, then carry the accents and the button of the gallery's table.
struct PresetRow {
    // The text that Theme::preset compares with, prefix included. Keep it unique: with two equal
    // ids the lookup returns the earlier row, and the later one can be reached only through the
    // full list.
    std::string_view id;
    // Passes through the JSON round trip with the id and the description, and unlike the palettes
    // it isn't restored from the row afterwards.
    std::string_view name;
    std::string_view description;
    // Has two jobs in a generated palette: it is the seed for the grounds and the text colours,
    // and it is written back unchanged as the button of both looks. Where a palette is written
    // out, the button comes from that text instead. High Contrast shows the difference: its dark
    // button is #8fd3ff, while this field holds #0b46c8.
    std::string_view button;
    // Replaces the accent that generation derives from the button colour, and is read only when
    // the light palette is empty. It is used exactly as written, without the push for contrast
    // that the generated accent gets, so a new value has to be readable on the light grounds by
    // itself.
    std::string_view lightAccent;
    // The counterpart for the dark look, read only when the dark palette is empty. It has to stand
    // out from dark grounds, so it is usually the lighter of the two: Maple has #865900 for light
    // and #e7ab51 for dark.
    std::string_view darkAccent;
    // How strongly the grounds take up the button's hue, from 0 to 1. At 0, as in Graphite, the
    // grounds are gray. At 0.5 a strongly coloured button gives a base chroma of 0.025, of which
    // the light background takes 0.6, or 0.015.
    double lightTint;
    // Kept apart from the light tint because the same number works more strongly here: the dark
    // grounds take the whole base chroma, the light ones 0.3 to 0.7 of it.
    double darkTint;
    // Eleven colours in the order of ThemeColorKey, separated by spaces, or empty to have the
    // palette generated. Changing the order of that enumeration would give these colours other
    // roles without any error in the table.
    std::string_view light;
    // Tested separately from the light palette, so a row may write out one look and leave the
    // other to be generated.
    std::string_view dark;
    // The fields that differ from a new theme's, as "key value" pairs separated by commas.
    std::string_view looks;
};

// clang-format off
constexpr std::array<PresetRow, 53> presetRows{{
    {"preset:shaker-white", "Shaker White",
     "Crisp white and soft gray with a slate-blue accent.",
     "#2f4a6d", "#2f4a6d", "#9bbae3", 0.5, 0.5,
     "#f7f7f7 #f1f1f1 #fdfdfd #1f1f1f #696969 #2f4a6d #2f4a6d #ffffff #965800 #af2c22 #0a7e3a",
     "#262626 #202020 #2e2e2e #ebebeb #b1b1b1 #9bbae3 #2f4a6d #ffffff #feb263 #ff7f6f #75d78d",
     "roundness 1.25, buttons flat"},
    {"preset:maple", "Maple",
     "Honey maple with golden accents and rounded type.",
     "#c58b2c", "#865900", "#e7ab51", 0.5, 0.5,
     "",
     "",
     "font rounded, roundness 1.5"},
    {"preset:sage", "Sage",
     "Muted sage green on warm neutrals, soft and roomy.",
     "#597954", "#4e6d49", "#a0c39b", 0.5, 0.5,
     "",
     "",
     "font rounded, roundness 1.5, density spacious"},
    {"preset:walnut", "Walnut",
     "Rich walnut browns with a serif face.",
     "#7b4a2a", "#7b4a2a", "#e1a987", 0.5, 0.5,
     "",
     "",
     "font serif, roundness 0.75"},
    {"preset:espresso", "Espresso",
     "Dark coffee tones with a caramel accent.",
     "#a56210", "#8f5200", "#eea660", 0.5, 0.5,
     "",
     "",
     "font serif"},
    {"preset:cherry", "Cherry",
     "Cherry-wood red on soft neutrals.",
     "#9b2335", "#9b2335", "#ff9498", 0.5, 0.5,
     "",
     "",
     ""},
    {"preset:navy-brass", "Navy & Brass",
     "Deep navy with brass highlights.",
     "#1f3a68", "#7a5a14", "#dcb65c", 0.5, 0.5,
     "",
     "",
     ""},
    {"preset:graphite", "Graphite",
     "Quiet neutral grays, compact and flat.",
     "#4b5563", "#4b5563", "#adb8c9", 0, 0,
     "",
     "",
     "roundness 0.5, density compact, buttons flat"},
    {"preset:midnight", "Midnight",
     "Deep indigo with a glowing accent.",
     "#5665f8", "#424adb", "#a0b2ff", 0.5, 0.5,
     "",
     "",
     "roundness 1.25, glow true"},
    {"preset:blueprint", "Blueprint",
     "Drafting-table blue with monospaced type and square corners.",
     "#1f6feb", "#0059d3", "#8db8ff", 0.5, 0.5,
     "",
     "",
     "font mono, roundness 0.25, borderStyle dashed"},
    {"preset:high-contrast", "High Contrast",
     "Black and white with the strongest contrast.",
     "#0b46c8", "#0b46c8", "#8fd3ff", 0.5, 0.5,
     "#ffffff #f0f0f0 #ffffff #000000 #3d3d3d #0b46c8 #0b46c8 #ffffff #7a3c00 #a3000b #00561d",
     "#000000 #0d0d0d #161616 #ffffff #d4d4d4 #8fd3ff #8fd3ff #000000 #ffcc66 #ff9b9b #7df0a0",
     "roundness 0.5, buttons flat, selection outline, borders strong, shadows none"},
    {"preset:monochrome", "Monochrome",
     "Black and white, flat and quiet, the Planwright's own look.",
     "#000000", "#171717", "#f5f5f5", 0.5, 0.5,
     "#ffffff #f5f5f5 #ffffff #171717 #666666 #171717 #000000 #ffffff #806127 #b83838 #246459",
     "#202020 #2c2c2c #202020 #f5f5f5 #b3b3b3 #f5f5f5 #f5f5f5 #171717 #e6bc67 #ff9090 #7fd1c0",
     "buttons flat, checks switch, selection outline, shadows none"},
    {"preset:aurora", "Aurora",
     "Violet glass over a slow aurora, always dark.",
     "#7755f8", "#6239dc", "#b1acff", 0.5, 0.5,
     "#f6f6ff #efefff #fdfdff #1f1e25 #686870 #6239dc #7755f8 #ffffff #965800 #af2c22 #0a7e3a",
     "#25233b #1f1d35 #2c2a43 #eaeaf3 #b0b0b9 #b1acff #7755f8 #ffffff #feb263 #ff7f6f #75d78d",
     "roundness 1.25, glow true, base dark, gradientAngle 135, gradientShift 60, titles gradient, textGlow true, shadowColor accent, lift true, glass true, panelOpacity 0.8, spotlight true, living breathe, backdrop aurora"},
    {"preset:linen", "Linen",
     "Woven linen with a serif face and stitched edges.",
     "#8a6a3b", "#7c5d2e", "#d4b180", 0.5, 0.5,
     "#fef5ea #faf0e2 #fffdfa #231f19 #6d6861 #7c5d2e #8a6a3b #ffffff #965800 #af2c22 #0a7e3a",
     "#2f2415 #291e10 #372c1d #f0eae3 #b6b0a9 #d4b180 #8a6a3b #ffffff #feb263 #ff7f6f #75d78d",
     "font serif, caps false, buttons flat, tracking wide, headingWeight bold, lineSpacing relaxed, fields underline, borderStyle dashed, dividers false, panelOpacity 0.9, grain true, wallpaper pattern, pattern crosses, wallpaperStrength 0.25"},
    {"preset:sunset", "Sunset",
     "Coral and amber in a drifting gradient.",
     "#cd4126", "#b32606", "#ff9781", 0.5, 0.5,
     "#fff4f1 #ffece8 #fffdfc #251d1c #706764 #b32606 #cd4126 #ffffff #965800 #af2c22 #0a7e3a",
     "#36201b #2f1a16 #3e2722 #f3e8e6 #b8aeac #ff9781 #cd4126 #ffffff #feb263 #ff7f6f #75d78d",
     "font rounded, roundness 1.5, header gradient, gradientAngle 90, gradientShift 45, titles gradient, fields outlined, shadowColor accent, lift true, panelOpacity 0.85, vignette true, wallpaper gradient, wallpaperGradient radial, wallpaperMotion drift, wallpaperStrength 0.45"},
    {"preset:neon", "Neon",
     "Electric cyan on deep teal, glowing under a starfield, always dark.",
     "#00dcf5", "#00707e", "#00e5ff", 0.5, 0.5,
     "",
     "",
     "base dark, roundness 1.25, backdrop stars, glow true, textGlow true"},
    {"preset:synthwave", "Synthwave",
     "Hot pink fading to orange over a glowing mesh, retro and always dark.",
     "#df0099", "#b00078", "#ff8bc9", 0.5, 0.5,
     "",
     "",
     "base dark, font mono, roundness 0.5, backdrop mesh, wallpaper gradient, wallpaperGradient linear, wallpaperMotion breathe, wallpaperStrength 0.4, glow true, header gradient, titles gradient"},
    {"preset:deep-sea", "Deep Sea",
     "Ocean blue and teal under rolling waves of glass, always dark.",
     "#286fe1", "#115bcc", "#8db8ff", 0.5, 0.5,
     "",
     "",
     "base dark, roundness 1.5, backdrop waves, backdropSpeed slow, wallpaper gradient, wallpaperGradient radial, wallpaperMotion drift, wallpaperStrength 0.35, glass true, panelOpacity 0.85"},
    {"preset:ember", "Ember",
     "Molten orange turning to red, a slowly turning glow, always dark.",
     "#ff6a00", "#a34000", "#ff996b", 0.5, 0.5,
     "",
     "",
     "base dark, font serif, wallpaper gradient, wallpaperGradient conic, wallpaperMotion turn, wallpaperStrength 0.4, glow true, living breathe"},
    {"preset:candy", "Candy",
     "Bubblegum pink to periwinkle on polka dots, round and bright, always light.",
     "#db2685", "#b30068", "#ff8ebc", 0.5, 0.5,
     "",
     "",
     "base light, font rounded, roundness 2, wallpaper pattern, pattern dots, wallpaperStrength 0.3"},
    {"preset:arctic", "Arctic",
     "Ice blue and frosted glass under falling snow.",
     "#0ea5e9", "#006b9a", "#5cc3ff", 0.5, 0.5,
     "",
     "",
     "roundness 1.5, backdrop snow, backdropSpeed slow, wallpaper gradient, wallpaperGradient linear, wallpaperMotion drift, wallpaperStrength 0.3, glass true, panelOpacity 0.85"},
    {"preset:cyberpunk", "Cyberpunk",
     "Acid yellow on night-city black, square and glitching, always dark.",
     "#c7cf00", "#656900", "#f5ff00", 0.5, 0.5,
     "#f7f8eb #f1f3e3 #fdfef7 #1f2019 #696a62 #656900 #c7cf00 #000000 #965800 #af2c22 #0a7e3a",
     "#262817 #202211 #2e2f1e #ebece3 #b1b2a9 #f5ff00 #c7cf00 #000000 #feb263 #ff7f6f #75d78d",
     "font mono, roundness 0, buttons flat, glow true, base dark, tracking wide, headingWeight heavy, gradientShift 90, titles gradient, textGlow true, borderStyle dashed, shadowColor accent, vignette true, living hue, iconWeight bold, wallpaper pattern, pattern grid, wallpaperStrength 0.3"},
    {"preset:vaporwave", "Vaporwave",
     "Lavender and pink in a turning conic haze, soft grain, always dark.",
     "#a04ce3", "#842ac3", "#ce9eff", 0.5, 0.5,
     "",
     "",
     "base dark, font rounded, roundness 1.5, wallpaper gradient, wallpaperGradient conic, wallpaperMotion turn, wallpaperStrength 0.45, grain true"},
    {"preset:galaxy", "Galaxy",
     "Violet glass over a fast starfield and a breathing nebula, always dark.",
     "#8555ef", "#6e38d1", "#baa8ff", 0.5, 0.5,
     "",
     "",
     "base dark, roundness 1.25, backdrop stars, backdropSpeed fast, wallpaper gradient, wallpaperGradient radial, wallpaperMotion breathe, wallpaperStrength 0.4, glass true, panelOpacity 0.8"},
    {"preset:nebula", "Nebula",
     "Magenta clouds drifting into violet, frosted panes, always dark.",
     "#d63187", "#b3006a", "#ff8dbd", 0.5, 0.5,
     "",
     "",
     "base dark, roundness 1.5, backdrop aurora, glass true, panelOpacity 0.85"},
    {"preset:northern-lights", "Northern Lights",
     "Green and teal ribbons over a slow aurora, always dark.",
     "#22c55e", "#007833", "#40d870", 0.5, 0.5,
     "",
     "",
     "base dark, roundness 1.25, backdrop aurora, backdropSpeed slow"},
    {"preset:matrix", "Matrix",
     "Phosphor green on black, monospaced, glowing, always dark.",
     "#00ec3b", "#007919", "#00ff41", 0.5, 0.5,
     "",
     "",
     "base dark, font mono, roundness 0, wallpaper pattern, pattern grid, wallpaperStrength 0.2, glow true, textGlow true"},
    {"preset:lava-lamp", "Lava Lamp",
     "Orange blobs churning into red, very round, always dark.",
     "#d73100", "#b32700", "#ff977f", 0.5, 0.5,
     "",
     "",
     "base dark, font rounded, roundness 2, backdrop mesh, backdropSpeed fast"},
    {"preset:volcano", "Volcano",
     "Crimson heat breathing through the dark, grain and a deep vignette, always dark.",
     "#dc2626", "#bc0010", "#ff968a", 0.5, 0.5,
     "",
     "",
     "base dark, font serif, wallpaper gradient, wallpaperGradient radial, wallpaperMotion breathe, wallpaperStrength 0.45, grain true, vignette true"},
    {"preset:midnight-jazz", "Midnight Jazz",
     "Smoky gold on deep night, serif type, a spotlight, always dark.",
     "#f5ba17", "#7e5d00", "#fbbf24", 0.5, 0.5,
     "",
     "",
     "base dark, font serif, wallpaper pattern, pattern diagonal, wallpaperStrength 0.15, spotlight true"},
    {"preset:royal-velvet", "Royal Velvet",
     "Plum velvet with a regal glow and serif type, always dark.",
     "#a21caf", "#9c11a9", "#f484ff", 0.5, 0.5,
     "",
     "",
     "base dark, font serif, glow true"},
    {"preset:emerald-city", "Emerald City",
     "Jewel green glass over a shimmering mesh, always dark.",
     "#10b981", "#007650", "#42d49b", 0.5, 0.5,
     "",
     "",
     "base dark, roundness 1.25, backdrop mesh, glass true, panelOpacity 0.85"},
    {"preset:toxic", "Toxic",
     "Radioactive lime that cycles and glows, always dark.",
     "#84cc16", "#467200", "#88d01f", 0.5, 0.5,
     "",
     "",
     "base dark, font mono, roundness 0.5, wallpaper pattern, pattern crosses, wallpaperStrength 0.25, glow true, living hue"},
    {"preset:blood-moon", "Blood Moon",
     "Deep red under slow stars, serif type and heavy shadow, always dark.",
     "#b91c1c", "#b7191a", "#ff9689", 0.5, 0.5,
     "",
     "",
     "base dark, font serif, backdrop stars, backdropSpeed slow, shadows strong"},
    {"preset:abyss", "Abyss",
     "Bioluminescent teal rising from the deep, always dark.",
     "#007e9b", "#006e89", "#59c7ea", 0.5, 0.5,
     "",
     "",
     "base dark, roundness 1.5, backdrop waves, backdropSpeed slow, living breathe"},
    {"preset:thunderstorm", "Thunderstorm",
     "Indigo storm clouds and driving rain, always dark.",
     "#5e60ea", "#4d4ad3", "#a5b1ff", 0.5, 0.5,
     "",
     "",
     "base dark, backdrop snow, backdropSpeed fast, wallpaper gradient, wallpaperGradient linear, wallpaperMotion breathe, wallpaperStrength 0.3"},
    {"preset:gold-rush", "Gold Rush",
     "Burnished gold and brass with pinstripes, always dark.",
     "#eab308", "#7d5e00", "#eab308", 0.5, 0.5,
     "",
     "",
     "base dark, font serif, wallpaper pattern, pattern diagonal, wallpaperStrength 0.2"},
    {"preset:hologram", "Hologram",
     "Iridescent cyan shifting through every hue, light or dark.",
     "#22d3ee", "#007080", "#22d3ee", 0.5, 0.5,
     "",
     "",
     "roundness 1.5, backdrop mesh, backdropSpeed slow, living hue"},
    {"preset:plasma", "Plasma",
     "Fuchsia energy cycling hues over a fast mesh, always dark.",
     "#be22d4", "#9c00b0", "#ef88ff", 0.5, 0.5,
     "",
     "",
     "base dark, roundness 1.25, backdrop mesh, backdropSpeed fast, living hue"},
    {"preset:firefly", "Firefly",
     "Warm sparks drifting through a summer night, always dark.",
     "#ebbf00", "#786000", "#facc15", 0.5, 0.5,
     "",
     "",
     "base dark, font rounded, roundness 1.5, backdrop stars, backdropSpeed slow"},
    {"preset:obsidian", "Obsidian",
     "Glossy black glass with a violet edge, always dark.",
     "#7c3aed", "#7128de", "#baa8ff", 0.5, 0.5,
     "",
     "",
     "base dark, roundness 1.25, wallpaper gradient, wallpaperGradient radial, wallpaperStrength 0.25, glass true, panelOpacity 0.9"},
    {"preset:sherbet", "Sherbet",
     "Orange to raspberry on polka dots, round and sunny, always light.",
     "#fb923c", "#964d00", "#ff9b4e", 0.5, 0.5,
     "",
     "",
     "base light, font rounded, roundness 2, wallpaper pattern, pattern dots, wallpaperStrength 0.3"},
    {"preset:lemonade", "Lemonade",
     "Lemon and lime stripes, fresh and round, always light.",
     "#eab308", "#7d5e00", "#eab308", 0.5, 0.5,
     "",
     "",
     "base light, font rounded, roundness 1.75, wallpaper pattern, pattern diagonal, wallpaperStrength 0.25"},
    {"preset:mint-chip", "Mint Chip",
     "Cool mint with chocolate chips, roomy and round, always light.",
     "#10b981", "#007650", "#42d49b", 0.5, 0.5,
     "",
     "",
     "base light, font rounded, roundness 1.75, wallpaper pattern, pattern dots, wallpaperStrength 0.35, density spacious"},
    {"preset:cotton-candy", "Cotton Candy",
     "Pink spun into sky blue on drifting glass, always light.",
     "#f472b6", "#a62871", "#ff8bc6", 0.5, 0.5,
     "",
     "",
     "base light, font rounded, roundness 2, wallpaper gradient, wallpaperGradient linear, wallpaperMotion drift, wallpaperStrength 0.45, glass true, panelOpacity 0.9"},
    {"preset:tropical", "Tropical",
     "Lagoon cyan turning to palm green in a sunny swirl, always light.",
     "#06b6d4", "#006f83", "#37cbea", 0.5, 0.5,
     "",
     "",
     "base light, font rounded, roundness 1.5, wallpaper gradient, wallpaperGradient conic, wallpaperMotion turn, wallpaperStrength 0.35"},
    {"preset:sakura", "Sakura",
     "Cherry-blossom pink with petals drifting down, serif type.",
     "#d63187", "#b3006a", "#ff8dbd", 0.5, 0.5,
     "",
     "",
     "font serif, roundness 1.5, backdrop snow, backdropSpeed slow"},
    {"preset:citrus-pop", "Citrus Pop",
     "Tangerine and lemon, punchy outlines and lift, always light.",
     "#f97316", "#9f4400", "#ff9a65", 0.5, 0.5,
     "",
     "",
     "base light, roundness 1.25, buttons outline, lift true"},
    {"preset:watercolor", "Watercolor",
     "Soft blue washes bleeding into violet, grainy paper, always light.",
     "#60a5fa", "#1c63b2", "#84bbff", 0.5, 0.5,
     "",
     "",
     "base light, font serif, backdrop mesh, backdropSpeed slow, grain true"},
    {"preset:pop-art", "Pop Art",
     "Comic-book red with halftone dots and heavy outlines, always light.",
     "#d92c32", "#bc001b", "#ff958d", 0.5, 0.5,
     "",
     "",
     "base light, roundness 0, wallpaper pattern, pattern dots, wallpaperStrength 0.5, buttons outline, borders strong"},
    {"preset:peacock", "Peacock",
     "Teal feathers shimmering into sapphire under an aurora.",
     "#008076", "#00736a", "#5ecdc0", 0.5, 0.5,
     "",
     "",
     "roundness 1.25, backdrop aurora, backdropSpeed slow"},
    {"preset:dreamscape", "Dreamscape",
     "Periwinkle haze and floating glass, round and dreamy.",
     "#818cf8", "#5054bb", "#a5b1ff", 0.5, 0.5,
     "",
     "",
     "font rounded, roundness 2, backdrop aurora, glass true, lift true, panelOpacity 0.9"},
    {"preset:sunrise", "Sunrise",
     "Amber light spreading into rose across the sky.",
     "#f59e0b", "#8a5600", "#f9a217", 0.5, 0.5,
     "",
     "",
     "wallpaper gradient, wallpaperGradient radial, wallpaperMotion drift, wallpaperStrength 0.45"},
}};
// clang-format on

ThemeJSON lookValue(std::string_view text)
{
    // The value's spelling alone decides its JSON type: "true" becomes a boolean, "0.75" a number
    // and "rounded" a string. The two words are compared exactly, so "True" would end up as a
    // string.
    if (text == "true") return ThemeJSON::fromBool(true);
    if (text == "false") return ThemeJSON::fromBool(false);
    double number = 0;
    // from_chars ignores the locale, so the decimal sign is a point on every system. It skips no
    // leading space and takes no plus sign, so a value with two spaces before it stays a string.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text. For "2x" parsing succeeds with 2 but stops before the
    // x, so the value stays a string. Words such as "inf" and "nan" do parse in full, and can't be
    // used here as plain strings.
    if (error == std::errc() && end == text.data() + text.size()) return ThemeJSON::fromNumber(number);
    // An empty value also arrives here, because from_chars reports an error for it; a pair that
    // ends right after its space therefore gives an empty string.
    return ThemeJSON::fromString(std::string(text));
}

// Takes a written palette as it is, or generates one and puts the table's accent and button over
// it. Maple has no palette text, so its light look is generated from #c58b2c at tint 0.5 and then
// gets the accent #865900.
ThemePalette presetPalette(const PresetRow& row, ThemeScheme scheme)
{
    const bool dark = scheme == ThemeScheme::dark;
    const std::string_view text = dark ? row.dark : row.light;
    // Returning here keeps the row's accent and button fields away from a written palette, whose
    // text already contains both.
    if (!text.empty()) return ThemePalette(text);
    // The seed is the button, not the accent, so the grounds share the button's hue. Navy & Brass
    // thus has blue-tinted grounds under a brass accent.
    ThemePalette palette = Theme::paletteFromAccent(row.button, scheme, dark ? row.darkTint : row.lightTint);
    // Has to follow the generation, which fills in an accent of its own derived from the button.
    palette.accent = dark ? row.darkAccent : row.lightAccent;
    // Generation may have clamped the button's lightness and pushed it against its label, so the
    // table's exact colour is put back. buttonText stays as it was chosen for the generated
    // button; after changing a row's button, Theme::issues tells whether the pair still reaches
    // its minimum.
    palette.button = row.button;
    return palette;
}

// The looks go through normalization like any theme read from JSON, so they land on their steps.
Theme presetTheme(const PresetRow& row)
{
    // Serves twice: its JSON is the base that the looks are laid over, and its palettes are the
    // exact ones copied back at the end. It must stay unchanged in between.
    const Theme plain(std::string(row.id), std::string(row.name), std::string(row.description),
                      presetPalette(row, ThemeScheme::light), presetPalette(row, ThemeScheme::dark));
    // Starting from the complete members of a new theme means that a row names only what differs;
    // whatever it leaves out keeps the new theme's value. The members are copied because the JSON
    // value they come from is a temporary that is gone after this statement.
    ThemeJSON::Object members = *plain.json(true).object();
    std::string_view looks = row.looks;
    // A row without looks, such as Cherry, skips the loop and keeps the plain theme's members.
    // Each pass removes at least one character, so the loop ends.
    while (!looks.empty()) {
        // Without a comma, find returns npos, the largest possible value, and the minimum turns it
        // into the end of the text. The last pair needs no comma of its own that way.
        const std::size_t comma = std::min(looks.find(','), looks.size());
        std::string_view pair = looks.substr(0, comma);
        // Drops the pair and its comma. After the last pair, comma + 1 lies one past the end, and
        // removing more than the view holds is undefined, hence the minimum. With "font serif,
        // roundness 0.75" the first pass drops 11 characters and leaves 15; the second finds no
        // comma and drops min(16, 15) = 15.
        looks.remove_prefix(std::min(comma + 1, looks.size()));
        while (pair.starts_with(' ')) pair.remove_prefix(1);
        // The first space splits key from value, and later spaces would belong to the value. That
        // is why the leading spaces have to be removed first: with one left in place, the key
        // would be empty.
        const std::size_t space = pair.find(' ');
        // A word without a value stops here, and so does the empty pair left by a doubled comma. A
        // single comma at the very end does not, as nothing remains after it and the loop is over.
        if (space == std::string_view::npos) std::abort();  // a malformed row is a bug
        // Assigns over an existing member, since the plain theme may already have one under this
        // key and a plain insert would keep the old value. If a row names a key twice, the later
        // pair wins. The key's spelling isn't checked here.
        members.insert_or_assign(std::string(pair.substr(0, space)), lookValue(pair.substr(space + 1)));
    }
    // The result is dereferenced without a test, so a row must produce members that normalization
    // accepts. The members are moved from and must not be used after this.
    Theme theme = *Theme::normalized(ThemeJSON::fromObject(std::move(members)));
    // Normalization rebuilds palettes from their colours; the table's palettes are already exact.
    theme.light = plain.light;
    // With both palettes replaced, the row's looks can't change the main colours or the extras:
    // whatever normalization made of them is dropped.
    theme.dark = plain.dark;
    return theme;
}

}  // namespace

// Built on the first call and then kept until the program ends, so the reference, and pointers to
// the themes in it, stay valid between calls. The language guarantees that only one thread runs
// the initialization while others wait for it.
const std::vector<Theme>& Theme::presets()
{
    // The lambda is called on the spot, which lets the finished list be const although it is
    // filled step by step.
    static const std::vector<Theme> themes = [] {
        // The default theme takes index 0, so each table row sits one place later in the list than
        // in the table: Shaker White is at 1.
        std::vector<Theme> list{defaultTheme()};
        // Room for 53 rows and the default theme, 54 in all, so that adding the rows doesn't move
        // the themes already built.
        list.reserve(presetRows.size() + 1);
        for (const auto& row : presetRows) list.push_back(presetTheme(row));
        return list;
    }();
    return themes;
}

// Looks through the default theme as well as the table. The pointer leads into the shared list, so
// the caller must not delete it, and a changed version of the theme needs a copy.
const Theme* Theme::preset(std::string_view id)
{
    for (const auto& theme : presets()) {
        // The comparison is exact: "preset:maple" is found, "maple" and "Preset:Maple" are not.
        if (theme.id == id) return &theme;
    }
    // An unknown id is an ordinary outcome, not an error, so callers have to test for null before
    // they use the result.
    return nullptr;
}

}  // namespace tarnel
