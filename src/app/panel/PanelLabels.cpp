/*
 * Hands the core's enums and texts to QML as strings, lists and maps. The two mode lists and the
 * lookup by raw text build their maps in modeEntry, so a mode has the same keys wherever QML meets
 * it; the filter and basis lists share optionsOf.
 */
#include "app/panel/PanelLabels.h"

#include "app/panel/OfferedModes.h"
#include "app/platform/QtText.h"
#include "core/catalog/CatalogAssemblyFilter.h"
#include "core/catalog/CatalogCategoryFilter.h"
#include "core/catalog/StockBasis.h"
#include "core/documents/SearchModeTexts.h"
#include "core/help/HelpLibrary.h"
#include "core/shell/BuildLabel.h"
#include "core/shell/BuildVersion.h"
#include "core/shell/DesignShortcut.h"

#include <QStringList>

namespace tarnel {

namespace {

// `title` and `rawValue` are picked by overload on the element's type, so one body serves the
// three lists.
template <class Options>
QVariantList optionsOf(const Options& all)
{
    QVariantList options;
    for (const auto option : all)
        options.append(QVariantMap{{QStringLiteral("title"), qtText(title(option))},
                                   {QStringLiteral("value"), qtText(rawValue(option))}});
    return options;
}

QVariantMap modeEntry(SearchMode mode)
{
    return {{QStringLiteral("value"), qtText(rawValue(mode))},
            {QStringLiteral("title"), qtText(title(mode))},
            {QStringLiteral("shortcut"), QString::fromStdString(shortcutHint(mode))},
            {QStringLiteral("placeholder"), qtText(placeholder(mode))},
            {QStringLiteral("symbol"), qtText(symbol(mode))}};
}

}  // namespace

QString PanelLabels::buildLabel()
{
    // Built on the first call and kept; the property is CONSTANT, so its value must not change
    // later.
    static const QString label =
        QString::fromStdString(BuildLabel::make(BuildVersion::number(), BuildVersion::revision()));
    return label;
}

QVariantList PanelLabels::modes()
{
    QVariantList modes;
    for (const SearchMode mode : allSearchModes) modes.append(modeEntry(mode));
    return modes;
}

QVariantList PanelLabels::offeredModes()
{
    QVariantList modes;
    for (const SearchMode mode : offeredSearchModes) modes.append(modeEntry(mode));
    return modes;
}

QVariantList PanelLabels::categoryOptions() { return optionsOf(allCatalogCategoryFilters); }
QVariantList PanelLabels::assemblyOptions() { return optionsOf(allCatalogAssemblyFilters); }
QVariantList PanelLabels::basisOptions() { return optionsOf(allStockBases); }

QString PanelLabels::key(const QString& designKeys)
{
    // Runs of blanks count as one: "⌘K  ⌘C" with two blanks gives two labels joined by one. An
    // empty text gives an empty text.
    QStringList labels;
    for (const QString& part : designKeys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        labels.append(QString::fromStdString(designShortcutLabel(part.toStdString())));
    return labels.join(QLatin1Char(' '));
}

QString PanelLabels::openSearchKeys(const QString& preset)
{
    return QString::fromStdString(HelpLibrary::openSearchKeys(preset.toStdString()));
}

QVariantMap PanelLabels::mode(const QString& raw)
{
    // An unknown raw text gives a map without keys, so QML finds `title` and the rest undefined.
    const auto mode = searchModeFromRaw(raw.toStdString());
    return mode ? modeEntry(*mode) : QVariantMap();
}

}  // namespace tarnel

#include "moc_PanelLabels.cpp"
