/*
 * Checks how quote-deal JSON turns into QuoteCRMDeal and QuoteDealState values, and how
 * PlanwrightQuoteDeal reads and changes a quote's deal over HTTP. The first tests parse literals
 * directly; the fixture tests queue answers on a scripted server, call the client and then inspect
 * the recorded requests. Queued answers are used up in order, so the expectations in those tests
 * must stay in the order of the answers. The request counts matter as much as the messages,
 * because they show that a change with an unknown outcome is not sent a second time.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/quotedeal/PlanwrightQuoteDeal.h"
#include "core/quotedeal/QuoteDealState.h"
#include "core/records/RecordEditError.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

constexpr const char* quoteDealPath = "/api/tarnel/quote-deal";
// Closing sentence of the failures whose outcome is unknown. Conflicts and plain refusals are
// expected without it, because there the quote is known not to have taken this change.
constexpr const char* dealTail =
    "Tarnel couldn't tell whether the quote's deal changed. Reopen the quote to see what Zoho has before trying again.";

// An unreadable deal is recorded as a failure together with its JSON, and the default deal
// returned in its place lets the test run on without dereferencing an empty optional.
QuoteCRMDeal readDeal(std::string_view json)
{
    const auto deal = QuoteCRMDeal::read(parsedJson(json));
    EXPECT_TRUE(deal) << json;
    return deal.value_or(QuoteCRMDeal{});
}

TEST(QuoteCRMDeal, ReadsDealsAndNamesThoseWithoutAName)
{
    // Text is trimmed before it is judged, so the closing date of one blank counts as absent, not
    // as an empty string.
    const auto full = readDeal(R"({"id":"42","name":" Kitchen ","stage":" Proposal ","amount":"4200.50",
        "closingDate":" ","dealIdNumber":"D-7"})");
    EXPECT_EQ(full.name, "Kitchen");
    EXPECT_EQ(full.stage, "Proposal");
    EXPECT_EQ(full.amount, Decimal::parse("4200.50"));
    EXPECT_EQ(full.closingDate, std::nullopt);
    EXPECT_EQ(full.title(), "D-7 · Kitchen");
    // The id may be a JSON number. A missing name and an empty name are told apart: the first is
    // titled after its id, the second becomes "Untitled deal".
    EXPECT_EQ(readDeal(R"({"id":42})").name, "Deal 42");
    EXPECT_EQ(readDeal(R"({"id":"42","name":""})").name, "Untitled deal");
    EXPECT_EQ(readDeal(R"({"id":"42","name":"Bath"})").title(), "Bath");
    // Only the id is indispensable. These fail because there is no object, no id, an id with a
    // letter in it, or an id that is neither text nor number.
    for (const char* unreadable : {R"([])", R"({"name":"x"})", R"({"id":"4a"})", R"({"id":true})"})
        EXPECT_FALSE(QuoteCRMDeal::read(parsedJson(unreadable))) << unreadable;
}

TEST(QuoteCRMDeal, LinksFollowTheirRules)
{
    struct Case {
        std::string crm;
        std::optional<std::string> crmURL;
        std::string drive;
        std::optional<std::string> driveURL;
    };
    const std::string page = "https://crm.zoho.com/crm/org1/tab/Potentials/";
    // Padded with digits to exactly 2000 characters, the longest link accepted; the last case adds
    // one more character and loses the link.
    const std::string longest = page + std::string(2000 - page.size(), '1');
    // A CRM link must be https on one of the listed hosts, with no port and no user name, and is
    // kept as written, even with an upper-case host. A Drive link may point to any host, and http
    // in either case is raised to https; other schemes, a missing scheme or a missing host leave
    // it empty.
    const std::vector<Case> cases{
        {"https://crm.zoho.com/crm/tab/1", "https://crm.zoho.com/crm/tab/1", "http://drive.example/f",
         "https://drive.example/f"},
        {"http://crm.zoho.com/crm/tab/1", std::nullopt, "HTTP://drive.example/f", "https://drive.example/f"},
        {"https://CRM.ZOHO.EU/crm/tab/1", "https://CRM.ZOHO.EU/crm/tab/1", "https://any.example/x",
         "https://any.example/x"},
        {"https://crm.zohocloud.ca/x", "https://crm.zohocloud.ca/x", "ftp://drive.example/f", std::nullopt},
        {"https://crm.zoho.com:443/x", std::nullopt, "drive.example/f", std::nullopt},
        {"https://ada@crm.zoho.com/x", std::nullopt, "https:///nohost", std::nullopt},
        {"https://crm.evil.example/x", std::nullopt, "", std::nullopt},
        {longest, longest, "", std::nullopt},
        {longest + "1", std::nullopt, "", std::nullopt},
    };
    // A refused link costs the deal only that link: readDeal still expects the deal itself to be
    // read in each case.
    for (const auto& test : cases) {
        const Json json{{"id", "1"}, {"name", "Deal"}, {"crmUrl", test.crm}, {"driveFolderUrl", test.drive}};
        const auto deal = readDeal(json.dump());
        EXPECT_EQ(deal.crmURL, test.crmURL) << test.crm;
        EXPECT_EQ(deal.driveFolderURL, test.driveURL) << test.drive;
    }
    EXPECT_TRUE(QuoteCRMDeal::crmHosts().contains("crm.zoho.sa"));
    // Together with the size, the lookup above pins the host list, so adding or removing a host
    // has to be repeated here.
    EXPECT_EQ(QuoteCRMDeal::crmHosts().size(), 8u);
}

TEST(QuoteDealState, ReadsAnswersAndRefusesDetailsOfAnotherDeal)
{
    // Three entries go into the deals list and two come out, since the one without an id is
    // skipped. The connected flag is accepted as the text "TRUE" as well as a JSON boolean.
    const auto state = QuoteDealState::read(parsedJson(R"({"quote":{"id":"5","number":" QT-1 ","customerName":"Ada",
        "status":"draft","dealId":"42"},"deal":{"id":"42"},
        "deals":[{"id":"42"},{"name":"no id"},{"id":"43","name":"Bath"}],"crm":{"connected":"TRUE"}})"));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->quoteNumber, "QT-1");
    EXPECT_EQ(state->dealID, "42");
    // Details that hold nothing but the id are treated as no details, although the link itself
    // stays in dealID. In the deals list the same bare entry is kept and shown as "Deal 42".
    EXPECT_EQ(state->deal, std::nullopt);
    ASSERT_EQ(state->deals.size(), 2u);
    EXPECT_EQ(state->deals[0].name, "Deal 42");
    EXPECT_EQ(state->deals[1].id, "43");
    EXPECT_TRUE(state->crmConnected);
    EXPECT_TRUE(state->changeable());

    // A deals or crm member of the wrong shape does not spoil the answer; it reads as an empty
    // list and as not connected.
    const auto detailed = QuoteDealState::read(parsedJson(
        R"({"quote":{"id":"5","dealId":"42","status":"Invoiced"},"deal":{"id":"42","name":"K"},"deals":{},"crm":[]})"));
    ASSERT_TRUE(detailed);
    EXPECT_EQ(detailed->deal->name, "K");
    EXPECT_TRUE(detailed->deals.empty());
    EXPECT_FALSE(detailed->crmConnected);

    const auto withoutDetails = QuoteDealState::read(parsedJson(R"({"quote":{"id":"5","dealId":"42"}})"));
    ASSERT_TRUE(withoutDetails);
    EXPECT_EQ(withoutDetails->dealID, "42");
    EXPECT_FALSE(withoutDetails->deal);

    // The details must belong to the linked deal. Deal 43 beside dealId 42, or beside no dealId,
    // refuses the whole answer, so that one deal's details can't be shown for another.
    for (const char* unreadable :
         {R"({"quote":{"id":"5","dealId":"42"},"deal":{"id":"43"}})", R"({"quote":{"id":"5"},"deal":{"id":"43"}})",
          R"({"quote":{"id":"x"}})", R"({"quote":[]})", R"([])"}) {
        EXPECT_FALSE(QuoteDealState::read(parsedJson(unreadable))) << unreadable;
    }
}

TEST(QuoteDealState, OnlyConnectedOpenQuotesAreChangeable)
{
    // Both conditions must hold: a connected CRM and a status that isn't closed. The status is
    // compared exactly as stored, so "INVOICED" set directly on the state still counts as open
    // while "invoiced" does not.
    for (const auto& [status, connected, changeable] :
         std::vector<std::tuple<std::string, bool, bool>>{{"draft", true, true},
                                                          {"INVOICED", true, true},
                                                          {"invoiced", true, false},
                                                          {"declined", true, false},
                                                          {"draft", false, false}}) {
        QuoteDealState state;
        state.status = status;
        state.crmConnected = connected;
        EXPECT_EQ(state.changeable(), changeable) << status;
    }
}

TEST(QuoteDealState, DemoDealsChangeOnlyAmongThemselves)
{
    const auto demo = QuoteDealState::demo("5", "QT-1", "Ada");
    EXPECT_EQ(demo.dealID, "9100000000000000001");
    ASSERT_TRUE(demo.deal);
    EXPECT_EQ(demo.deal->name, "Ada kitchen");
    EXPECT_EQ(demo.deal->title(), "D-DEMO-1 · Ada kitchen");
    // The sample folder link must itself pass the rule applied to links from the server. The first
    // operand keeps an absent link from being dereferenced.
    EXPECT_TRUE(demo.deal->driveFolderURL && QuoteCRMDeal::webURL(*demo.deal->driveFolderURL));
    EXPECT_EQ(demo.deals.at(1).name, "Ada laundry room");
    EXPECT_TRUE(demo.changeable());

    // The demo state is const and demoChanged returns a new one, so the three changes below all
    // start from the same first deal.
    const auto linked = demo.demoChanged("9100000000000000002");
    EXPECT_EQ(linked.dealID, "9100000000000000002");
    EXPECT_EQ(linked.deal, demo.deals.at(1));
    const auto unlinked = demo.demoChanged(std::nullopt);
    EXPECT_FALSE(unlinked.dealID);
    EXPECT_FALSE(unlinked.deal);
    // An id outside the demo's own deals is refused the way a conflict in Zoho would be.
    // ADD_FAILURE catches the case where nothing is thrown, which would otherwise pass unnoticed.
    try {
        (void)demo.demoChanged("77");
        ADD_FAILURE() << "linked a deal of another customer";
    } catch (const RecordEditError& error) {
        EXPECT_EQ(error.errorCase(), RecordEditError::Case::changedElsewhere);
        EXPECT_EQ(error.message(), "Zoho CRM has this deal for another customer’s account, so it wasn’t linked. "
                                   "Choose one of this customer’s deals.");
    }
}

class PlanwrightQuoteDeals : public ClientTest {
protected:
    // Builds the body of a successful answer. Without a deal ID the dealId key is left out, which
    // reads as an unlinked quote; a quote ID other than "5" plays an answer about the wrong quote.
    static std::string answer(const std::string& quoteID, const std::optional<std::string>& dealID)
    {
        Json quote{{"id", quoteID}, {"status", "draft"}};
        if (dealID) quote["dealId"] = *dealID;
        return Json{
            {"quote", quote}, {"deals", Json::array({{{"id", "42"}}, {{"id", "43"}}})}, {"crm", {{"connected", true}}}}
            .dump();
    }
    // Fixes the organization to 700 and the quote to 5. The deal to link comes first and the deal
    // the caller believes is linked now comes second; nullopt means no deal in either place.
    QuoteDealState change(const std::optional<std::string>& dealID, const std::optional<std::string>& expected)
    {
        return PlanwrightQuoteDeal::changeQuoteDeal(client(), "700", "5", dealID, expected);
    }
    // The RecordEditError a change throws, as kind and sentence.
    std::pair<std::optional<RecordEditError::Case>, std::string> changeFailure()
    {
        try {
            change("43", "42");
        } catch (const RecordEditError& error) {
            return {error.errorCase(), error.message()};
        } catch (const std::exception& error) {
            // Other exceptions come back without a kind, which lets a test tell a plain refusal
            // from a conflict or an uncertain outcome.
            return {std::nullopt, error.what()};
        }
        // A change that unexpectedly succeeds yields a text that matches none of the expected
        // messages, so the comparison fails.
        return {std::nullopt, "returned"};
    }
};

TEST_F(PlanwrightQuoteDeals, BadIdentifiersAreRefusedBeforeSending)
{
    const std::string invalid = "Invalid Books quote or organization ID.";
    // Identifiers have a length limit as well as being digits only: 31 digits are too many.
    EXPECT_EQ(failureText([&] { PlanwrightQuoteDeal::quoteDeal(client(), std::string(31, '1'), "5"); }), invalid);
    EXPECT_EQ(failureText([&] { PlanwrightQuoteDeal::quoteDeal(client(), "700", "5a"); }), invalid);
    EXPECT_EQ(failureText([&] { PlanwrightQuoteDeal::changeQuoteDeal(client(), "700", "", "1", {}); }), invalid);
    EXPECT_EQ(failureText([&] { change("4x", std::nullopt); }), "Invalid CRM deal ID.");
    // The expected deal is checked like the chosen one, even when the change only unlinks.
    EXPECT_EQ(failureText([&] { change(std::nullopt, "-1"); }), "Invalid CRM deal ID.");
    EXPECT_TRUE(requestsTo(quoteDealPath).empty());
}

TEST_F(PlanwrightQuoteDeals, AReadTakesOnlyTheQuoteAskedFor)
{
    // The answers cover the right quote, another quote, and three kinds of 404. A 404 that isn't
    // JSON is taken to mean the service lacks this endpoint, a JSON one without a reason means the
    // quote can't be read, and a reason given by the server is passed on.
    server.on("GET", quoteDealPath,
              {Answer::json(200, answer("5", "42")), Answer::json(200, answer("6", "42")),
               Answer::text(404, "Not here"), Answer::json(404, "{}"), Answer::json(404, R"({"error":"Gone."})")});
    const auto state = PlanwrightQuoteDeal::quoteDeal(client(), "700", "5");
    EXPECT_EQ(state.dealID, "42");
    EXPECT_EQ(requestsTo(quoteDealPath).at(0).queryItems(),
              (std::vector<std::pair<std::string, std::string>>{{"organizationId", "700"}, {"id", "5"}}));
    const auto read = [&] { PlanwrightQuoteDeal::quoteDeal(client(), "700", "5"); };
    EXPECT_EQ(failureText(read), "The Planwright returned a quote deal Tarnel could not read. Try again.");
    EXPECT_EQ(failureText(read),
              "The Planwright can't show quote deals for Tarnel yet. Ask your administrator to update the planwright.");
    EXPECT_EQ(failureText(read), "The Planwright can't read this quote with your Zoho Books connection.");
    EXPECT_EQ(failureText(read), "Gone.");
}

TEST_F(PlanwrightQuoteDeals, AChangeIsSentOnceAndMustReadBackWithTheChosenDeal)
{
    // One answer for each change below: unlinked as asked, linked as asked, still on the old deal,
    // and about quote 6.
    server.on("PUT", quoteDealPath,
              {Answer::json(200, answer("5", std::nullopt)), Answer::json(200, answer("5", "43")),
               Answer::json(200, answer("5", "42")), Answer::json(200, answer("6", "43"))});
    EXPECT_FALSE(change(std::nullopt, "42").dealID);
    const Json unlink = parsedJson(requestsTo(quoteDealPath).at(0).body);
    // Unlinking sends an explicit null, not a missing key; at() would throw if the key were
    // absent.
    EXPECT_TRUE(unlink.at("dealId").is_null());
    EXPECT_EQ(unlink.at("expectedDealId"), "42");
    EXPECT_EQ(unlink.at("organizationId"), "700");
    EXPECT_EQ(change("43", std::nullopt).dealID, "43");
    EXPECT_TRUE(parsedJson(requestsTo(quoteDealPath).at(1).body).at("expectedDealId").is_null());
    // The server said 200, but the quote still names 42 after 43 was chosen. Success is decided by
    // what reads back, not by the status.
    EXPECT_EQ(changeFailure(),
              std::make_pair(std::optional(RecordEditError::Case::uncertain),
                             "The quote doesn't read back with the deal that was chosen. " + std::string(dealTail)));
    EXPECT_EQ(changeFailure(), std::make_pair(std::optional(RecordEditError::Case::uncertain),
                                              "The Planwright's answer couldn't be read. " + std::string(dealTail)));
    EXPECT_EQ(requestsTo(quoteDealPath).size(), 4u);
}

TEST_F(PlanwrightQuoteDeals, FailuresAfterSendingAreConflictsOrUncertain)
{
    using ErrorCase = RecordEditError::Case;
    struct Case {
        Answer answer;
        // Empty when the failure is expected to be something other than a RecordEditError.
        std::optional<ErrorCase> kind;
        std::string message;
    };
    // A 409 is a conflict, and the 5xx answers are uncertain because the change may have been made
    // before the failure. The other 4xx answers are refusals, so they carry neither a kind nor the
    // closing advice. The server's own reason is preferred and trimmed, as with " Zoho is slow. ".
    const std::vector<Case> cases{
        {Answer::json(409, R"({"error":"Someone linked another deal."})"), ErrorCase::changedElsewhere,
         "Someone linked another deal."},
        {Answer::json(409, "{}"), ErrorCase::changedElsewhere,
         "This quote's deal changed in Zoho since you opened it. Reopen it to see its deal now."},
        {Answer::json(500, "{}"), ErrorCase::uncertain,
         "The Planwright is not answering right now. Try again in a few minutes. " + std::string(dealTail)},
        {Answer::json(503, R"({"error":" Zoho is slow. "})"), ErrorCase::uncertain,
         "Zoho is slow. " + std::string(dealTail)},
        {Answer::json(429, R"({"error":"Slow down."})"), std::nullopt, "Slow down."},
        {Answer::json(422, R"({"error":"Quote is locked."})"), std::nullopt, "Quote is locked."},
        {Answer::text(404, "nothing"), std::nullopt,
         "The Planwright can't show quote deals for Tarnel yet. Ask your administrator to update the planwright."},
    };
    for (const auto& test : cases) {
        server.on("PUT", quoteDealPath, test.answer);
        EXPECT_EQ(changeFailure(), std::make_pair(test.kind, test.message)) << test.message;
    }
    // One request per case, so not even the 500, 503 or 429 answers led to a second attempt.
    EXPECT_EQ(requestsTo(quoteDealPath).size(), cases.size());
}

TEST_F(PlanwrightQuoteDeals, ADroppedChangeIsUncertainAndNotSentAgain)
{
    // The body would confirm the change, but the connection breaks before it arrives whole, so the
    // client can't know that Zoho was changed.
    Answer dropped = Answer::json(200, answer("5", "43"));
    dropped.dropAfter = 5;
    server.on("PUT", quoteDealPath, dropped);
    const auto [kind, message] = changeFailure();
    EXPECT_EQ(kind, RecordEditError::Case::uncertain);
    // Only the ending is compared, since the opening words describe the connection failure.
    EXPECT_TRUE(message.ends_with(dealTail)) << message;
    EXPECT_EQ(requestsTo(quoteDealPath).size(), 1u);
}

}  // namespace
}  // namespace tarnel::testing
