// Books e-mails, message facts, PDF links and texts through the Zoho client.
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightError.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/PlanwrightRelayTransport.h"
#include "core/zoho/ZohoMessenger.h"
#include "core/zoho/ZohoRequestErrors.h"
#include "zoho/ZohoBooksFixture.h"

#include <stdexcept>

namespace tarnel::testing {
namespace {

// The relay transport with texts and links played in memory, so that any failure can be scripted.
class PlayedMessenger final : public ZohoTransport, public ZohoMessenger {
public:
    // Shares ownership of the relay it wraps. ZohoMessagesTest passes the StartLog, so document
    // and e-mail requests still travel to the loopback server while texts and links stop here.
    explicit PlayedMessenger(std::shared_ptr<ZohoTransport> relay) : relay_(std::move(relay)) {}

    ZohoRelayResponse zoho(const ZohoRelayRequest& request, std::stop_token stop) override
    {
        return relay_->zoho(request, stop);
    }
    // Plays one text without looking at the number or the message. Checks on either belong to
    // ZohoClient and must have happened before this call.
    std::string sendText(const std::string& to, const std::string& message, std::stop_token) override
    {
        // Recorded before a scripted failure is thrown, so the list counts attempts, not
        // successes. A client that tried again after a failure would leave a second entry.
        texts.emplace_back(to, message);
        if (textFailure) std::rethrow_exception(textFailure);
        // The result is the same whatever number was passed in, so a test of the recipient has to
        // look at texts, not at this value.
        return "+16175550100";
    }
    DocumentLink documentLink(DocumentKind, const std::string& id, const std::string&, std::stop_token) override
    {
        // Just the record ID is kept. The kind and the organization are ignored, so tests using
        // this class can't tell from the list which kind was asked for.
        links.push_back(id);
        return DocumentLink{"https://planwright.example/watch/document/abc", std::nullopt, "QT-9", "99"};
    }

    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> links;
    // Null lets a text succeed. Once set it applies to each later text until it is replaced,
    // because sendText rethrows it without clearing it.
    std::exception_ptr textFailure;

private:
    std::shared_ptr<ZohoTransport> relay_;
};

// Puts a client that can send texts and ask for links in place of the one from the base fixtures.
// Requests to Zoho keep their route through the relay, so relayed() and the scripted answers work
// as in the other tests.
class ZohoMessagesTest : public ZohoBooksTest {
protected:
    ZohoMessagesTest()
    {
        // The base fixtures are built first, so starts can be wrapped here. Calling client() later
        // builds a new starts and a new zoho, which drops messenger from the route; one test below
        // relies on that.
        messenger = std::make_shared<PlayedMessenger>(starts);
        zoho = std::make_unique<ZohoClient>(messenger, clock);
    }

    // One message that meets several escaping rules at once: angle brackets, a bare ampersand, a
    // line break, and a link that holds an ampersand and is followed by a full stop.
    static EmailMessage email()
    {
        return {
            {"ada@example.com", "bo@example.com"}, "Your quote", "Hi <Ada> & co,\nsee https://x.example/q?a=1&b=2."};
    }

    // Empty when nothing was thrown and also when the error has another type. Comparing the result
    // with an expected CRMRequestError therefore fails in both cases.
    std::optional<CRMRequestError> emailFailure(DocumentKind kind, const std::string& id,
                                                const EmailMessage& message = email(),
                                                const std::string& organizationID = organization)
    {
        return caught<CRMRequestError>(failureOf([&] { zoho->emailDocument(kind, id, message, organizationID); }));
    }

