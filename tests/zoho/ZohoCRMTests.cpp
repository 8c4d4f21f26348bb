// CRM writes, pipelines, campaigns, lead creation and conversion, through the relay.
#include "core/common/TarnelError.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/ZohoRequestErrors.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using QueryItems = std::vector<std::pair<std::string, std::string>>;

// Fixture for the CRM tests. A test queues Zoho's answers with readsAnswer or writesAnswer, calls
// zoho, and then compares the result, the thrown error or the list from relayed(). Tests that loop
// over cases call client() again for each case whose answers come from the server, so a pause or
// other client state from one row does not reach the next. relayed() is not cleared by that and
// keeps counting over the whole test.
class ZohoCRMTest : public ZohoRelayTest {
protected:
    ZohoCRMTest() { client(); }

    // Passes the checks made before sending. It names no company, yet the posted body carries
    // "Company":"Ann Lee", put together from the two names.
    static CRMLeadInput lead() { return CRMLeadInput{"Ann", "Lee", "ann@example.com", ""}; }
    // A deal that passes the checks, with its four optional fields left empty. Tests that need a
    // bad deal copy it and spoil one field, so a failure can have one cause.
    static CRMDealInput deal()
    {
        return CRMDealInput{"Kitchen", 100, "Qualification", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    }
    // A CRM write's answer: one record with its code, status and details.
    static Answer written(const std::string& details, int status = 201)
    {
        // The details are pasted in as raw JSON, so callers must pass a complete JSON value:
        // {"id":"5000"} gives a record with an ID, {} a success without one.
        return zohoAnswer(status, R"({"data":[{"code":"SUCCESS","status":"success","message":"done","details":)" +
                                      details + "}]}");
    }
    // One page of campaigns named after their IDs, announcing more or not.
    static Answer campaignPage(int first, int last, std::optional<bool> more)
    {
        // Starting from an explicit array keeps "data" a list even when first is greater than
        // last; a default Json would be written as null.
        Json rows = Json::array();
        for (int id = first; id <= last; ++id) {
            rows.push_back({{"id", std::to_string(id)}, {"Campaign_Name", "C" + std::to_string(id)}});
        }
        Json body = {{"data", rows}};
        // Without a value the whole "info" object is left out, which is a different answer from
        // more_records being false.
        if (more) body["info"] = {{"more_records", *more}};
        return zohoAnswer(200, writeJson(body));
    }
    // Returns the thrown exception rather than checking it, so a test can match just its type and
    // text through failsWith, or take the whole CRMRequestError through caught and compare whether
    // its outcome is uncertain too.
    std::exception_ptr createFailure()
    {
        return failureOf([&] { zoho->createCRMLead(lead()); });
    }
    std::size_t requestsSent() const { return relayed().size(); }
    // Probes with a real campaign read. It is true only for ZohoRequestsPaused; success or another
    // error counts as not paused. Once a pause is over the probe does reach the server, so the
    // test must have a read answer queued.
    bool paused()
    {
        return caught<ZohoRequestsPaused>(failureOf([&] { zoho->crmCampaigns(); })).has_value();
    }
};

TEST_F(ZohoCRMTest, ALeadIsPostedOnceToCRMWithoutAnOrganization)
{
    writesAnswer({written(R"({"id":"5000"})")});
    EXPECT_EQ(zoho->createCRMLead(lead()), CreatedCRMLead{"5000"});
    // Stops the test here if nothing was sent, because front() on an empty list is undefined.
    ASSERT_EQ(relayed().size(), 1u);
    const Json sent = parsed(relayed().front().body);
    // Compares the whole body, so an added key such as organizationId would fail the test as well
    // as a wrong value.
    EXPECT_EQ(sent, parsed(R"({"service":"crm","path":"Leads","body":{"data":[{"First_Name":"Ann","Last_Name":"Lee",
                              "Company":"Ann Lee","Email":"ann@example.com"}]}})"));
}

TEST_F(ZohoCRMTest, ALeadThatFailsItsChecksSendsNothing)
{
    // The last name is empty. No answer is queued, since the check has to throw before the relay
    // is used.
    const auto failure = failureOf([&] { zoho->createCRMLead(CRMLeadInput{"Ann", "", "", ""}); });
    EXPECT_TRUE(failsWith<CRMRequestError>(failure, "Enter the new customer's first and last name."));
    EXPECT_EQ(requestsSent(), 0u);
}

