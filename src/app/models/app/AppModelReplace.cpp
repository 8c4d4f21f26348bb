// The Replace sheet's side of the application model: the open request, the catalog search it
// offers, and the replacement handed to the quote model while the sheet's basis still holds.
#include "app/models/app/AppModel.h"

#include "core/replacelines/ReplaceLinesChoice.h"

#include <QPointer>

#include <algorithm>

namespace tarnel {

namespace {

// Limits the index hits before inactive items are dropped, so a search can return fewer: 30 hits
// with 4 inactive give 26.
constexpr std::size_t replacementLimit = 30;

}  // namespace

void AppModel::openReplace(const QString& lineID)
{
    const std::string id = lineID.toStdString();
    if (replaceSheet_ || trimSheet_ || !quote_->canEditDraft()) return;
    const auto& lines = quote_->lines();
    if (std::none_of(lines.begin(), lines.end(), [&id](const QuoteDraftLine& line) { return line.id() == id; })) return;
    // The request pins the catalog revision and quote identity seen now; the later steps compare
    // against them to detect that the sheet is outdated.
    replaceSheet_ = ReplaceLinesRequest::make(id, catalogRevision_, quote_->quoteIdentity());
    replacing_ = false;
    replaceError_.reset();
    Q_EMIT replaceChanged();
}

std::vector<InventoryItem> AppModel::replacementSearch(std::string_view text) const
{
    const std::string_view query = ReplaceLinesChoice::searchText(text);
    std::vector<InventoryItem> items;
    if (query.empty()) return items;
    for (const InventoryItem& found :
         index_.search(query, CatalogAssemblyFilter::all, CatalogCategoryFilter::all, replacementLimit)) {
        // A stored detail takes precedence over the index entry, so whether the item is active is
        // judged by the detail.
        const auto detail = catalog().details().find(found.id);
        const InventoryItem& item = detail != catalog().details().end() ? detail->second : found;
        if (item.isActive()) items.push_back(item);
    }
    return items;
}

void AppModel::applyReplace(const std::vector<std::string>& lineIDs, const std::vector<QuoteModel::ItemQuantity>& picks)
{
    if (!replaceSheet_ || replacing_ || !quote_->canEditDraft()) return;
    // A copy, because closing the sheet resets `replaceSheet_` while the callbacks below still
    // need the request.
    const ReplaceLinesRequest request = *replaceSheet_;
    if (quote_->quoteIdentity() != request.quoteIdentity)
        return closeReplaceWithToast(ReplaceLinesTexts::quoteReplaced);
    if (catalogRevision_ != request.catalogRevision) return closeReplaceWithToast(ReplaceLinesTexts::catalogUpdated);
    // A running sync keeps the sheet open with a message, so the user can try again; the other
    // failed checks close it.
    if (isSyncing()) {
        replaceError_ = ReplaceLinesTexts::waitsForSync;
        Q_EMIT replaceChanged();
        return;
    }
    const auto& lines = quote_->lines();
    // One vanished line rejects the whole replacement, so no partial set is passed on.
    for (const std::string& id : lineIDs)
        if (std::none_of(lines.begin(), lines.end(), [&id](const QuoteDraftLine& line) { return line.id() == id; }))
            return closeReplaceWithToast(ReplaceLinesTexts::linesChanged);

    // Set before the quote model is called: it blocks a second apply, and `replaceFinished` clears
    // it even if `done` runs at once.
    replacing_ = true;
    replaceError_.reset();
    Q_EMIT replaceChanged();
    const QPointer<AppModel> self(this);
    // Lets the quote model repeat the checks later, when the sheet, catalog or quote may have
    // changed. `self` comes first because the other tests go through it.
    auto stillValid = [self, request] {
        return self && self->replaceSheet_ && self->replaceSheet_->id == request.id &&
               self->catalogRevision_ == request.catalogRevision &&
               self->quote_->quoteIdentity() == request.quoteIdentity && !self->isSyncing();
    };
    auto done = [self, request](bool made) {
        if (self) self->replaceFinished(request, made);
    };
    quote_->replaceLines(lineIDs, picks, std::move(stillValid), std::move(done));
}

void AppModel::replaceFinished(const ReplaceLinesRequest& request, bool made)
{
    // Only the open request may finish: a late answer for a closed or reopened sheet changes nothing.
    if (!replaceSheet_ || replaceSheet_->id != request.id) return;
    replacing_ = false;
    // Success is handled before the revision checks, so a catalog that moved meanwhile does not
    // turn a finished replacement into an error toast.
    if (made) return closeReplace();
    if (catalogRevision_ != request.catalogRevision) return closeReplaceWithToast(ReplaceLinesTexts::catalogUpdated);
    if (quote_->quoteIdentity() != request.quoteIdentity)
        return closeReplaceWithToast(ReplaceLinesTexts::quoteReplaced);
    if (isSyncing())
        replaceError_ = ReplaceLinesTexts::waitsForSync;
    else
        replaceError_ = quote_->notice().value_or(ReplaceLinesTexts::notReplaced);
    Q_EMIT replaceChanged();
}

void AppModel::closeReplace()
{
    // Nothing is open or pending, so no change is signalled.
    if (!replaceSheet_ && !replacing_ && !replaceError_) return;
    replaceSheet_.reset();
    replacing_ = false;
    replaceError_.reset();
    Q_EMIT replaceChanged();
}

void AppModel::closeReplaceWithToast(const char* text)
{
    closeReplace();
    showToast(text);
}

void AppModel::replaceCatalogMoved()
{
    // Compares revisions, so a call without an actual catalog change leaves the sheet open.
    if (replaceSheet_ && replaceSheet_->catalogRevision != catalogRevision_)
        closeReplaceWithToast(ReplaceLinesTexts::catalogUpdated);
}

QVariantMap AppModel::replaceSheetMap() const
{
    // An empty map stands for no open sheet.
    if (!replaceSheet_) return {};
    return {{"id", QString::fromStdString(replaceSheet_->id)},
            {"lineID", QString::fromStdString(replaceSheet_->lineID)},
            {"catalogRevision", replaceSheet_->catalogRevision},
            {"quoteIdentity", replaceSheet_->quoteIdentity}};
}

}  // namespace tarnel
