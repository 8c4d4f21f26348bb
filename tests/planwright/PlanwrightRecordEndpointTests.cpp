/*
 * Tests loading and saving Books records of several kinds, and listing salespeople, against a
 * stubbed server. Input is checked first and must fail without a request; after that, queued
 * answers are used up in call order and compared with the record that was asked for. What a failed
 * save reports depends on whether the server may have applied it: conflicts and refusals are
 * definite, while lost, unreadable or 503 answers are uncertain. Saves aren't repeated, except
 * once after a renewed sign-in.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/planwright/PlanwrightRecordEndpoints.h"
#include "core/records/RecordEditError.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using K = PlanwrightRecordKind;
namespace Records = PlanwrightRecordEndpoints;

constexpr const char* invoicesPath = "/api/tarnel/invoices";
constexpr const char* quotesPath = "/api/tarnel/quotes";
constexpr const char* salespeoplePath = "/api/tarnel/salespeople";
// Here this sentence is added after the server's own text as well, so the uncertain messages below
// are built from two parts.
constexpr const char* unknownInvoice =
    "Tarnel couldn't tell whether the changes were saved. Reopen the invoice to see what Zoho has before saving again.";

// The extra text lands inside the record object, right after the lines, so it must start with a
// comma and hold complete members.
std::string invoiceRecord(const std::string& id = "77", const std::string& number = "INV-7",
                          const std::string& extra = "")
{
    return R"({"record":{"kind":"invoice","id":")" + id + R"(","number":")" + number +
           R"(","editable":true,"date":"2026-01-02","lines":[{"lineId":"1","quantity":1,"rate":5,"total":5}])" + extra +
           "}}";
}

class PlanwrightRecords : public ClientTest {
protected:
    static RecordInput input()
    {
        RecordInput made;
        // The values are matched to members by position, so reordering RecordLineInput would
        // silently change their meaning. The 1 and 5 agree with the quantity and rate in
        // invoiceRecord().
        made.lines = {RecordLineInput{std::nullopt, std::nullopt, std::string("1"), std::nullopt, std::nullopt, "",
                                      Decimal(1), Decimal(5)}};
        return made;
    }
    // The number is padded and in lower case while the answers say INV-7. A save therefore
    // succeeds only if numbers are compared without regard to case and outer blanks.
    RecordView save(const RecordInput& sent = input())
    {
        return Records::saveRecord(client(), K::invoice, "700", "77", std::string(" inv-7 "), std::nullopt, sent);
    }
    // The RecordEditError a save throws.
    RecordEditError saveFailure()
    {
        return recordEditFailure([&] { save(); });
    }
};

TEST_F(PlanwrightRecords, IdentifiersNumbersAndInputAreRefusedBeforeSending)
{
    const std::pair<std::string, std::string> badIDs[] = {
        {std::string(31, '1'), "77"}, {"700", "7a"}, {"700", ""}, {"", "77"}};
    for (const auto& ids : badIDs) {
        const std::string& organization = ids.first;
        const std::string& id = ids.second;
        EXPECT_EQ(failureText([&] { Records::recordForEditing(client(), K::creditNote, organization, id, "CN-1"); }),
                  "Invalid Books credit note or organization ID.");
    }
    // The identifiers are valid here, so the kind itself is refused. With the bad ID "x" below,
    // the ID message comes instead, which shows that identifiers are checked first.
    EXPECT_EQ(
        failureText([&] { Records::saveRecord(client(), K::payment, "7", "77", std::nullopt, std::nullopt, input()); }),
        "A payment is saved with savePayment.");
    EXPECT_EQ(
        failureText([&] { Records::saveRecord(client(), K::payment, "7", "x", std::nullopt, std::nullopt, input()); }),
        "Invalid Books payment or organization ID.");
    // For these kinds a number is required, and one made only of blanks counts as missing. Quotes
    // aren't in the list: the save below passes no number for a quote and gets as far as the check
    // for lines.
    for (const K kind : {K::salesOrder, K::invoice, K::retainerInvoice, K::creditNote}) {
        EXPECT_EQ(failureText([&] { Records::recordForEditing(client(), kind, "700", "77", std::string("  ")); }),
                  "Tarnel doesn't have this " + RecordKind::noun(kind) +
                      "'s number, so it can't make sure Books has the same one. Refresh it and try again.");
    }
    RecordInput empty;
    EXPECT_EQ(
        failureText([&] { Records::saveRecord(client(), K::quote, "700", "77", std::nullopt, std::nullopt, empty); }),
        "Keep at least one line.");
    EXPECT_TRUE(server.requests().empty());
    // Thirty digits are accepted where 31 were refused above, which marks the limit on both sides.
    EXPECT_NO_THROW(Records::recordIDs(K::quote, std::string(30, '9'), "1"));
}

TEST_F(PlanwrightRecords, ALoadTakesOnlyTheRecordAskedFor)
{
    // After the good answer come the right ID with another number, another ID, and no record at
    // all.
    server.on("GET", invoicesPath,
              {Answer::json(200, invoiceRecord()), Answer::json(200, invoiceRecord("77", "INV-8")),
               Answer::json(200, invoiceRecord("78")), Answer::json(200, R"({"other":{}})")});
    const RecordView view = Records::recordForEditing(client(), K::invoice, "700", "77", std::string(" inv-7 "));
    EXPECT_EQ(view.number, "INV-7");
    EXPECT_EQ(requestsTo(invoicesPath).at(0).queryItems(),
              (std::vector<std::pair<std::string, std::string>>{{"organizationId", "700"}, {"id", "77"}}));
    const auto load = [&] { Records::recordForEditing(client(), K::invoice, "700", "77", std::string("INV-7")); };
    // A matching ID with number INV-8 is treated as a record of a different organization, not as
    // an unreadable answer.
    EXPECT_EQ(failureText(load), "This invoice isn't in your Books organization.");
    EXPECT_EQ(failureText(load), "The Planwright returned a invoice Tarnel could not read. Try again.");
    EXPECT_EQ(failureText(load), "The Planwright returned a invoice Tarnel could not read. Try again.");
}

TEST_F(PlanwrightRecords, RefusalsOfALoadNameTheKind)
{
    struct Row {
        const char* name;
        K kind;
        Answer answer;
        std::string expected;
    };
    // An empty 404 means the server has no such endpoint, while a 404 with a JSON body means the
    // endpoint exists but can't read the record. A missing permission has wording by kind, with a
    // general text for quotes, and an error text from the server replaces it.
    const Row rows[] = {
        {"404 without body", K::invoice, Answer::text(404, ""),
         "The Planwright can't edit invoices for Tarnel yet. Ask your administrator to update the Planwright."},
        {"404 with a body", K::invoice, Answer::json(404, "{}"),
         "The Planwright can't read this invoice with your Zoho Books connection."},
        {"no permission, credit note", K::creditNote, scopeRefusal("{}"),
         "This Brimmoral sign-in can't edit credit notes. Sign in to Brimmoral again in Settings → Brimmoral account "
         "to edit them."},
        {"no permission, quote", K::quote, scopeRefusal("{}"), std::string(PlanwrightError::noRecords)},
        {"no permission with a text", K::creditNote, scopeRefusal(R"({"error":"Ask Dana."})"), "Ask Dana."},
        {"too many requests", K::quote, Answer::json(429, "{}"),
         "The Planwright is not answering right now. Try again in a few minutes."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.on("GET", RecordKind::apiPath(row.kind), row.answer);
        EXPECT_EQ(failureText([&] { Records::recordForEditing(client(), row.kind, "700", "77", std::string("N-1")); }),
                  row.expected);
    }
    // The rewritten message must not lose the details: callers can still read the code and the
    // status from the error.
    try {
        server.on("GET", invoicesPath, scopeRefusal("{}"));
        Records::recordForEditing(client(), K::invoice, "700", "77", std::string("N-1"));
        ADD_FAILURE();
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error.code(), "insufficient_scope");
        EXPECT_EQ(error.status(), 403);
    }
}

TEST_F(PlanwrightRecords, ASaveSendsItsBodyOnceAndTellsWhatBooksDidNotApply)
{
    // The second answer reports no salesperson, which matters only for the save that asks for one.
    server.on("PUT", invoicesPath,
              {Answer::json(200, invoiceRecord()),
               Answer::json(200, invoiceRecord("77", "INV-7", R"(,"salesperson":null)"))});
    const RecordView saved = save();
    EXPECT_EQ(saved.id, "77");
    const auto sent = requestsTo(invoicesPath);
    // Stops the test before sent[0] is read if the count is wrong.
    ASSERT_EQ(sent.size(), 1U);
    const Json body = parsedJson(sent[0].body);
    EXPECT_EQ(body.at("organizationId"), "700");
    EXPECT_EQ(body.at("id"), "77");
    EXPECT_TRUE(body.at("version").is_null());
    EXPECT_EQ(body.at("record"), input().json());

    RecordInput withSalesperson = input();
    // Salesperson 5 is requested and the answer says null, so the save went through without that
    // part. The exception carries the saved view along with the message, since the caller must not
    // treat this as a save that failed.
    withSalesperson.salespersonID = "5";
    try {
        save(withSalesperson);
        ADD_FAILURE();
    } catch (const RecordSavedUnconfirmed& unconfirmed) {
        EXPECT_EQ(unconfirmed.view().number, "INV-7");
        EXPECT_EQ(unconfirmed.message(), RecordInput::unappliedMessage(K::invoice, {RecordSaveField::salesperson}));
    }
}

TEST_F(PlanwrightRecords, FailedSavesAreClassifiedByWhetherTheyWereSent)
{
    Answer dropped = Answer::json(200, invoiceRecord());
    dropped.dropAfter = 10;
    // The queue order drives the checks below: two conflicts, two 503 answers, a record with
    // another number, a 429 and a cut answer.
    server.on("PUT", invoicesPath,
              {Answer::json(409, "{}"), Answer::json(409, R"({"error":"Someone else saved it."})"),
               Answer::json(503, R"({"error":"Zoho is slow."})"), Answer::json(503, "{}"),
               Answer::json(200, invoiceRecord("77", "INV-9")), Answer::json(429, R"({"error":"Slow down."})"),
               dropped});
    EXPECT_EQ(saveFailure(), RecordEditError::changedElsewhere("This invoice changed in Zoho since you opened it. "
                                                               "Reopen it to see the changes, then make yours again."));
    EXPECT_EQ(saveFailure(), RecordEditError::changedElsewhere("Someone else saved it."));
    EXPECT_EQ(saveFailure(), RecordEditError::uncertain("Zoho is slow. " + std::string(unknownInvoice)));
    // Without an error text the general wording for an unavailable server comes first, and the
    // advice to reopen the invoice still follows it.
    EXPECT_EQ(saveFailure(), RecordEditError::uncertain("The Planwright is not answering right now. Try again in a few "
                                                        "minutes. " +
                                                        std::string(unknownInvoice)));
    // The answer is valid JSON with status 200 but names INV-9, so it can't confirm the save of
    // INV-7, and the outcome stays uncertain.
    EXPECT_EQ(saveFailure(),
              RecordEditError::uncertain("The Planwright's answer couldn't be read. " + std::string(unknownInvoice)));
    // A 429 shows the server's text alone, without the advice to reopen, because the request was
    // turned away.
    EXPECT_EQ(failureText([&] { save(); }), "Slow down.");
    const RecordEditError lost = saveFailure();
    EXPECT_EQ(lost.errorCase(), RecordEditError::Case::uncertain);
    EXPECT_TRUE(lost.message().ends_with(unknownInvoice)) << lost.message();
    // Seven saves, seven requests: none was sent again.
    EXPECT_EQ(requestsTo(invoicesPath).size(), 7U);
}

TEST_F(PlanwrightRecords, ASaveRefusedTwiceForItsSignInIsSignedOutNotUncertain)
{
    // Renewing the sign-in succeeds, so the save is sent again with the new token. The single 401
    // stub answers both attempts, and the second refusal ends in signedOut.
    server.on("POST", tokenPath, Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant)));
    server.on("PUT", quotesPath, Answer::json(401, "{}"));
    try {
        Records::saveRecord(client(), K::quote, "700", "77", std::nullopt, std::string("v1"), input());
        ADD_FAILURE();
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error.errorCase(), PlanwrightError::Case::signedOut);
    }
    // Exactly two: the first try and one more after the renewal. A further repeat would show up
    // here.
    EXPECT_EQ(requestsTo(quotesPath).size(), 2U);
    EXPECT_EQ(parsedJson(requestsTo(quotesPath).at(0).body).at("version"), "v1");

    // A refusal of the server is no uncertain outcome: it reads as a load's refusal would.
    server.on("PUT", "/api/tarnel/credit-notes", scopeRefusal("{}"));
    EXPECT_EQ(failureText(
                  [&] { Records::saveRecord(client(), K::creditNote, "700", "77", std::string("CN-1"), {}, input()); }),
              "This Brimmoral sign-in can't edit credit notes. Sign in to Brimmoral again in Settings → Brimmoral "
              "account to edit them.");
}

TEST_F(PlanwrightRecords, SalespeopleKeepTheSignInWhenRefused)
{
    // The second person has a numeric ID, no name and a padded email, which become "2",
    // "Salesperson 2" and a trimmed address.
    server.on("GET", salespeoplePath,
              {Answer::json(200, R"({"salespeople":[{"id":"1","name":"Ann"},{"id":2,"email":" b@x "}]})"),
               Answer::json(200, R"({"salespeople":[{"id":"1"},{"name":"No id"}]})"), Answer::json(401, "{}"),
               Answer::text(404, "")});
    const auto people = Records::salespeople(client(), "700");
    EXPECT_EQ(people, (std::vector<RecordSalesperson>{{"1", "Ann", ""}, {"2", "Salesperson 2", "b@x"}}));
    EXPECT_EQ(requestsTo(salespeoplePath).at(0).queryItems(),
              (std::vector<std::pair<std::string, std::string>>{{"organizationId", "700"}}));
    // One entry without an ID makes the whole list unreadable. The entry without a name isn't the
    // cause, since a name has a fallback.
    EXPECT_EQ(failureText([&] { Records::salespeople(client(), "700"); }),
              "The Planwright returned salespeople Tarnel could not read. Try again.");
    EXPECT_EQ(failureText([&] { Records::salespeople(client(), "700"); }),
              "The Planwright didn't accept this sign-in for the salesperson list.");
    // Unlike a save, a 401 here must not start a token renewal, and nothing may be written to the
    // stored sign-in.
    EXPECT_TRUE(requestsTo(tokenPath).empty());
    EXPECT_TRUE(log.saves().empty());
    EXPECT_EQ(failureText([&] { Records::salespeople(client(), "700"); }),
              "The Planwright can't list salespeople for Tarnel yet. Ask your administrator to update the Planwright.");
    EXPECT_EQ(failureText([&] { Records::salespeople(client(), "7x"); }), "Invalid Books organization ID.");
    // The malformed organization ID was refused locally, so the count stays at the four answered
    // requests.
    EXPECT_EQ(requestsTo(salespeoplePath).size(), 4U);
}

}  // namespace
}  // namespace tarnel::testing