TEST_F(ZohoCRMTest, TheCreatedLeadMustComeBackWithItsID)
{
    // The ID comes as a JSON number here and must still be returned as the text "5001".
    writesAnswer({written(R"({"id":5001})")});
    EXPECT_EQ(zoho->createCRMLead(lead()).id, "5001");

    const std::string withoutID = "Zoho CRM reported a created lead without a valid ID. Check CRM before retrying.";
    // One answer has no ID and the other has a letter in it. CRM has already reported success in
    // both, so the lead may exist and the error must be uncertain rather than rejected.
    for (const char* details : {R"({})", R"({"id":"50a1"})"}) {
        SCOPED_TRACE(details);
        writesAnswer({written(details)});
        const auto error = caught<CRMRequestError>(createFailure());
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, CRMRequestError::uncertain(withoutID));
    }
}

// Separates failures after which CRM may have acted from those where it did not. A success that
// does not hold exactly one record with details, an error record without a code, a 408 and a 500
// are uncertain. A coded error record is a rejection even under HTTP 202, and so are 403 and 429.
TEST_F(ZohoCRMTest, AWriteAnswerSaysWhetherCRMActed)
{
    struct Case {
        const char* name;
        int status;
        const char* body;
        // Picks the kind of error expected: true for uncertain, where a retry could create a
        // second lead, false for rejected.
        bool uncertain;
        std::string sentence;
    };
    const std::string noDetails = "Zoho CRM reported success without record details. Check CRM before retrying.";
    // Follows the CRM message in uncertain failures. The rejected rows do not carry it, because
    // repeating those creates no duplicate.
    const std::string duplicate = " Check CRM before retrying to avoid a duplicate.";
    const Case cases[] = {
        {"two records", 201,
         R"({"data":[{"code":"SUCCESS","status":"success","details":{"id":"1"}},{"code":"SUCCESS","status":"success","details":{"id":"2"}}]})",
         true, noDetails},
        {"no details", 201, R"({"data":[{"code":"SUCCESS","status":"success"}]})", true, noDetails},
        {"success without a data list", 200, R"({"code":"SUCCESS","status":"success","details":{"id":"1"}})", true,
         noDetails},
        {"invalid field", 400,
         R"({"data":[{"code":"INVALID_DATA","message":"invalid data","status":"error","details":{"api_name":"Email"}}]})",
         false, "Zoho CRM: invalid data Field: Email. (INVALID_DATA, HTTP 400)."},
        {"server error without a body", 500, "", true,
         "Zoho CRM: Unexpected CRM response. (unknown, HTTP 500)." + duplicate},
        {"error record without a code", 200, R"({"data":[{"status":"error","message":"No"}]})", true,
         "Zoho CRM: No (unknown, HTTP 200)." + duplicate},
        {"error record with a code", 202, R"({"data":[{"status":"error","code":"DUPLICATE_DATA","message":"dup"}]})",
         false, "Zoho CRM: dup (DUPLICATE_DATA, HTTP 202)."},
        {"request time-out", 408, R"({"code":"TIMEOUT","message":"slow"})", true,
         "Zoho CRM: slow (TIMEOUT, HTTP 408)." + duplicate},
        {"access denied", 403, R"({"code":"NO_PERMISSION"})", false,
         "Zoho CRM access was denied. Check your permission to create and convert leads, accounts, contacts, and "
         "deals. " +
             ZohoRelayText::reconnectCRM()},
        {"rate limit", 429, "", false, "Zoho CRM is limiting requests. Wait a minute before retrying this step."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        client();
        writesAnswer({zohoAnswer(row.status, row.body)});
        const auto error = caught<CRMRequestError>(createFailure());
        ASSERT_TRUE(error);
        // The expected error is built by the same factory the row names, so the right sentence
        // with the wrong certainty still fails.
        EXPECT_EQ(*error, row.uncertain ? CRMRequestError::uncertain(row.sentence) : CRMRequestError::rejected(row.sentence));
    }
}

TEST_F(ZohoCRMTest, AFieldNameAndAMessageAreCut)
{
    // Both texts are longer than their limits: 100 characters cut to 80 for the field, 300 cut to
    // 240 for the message. Different letters show which of the two was cut wrongly.
    const std::string field(100, 'F');
    const std::string message(300, 'm');
    writesAnswer({zohoAnswer(400, R"({"data":[{"code":"X","status":"error","message":")" + message +
                                      R"(","details":{"api_name":")" + field + R"("}}]})")});
    // The code and status come after the cut texts and must survive in full, so the cut applies to
    // each part and not to the finished sentence.
    EXPECT_TRUE(failsWith<CRMRequestError>(createFailure(), "Zoho CRM: " + message.substr(0, 240) + " Field: " +
                                                                field.substr(0, 80) + ". (X, HTTP 400)."));
}

