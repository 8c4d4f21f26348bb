// The directories of the eight document modes and the panel's operations on their selected records.
#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"

#include "core/documents/SearchModeTexts.h"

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
    // Made before any panel or view follows the quote or the catalog, so that the directory's
    // counts of the quote's items are known stale before any of them reads those counts.
    connect(quote_.get(), &QuoteModel::quoteChanged, items, &ItemDirectory::quoteEdited);
    connect(this, &AppModel::catalogRevisionChanged, items, &ItemDirectory::catalogFieldsRead);
    // The registration: one line per mode.
    directories_.emplace(SearchMode::items, itemDirectory_.get());
    directories_.emplace(SearchMode::customers, customers_.get());
    for (const SearchMode mode : allSearchModes) {
        if (const std::optional<DocumentKind> kind = documentKind(mode)) directories_.emplace(mode, documents_.at(*kind).get());
    }
}

void AppModel::loadIntoQuote(const DocumentRecord& record) { composer_->loadIntoQuote(record); }

}  // namespace tarnel
