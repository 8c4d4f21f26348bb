/*
 * Holds the answers typed for closing one refund and rebuilds everything it shows from the model's
 * current copy of that refund. A change in the model runs update(), while the setters store an
 * answer and emit changed(), so rows() and problem() are worked out afresh on each read. The
 * reason and the two answer maps last until the refund ID changes or the form is cancelled. The
 * maps are keyed by SquareRefund::answerKey, the same key each row hands out.
 */
#include "app/models/refunds/RefundReviewCloseForm.h"

#include "app/models/refunds/RefundModel.h"
#include "app/platform/QtText.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace tarnel {

RefundReviewCloseForm::RefundReviewCloseForm(QObject* parent) : QObject(parent) {}

RefundReviewCloseForm::~RefundReviewCloseForm() = default;

void RefundReviewCloseForm::setRefunds(RefundModel* refunds)
{
    if (refunds_ == refunds) return;
    refunds_ = refunds;
    // Destroying the previous context object drops its connection, so a model that was replaced
    // can no longer trigger update() here.
    watching_ = std::make_unique<QObject>();
    if (refunds_) connect(refunds_, &RefundModel::changed, watching_.get(), [this] { update(); });
    Q_EMIT sourcesChanged();
    update();
}

void RefundReviewCloseForm::setRefundID(const QString& id)
{
    if (refundID_ == id.toStdString()) return;
    refundID_ = id.toStdString();
    // Another refund gets a fresh, folded form.
    unfolded_ = false;
    // Answers belong to one refund, so they go before any signal lets a reader see them beside the
    // new ID.
    forget();
    Q_EMIT sourcesChanged();
    update();
}

// The pointer leads into the model's own map, so fetch it again for each use rather than keep it
// across a model change.
const SquareRefund* RefundReviewCloseForm::refund() const
{
    if (!refunds_) return nullptr;
    const auto found = refunds_->known().find(refundID_);
    return found == refunds_->known().end() ? nullptr : &found->second;
}

// Asks owesRepaid as if the answer were "not handed back", so the result ignores what was typed.
// That is why setDisposition() need not touch rowCount_.
std::vector<const SquareRefund::Tender*> RefundReviewCloseForm::listed() const
{
    std::vector<const SquareRefund::Tender*> tenders;
    if (const SquareRefund* shown = refund())
        for (const SquareRefund::Tender& tender : shown->tenders)
            if (SquareRefund::openClaim(tender) ||
                SquareRefund::owesRepaid(tender, SquareRefund::HandbackDisposition::notHandedBack))
                tenders.push_back(&tender);
    return tenders;
}

bool RefundReviewCloseForm::busy() const { return refunds_ && refunds_->isBusy(refundID_); }

QList<RefundReviewCloseRow> RefundReviewCloseForm::rows() const
{
    QList<RefundReviewCloseRow> rows;
    const SquareRefund* shown = refund();
    if (!shown) return rows;
    std::vector<SquareRefund::Tender> among;
    for (const SquareRefund::Tender* tender : listed()) among.push_back(*tender);
    for (const SquareRefund::Tender& tender : among) {
        const std::string key = SquareRefund::answerKey(tender);
        std::optional<SquareRefund::HandbackDisposition> disposition;
        if (const auto found = handbacks_.find(key); found != handbacks_.end()) disposition = found->second;
        RefundReviewCloseRow row;
        row.answerKey = qtText(key);
        row.title = qtText(SquareRefund::reviewTitle(tender, among, shown->currency));
        row.asksHandBack = SquareRefund::openClaim(tender);
        row.disposition = !disposition ? -1 : *disposition == SquareRefund::HandbackDisposition::handedBack ? 0 : 1;
        // Uses the real answer, possibly none, unlike listed(), so a row can stay in place while
        // its repaid question comes and goes.
        row.asksRepaid = SquareRefund::owesRepaid(tender, disposition);
        if (const auto typed = repaid_.find(key); typed != repaid_.end()) row.repaid = qtText(typed->second);
        rows.append(row);
    }
    return rows;
}

// An empty result also covers a missing refund, so close() tests for the refund separately.
QString RefundReviewCloseForm::problem() const
{
    const SquareRefund* shown = refund();
    if (!shown) return {};
    const auto request = shown->closeRequest(reason_, handbacks_, repaid_);
    if (const auto* refused = std::get_if<SquareRefund::CloseProblem>(&request)) return qtText(refused->message);
    return {};
}

void RefundReviewCloseForm::unfold()
{
    if (busy() || unfolded_) return;
    unfolded_ = true;
    Q_EMIT changed();
}

void RefundReviewCloseForm::cancel()
{
    if (busy()) return;
    unfolded_ = false;
    forget();
    Q_EMIT changed();
}

void RefundReviewCloseForm::setReason(const QString& reason)
{
    reason_ = reason.toStdString();
    Q_EMIT changed();
}

void RefundReviewCloseForm::setDisposition(const QString& answerKey, int disposition)
{
    // Any value but 0 is stored as not handed back, even -1; only forget() returns a row to
    // unanswered.
    handbacks_[answerKey.toStdString()] = disposition == 0 ? SquareRefund::HandbackDisposition::handedBack
                                                           : SquareRefund::HandbackDisposition::notHandedBack;
    Q_EMIT changed();
}

void RefundReviewCloseForm::setRepaid(const QString& answerKey, const QString& text)
{
    repaid_[answerKey.toStdString()] = text.toStdString();
    Q_EMIT changed();
}

void RefundReviewCloseForm::close()
{
    const SquareRefund* shown = refund();
    if (!shown || busy() || !problem().isEmpty()) return;
    refunds_->closeReview(*shown, reason_, handbacks_, repaid_);
}

// Emits nothing itself: callers must signal afterwards.
void RefundReviewCloseForm::forget()
{
    reason_.clear();
    handbacks_.clear();
    repaid_.clear();
}

void RefundReviewCloseForm::update()
{
    const int count = static_cast<int>(listed().size());
    if (count != rowCount_) {
        // Stored before the signal, so a handler reading rowCount() gets the new number.
        rowCount_ = count;
        Q_EMIT rowCountChanged();
    }
    Q_EMIT changed();
}

}  // namespace tarnel

#include "moc_RefundReviewCloseForm.cpp"
