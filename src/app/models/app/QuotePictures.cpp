// The quote picture actions over the application model: drawing the working quote, the
// salesperson test of drawn pages, copying a page, and the photo library they draw from.
#include "app/models/app/QuotePictures.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/pictures/PhotoLibrary.h"
#include "app/models/pictures/QuotePictureModel.h"

#include <QPointer>

namespace tarnel {

namespace {

// What a picture drawn now for `date` would print.
QuotePicture currentQuotePicture(AppModel& app, Date date)
{
    const QuoteModel& quote = app.quote();
    std::string currencyCode = quote.currencyCode();
    if (currencyCode.empty()) currencyCode = "USD";
    return QuotePicture::make(quote.draft(), quote.pictureSheet(), app.preferences().quoteCompany(), app.salesRep(),
                              currencyCode, date);
}

}  // namespace

QuotePictures::QuotePictures(AppModel& app) : QObject(&app), app_(app)
{
    model_ = new QuotePictureModel([this] { return photos(); }, *app.shared_, app.clock(), {}, {}, this);
    // The salesperson a new picture would carry follows the account and demo mode.
    connect(model_, &QuotePictureModel::pagesChanged, this, &QuotePictures::staleChanged);
    connect(&app, &AppModel::connectionChanged, this, &QuotePictures::staleChanged);
    connect(&app, &AppModel::connectionChanged, this, &QuotePictures::photosChanged);
    connect(&app.payments(), &PlanwrightPaymentModel::accountChanged, this, &QuotePictures::staleChanged);
    connect(&app.payments(), &PlanwrightPaymentModel::demoChanged, this, &QuotePictures::staleChanged);
}

const DesktopFolderOpener& QuotePictures::folderOpener() const { return app_.settings_.folderOpener; }

PhotoLibrary* QuotePictures::photos()
{
    if (app_.isDemo()) return nullptr;
    // Made on first use outside demo mode, whose catalog has no storefront.
    if (!photos_ && app_.settings_.photoLibrary) {
        photos_ = app_.settings_.photoLibrary(app_.clock(), &app_);
        if (photos_) app_.models_.push_back(photos_);
    }
    return photos_;
}

void QuotePictures::make()
{
    if (model_->isRendering()) return;
    QuoteModel& quote = app_.quote();
    if (const std::optional<std::string> blocker = quote.pictureBlocker()) {
        app_.showToast(*blocker, ToastKind::blocker);
        if (*blocker == QuoteModel::noPictureName) Q_EMIT nameWanted();
        return;
    }
    // The picture sheet lies over the composer, which only Items draws: from another mode the
    // composer comes forward there, as Ctrl+0 brings it, or the picture would be drawn unseen.
    app_.composer().bringComposerForward();
    const Date date = app_.clock().now();
    QuotePicture picture = currentQuotePicture(app_, date);
    PictureQuote carried = quote.pictureQuote();
    const QuotePicturePaper paper = app_.preferences().quotePicturePaper;
    // The date belongs to the snapshot: time passing alone leaves the picture current.
    auto isCurrent = [self = QPointer<QuotePictures>(this), date, picture, carried, paper] {
        if (!self) return false;
        const QuoteModel& shown = self->app_.quote();
        return !shown.pictureBlocker() && currentQuotePicture(self->app_, date) == picture &&
               shown.pictureQuote() == carried && self->app_.preferences().quotePicturePaper == paper;
    };
    model_->make(std::move(picture), std::move(carried), quote.pictureCustomerName(), paper, std::move(isCurrent));
}

bool QuotePictures::isStale() const
{
    if (model_->pages().empty()) return false;
    return model_->drawnRep() != app_.salesRep();
}

void QuotePictures::copy(const QuotePicturePage& page)
{
    if (isStale()) {
        app_.showToast(std::string(QuotePicture::staleRep), ToastKind::blocker);
        return;
    }
    model_->copy(page);
    if (model_->pages().size() == 1)
        app_.showToast("Quote picture copied", ToastKind::confirmation);
    else
        app_.showToast("Page " + std::to_string(page.number) + " copied", ToastKind::confirmation);
}

void QuotePictures::copy(int number)
{
    if (const QuotePicturePage* page = model_->page(number)) copy(*page);
}

}  // namespace tarnel

#include "moc_QuotePictures.cpp"
