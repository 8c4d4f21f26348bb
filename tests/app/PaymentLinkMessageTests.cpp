// Messages about a Square payment link, filled and sent through the real session on the loopback
// Planwright: the link's payable page from the payment-link actions, the quote and its customer
// through the Zoho relay, an e-mail of the link's retainer invoice through the relay and a text
// through the texts endpoint, and the sent-message log in a temporary folder.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"
#include "FixedSharedReads.h"
#include "SessionTestSupport.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "core/common/Json.h"
#include "core/zoho/ZohoClient.h"
#include "support/ZohoRelayAnswer.h"

#include <QCoroTask>
#include <nlohmann/json.hpp>
#endif

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// Opens a message about one payment link, lets the model fill the form, sends it, and compares the
// outcome with the requests the loopback server received and the log on disk. The fixture puts its
// answers on the server before the session starts, then builds the Zoho client on the session's
// transport and hands that client to both the payment model and the message model. The test body
// runs once per channel. open() and send() each start work that idle() waits for, so the form, the
// requests and the log are read after idle().
constexpr const char* linkMessageActionsPath = "/api/tarnel/payment-links/actions";
constexpr const char* linkMessageListPath = "/api/tarnel/payment-links";
constexpr const char* linkMessageTextsPath = "/api/tarnel/texts";
constexpr const char* linkMessagePage = "https://squareup.com/pay/now-7";

// Link L2 of quote 4100 (QT-9) of customer 99: open, for $200, on retainer invoice 7700 (RET-7).
Json linkMessageLink()
{
    // The ids tie the scripted answers together: quote 4100 and customer 99 are the two records
    // zohoRead() knows, and retainer 7700 must turn up in the path of the e-mail request. The
    // amount of 200 differs from the quote's total of 1250, so "$200.00" in a message shows that
    // the link's amount was used.
    return Json{{"id", "L2"},
                {"organizationId", "100"},
                {"estimateId", "4100"},
                {"estimateNumber", "QT-9"},
                {"customerId", "99"},
                {"currency", "USD"},
                {"amount", 200},
                {"state", "open"},
                {"url", linkMessagePage},
                {"retainerId", "7700"},
                {"retainerNumber", "RET-7"}};
}

// A signed-in session of the North Shop with its account read, and a message model over its Zoho
// client and its payment links.
class LinkMessageFixture : public SessionFixture {
public:
    LinkMessageFixture()
    {
        // The stored connection, the account and the answers below come before start(), so that
        // the requests of the starting session already find them.
        store(connection("stored"));
        answerAccount("sam@example.com", "100", "North Shop");
        server.on("POST", revokePath, Answer::json(200, "{}"));
        // The list is empty, so the page address the test looks for can come only from the answer
        // to the actions request.
        server.on("GET", linkMessageListPath, Answer::json(200, R"({"configured":true,"asked":0,"links":[]})"));
        server.on("POST", linkMessageActionsPath,
                  Answer::json(200, writeJson(Json{{"link", linkMessageLink()},
                                                   {"payable",
                                                    {{"url", linkMessagePage},
                                                     {"amountDue", 200},
                                                     {"currency", "usd"},
                                                     {"retainerId", "7700"},
                                                     {"retainerNumber", "RET-7"}}}})));
        // The quote and the customer are both read by GET on the one relay path, so the answer is
        // chosen from each request's query.
        server.answerWith("GET", zohoRelayPath, [](const ReceivedRequest& request) { return zohoRead(request); });
        server.on("POST", zohoRelayPath,
                  zohoRelayAnswer(200, Json{{"code", 0}, {"message", "Your invoice has been sent."}}));
        server.on("POST", linkMessageTextsPath, Answer::json(200, R"({"sent":true,"senderId":"+16175550100"})"));
        PlanwrightPaymentModel& payments = start();
        // The client's transport belongs to the running payment model, so start() has to come
        // first.
        zoho = std::make_shared<ZohoClient>(payments.zohoTransport(payments.client()), Clock::system(), 0.0);
        const Organization north{"100", "North Shop", "USD", 2};
        payments.configure(zoho, north, ZohoRegion::us);
        shared.company.name = "Harbor Kitchens";
        shared.company.phone = "(617) 555-0199";
        // The log goes into the temporary folder, which lets the test read it back later through a
        // second store.
        messages = std::make_unique<CustomerMessageModel>(MessageLogStore{logFolder()}, &payments, shared, clock);
        QObject::connect(messages.get(), &CustomerMessageModel::status,
                         [this](const std::string& text) { statuses.push_back(text); });
        messages->configure(zoho, north, ZohoRegion::us);
    }

