#include "app/models/appearance/ThemeEditorModel.h"

#include "app/models/appearance/ThemeStore.h"
#include "app/platform/QtText.h"
#include "core/theme/ThemeEditorRules.h"

// The colour rows of the look being edited, as the editor's colour sections draw them.
namespace tarnel {

QVariantList ThemeEditorModel::builtColorRows(const Theme& theme) const
{
    QVariantList rows;
    const ThemePalette& palette = theme.palette(scheme_);
    for (const ThemeColorKey key : allThemeColorKeys) {
        const auto contrast = ThemeEditorRules::contrastLabel(key, palette);
        rows.append(QVariantMap{{QStringLiteral("key"), qtText(rawValue(key))},
                                {QStringLiteral("label"), qtText(label(key))},
                                {QStringLiteral("hint"), qtText(hint(key))},
                                {QStringLiteral("value"), qtText(palette[key])},
                                {QStringLiteral("ratio"), qtText(contrast.text)},
                                {QStringLiteral("passes"), contrast.passes},
                                {QStringLiteral("tooltip"), qtText(contrast.tooltip)}});
    }
    return rows;
}

QVariantList ThemeEditorModel::builtExtraRows(const Theme& theme) const
{
    QVariantList rows;
    const ThemePalette& palette = theme.palette(scheme_);
    for (const ThemeExtraColorKey key : allThemeExtraColorKeys) {
        const bool set = palette.extra(key).has_value();
        QVariantMap row{{QStringLiteral("key"), qtText(rawValue(key))},
                        {QStringLiteral("label"), qtText(label(key))},
                        {QStringLiteral("hint"),
                         set ? qtText(hint(key)) : QStringLiteral("Automatic: ") + qtText(automaticDescription(key))},
                        {QStringLiteral("value"), qtText(palette.color(key, scheme_))},
                        {QStringLiteral("isSet"), set},
                        {QStringLiteral("hasRatio"), false}};
        if (const auto contrast = ThemeEditorRules::contrastLabel(key, palette, scheme_)) {
            row.insert(QStringLiteral("hasRatio"), true);
            row.insert(QStringLiteral("ratio"), qtText(contrast->text));
            row.insert(QStringLiteral("passes"), contrast->passes);
            row.insert(QStringLiteral("tooltip"), qtText(contrast->tooltip));
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace tarnel