// The pause is the larger of Retry-After and 60 seconds: "90" gives 90, while "30" is raised to
// 60. A value with a leading blank is not read as a number, so " 90" gives 60, the same as no
// header.
TEST_F(ZohoCRMTest, ARateLimitPausesEveryCallForTheLongerOfRetryAfterAndAMinute)
{
    struct Case {
        std::optional<std::string> retryAfter;
        int pause;
    };
    for (const Case& row : {Case{"90", 90}, Case{"30", 60}, Case{" 90", 60}, Case{std::nullopt, 60}}) {
        SCOPED_TRACE(row.retryAfter.value_or("none"));
        client();
        writesAnswer({zohoAnswer(429, "", row.retryAfter)});
        // Lets the probe succeed once the pause is over; the probes made during the pause never
        // use this answer.
        readsAnswer({zohoAnswer(200, R"({"data":[]})")});
        // The write that meets the 429 reports it as a CRMRequestError. The pause shows in the
        // calls after it, here in a campaign read, so one limit holds back reads and writes alike.
        EXPECT_TRUE(caught<CRMRequestError>(createFailure()));
        // One millisecond short of the end the client must still be paused; the next step lands
        // exactly on the end, where calls are let through again. For the first row these are
        // 89.999 and 90 seconds.
        clock.advance(std::chrono::seconds(row.pause) - std::chrono::milliseconds(1));
        EXPECT_TRUE(paused());
        clock.advance(std::chrono::milliseconds(1));
        EXPECT_FALSE(paused());
    }
}

TEST_F(ZohoCRMTest, AWriteDuringAPauseIsRejectedUnsent)
{
    // The second answer is a success, so a write that slipped through the pause would return a
    // lead instead of an error.
    writesAnswer({zohoAnswer(429, "", "120"), written(R"({"id":"1"})")});
    EXPECT_TRUE(caught<CRMRequestError>(createFailure()));
    const auto error = caught<CRMRequestError>(createFailure());
    ASSERT_TRUE(error);
    // A write wraps the pause in a rejected CRMRequestError with the same text, whereas a campaign
    // read throws ZohoRequestsPaused itself. Rejected is right because nothing was sent.
    EXPECT_EQ(*error, CRMRequestError::rejected(ZohoRequestsPaused::text));
    EXPECT_EQ(relayed().size(), 1u);
}

