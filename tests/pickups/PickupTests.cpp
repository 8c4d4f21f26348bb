/*
 * Checks how a pickup is read from JSON, which actions its state offers, how a schedule sorts and
 * updates its pickups, and the rules for hold reasons and days. Reading is strict about the order
 * id alone: without a valid one the record is refused, while a bad value elsewhere falls back to a
 * default or to nothing. The reading tests go through JSON text, and the schedule tests set the
 * fields directly, so they do not depend on the reader.
 */
#include "core/common/Json.h"
#include "core/pickups/Pickup.h"
#include "core/pickups/PickupRules.h"
#include "core/pickups/PickupScheduleList.h"
#include "core/salesorders/SalesOrderDay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

// Wraps the members, JSON text without the outer braces, in a record whose id is valid, so that
// only the members decide the outcome. They must form valid JSON, because the parsed value is
// dereferenced at once.
Pickup readPickup(const std::string& members)
{
    const auto json = parseJson(R"({"salesorderId":"1")" + (members.empty() ? "" : "," + members) + "}");
    const auto read = Pickup::read(*json);
    EXPECT_TRUE(read.has_value()) << members;
    // EXPECT_TRUE does not stop the test, so a refused record is replaced by an empty pickup for
    // the caller's own checks.
    return read.value_or(Pickup{});
}

// The section is set as given and not worked out from the day, so a test can combine the two
// freely.
Pickup listed(std::string id, std::string number, std::string day, PickupSection section = PickupSection::today,
              std::int64_t revision = 0)
{
    Pickup pickup;
    pickup.salesOrderID = std::move(id);
    pickup.salesOrderNumber = std::move(number);
    pickup.shipmentDate = std::move(day);
    pickup.section = section;
    pickup.state = PickupState::scheduled;
    pickup.revision = revision;
    return pickup;
}

std::vector<std::string> numbers(const std::vector<Pickup>& pickups)
{
    std::vector<std::string> read;
    for (const Pickup& pickup : pickups) read.push_back(pickup.salesOrderNumber);
    return read;
}

TEST(PickupRecord, TheIdentityAloneRefusesARecord)
{
    // The id must be text made of digits and not too long; the number 5000 is refused. Spaces
    // around it are trimmed and leading zeros stay, so " 0042 " gives "0042". The last case shows
    // that wrong types in other fields do not refuse the record.
    const struct {
        const char* json;
        std::optional<std::string> id;
    } cases[] = {
        {R"({"salesorderId":5000})", std::nullopt},
        {R"({"salesorderId":"50a0"})", std::nullopt},
        {R"({"salesorderId":""})", std::nullopt},
        {R"({"salesorderId":"11111111111111111111111111111111111111111"})", std::nullopt},
        {R"({"salesorderNumber":"SO-1"})", std::nullopt},
        {R"({"salesorderId":" 0042 "})", "0042"},
        {R"({"salesorderId":"0","state":7,"total":"x","revision":true,"heldAt":[]})", "0"},
    };
    for (const auto& test : cases) {
        const auto read = Pickup::read(*parseJson(test.json));
        EXPECT_EQ(read ? std::optional(read->salesOrderID) : std::nullopt, test.id) << test.json;
    }
    EXPECT_FALSE(Pickup::read(*parseJson("[]")));
}

