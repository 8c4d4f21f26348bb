/*
 * Runs the cash report calls against a scripted server and checks both directions: the requests
 * that went out and what became of each answer. A test registers answers by method and path first,
 * then makes its calls, since a call can only get an answer that is already registered. Calls
 * expected to fail go through the outcome helper, which gives one line of text, so kind, sentence,
 * code and status are compared together. The JSON builders and the save and submit helpers share
 * the report id r-1. The closing test needs no server and covers display texts.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/cashreports/CashReportIncomplete.h"
#include "core/cashreports/CashReportText.h"
#include "core/cashreports/CashReportWire.h"
#include "core/cashreports/PlanwrightCashReportEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

namespace Endpoints = PlanwrightCashReportEndpoints;

constexpr const char* reportsPath = "/api/tarnel/cash-reports";
constexpr const char* detailsPath = "/api/tarnel/cash-reports/details";
constexpr const char* actionsPath = "/api/tarnel/cash-reports/actions";

// One fixed day for the saves, so the expected details JSON can be built with the same day
// whenever the tests run.
const Date today = *Date::fromInternetDateTime("2026-12-19T12:00:00Z");

// The id is pasted in without escaping, so it must not hold quotes or backslashes. The defaults
// match the id and version that save() sends.
std::string summary(const std::string& id = "r-1", int version = 4)
{
    return R"({"id":")" + id + R"(","version":)" + std::to_string(version) +
           R"(,"kind":"required","state":"draft","canEdit":true})";
}

// The report argument is pasted in as raw JSON, not as a quoted string: the default becomes a JSON
// null, while passing summary() nests a whole report object.
std::string status(const std::string& checkout = "c-1", const std::string& report = "null")
{
    return R"({"cashReport":{"checkoutId":")" + checkout +
           R"(","charge":12000,"priorCash":0,"paidCash":true,"warning":true,"required":true,"report":)" + report +
           "}}";
}

Answer refusedWith(int code, const std::string& body) { return Answer::json(code, body); }

class PlanwrightCashReports : public ClientTest {
protected:
    static std::string outcome(const std::function<void()>& call) { return planwrightOutcome(call); }
    // Sends empty details and an empty last argument; the sign-in test below passes a callback
    // there instead.
    CashReport::Summary save(long long version = 4)
    {
        return Endpoints::saveCashReport(client(), "7", "r-1", version, CashReport::Details{}, today, {});
    }
    // Sends version 5, the one the server reports after a save of version 4.
    CashReport::Summary submit() { return Endpoints::submitCashReport(client(), "7", "r-1", 5, {}); }
};

// Makes six calls in a fixed order, then reads the recorded requests by index, so adding or moving
// a call shifts every index after it.
TEST_F(PlanwrightCashReports, RequestsGoOutAsTheServerTakesThem)
{
    server.on("GET", reportsPath, Answer::json(200, status()));
    // This one answer serves both openings below, the required one and the voluntary one.
    server.on("POST", reportsPath, Answer::json(200, status("c-1", summary())));
    server.on("GET", detailsPath, Answer::json(200, R"({"report":)" + summary() + R"(,"payments":[]})"));
    server.on("PUT", detailsPath, Answer::json(200, R"({"report":)" + summary("r-1", 5) + "}"));
    server.on("POST", actionsPath, Answer::json(200, R"({"report":)" + summary("r-1", 6) + "}"));

    EXPECT_FALSE(Endpoints::cashReportStatus(client(), "7", "c-1").report);
    EXPECT_EQ(Endpoints::openCashReport(client(), "7", "c-1", std::nullopt, {}).report->id, "r-1");
    EXPECT_EQ(Endpoints::openCashReport(client(), "7", "c-1", Endpoints::Voluntary{true, "  Split payments\n"}, {})
                  .checkoutID,
              "c-1");
    const CashReport::Intake intake = Endpoints::cashReportIntake(client(), "7", "r-1");
    // The answer has no details key, and that reads as default details rather than as an error.
    EXPECT_EQ(intake.details, CashReport::Details{});
    EXPECT_EQ(save().version, 5);
    EXPECT_EQ(submit().version, 6);

    const std::vector<ReceivedRequest> sent = server.requests();
    // Stops the test on a wrong count, because the checks below index up to sent[5].
    ASSERT_EQ(sent.size(), 6U);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].queryItems(), (std::vector<std::pair<std::string, std::string>>{{"organizationId", "7"},
                                                                                     {"checkoutId", "c-1"}}));
    // Without a voluntary part the key is left out altogether, not sent as null.
    EXPECT_EQ(parsedJson(sent[1].body), parsedJson(R"({"organizationId":"7","checkoutId":"c-1"})"));
    // The reason was passed as "  Split payments\n", so this also proves that surrounding
    // whitespace is trimmed before sending.
    EXPECT_EQ(parsedJson(sent[2].body),
              parsedJson(R"({"organizationId":"7","checkoutId":"c-1",)"
                         R"("voluntary":{"suspicious":true,"reason":"Split payments"}})"));
    EXPECT_EQ(sent[3].queryItems(),
              (std::vector<std::pair<std::string, std::string>>{{"organizationId", "7"}, {"id", "r-1"}}));
    EXPECT_EQ(sent[4].method, "PUT");
    // The version travels as a JSON number, while the organization id stays a string.
    EXPECT_EQ(parsedJson(sent[4].body), (Json{{"organizationId", "7"},
                                              {"id", "r-1"},
                                              {"version", 4},
                                              {"details", CashReport::toJson(CashReport::Details{}, today)}}));
    // Compared as raw text, unlike the bodies above, so key order and the lack of spaces count
    // here too.
    EXPECT_EQ(sent[5].body, R"({"action":"submit","id":"r-1","organizationId":"7","version":5})");
}

// A 200 answer is still rejected when it is about another checkout or report, or lacks a needed
// part. These outcomes end in (0), not (200).
TEST_F(PlanwrightCashReports, AnswersMustBeAboutWhatWasAsked)
{
    // Listed answers are used up one per call, so the outcomes below must stay in the same order:
    // wrong checkout, no cashReport key, then a cashReport with too few fields.
    server.on("GET", reportsPath,
              {Answer::json(200, status("c-2")), Answer::json(200, R"({"status":{}})"),
               Answer::json(200, R"({"cashReport":{"checkoutId":"c-1"}})")});
    const std::string another = "unavailable: " + std::string(CashReport::otherCheckout) + " (0)";
    const std::string unreadable = "unavailable: " + std::string(CashReport::unreadable) + " (0)";
    EXPECT_EQ(outcome([&] { Endpoints::cashReportStatus(client(), "7", "c-1"); }), another);
    EXPECT_EQ(outcome([&] { Endpoints::cashReportStatus(client(), "7", "c-1"); }), unreadable);
    EXPECT_EQ(outcome([&] { Endpoints::cashReportStatus(client(), "7", "c-1"); }), unreadable);

    // In order: payments absent, payments an object instead of an array, a report with another id,
    // a payment without date and amount, and finally a readable answer.
    server.on("GET", detailsPath,
              {Answer::json(200, R"({"report":)" + summary() + R"(,"details":{}})"),
               Answer::json(200, R"({"report":)" + summary() + R"(,"payments":{},"details":{}})"),
               Answer::json(200, R"({"report":)" + summary("r-2") + R"(,"payments":[]})"),
               Answer::json(200, R"({"report":)" + summary() + R"(,"payments":[{"id":"p"}]})"),
               Answer::json(200, R"({"report":)" + summary() +
                                     R"(,"payments":[{"id":"p","date":"2026-12-01","amount":"9000.5"}]})")});
    EXPECT_EQ(outcome([&] { Endpoints::cashReportIntake(client(), "7", "r-1"); }), unreadable);
    EXPECT_EQ(outcome([&] { Endpoints::cashReportIntake(client(), "7", "r-1"); }), unreadable);
    EXPECT_EQ(outcome([&] { Endpoints::cashReportIntake(client(), "7", "r-1"); }),
              "unavailable: " + std::string(CashReport::otherReport) + " (0)");
    EXPECT_EQ(outcome([&] { Endpoints::cashReportIntake(client(), "7", "r-1"); }), unreadable);
    // The fifth answer is accepted. Its amount arrives as a JSON string, and with no details sent
    // the intake still holds one person.
    const CashReport::Intake intake = Endpoints::cashReportIntake(client(), "7", "r-1");
    EXPECT_EQ(intake.payments.at(0).amount, *Decimal::parse("9000.5"));
    EXPECT_EQ(intake.details.persons.size(), 1U);

    // The id check holds for writes as well: r-1 was saved, but the answer describes r-9.
    server.on("PUT", detailsPath, Answer::json(200, R"({"report":)" + summary("r-9") + "}"));
    EXPECT_EQ(outcome([&] { save(); }), "unavailable: " + std::string(CashReport::otherReport) + " (0)");
}

// The sentence shown depends on status and code together, not on the code alone.
TEST_F(PlanwrightCashReports, RefusalsBecomeTheirSentences)
{
    struct Case {
        int status;
        std::string body;
        std::string outcome;
    };
    // With 403, submitted gets the app's own sentence, but with 409 the server's text is kept;
    // version_changed works the other way round. Codes are trimmed, and a blank one counts as
    // none, which gives "refused" without brackets. A 404 gives the notOffered sentence with
    // status 0.
    const Case cases[] = {
        {403, R"({"code":"submitted","error":"Locked."})",
         "declined: " + std::string(CashReport::submitted) + " [submitted] (403)"},
        {409, R"({"code":" version_changed ","error":"Stale."})",
         "declined: " + std::string(CashReport::versionChanged) + " [version_changed] (409)"},
        {409, R"({"code":"not_required","error":"No."})",
         "declined: " + std::string(CashReport::notRequired) + " [not_required] (409)"},
        {409, R"({"code":"submitted","error":"Already in."})", "declined: Already in. [submitted] (409)"},
        {403, R"({"code":"version_changed","error":"Odd."})", "declined: Odd. [version_changed] (403)"},
        {400, R"({"code":" ","error":"Bad report."})", "refused: Bad report. (400)"},
        {400, R"({"error":"Bad report."})", "refused: Bad report. (400)"},
        {404, "", "notOffered: " + std::string(CashReport::notOffered) + " (0)"},
    };
    for (const Case& c : cases) {
        // Registering again for the same method and path has to replace the previous row's answer,
        // as each row expects its own.
        server.on("POST", actionsPath, c.status == 404 ? Answer::text(404, "") : refusedWith(c.status, c.body));
        EXPECT_EQ(outcome([&] { submit(); }), c.outcome) << c.body;
    }
}

TEST_F(PlanwrightCashReports, AnIncompleteRefusalNamesTheMissingFields)
{
    // The first answer mixes usable and useless entries: brackets become dots, as in
    // persons.0.lastName, the number 5 becomes text, and null and the blank string are dropped.
    // The second has no list at all, which gives an empty one.
    server.on("POST", actionsPath,
              {refusedWith(422, R"({"code":"incomplete","missing":["persons[0].lastName",5,null," "],"error":"x"})"),
               refusedWith(422, R"({"code":"incomplete"})")});
    for (const std::vector<std::string>& expected :
         {std::vector<std::string>{"persons.0.lastName", "5"}, std::vector<std::string>{}}) {
        try {
            submit();
            // Reached only if submit() returns normally; without it, a missing exception would go
            // unnoticed.
            ADD_FAILURE() << "submitted";
        } catch (const CashReportIncomplete& incomplete) {
            EXPECT_EQ(incomplete.missing(), expected);
            EXPECT_EQ(incomplete.sentence(), CashReport::incompleteMessage);
        }
    }
}

TEST_F(PlanwrightCashReports, AWriteWhoseSignInChangedIsNotSent)
{
    // A good answer is ready, so a write that did go out would succeed and break both checks
    // below.
    server.on("PUT", detailsPath, Answer::json(200, R"({"report":)" + summary() + "}"));
    EXPECT_EQ(outcome([&] {
                  Endpoints::saveCashReport(client(), "7", "r-1", 4, CashReport::Details{}, today, [] { return false; });
              }),
              "refused: " + std::string(PlanwrightError::replaced) + " (0)");
    // An error alone could also come after sending; the empty request list shows that nothing
    // reached the server.
    EXPECT_TRUE(requestsTo(detailsPath).empty());
}

TEST(CashReportTexts, DueDaysAndBanners)
{
    EXPECT_EQ(CashReport::dueText("2025-03-07"), "Mar 7, 2025");
    // The day is not checked against the length of the month, so February 31 is still formatted.
    // Month 13, a missing day and empty text come back unchanged.
    EXPECT_EQ(CashReport::dueText("2025-02-31"), "Feb 31, 2025");
    for (const char* unchanged : {"2025-13-07", "2025-03", ""}) EXPECT_EQ(CashReport::dueText(unchanged), unchanged);

    CashReport::Summary report;
    report.state = CashReport::State::needed;
    report.dueOn = "2025-03-07";
    EXPECT_EQ(CashReport::bannerTitle(report), "Form 8300 needed \u2014 due Mar 7, 2025");
    EXPECT_EQ(CashReport::bannerDetail(report), "Only the person who started this report can fill it in.");
    // The same report is reused from here on, so dueOn is still set, yet the filed title no longer
    // mentions it.
    report.state = CashReport::State::filed;
    EXPECT_EQ(CashReport::bannerTitle(report), "Form 8300 filed");
    EXPECT_FALSE(CashReport::bannerDetail(report));
    report.state = CashReport::State::submitted;
    report.tinLast4 = "6789";
    EXPECT_EQ(CashReport::bannerDetail(report), "The Cash reports group files it with the IRS. TIN ending 6789.");
    // The due day and TIN digits from the earlier steps remain, and a voided report still has no
    // title.
    report.state = CashReport::State::voided;
    EXPECT_FALSE(CashReport::bannerTitle(report));
}

}  // namespace
}  // namespace tarnel::testing