    std::shared_ptr<PlayedMessenger> messenger;
};

TEST_F(ZohoMessagesTest, AQuoteEmailIsPostedWithItsBodyAsEscapedHTML)
{
    writesAnswer({zohoAnswer(200, R"({"code":0,"message":"Your estimate has been sent."})")});
    zoho->emailDocument(DocumentKind::quotes, "4100", email(), organization);
    ASSERT_EQ(relayed().size(), 1u);
    // Compared as parsed JSON, so the order of keys doesn't matter. The newline becomes a break
    // tag, the ampersand of the link is escaped both in the target and in the visible text, and
    // the final full stop stays outside the link.
    EXPECT_EQ(
        parsed(relayed().front().body),
        (Json{{"service", "books"},
              {"path", "estimates/4100/email"},
              {"organizationId", organization},
              {"body", Json{{"to_mail_ids", Json::array({"ada@example.com", "bo@example.com"})},
                            {"subject", "Your quote"},
                            {"body", "Hi &lt;Ada&gt; &amp; co,<br>see <a href=\"https://x.example/q?a=1&amp;b=2\">"
                                     "https://x.example/q?a=1&amp;b=2</a>."}}}}));
}

// Checks the path for three kinds and that the query is added for retainer invoices but not for
// the other two.
TEST_F(ZohoMessagesTest, EachKindIsEmailedAtItsOwnPath)
{
    // A single scripted answer serves the three e-mails, since the last one repeats.
    writesAnswer({zohoAnswer(200, R"({"code":0})")});
    zoho->emailDocument(DocumentKind::retainerInvoices, "11", email(), organization);
    zoho->emailDocument(DocumentKind::invoices, "12", email(), organization);
    zoho->emailDocument(DocumentKind::creditNotes, "13", email(), organization);
    std::vector<std::pair<std::string, Json>> sent;
    for (const auto& request : relayed()) {
        const Json body = parsed(request.body);
        // A request without a query yields a JSON null here, which is why two of the expected
        // pairs hold an empty Json. For the retainer invoice the flag travels as the string
        // "true", not as a boolean.
        sent.emplace_back(body.at("path").get<std::string>(), body.value("query", Json()));
    }
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, Json>>{
                        {"retainerinvoices/11/email", Json{{"send_attachment", "true"}}},
                        {"invoices/12/email", Json()},
                        {"creditnotes/13/email", Json()}}));
}

// Bad input has to fail as rejected, not uncertain, because nothing has left the client and the
// user can correct it and send again.
TEST_F(ZohoMessagesTest, WhatCannotBeEmailedIsRejectedBeforeAnyRequest)
{
    struct Case {
        DocumentKind kind;
        std::string id;
        EmailMessage message;
        std::string organizationID;
        const char* sentence;
    };
    // The first two rows use the well-formed ID 7 and fail because of their kind, yet the sentence
    // speaks of the ID. The last two rows show that 7 passes for an invoice, as they get as far as
    // the recipients and the organization.
    const std::vector<Case> cases{
        {DocumentKind::packages, "7", email(), organization, "The package's Zoho ID is invalid."},
        {DocumentKind::paymentsReceived, "7", email(), organization, "The payment's Zoho ID is invalid."},
        {DocumentKind::invoices, "7a", email(), organization, "The invoice's Zoho ID is invalid."},
        {DocumentKind::quotes, "", email(), organization, "The quote's Zoho ID is invalid."},
        {DocumentKind::invoices, "7", EmailMessage{{}, "s", "b"}, organization, "Enter the customer's email address."},
        {DocumentKind::invoices, "7", email(), "", "Choose a valid Zoho Books organization in Settings."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.sentence);
        EXPECT_EQ(emailFailure(row.kind, row.id, row.message, row.organizationID),
                  CRMRequestError::rejected(row.sentence));
    }
    // The two calls for a single kind check the ID themselves and word the refusal differently:
    // "Books ID" here, where emailDocument says "Zoho ID".
    EXPECT_EQ(caught<CRMRequestError>(failureOf([&] { zoho->emailEstimate("4 1", email(), organization); })),
              CRMRequestError::rejected("The quote's Books ID is invalid."));
    EXPECT_EQ(caught<CRMRequestError>(failureOf([&] { zoho->emailRetainerInvoice("", email(), organization); })),
              CRMRequestError::rejected("The link's retainer invoice ID is invalid."));
    // Checked once at the end, so it covers the table rows and the two single calls together.
    EXPECT_TRUE(relayed().empty());
}

