/*
 * Answers what a checkout card shows about its cash report by joining two sources: the report
 * model, and the section that supplies the checkout. Nothing is cached: each getter looks its
 * answer up again, and a change in either source is passed on as this object's own changed signal,
 * so that bindings read again. Either source may be absent; the getters then give an empty or
 * false answer and the actions do nothing.
 */
#include "app/models/cashreports/CashReportCardView.h"

#include "app/models/cashreports/CashReportModel.h"
#include "app/models/checkout/CheckoutSectionView.h"
#include "core/cashreports/CashReportText.h"
#include "core/checkout/RegisterCheckout.h"

namespace tarnel {

CashReportCardView::CashReportCardView(QObject* parent) : QObject(parent) {}

void CashReportCardView::setReports(CashReportModel* reports)
{
    // Setting the same model again must not connect it twice, or each change would be announced
    // twice.
    if (reports_ == reports) return;
    // Cuts the replaced model off, so that its later changes no longer refresh this card.
    if (reports_) disconnect(reports_, nullptr, this, nullptr);
    reports_ = reports;
    if (reports) connect(reports, &CashReportModel::changed, this, &CashReportCardView::changed);
    // sourcesChanged covers the two source properties, changed all the values derived from them.
    Q_EMIT sourcesChanged();
    Q_EMIT changed();
}

void CashReportCardView::setSection(CheckoutSectionView* section)
{
    if (section_ == section) return;
    if (section_) disconnect(section_, nullptr, this, nullptr);
    section_ = section;
    if (section) connect(section, &CheckoutSectionView::changed, this, &CashReportCardView::changed);
    Q_EMIT sourcesChanged();
    Q_EMIT changed();
}

// Null without a section, and when the section has no checkout; callers test for it.
const RegisterCheckout* CashReportCardView::checkout() const
{
    return section_ ? section_->checkout() : nullptr;
}

std::string CashReportCardView::checkoutID() const
{
    // No checkout gives an empty id, which the getters below look up like any other.
    const RegisterCheckout* shown = checkout();
    return shown ? shown->id : std::string();
}

QString CashReportCardView::watchKey() const
{
    const RegisterCheckout* shown = checkout();
    if (!shown) return {};
    // A recorded payment counts as paid even when the flag is off: checkout "c7" with a payment
    // gives a key that starts "c7|true|".
    const bool paid = shown->payment.has_value() || shown->paid;
    return QString::fromStdString(shown->id + "|" + (paid ? "true" : "false") + "|" +
                                  std::string(rawValue(shown->state)));
}

bool CashReportCardView::shown() const
{
    // The banner is judged by its title alone; a detail without a title doesn't open the strip.
    return !warning().isEmpty() || !bannerTitle().isEmpty() || showsReportCash() || busy() || !notice().isEmpty();
}

QString CashReportCardView::warning() const
{
    const RegisterCheckout* shown = checkout();
    if (!reports_ || !shown) return {};
    // No warning becomes an empty string, which shown() takes as no row.
    return QString::fromStdString(reports_->warning(*shown).value_or(""));
}

QString CashReportCardView::bannerTitle() const
{
    if (!reports_) return {};
    const auto report = reports_->report(checkoutID());
    return report ? QString::fromStdString(CashReport::bannerTitle(*report).value_or("")) : QString();
}

QString CashReportCardView::bannerDetail() const
{
    if (!reports_) return {};
    const auto report = reports_->report(checkoutID());
    return report ? QString::fromStdString(CashReport::bannerDetail(*report).value_or("")) : QString();
}

bool CashReportCardView::needsIntake() const
{
    if (!reports_) return false;
    const auto report = reports_->report(checkoutID());
    return report && report->needsIntake();
}

bool CashReportCardView::suspicious() const
{
    if (!reports_) return false;
    const auto report = reports_->report(checkoutID());
    // The mark goes away once the report needs no more intake, even if it stays suspicious.
    return report && report->suspicious && report->needsIntake();
}

bool CashReportCardView::showsFillIn() const
{
    if (!reports_) return false;
    const auto report = reports_->report(checkoutID());
    // Narrower than needsIntake(): a report this user can't edit keeps its banner but offers no
    // button.
    return report && report->needsIntake() && report->canEdit;
}

bool CashReportCardView::fillInEnabled() const
{
    // Depends on the shared model and not on this card's checkout, so an open form disables the
    // button on every card that uses the model.
    return reports_ && !reports_->formOpen();
}

bool CashReportCardView::showsReportCash() const
{
    const RegisterCheckout* shown = checkout();
    return reports_ && shown && reports_->canReport(*shown);
}

bool CashReportCardView::busy() const
{
    return reports_ && reports_->busy().contains(checkoutID());
}

QString CashReportCardView::notice() const
{
    if (!reports_) return {};
    const auto found = reports_->notices().find(checkoutID());
    return found == reports_->notices().end() ? QString() : QString::fromStdString(found->second);
}

void CashReportCardView::observe()
{
    // Hands over the whole checkout, where the actions below pass only its id.
    if (const RegisterCheckout* shown = checkout(); reports_ && shown) reports_->observe(*shown);
}

void CashReportCardView::fillIn()
{
    // Testing the checkout first keeps an empty id from reaching the model, here and in the two
    // actions below.
    if (reports_ && checkout()) reports_->openIntake(checkoutID());
}

void CashReportCardView::reportCash()
{
    if (reports_ && checkout()) reports_->askToReport(checkoutID());
}

void CashReportCardView::tryAgain()
{
    if (reports_ && checkout()) reports_->refresh(checkoutID());
}

}  // namespace tarnel

#include "moc_CashReportCardView.cpp"
