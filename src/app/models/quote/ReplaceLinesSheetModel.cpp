/*
 * Keeps what the user has ticked, picked and typed for one replace request and turns it into rows
 * and texts for the sheet. Signals from the application model lead either to requestChanged, which
 * starts over when the request's id differs, or to search, which reads the matches again. The
 * rules live in choice_, which keeps no lines of its own, so the quote's present lines are passed
 * to it with nearly every call. apply hands the result to the application model, and the sheet
 * closes when that model's request goes.
 */
#include "app/models/quote/ReplaceLinesSheetModel.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"
#include "core/quoteediting/QuoteEditTitle.h"

namespace tarnel {

namespace {

// Lets quoteLines return a reference even without a model; a local empty list would be gone before
// the caller read it.
const ReplaceLinesChoice::Lines noLines;


}  // namespace

ReplaceLinesSheetModel::ReplaceLinesSheetModel(QObject* parent) : QObject(parent) {}

void ReplaceLinesSheetModel::setModel(AppModel* model)
{
    if (model_ == model) return;
    if (model_) {
        // The quote and the replace model are separate senders, so dropping the application
        // model's connections alone would leave theirs in place.
        disconnect(model_, nullptr, this, nullptr);
        disconnect(&model_->quote(), nullptr, this, nullptr);
        disconnect(&model_->replaceLines(), nullptr, this, nullptr);
    }
    model_ = model;
    if (model_) {
        connect(&model_->replaceLines(), &ReplaceLinesModel::replaceChanged, this, &ReplaceLinesSheetModel::requestChanged);
        connect(model_, &AppModel::syncingChanged, this, &ReplaceLinesSheetModel::changed);
        connect(model_, &AppModel::catalogChanged, this, &ReplaceLinesSheetModel::search);
        connect(model_, &AppModel::catalogRevisionChanged, this, &ReplaceLinesSheetModel::search);
        connect(&model_->quote(), &QuoteModel::quoteChanged, this, &ReplaceLinesSheetModel::changed);
    }
    Q_EMIT modelChanged();
    // Run at once rather than on the next signal, so that a request already open in the new model
    // is taken up, and the old one is dropped when the model is null.
    requestChanged();
}

void ReplaceLinesSheetModel::requestChanged()
{
    // An empty id stands for no open request, which is also how isOpen reads it.
    const std::string id = model_ && model_->replaceLines().replaceSheet() ? model_->replaceLines().replaceSheet()->id : std::string();
    // With the same id the ticks, picks and search text stay, so a replaceChanged during an open
    // request loses no work.
    if (id != requestID_) {
        // Every request starts with only its own line ticked and nothing chosen.
        requestID_ = id;
        choice_ = id.empty() ? ReplaceLinesChoice() : ReplaceLinesChoice(model_->replaceLines().replaceSheet()->lineID);
        query_.clear();
        found_.clear();
        // Closing also changes the id, but then no field is there to take the focus.
        if (!id.empty()) Q_EMIT searchFocusWanted();
    }
    Q_EMIT changed();
}

void ReplaceLinesSheetModel::setQuery(const QString& query)
{
    const std::string text = query.toStdString();
    // Writing back the same text does no second search and sends no signal.
    if (text == query_) return;
    query_ = text;
    search();
}

// Also runs when the catalog changes, so the chips do not go on showing items from an earlier
// catalog while the query stays the same.
void ReplaceLinesSheetModel::search()
{
    found_ = model_ ? model_->replaceLines().replacementSearch(query_) : std::vector<InventoryItem>();
    Q_EMIT changed();
}

const ReplaceLinesChoice::Lines& ReplaceLinesSheetModel::quoteLines() const
{
    return model_ ? model_->quote().lines() : noLines;
}

ReplaceLinesEstimate::Quote ReplaceLinesSheetModel::estimateQuote() const
{
    if (!model_) return {};
    const QuoteModel& quote = model_->quote();
    // The 2 is the number of decimal places, used both by the estimate and by the line totals in
    // lines().
    return {quote.currencyCode(), 2, quote.newCustomerStarted(), !quote.selectedPriceListID().empty()};
}

std::optional<std::string> ReplaceLinesSheetModel::blocker() const
{
    return choice_.blocker(quoteLines(), model_ && model_->isSyncing());
}

QVariantList ReplaceLinesSheetModel::lines() const
{
    const ReplaceLinesEstimate::Quote quote = estimateQuote();
    QVariantList rows;
    for (const QuoteDraftLine& line : quoteLines())
        rows.append(QVariantMap{{"id", qtText(line.id())},
                                {"label", qtText(quoteLineLabel(line))},
                                {"quantity", qtText("× " + Format::quantity(line.quantity))},
                                {"total", qtText(Format::price(line.lineTotal(), quote.currencyCode, quote.precision))},
                                {"name", qtText(line.name)},
                                {"ticked", choice_.isTicked(line.id())}});
    return rows;
}

QVariantList ReplaceLinesSheetModel::picks() const
{
    const ReplaceLinesEstimate::Quote quote = estimateQuote();
    QVariantList rows;
    for (const ReplaceLinesPick& pick : choice_.picks())
        rows.append(QVariantMap{{"id", qtText(pick.item.id)},
                                {"label", qtText(replaceLabel(pick.item))},
                                {"name", pick.item.sku.empty() ? QString() : qtText(pick.item.name)},
                                {"sku", qtText(pick.item.sku)},
                                {"rate", qtText(ReplaceLinesEstimate::rateText(pick.item.rate, quote))},
                                {"noPrice", !pick.item.rate.has_value()},
                                {"quantityText", qtText(pick.quantityText)}});
    return rows;
}

QVariantList ReplaceLinesSheetModel::results() const
{
    const ReplaceLinesEstimate::Quote quote = estimateQuote();
    QVariantList chips;
    for (const InventoryItem& item : found_)
        chips.append(
            QVariantMap{{"text", qtText(ReplaceLinesEstimate::chipText(item, quote))}, {"name", qtText(item.name)}});
    return chips;
}

bool ReplaceLinesSheetModel::noMatches() const
{
    // Tests the text the search rules make of the query, not the raw query: a query they reduce to
    // nothing does not count as a search without matches.
    return found_.empty() && !ReplaceLinesChoice::searchText(query_).empty();
}

QString ReplaceLinesSheetModel::sectionLabel() const { return qtText(choice_.sectionLabel(quoteLines())); }

QString ReplaceLinesSheetModel::searchPlaceholder() const
{
    return choice_.picks().empty() ? QStringLiteral("Search the catalog by SKU or name")
                                   : QStringLiteral("Add another item");
}

QString ReplaceLinesSheetModel::status() const
{
    // A reason that blocks the replacement takes the place of the estimate, so the two are never
    // shown together.
    if (const auto reason = blocker()) return qtText(*reason);
    return qtText(ReplaceLinesEstimate::text(choice_, quoteLines(), estimateQuote()));
}

QString ReplaceLinesSheetModel::applyLabel() const
{
    return qtText(choice_.applyLabel(quoteLines(), model_ && model_->replaceLines().replacing()));
}

bool ReplaceLinesSheetModel::canApply() const
{
    // Beyond the choice's own rules, a replacement already running and a quote that cannot be
    // edited now also prevent applying.
    return model_ && !blocker() && !model_->replaceLines().replacing() && model_->quote().canEditDraft();
}

void ReplaceLinesSheetModel::setTicked(const QString& lineID, bool on)
{
    choice_.setTicked(lineID.toStdString(), on, quoteLines());
    Q_EMIT changed();
}

void ReplaceLinesSheetModel::choose(int resultRow)
{
    // The row comes from the view and may refer to a longer result list than the present one, so a
    // row outside it is ignored.
    if (resultRow < 0 || static_cast<std::size_t>(resultRow) >= found_.size()) return;
    // Must come before found_ is cleared, since the chosen item is read from that list.
    choice_.choose(found_[static_cast<std::size_t>(resultRow)], quoteLines());
    query_.clear();
    found_.clear();
    Q_EMIT changed();
    Q_EMIT searchFocusWanted();
}

void ReplaceLinesSheetModel::remove(const QString& itemID)
{
    choice_.remove(itemID.toStdString(), quoteLines());
    Q_EMIT changed();
}

void ReplaceLinesSheetModel::setQuantityText(const QString& itemID, const QString& text)
{
    choice_.setQuantityText(itemID.toStdString(), text.toStdString());
    Q_EMIT changed();
}

void ReplaceLinesSheetModel::apply()
{
    // Asked again here because the call can come from the view after the state behind its button
    // has changed.
    if (!canApply()) return;
    std::vector<QuoteModel::ItemQuantity> picks;
    for (auto& [item, quantity] : choice_.replacement()) picks.push_back({std::move(item), quantity});
    model_->replaceLines().applyReplace(choice_.ticked(), picks);
}

void ReplaceLinesSheetModel::cancel()
{
    // The ticks and picks are not cleared here; requestChanged does that once the request is gone.
    if (model_) model_->replaceLines().closeReplace();
}

}  // namespace tarnel

#include "moc_ReplaceLinesSheetModel.cpp"
