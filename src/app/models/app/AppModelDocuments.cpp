// The directories of the eight document modes and the panel's operations on their selected records.
#include "app/models/app/AppModel.h"
#include "app/models/app/LineItemsModel.h"

#include "app/panel/PanelLabels.h"
#include "app/platform/QtText.h"
#include "core/common/Text.h"
#include "core/documents/DocumentNumber.h"
#include "core/documents/SearchModeTexts.h"

#include <QPointer>

#include <algorithm>

namespace tarnel {

void AppModel::makeDirectories()
{
    for (const DocumentKind kind : allDocumentKinds) {
        auto model =
            std::make_unique<DocumentModel>(kind, settings_.storageFolder, clock_, settings_.timing.detailPause,
                                            settings_.askToPrint);
        models_.push_back(model.get());
        documents_.emplace(kind, std::move(model));
    }
    // The items directory keeps the item search and the live reads; this model tells the catalog and sync under it.
    ItemDirectory* items = itemDirectory_.get();
    connect(&items->catalog(), &ItemCatalog::refreshingChanged, this, &AppModel::refreshingChanged);
    connect(&items->catalog(), &ItemCatalog::quoteStockChanged, this, &AppModel::quoteStockChanged);
    connect(&items->catalog(), &ItemCatalog::detailErrorChanged, this, &AppModel::messagesChanged);
    connect(items, &ItemDirectory::queryChanged, this, &AppModel::queryChanged);
    connect(items, &ItemDirectory::listChanged, this, &AppModel::resultsChanged);
    connect(items, &Directory::selectionChanged, this, &AppModel::selectionChanged);
    connect(&items->catalogSync(), &ItemCatalogSync::syncingChanged, this, &AppModel::syncingChanged);
    connect(&items->catalogSync(), &ItemCatalogSync::noticeChanged, this, &AppModel::messagesChanged);
    for (const auto changed : {&AppModel::refreshingChanged, &AppModel::messagesChanged})
        connect(this, changed, items, &Directory::stateChanged);
    connect(this, &AppModel::refreshingChanged, items, &ItemDirectory::refreshingChanged);
    for (const auto changed : {&AppModel::preferencesChanged, &AppModel::connectionChanged})
        connect(this, changed, items, &ItemDirectory::readingChanged);
    connect(this, &AppModel::catalogChanged, items, &ItemDirectory::catalogChanged);
    // The registration: one line per mode.
    directories_.emplace(SearchMode::items, itemDirectory_.get());
    directories_.emplace(SearchMode::customers, customers_.get());
    for (const SearchMode mode : allSearchModes) {
        if (const std::optional<DocumentKind> kind = documentKind(mode)) directories_.emplace(mode, documents_.at(*kind).get());
    }
}

DocumentModel* AppModel::documentsNamed(const QString& kind) const
{
    const std::optional<DocumentKind> named = documentKindFromRaw(kind.toStdString());
    return named ? documents_.at(*named).get() : nullptr;
}

bool AppModel::opensSelectedPDF() const { return active().selectedWithPDF() != nullptr; }

void AppModel::openSelectedPDF()
{
    if (opensSelectedPDF()) active().openSelectedPDF();
}

QVariant AppModel::documentLineItem(const QString& itemID, const QString& sku) const
{
    return LineItemsModel::lineItemValue(lineItem(itemID.toStdString(), sku.toStdString()));
}

QVariantMap AppModel::documentLineStock(const QString& itemID, const QString& sku, const QString& unit) const
{
    const std::string id = itemID.toStdString();
    const std::optional<LineStock> stock =
        lineStock(id.empty() ? std::nullopt : std::optional<std::string_view>(id), sku.toStdString());
    if (!stock) return {};
    return {{QStringLiteral("label"), qtText(stock->label(unit.toStdString()))},
            {QStringLiteral("isOut"), stock->isOut()},
            {QStringLiteral("help"), qtText(stock->help())}};
}

std::vector<SearchMode> AppModel::numberModes(const std::string& text) const
{
    DocumentPrefixes learned;
    for (const auto& [kind, model] : documents_) learned.emplace(kind, model->numberPrefixes());
    return DocumentNumber::modes(text, learned, searchMode_);
}

void AppModel::searchNumber(const std::string& text, SearchMode mode)
{
    const std::vector<SearchMode> offered = numberModes(text);
    if (std::find(offered.begin(), offered.end(), mode) == offered.end()) return;
    if (const std::optional<DocumentKind> kind = documentKind(mode)) documents(*kind).setStatusFilter({});
    search(text::trimmed(text), mode);
}

QVariantList AppModel::numberModeEntries(const QString& text) const
{
    QVariantList entries;
    for (const SearchMode mode : numberModes(text.toStdString()))
        entries.append(PanelLabels::mode(qtText(rawValue(mode))));
    return entries;
}

void AppModel::searchNumberIn(const QString& text, const QString& mode)
{
    if (const std::optional<SearchMode> named = searchModeFromRaw(mode.toStdString()))
        searchNumber(text.toStdString(), *named);
}

void AppModel::loadIntoQuote(const DocumentRecord& record)
{
    quote_->loadQuote(record, [self = QPointer<AppModel>(this)] {
        if (!self) return;
        QuoteModel& quote = *self->quote_;
        const std::optional<BooksQuoteCustomer>& customer = quote.draft().customer();
        quote.useDirectoryCustomer(customer && !customer->id.empty() ? self->customers_->customer(customer->id)
                                                                     : std::nullopt);
        self->bringComposerForward();
    });
}

}  // namespace tarnel
