/*
 * Checks the JSON form of cash reports in both directions. The FromJson functions read summaries,
 * statuses, counted payments and details, and refuse a body that breaks their rules with one
 * PlanwrightError that carries the shared unreadable message. toJson trims and normalizes values
 * and leaves out keys that don't apply to the chosen kind, so its output can differ from the
 * record it was given. The last test sends a record already in its sent form through both and
 * expects it back unchanged.
 */
#include "core/cashreports/CashReportWire.h"

#include "core/common/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tarnel::CashReport {
namespace {

const Date writtenOn = *Date::fromInternetDateTime("2026-12-19T12:00:00Z");

// Text that doesn't parse is recorded as a failure and gives a null value, so the test runs on.
Json parsed(const std::string& text)
{
    auto json = parseJson(text);
    EXPECT_TRUE(json) << text;
    return json.value_or(Json());
}

// True only for the unavailable case with the exact shared message. A read that succeeds and a
// PlanwrightError of another kind both give false, and an exception of any other type passes
// through to GoogleTest, which reports it as a failure.
bool unreadableFor(const std::function<void()>& read)
{
    try {
        read();
    } catch (const PlanwrightError& error) {
        return error.errorCase() == PlanwrightError::Case::unavailable && error.message() == unreadable;
    }
    return false;
}

std::string summaryWith(const std::string& members)
{
    // The object is still open here, so members has to begin with a comma or be empty.
    return R"({"id":"r-1","version":3,"kind":"required","state":"draft")" + members + "}";
}

TEST(CashReportWire, SummaryKeysAndTheirRules)
{
    // The longest id that is accepted has 64 characters; the second case adds one more and is
    // refused.
    const std::string id64(64, 'x');
    struct Case {
        std::string json;
        bool reads;
    };
    // Number and text are interchangeable where the value is clear: id 42, version "7" and version
    // 7.0 all read. A fraction, a negative version or 1000000000 does not. kind is trimmed, but
    // its case matters. tinLast4 is either empty or exactly four ASCII digits, so the Arabic-Indic
    // digits are refused.
    const Case cases[] = {
        {R"({"id":")" + id64 + R"(","version":1,"kind":"voluntary"})", true},
        {R"({"id":")" + id64 + R"(x","version":1,"kind":"voluntary"})", false},
        {R"({"id":42,"version":"7","kind":" required "})", true},
        {R"({"id":"a","version":7.0,"kind":"required"})", true},
        {R"({"id":"a","version":7.5,"kind":"required"})", false},
        {R"({"id":"a","version":-1,"kind":"required"})", false},
        {R"({"id":"a","version":1000000000,"kind":"required"})", false},
        {R"({"id":"a","kind":"required"})", false},
        {R"({"id":"","version":1,"kind":"required"})", false},
        {R"({"id":"a","version":1,"kind":"Required"})", false},
        {summaryWith(R"(,"tinLast4":"0042")"), true},
        {summaryWith(R"(,"tinLast4":"")"), true},
        {summaryWith(R"(,"tinLast4":"42")"), false},
        {summaryWith(R"(,"tinLast4":"12a4")"), false},
        {summaryWith(R"(,"tinLast4":"\u0660\u0661\u0662\u0663")"), false},
        {summaryWith(R"(,"dueOn":"2025-3-07")"), false},
        {summaryWith(R"(,"dueOn":"2025-03-07")"), true},
    };
    for (const Case& c : cases) {
        const Json json = parsed(c.json);
        EXPECT_EQ(!unreadableFor([&] { summaryFromJson(json); }), c.reads) << c.json;
    }

    const Summary numbered = summaryFromJson(parsed(R"({"id":42,"version":"7","kind":" required "})"));
    EXPECT_EQ(numbered.id, "42");
    EXPECT_EQ(numbered.version, 7);
    // A missing state isn't an error; it reads as unknown, as an unfamiliar one does below.
    EXPECT_EQ(numbered.state, State::unknown);
    EXPECT_FALSE(numbered.dueOn);

    // The added state follows the "draft" that summaryWith writes, and the later of the two keys
    // counts. With the state unknown, canEdit comes out false although the JSON says true. The
    // number 1 isn't accepted as a true flag, while the text "TRUE" in the next summary is.
    const Summary odd = summaryFromJson(
        parsed(summaryWith(R"(,"state":"archived","canEdit":true,"suspicious":1,"totalCash":"10500.25")")));
    EXPECT_EQ(odd.state, State::unknown);
    EXPECT_FALSE(odd.canEdit);
    EXPECT_FALSE(odd.suspicious);
    EXPECT_EQ(odd.totalCash, *Decimal::parse("10500.25"));
    const Summary draft = summaryFromJson(parsed(R"({"id":"r","version":1,"kind":"required","state":" draft ",)"
                                                 R"("canEdit":true,"suspicious":"TRUE","tinLast4":"0042"})"));
    EXPECT_EQ(draft.state, State::draft);
    EXPECT_TRUE(draft.canEdit);
    EXPECT_TRUE(draft.suspicious);
    EXPECT_EQ(draft.tinLast4, "0042");
}

TEST(CashReportWire, StatusNeedsItsCheckoutAmountsFlagsAndReportKey)
{
    // The object ends in a comma, so each use below has to supply the last member and the closing
    // brace.
    const std::string whole =
        R"({"checkoutId":"c-1","charge":"12000.10","priorCash":0,"paidCash":false,"warning":"TRUE","required":true,)";
    const Status status = statusFromJson(parsed(whole + R"("report":null})"));
    EXPECT_EQ(status.checkoutID, "c-1");
    EXPECT_EQ(status.charge, *Decimal::parse("12000.10"));
    EXPECT_TRUE(status.warning);
    // An explicit null means there is no report. Leaving the key out is refused, as the first
    // broken body below shows.
    EXPECT_FALSE(status.report);
    EXPECT_EQ(status.customerName, "");
    EXPECT_EQ(statusFromJson(parsed(whole + R"("report":)" + summaryWith("") + "}")).report->id, "r-1");

    // Flags are stricter here than in a summary: paidCash 1 makes the whole body unreadable, where
    // a summary reads suspicious 1 as false. An empty checkoutId, an amount with a dollar sign and
    // a report that isn't an object fail too.
    for (const std::string& broken :
         std::vector<std::string>{whole + "\"customerName\":\"A\"}", whole + R"("report":"r-1"})",
          R"({"checkoutId":"c-1","charge":1,"priorCash":0,"paidCash":1,"warning":true,"required":true,"report":null})",
          R"({"checkoutId":"","charge":1,"priorCash":0,"paidCash":true,"warning":true,"required":true,"report":null})",
          R"({"checkoutId":"c","charge":"$1","priorCash":0,"paidCash":true,"warning":true,"required":true,"report":null})"}) {
        const Json json = parsed(broken);
        EXPECT_TRUE(unreadableFor([&] { statusFromJson(json); })) << broken;
    }
}

TEST(CashReportWire, CountedPayments)
{
    const Counted counted = countedFromJson(parsed(R"({"id":9,"date":"2026-12-01","amount":"6000","source":"square"})"));
    EXPECT_EQ(counted.id, "9");
    // The JSON has no counted key, so a payment counts unless told otherwise.
    EXPECT_TRUE(counted.counted);
    EXPECT_EQ(counted.amount, Decimal(6000));
    for (const char* broken : {R"({"id":"p","date":"","amount":1})", R"({"id":"p","date":"2026-12-01"})",
                               R"({"date":"2026-12-01","amount":1})"}) {
        const Json json = parsed(broken);
        EXPECT_TRUE(unreadableFor([&] { countedFromJson(json); })) << broken;
    }
}

TEST(CashReportWire, DetailsReadStrictlyWithTheirDefaults)
{
    // A null pointer and a JSON null both stand for a report without details and give the
    // defaults.
    const Details empty = detailsFromJson(nullptr);
    EXPECT_EQ(empty, Details{});
    const Json nullDetails = parsed("null");
    EXPECT_EQ(detailsFromJson(&nullDetails), Details{});
    const Json noPersons = parsed(R"({"persons":[]})");
    // An empty list is filled up with one blank person, so persons[0] exists after a read.
    EXPECT_EQ(detailsFromJson(&noPersons).persons.size(), 1U);
    EXPECT_EQ(detailsFromJson(&noPersons).persons[0].address.country, "US");

    // An empty or missing choice takes the default of its surroundings: the tin kind is ssn for a
    // person or an individual and ein for an organization, and an onBehalf entry without a kind is
    // an individual. Text is kept as sent, so " Doe " still has its spaces; trimming belongs to
    // the writer.
    const Json full = parsed(R"({
        "persons":[{"lastName":" Doe ","firstName":null,"dob":"1990-07-04","tin":{"kind":"","value":"123"},
                    "address":{"country":""},"id":{"type":"passport","number":"X1"}}],
        "onBehalf":[{"kind":"organization","organization":"Acme","tin":{"kind":""}},{"tin":null}],
        "transaction":{"hundreds":"105","foreign":{"amount":250.5,"country":"CA"},"type":"j","other":"Boat"},
        "otherNames":"Jo","comments":"Cash in a bag"})");
    const Details details = detailsFromJson(&full);
    EXPECT_EQ(details.persons[0].lastName, " Doe ");
    EXPECT_EQ(details.persons[0].firstName, "");
    EXPECT_EQ(details.persons[0].tin.kind, TinKind::ssn);
    EXPECT_EQ(details.persons[0].address.country, "US");
    EXPECT_EQ(details.persons[0].id.type, IDType::passport);
    EXPECT_EQ(details.onBehalf[0].tin.kind, TinKind::ein);
    EXPECT_EQ(details.onBehalf[1].kind, PartyKind::individual);
    EXPECT_EQ(details.onBehalf[1].tin.kind, TinKind::ssn);
    EXPECT_EQ(details.onBehalf[1].alienID.type, IDType::alienRegistration);
    EXPECT_EQ(details.transaction.hundreds, Decimal(105));
    EXPECT_EQ(details.transaction.foreign, (Foreign{*Decimal::parse("250.5"), "CA"}));
    EXPECT_EQ(details.transaction.type, TransactionType::j);
    EXPECT_EQ(details.comments, "Cash in a bag");
    // Reading keeps the year-first date; only forEditing turns it into the month-first form.
    EXPECT_EQ(forEditing(details).persons[0].dob, "07/04/1990");

