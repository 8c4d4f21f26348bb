/*
 * Turns the current quote into the texts of the totals rows, worked out anew at each read. Nothing
 * is cached: a getter asks the quote directly, and a change of the quote, or of which quote is
 * shown, is passed on as one signal that makes the bindings read again. Without a quote the texts
 * are empty.
 */
#include "app/models/quote/QuoteTotalsView.h"

#include "app/models/quote/QuoteModel.h"

#include "core/pictures/QuoteSheetTotals.h"
#include "core/quote/QuoteComposerTexts.h"

namespace tarnel {

QuoteTotalsView::QuoteTotalsView(QObject* parent) : QObject(parent) {}

void QuoteTotalsView::setQuote(QuoteModel* quote)
{
    if (quote_ == quote) return;
    // Without this the previous quote would go on announcing its changes here. On the first call
    // the connection is still empty, and disconnecting it does nothing.
    disconnect(watch_);
    quote_ = quote;
    if (quote_) watch_ = connect(quote_, &QuoteModel::quoteChanged, this, &QuoteTotalsView::changed);
    Q_EMIT quoteChanged();
    Q_EMIT changed();
}

QString QuoteTotalsView::subtotal() const
{
    return quote_ ? QString::fromStdString(quote_->formattedSubtotal()) : QString();
}

QString QuoteTotalsView::discount() const
{
    if (!quote_ || !quote_->draft().discount) return {};
    return QStringLiteral("\u2212") + QString::fromStdString(quote_->formattedDiscount());
}

QString QuoteTotalsView::taxLabel() const
{
    if (!quote_) return {};
    std::optional<std::string> pictureLabel;
    // The sheet's totals are worked out just for a custom tax; otherwise taxRowLabel gets no
    // picture label.
    if (quote_->sheet().customTax) pictureLabel = sheetTotals(quote_->sheet(), quote_->draft()).tax.label;
    return QString::fromStdString(composertext::taxRowLabel(pictureLabel, quote_->taxMode() == QuoteTaxMode::exempt));
}

QString QuoteTotalsView::tax() const { return quote_ ? QString::fromStdString(quote_->formattedTax()) : QString(); }
QString QuoteTotalsView::shipping() const
{
    return quote_ ? QString::fromStdString(quote_->formattedShipping()) : QString();
}

QString QuoteTotalsView::assembly() const
{
    return quote_ ? QString::fromStdString(quote_->formattedAssembly().value_or("")) : QString();
}

QString QuoteTotalsView::total() const { return quote_ ? QString::fromStdString(quote_->formattedTotal()) : QString(); }

}  // namespace tarnel

#include "moc_QuoteTotalsView.cpp"