TEST(PickupRecord, FieldsReadTolerantly)
{
    const struct {
        const char* members;
        std::string shipmentDate;
    } days[] = {{R"("shipmentDate":"2025-02-30")", ""},    {R"("shipmentDate":"2025-13-01")", ""},
                {R"("shipmentDate":"2025-1-05")", ""},     {R"("shipmentDate":"2024-02-29")", "2024-02-29"},
                {R"("shipmentDate":"2025-06-01T09:00:00Z")", "2025-06-01"}, {R"("shipmentDate":"0000-01-01")", ""}};
    // A day must exist in the calendar and have two-digit months, or it reads as empty. A time
    // after the day is cut off.
    for (const auto& test : days) EXPECT_EQ(readPickup(test.members).shipmentDate, test.shipmentDate) << test.members;

    EXPECT_EQ(readPickup("").currency, "USD");
    EXPECT_EQ(readPickup(R"("currency":"")").currency, "USD");
    EXPECT_EQ(readPickup(R"("currency":"USDX")").currency, "USD");
    EXPECT_EQ(readPickup(R"("currency":" CAD ")").currency, "CAD");

    // Section names match by exact case, and an unknown one falls back to today. An unknown state
    // becomes PickupState::unknown, which offers no actions.
    EXPECT_EQ(readPickup(R"("section":"Overdue")").section, PickupSection::today);
    EXPECT_EQ(readPickup(R"("section":"upcoming")").section, PickupSection::upcoming);
    EXPECT_EQ(readPickup(R"("state":"picked_up ")").state, PickupState::pickedUp);
    EXPECT_EQ(readPickup(R"("state":"lost")").state, PickupState::unknown);
    EXPECT_EQ(readPickup("").state, PickupState::unknown);

    // A total of 0 is a real amount and differs from no total. Negative numbers and values of
    // other types, even the text "12", give no total.
    EXPECT_EQ(readPickup(R"("total":0)").total, Decimal());
    EXPECT_EQ(readPickup(R"("total":0.1)").total, Decimal::parse("0.1"));
    for (const char* total : {R"("total":-1)", R"("total":"12")", R"("total":true)", R"("total":null)"})
        EXPECT_EQ(readPickup(total).total, std::nullopt) << total;

    EXPECT_FALSE(readPickup(R"("heldAt":0)").heldAt);
    EXPECT_FALSE(readPickup(R"("heldAt":-5)").heldAt);
    EXPECT_FALSE(readPickup(R"("heldAt":253402300800000)").heldAt);
    // Unlike the total, a time may also come as text with spaces around it.
    EXPECT_EQ(readPickup(R"("heldAt":1700000000500)").heldAt, readPickup(R"("heldAt":" 1700000000500 ")").heldAt);
    // Times come in milliseconds: 1700000000500 / 1000 = 1700000000.5 seconds.
    EXPECT_DOUBLE_EQ(readPickup(R"("fulfillAt":1700000000500)").fulfillAt->unixSeconds(), 1700000000.5);

    EXPECT_EQ(readPickup(R"("revision":3.9)").revision, 3);
    EXPECT_EQ(readPickup(R"("revision":-2)").revision, 0);
    EXPECT_EQ(readPickup(R"("revision":"4")").revision, 0);
    // This is 2^53 + 1, which a double cannot hold, so a whole revision must not pass through one
    // on its way in.
    EXPECT_EQ(readPickup(R"("revision":9007199254740993)").revision, 9007199254740993);

    const Pickup full = readPickup(R"("salesorderNumber":" SO-7 ","customerName":42,"holdReason":")" +
                                   std::string(600, 'r') + R"(","error":"Zoho said no")");
    EXPECT_EQ(full.salesOrderNumber, "SO-7");
    EXPECT_EQ(full.customerName, "42");
    // Reading cuts a long reason to 500 characters, while PickupRules::holdReason refuses one of
    // 501.
    EXPECT_EQ(full.holdReason.size(), 500u);
    EXPECT_EQ(full.error, "Zoho said no");
}

TEST(PickupRecord, ActionsFollowTheState)
{
    // The order of the actions counts too, as the vectors are compared whole. A pickup that needs
    // attention can be fulfilled but not undone.
    const struct {
        PickupState state;
        std::vector<PickupAction> actions;
    } cases[] = {{PickupState::scheduled, {PickupAction::pickedUp, PickupAction::hold}},
                 {PickupState::held, {PickupAction::release}},
                 {PickupState::pickedUp, {PickupAction::fulfill, PickupAction::undo}},
                 {PickupState::needsAttention, {PickupAction::fulfill}},
                 {PickupState::fulfilled, {}},
                 {PickupState::unknown, {}}};
    for (const auto& test : cases) {
        Pickup pickup;
        pickup.state = test.state;
        EXPECT_EQ(pickup.actions(), test.actions) << rawValue(test.state);
    }
    EXPECT_EQ(label(PickupAction::hold), "Hold\u2026");
    EXPECT_EQ(progress(PickupAction::fulfill), "Fulfilling in Zoho\u2026");
    EXPECT_EQ(pickupActionFromRaw("picked_up"), PickupAction::pickedUp);
    EXPECT_EQ(pickupStateFromRaw("Held"), std::nullopt);
}

TEST(PickupSchedule, SectionsSortByDayThenNumberAndKeepTheServersOrder)
{
    PickupScheduleList list;
    // Numbers compare as text, so SO-10 comes before SO-2, and a pickup without a day comes first.
    // The pickups with ids 3 and 5 tie on both day and number and keep their order in the list.
    list.pickups = {listed("1", "SO-9", ""), listed("2", "SO-2", "2025-06-01"), listed("3", "SO-10", "2025-06-01"),
                    listed("4", "SO-1", "2025-05-01", PickupSection::overdue), listed("5", "SO-10", "2025-06-01")};
    const auto today = list.pickupsIn(PickupSection::today);
    EXPECT_EQ(numbers(today), (std::vector<std::string>{"SO-9", "SO-10", "SO-10", "SO-2"}));
    EXPECT_EQ(today[1].salesOrderID, "3");
    EXPECT_EQ(today[2].salesOrderID, "5");
    EXPECT_EQ(numbers(list.pickupsIn(PickupSection::overdue)), std::vector<std::string>{"SO-1"});
    EXPECT_TRUE(list.pickupsIn(PickupSection::upcoming).empty());

    list.pickups[4].state = PickupState::held;
    list.pickups[1].state = PickupState::held;
    // The holds keep the list's order: sorted by number, SO-10 would come first.
    EXPECT_EQ(numbers(list.holds()), (std::vector<std::string>{"SO-2", "SO-10"}));
}