    static Answer zohoRead(const ReceivedRequest& request)
    {
        // The record wanted is named in the query item "path". Without one the string stays empty
        // and the request ends in the 404 below.
        std::string path;
        for (const auto& [name, value] : request.queryItems())
            if (name == "path") path = value;
        if (path == "estimates/4100") {
            return zohoRelayAnswer(200, Json{{"code", 0},
                                             {"estimate",
                                              {{"estimate_id", "4100"},
                                               {"estimate_number", "QT-9"},
                                               {"customer_id", "99"},
                                               {"customer_name", "Ada Moss"},
                                               {"total", 1250},
                                               {"currency_code", "USD"},
                                               {"expiry_date", "2027-01-31"}}}});
        }
        if (path == "contacts/99") {
            // The address has capitals and the number is loosely spaced on purpose: the form and
            // the request each write them in their own way, and the test compares both.
            return zohoRelayAnswer(200, Json{{"code", 0},
                                             {"contact",
                                              {{"contact_id", "99"},
                                               {"contact_name", "Ada Moss"},
                                               {"first_name", "Ada"},
                                               {"email", "Ada@Example.com"},
                                               {"mobile", "617 555 0134"}}}});
        }
        // Any other record is refused, so a read of a wrong id cannot pass for a success.
        return zohoRelayAnswer(404, Json{{"code", 1002}, {"message", "Not found."}});
    }

    std::filesystem::path logFolder() const { return std::filesystem::path(folder.path().toStdString()); }

    std::vector<Json> bodiesTo(const std::string& path) const
    {
        // The method is checked too, because the relay path also receives the GETs that read the
        // quote and the customer.
        std::vector<Json> bodies;
        for (const ReceivedRequest& request : server.requests())
            if (request.method == "POST" && request.path == path) bodies.push_back(request.json());
        return bodies;
    }

    void idle() { QCoro::waitFor(messages->idle()); }

    // Members are destroyed in reverse order, so the message model goes before the shared reads,
    // the clock and the folder it was built with, and the base class with its session goes last.
    QTemporaryDir folder;
    ManualClock clock;
    testing::FixedSharedReads shared;
    std::unique_ptr<CustomerMessageModel> messages;
    std::shared_ptr<ZohoClient> zoho;
    std::vector<std::string> statuses;
};

}  // namespace

class PaymentLinkMessageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A payment link e-mailed or texted is filled with the link's page, amount and quote, and sent
    // with one request carrying those words; the log holds one confirmed entry under the link.
    void aPaymentLinkGoesOutOnceWithItsOwnWords_data()
    {
        QTest::addColumn<bool>("isText");
        QTest::newRow("email") << false;
        QTest::newRow("text") << true;
    }

    void aPaymentLinkGoesOutOnceWithItsOwnWords()
    {
        QFETCH(bool, isText);
        LinkMessageFixture fixture;
        // The macro keeps the event loop running while it waits. The form is opened only once the
        // account has been read and no setup message stands in the way.
        QTRY_VERIFY(fixture.session->isAccountCurrent());
        QVERIFY(!fixture.session->setupMessage());
        const MessageTarget target = MessageTarget::paymentLink("L2", "4100", "QT-9");
        const MessageChannel channel = isText ? MessageChannel::text : MessageChannel::email;

        fixture.messages->open(target, channel);
        fixture.idle();
        QVERIFY(fixture.messages->form());
        // A copy is taken because the form is gone after a successful send, while the checks on
        // the request still need its words.
        const MessageForm filled = *fixture.messages->form();
        QVERIFY(!filled.loading);
        QVERIFY2(!filled.error, filled.error.value_or("").c_str());
        // The form shows the number for reading: "617 555 0134" becomes "(617) 555-0134", and the
        // text request later carries "+16175550134". The e-mail address keeps its capitals here.
        QCOMPARE(filled.to, std::string(isText ? "(617) 555-0134" : "Ada@Example.com"));
        QCOMPARE(filled.linkURL, std::optional<std::string>(linkMessagePage));
        QCOMPARE(filled.linkAmount, std::optional<Decimal>(Decimal(200)));
        QVERIFY2(filled.body.find(linkMessagePage) != std::string::npos, filled.body.c_str());
        QVERIFY2(filled.body.find("$200.00") != std::string::npos, filled.body.c_str());
        // A text has no subject and an e-mail must have one, so emptiness has to equal isText.
        QCOMPARE(filled.subject.empty(), isText);

        fixture.messages->send();
        fixture.idle();
        // A form that is still there means the send did not go through, and its error is printed
        // as the reason.
        QVERIFY2(!fixture.messages->form(),
                 fixture.messages->form() ? fixture.messages->form()->error.value_or("").c_str() : "");

        const std::vector<Json> texts = fixture.bodiesTo(linkMessageTextsPath);
        const std::vector<Json> relayed = fixture.bodiesTo(zohoRelayPath);
        // Each channel must leave the other's endpoint without a POST, so a message sent both ways
        // fails here.
        if (isText) {
            QCOMPARE(texts.size(), std::size_t{1});
            QVERIFY(relayed.empty());
            QCOMPARE(texts[0]["to"].get<std::string>(), std::string("+16175550134"));
            QCOMPARE(texts[0]["message"].get<std::string>(), filled.body);
        } else {
            QVERIFY(texts.empty());
            QCOMPARE(relayed.size(), std::size_t{1});
            // The e-mail goes out on the link's retainer invoice, so the path carries 7700 and not
            // the quote's 4100.
            QCOMPARE(relayed[0]["path"].get<std::string>(), std::string("retainerinvoices/7700/email"));
            QCOMPARE(relayed[0]["query"]["send_attachment"].get<std::string>(), std::string("true"));
            const Json& email = relayed[0]["body"];
            // The request holds the address in lower case, although the form showed it as Zoho
            // gave it.
            QVERIFY(email["to_mail_ids"] == Json::array({"ada@example.com"}));
            QCOMPARE(email["subject"].get<std::string>(), filled.subject);
            QVERIFY(email["body"].get<std::string>().find(linkMessagePage) != std::string::npos);
        }
        QCOMPARE(fixture.statuses.size(), std::size_t{1});
        QVERIFY2(fixture.statuses[0].starts_with("Payment link for quote QT-9 "), fixture.statuses[0].c_str());

        // A new store on the same folder reads what was written, so the entry is checked apart
        // from the model's memory. The last line then requires the model's history to match it.
        const std::vector<SentMessage> stored = MessageLogStore{fixture.logFolder()}.load("100", ZohoRegion::us);
        QCOMPARE(stored.size(), std::size_t{1});
        QCOMPARE(stored[0].target, std::string("link:L2"));
        QCOMPARE(stored[0].to, std::string(isText ? "+16175550134" : "ada@example.com"));
        QVERIFY(stored[0].confirmed);
        QCOMPARE(fixture.messages->history("link:L2"), stored);
    }
};

TARNEL_TEST_SUITE(PaymentLinkMessageTests);

}  // namespace tarnel::testing

#include "PaymentLinkMessageTests.moc"