TEST_F(ZohoCRMTest, PipelinesOfVisibleLayoutsComeSortedByPipelineAndLayout)
{
    // Layout 2 is dropped for visible being false and layout 3 for being inactive. Layout 4 stays,
    // because the text "false" is not the boolean. The four pipeline answers that follow therefore
    // belong to layouts 1, 4, 5 and 6 in that order, and the closing 204 means layout 6 has no
    // pipelines.
    readsAnswer({zohoAnswer(200, R"({"layouts":[
                    {"id":"1","name":"Standard"},
                    {"id":"2","name":"Hidden","visible":false},
                    {"id":"3","name":"Old","status":"inactive"},
                    {"id":"4","name":"Retail","visible":"false"},
                    {"id":"5","name":"Layout 10"},
                    {"id":"6","name":"Layout 9"}]})"),
                 zohoAnswer(200, R"({"pipeline":[{"id":"11","actual_value":"Sales"},{"id":"12","actual_value":"Install"}]})"),
                 zohoAnswer(200, R"({"pipeline":[{"id":"41","display_value":"Sales","actual_value":"Sales R"}]})"),
                 zohoAnswer(200, R"({"pipeline":[{"id":"51","actual_value":"Web"}]})"),
                 zohoAnswer(204, "")});
    const auto pipelines = zoho->crmPipelines();
    std::vector<std::string> labels;
    // The label puts the pipeline before the layout, matching the sort order: the two "Sales"
    // entries are ordered by layout, Retail before Standard.
    for (const CRMPipeline& pipeline : pipelines) labels.push_back(pipeline.displayName + " · " + pipeline.layoutName);
    EXPECT_EQ(labels, (std::vector<std::string>{"Install · Standard", "Sales · Retail", "Sales · Standard",
                                                "Web · Layout 10"}));
    // This pipeline has both a display and an actual value, and the two must stay apart. The
    // others have no display value and show their actual value instead.
    EXPECT_EQ(pipelines[1], (CRMPipeline{"41", "Sales", "Sales R", "4", "Retail"}));

    const auto asked = relayed();
    // One request for the layouts and one for each of the four kept; hidden and inactive layouts
    // cost no request.
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0].queryItems(), (QueryItems{{"service", "crm"}, {"path", "settings/layouts"}, {"module", "Deals"}}));
    EXPECT_EQ(asked[1].queryItems(), (QueryItems{{"service", "crm"}, {"path", "settings/pipeline"}, {"layout_id", "1"}}));
    EXPECT_EQ(asked[2].queryItems()[2].second, "4");
    EXPECT_EQ(asked[3].queryItems()[2].second, "5");
    EXPECT_EQ(asked[4].queryItems()[2].second, "6");
}

TEST_F(ZohoCRMTest, LayoutNamesCompareTheirNumbersAsNumbers)
{
    // Both pipelines are called "Sales", so the layout name decides. Compared as plain text,
    // "Layout 10" would come first because '1' sorts before '9'. The pipeline IDs differ because a
    // repeated ID is an error.
    readsAnswer({zohoAnswer(200, R"({"layouts":[{"id":"5","name":"Layout 10"},{"id":"6","name":"Layout 9"}]})"),
                 zohoAnswer(200, R"({"pipeline":[{"id":"51","actual_value":"Sales"}]})"),
                 zohoAnswer(200, R"({"pipeline":[{"id":"61","actual_value":"Sales"}]})")});
    const auto pipelines = zoho->crmPipelines();
    ASSERT_EQ(pipelines.size(), 2u);
    EXPECT_EQ(pipelines[0].layoutName, "Layout 9");
    EXPECT_EQ(pipelines[1].layoutName, "Layout 10");
}

// A failure at any of these steps throws out of crmPipelines(), so pipelines already read from an
// earlier layout are not returned as a partial list. Unlike repeated campaigns, a repeated
// pipeline ID is a failure even when both entries are identical.
TEST_F(ZohoCRMTest, PipelineFailuresDiscardEverything)
{
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::string sentence;
    };
    // Two layouts, so that a row can let the first pipeline request succeed and fail on the
    // second.
    const std::string layouts = R"({"layouts":[{"id":"1","name":"A"},{"id":"2","name":"B"}]})";
    const Case cases[] = {
        {"the same pipeline in two layouts",
         {zohoAnswer(200, layouts), zohoAnswer(200, R"({"pipeline":[{"id":"9","actual_value":"S"}]})"),
          zohoAnswer(200, R"({"pipeline":[{"id":"9","actual_value":"S"}]})")},
         "Zoho CRM returned duplicate pipelines. Refresh pipelines and try again."},
        {"no pipeline list",
         {zohoAnswer(200, layouts), zohoAnswer(200, R"({"status":"ok"})")},
         "Could not sync CRM pipelines: Incomplete settings response. (HTTP 200)."},
        {"a refused layout list",
         {zohoAnswer(400, R"({"message":"Bad module"})")},
         "Could not sync CRM pipelines: Bad module (HTTP 400)."},
        {"a layout without a name",
         {zohoAnswer(200, R"({"layouts":[{"id":"1"}]})")},
         "Zoho CRM returned an incomplete deal layout. Refresh pipelines and try again."},
        {"an unreadable pipeline",
         {zohoAnswer(200, layouts), zohoAnswer(200, R"({"pipeline":[{"id":"9","actual_value":""}]})")},
         "Zoho CRM returned an incomplete pipeline. Refresh pipelines and try again."},
        {"access denied",
         {zohoAnswer(401, "")},
         "Zoho CRM pipeline access was denied. Check your CRM layout permissions. " + ZohoRelayText::reconnectCRM()},
        {"rate limit", {zohoAnswer(429, "")}, "Zoho CRM is limiting requests. Wait a minute before refreshing pipelines."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        client();
        readsAnswer(row.answers);
        EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->crmPipelines(); }), row.sentence));
    }
}

