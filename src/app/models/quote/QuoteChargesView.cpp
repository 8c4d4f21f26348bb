/*
 * Turns the quote's price list, discount, tax, shipping and location into plain Qt values for QML,
 * and passes edits back to the quote. A read goes from the QML property through a getter to the
 * QuoteModel, with core strings converted on the way out. The edit operations emit nothing
 * themselves; the views hear of an edit through the signals that watch() ties to changed, so
 * watch() has to run again after either pointer is replaced. With no quote, the getters that read
 * it give an empty value, false or a fixed key, and the operations do nothing.
 */
#include "app/models/quote/QuoteChargesView.h"

#include "app/models/app/AppModel.h"
#include "app/models/ChoiceOptionList.h"
#include "app/models/quote/QuoteModel.h"
#include "app/platform/QtText.h"

#include "core/pictures/QuoteSheetTotals.h"
#include "core/quote/QuoteChoiceOptions.h"
#include "core/quote/QuoteComposerTexts.h"

#include <QVariantMap>

namespace tarnel {
namespace {

std::string plain(const QString& text) { return text.toStdString(); }

QVariantMap option(const QString& value, const QString& title)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("title"), title}};
}

// Stands beside the raw tax modes in the same menu, so it must differ from each of them.
// taxTreatmentOptions, taxTreatment and chooseTaxTreatment share it, which keeps the listed, the
// shown and the chosen key equal.
constexpr const char* pictureKey = "picture";

}  // namespace

QuoteChargesView::QuoteChargesView(QObject* parent) : QObject(parent) {}

void QuoteChargesView::setModel(AppModel* model)
{
    if (model_ == model) return;
    model_ = model;
    watch();
    Q_EMIT modelChanged();
}

void QuoteChargesView::setQuote(QuoteModel* quote)
{
    if (quote_ == quote) return;
    quote_ = quote;
    watch();
    Q_EMIT quoteChanged();
}

// Drops the four old connections, builds those the present pointers allow and announces changed,
// as a new source makes the values read so far outdated. Without the drop, setting a new quote
// would connect the payments signals a second time, and a replaced quote that lives on would still
// trigger updates.
void QuoteChargesView::watch()
{
    // A handle that never held a connection, as on the first call, is harmless: Qt's disconnect
    // just returns false for it.
    for (QMetaObject::Connection* connection : {&quoteWatch_, &syncWatch_, &connectionWatch_, &demoWatch_})
        disconnect(*connection);
    if (quote_) {
        quoteWatch_ = connect(quote_, &QuoteModel::quoteChanged, this, &QuoteChargesView::changed);
        syncWatch_ = connect(&quote_->references(), &QuoteReferenceSync::changed, this, &QuoteChargesView::changed);
    }
    // Whether shipping by the mile can be asked for follows the Planwright sign-in.
    if (model_) {
        connectionWatch_ =
            connect(&model_->payments(), &PlanwrightPaymentModel::connectionChanged, this, &QuoteChargesView::changed);
        demoWatch_ =
            connect(&model_->payments(), &PlanwrightPaymentModel::demoChanged, this, &QuoteChargesView::changed);
    }
    Q_EMIT changed();
}

bool QuoteChargesView::canEdit() const { return quote_ && quote_->canEditDraft(); }

// ---- Price list and discount.

QVariantList QuoteChargesView::priceListOptions() const
{
    if (!quote_) return {};
    return choiceOptionList(choiceoptions::priceLists(quote_->draft().priceList, quote_->availablePriceLists()));
}

QString QuoteChargesView::selectedPriceListID() const { return quote_ ? qtText(quote_->selectedPriceListID()) : QString(); }
bool QuoteChargesView::awaitsBooksItems() const { return quote_ && quote_->awaitsBooksItems(); }
bool QuoteChargesView::isPricing() const { return quote_ && quote_->isPricing(); }

QString QuoteChargesView::priceListSyncHint() const
{
    // The property is a plain string with no room for a missing value, so no hint becomes an empty
    // text.
    return quote_ ? qtText(quote_->priceListSyncHint().value_or("")) : QString();
}

QString QuoteChargesView::discountKind() const
{
    if (!quote_ || !quote_->draft().discount) return QStringLiteral("none");
    return qtText(std::string(rawValue(quote_->draft().discount->kind)));
}

QString QuoteChargesView::discountText() const { return quote_ ? qtText(quote_->discountText()) : QString(); }

