// Form 8300 reports: the cash report model through the session's service against the loopback
// Planwright playing the five report endpoints, on a held clock.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/ChatGPTPanelCommands.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/cashreports/CashReportModel.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/session/CashReportService.h"
#include "core/cashreports/CashReportText.h"
#include "core/cashreports/CashReportWire.h"
#include "support/HeldClock.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <filesystem>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// Five endpoints share these three paths. This one answers GET with a checkout's status and POST
// with the opening of a report; the details path serves GET for the intake and PUT for a save; the
// actions path takes the POST that submits. Tests therefore count by method and path together.
constexpr const char* cashReportsPath = "/api/tarnel/cash-reports";
constexpr const char* cashDetailsPath = "/api/tarnel/cash-reports/details";
constexpr const char* cashActionsPath = "/api/tarnel/cash-reports/actions";

// The defaults describe a report that still has to be filled in by a user who may edit it. The id
// is fixed at r-1, so every status, intake and save answer built from this text speaks of the same
// report.
std::string summaryJson(const std::string& state = "needed", int version = 4, bool canEdit = true)
{
    return R"({"id":"r-1","version":)" + std::to_string(version) + R"(,"kind":"required","state":")" + state +
           R"(","canEdit":)" + (canEdit ? "true" : "false") + "}";
}

// The report argument is pasted in as raw JSON: "null" means no report has been opened, while
// summaryJson() nests one. With required true and no report, the model opens one by itself, so
// tests that want no automatic POST pass false.
std::string statusJson(const std::string& report = "null", bool required = true, bool warning = true)
{
    return R"({"cashReport":{"checkoutId":"c-1","customerName":"Ada","charge":12000,"priorCash":0,"paidCash":true,)"
           R"("warning":)" +
           std::string(warning ? "true" : "false") + R"(,"required":)" + (required ? "true" : "false") +
           R"(,"report":)" + report + "}}";
}

// Dates and amounts are in the server's form here: an ISO date of birth and a number for the
// hundreds. The editor tests rely on both being turned into typed text, 07/04/1990 and 120.00, and
// back again on a save.
std::string intakeJson(const std::string& state = "needed", int version = 4)
{
    return R"({"report":)" + summaryJson(state, version) +
           R"(,"payments":[{"id":"p1","date":"2026-05-01","amount":"12000"}],)"
           R"("details":{"persons":[{"lastName":"Doe","dob":"1990-07-04"}],"transaction":{"hundreds":120}}})";
}

// A save and a submission are answered in the same shape, a bare report summary. The version given
// here is what the model must send with its next request.
Answer reportAnswer(const std::string& state, int version)
{
    return Answer::json(200, R"({"report":)" + summaryJson(state, version) + "}");
}

RegisterCheckout checkout(RegisterCheckout::State state, bool paid = false, const std::string& id = "c-1")
{
    RegisterCheckout made;
    made.id = id;
    made.state = state;
    made.paid = paid;
    return made;
}

// The path must match whole, so a details request is not counted under cashReportsPath although it
// begins with it. The query is a separate field of the request and plays no part in the match.
std::size_t countOf(const LoopbackServer& server, const std::string& method, const std::string& path)
{
    std::size_t count = 0;
    for (const ReceivedRequest& request : server.requests())
        if (request.method == method && request.path == path) ++count;
    return count;
}

// Returns copies in the order the server lists its requests, so index 0 is the first match and
// at(1) the second, whatever other requests came between.
std::vector<ReceivedRequest> sentTo(const LoopbackServer& server, const std::string& method, const std::string& path)
{
    std::vector<ReceivedRequest> out;
    for (const ReceivedRequest& request : server.requests())
        if (request.method == method && request.path == path) out.push_back(request);
    return out;
}

// The session's service, whose checkout access the test can take away for a moment.
struct LiveReports {
    // The order of these members matters. The model's initializer calls service(), which uses
    // session, and session is made from fixture, so all of them must be declared before model. In
    // destruction the model goes first, while its clock and session are still alive.
    HeldClock clock;
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    // Read anew at each request for access, so a test can flip it after the model was built and
    // have it count from the next request on.
    bool accessGone = false;
    CashReportModel model{service(), clock};

