// The directories of the eight document modes and the panel's operations on their selected records.
#include "app/models/app/AppModel.h"

#include "app/panel/PanelLabels.h"
#include "app/platform/QtText.h"
#include "core/catalog/DocumentURL.h"
#include "core/catalog/FilterCycle.h"
#include "core/common/Text.h"
#include "core/documents/DocumentNumber.h"
#include "core/documents/SearchModeTexts.h"

#include <QPointer>

#include <algorithm>

namespace tarnel {

void AppModel::makeDocumentModels()
{
    for (const DocumentKind kind : allDocumentKinds) {
        auto model =
            std::make_unique<DocumentModel>(kind, settings_.storageFolder, clock_, settings_.timing.detailPause);
        models_.push_back(model.get());
        documents_.emplace(kind, std::move(model));
    }
}

DocumentModel* AppModel::activeDocument() const
{
    const std::optional<DocumentKind> kind = documentKind(searchMode_);
    return kind ? documents_.at(*kind).get() : nullptr;
}

DocumentModel* AppModel::documentsNamed(const QString& kind) const
{
    const std::optional<DocumentKind> named = documentKindFromRaw(kind.toStdString());
    return named ? documents_.at(*named).get() : nullptr;
}

bool AppModel::opensSelectedPDF() const
{
    const DocumentModel* documents = activeDocument();
    return documents && hasPDF(documents->kind()) && documents->selected().has_value();
}

void AppModel::openSelectedPDF()
{
    if (opensSelectedPDF()) activeDocument()->openPDF();
}

void AppModel::documentModesHidden()
{
    for (const auto& [kind, model] : documents_) model->hidden();
}

QVariant AppModel::documentLineItem(const QString& itemID, const QString& sku) const
{
    return lineItemValue(lineItem(itemID.toStdString(), sku.toStdString()));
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

bool AppModel::documentsOpenInZoho()
{
    DocumentModel* documents = activeDocument();
    if (!documents) return false;
    const auto& record = documents->selected();
    if (isDemo_ || !record || !preferences_.organization) return true;
    if (const auto address = documentURL(preferences_.region, preferences_.organization->id, *record))
        settings_.openURL(*address);
    return true;
}

bool AppModel::documentsCopyIdentifier()
{
    DocumentModel* documents = activeDocument();
    if (!documents) return false;
    if (const auto& record = documents->selected(); record && !record->number.empty())
        copy(record->number, std::string(info(record->kind).singular) + " number");
    return true;
}

bool AppModel::documentsCopySelection()
{
    DocumentModel* documents = activeDocument();
    if (!documents) return false;
    if (const auto& record = documents->selected())
        copy(record->copySummary(), std::string(info(record->kind).singular) + " details");
    return true;
}

bool AppModel::documentsAddToQuote()
{
    DocumentModel* documents = activeDocument();
    if (!documents) return false;
    if (const auto& record = documents->selected(); record && record->kind == DocumentKind::quotes)
        loadIntoQuote(*record);
    return true;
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

bool AppModel::documentsCycleFilter(int delta)
{
    DocumentModel* documents = activeDocument();
    if (!documents) return false;
    std::vector<std::string> options{""};
    options.insert(options.end(), documents->statuses().begin(), documents->statuses().end());
    if (const auto next = FilterCycle::step(options, documents->statusFilter(), delta)) {
        documents->setStatusFilter(*next);
        return true;
    }
    return false;
}

}  // namespace tarnel