QString QuoteChargesView::discountError() const
{
    return quote_ ? qtText(quote_->discountError().value_or("")) : QString();
}

void QuoteChargesView::selectPriceList(const QString& id)
{
    if (quote_) quote_->selectPriceList(plain(id));
}

void QuoteChargesView::setDiscountKind(const QString& kind)
{
    if (quote_) quote_->setDiscountKind(plain(kind));
}

void QuoteChargesView::setDiscountText(const QString& text)
{
    if (quote_) quote_->setDiscountText(plain(text));
}

// ---- Tax.

QVariantList QuoteChargesView::taxTreatmentOptions()
{
    // Reads no quote, which is why it can be static and its property constant. The list has four
    // entries: none, tax, exempt, then the picture key.
    QVariantList options;
    for (QuoteTaxMode mode : {QuoteTaxMode::none, QuoteTaxMode::tax, QuoteTaxMode::exempt})
        options.append(option(qtText(std::string(rawValue(mode))), qtText(std::string(title(mode)))));
    options.append(option(QString::fromLatin1(pictureKey), QStringLiteral("Picture only")));
    return options;
}

QString QuoteChargesView::taxTreatment() const
{
    if (!quote_) return QStringLiteral("none");
    // A tax carried by the sheet wins over the quote's tax mode: with the mode at tax and a custom
    // tax on the sheet, the answer is "picture", not the mode's raw value.
    if (quote_->sheet().customTax) return QString::fromLatin1(pictureKey);
    return qtText(std::string(rawValue(quote_->taxMode())));
}

bool QuoteChargesView::showsTaxWarning() const
{
    return quote_ && quote_->needsCustomerTaxSelection() && !quote_->references().isSyncing();
}

QVariantList QuoteChargesView::taxOptions() const
{
    if (!quote_) return {};
    return choiceOptionList(choiceoptions::taxes(quote_->draft().tax(), quote_->taxes()));
}

QString QuoteChargesView::selectedTaxID() const { return quote_ ? qtText(quote_->selectedTaxID()) : QString(); }

QVariantList QuoteChargesView::exemptionOptions() const
{
    if (!quote_) return {};
    return choiceOptionList(choiceoptions::taxExemptions(quote_->draft().taxExemption(), quote_->taxExemptions()));
}

QString QuoteChargesView::selectedTaxExemptionID() const
{
    return quote_ ? qtText(quote_->selectedTaxExemptionID()) : QString();
}

QString QuoteChargesView::pictureTaxName() const
{
    return quote_ && quote_->sheet().customTax ? qtText(quote_->sheet().customTax->name) : QString();
}

QString QuoteChargesView::pictureTaxRate() const
{
    return quote_ && quote_->sheet().customTax ? qtText(quote_->sheet().customTax->percentageText) : QString();
}

QString QuoteChargesView::pictureTaxError() const
{
    if (!quote_) return {};
    // The totals are worked out afresh at each read and searched for the first error that contains
    // "tax rate". The match hangs on the wording of the core's message: without these two words in
    // it, the field would show no error.
    for (const std::string& error : sheetTotals(quote_->sheet(), quote_->draft()).errors)
        if (error.find("tax rate") != std::string::npos) return qtText(error);
    return {};
}

void QuoteChargesView::chooseTaxTreatment(const QString& key)
{
    if (!quote_) return;
    // The picture key is tested before the text is parsed as a tax mode. Text that fits neither
    // leaves the quote unchanged.
    if (key == QLatin1String(pictureKey)) return quote_->usePictureTax();
    if (const auto mode = quoteTaxModeFromRaw(plain(key))) quote_->setTaxMode(*mode);
}

void QuoteChargesView::syncChoices()
{
    if (quote_) quote_->syncReferences(true);
}

void QuoteChargesView::selectTax(const QString& id)
{
    if (quote_) quote_->selectTax(plain(id));
}

void QuoteChargesView::selectTaxExemption(const QString& id)
{
    if (quote_) quote_->selectTaxExemption(plain(id));
}

// Typing never makes a picture tax: without one the quote leaves the sheet as it is.
void QuoteChargesView::setPictureTaxName(const QString& name)
{
    // The quote takes name and rate together, so the rate shown now is read back and sent along.
    // With "County" at "7.5", typing "City" sends "City" and "7.5".
    if (quote_) quote_->updatePictureTax(plain(name), plain(pictureTaxRate()));
}

void QuoteChargesView::setPictureTaxRate(const QString& rate)
{
    if (quote_) quote_->updatePictureTax(plain(pictureTaxName()), plain(rate));
}