    // Inside the record a wrong type isn't replaced by a default. persons as null is refused,
    // although null for the whole record or for a firstName is fine, and enum text has to match in
    // case, so "SSN" fails.
    for (const char* broken :
         {R"({"persons":[{"lastName":5}]})", R"({"persons":{}})", R"({"persons":[1]})", R"({"persons":null})",
          R"({"persons":[{"tin":{"kind":"SSN"}}]})", R"({"onBehalf":[{"kind":"company"}]})",
          R"({"transaction":{"type":"c"}})", R"({"transaction":[]})", R"({"comments":true})",
          R"({"persons":[{"id":{"type":1}}]})", R"("details")"}) {
        const Json json = parsed(broken);
        EXPECT_TRUE(unreadableFor([&] { detailsFromJson(&json); })) << broken;
    }
}

TEST(CashReportWire, WritersTrimStripAndLeaveOutWhatDoesNotApply)
{
    Details details;
    // This reference is used again after the first write, so persons must not grow in between, as
    // a reallocation would leave it dangling.
    Person& person = details.persons[0];
    person.lastName = "  Doe ";
    person.middleInitial = " q ";
    person.dob = "7/4/1990";
    // The kind decides which half is sent: an ssn goes out as bare digits without its note, while
    // the refused tin below sends its note without the value.
    person.tin = {TinKind::ssn, "123-45 6789", "kept back"};
    person.address = {" 1 Main St ", "Springfield", "IL", "62701-1234", " us "};
    // The second text is left out for a driver's license. The state IL is sent as the issuer, and
    // the number loses its dash and space and is put in capitals.
    person.id = {IDType::driversLicense, "never sent", "IL", "d123-456 7"};
    OnBehalf organization = OnBehalf::empty(PartyKind::organization);
    // Names left over from the other party kind are not written. An organization has no personal
    // name or alienId in the output, and an individual has no organization.
    organization.lastName = "Left over";
    organization.organization = " Acme ";
    organization.tin = {TinKind::refused, "999", " would not say "};
    OnBehalf alien = OnBehalf::empty(PartyKind::individual);
    alien.organization = "Left over";
    alien.tin.kind = TinKind::noneAlien;
    alien.address.country = "";
    details.onBehalf = {organization, alien};
    // The third decimal goes without rounding a half up: 100.125 is written as 100.12, and 0.005
    // further down as 0.
    details.transaction.hundreds = *Decimal::parse("100.125");
    details.transaction.type = TransactionType::b;
    details.transaction.other = "dropped";

    const Json written = toJson(details, writtenOn);
    const Json expected = parsed(R"({
        "persons":[{"lastName":"Doe","firstName":"","middleInitial":"Q","dob":"1990-07-04",
                    "tin":{"kind":"ssn","value":"123456789"},
                    "address":{"street":"1 Main St","city":"Springfield","state":"IL","zip":"627011234","country":"US"},
                    "occupation":"","id":{"type":"drivers_license","issuer":"IL","number":"D1234567"}}],
        "onBehalf":[{"kind":"organization","organization":"Acme","dba":"","occupation":"",
                     "tin":{"kind":"refused","note":"would not say"},
                     "address":{"street":"","city":"","state":"","zip":"","country":"US"}},
                    {"kind":"individual","lastName":"","firstName":"","middleInitial":"","occupation":"",
                     "tin":{"kind":"none_alien"},
                     "address":{"street":"","city":"","state":"","zip":"","country":"US"},
                     "alienId":{"type":"alien_registration","issuer":"","number":""}}],
        "transaction":{"hundreds":100.12,"type":"b","description":"","foreign":null},
        "otherNames":"","comments":""})");
    EXPECT_EQ(written, expected) << writeJson(written);

    // A date that can't be converted is still sent, trimmed but otherwise as typed.
    person.dob = " 02/30/1990 ";
    // The text in other is written only with type j, so the same value that was left out under
    // type b now appears.
    details.transaction.type = TransactionType::j;
    details.transaction.foreign = Foreign{*Decimal::parse("0.005"), " MX "};
    const Json again = toJson(details, writtenOn);
    EXPECT_EQ(again["persons"][0]["dob"], "02/30/1990");
    EXPECT_EQ(again["transaction"]["other"], "dropped");
    EXPECT_EQ(writeJson(again["transaction"]["foreign"]), R"({"amount":0,"country":"MX"})");
}

TEST(CashReportWire, ASaveBodyReadsBackAsTheDetails)
{
    Details details;
    // Every value is already in its sent form, such as a year-first date and a tin of bare digits.
    // Anything the writer would change, like a dash in the tin, would make the comparison at the
    // end fail.
    details.persons[0] = Person{"Doe", "Jane", "Q", "1990-07-04", {TinKind::itin, "912345678", ""},
                                {"1 Main", "Town", "NY", "10001", "US"}, "Chef", {IDType::other, "Card", "NY", "AB12"}};
    // A wholly blank second person has to survive the trip too; the writer doesn't drop it.
    details.persons.push_back(Person{});
    details.transaction = {Decimal(120), Foreign{*Decimal::parse("99.5"), "CA"}, TransactionType::j, "Boat", "Sale"};
    details.otherNames = "JD";
    const Json written = toJson(details, writtenOn);
    // Going through text also covers how writeJson prints decimals such as 99.5, which a
    // comparison of the Json value alone would miss.
    const Json text = parsed(writeJson(written));
    EXPECT_EQ(detailsFromJson(&text), details);
}

}  // namespace
}  // namespace tarnel::CashReport
