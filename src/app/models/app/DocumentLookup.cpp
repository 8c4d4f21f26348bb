/*
 * Answers the document views' questions from the application model's catalog and document
 * directories. The invokable methods turn Qt strings and raw values into the core types and hand
 * number searches to the methods that take standard strings.
 */
#include "app/models/app/DocumentLookup.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/LineItemsModel.h"
#include "app/panel/PanelLabels.h"
#include "app/platform/QtText.h"
#include "core/common/Text.h"
#include "core/documents/DocumentNumber.h"
#include "core/documents/SearchModeTexts.h"

#include <algorithm>

namespace tarnel {

DocumentLookup::DocumentLookup(AppModel& app) : QObject(&app), app_(app) {}

QVariant DocumentLookup::documentLineItem(const QString& itemID, const QString& sku) const
{
    return LineItemsModel::lineItemValue(app_.lineItem(itemID.toStdString(), sku.toStdString()));
}

QVariantMap DocumentLookup::documentLineStock(const QString& itemID, const QString& sku, const QString& unit) const
{
    const std::string id = itemID.toStdString();
    const std::optional<LineStock> stock =
        app_.lineStock(id.empty() ? std::nullopt : std::optional<std::string_view>(id), sku.toStdString());
    if (!stock) return {};
    return {{QStringLiteral("label"), qtText(stock->label(unit.toStdString()))},
            {QStringLiteral("isOut"), stock->isOut()},
            {QStringLiteral("help"), qtText(stock->help())}};
}

// The prefixes are gathered from every directory on each call, so newly learned ones count at
// once.
std::vector<SearchMode> DocumentLookup::numberModes(const std::string& text) const
{
    DocumentPrefixes learned;
    for (const auto& [kind, model] : app_.documents_) learned.emplace(kind, model->numberPrefixes());
    return DocumentNumber::modes(text, learned, app_.searchMode_);
}

void DocumentLookup::searchNumber(const std::string& text, SearchMode mode)
{
    const std::vector<SearchMode> offered = numberModes(text);
    // The modes are worked out again here, so a mode that doesn't fit this text does nothing, even
    // if it was offered for an earlier one.
    if (std::find(offered.begin(), offered.end(), mode) == offered.end()) return;
    // The directory's status filter is cleared before the search starts, so an earlier filter
    // doesn't narrow the number search.
    if (const std::optional<DocumentKind> kind = documentKind(mode)) app_.documents(*kind).setStatusFilter({});
    app_.search(text::trimmed(text), mode);
}

QVariantList DocumentLookup::numberModeEntries(const QString& text) const
{
    QVariantList entries;
    for (const SearchMode mode : numberModes(text.toStdString()))
        entries.append(PanelLabels::mode(qtText(rawValue(mode))));
    return entries;
}

void DocumentLookup::searchNumberIn(const QString& text, const QString& mode)
{
    if (const std::optional<SearchMode> named = searchModeFromRaw(mode.toStdString()))
        searchNumber(text.toStdString(), *named);
}

}  // namespace tarnel

#include "moc_DocumentLookup.cpp"
