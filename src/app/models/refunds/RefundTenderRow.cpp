/*
 * Builds the display rows of a refund's tenders from the refund and the model's hand-back state.
 * rows() reads what holds for the whole refund once, adds the state of each tender and passes the
 * bundle to row(), which decides on the controls first and then the wording that depends on them.
 * The order of the tests in status() is a ranking, so moving one changes what the cashier is told.
 */
#include "app/models/refunds/RefundTenderRow.h"

#include "app/models/refunds/RefundModel.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"
#include "core/refunds/SquareRefund.h"

#include <optional>
#include <string>

namespace tarnel {

namespace {

using HandBack = RefundModel::HandBack;

// Holds references and lives only for the call that builds one row. rows() fills it by position,
// so reordering the three flags would swap their meaning without an error.
struct Facts {
    const SquareRefund& refund;
    const SquareRefund::Tender& tender;
    const RefundModel& model;
    std::optional<HandBack> state;
    bool stopping = false;
    bool pausedHere = false;
    bool canRefund = false;
};

// Controls exist for cash still to be confirmed, and only for a user known to have the right. They
// disappear while a confirmation is being checked.
bool offersControls(const Facts& facts)
{
    const SquareRefund::Tender& tender = facts.tender;
    if (!facts.refund.understood() || facts.refund.state != SquareRefund::State::awaitingHandoff) return false;
    if (!tender.handoff || tender.manual || tender.confirmed || !facts.canRefund) return false;
    if (facts.state == HandBack::checking) return false;
    // A hand-back held elsewhere blocks this device, unless the refund's own record shows it as
    // this user's claim and still claimed.
    if (facts.state == HandBack::elsewhere &&
        !(tender.handback && tender.handback->mine && tender.handback->state == SquareRefund::Handback::State::claimed))
        return false;
    if (facts.model.confirmStoppedFor(facts.refund.id, tender.paymentID)) return false;
    // A refund that is stopping offers nothing new, but a hand-back already begun here can still
    // be confirmed.
    return !facts.stopping || facts.state.has_value();
}

std::string status(const Facts& facts, bool instructing)
{
    const SquareRefund::Tender& tender = facts.tender;
    if (instructing)
        return "Hand " + Format::price(tender.amount, facts.refund.currency, 2) +
               " back to the customer now, then confirm it.";
    // The hand-back states come before the tender's own fields, so a warning not to hand the cash
    // back twice outranks the general texts below.
    if (facts.state == HandBack::elsewhere)
        return tender.handback ? tender.handback->elsewhere()
                               : "Already being handed back on another device: don't hand it back.";
    if (facts.model.unconfirmedHandBack(facts.refund.id, tender.paymentID))
        return std::string(RefundModel::handBackUnconfirmed);
    if (facts.state == HandBack::handing)
        return "Noted on this device as being handed back: don't hand it back again. Once it is back with the "
               "customer, confirm it.";
    if (facts.state == HandBack::checking)
        return "Confirmation not answered: don't hand the cash back again. Tarnel is checking whether it was "
               "recorded.";
    if (facts.state == HandBack::unrecorded)
        return "Not recorded, and the cash may already be back with the customer (the last confirmation got no "
               "answer): don't hand it back again. If it was handed back, confirm it.";
    if (tender.manual && tender.confirmed) return "Reimbursed by hand";
    if (tender.manual) return "Reimburse by hand (more than a year old)";
    if (tender.handoff && tender.confirmed) return "Handed back";
    // Stopping and paused must precede the question about the cash, or the user would be invited
    // to hand it back.
    if (tender.handoff && facts.stopping) return "Don't hand back: this refund failed and is going to review.";
    if (tender.handoff && facts.pausedHere) return RefundTenderRow::pausedTender;
    if (tender.handoff && facts.canRefund) return "Has this cash been handed back to the customer?";
    if (tender.handoff) return "Cash to go back to the customer; someone in the override group confirms it.";
    return SquareRefund::statusTitle(tender, facts.refund.providerName());
}

RefundTenderRow row(const Facts& facts)
{
    const SquareRefund& refund = facts.refund;
    const SquareRefund::Tender& tender = facts.tender;
    const bool busy = facts.model.isBusy(refund.id);
    RefundTenderRow row;
    row.paymentID = qtText(tender.paymentID);
    row.title = qtText(std::string(SquareRefund::tenderTitle(tender.kind)) + " · " +
                       Format::price(tender.amount, refund.currency, 2));
    row.offersControls = offersControls(facts);
    // Worked out before the status, which takes it as input. A busy refund drops the instruction,
    // so the row falls back to its other wording.
    row.instructing = row.offersControls && !busy && facts.model.instructing(refund.id, tender.paymentID);
    row.status = qtText(status(facts, row.instructing));
    row.statusWarns = facts.state.has_value();
    if (tender.repaid) row.repaid = qtText(Format::price(*tender.repaid, refund.currency, 2) + " repaid another way");
    for (const std::string& alert : refund.alerts(tender)) row.alerts.append(qtText(alert));
    row.enabled = !busy;
    // The remaining fields keep their defaults: no confirm title, no begin, no update note and no
    // abandon.
    if (!row.offersControls) return row;
    if (row.instructing) {
        row.confirmTitle = QStringLiteral("Handed back: confirm it");
    } else {
        row.confirmTitle = facts.state ? QStringLiteral("Confirm it was handed back") : QStringLiteral("Yes, confirm it");
        // Beginning needs a clean start: no state yet, not stopping, not paused. Under a pause
        // confirming stays possible, since the cash may already be back.
        if (!facts.state && !facts.stopping && !facts.pausedHere) {
            if (facts.model.canHandBackHere(tender))
                row.offersBegin = true;
            else
                row.needsUpdate = qtText(std::string(RefundModel::handBackNeedsUpdate));
        }
    }
    // Abandoning is offered for a hand-back noted here or left unrecorded, not for one held
    // elsewhere.
    row.offersAbandon = facts.state == HandBack::handing || facts.state == HandBack::unrecorded;
    return row;
}

}  // namespace

QList<RefundTenderRow> RefundTenderRow::rows(const SquareRefund& refund, const RefundModel& model)
{
    QList<RefundTenderRow> rows;
    const bool stopping = model.stopping(refund.id);
    // An unknown pause counts as not paused, and the demo ignores pauses.
    const bool pausedHere = model.paused() == std::optional<bool>(true) && !model.isDemo();
    const bool canRefund = model.canRefund() == std::optional<bool>(true);
    for (const SquareRefund::Tender& tender : refund.tenders) {
        std::optional<HandBack> state;
        // Other tenders keep an empty state, so their rows carry no warning.
        if (tender.handoff && !tender.manual) state = model.handBack(refund.id, tender.paymentID);
        rows.append(row(Facts{refund, tender, model, state, stopping, pausedHere, canRefund}));
    }
    return rows;
}

}  // namespace tarnel

#include "moc_RefundTenderRow.cpp"