TEST_F(ZohoCRMTest, NoLayoutsGiveNoPipelines)
{
    // 204 on the layout list means there are none. The call ends there with an empty result and
    // asks for no pipelines.
    readsAnswer({zohoAnswer(204, "")});
    EXPECT_TRUE(zoho->crmPipelines().empty());
    EXPECT_EQ(relayed().size(), 1u);
}

TEST_F(ZohoCRMTest, CampaignsAreReadPageByPageRepeatsDroppedAndSorted)
{
    // ID 9 comes on both pages and keeps its first name, "Walk-in". Page two says more_records as
    // the text "true", which does not count as an announcement, so the read ends after two
    // requests.
    readsAnswer({zohoAnswer(200, R"({"data":[{"id":"2","Campaign_Name":"b"},{"id":"9","Campaign_Name":"Walk-in"}],
                                     "info":{"more_records":true}})"),
                 zohoAnswer(200, R"({"data":[{"id":"9","Campaign_Name":"Walk-in again"},{"id":"3","Campaign_Name":"A"},
                                            {"id":"1","Campaign_Name":"Walk-In"}],"info":{"more_records":"true"}})")});
    // Campaigns named walk-in lead the list whatever their capitals, and the rest follow by name,
    // so "Walk-In" and "Walk-in" come before "A" and "b".
    EXPECT_EQ(zoho->crmCampaigns(),
              (std::vector<CRMCampaign>{{"1", "Walk-In"}, {"9", "Walk-in"}, {"3", "A"}, {"2", "b"}}));
    const auto asked = relayed();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].queryItems(), (QueryItems{{"service", "crm"},
                                                 {"path", "Campaigns"},
                                                 {"fields", "Campaign_Name"},
                                                 {"per_page", "200"},
                                                 {"page", "2"}}));
}

TEST_F(ZohoCRMTest, CampaignsStopAtFivePages)
{
    // Five pages of 200 make exactly 1,000 campaigns, which is still accepted because the fifth
    // page announces no more.
    readsAnswer({campaignPage(1, 200, true), campaignPage(201, 400, true), campaignPage(401, 600, true),
                 campaignPage(601, 800, true), campaignPage(801, 1000, false)});
    EXPECT_EQ(zoho->crmCampaigns().size(), 1000u);

    client();
    // The one queued answer is served for all five requests. Its pages repeat campaign 1, yet the
    // read does not stop early: it fails because the fifth page still announces more.
    readsAnswer({campaignPage(1, 1, true)});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->crmCampaigns(); }),
                                       "Zoho CRM has more than 1,000 campaigns, more than Tarnel lists. Choose None, "
                                       "or remove old campaigns in CRM."));
    // relayed() covers both clients, five requests from the full read and five from the failing
    // one.
    EXPECT_EQ(relayed().size(), 5u + 5u);
}

TEST_F(ZohoCRMTest, NoContentEndsTheCampaigns)
{
    // The first page announces more, but a 204 in place of the next page is a normal end, and the
    // campaigns already read are returned.
    readsAnswer({campaignPage(1, 2, true), zohoAnswer(204, "")});
    EXPECT_EQ(zoho->crmCampaigns(), (std::vector<CRMCampaign>{{"1", "C1"}, {"2", "C2"}}));
}

