// The toe kick and molding sheet's side of the application model: opening it on the quote's lines,
// asking a linked design's counts through the session, and setting the boards on the quote while
// the sheet's basis still holds.
#include "app/models/app/AppModel.h"

#include "app/models/Blocking.h"
#include "core/common/TarnelError.h"

#include <QPointer>

namespace tarnel {

std::string AppModel::quoteLinesKey() const
{
    std::string key;
    bool first = true;
    for (const QuoteDraftLine& line : quote_->lines()) {
        if (!first) key += '\x01';
        first = false;
        key += line.sku;
        key += '\0';
        key += line.quantity.toString();
    }
    return key;
}

void AppModel::openTrim()
{
    if (tourStep_ || trimSheet_ || replaceSheet_ || !canSearch() || !quote_->canEditDraft()) return;
    if (!quote_->isPresented()) bringComposerForward();

    TrimSheetModel::Lines lines;
    for (const QuoteDraftLine& line : quote_->lines()) lines.emplace_back(line.sku, line.quantity);
    const QPointer<PlanwrightPaymentModel> session(payments_.get());
    auto askDesign = [session](std::string designID, bool toeKick, std::map<TrimRole, std::string> profiles) {
        if (!session) return failedTask<DesignTrim>(std::make_exception_ptr(TarnelError(planwrightUnavailable)));
        return session->designTrim(std::move(designID), toeKick, std::move(profiles));
    };
    trimSheet_ = new TrimSheetModel(std::move(lines), freshCatalog(), quote_->designLink(), payments_->trimMessage(),
                                    std::move(askDesign), this);
    trimLinesKey_ = quoteLinesKey();
    trimCatalogRevision_ = catalogRevision_;
    Q_EMIT trimSheetChanged();
}

void AppModel::setTrimOnQuote()
{
    TrimSheetModel* const sheet = trimSheet_;
    if (!sheet || sheet->setBlocker() || !quote_->canEditDraft() || sheet->pricing()) return;
    if (quoteLinesKey() != trimLinesKey_) return closeTrimWithToast(trimQuoteChanged);
    if (catalogRevision_ != trimCatalogRevision_) return closeTrimWithToast(trimCatalogUpdated);

    const TrimPlanner::Settings settings = sheet->settings();
    std::vector<QuoteModel::ItemQuantity> lines;
    for (const TrimPlanner::Quantity& line : settings.lines) lines.push_back({line.item, Decimal(line.quantity)});
    sheet->setPricing(true);
    const QPointer<AppModel> self(this);
    const QPointer<TrimSheetModel> open(sheet);
    const int revision = catalogRevision_;
    auto stillValid = [self, open, revision] {
        return self && open && self->trimSheet_ == open && self->catalogRevision_ == revision;
    };
    auto done = [self, open, revision](bool made) {
        if (self && open) self->trimFinished(open, revision, made);
    };
    quote_->setTrim(lines, settings.missing, std::move(stillValid), std::move(done));
}

void AppModel::trimFinished(TrimSheetModel* sheet, int revision, bool made)
{
    sheet->setPricing(false);
    if (trimSheet_ != sheet) return;
    if (made) return closeTrim();
    // A refusal of the quote model leaves the sheet open: its notice says why.
    if (catalogRevision_ != revision) closeTrimWithToast(trimCatalogUpdated);
}

void AppModel::closeTrim()
{
    if (!trimSheet_) return;
    // The view may still be drawing it: let it go once the event in hand is done.
    trimSheet_->deleteLater();
    trimSheet_ = nullptr;
    Q_EMIT trimSheetChanged();
}

void AppModel::closeTrimWithToast(const char* text)
{
    closeTrim();
    showToast(text);
}

}  // namespace tarnel