    CashReportService service()
    {
        CashReportService made = cashReportService(session);
        // The real access function is copied into the lambda because made is a local that ends
        // with this call. The lambda also keeps this, so a LiveReports must stay where it was
        // built and not be copied or moved.
        made.access = [this, real = made.access]() -> std::optional<ServerAccess> {
            if (accessGone) return std::nullopt;
            return real();
        };
        return made;
    }
    LoopbackServer& server() { return fixture.server; }
    // Used after each step that sends something, so that answers and the calls posted for them
    // have reached the model before the test looks at it.
    void settle()
    {
        SessionFixture::settle();
        deliverPosted();
    }
    // The model's editor open on the report of c-1, read from the server.
    void openEditor(const std::string& state = "needed")
    {
        server().on("GET", cashReportsPath, Answer::json(200, statusJson(summaryJson(state))));
        server().on("GET", cashDetailsPath, Answer::json(200, intakeJson(state)));
        // The status has to come first: openIntake() works from the report the model already knows
        // for the checkout.
        model.refresh("c-1");
        settle();
        // Once per report by itself; after that by hand.
        if (!model.form()) model.openIntake("c-1");
        // When the editor was opened by hand just above, its details request has only now gone
        // out, and this second wait brings its answer in.
        settle();
    }
};

}  // namespace
#endif

// Qt Test runs each private slot as a test of its own. Every one builds its own fixture, so none
// depends on what another left behind. The class is declared in a source file, which is why the
// generated moc file is included at the end, after the class is complete.
class CashReportModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void observeReadsOnceUnpaidAndOncePaidAndNothingInDemo();
    void aRequiredReportIsOpenedOnceAndItsEditorOpensByItselfOncePerReport();
    void theEditorReadsTheDetailsAndEditsDropTheirFieldsMarks();
    void aSubmitOfAChangedFormSavesThenSubmitsUnderTheSavedVersion();
    void refusedSavesKeepTheirSentences();
    void validationProblemsSendNothingAndNameTheFirstField();
    void aSignInChangeEmptiesEverythingAndDropsTheAnswerHeldTillThen();
    void aDroppedAnswerOrAnUnsentReportLeavesNothingLocked();
    void theVoluntaryPromptChecksItsReasonAndSendsItOnce();
    void theApplicationModelOwnsTheModelAndToastsItsStatus();
    void anOpenPromptOrEditorIsAFormToChatGPT();
};

// observe() may be called each time a checkout is shown, so it has to limit its own reads: one
// while payment is awaited and one more after it is paid.
void CashReportModelTests::observeReadsOnceUnpaidAndOncePaidAndNothingInDemo()
{
    LiveReports live;
    // A warning without a requirement: the model has something to show and a report to offer, but
    // no reason to open one by itself.
    live.server().on("GET", cashReportsPath, Answer::json(200, statusJson("null", false, true)));
    for (int shown = 0; shown < 3; ++shown) live.model.observe(checkout(RegisterCheckout::State::awaitingPayment));
    // Neither of these may read: a cancelled checkout, even one marked paid, and one still in
    // preparation. Together with the three calls above, the total stays at one.
    live.model.observe(checkout(RegisterCheckout::State::cancelled, true));
    live.model.observe(checkout(RegisterCheckout::State::preparing, false, "c-2"));
    live.settle();
    QCOMPARE(countOf(live.server(), "GET", cashReportsPath), std::size_t{1});
    QCOMPARE(sentTo(live.server(), "GET", cashReportsPath)[0].query, std::string("organizationId=200&checkoutId=c-1"));
    QCOMPARE(live.model.warning(checkout(RegisterCheckout::State::awaitingPayment)),
             std::optional<std::string>(CashReport::warningText));
    QVERIFY(live.model.canReport(checkout(RegisterCheckout::State::awaitingPayment)));
    // Payment can change what the server says, so the paid state earns its own read. Two calls add
    // one request, which takes the count from 1 to 2.
    for (int shown = 0; shown < 2; ++shown) live.model.observe(checkout(RegisterCheckout::State::completed, true));
    live.settle();
    QCOMPARE(countOf(live.server(), "GET", cashReportsPath), std::size_t{2});
    QVERIFY(live.model.busy().empty());

    // Demo data: nothing is read, warned or offered.
    int calls = 0;
    // A service built by hand, with no server behind it. Only status counts its calls, as that is
    // the request that observe() and refresh() would make.
    CashReportService demo;
    demo.isDemo = [] { return true; };
    demo.access = [] { return std::optional<ServerAccess>(); };
    demo.signInKey = [] { return std::string("A|B"); };
    demo.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
    demo.watch = [](QObject*, std::function<void()>) {};
    demo.status = [&calls](const ServerAccess&, std::string) {
        // Counted before the task is started, so a request would show up at once and the checks
        // below need not wait for the thread pool.
        ++calls;
        return startOnThreadPool([]() -> CashReport::Status { throw CashReport::unreadableError(); });
    };
    CashReportModel model(demo, live.clock);
    model.observe(checkout(RegisterCheckout::State::awaitingPayment));
    model.refresh("c-1");
    model.askToReport("c-1");
    QCOMPARE(calls, 0);
    QVERIFY(!model.question());
    QVERIFY(!model.canReport(checkout(RegisterCheckout::State::awaitingPayment)));
}

