/*
 * Turns the model's state into the words and rows of the pickup sheet. rows() walks the sections
 * in their fixed order and hands each listed pickup to pickupCard(), which adds that order's
 * progress and notice from the model's two maps. The static functions build single sentences from
 * their arguments alone, while the texts drawn from the schedule are empty as long as there is
 * none. Nothing here changes the model, so a result is a picture of the moment it was made.
 */
#include "app/models/pickups/PickupModel.h"

#include "app/platform/QtText.h"
#include "core/common/FormatDate.h"
#include "core/common/Format.h"

#include <algorithm>
#include <limits>

namespace tarnel {

namespace {

// The state's colour by role; scheduled and unknown take the platform's accent.
const char* pickupTone(PickupState state)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // state added later.
    switch (state) {
    case PickupState::held: return "warning";
    case PickupState::pickedUp:
    case PickupState::fulfilled: return "pass";
    case PickupState::needsAttention: return "error";
    case PickupState::scheduled:
    case PickupState::unknown: break;
    }
    return "accent";
}

PickupRow pickupCard(const Pickup& pickup, const std::map<std::string, std::string>& busy,
                     const std::map<std::string, std::string>& notices, const std::string& locale)
{
    PickupRow row;
    row.kind = QStringLiteral("card");
    row.id = qtText(pickup.salesOrderID);
    // The key leaves out revision and state, so a card that changes only in those keeps its key
    // and can be updated in place.
    row.key = QStringLiteral("card|") + row.id;
    row.revision = static_cast<double>(pickup.revision);
    row.holdNumber = qtText(pickup.salesOrderNumber);
    // The heading number falls back to a general word, while holdNumber stays empty for an order
    // without a number.
    row.number = pickup.salesOrderNumber.empty() ? QStringLiteral("Sales order") : row.holdNumber;
    row.customer = qtText(pickup.customerName);
    row.stateLabel = qtText(label(pickup.state));
    row.tone = QString::fromLatin1(pickupTone(pickup.state));
    row.shipmentDate = qtText(pickup.shipmentDate);
    if (pickup.state == PickupState::held && !pickup.holdReason.empty()) {
        // A name that has parentheses of its own ("You (demo)") follows a middle dot instead.
        std::string by;
        // Held by "Ana" for "Damaged", the line reads "Hold: Damaged (Ana)"; held by "You (demo)",
        // it reads "Hold: Damaged · You (demo)".
        if (!pickup.heldBy.empty())
            by = pickup.heldBy.find('(') == std::string::npos ? " (" + pickup.heldBy + ")" : " \u00b7 " + pickup.heldBy;
        row.holdLine = qtText("Hold: " + pickup.holdReason + by);
    }
    if (pickup.state == PickupState::pickedUp) row.pickupLine = qtText(PickupModel::pickupLine(pickup, locale));
    if (pickup.state == PickupState::needsAttention) row.errorLine = qtText(pickup.error);
    if (const auto found = notices.find(pickup.salesOrderID); found != notices.end()) row.notice = qtText(found->second);
    if (const auto found = busy.find(pickup.salesOrderID); found != busy.end()) row.busy = qtText(found->second);
    // The two lists run in parallel: the label at an index belongs to the action at the same
    // index. The raw value is what act() later parses back into an action.
    for (const PickupAction action : pickup.actions()) {
        row.actions.append(qtText(rawValue(action)));
        row.actionLabels.append(qtText(label(action)));
    }
    return row;
}

}  // namespace

std::string PickupModel::hourText(int hour)
{
    // Expects 0 to 23. The remainder is 0 at midnight and noon, which a 12-hour clock writes as
    // 12: 0 gives "12 AM", 12 gives "12 PM", 13 gives "1 PM".
    const int onTwelve = hour % 12 == 0 ? 12 : hour % 12;
    return std::to_string(onTwelve) + (hour < 12 ? " AM" : " PM");
}

std::string PickupModel::fulfilmentSentence(int hour)
{
    return "Marked picked up today, an order is packaged, shipped and marked delivered in Zoho at " + hourText(hour) +
           " store time, which is when Zoho takes it out of stock.";
}

std::string PickupModel::statusText(PickupAction action, const Pickup& pickup)
{
    const std::string subject = pickup.salesOrderNumber.empty() ? "The order" : pickup.salesOrderNumber;
    switch (action) {
    case PickupAction::hold: return subject + " is on hold.";
    case PickupAction::release: return subject + " is released for pickup.";
    case PickupAction::pickedUp: return subject + " is picked up; it is fulfilled in Zoho at the end of the day.";
    case PickupAction::undo: return subject + " is back on the schedule.";
    // Leaves the switch for the sentence at the end, which also keeps the function returning a
    // text for a value outside the enum.
    case PickupAction::fulfill: break;
    }
    return subject + " is fulfilled in Zoho.";
}

std::string PickupModel::pickupLine(const Pickup& pickup, const std::string& locale, const std::string& timeZone)
{
    std::string line = "Picked up";
    if (!pickup.pickedUpBy.empty()) line += " \u00b7 " + pickup.pickedUpBy;
    // Without a set time the line names the end of the day: "Picked up · Ana · fulfilled in Zoho
    // at the end of the day".
    if (pickup.fulfillAt)
        line += " \u00b7 fulfilled in Zoho " + Format::shortTime(*pickup.fulfillAt, locale, timeZone);
    else
        line += " \u00b7 fulfilled in Zoho at the end of the day";
    return line;
}

QString PickupModel::messageText() const { return qtText(message()); }
QString PickupModel::noticeText() const { return qtText(notice_); }

QString PickupModel::fulfilmentText() const
{
    return schedule_ ? qtText(fulfilmentSentence(schedule_->fulfillHour)) : QString();
}

QString PickupModel::holdsLine() const
{
    if (!schedule_) return {};
    const auto held = std::count_if(schedule_->pickups.begin(), schedule_->pickups.end(),
                                    [](const Pickup& pickup) { return pickup.state == PickupState::held; });
    // No holds give an empty text rather than "On hold: 0".
    return held == 0 ? QString() : QStringLiteral("On hold: %1").arg(held);
}

QList<PickupRow> PickupModel::rows() const
{
    QList<PickupRow> rows;
    if (!schedule_) return rows;
    const std::string locale = Format::currentLocale();
    for (const PickupSection section : allPickupSections) {
        const std::vector<Pickup> listed = schedule_->pickupsIn(section);
        // Empty sections are left out, except today's, which keeps its heading with "(0)" and gets
        // a line saying so.
        if (listed.empty() && section != PickupSection::today) continue;
        PickupRow heading;
        heading.kind = QStringLiteral("heading");
        // Built from the section and not from the count in the text, so "(3)" turning into "(2)"
        // does not change the heading's key.
        heading.key = QStringLiteral("heading|") + qtText(rawValue(section));
        heading.text = qtText(std::string(title(section)) + " (" + std::to_string(listed.size()) + ")");
        rows.append(heading);
        if (listed.empty()) {
            PickupRow empty;
            empty.kind = QStringLiteral("empty");
            // A fixed key is enough, since only today's section gets here with nothing listed.
            empty.key = QStringLiteral("empty|today");
            empty.text = QStringLiteral("No pickups today.");
            rows.append(empty);
        }
        for (const Pickup& pickup : listed) rows.append(pickupCard(pickup, busy_, notices_, locale));
    }
    return rows;
}

}  // namespace tarnel
