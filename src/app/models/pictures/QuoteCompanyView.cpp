/*
 * Presents the company details from a model's preferences as editable text. Nothing is cached: the
 * getters read the preferences each time, and the setters store a changed copy of them. The
 * model's preferencesChanged signal is forwarded as `changed`, so views read the fields again
 * after an edit made here or elsewhere.
 */
#include "app/models/pictures/QuoteCompanyView.h"

#include "app/models/app/AppModel.h"
#include "app/platform/QtText.h"
#include "core/pictures/QuotePicture.h"
#include "core/pictures/QuotePictureLayout.h"

namespace tarnel {

QuoteCompanyView::QuoteCompanyView(QObject* parent) : QObject(parent) {}

void QuoteCompanyView::setModel(AppModel* model)
{
    if (model_ == model) return;
    // On the first call the handle is still empty, and disconnecting it does nothing.
    disconnect(watch_);
    model_ = model;
    if (model_) watch_ = connect(model_, &AppModel::preferencesChanged, this, &QuoteCompanyView::changed);
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

QString QuoteCompanyView::explanation() const
{
    return QStringLiteral("Printed at the top and bottom of every quote picture. Up to ") +
           QString::number(pictureAddressLines) + QStringLiteral(" address lines and ") +
           QString::number(QuotePictureLayout::noteLineLimit) + QStringLiteral(" lines of the note print.");
}

// The pointer to member picks the field, so one function serves all the getters. Without a model
// the text is empty.
QString QuoteCompanyView::field(std::string QuoteCompany::*member) const
{
    return model_ ? qtText(model_->preferences().quoteCompany().*member) : QString();
}

void QuoteCompanyView::edit(std::string QuoteCompany::*member, const QString& text)
{
    if (!model_) return;
    // Works on copies and stores the details as a whole: an edit of the phone keeps the name, the
    // address and the other preferences as they were.
    Preferences changed = model_->preferences();
    QuoteCompany company = changed.quoteCompany();
    company.*member = text.toStdString();
    changed.setQuoteCompany(company);
    model_->setPreferences(std::move(changed));
}

QString QuoteCompanyView::name() const { return field(&QuoteCompany::name); }
QString QuoteCompanyView::address() const { return field(&QuoteCompany::address); }
QString QuoteCompanyView::phone() const { return field(&QuoteCompany::phone); }
QString QuoteCompanyView::email() const { return field(&QuoteCompany::email); }
QString QuoteCompanyView::website() const { return field(&QuoteCompany::website); }
QString QuoteCompanyView::note() const { return field(&QuoteCompany::note); }

bool QuoteCompanyView::isBuiltIn() const
{
    // Having no model counts as built in, although the fields then read as empty.
    return !model_ || model_->preferences().quoteCompany() == QuoteCompany::brimmoral();
}

void QuoteCompanyView::setName(const QString& text) { edit(&QuoteCompany::name, text); }
void QuoteCompanyView::setAddress(const QString& text) { edit(&QuoteCompany::address, text); }
void QuoteCompanyView::setPhone(const QString& text) { edit(&QuoteCompany::phone, text); }
void QuoteCompanyView::setEmail(const QString& text) { edit(&QuoteCompany::email, text); }
void QuoteCompanyView::setWebsite(const QString& text) { edit(&QuoteCompany::website, text); }
void QuoteCompanyView::setNote(const QString& text) { edit(&QuoteCompany::note, text); }

void QuoteCompanyView::restore()
{
    if (!model_) return;
    Preferences changed = model_->preferences();
    // Only the company details are replaced; the rest of the copied preferences goes back
    // unchanged.
    changed.setQuoteCompany(QuoteCompany::brimmoral());
    model_->setPreferences(std::move(changed));
}

}  // namespace tarnel

#include "moc_QuoteCompanyView.cpp"