TEST_F(ZohoMessagesTest, AnEmailWhoseAnswerTimedOutIsUncertain)
{
    // The 504 is the relay's own HTTP status, not one of Zoho's inside the envelope. The server's
    // sentence is appended to the general warning rather than replacing it.
    writesAnswer({Answer::json(504, R"({"error":"Zoho took too long."})")});
    EXPECT_EQ(emailFailure(DocumentKind::invoices, "7"),
              CRMRequestError::uncertain(std::string(CustomerMessages::booksEmailUncertain) + " Zoho took too long."));

    // The stop comes when the relay already has the request, so Zoho may have sent the e-mail.
    // Reporting a plain cancellation would invite the user to send it a second time.
    const auto lost = stoppedOnTheWay(zohoAnswer(200, R"({"code":0})"), "POST", [&](std::stop_token stop) {
        zoho->emailEstimate("4100", email(), organization, stop);
    });
    const auto error = caught<CRMRequestError>(lost);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->outcomeUncertain());
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix. What follows the prefix is left open.
    EXPECT_EQ(error->errorDescription().rfind("Zoho Books did not confirm the email.", 0), 0u);
}

TEST_F(ZohoMessagesTest, AnEmailAnsweredWithATimeoutOrABadGatewayIsUncertain)
{
    // Here the relay answers normally and the status inside the envelope is Zoho's. A 408 counts
    // as uncertain although it is a 4xx, unlike the 400 in the next test.
    for (const int status : {408, 502}) {
        SCOPED_TRACE(status);
        writesAnswer({zohoAnswer(status, R"({"code":1,"message":"Try later."})")});
        const auto error = emailFailure(DocumentKind::quotes, "4100");
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->outcomeUncertain());
        EXPECT_EQ(error->errorDescription().rfind(std::string(CustomerMessages::booksEmailUncertain), 0), 0u);
    }
}

// A 400 with a code is a definite no, so the error is rejected and carries Zoho's message followed
// by the status and code.
TEST_F(ZohoMessagesTest, AnEmailThatZohoRefusedIsRejected)
{
    writesAnswer({zohoAnswer(400, R"({"code":15,"message":"Invalid address."})")});
    EXPECT_EQ(emailFailure(DocumentKind::salesOrders, "7"),
              CRMRequestError::rejected("Zoho: Invalid address. (HTTP 400, code 15)."));
}

TEST_F(ZohoMessagesTest, TheMessageSourceIsTheDocumentAndItsCustomersPrimaryPerson)
{
    // The primary person is listed second on purpose. Choosing by position would give Bo, who has
    // neither e-mail nor phone; choosing by primary_contact_id gives Ada.
    const Json contact{{"contact_id", "99"},
                       {"primary_contact_id", "2"},
                       {"contact_persons", Json::array({Json{{"contact_person_id", "1"}, {"first_name", "Bo"}},
                                                        Json{{"contact_person_id", "2"},
                                                             {"first_name", "Ada"},
                                                             {"email", "ada@example.com"},
                                                             {"phone", "617 555 0101"}}})}};
    // The total is a number and the balance a string, since both forms must decode to a Decimal:
    // 100 and "40.00" become 100 and 40.
    const Answer invoice = okAnswer(Json{{"invoice", Json{{"invoice_id", "7"},
                                                          {"invoice_number", "INV-7"},
                                                          {"customer_id", "99"},
                                                          {"customer_name", "Ada Lane"},
                                                          {"total", 100},
                                                          {"balance", "40.00"},
                                                          {"currency_code", "usd"},
                                                          {"due_date", "2027-01-31"}}}});
    // Three answers for three reads in order: the invoice and its contact for
    // documentMessageSource, then the invoice again for documentBasis. Changing the order of the
    // calls below would hand them the wrong records.
    readsAnswer({invoice, okAnswer(Json{{"contact", contact}}), invoice});
    const DocumentMessageSource source = zoho->documentMessageSource(DocumentKind::invoices, "7", organization);
    EXPECT_EQ(source,
              (DocumentMessageSource{DocumentKind::invoices, "7", "INV-7", "99", "Ada Lane", "Ada", "ada@example.com",
                                     "617 555 0101", Decimal(100), Decimal(40), "usd", "2027-01-31", ""}));
    // Taken before documentBasis runs, so it lists the two reads of the message source alone. The
    // contact's path comes from the customer_id of the invoice.
    EXPECT_EQ(asked("path"), (std::vector<std::string>{"invoices/7", "contacts/99"}));

    const ZohoClient::DocumentBasis basis = zoho->documentBasis(DocumentKind::invoices, "7", organization);
    // The basis joins customer ID, number, total, currency, balance and due date with bars. It
    // normalizes as it goes: "usd" turns into USD and "40.00" into 40, while the message source
    // above keeps the currency as Zoho wrote it.
    EXPECT_EQ(basis.basis, "99|INV-7|100|USD|40|2027-01-31");
    EXPECT_EQ(basis.customerName, "Ada Lane");
}

