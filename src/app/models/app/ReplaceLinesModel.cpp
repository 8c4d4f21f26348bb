/*
 * Runs one Replace sheet at a time, from opening on a quote line to handing the chosen items to
 * the quote model. The request records the catalog revision and quote identity it was opened on,
 * and later steps compare these with the current ones. A mismatch closes the sheet with a toast,
 * while a running sync or a refused replacement leaves it open with a message.
 */
#include "app/models/app/ReplaceLinesModel.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/TrimModel.h"
#include "app/models/StaleGuard.h"

#include "core/replacelines/ReplaceLinesChoice.h"

#include <algorithm>

namespace tarnel {

namespace {

constexpr std::size_t replacementLimit = 30;

}  // namespace

ReplaceLinesModel::ReplaceLinesModel(AppModel& app) : QObject(&app), app_(app) {}

void ReplaceLinesModel::openReplace(const QString& lineID)
{
    const std::string id = lineID.toStdString();
    // The Trim sheet counts as open too, so the two never overlap by this path.
    if (replaceSheet_ || app_.trim_->trimSheet() || !app_.quote_->canEditDraft()) return;
    const auto& lines = app_.quote_->lines();
    if (std::none_of(lines.begin(), lines.end(), [&id](const QuoteDraftLine& line) { return line.id() == id; })) return;
    replaceSheet_ = ReplaceLinesRequest::make(id, app_.catalogRevision_, app_.quote_->quoteIdentity());
    replacing_ = false;
    replaceError_.reset();
    Q_EMIT replaceChanged();
}

std::vector<InventoryItem> ReplaceLinesModel::replacementSearch(std::string_view text) const
{
    const std::string_view query = ReplaceLinesChoice::searchText(text);
    std::vector<InventoryItem> items;
    if (query.empty()) return items;
    // The limit counts matches before inactive ones are dropped: 30 found with 4 inactive gives
    // 26, not a refill to 30.
    for (const InventoryItem& found :
         app_.itemDirectory().synced().index().search(query, CatalogAssemblyFilter::all, CatalogCategoryFilter::all, replacementLimit)) {
        const auto detail = app_.catalog().details().find(found.id);
        // The detail record also decides whether the item is active, overriding what the search
        // index holds.
        const InventoryItem& item = detail != app_.catalog().details().end() ? detail->second : found;
        if (item.isActive()) items.push_back(item);
    }
    return items;
}

void ReplaceLinesModel::applyReplace(const std::vector<std::string>& lineIDs,
                                     const std::vector<QuoteModel::ItemQuantity>& picks)
{
    if (!replaceSheet_ || replacing_ || !app_.quote_->canEditDraft()) return;
    // A copy, because closing the sheet resets `replaceSheet_` while the callbacks below still
    // need the request's values.
    const ReplaceLinesRequest request = *replaceSheet_;
    if (app_.quote_->quoteIdentity() != request.quoteIdentity)
        return closeReplaceWithToast(ReplaceLinesTexts::quoteReplaced, ToastKind::failure);
    if (app_.catalogRevision_ != request.catalogRevision)
        return closeReplaceWithToast(ReplaceLinesTexts::catalogUpdated, ToastKind::failure);
    // Unlike the checks above, a sync may end with the same revision, so the sheet stays open for
    // another press.
    if (app_.isSyncing()) {
        replaceError_ = ReplaceLinesTexts::waitsForSync;
        Q_EMIT replaceChanged();
        return;
    }
    const auto& lines = app_.quote_->lines();
    // One missing line refuses the whole replacement before the quote model is asked. An empty
    // list passes this loop.
    for (const std::string& id : lineIDs)
        if (std::none_of(lines.begin(), lines.end(), [&id](const QuoteDraftLine& line) { return line.id() == id; }))
            return closeReplaceWithToast(ReplaceLinesTexts::linesChanged, ToastKind::failure);

    // Set before the quote model is called, so a second press returns at the top and
    // `replaceFinished` can clear it whenever the answer comes.
    replacing_ = true;
    replaceError_.reset();
    Q_EMIT replaceChanged();
    // Outdated once this model is gone or its sheet closed or opened again.
    const StaleGuard<ReplaceLinesModel, std::string> guard(this, {}, &ReplaceLinesModel::openRequestID);
    // The guard is tested first, since the rest reads through a model that may be gone.
    auto stillValid = [guard, request] {
        return !guard.outdated() && guard->app_.catalogRevision_ == request.catalogRevision &&
               guard->app_.quote_->quoteIdentity() == request.quoteIdentity && !guard->app_.isSyncing();
    };
    // Asks only whether the model still exists; `replaceFinished` compares the request ids itself.
    auto done = [guard, request](bool made) {
        if (!guard.gone()) guard->replaceFinished(request, made);
    };
    app_.quote_->replaceLines(lineIDs, picks, std::move(stillValid), std::move(done));
}

void ReplaceLinesModel::replaceFinished(const ReplaceLinesRequest& request, bool made)
{
    // Only the open request may finish: a late answer for a closed or reopened sheet changes nothing.
    if (!replaceSheet_ || replaceSheet_->id != request.id) return;
    replacing_ = false;
    // Success comes before the basis checks, so a finished replacement isn't reported as failed
    // because the catalog has moved since.
    if (made) return closeReplace();
    if (app_.catalogRevision_ != request.catalogRevision)
        return closeReplaceWithToast(ReplaceLinesTexts::catalogUpdated, ToastKind::failure);
    if (app_.quote_->quoteIdentity() != request.quoteIdentity)
        return closeReplaceWithToast(ReplaceLinesTexts::quoteReplaced, ToastKind::failure);
    if (app_.isSyncing())
        replaceError_ = ReplaceLinesTexts::waitsForSync;
    else
        replaceError_ = app_.quote_->notice().value_or(ReplaceLinesTexts::notReplaced);
    Q_EMIT replaceChanged();
}

void ReplaceLinesModel::closeReplace()
{
    // Closing with nothing open emits no signal.
    if (!replaceSheet_ && !replacing_ && !replaceError_) return;
    replaceSheet_.reset();
    replacing_ = false;
    replaceError_.reset();
    Q_EMIT replaceChanged();
}

void ReplaceLinesModel::closeReplaceWithToast(const char* text, ToastKind kind)
{
    closeReplace();
    app_.showToast(text, kind);
}

void ReplaceLinesModel::replaceCatalogMoved()
{
    // Opened at revision 4, the sheet stays while the catalog is at 4 and closes at 5. A
    // replacement under way then finds its request id gone.
    if (replaceSheet_ && replaceSheet_->catalogRevision != app_.catalogRevision_)
        closeReplaceWithToast(ReplaceLinesTexts::catalogUpdated, ToastKind::notice);
}

ReplaceSheetState ReplaceLinesModel::replaceSheetState() const
{
    return replaceSheet_ ? ReplaceSheetState::of(*replaceSheet_) : ReplaceSheetState();
}

}  // namespace tarnel

#include "moc_ReplaceLinesModel.cpp"
