// Opening the sheet on the quote's lines, asking a linked design's counts through the session, and
// setting the boards on the quote while the sheet's basis still holds.
#include "app/models/app/TrimModel.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/app/TourModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/trim/TrimSheetModel.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "core/common/TarnelError.h"

#include <QPointer>

namespace tarnel {

TrimModel::TrimModel(AppModel& app) : QObject(&app), app_(app) {}

std::string TrimModel::quoteLinesKey() const
{
    std::string key;
    bool first = true;
    for (const QuoteDraftLine& line : app_.quote_->lines()) {
        if (!first) key += '\x01';
        first = false;
        key += line.sku;
        key += '\0';
        key += line.quantity.toString();
    }
    return key;
}

void TrimModel::openTrim()
{
    if (app_.tour_->tourStep() || trimSheet_ || app_.replaceLines_->replaceSheet() || !app_.canSearch() ||
        !app_.quote_->canEditDraft())
        return;
    if (!app_.quote_->isPresented()) app_.composer().bringComposerForward();

    TrimSheetModel::Lines lines;
    for (const QuoteDraftLine& line : app_.quote_->lines()) lines.emplace_back(line.sku, line.quantity);
    const QPointer<PlanwrightPaymentModel> session(app_.payments_.get());
    auto askDesign = [session](std::string designID, bool toeKick, std::map<TrimRole, std::string> profiles) {
        if (!session) return failedTask<DesignTrim>(std::make_exception_ptr(TarnelError(planwrightUnavailable)));
        return session->designTrim(std::move(designID), toeKick, std::move(profiles));
    };
    trimSheet_ = new TrimSheetModel(std::move(lines), app_.composer().freshCatalog(), app_.quote_->designLink(),
                                    app_.payments_->trimMessage(), std::move(askDesign), this);
    trimLinesKey_ = quoteLinesKey();
    trimCatalogRevision_ = app_.catalogRevision_;
    Q_EMIT trimSheetChanged();
}

void TrimModel::setTrimOnQuote()
{
    TrimSheetModel* const sheet = trimSheet_;
    if (!sheet || sheet->setBlocker() || !app_.quote_->canEditDraft() || sheet->pricing()) return;
    if (quoteLinesKey() != trimLinesKey_) return closeTrimWithToast(trimQuoteChanged);
    if (app_.catalogRevision_ != trimCatalogRevision_) return closeTrimWithToast(trimCatalogUpdated);

    const TrimPlanner::Settings settings = sheet->settings();
    std::vector<QuoteModel::ItemQuantity> lines;
    for (const TrimPlanner::Quantity& line : settings.lines) lines.push_back({line.item, Decimal(line.quantity)});
    sheet->setPricing(true);
    // Outdated once this model is gone or shows another sheet; the sheet's own pointer tells
    // whether it is still there at all.
    const StaleGuard<TrimModel, TrimSheetModel*> guard(this, {}, &TrimModel::trimSheet);
    const QPointer<TrimSheetModel> open(sheet);
    const int revision = app_.catalogRevision_;
    auto stillValid = [guard, open, revision] {
        return open && !guard.outdated() && guard->app_.catalogRevision_ == revision;
    };
    auto done = [guard, open, revision](bool made) {
        if (!guard.gone() && open) guard->trimFinished(open, revision, made);
    };
    app_.quote_->setTrim(lines, settings.missing, std::move(stillValid), std::move(done));
}

void TrimModel::trimFinished(TrimSheetModel* sheet, int revision, bool made)
{
    sheet->setPricing(false);
    if (trimSheet_ != sheet) return;
    if (made) return closeTrim();
    // A refusal of the quote model leaves the sheet open: its notice says why.
    if (app_.catalogRevision_ != revision) closeTrimWithToast(trimCatalogUpdated);
}

void TrimModel::closeTrim()
{
    if (!trimSheet_) return;
    // The view may still be drawing it: let it go once the event in hand is done.
    trimSheet_->deleteLater();
    trimSheet_ = nullptr;
    Q_EMIT trimSheetChanged();
}

void TrimModel::closeTrimWithToast(const char* text)
{
    closeTrim();
    // Always after a press of Set on quote that set nothing.
    app_.showToast(text, ToastKind::failure);
}

}  // namespace tarnel

#include "moc_TrimModel.cpp"