// Follows one report from its automatic opening to the limits on reopening its editor. The model
// keeps two separate memories: that it has tried to open a report for the checkout, and that it
// has shown the editor for r-1.
void CashReportModelTests::aRequiredReportIsOpenedOnceAndItsEditorOpensByItselfOncePerReport()
{
    LiveReports live;
    live.server().on("GET", cashReportsPath, Answer::json(200, statusJson()));
    // The server still says "required" without a report: no second opening follows by itself.
    live.server().on("POST", cashReportsPath, Answer::json(200, statusJson()));
    live.model.refresh("c-1");
    live.settle();
    QCOMPARE(countOf(live.server(), "POST", cashReportsPath), std::size_t{1});
    // An automatic opening names only the checkout and the organization. The voluntary part is
    // sent only from the prompt.
    QCOMPARE(sentTo(live.server(), "POST", cashReportsPath)[0].body,
             std::string(R"({"checkoutId":"c-1","organizationId":"200"})"));
    QVERIFY(live.model.busy().empty());

    // "Try again": the next status read may open it, and this time the report comes back.
    live.server().on("POST", cashReportsPath, Answer::json(200, statusJson(summaryJson())));
    live.server().on("GET", cashDetailsPath, Answer::json(200, intakeJson()));
    // Asking again by hand lifts the limit of one attempt, so the status, still without a report,
    // leads to a second POST. Its answer carries r-1 in the state needed, and the editor opens
    // without openIntake().
    live.model.refresh("c-1");
    live.settle();
    QCOMPARE(countOf(live.server(), "POST", cashReportsPath), std::size_t{2});
    QVERIFY(live.model.form());
    QCOMPARE(live.model.form()->reportID, std::string("r-1"));
    QCOMPARE(live.model.form()->customerName, std::string("Ada"));
    QCOMPARE(live.model.report("c-1")->id, std::string("r-1"));
    // A checkout that has a report is not offered another one.
    QVERIFY(!live.model.canReport(checkout(RegisterCheckout::State::completed, true)));

    // Once per report: closed, a later status of the same report does not open it again.
    live.model.closeIntake();
    live.server().on("GET", cashReportsPath, Answer::json(200, statusJson(summaryJson())));
    live.model.refresh("c-1");
    live.settle();
    QVERIFY(!live.model.form());
    // By hand it opens; a report this user may not fill in does not.
    live.model.openIntake("c-1");
    // The form exists as soon as openIntake() returns; its details arrive with the settle below.
    QVERIFY(live.model.form());
    live.settle();
    live.model.closeIntake();
    // The same report with canEdit false. Now even opening by hand must leave the editor closed.
    live.server().on("GET", cashReportsPath, Answer::json(200, statusJson(summaryJson("draft", 4, false))));
    live.model.refresh("c-1");
    live.settle();
    live.model.openIntake("c-1");
    QVERIFY(!live.model.form());
}

