/*
 * Checks the rules a cash report's fields are held to before sending. problems walks a Details
 * record and files each message under a dotted path such as persons.0.dob, and marks compares such
 * paths. The date functions convert between the typed and the sent form of a birth date.
 */
#include "core/cashreports/CashReportChecks.h"

#include <gtest/gtest.h>

namespace tarnel::CashReport {
namespace {

// A fixed day keeps the birth date limits independent of the clock: 12/20/2026 below is refused
// because it is one day later.
const Date today = *Date::fromInternetDateTime("2026-12-19T12:00:00Z");

TEST(CashReportRecords, CountriesTitlesAndEmptyRecords)
{
    // The country is trimmed and compared without regard to case, and a blank one counts as US.
    // The name written out in full does not.
    for (const char* country : {"  usa ", "", "US"}) EXPECT_TRUE((Address{{}, {}, {}, {}, country}.isUS())) << country;
    for (const char* country : {"United States", "CA"}) EXPECT_FALSE((Address{{}, {}, {}, {}, country}.isUS()));
    EXPECT_EQ(title(TinKind::noneAlien), "Nonresident alien \u2014 none");
    EXPECT_EQ(OnBehalf::empty(PartyKind::organization).tin.kind, TinKind::ein);
    EXPECT_EQ(OnBehalf::empty(PartyKind::individual).alienID.type, IDType::alienRegistration);
    EXPECT_EQ(fromRawValue<State>("not_required"), State::notRequired);
    EXPECT_FALSE(fromRawValue<TinKind>("SSN"));
    Summary summary;
    summary.state = State::draft;
    EXPECT_TRUE(summary.needsIntake());
    summary.state = State::submitted;
    EXPECT_FALSE(summary.needsIntake());
    // The e and its combining accent count as one character, and the spaces around them aren't
    // counted.
    EXPECT_EQ(Limit::length("  e\u0301 "), 1U);
}

TEST(CashReportChecks, DatesOfBirth)
{
    for (const char* typed : {"1990-07-04", "1990-7-4", "07/04/1990", "7/4/1990", "07041990", "+7/4/1990"})
        EXPECT_EQ(dobForSending(typed, today), "1990-07-04") << typed;
    // Dashes go only with year-first dates and slashes only with month-first ones. Impossible
    // days, a date before 1900 and a future date are refused too.
    for (const char* typed : {"07-04-1990", "1990/07/04", "02/30/1990", "13/01/1990", "12/31/1899", "12/20/2026"})
        EXPECT_FALSE(dobForSending(typed, today)) << typed;
    // A blank date is no failure: it gives an empty string, where a bad one gives nullopt.
    EXPECT_EQ(dobForSending("  ", today), "");
    EXPECT_EQ(dobForEditing(" 1990-07-04 "), "07/04/1990");
    EXPECT_EQ(dobForEditing("1990-7-4"), "1990-7-4");
}

TEST(CashReportChecks, ProblemsByPath)
{
    // A new record has no problems, so blank fields pass and only what has been filled in is
    // judged.
    EXPECT_TRUE(problems(Details{}, today).empty());
    Details details;
    details.persons[0].middleInitial = "AB";
    details.persons[0].dob = "02/30/1990";
    details.persons[0].tin.value = "1234-5678";
    details.persons[0].address.zip = "1234";
    details.persons[0].id.number = "A#1";
    details.transaction.hundreds = Decimal(-1);
    const Problems found = problems(details, today);
    EXPECT_EQ(found.at("persons.0.middleInitial"), "Up to 1 characters.");
    EXPECT_EQ(found.at("persons.0.dob"), "Enter the date of birth as MM/DD/YYYY.");
    EXPECT_EQ(found.at("persons.0.tin.value"), "A SSN is 9 digits.");
    EXPECT_EQ(found.at("persons.0.address.zip"), "A ZIP code is 5 or 9 digits.");
    EXPECT_EQ(found.at("persons.0.id.number"), "Letters and digits only.");
    EXPECT_EQ(found.at("transaction.hundreds"), "Enter the amount in $100 bills, or 0.");
    EXPECT_EQ(found.size(), 6U);
}

TEST(CashReportChecks, Paths)
{
    EXPECT_EQ(path("persons", 0, "lastName"), "persons.0.lastName");
    EXPECT_EQ(normalizedPath(" onBehalf[2].alienId.number "), "onBehalf.2.alienId.number");
    // Marking works in both directions, from a parent path to its fields and from a field to its
    // parent. It compares whole segments, so persons.1 doesn't match persons.10.
    EXPECT_TRUE(marks({"persons.0"}, "persons.0.tin.value"));
    EXPECT_TRUE(marks({"persons.0.tin.value"}, "persons"));
    EXPECT_FALSE(marks({"persons.1"}, "persons.10.lastName"));
    EXPECT_FALSE(marks({"persons.1-x"}, "persons.1"));
    EXPECT_EQ(stripped("123- 45"), "12345");
    EXPECT_TRUE(isDay("2025-03-07"));
    EXPECT_FALSE(isDay("2025-3-07"));
}

}  // namespace
}  // namespace tarnel::CashReport