TEST(PickupSchedule, AnOlderCopyNeverReplacesANewerOne)
{
    PickupScheduleList list;
    list.pickups = {listed("1", "SO-1", "2025-06-01"), listed("2", "SO-2", "2025-06-09", PickupSection::upcoming, 5)};

    Pickup older = list.pickups[1];
    older.revision = 4;
    older.state = PickupState::held;
    // Revision 4 is below the 5 in the list, so the copy is ignored. An equal revision, as in the
    // next case, does replace.
    EXPECT_EQ(list.replacing(older), list);

    Pickup same = list.pickups[1];
    same.state = PickupState::pickedUp;
    const auto replaced = list.replacing(same);
    EXPECT_EQ(replaced.pickups[1].state, PickupState::pickedUp);
    // The copy still says upcoming; replacing moves it to today because it is picked up. The held
    // copy below keeps its section.
    EXPECT_EQ(replaced.pickups[1].section, PickupSection::today);
    EXPECT_EQ(replaced.pickups[0], list.pickups[0]);

    Pickup held = same;
    held.revision = 6;
    held.state = PickupState::held;
    EXPECT_EQ(list.replacing(held).pickups[1].section, PickupSection::upcoming);

    Pickup stranger = listed("9", "SO-9", "");
    // An id the list does not hold is not added.
    EXPECT_EQ(list.replacing(stranger), list);
    EXPECT_EQ(PickupScheduleList(list).replacing(same), replaced);
}

TEST(PickupRules, HoldReasons)
{
    EXPECT_EQ(PickupRules::holdReason(std::string(500, 'a')), std::string(500, 'a'));
    // Trimming comes before the length check, so the spaces and line break around 500 characters
    // do not count.
    EXPECT_EQ(PickupRules::holdReason("  " + std::string(500, 'a') + " \n"), std::string(500, 'a'));
    EXPECT_EQ(PickupRules::holdReason(std::string(501, 'a')), std::nullopt);
    EXPECT_EQ(PickupRules::holdReason(" \n Balance due \n"), "Balance due");
    // Control characters inside the reason refuse it and are not replaced. A line break at either
    // end is trimmed away first and does no harm.
    EXPECT_EQ(PickupRules::holdReason("Balance\tdue"), std::nullopt);
    EXPECT_EQ(PickupRules::holdReason("Balance\ndue"), std::nullopt);
    EXPECT_EQ(PickupRules::holdReason("Balance\x7F"), std::nullopt);
    EXPECT_EQ(PickupRules::holdReason("   "), std::nullopt);
    EXPECT_EQ(PickupRules::holdReason("Caf\u00e9 \u2014 \u00e9"), "Caf\u00e9 \u2014 \u00e9");
    // Characters as seen: 500 accented letters written with combining marks still fit.
    std::string combined;
    for (int n = 0; n < 500; ++n) combined += "e\u0301";
    // Each pair is one visible character but two code points and three UTF-8 bytes, so a limit
    // counted in bytes would see 1500.
    EXPECT_TRUE(PickupRules::holdReason(combined));
}

TEST(PickupRules, DaysAndSections)
{
    EXPECT_EQ(PickupRules::day("2025-03-01", -1), "2025-02-28");
    EXPECT_EQ(PickupRules::day("2024-03-01", -2), "2024-02-28");
    EXPECT_EQ(PickupRules::day("2025-12-30", 3), "2026-01-02");
    // Text that is not a day comes back unchanged, whatever the offset.
    EXPECT_EQ(PickupRules::day("soon", 3), "soon");
    EXPECT_EQ(PickupRules::day("", 3), "");

    // A pickup without a day belongs to today, so it is neither overdue nor upcoming.
    EXPECT_EQ(PickupRules::section("", "2025-06-01"), PickupSection::today);
    EXPECT_EQ(PickupRules::section("2025-06-01", "2025-06-01"), PickupSection::today);
    EXPECT_EQ(PickupRules::section("2025-05-31", "2025-06-01"), PickupSection::overdue);
    EXPECT_EQ(PickupRules::section("2025-06-02", "2025-06-01"), PickupSection::upcoming);

    // A century year is a leap year only when 400 divides it: 2000 is one and 1900 is not.
    EXPECT_TRUE(SalesOrderDay::isReal("2000-02-29"));
    EXPECT_FALSE(SalesOrderDay::isReal("1900-02-29"));
    EXPECT_FALSE(SalesOrderDay::isReal("2025-04-31"));
}

}  // namespace
}  // namespace tarnel