void CashReportModelTests::theEditorReadsTheDetailsAndEditsDropTheirFieldsMarks()
{
    LiveReports live;
    live.openEditor();
    QVERIFY(live.model.form());
    // This reference serves only the checks before the first edit. Later checks ask the model for
    // its form again.
    const CashReportForm& form = *live.model.form();
    QVERIFY(!form.loading);
    QCOMPARE(form.details.persons.at(0).dob, std::string("07/04/1990"));
    QCOMPARE(form.hundreds, std::string("120.00"));
    QVERIFY(!form.hasForeign);
    QCOMPARE(form.payments.size(), std::size_t{1});
    QCOMPARE(sentTo(live.server(), "GET", cashDetailsPath)[0].query, std::string("organizationId=200&id=r-1"));

    // Marks as a refused submit and the checks leave them.
    live.model.edit("comments", [](CashReportForm& edited) {
        edited.missing = {"persons.0", "persons.0.lastName", "persons.1.lastName", "persons.01", "persons.0.address"};
        edited.problems = {{"persons.0.address.zip", "A ZIP code is 5 or 9 digits."}, {"transaction.hundreds", "x"}};
    });
    // An edit clears marks on its own path and on the paths above it: persons.0 and
    // persons.0.address go, and so does the zip problem. The sibling persons.0.lastName stays,
    // since that field was not touched.
    live.model.edit("persons.0.address.zip", [](CashReportForm& edited) { edited.details.persons[0].address.zip = "1"; });
    QCOMPARE(live.model.form()->missing, (CashReportForm::Paths{"persons.0.lastName", "persons.1.lastName", "persons.01"}));
    QCOMPARE(live.model.form()->problems.size(), std::size_t{1});
    // An edit of a whole person also clears the marks below it, here persons.0.lastName. Paths are
    // compared by whole parts between dots, so persons.01 is not taken for a child of persons.0.
    // The edit counts although it changes no field.
    live.model.edit("persons.0", [](CashReportForm&) {});
    QCOMPARE(live.model.form()->missing, (CashReportForm::Paths{"persons.1.lastName", "persons.01"}));
    QCOMPARE(live.model.form()->edits, std::int64_t{3});
    QVERIFY(live.model.form()->dirty);

    // Adding a person drops the persons' marks only; removing one empties the problems.
    live.model.edit("otherNames", [](CashReportForm& edited) {
        edited.missing = {"persons.1.lastName", "onBehalf.0.tin.value"};
        edited.problems = {{"transaction.hundreds", "x"}};
    });
    live.model.addPerson();
    QCOMPARE(live.model.form()->missing, CashReportForm::Paths{"onBehalf.0.tin.value"});
    QCOMPARE(live.model.form()->problems.size(), std::size_t{1});
    // Removing an entry moves the numbers of those after it, so problems held by path could point
    // to the wrong field. That is why even the unrelated transaction problem goes.
    live.model.removePerson(1);
    QCOMPARE(live.model.form()->details.persons.size(), std::size_t{1});
    QVERIFY(live.model.form()->problems.empty());
    live.model.removePerson(0);  // the last person stays
    QCOMPARE(live.model.form()->details.persons.size(), std::size_t{1});
    // The kind of party sets the kind of tax number the new entry starts with: an organization
    // begins with an EIN.
    live.model.addOnBehalf(CashReport::PartyKind::organization);
    QCOMPARE(live.model.form()->details.onBehalf.at(0).tin.kind, CashReport::TinKind::ein);
    live.model.removeOnBehalf(0);
    QVERIFY(live.model.form()->details.onBehalf.empty());
    // Three edits before, then the otherNames edit, the added person, the removed person, and the
    // on-behalf party added and removed: 3 + 5 = 8. The refused removal of the last person is not
    // counted.
    QCOMPARE(live.model.form()->edits, std::int64_t{8});

    // A read again while loading takes no edit; one answered after closing changes nothing.
    live.model.reload();
    live.model.edit("comments", [](CashReportForm& edited) { edited.details.comments = "lost"; });
    QCOMPARE(live.model.form()->edits, std::int64_t{8});
    // Closed while the reload is still on its way. The answer that arrives during the settle must
    // not bring the form back.
    live.model.closeIntake();
    live.settle();
    QVERIFY(!live.model.form());
}

