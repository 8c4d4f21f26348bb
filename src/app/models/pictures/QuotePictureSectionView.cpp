/*
 * Feeds the picture section of the quote composer from the application model and keeps no copy of
 * what it shows. Getters read the quote, the picture model or the photo library at each call, and
 * give empty text, false or a fixed prompt while no model is set. Setters go through edit to the
 * quote model, and the new value comes back to the view by the quote's own signal. setModel ties
 * those sources to the one signal changed, which makes QML read every property again except the
 * model and the description.
 */
#include "app/models/pictures/QuotePictureSectionView.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/pictures/PhotoLibrary.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/platform/QtText.h"
#include "core/pictures/QuoteSheetTotals.h"
#include "core/pictures/StorefrontPhotos.h"

namespace tarnel {
namespace {

constexpr const char* fallbackTip = "Leave empty to use the quote's customer";

// Only an empty field gets the tip: "" gives the fallback sentence, "Ann" gives no tip.
QString tipFor(const QString& typed) { return typed.isEmpty() ? QString::fromLatin1(fallbackTip) : QString(); }

}  // namespace

QuotePictureSectionView::QuotePictureSectionView(QObject* parent) : QObject(parent) {}

void QuotePictureSectionView::setModel(AppModel* model)
{
    if (model_ == model) return;
    // The old model's connections must go before the new ones are made, or its changes would still
    // refresh this view.
    for (const QMetaObject::Connection& watch : watches_) disconnect(watch);
    watches_.clear();
    model_ = model;
    if (model_) {
        QuoteModel& quote = model_->quote();
        QuotePictureModel& pictures = model_->pictures().model();
        watches_ << connect(&quote, &QuoteModel::quoteChanged, this, &QuotePictureSectionView::changed)
                 << connect(&pictures, &QuotePictureModel::renderingChanged, this, &QuotePictureSectionView::changed)
                 << connect(&pictures, &QuotePictureModel::errorChanged, this, &QuotePictureSectionView::changed)
                 << connect(&model_->pictures(), &QuotePictures::nameWanted, this, &QuotePictureSectionView::nameWanted);
        // There may be no photo library, in which case notice() stays empty and nothing is
        // watched.
        if (PhotoLibrary* photos = model_->pictures().photos())
            watches_ << connect(photos, &PhotoLibrary::noticeChanged, this, &QuotePictureSectionView::changed);
    }
    Q_EMIT modelChanged();
    // Setting a model changes the values of the other properties too, and those notify through
    // changed rather than modelChanged.
    Q_EMIT changed();
}

QString QuotePictureSectionView::description() const
{
    return QStringLiteral("A picture laid out like a Books quote, with cabinet photos from ") +
           qtText(StorefrontPhotos::storefrontHost()) +
           QStringLiteral(", to paste into Messenger, WhatsApp, or email.");
}

// The member pointer picks the field of the sheet, so one function serves all five text fields.
QString QuotePictureSectionView::sheetText(std::string QuoteSheet::*member) const
{
    return model_ ? qtText(model_->quote().sheet().*member) : QString();
}

// Changes one field on a copy of the current sheet and sets the whole copy, so the other fields
// keep their values. Nothing is emitted here: the refresh depends on the quote model's
// quoteChanged.
void QuotePictureSectionView::edit(std::string QuoteSheet::*member, const QString& text)
{
    if (!model_) return;
    QuoteSheet sheet = model_->quote().sheet();
    sheet.*member = text.toStdString();
    model_->quote().setSheet(std::move(sheet));
}

QString QuotePictureSectionView::name() const { return sheetText(&QuoteSheet::prospectName); }

// Shows the name the picture falls back on while the field is empty, or a plain label when the
// quote has no customer name either.
QString QuotePictureSectionView::namePrompt() const
{
    const QString customer = model_ ? qtText(model_->quote().pictureCustomerName()) : QString();
    return customer.isEmpty() ? QStringLiteral("Customer's name") : customer;
}

// The prompt is never empty, so an empty field always has the tip.
QString QuotePictureSectionView::nameTip() const { return tipFor(name()); }

QString QuotePictureSectionView::phone() const { return sheetText(&QuoteSheet::phone); }

QString QuotePictureSectionView::phonePrompt() const
{
    const QString customer = model_ ? qtText(model_->quote().pictureCustomerPhone()) : QString();
    return customer.isEmpty() ? QStringLiteral("Optional") : customer;
}

QString QuotePictureSectionView::phoneTip() const { return tipFor(phone()); }

QString QuotePictureSectionView::number() const { return sheetText(&QuoteSheet::number); }
QString QuotePictureSectionView::project() const { return sheetText(&QuoteSheet::project); }
QString QuotePictureSectionView::fee() const { return sheetText(&QuoteSheet::assemblyFeeText); }

bool QuotePictureSectionView::feeRefused() const
{
    // feeAmount gives no value for text it refuses. The stored text is tested as typed, so a
    // refused fee stays in the field beside its warning.
    return model_ && !QuoteSheetTotals::feeAmount(model_->quote().sheet().assemblyFeeText);
}

bool QuotePictureSectionView::detailsEnabled() const { return model_ && !model_->quote().isLoadingQuote(); }

QString QuotePictureSectionView::blocker() const
{
    // A quote without lines gets no reason here. canCreate asks pictureBlocker regardless of the
    // lines, so the button does not depend on this text being shown.
    if (!model_ || model_->quote().lines().empty()) return {};
    return qtText(model_->quote().pictureBlocker());
}

bool QuotePictureSectionView::canCreate() const
{
    // The blocker is an optional, and having none is what allows a picture. Both this and
    // isRendering are refreshed by the signals connected in setModel.
    return model_ && !model_->pictures().model().isRendering() && !model_->quote().pictureBlocker();
}

bool QuotePictureSectionView::isRendering() const { return model_ && model_->pictures().model().isRendering(); }

QString QuotePictureSectionView::error() const
{
    return model_ ? qtText(model_->pictures().model().error()) : QString();
}

QString QuotePictureSectionView::notice() const
{
    const PhotoLibrary* photos = model_ ? model_->pictures().photos() : nullptr;
    return photos ? photos->notice() : QString();
}

void QuotePictureSectionView::setName(const QString& text) { edit(&QuoteSheet::prospectName, text); }
void QuotePictureSectionView::setPhone(const QString& text) { edit(&QuoteSheet::phone, text); }
void QuotePictureSectionView::setNumber(const QString& text) { edit(&QuoteSheet::number, text); }
void QuotePictureSectionView::setProject(const QString& text) { edit(&QuoteSheet::project, text); }
void QuotePictureSectionView::setFee(const QString& text) { edit(&QuoteSheet::assemblyFeeText, text); }

void QuotePictureSectionView::create()
{
    // Returns nothing to the view; progress and failure arrive later through renderingChanged and
    // errorChanged.
    if (model_) model_->pictures().make();
}

}  // namespace tarnel

#include "moc_QuotePictureSectionView.cpp"