TEST_F(ZohoMessagesTest, AMessageSourceWithoutACustomerAsksNoContact)
{
    readsAnswer({okAnswer(Json{{"estimate", Json{{"estimate_id", "4100"}}}})});
    EXPECT_TRUE(failsWith<TarnelError>(
        failureOf([&] { zoho->documentMessageSource(DocumentKind::quotes, "4100", organization); }),
        "This quote has no customer in Zoho. Add one in Zoho first."));
    // One request means the failure came straight after the quote was read, with no attempt to
    // read a contact.
    EXPECT_EQ(relayed().size(), 1u);

    // The quote names customer 99 but the contact that comes back is 98. The mismatch must fail,
    // or the message would be addressed to somebody else's customer.
    readsAnswer({okAnswer(Json{{"estimate", Json{{"estimate_id", "4100"}, {"customer_id", "99"}}}}),
                 okAnswer(Json{{"contact", Json{{"contact_id", "98"}}}})});
    EXPECT_TRUE(failsWith<TarnelError>(
        failureOf([&] { zoho->documentMessageSource(DocumentKind::quotes, "4100", organization); }),
        "Zoho Books did not return this quote's customer."));
}

// Spaces, brackets, the hyphen and the newline are dropped and the ten digits gain +1. The played
// sender happens to equal the recipient, so the check on texts is the one that proves the number.
TEST_F(ZohoMessagesTest, ATextGoesOnceToTheNormalizedNumber)
{
    EXPECT_EQ(zoho->sendText(" (617) 555-0100\n", "Your quote is ready."), "+16175550100");
    EXPECT_EQ(messenger->texts,
              (std::vector<std::pair<std::string, std::string>>{{"+16175550100", "Your quote is ready."}}));
}

TEST_F(ZohoMessagesTest, AnUnusableTextIsRejectedBeforeASlotIsTaken)
{
    // A rate limit pauses the client: only a text that got as far as asking for a slot meets the pause.
    readsAnswer({zohoAnswer(429, "")});
    // This read is neither background nor quote stock, so its limit pauses the whole client, texts
    // included.
    EXPECT_TRUE(caught<ZohoRequestsLimited>(failureOf([&] { zoho->documents(DocumentKind::quotes, organization); })));

    EXPECT_EQ(caught<CRMRequestError>(failureOf([&] { zoho->sendText("555-0100", "Hi"); })),
              CRMRequestError::rejected("Enter the customer's mobile number with its area code."));
    // A message of nothing but blanks and newlines counts as empty, even with a usable number.
    EXPECT_EQ(caught<CRMRequestError>(failureOf([&] { zoho->sendText("6175550100", " \n"); })),
              CRMRequestError::rejected("Write the text message."));
    // The control for the two checks above: a valid text does meet the pause. Without it they
    // would also pass if the pause had never begun.
    EXPECT_EQ(caught<CRMRequestError>(failureOf([&] { zoho->sendText("6175550100", "Hi"); })),
              CRMRequestError::rejected(ZohoRequestsPaused::text));
    EXPECT_TRUE(messenger->texts.empty());
}