// Submitting a changed form takes two requests in a fixed order, and the second depends on the
// answer to the first: the save goes out under version 4, the server answers 5, and the submission
// must carry 5.
void CashReportModelTests::aSubmitOfAChangedFormSavesThenSubmitsUnderTheSavedVersion()
{
    LiveReports live;
    // Counts every file and folder under the session's storage before the editor opens, as the
    // measure for the check that personal details are not written to disk.
    const auto storageBefore = std::distance(std::filesystem::recursive_directory_iterator(live.fixture.storage.path()),
                                             std::filesystem::recursive_directory_iterator());
    live.openEditor();
    live.server().on("PUT", cashDetailsPath, reportAnswer("draft", 5));
    live.server().on("POST", cashActionsPath, reportAnswer("submitted", 6));
    QSignalSpy statuses(&live.model, &CashReportModel::status);
    live.model.edit("persons.0.firstName", [](CashReportForm& form) { form.details.persons[0].firstName = " Jane "; });
    live.model.submit();
    // The flag is set before submit() returns, without waiting for the server. This is what lets
    // the second press be ignored.
    QVERIFY(live.model.form()->saving);
    live.model.submit();  // a second press while saving sends nothing more
    live.settle();

    const auto saves = sentTo(live.server(), "PUT", cashDetailsPath);
    QCOMPARE(saves.size(), std::size_t{1});
    const nlohmann::json saved = saves[0].json();
    QCOMPARE(saved["version"].get<int>(), 4);
    // What was typed is cleaned on the way out: the spaces around the name are trimmed, the date
    // goes back to ISO order, and 120.00 becomes the number 120.
    QCOMPARE(saved["details"]["persons"][0]["firstName"].get<std::string>(), std::string("Jane"));
    QCOMPARE(saved["details"]["persons"][0]["dob"].get<std::string>(), std::string("1990-07-04"));
    QCOMPARE(saved["details"]["transaction"]["hundreds"].get<int>(), 120);
    const auto submits = sentTo(live.server(), "POST", cashActionsPath);
    QCOMPARE(submits.size(), std::size_t{1});
    QCOMPARE(submits[0].body, std::string(R"({"action":"submit","id":"r-1","organizationId":"200","version":5})"));
    QVERIFY(!live.model.form());
    QCOMPARE(live.model.report("c-1")->state, CashReport::State::submitted);
    // The save on the way to the submission announces nothing of its own; one status covers the
    // whole action.
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.at(0).at(0).value<std::string>(), std::string(CashReportModel::sent));
    // Nothing of the report reached the disk.
    QCOMPARE(std::distance(std::filesystem::recursive_directory_iterator(live.fixture.storage.path()),
                           std::filesystem::recursive_directory_iterator()),
             storageBefore);

    // An unchanged draft: a save sends nothing, a submit only the submission.
    live.openEditor("draft");
    live.model.save();
    live.settle();
    QCOMPARE(live.model.form()->saved, std::optional<std::string>(CashReportModel::draftSaved));
    QCOMPARE(countOf(live.server(), "PUT", cashDetailsPath), std::size_t{1});
    live.model.submit();
    live.settle();
    QCOMPARE(countOf(live.server(), "PUT", cashDetailsPath), std::size_t{1});
    // Without a save there is no newer version, so the submission carries the 4 that was read with
    // the draft.
    QCOMPARE(sentTo(live.server(), "POST", cashActionsPath).at(1).body,
             std::string(R"({"action":"submit","id":"r-1","organizationId":"200","version":4})"));
}

// Walks one editor through four refusals, each told apart by the code in the answer. They differ
// in what survives: the form, its marks, its message, or only a notice on the checkout.
void CashReportModelTests::refusedSavesKeepTheirSentences()
{
    LiveReports live;
    live.openEditor();
    live.model.edit("comments", [](CashReportForm& form) { form.details.comments = "Paid in twenties"; });

    // Someone saved meanwhile: the sentence stays while the report is read again.
    live.server().on("PUT", cashDetailsPath,
                     Answer::json(409, R"({"code":"version_changed","error":"Version mismatch."})"));
    live.model.save();
    live.settle();
    // One read opened the editor and the second followed the refusal by itself.
    QCOMPARE(countOf(live.server(), "GET", cashDetailsPath), std::size_t{2});
    QCOMPARE(live.model.form()->message, std::optional<std::string>(CashReport::versionChanged));
    // The details read again replace what was typed, so the comment is gone and the form counts as
    // unchanged. The edit counter keeps its 1, as a reload does not set it back.
    QVERIFY(!live.model.form()->dirty);
    QCOMPARE(live.model.form()->details.comments, std::string());
    QCOMPARE(live.model.form()->edits, std::int64_t{1});

    // Incomplete: the server's fields are marked, the checks' list stays empty.
    live.server().on("PUT", cashDetailsPath, reportAnswer("draft", 5));
    live.server().on("POST", cashActionsPath,
                     Answer::json(422, R"({"code":"incomplete","missing":["persons[0].lastName",5,null]})"));
    // The form is unchanged after the reload, yet the report is still in the state needed and not
    // a draft, so the submission is again preceded by a save.
    live.model.submit();
    live.settle();
    // The server writes list positions in brackets and the form uses dots, so persons[0].lastName
    // becomes persons.0.lastName. The number 5 is kept as text and null is dropped.
    QCOMPARE(live.model.form()->missing, (CashReportForm::Paths{"persons.0.lastName", "5"}));
    QVERIFY(live.model.form()->problems.empty());
    QCOMPARE(live.model.form()->message, std::optional<std::string>(CashReport::incompleteMessage));
    // The save had already succeeded when the submission was refused. Its version 5 must be kept,
    // or the next request would go out under the outdated 4.
    QCOMPARE(live.model.form()->report->version, 5LL);
    QVERIFY(!live.model.form()->saving);

    // Not required keeps the server's sentence; already submitted closes the editor and reads again.
    live.server().on("POST", cashActionsPath,
                     Answer::json(409, R"({"code":"not_required","error":"No report is needed."})"));
    live.model.submit();
    live.settle();
    QCOMPARE(live.model.form()->message, std::optional<std::string>(CashReport::notRequired));
    // Taken just before the last refusal, so the check below proves exactly one further status
    // read, whatever came earlier.
    const std::size_t reads = countOf(live.server(), "GET", cashReportsPath);
    live.server().on("POST", cashActionsPath, Answer::json(403, R"({"code":"submitted","error":"Locked."})"));
    live.model.submit();
    live.settle();
    QVERIFY(!live.model.form());
    // With the editor closed there is no form left to show the sentence, so it goes to the notices
    // under the checkout's id.
    QCOMPARE(live.model.notices().at("c-1"), std::string(CashReport::submitted));
    QCOMPARE(countOf(live.server(), "GET", cashReportsPath), reads + 1);
}

