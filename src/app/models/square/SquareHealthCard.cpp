/*
 * Flattens a health report into finished texts and tints, so that QML only has to show them. A
 * single pass fills the card from top to bottom, and setting present tells it from a default-built
 * one. The payout lines and their tints are two lists paired by index, so they must grow together.
 */
#include "app/models/square/SquareHealthCard.h"

#include "app/models/square/SquareSaleLines.h"
#include "app/platform/QtText.h"
#include "core/square/SquareHealth.h"
#include "core/square/SquareText.h"

namespace tarnel {

SquareHealthCard SquareHealthCard::of(const SquareHealth& health)
{
    SquareHealthCard card;
    card.present = true;
    card.tint = health.level == SquareHealthLevel::red     ? "danger"
                : health.level == SquareHealthLevel::amber ? "warning"
                                                           : "success";
    card.title = qtText(std::string(SquareText::health(health.level)));
    card.notLive = !health.live;
    card.calls = qtText("Zoho calls today " + std::to_string(health.zohoCalls) + " of " +
                      std::to_string(health.zohoBudget));
    for (const std::string& reason : health.reasons) card.reasons.append(qtText(reason));
    std::string line = std::to_string(health.openReviews) + " in review";
    if (health.oldestReview) line += " · oldest " + squareDate(health.oldestReview);
    // A time that is missing or below 1 is written as "never", so this part and the sweep part are
    // there even before a first check.
    line += " · last checked " + squareDate(health.checkedAt);
    // Equal times would only repeat the same date, so the last success is named only when it
    // differs from the last check.
    if (health.lastOkAt != health.checkedAt) line += " · last successful " + squareDate(health.lastOkAt);
    line += " · last sweep " + squareDate(health.lastSweepAt);
    card.statusLine = qtText(line);
    if (!health.payouts.empty()) {
        std::size_t reconciled = 0;
        for (const SquarePayoutCheck& payout : health.payouts) {
            if (payout.status == "reconciled" || payout.status == "manual") ++reconciled;
            // These statuses get no line of their own but still count in the total below. Payouts
            // that are reconciled, manual, none and unbalanced give "2 of 4 reconciled" and one
            // line.
            if (payout.status == "reconciled" || payout.status == "manual" || payout.status == "none") continue;
            std::string status = payout.status;
            for (char& each : status)
                if (each == '_') each = ' ';
            card.payoutLines.append(qtText("Payout " + payout.arrivalDate.value_or(payout.payoutID) + " · " +
                                         SquareText::money(payout.amount, payout.currency) + " · " + status));
            // Chosen from the payout's own status, not from the copy whose underscores became
            // spaces. It is appended in the same pass as the line above, which keeps the indexes
            // matched.
            card.payoutTints.append(payout.status == "unbalanced" ? "danger" : "secondary");
        }
        card.payoutsLine = qtText("Payouts in the last 30 days: " + std::to_string(reconciled) + " of " +
                                std::to_string(health.payouts.size()) + " reconciled");
    }
    return card;
}

}  // namespace tarnel

#include "moc_SquareHealthCard.cpp"