// Sorts what the messenger throws into two outcomes. Rejected means the user may send again;
// uncertain means the customer may already have the text.
TEST_F(ZohoMessagesTest, ATextsFailureIsUncertainUnlessItWasCertainlyRefused)
{
    const std::string voice(CustomerMessages::voiceUncertain);
    struct Case {
        const char* name;
        std::exception_ptr failure;
        CRMRequestError expected;
    };
    // A failure that reports itself as uncertain keeps its own sentence. An unavailable server and
    // an unknown exception get the general voice warning, so "Try later." is not shown. A
    // CRMRequestError passes through unchanged.
    const std::vector<Case> cases{
        {"declined uncertain", std::make_exception_ptr(PlanwrightError::declined("Not confirmed.", "uncertain", 200)),
         CRMRequestError::uncertain("Not confirmed.")},
        {"unavailable", std::make_exception_ptr(PlanwrightError::unavailable("Try later.")),
         CRMRequestError::uncertain(voice)},
        {"refused", std::make_exception_ptr(PlanwrightError::refused("Texts are off.", 403)),
         CRMRequestError::rejected("Texts are off.")},
        {"already decided", std::make_exception_ptr(CRMRequestError::rejected("No.")),
         CRMRequestError::rejected("No.")},
        {"anything else", std::make_exception_ptr(std::runtime_error("socket")), CRMRequestError::uncertain(voice)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        messenger->textFailure = row.failure;
        // A number that already starts with a plus and a country code is accepted as it is and
        // gets no +1, so the five rows reach the messenger.
        EXPECT_EQ(caught<CRMRequestError>(failureOf([&] { zoho->sendText("+44 20 7946 0958", "Hi"); })), row.expected);
    }
    // The list grows before the failure is thrown, so five rows must give five entries. Any
    // automatic retry would make it more.
    EXPECT_EQ(messenger->texts.size(), cases.size()) << "each text went out exactly once";
}

TEST_F(ZohoMessagesTest, ADocumentLinkIsAskedOnlyForARecordWithAPDF)
{
    // The customer ID 99 comes from the played link, which shows that the messenger's answer is
    // handed back to the caller.
    EXPECT_EQ(zoho->documentLink(DocumentKind::quotes, "4100", organization).customerID, "99");
    EXPECT_TRUE(failsWith<TarnelError>(
        failureOf([&] { zoho->documentLink(DocumentKind::packages, "7", organization); }), "Invalid Zoho record ID."));
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->documentLink(DocumentKind::invoices, "7", "x"); }),
                                       "Choose a valid Zoho Books organization in Settings."));
    // The package and the invalid organization were refused before the messenger was asked, so the
    // quote's ID stands alone.
    EXPECT_EQ(messenger->links, (std::vector<std::string>{"4100"}));
}

TEST_F(ZohoMessagesTest, ATransportWithoutMessagesOffersNeither)
{
    // Rebuilds zoho over StartLog, which implements ZohoTransport but not ZohoMessenger. The
    // client then has no way to send a text or ask for a link.
    client();
    EXPECT_TRUE(
        failsWith<PlanwrightError>(failureOf([&] { zoho->documentLink(DocumentKind::quotes, "4100", organization); }),
                                   std::string(DocumentLink::notOffered)));
    const auto text = caught<CRMRequestError>(failureOf([&] { zoho->sendText("6175550100", "Hi"); }));
    ASSERT_TRUE(text);
    // Rejected rather than uncertain: with no messenger the text can't have gone out.
    EXPECT_FALSE(text->outcomeUncertain());
}

// The relay transport carries texts and PDF links to the server's own endpoints for them.
class ZohoRelayMessagesTest : public ZohoRelayTest {
protected:
    static constexpr const char* textsPath = "/api/tarnel/texts";
    static constexpr const char* linksPath = "/api/tarnel/document-links";