void CashReportModelTests::validationProblemsSendNothingAndNameTheFirstField()
{
    // One row per pair of typed amounts, with the problem expected for each field, or none, and
    // the hundreds that end up in the details.
    struct Case {
        const char* hundreds;
        bool hasForeign;
        const char* foreign;
        std::optional<std::string> hundredsProblem;
        std::optional<std::string> foreignProblem;
        std::string sentHundreds;
    };
    const std::string badHundreds = "Enter the amount in $100 bills, or 0.";
    const std::string badForeign = "Enter the foreign currency amount in U.S. dollars.";
    // Hundreds may carry spaces, a dollar sign and commas, and an empty field means 0. An
    // unreadable or negative amount is a problem and leaves 0. A foreign amount counts only when
    // hasForeign is set, so the 9 in the first row is ignored; once set, it may not be empty or
    // zero.
    const Case cases[] = {
        {" $1,200 ", false, "9", std::nullopt, std::nullopt, "1200"},
        {"", true, "1,500", std::nullopt, std::nullopt, "0"},
        {"1e3", true, "$5", std::nullopt, badForeign, "1000"},
        {"-1", true, "0", badHundreds, badForeign, "0"},
        {"12 bills", true, "", badHundreds, badForeign, "0"},
    };
    // A fixed day, so that checks against today give the same result whenever the test runs.
    const Date today = *Date::fromInternetDateTime("2026-12-19T12:00:00Z");
    for (const Case& c : cases) {
        CashReportForm form;
        form.hundreds = c.hundreds;
        form.hasForeign = c.hasForeign;
        form.foreignAmount = c.foreign;
        const CashReportModel::Built made = CashReportModel::built(form, today);
        // Looks up just the two paths under test, so problems of other fields in this otherwise
        // empty form do not disturb the comparison.
        const auto problem = [&](const char* path) -> std::optional<std::string> {
            const auto found = made.problems.find(path);
            return found == made.problems.end() ? std::nullopt : std::optional(found->second);
        };
        QCOMPARE(problem("transaction.hundreds"), c.hundredsProblem);
        QCOMPARE(problem("transaction.foreign.amount"), c.foreignProblem);
        QCOMPARE(made.details.transaction.hundreds.toString(), c.sentHundreds);
        // The foreign part exists only when it is wanted and readable. In the second row 1,500
        // creates it; in the third the flag is set, but the refused $5 leaves it out.
        QCOMPARE(made.details.transaction.foreign.has_value(), c.hasForeign && !c.foreignProblem);
    }

    // A request the client did not send because the sign-in changed, and any other failure.
    QCOMPARE(CashReportModel::words(std::make_exception_ptr(PlanwrightError::refused(PlanwrightError::replaced, 0))),
             std::string("Tarnel was checking your Planwright sign-in, so nothing was sent. Try again."));
    QCOMPARE(CashReportModel::words(std::make_exception_ptr(CashReport::unreadableError())),
             std::string(CashReport::unreadable));

    LiveReports live;
    live.openEditor();
    // Two mistakes in one edit: a day that February does not have, and a middle initial of two
    // letters.
    live.model.edit("persons.0.dob", [](CashReportForm& form) {
        form.details.persons[0].dob = "02/30/1990";
        form.details.onBehalf.push_back(CashReport::OnBehalf::empty(CashReport::PartyKind::individual));
        form.details.onBehalf[0].middleInitial = "AB";
    });
    live.model.submit();
    live.settle();
    // The sentence comes from the on-behalf party, whose path sorts before persons.0.dob. The date
    // is still marked, so the message names one problem while the form shows them all.
    QCOMPARE(live.model.form()->message, std::optional<std::string>("Check the highlighted fields: Up to 1 characters."));
    QVERIFY(live.model.form()->marked().contains("persons.0.dob"));
    QCOMPARE(countOf(live.server(), "PUT", cashDetailsPath) + countOf(live.server(), "POST", cashActionsPath), std::size_t{0});
}

