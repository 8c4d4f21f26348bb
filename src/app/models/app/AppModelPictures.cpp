// The application model's quote picture actions: drawing the working quote, the salesperson test of
// drawn pages, and copying a page.
#include "app/models/app/AppModel.h"
#include "app/models/pictures/QuotePictureModel.h"

#include <QPointer>

namespace tarnel {

void AppModel::makePictureModel()
{
    // The library is passed as a function, not a pointer, because photos() gives null in demo mode
    // and may make the library on a later call.
    pictures_ = new QuotePictureModel([this] { return photos(); }, *shared_, clock_, {}, {}, this);
    // The salesperson a new picture would carry follows the account and demo mode.
    connect(pictures_, &QuotePictureModel::pagesChanged, this, &AppModel::quotePictureStaleChanged);
    // These signals say that the answer may have changed; a listener has to ask
    // isQuotePictureStale() again.
    connect(this, &AppModel::connectionChanged, this, &AppModel::quotePictureStaleChanged);
    connect(payments_.get(), &PlanwrightPaymentModel::accountChanged, this, &AppModel::quotePictureStaleChanged);
    connect(payments_.get(), &PlanwrightPaymentModel::demoChanged, this, &AppModel::quotePictureStaleChanged);
}

QuotePictureModel& AppModel::pictures() { return *pictures_; }

QuotePicture AppModel::currentQuotePicture(Date date) const
{
    std::string currencyCode = quote_->currencyCode();
    // A quote without a currency of its own is drawn in US dollars.
    if (currencyCode.empty()) currencyCode = "USD";
    return QuotePicture::make(quote_->draft(), quote_->pictureSheet(), preferences_.quoteCompany(), salesRep(),
                              currencyCode, date);
}

void AppModel::makeQuotePicture()
{
    QuotePictureModel& model = pictures();
    if (model.isRendering()) return;
    if (const std::optional<std::string> blocker = quote_->pictureBlocker()) {
        showToast(*blocker);
        return;
    }
    quote_->show();
    // One reading of the clock serves both the picture and the later comparison; a second reading
    // could make an unchanged quote look different.
    const Date date = clock_.now();
    QuotePicture picture = currentQuotePicture(date);
    PictureQuote carried = quote_->pictureQuote();
    const QuotePicturePaper paper = preferences_.quotePicturePaper;
    // The date belongs to the snapshot: time passing alone leaves the picture current.
    auto isCurrent = [self = QPointer<AppModel>(this), date, picture, carried, paper] {
        // Rebuilds the picture with the original date and compares it with the snapshot, so an
        // edited line or a changed salesperson ends its currency. The null test covers a model
        // destroyed in the meantime.
        return self && !self->quote_->pictureBlocker() && self->currentQuotePicture(date) == picture &&
               self->quote_->pictureQuote() == carried && self->preferences_.quotePicturePaper == paper;
    };
    // The moves must come after isCurrent has captured its own copies, or it would compare against
    // emptied values.
    model.make(std::move(picture), std::move(carried), quote_->pictureCustomerName(), paper, std::move(isCurrent));
}

bool AppModel::isQuotePictureStale() const
{
    // With no pages drawn there is nothing to be stale. Otherwise the salesperson alone decides;
    // edits to the quote's lines do not count here.
    if (pictures_->pages().empty()) return false;
    return pictures_->drawnRep() != salesRep();
}

void AppModel::copyQuotePicture(const QuotePicturePage& page)
{
    // Stops a page that carries another salesperson from reaching the clipboard, and tells the
    // user why.
    if (isQuotePictureStale()) {
        showToast(std::string(QuotePicture::staleRep));
        return;
    }
    pictures().copy(page);
    if (pictures().pages().size() == 1)
        showToast("Quote picture copied");
    else
        showToast("Page " + std::to_string(page.number) + " copied");
}

void AppModel::copyQuotePicture(int number)
{
    // A number with no drawn page copies nothing.
    if (const QuotePicturePage* page = pictures().page(number)) copyQuotePicture(*page);
}

}  // namespace tarnel