    ZohoRelayMessagesTest()
    {
        // Built directly on the relay transport and not through client(), because the StartLog in
        // between would hide the transport's texts and links from ZohoClient.
        zoho = std::make_unique<ZohoClient>(std::make_shared<PlanwrightRelayTransport>(planwright), clock);
    }

    // Needed beside relayed(), which keeps requests to the Zoho path alone and would not show a
    // text or a link request.
    std::vector<ReceivedRequest> requestsTo(const std::string& path) const
    {
        std::vector<ReceivedRequest> found;
        for (ReceivedRequest& request : server.requests()) {
            if (request.path == path) found.push_back(std::move(request));
        }
        return found;
    }
};

TEST_F(ZohoRelayMessagesTest, ATextGoesToTheServerOnceWithTheNormalizedNumber)
{
    server.on("POST", textsPath, Answer::json(200, R"({"sent":true,"senderId":"+16175550199"})"));
    // The sender in the answer differs from the recipient, so this shows that the returned number
    // is read from the server's reply.
    EXPECT_EQ(zoho->sendText(" (617) 555-0100\n", "Your quote is ready."), "+16175550199");
    const auto sent = requestsTo(textsPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(parsed(sent[0].body), parsed(R"({"to":"+16175550100","message":"Your quote is ready."})"));
}

TEST_F(ZohoRelayMessagesTest, ATextTheServerCouldNotConfirmIsUncertainAndNotSentAgain)
{
    server.on("POST", textsPath, Answer::json(504, R"({"error":"Zoho Voice timed out."})"));
    const auto failure = caught<CRMRequestError>(failureOf([&] { zoho->sendText("6175550100", "Hi"); }));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->outcomeUncertain());
    // Asking again after a time-out could deliver the text twice, so one request is the limit even
    // though the call failed.
    EXPECT_EQ(requestsTo(textsPath).size(), 1u);
}

TEST_F(ZohoRelayMessagesTest, ATextOfAReplacedSignInNeverLeaves)
{
    // The second argument is a check the transport consults before sending. Answering false stops
    // the text, and since nothing went out the failure is rejected, not uncertain.
    zoho = std::make_unique<ZohoClient>(std::make_shared<PlanwrightRelayTransport>(planwright, [] { return false; }),
                                        clock);
    const auto failure = caught<CRMRequestError>(failureOf([&] { zoho->sendText("6175550100", "Hi"); }));
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->outcomeUncertain());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ZohoRelayMessagesTest, ADocumentLinkIsAskedOfTheServerAndOnlyASecureOneIsTaken)
{
    // The loopback server speaks http, so even a link on it is refused as not secure.
    server.on("POST", linksPath,
              {Answer::json(200, R"({"url":")" + server.baseURL() + R"(/watch/document/abc","customerId":"99"})"),
               Answer::text(404, "Not Found")});
    // The status is 200 and the customer ID is there, so it is the link itself that makes the
    // answer unusable.
    EXPECT_TRUE(
        failsWith<PlanwrightError>(failureOf([&] { zoho->documentLink(DocumentKind::quotes, "4100", organization); }),
                                   "The Planwright returned a link to the PDF that Tarnel could not read. Try again."));
    // The kind travels as "estimate" for quotes, and the organization goes along in the body.
    EXPECT_EQ(parsed(requestsTo(linksPath).at(0).body),
              parsed(R"({"kind":"estimate","id":"4100","organizationId":"20071234"})"));
    // Uses the second scripted answer. A plain 404 is taken to mean that the server has no such
    // endpoint, which gives the same sentence as a transport without messages.
    EXPECT_TRUE(
        failsWith<PlanwrightError>(failureOf([&] { zoho->documentLink(DocumentKind::invoices, "4100", organization); }),
                                   std::string(DocumentLink::notOffered)));
}

}  // namespace
}  // namespace tarnel::testing