// An answer asked for under the old organization must not fill a model that now belongs to another
// one, even when it arrives long after the change.
void CashReportModelTests::aSignInChangeEmptiesEverythingAndDropsTheAnswerHeldTillThen()
{
    LiveReports live;
    live.openEditor();
    live.model.askToReport("c-2");
    QVERIFY(!live.model.question());  // not while the editor is open
    Answer held = Answer::json(200, statusJson(summaryJson()));
    // The answer is held before it is registered with the server, so that the request made next
    // stops at the gate.
    const auto gate = live.fixture.hold(held);
    live.server().on("GET", cashReportsPath, held);
    live.model.refresh("c-1");
    // Makes sure the request is already at the server when the sign-in changes. Otherwise the test
    // could pass without an answer in flight.
    QVERIFY(reached(gate));

    live.fixture.configure("300", "West Shop");
    // The change reaches the model through the event loop, so the test waits for it. The gate is
    // still shut here, which shows that the emptying does not depend on the old answer.
    QVERIFY(QTest::qWaitFor([&live] { return !live.model.form(); }, 10000));
    QVERIFY(live.model.statuses().empty());
    QVERIFY(live.model.busy().empty());
    // The released answer names r-1 as needed, which would normally fill the statuses and open the
    // editor. Both must stay empty.
    gate->open();
    live.settle();
    QVERIFY(live.model.statuses().empty());
    QVERIFY(!live.model.form());
}

// A checkout is locked while a request for it runs, and a prompt while it is sending. Both locks
// must also be released when the answer is thrown away and not taken in.
void CashReportModelTests::aDroppedAnswerOrAnUnsentReportLeavesNothingLocked()
{
    LiveReports live;
    Answer held = Answer::json(200, statusJson("null", false));
    const auto gate = live.fixture.hold(held);
    live.server().on("GET", cashReportsPath, held);
    live.model.askToReport("c-1");
    live.model.editQuestion([](CashReportQuestion& question) { question.reason = "Split over three visits"; });
    live.model.refresh("c-1");
    QVERIFY(reached(gate));
    // While the status is read, the report cannot go: the prompt is not left sending.
    live.model.sendQuestion();
    QVERIFY(!live.model.question()->sending);
    QCOMPARE(countOf(live.server(), "POST", cashReportsPath), std::size_t{0});

    // The access is gone for a moment as the answer comes: it is dropped, and the checkout is free.
    live.accessGone = true;
    // The access must be gone before the gate opens, because it is looked at when the answer comes
    // in.
    gate->open();
    live.settle();
    QVERIFY(live.model.statuses().empty());
    QVERIFY(live.model.busy().empty());

    // A sending prompt whose answer is dropped is open to edit again.
    live.accessGone = false;
    Answer opened = Answer::json(200, statusJson("null", false));
    const auto sending = live.fixture.hold(opened);
    live.server().on("POST", cashReportsPath, opened);
    live.model.sendQuestion();
    QVERIFY(live.model.question()->sending);
    QVERIFY(reached(sending));
    live.accessGone = true;
    sending->open();
    live.settle();
    // The prompt stays open after the dropped answer, so the user can send it again.
    QVERIFY(live.model.question());
    QVERIFY(!live.model.question()->sending);
    QVERIFY(live.model.busy().empty());
}

