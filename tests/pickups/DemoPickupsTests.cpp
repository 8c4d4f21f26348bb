/*
 * Checks the demo pickup schedule and the actions applied to it. The schedule is built from a day
 * given as text, and applying an action returns a changed pickup and leaves the one passed in as
 * it was, so the tests chain results: hold then release, picked up then undo. A refused action
 * throws, and its message is compared as text. The time is passed in, so the outcome does not hang
 * on the real clock.
 */
#include "core/common/TarnelError.h"
#include "core/pickups/DemoPickups.h"
#include "core/salesorders/SalesOrderDay.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// Gives the message of the TarnelError the call throws, or "returned" when it throws none, so a
// call that wrongly succeeds shows up as a plain text mismatch. Other exceptions pass through and
// fail the test.
std::string refusal(const std::function<void()>& call)
{
    try {
        call();
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "returned";
}

const Date now = Date::fromUnixSeconds(1'740'830'400);  // 2025-03-01 12:00 UTC

TEST(DemoPickups, FourPickupsAroundToday)
{
    const auto list = DemoPickups::schedule("2025-03-01");
    EXPECT_EQ(list.organizationID, "100000001");
    EXPECT_EQ(list.fulfillHour, 18);
    ASSERT_EQ(list.pickups.size(), 4u);
    std::vector<std::string> days;
    for (const Pickup& pickup : list.pickups) days.push_back(pickup.shipmentDate);
    // The days lie 0, 0, -2 and +3 from the given one. The other tests pick pickups by these
    // positions: 0 is scheduled, 1 held, 2 overdue and 3 upcoming.
    EXPECT_EQ(days, (std::vector<std::string>{"2025-03-01", "2025-03-01", "2025-02-27", "2025-03-04"}));
    EXPECT_EQ(list.pickups[1].state, PickupState::held);
    EXPECT_EQ(list.pickups[1].holdReason, "Balance due before pickup");
    EXPECT_EQ(list.pickups[2].section, PickupSection::overdue);
    EXPECT_EQ(list.pickups[3].total, Decimal(2395));
    EXPECT_EQ(DemoPickups::schedule("2024-03-01").pickups[2].shipmentDate, "2024-02-28");
}

TEST(DemoPickups, ActionsTheStateDoesNotOfferAreRefused)
{
    const auto list = DemoPickups::schedule("2025-03-01");
    const std::string refused = "That can't be done to this pickup now. Refresh the pickups.";
    // "Why" is a valid reason, so the refusal can only come from the state.
    EXPECT_EQ(refusal([&] { DemoPickups::apply(PickupAction::hold, list.pickups[1], "Why", "You (demo)", now); }),
              refused);
    EXPECT_EQ(refusal([&] { DemoPickups::apply(PickupAction::release, list.pickups[0], {}, "You (demo)", now); }),
              refused);
    Pickup fulfilled = list.pickups[0];
    fulfilled.state = PickupState::fulfilled;
    for (const PickupAction action : allPickupActions)
        EXPECT_EQ(refusal([&] { DemoPickups::apply(action, fulfilled, "Why", "You (demo)", now); }), refused);
    EXPECT_EQ(refusal([&] { DemoPickups::apply(PickupAction::hold, list.pickups[0], "  ", "You (demo)", now); }),
              "Say why this pickup is on hold, in one line of up to 500 characters.");
}

TEST(DemoPickups, AppliedActions)
{
    // apply gets a time and no day, so the schedule is built for the local day of that same time;
    // otherwise the sections could differ in some time zones.
    const auto today = SalesOrderDay::local(now);
    const auto list = DemoPickups::schedule(today);

    const Pickup held = DemoPickups::apply(PickupAction::hold, list.pickups[0], " Balance due ", "You (demo)", now);
    EXPECT_EQ(held.state, PickupState::held);
    EXPECT_EQ(held.holdReason, "Balance due");
    EXPECT_EQ(held.heldBy, "You (demo)");
    EXPECT_EQ(held.heldAt, now);
    EXPECT_EQ(held.revision, 1);
    const Pickup released = DemoPickups::apply(PickupAction::release, held, {}, "You (demo)", now);
    EXPECT_EQ(released.state, PickupState::scheduled);
    EXPECT_TRUE(released.holdReason.empty() && released.heldBy.empty() && !released.heldAt);

    const Pickup picked = DemoPickups::apply(PickupAction::pickedUp, list.pickups[2], {}, "You (demo)", now);
    // A picked up pickup moves to today whatever its day. Undo works the section out from the day
    // again: two days back gives overdue, three days ahead gives upcoming.
    EXPECT_EQ(picked.section, PickupSection::today);
    EXPECT_EQ(picked.pickedUpBy, "You (demo)");
    const Pickup undone = DemoPickups::apply(PickupAction::undo, picked, {}, "You (demo)", now);
    EXPECT_EQ(undone.section, PickupSection::overdue);
    // Two applied actions, so two steps from revision 0.
    EXPECT_EQ(undone.revision, 2);
    EXPECT_TRUE(undone.pickedUpBy.empty() && !undone.pickedUpAt);
    EXPECT_EQ(DemoPickups::apply(PickupAction::undo, DemoPickups::apply(PickupAction::pickedUp, list.pickups[3], {},
                                                                        "You (demo)", now),
                                 {}, "You (demo)", now)
                  .section,
              PickupSection::upcoming);

    Pickup attention = picked;
    attention.error = "Zoho said no";
    const Pickup fulfilled = DemoPickups::apply(PickupAction::fulfill, attention, {}, "You (demo)", now);
    EXPECT_EQ(fulfilled.state, PickupState::fulfilled);
    EXPECT_EQ(fulfilled.pickedUpBy, "You (demo)");
    EXPECT_EQ(fulfilled.pickedUpAt, now);
    EXPECT_TRUE(fulfilled.error.empty());
    EXPECT_EQ(fulfilled.section, PickupSection::today);
}

}  // namespace
}  // namespace tarnel