// ---- Shipping and location.

QString QuoteChargesView::shippingText() const { return quote_ ? qtText(quote_->shipping().text()) : QString(); }

QString QuoteChargesView::shippingError() const
{
    return quote_ ? qtText(quote_->shipping().error().value_or("")) : QString();
}

QString QuoteChargesView::shippingEstimateLine() const
{
    if (!quote_) return {};
    const auto& estimate = quote_->shipping().estimate();
    // The charge the estimate put on, rounded to cents; a charge typed by hand ends the line.
    if (!estimate || !quote_->shipping().isEstimatedCharge(quote_->draft().shippingCharge)) return {};
    return qtText(estimate->summary());
}

QString QuoteChargesView::locationMode() const
{
    if (!quote_) return QStringLiteral("hidden");
    const auto& chosen = quote_->draft().location;
    // Two or more active locations need the menu, and so does a chosen location without an ID,
    // even if just one is active. One active location and a chosen one with an ID gives "label";
    // one active and nothing chosen gives "hidden".
    if (quote_->activeLocations().size() >= 2 || (chosen && chosen->id.empty())) return QStringLiteral("menu");
    return chosen ? QStringLiteral("label") : QStringLiteral("hidden");
}

QString QuoteChargesView::locationName() const
{
    return quote_ && quote_->draft().location ? qtText(quote_->draft().location->name) : QString();
}

QVariantList QuoteChargesView::locationOptions() const
{
    if (!quote_) return {};
    return choiceOptionList(choiceoptions::locations(quote_->draft().location, quote_->activeLocations()));
}

QString QuoteChargesView::selectedLocationID() const { return quote_ ? qtText(quote_->selectedLocationID()) : QString(); }

void QuoteChargesView::setShippingText(const QString& text)
{
    if (quote_) quote_->shipping().setText(plain(text));
}

void QuoteChargesView::finishEditingShipping()
{
    if (quote_) quote_->shipping().finishEditing();
}

void QuoteChargesView::prepareShippingCalculator()
{
    if (quote_) quote_->shipping().prepareCalculator();
}

void QuoteChargesView::selectLocation(const QString& id)
{
    if (quote_) quote_->selectLocation(plain(id));
}

// ---- The shipping calculator.

QString QuoteChargesView::shippingDestination() const
{
    return quote_ ? qtText(quote_->shipping().destination()) : QString();
}

bool QuoteChargesView::isEstimatingShipping() const { return quote_ && quote_->shipping().isEstimating(); }

QString QuoteChargesView::calculatorNotice() const
{
    // Empty without a model or while shipping is available, so an empty text means there is
    // nothing to explain. The demo has its own wording, as signing in is the advice for the other
    // case.
    if (!model_ || model_->payments().shippingAvailable()) return {};
    return model_->payments().isDemo()
               ? QStringLiteral("Shipping by the mile isn't available in the demo.")
               : QStringLiteral(
                     "Sign in to Brimmoral (Settings → Brimmoral account) to work out shipping by the mile.");
}

QString QuoteChargesView::calculatorResult() const
{
    if (!quote_) return {};
    // The error comes first, so an estimate held at the same time goes unmentioned.
    // calculatorResultIsError tests this same error, which keeps the flag in step with the text.
    if (const auto& error = quote_->shipping().estimateError()) return qtText(*error);
    if (const auto& estimate = quote_->shipping().estimate())
        return qtText(composertext::shippingApplied(estimate->summary()));
    return {};
}

bool QuoteChargesView::calculatorResultIsError() const
{
    return quote_ && quote_->shipping().estimateError().has_value();
}

bool QuoteChargesView::canCalculate() const
{
    // The pointers are tested first, as the rest goes through them. After that each condition is
    // one reason not to start: a calculation already running, shipping not available, a draft that
    // cannot be edited, or a destination that does not read as an address.
    return quote_ && model_ && !quote_->shipping().isEstimating() && model_->payments().shippingAvailable() &&
           quote_->canEditDraft() && ShippingEstimate::address(quote_->shipping().destination()).has_value();
}

void QuoteChargesView::setShippingDestination(const QString& address)
{
    if (quote_) quote_->shipping().setDestination(plain(address));
}

void QuoteChargesView::calculateShipping()
{
    if (quote_) quote_->shipping().calculate();
}

}  // namespace tarnel

#include "moc_QuoteChargesView.cpp"