// Takes the prompt from an empty reason to a sent report. The reason is judged after trimming, and
// the sentence for an empty one depends on whether the cash is called suspicious.
void CashReportModelTests::theVoluntaryPromptChecksItsReasonAndSendsItOnce()
{
    LiveReports live;
    live.model.askToReport("c-1");
    QCOMPARE(live.model.questionProblem(), std::optional<std::string>("Say why you're reporting this cash."));
    live.model.editQuestion([](CashReportQuestion& question) {
        question.suspicious = true;
        question.reason = " \n ";
    });
    QCOMPARE(live.model.questionProblem(), std::optional<std::string>("Say why it looks suspicious."));
    // One character over the limit of 700. Below, 702 characters pass, because the two spaces
    // around them are trimmed before counting.
    live.model.editQuestion([](CashReportQuestion& question) { question.reason = std::string(701, 'x'); });
    QCOMPARE(live.model.questionProblem(), std::optional<std::string>("Up to 700 characters."));
    // A prompt with a problem is stopped before any request, so the first POST the server sees is
    // the one refused further down.
    live.model.sendQuestion();
    QCOMPARE(countOf(live.server(), "POST", cashReportsPath), std::size_t{0});
    live.model.editQuestion([](CashReportQuestion& question) { question.reason = " " + std::string(700, 'x') + " "; });
    QVERIFY(!live.model.questionProblem());

    // Refused: the sentence shows in the prompt, not on the card, and an edit clears it.
    live.server().on("POST", cashReportsPath,
                     {Answer::json(409, R"({"code":"not_required","error":"No."})"),
                      Answer::json(200, statusJson(summaryJson("needed")))});
    live.server().on("GET", cashDetailsPath, Answer::json(200, intakeJson()));
    live.model.sendQuestion();
    live.settle();
    // The sentence is chosen by the code not_required; the server's own text in this answer is
    // just "No."
    QCOMPARE(live.model.question()->message, std::optional<std::string>(CashReport::notRequired));
    QVERIFY(live.model.notices().empty());
    live.model.editQuestion([](CashReportQuestion& question) { question.reason = "Nervous about the amount"; });
    QVERIFY(!live.model.question()->message);
    live.model.sendQuestion();
    live.settle();
    // The second POST, since index 0 is the refused one. It carries the reason as edited after the
    // refusal, and the suspicious flag set earlier has survived the later edits.
    const nlohmann::json body = sentTo(live.server(), "POST", cashReportsPath).at(1).json();
    QCOMPARE(body["voluntary"]["suspicious"].get<bool>(), true);
    QCOMPARE(body["voluntary"]["reason"].get<std::string>(), std::string("Nervous about the amount"));
    QVERIFY(!live.model.question());
    QVERIFY(live.model.form());  // the report needs its details, so the editor opens at once
}

void CashReportModelTests::theApplicationModelOwnsTheModelAndToastsItsStatus()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    CashReportModel* reports = &model.sales().cashReports();
    QVERIFY(reports);
    // The property gives the very same object as the accessor, so a view bound to it and the C++
    // code share one state.
    QCOMPARE(model.sales().property("cashReports").value<CashReportModel*>(), reports);
    // Emitted from outside in place of a real submission. The toast is checked on the next line
    // with no wait, so the signal has to be handled directly.
    Q_EMIT reports->status(std::string(CashReportModel::sent), ToastKind::confirmation);
    QCOMPARE(model.toast().text(), std::optional<std::string>(CashReportModel::sent));
    // Demo data: no report is offered.
    reports->askToReport("c-1");
    QVERIFY(!reports->question());
}

// The report-cash prompt or the report's editor open over the panel stops ChatGPT as "A form";
// an editor of the application's own is named first.
void CashReportModelTests::anOpenPromptOrEditorIsAFormToChatGPT()
{
    AppModelFixture fixture;
    // The account answer has to be in place before the signed-in start, which needs it.
    fixture.session.answerAccount("sam@example.com", "100", "North Shop");
    AppModel& model = fixture.startSignedIn();
    CashReportModel* reports = &model.sales().cashReports();
    QVERIFY(reports);
    // Signing in finishes later through the event loop. Until reports are available, the prompt
    // could not be opened.
    QTRY_VERIFY(reports->available());
    fixture.session.server.on("GET", cashReportsPath, Answer::json(200, statusJson(summaryJson("needed"))));
    fixture.session.server.on("GET", cashDetailsPath, Answer::json(200, intakeJson()));
    QCOMPARE(model.chatgptPanel().openSheet(), std::nullopt);
    reports->askToReport("c-1");
    QVERIFY(reports->questionOpen());
    QCOMPARE(model.chatgptPanel().openSheet(), std::optional<std::string>("A form"));
    reports->cancelQuestion();
    QCOMPARE(model.chatgptPanel().openSheet(), std::nullopt);

    reports->refresh("c-1");
    // The status answer names a needed report, so the editor opens by itself once it has arrived.
    QTRY_VERIFY(reports->formOpen());
    QCOMPARE(model.chatgptPanel().openSheet(), std::optional<std::string>("A form"));
    model.editing().customerEdit().open("77", "Ada");
    QCOMPARE(model.chatgptPanel().openSheet(), std::optional<std::string>("An editor"));
    model.editing().customerEdit().close();
    // Closing the customer editor uncovers the report's editor, which was open beneath it all
    // along, so the answer falls back to "A form" and not to nothing.
    QCOMPARE(model.chatgptPanel().openSheet(), std::optional<std::string>("A form"));
    reports->closeIntake();
    QCOMPARE(model.chatgptPanel().openSheet(), std::nullopt);
}

TARNEL_TEST_SUITE(CashReportModelTests);

}  // namespace tarnel::testing

#include "CashReportModelTests.moc"