// The first row fails after a good page and must still throw instead of returning that page's
// campaign. A 200 without a list is a failure too, in contrast to a 204.
TEST_F(ZohoCRMTest, CampaignFailuresDiscardEverything)
{
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::string sentence;
    };
    const Case cases[] = {
        {"access denied on a later page", {campaignPage(1, 1, true), zohoAnswer(403, "")},
         "Zoho CRM campaign access was denied. Check your permission to read campaigns; you can choose None "
         "meanwhile. " +
             ZohoRelayText::reconnectCRM()},
        {"rate limit", {zohoAnswer(429, "")}, "Zoho CRM is limiting requests. Wait a minute before refreshing campaigns."},
        {"no list", {zohoAnswer(200, R"({"message":7})")}, "Could not load CRM campaigns: Incomplete campaign list. (HTTP 200)."},
        {"server error", {zohoAnswer(500, R"({"message":"Down"})")}, "Could not load CRM campaigns: Down (HTTP 500)."},
        {"an unreadable campaign", {zohoAnswer(200, R"({"data":[{"id":"1","Campaign_Name":""}]})")},
         "Zoho CRM returned an incomplete campaign list. Refresh campaigns and try again."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        client();
        readsAnswer(row.answers);
        EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->crmCampaigns(); }), row.sentence));
    }
}

TEST_F(ZohoCRMTest, AConversionNeedsAValidLeadDealAndDayBeforeAnyRequest)
{
    struct Case {
        const char* name;
        std::string leadID;
        CRMDealInput deal;
        std::string day;
        std::string sentence;
    };
    CRMDealInput unnamed = deal();
    unnamed.name = "";
    // The last row has the right format but names a day that does not exist, so the date check
    // must consult the calendar and not just the pattern.
    const Case cases[] = {
        {"lead ID with a blank", "12 3", deal(), "2025-03-10", "The saved CRM lead ID is invalid."},
        {"lead ID with a letter", "12a", deal(), "2025-03-10", "The saved CRM lead ID is invalid."},
        {"deal without a name", "123", unnamed, "2025-03-10", "Enter a deal name of 120 characters or fewer."},
        {"30 February", "123", deal(), "2025-02-30", "The deal closing date must be a valid date in YYYY-MM-DD format."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto error =
            caught<CRMRequestError>(failureOf([&] { zoho->convertCRMLead(row.leadID, row.deal, row.day); }));
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, CRMRequestError::rejected(row.sentence));
    }
    // Checked once after the loop, as relayed() adds up over all the rows.
    EXPECT_EQ(requestsSent(), 0u);
}

TEST_F(ZohoCRMTest, AConversionChecksForExistingCustomersFirst)
{
    // Null and an empty list both mean that no existing record matches, so the conversion goes
    // ahead.
    readsAnswer({zohoAnswer(200, R"({"__conversion_options":{"Accounts":null,"Contacts":[]}})")});
    // The three record IDs come as text, as a number and as an object holding an ID. All three
    // forms must be read, giving "1", "2" and "3".
    writesAnswer({written(R"({"Accounts":"1","Contacts":2,"Deals":{"id":"3","name":"Kitchen"}})")});
    EXPECT_EQ(zoho->convertCRMLead("77", deal(), "2025-03-10"), (ConvertedCRMLead{"1", "2", "3"}));
    EXPECT_EQ(methodsAndPaths(), (std::vector<std::string>{"GET Leads/77/__conversion_options",
                                                           "POST Leads/77/actions/convert"}));
    const Json sent = parsed(relayed()[1].body);
    // The expected body comes from conversionPayload itself, so this checks that the payload is
    // sent on unchanged, not what it contains.
    EXPECT_EQ(sent["body"], deal().conversionPayload("2025-03-10"));
    EXPECT_FALSE(sent.contains("organizationId"));

    client();
    // A 204 from the check also counts as no match.
    readsAnswer({zohoAnswer(204, "")});
    writesAnswer({written(R"({"Accounts":"1","Contacts":"2","Deals":"3"})")});
    EXPECT_EQ(zoho->convertCRMLead("77", deal(), "2025-03-10"), (ConvertedCRMLead{"1", "2", "3"}));
}

