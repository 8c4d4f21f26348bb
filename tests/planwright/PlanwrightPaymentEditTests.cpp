/*
 * Runs payment loads and saves against a stubbed HTTP server and checks both the requests that go
 * out and the view or failure each answer becomes. A test queues answers for one path and the
 * calls use them up in turn, so the order of the expectations has to follow the order of the
 * queue. The fixture's save fixes the identifiers, the missing version and the amount, which
 * leaves only the input or the answer to vary. Failed saves are told apart by whether the payment
 * changed elsewhere, may have been saved, or was refused.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/planwright/PlanwrightPaymentEdit.h"
#include "core/records/RecordEditError.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

namespace Payments = PlanwrightPaymentEdit;

constexpr const char* paymentsPath = "/api/tarnel/customer-payments";
// Ends the messages for saves whose outcome is unknown. It is matched as part of a full message in
// one check and only as the ending in another, so rewording it affects both.
constexpr const char* unknownPayment =
    "Tarnel couldn't tell whether the changes were saved. Reopen the payment to see what Zoho has before saving again.";

// The defaults match the ID that save() asks for, so the plain call is an acceptable answer, while
// another id or kind gives well-formed JSON that must still be rejected. The arguments are pasted
// in unescaped and can't contain quotes or backslashes.
std::string paymentRecord(const std::string& id = "77", const std::string& kind = "payment")
{
    return R"({"record":{"kind":")" + kind + R"(","id":")" + id +
           R"(","number":"PAY-7","editable":true,"date":"2026-01-02","mode":"Cash","amount":100,)"
           R"("applications":[{"invoiceId":"11","invoiceNumber":"INV-1","applied":60}]}})";
}

class PlanwrightPaymentEdits : public ClientTest {
protected:
    static PaymentEditInput input()
    {
        PaymentEditInput made;
        made.date = "2026-01-02";
        made.mode = "Cash";
        // The parse result is dereferenced unchecked, so the literal must be a valid decimal.
        made.applications = {{"11", *Decimal::parse("50.00")}};
        return made;
    }
    PaymentEditView save(const PaymentEditInput& sent = input())
    {
        return Payments::savePayment(client(), "700", "77", std::nullopt, Decimal(100), sent);
    }
    RecordEditError saveFailure()
    {
        return recordEditFailure([&] { save(); });
    }
};

TEST_F(PlanwrightPaymentEdits, BadIdentifiersAndLocalProblemsSendNothing)
{
    // Each pair breaks one rule: a letter in the organization ID, 31 digits, and an empty payment
    // ID. Loading and saving must give the same message for each.
    for (const auto& ids : std::vector<std::pair<std::string, std::string>>{
             {"7a0", "77"}, {std::string(31, '1'), "77"}, {"700", ""}}) {
        const std::string& organization = ids.first;
        const std::string& id = ids.second;
        EXPECT_EQ(failureText([&] { Payments::paymentForEditing(client(), organization, id); }),
                  "Invalid Books payment or organization ID.");
        EXPECT_EQ(failureText([&] { Payments::savePayment(client(), organization, id, std::nullopt, {}, input()); }),
                  "Invalid Books payment or organization ID.");
    }
    PaymentEditInput negative = input();
    // The identifiers are valid here, so the failure can only come from the amount.
    negative.applications[0].applied = Decimal(-1);
    EXPECT_EQ(failureText([&] { save(negative); }), "An amount applied can't be negative.");
    // Checked once at the end, this covers the calls above together: none of them may reach the
    // server.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PlanwrightPaymentEdits, ALoadAsksForThePaymentAndTakesOnlyThatOne)
{
    // Only the first answer is usable. The others lack a record, have the wrong kind, or carry ID
    // 78 instead of 77.
    server.on("GET", paymentsPath,
              {Answer::json(200, paymentRecord()), Answer::json(200, R"({"other":{}})"),
               Answer::json(200, paymentRecord("77", "invoice")), Answer::json(200, paymentRecord("78"))});
    const PaymentEditView view = Payments::paymentForEditing(client(), "700", "77");
    EXPECT_EQ(view.number, "PAY-7");
    EXPECT_EQ(view.applications.at(0).invoiceNumber, "INV-1");
    EXPECT_EQ(requestsTo(paymentsPath).at(0).queryItems(),
              (std::vector<std::pair<std::string, std::string>>{{"organizationId", "700"}, {"id", "77"}}));
    // Each pass uses up one of the three remaining bad answers, and all must read the same to the
    // user.
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(failureText([&] { Payments::paymentForEditing(client(), "700", "77"); }),
                  "The Planwright returned a payment Tarnel could not read. Try again.");
}

TEST_F(PlanwrightPaymentEdits, ASaveSendsANullVersionAndAmountsOnlyOnceConfirmed)
{
    server.on("PUT", paymentsPath, {Answer::json(200, paymentRecord()), Answer::json(200, paymentRecord())});
    EXPECT_EQ(save().id, "77");
    PaymentEditInput confirmed = input();
    // The confirmed 50.00 equals the single application of 50.00 in input(). Setting it is the
    // only change to the input between the two saves, so it accounts for the amounts object in the
    // second body.
    confirmed.confirmedApplied = *Decimal::parse("50.00");
    Payments::savePayment(client(), "700", "77", std::string("v 2"), Decimal(100), confirmed);
    const auto sent = requestsTo(paymentsPath);
    ASSERT_EQ(sent.size(), 2U);
    const Json first = parsedJson(sent[0].body);
    // at() throws on a missing key, so the version must be present and null, not merely left out.
    EXPECT_TRUE(first.at("version").is_null());
    EXPECT_EQ(first.at("organizationId"), "700");
    EXPECT_EQ(first.at("id"), "77");
    EXPECT_FALSE(first.at("record").contains("amounts"));
    EXPECT_EQ(first.at("record").at("applications").at(0).at("invoiceId"), "11");
    const Json second = parsedJson(sent[1].body);
    EXPECT_EQ(second.at("version"), "v 2");
    EXPECT_EQ(second.at("record").at("amounts"), (Json{{"confirmed", true}, {"applied", 50}}));
}

TEST_F(PlanwrightPaymentEdits, FailedSavesAreChangedElsewhereUncertainOrRefused)
{
    // The body would be a good answer if it arrived whole; only the cut connection makes this save
    // fail.
    Answer dropped = Answer::json(200, paymentRecord());
    dropped.dropAfter = 10;
    Answer refused = Answer::json(403, "{}");
    refused.headers.set("WWW-Authenticate", R"(Bearer error="insufficient_scope")");
    server.on("PUT", paymentsPath,
              {Answer::json(409, "{}"), Answer::json(409, R"({"error":"Someone else saved it."})"),
               Answer::json(503, R"({"error":"Zoho is slow."})"), Answer::text(200, "not json"),
               Answer::json(200, paymentRecord("78")), dropped, refused});
    // A 409 without an error text gets the built-in wording; the next one shows the server's own
    // text replacing it.
    EXPECT_EQ(saveFailure(), RecordEditError::changedElsewhere("This payment changed in Zoho since you opened it. "
                                                               "Reopen it to see the changes, then make yours again."));
    EXPECT_EQ(saveFailure(), RecordEditError::changedElsewhere("Someone else saved it."));
    // A server failure is uncertain in the server's own words alone.
    EXPECT_EQ(saveFailure(), RecordEditError::uncertain("Zoho is slow."));
    // This uses up the answer that isn't JSON and checks only its case. The next save gets payment
    // 78 and checks the full text: a 200 about another payment doesn't prove that this one was
    // saved.
    EXPECT_EQ(saveFailure().errorCase(), RecordEditError::Case::uncertain);
    EXPECT_EQ(saveFailure(),
              RecordEditError::uncertain("The Planwright's answer couldn't be read. " + std::string(unknownPayment)));
    const RecordEditError lost = saveFailure();
    EXPECT_EQ(lost.errorCase(), RecordEditError::Case::uncertain);
    EXPECT_TRUE(lost.message().ends_with(unknownPayment)) << lost.message();
    EXPECT_EQ(failureText([&] { save(); }),
              "This Brimmoral sign-in can't edit payments. Sign in to Brimmoral again in Settings → Brimmoral account "
              "to edit them.");
    // Seven saves, seven requests: none was sent again.
    EXPECT_EQ(requestsTo(paymentsPath).size(), 7U);
}

}  // namespace
}  // namespace tarnel::testing
