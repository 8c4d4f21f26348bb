/*
 * Builds the row lists for the base and the extra colours from the palette of the scheme being
 * edited. `ThemeEditorModel::refresh` calls both builders and compares their result with the rows
 * it keeps, so they only read the theme and hold no state. Texts and contrast verdicts come from
 * the core theme rules; the colour to paint comes from `wellColor`, which reads the same hex that
 * the row shows as its value.
 */
#include "app/models/appearance/ThemeEditorModel.h"

#include "app/models/appearance/ThemeStore.h"
#include "app/platform/QtText.h"
#include "core/theme/ThemeColor.h"
#include "core/theme/ThemeEditorRules.h"

#include <cmath>

// The colour rows of the look being edited, as the editor's colour sections draw them. Without a
// draft each row still comes, with its key, label and hint, so the sections keep their rows.
namespace tarnel {

namespace {

// Alpha is parsed as a fraction and rounded to a byte: 0.5 gives 127.5, which becomes 128. Text
// that doesn't parse gives an invalid QColor.
QColor wellColor(std::string_view hex)
{
    const auto parsed = ThemeColor::parseAlpha(hex);
    if (!parsed) return {};
    return QColor(static_cast<int>(parsed->color.r), static_cast<int>(parsed->color.g), static_cast<int>(parsed->color.b),
                  static_cast<int>(std::lround(parsed->alpha * 255)));
}

}  // namespace

QList<ThemeColorRow> ThemeEditorModel::builtColorRows(const Theme* theme) const
{
    QList<ThemeColorRow> rows;
    for (const ThemeColorKey key : allThemeColorKeys) {
        ThemeColorRow row{.key = qtText(rawValue(key)), .label = qtText(label(key)), .hint = qtText(hint(key))};
        if (theme) {
            const ThemePalette& palette = theme->palette(scheme_);
            const auto contrast = ThemeEditorRules::contrastLabel(key, palette);
            row.value = qtText(palette[key]);
            row.color = wellColor(palette[key]);
            row.hasRatio = true;
            row.ratio = qtText(contrast.text);
            row.passes = contrast.passes;
            row.tooltip = qtText(contrast.tooltip);
        }
        rows.append(row);
    }
    return rows;
}

QList<ThemeColorRow> ThemeEditorModel::builtExtraRows(const Theme* theme) const
{
    QList<ThemeColorRow> rows;
    for (const ThemeExtraColorKey key : allThemeExtraColorKeys) {
        ThemeColorRow row{
            .key = qtText(rawValue(key)), .label = qtText(label(key)), .hint = qtText(hint(key)), .isSet = false};
        if (theme) {
            const ThemePalette& palette = theme->palette(scheme_);
            // `extra` tells only whether the palette holds its own value, while `color` below also
            // resolves an automatic one, which is why it needs the scheme.
            row.isSet = palette.extra(key).has_value();
            if (!row.isSet) row.hint = QStringLiteral("Automatic: ") + qtText(automaticDescription(key));
            const std::string value = palette.color(key, scheme_);
            row.value = qtText(value);
            row.color = wellColor(value);
            // An extra colour may have no contrast to show; its row then keeps `hasRatio` false
            // and `passes` true.
            if (const auto contrast = ThemeEditorRules::contrastLabel(key, palette, scheme_)) {
                row.hasRatio = true;
                row.ratio = qtText(contrast->text);
                row.passes = contrast->passes;
                row.tooltip = qtText(contrast->tooltip);
            }
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace tarnel