TEST_F(ZohoCRMTest, AnExistenceCheckThatDoesNotClearTheLeadStopsTheConversion)
{
    struct Case {
        const char* name;
        Answer answer;
        std::string sentence;
    };
    // The lead is cleared only when Accounts and Contacts are both present and empty. A key left
    // out, a text in place of a list, or a match in either stops the conversion, as does a failed
    // check.
    const Case cases[] = {
        {"contacts omitted", zohoAnswer(200, R"({"__conversion_options":{"Accounts":[]}})"),
         "Zoho CRM omitted Contacts from its existing-customer check. No conversion was requested."},
        {"a matching contact", zohoAnswer(200, R"({"__conversion_options":{"Accounts":[],"Contacts":[{"id":"5"}]}})"),
         "Zoho CRM found an existing contact matching this lead. Review lead 77 in CRM before continuing; this "
         "new-customer workflow will not merge records automatically."},
        {"a matching account", zohoAnswer(200, R"({"__conversion_options":{"Accounts":[{"id":"5"}],"Contacts":[]}})"),
         "Zoho CRM found an existing account matching this lead. Review lead 77 in CRM before continuing; this "
         "new-customer workflow will not merge records automatically."},
        {"accounts as text", zohoAnswer(200, R"({"__conversion_options":{"Accounts":"none","Contacts":[]}})"),
         "Zoho CRM returned unreadable Accounts matches. No conversion was requested."},
        {"not found", zohoAnswer(404, R"({"message":"Lead gone"})"),
         "Zoho CRM could not verify a new customer: Lead gone (HTTP 404). No conversion was requested."},
        {"no options", zohoAnswer(200, R"({})"),
         "Zoho CRM could not verify a new customer: Incomplete conversion options. (HTTP 200). No conversion was "
         "requested."},
        {"access denied", zohoAnswer(403, ""),
         "Zoho CRM denied the existing-customer check. Check lead permissions. " + ZohoRelayText::reconnectCRM()},
        {"rate limit", zohoAnswer(429, ""),
         "Zoho CRM is limiting requests. Wait a minute before retrying the conversion check."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        client();
        readsAnswer({row.answer});
        // Would make the conversion succeed if it were sent, so a check that was wrongly passed
        // shows up as no error at all.
        writesAnswer({written(R"({"Accounts":"1","Contacts":"2","Deals":"3"})")});
        const auto error = caught<CRMRequestError>(failureOf([&] { zoho->convertCRMLead("77", deal(), "2025-03-10"); }));
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, CRMRequestError::rejected(row.sentence));
    }
    // Looks at the requests of all the rows together: the check is a GET, so a single POST would
    // mean a conversion was requested.
    for (const auto& request : relayed()) EXPECT_EQ(request.method, "GET");
}

TEST_F(ZohoCRMTest, AnExistenceCheckTheRelayCouldNotCarryMayBeRetried)
{
    // This 502 is the relay's own answer, not a Zoho status wrapped by zohoAnswer. The check only
    // reads, so losing it leaves the lead unchanged and the error is not uncertain.
    server.on("GET", relayPath, Answer::json(502, R"({"error":"bad gateway"})"));
    const auto error = caught<CRMRequestError>(failureOf([&] { zoho->convertCRMLead("77", deal(), "2025-03-10"); }));
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->outcomeUncertain());
    // rfind with position 0 tests for a prefix; the rest of the description may vary.
    EXPECT_EQ(error->errorDescription().rfind(
                  "Zoho CRM could not check whether this customer already exists. Retry the conversion check. ", 0),
              0u);
    EXPECT_EQ(methodsAndPaths(), (std::vector<std::string>{"GET Leads/77/__conversion_options"}));
}

TEST_F(ZohoCRMTest, AConversionThatDoesNotNameAllThreeRecordsIsUncertain)
{
    readsAnswer({zohoAnswer(204, "")});
    // CRM reports success but names no deal. The conversion may have happened in part or in full,
    // so the error is uncertain and tells the user to look at the lead first.
    writesAnswer({written(R"({"Accounts":"1","Contacts":"2"})")});
    const auto error = caught<CRMRequestError>(failureOf([&] { zoho->convertCRMLead("77", deal(), "2025-03-10"); }));
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, CRMRequestError::uncertain("Zoho CRM did not confirm all three converted records: account, "
                                                 "contact, and deal. Check lead 77 in CRM before retrying."));
}

TEST_F(ZohoCRMTest, AConversionTheRelayLostIsUncertain)
{
    readsAnswer({zohoAnswer(204, "")});
    // The same relay failure as in the lost check, but on the POST. The conversion may have
    // reached CRM before the answer was lost, so here it must be uncertain.
    server.on("POST", relayPath, Answer::json(502, R"({"error":"bad gateway"})"));
    const auto error = caught<CRMRequestError>(failureOf([&] { zoho->convertCRMLead("77", deal(), "2025-03-10"); }));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->outcomeUncertain());
}

}  // namespace
}  // namespace tarnel::testing
