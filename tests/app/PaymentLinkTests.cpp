// The payment links of quotes in the session, on the loopback Planwright playing the payment-link
// endpoints and the Zoho relay, with the offscreen platform's real clipboard.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"

#include "SessionTestSupport.h"
#include "app/models/Blocking.h"
#include "core/common/Json.h"
#include "core/documents/DocumentRecord.h"
#include "core/zoho/ZohoClient.h"
#include "support/PlanwrightClientFixture.h"
#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>
#endif

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <functional>
#include <set>
#include <tuple>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// Calls the session's payment-link methods and checks what comes of them: the requests the
// loopback server received and the session's lists, notices, amount form, statuses and clipboard.
// A test usually builds a LinkFixture, waits in ready(), gives the server the answers it needs and
// only then makes the call. listed() sets what the session knows of quote 4100, quiet() tells when
// the session counts no work as running, and idle() lets in answers that the session no longer
// waits for. Where the order of events matters, a Gate holds an answer back until the test opens
// it.
constexpr const char* paymentLinksPath = "/api/tarnel/payment-links";
constexpr const char* actionsPath = "/api/tarnel/payment-links/actions";
constexpr const char* combinedPath = "/api/tarnel/payment-links/combined";
constexpr const char* relayPath = "/api/tarnel/zoho";
constexpr const char* squarePage = "https://squareup.com/pay/new-7";
constexpr const char* payablePage = "https://squareup.com/pay/now-7";

// One link of quote 4100 of customer 99 in organization 100, with `extra` members on top.
Json link(const std::string& id, const std::string& state, int amount, const Json& extra = Json::object())
{
    // The defaults describe a link of one quote, and its page ends in the link's id, so two links
    // of a test have different pages.
    Json json{{"id", id},
              {"organizationId", "100"},
              {"estimateId", "4100"},
              {"estimateNumber", "QT-9"},
              {"customerId", "99"},
              {"currency", "USD"},
              {"amount", amount},
              {"state", state},
              {"url", "https://squareup.com/pay/" + id}};
    // A member of extra replaces a default of the same name, such as "url", and otherwise is
    // added, such as "canCancel" or "combined".
    for (auto member = extra.begin(); member != extra.end(); ++member) json[member.key()] = member.value();
    return json;
}

Answer linksAnswer(const std::vector<Json>& links, int asked = 0)
{
    // Starting from an array keeps an empty list as [] in the answer; a Json without a value would
    // be written as null. The asked figure is separate from the links, so a test can set it
    // without a matching sum.
    Json list = Json::array();
    for (const Json& entry : links) list.push_back(entry);
    return Answer::json(200, writeJson(Json{{"configured", true}, {"asked", asked}, {"links", list}}));
}

Answer linkAnswer(const Json& link) { return Answer::json(200, writeJson(Json{{"link", link}})); }

// Zoho's answer inside the relay's envelope.
Answer relayed(const Json& body)
{
    // Code 0 marks a Zoho answer as a success. It is set on a copy, since the body comes in as a
    // constant.
    Json withCode = body;
    withCode["code"] = 0;
    return zohoRelayAnswer(200, withCode);
}

DocumentRecord quoteRecord()
{
    // No customer is set here. The customer id in a creation request therefore has to come from
    // the quote as Books returns it.
    DocumentRecord quote;
    quote.id = "4100";
    quote.number = "QT-9";
    quote.currency = "USD";
    quote.total = Decimal(1250);
    return quote;
}

// A signed-in session with its account read, configured with a Zoho client on its own relay.
class LinkFixture : public SessionFixture {
public:
    LinkFixture()
    {
        // The connection and the first answers must be in place before start(), because the
        // session begins to read its account from them.
        store(connection("stored"));
        answerAccount("sam@example.com", "100", "North Shop");
        server.on("POST", revokePath, Answer::json(200, "{}"));
        server.on("GET", paymentLinksPath, linksAnswer({}));
        auto& model = start();
        QObject::connect(&model, &PlanwrightPaymentModel::status,
                         [this](const std::string& status) { statuses.push_back(status); });
        // The Zoho client sends through the model's own transport, so it can be made only after
        // start(). The organization id set below matches the account's 100, the id that the links
        // carry as well.
        zoho = std::make_shared<ZohoClient>(model.zohoTransport(model.client()), Clock::system(), 0.0);
        Organization north;
        north.id = "100";
        north.name = "North Shop";
        model.configure(zoho, north, ZohoRegion::us);
    }

    // Waits until the account is read and the links may be asked for, and the sellers' store has
    // read the claims it keeps, which every start waits for.
    bool ready()
    {
        // Each wait runs the event loop for up to ten seconds and gives false when the time is up.
        // The conditions are tried in order, so an account that is never read ends the check
        // without the second wait.
        return QTest::qWaitFor([this] { return session->isAccountCurrent(); }, 10000) && !session->setupMessage() &&
               QTest::qWaitFor([this] { return sellers.claimsRead(); }, 10000);
    }

    void answerQuoteFacts(const std::string& currency = "usd")
    {
        // The two answers are handed out in order, whatever path is asked for: first the quote,
        // then the customer it names. A test that makes a second creation request calls this
        // again, so that the quote comes first once more.
        server.on("GET", relayPath,
                  {relayed(Json{{"estimate", Json{{"estimate_id", "4100"},
                                                  {"estimate_number", "QT-9"},
                                                  {"customer_id", "99"},
                                                  {"total", 1250},
                                                  {"currency_code", currency}}}}),
                   relayed(Json{{"contact", Json{{"contact_id", "99"}, {"first_name", "Ada"}}}})});
    }

    std::vector<ReceivedRequest> sent(const std::string& method, const std::string& path) const
    {
        // The server's record grows for the life of the fixture, so counts include earlier steps.
        // A read made by listed() is one GET in every later count of the links path.
        std::vector<ReceivedRequest> found;
        for (const auto& request : server.requests())
            if (request.method == method && request.path == path) found.push_back(request);
        return found;
    }

    // Whether every task of the session has ended.
    bool quiet() const { return session->busyIDs().empty() && session->loadingQuotes().empty(); }

    // Quote 4100's links as the server lists them, read into the session.
    bool listed(const std::vector<Json>& links)
    {
        // This answer stays on the server for later reads too, such as the one that follows an
        // action. A test that expects something else there must set a new answer after this call.
        server.on("GET", paymentLinksPath, linksAnswer(links));
        session->load("4100");
        return QTest::qWaitFor([this] { return quiet(); }, 10000) && session->links("4100").size() == links.size();
    }

    // Kept as a member so that a test can configure the session a second time with the same
    // client.
    std::shared_ptr<ZohoClient> zoho;
    std::vector<std::string> statuses;
};

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// Lets every answer that has come back reach the session.
bool idle()
{
    // Events are processed first, so that work still queued can reach the network pool before its
    // threads are counted. A thread may post its result just before it ends, hence the second
    // round of events once the pool is empty. The final count gives false if those events started
    // new requests. The loop sleeps 5 ms a round, about five seconds in all, before it gives up.
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::processEvents();
        if (blocking::networkThreadPool().activeThreadCount() == 0) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            return blocking::networkThreadPool().activeThreadCount() == 0;
        }
        QThread::msleep(5);
    }
    return false;
}

void putOnClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace

// The slots run in the order of their declaration. Tests that need a session build their own, so
// no links or notices pass from one to the next, but the clipboard is shared by the whole process.
// A test that must see it change, or stay as it was, first puts a known text there.
class PaymentLinkTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // State and the amount form ------------------------------------------------------------------

    void theAmountParser_data();
    void theAmountParser();
    void theFormSuggestsWhatIsLeftAndAReadIsSentOnce();
    void aReadAnsweredAfterALinkWasMergedDoesNotReplaceTheList();
    void aReadThatMeetsTheEndOfTheSignInSignsOutAndSaysSoWithTheQuote();
    void aSignOutKeepsTheNoticesAndTheTypedAmountAndAResetForgetsEverything();

    // New links ----------------------------------------------------------------------------------

    void aNewLinkIsCopiedReportedAndTheQuoteReadAgain();
    void twoQuickRequestsSendOneAndASignOutMeanwhileChangesNothing();
    void anAmountThatIsNotAPositiveAmountOfTheCurrencySendsNothing();
    void anAmountTooPreciseForTheQuotesCurrencyInBooksCreatesNothing();
    void anUncertainCreationReadsTheLinksAgainAndClosesTheForm();
    void aRetrySendsTheLinksOwnAmount();
    void aRetriedPackageLinkIsListedUnderEveryQuoteOfThePackage();
    void aPackageLinkIsCopiedWithItsQuoteNumbers();

    // Actions ------------------------------------------------------------------------------------

    void actionsTheLinksStateDoesNotAllowSendNothing();
    void eachStateAllowsItsOwnActions();
    void aPackageLinkIsListedUnderEachQuoteAndAnActionOnAnyCopyUpdatesAll();
    void closingByHandSendsTheTrimmedNote();
    void aCheckThatAddsAPaymentReportsIt();
    void aPaidLinkIsCopiedAtOnceAndAnOpenOneAsksForItsPayablePage();
};

// An accepted amount is given in its shortest form, so "$1,250.50" is expected as 1250.5. Digits
// beyond the cents are allowed when they are zeros: "12.3400" passes as 12.34, while "12.345" is
// refused.
void PaymentLinkTests::theAmountParser_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");  // empty: refused
    QTest::newRow("dollar sign and grouping") << "$1,250.00"
                                              << "1250";
    QTest::newRow("plain") << "1250"
                           << "1250";
    QTest::newRow("long grouping") << "12,345,678.9"
                                   << "12345678.9";
    QTest::newRow("spaces and a line break around") << "  $1,250.50 \n"
                                                    << "1250.5";
    // Zero is a readable amount to the parser. It is requestPayment() that refuses to charge it.
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("trailing zeros beyond cents") << "12.3400"
                                                 << "12.34";
    QTest::newRow("comma not in threes") << "1,25"
                                         << "";
    QTest::newRow("group of four") << "1,2500"
                                   << "";
    QTest::newRow("trailing point") << "1250."
                                    << "";
    QTest::newRow("leading point") << ".5"
                                   << "";
    QTest::newRow("minus") << "-10"
                           << "";
    QTest::newRow("two points") << "12.5.1"
                                << "";
    QTest::newRow("space after the sign") << "$ 12"
                                          << "";
    QTest::newRow("words") << "abc"
                           << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("more than cents") << "12.345"
                                     << "";
}

void PaymentLinkTests::theAmountParser()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const auto read = PlanwrightPaymentModel::amount(typed.toStdString());
    // A refused text has no value and becomes the empty string, which no accepted amount can
    // produce.
    QCOMPARE(QString::fromStdString(read ? read->toString() : std::string()), expected);
    // The second argument is the number of digits the currency has after its point: 0 refuses
    // 1250.5, and 3 accepts 12.345, which the rows above refuse at the default.
    QVERIFY(!PlanwrightPaymentModel::amount("1250.5", 0));
    QVERIFY(PlanwrightPaymentModel::amount("12.345", 3) == Decimal::parse("12.345"));
}

void PaymentLinkTests::theFormSuggestsWhatIsLeftAndAReadIsSentOnce()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    // A quote that was not read yet has an empty list, and an unknown link id gives no link.
    QVERIFY(session.links("4100").empty());
    QVERIFY(!session.link("L1"));

    // The gate keeps the first read running, so the second load() meets a quote that is already
    // loading and must send nothing.
    auto held = std::make_shared<Gate>();
    auto answer = linksAnswer({link("L1", "recorded", 300)}, 300);
    answer.holdUntil = held;
    fixture.server.on("GET", paymentLinksPath, answer);
    session.load("4100");
    session.load("4100");
    QVERIFY(session.loadingQuotes().count("4100") == 1);
    QVERIFY(reached(held));
    held->open();
    QTRY_VERIFY(fixture.quiet());
    QCOMPARE(fixture.sent("GET", paymentLinksPath).size(), std::size_t{1});
    QCOMPARE(session.links("4100").size(), std::size_t{1});
    // The order of the query items counts in this comparison: the organization first, then the
    // quote.
    QVERIFY(fixture.sent("GET", paymentLinksPath).front().queryItems() ==
            (std::vector<std::pair<std::string, std::string>>{{"organizationId", "100"}, {"estimateId", "4100"}}));

    DocumentRecord quote = quoteRecord();
    session.beginRequest(quote);
    QCOMPARE(session.formQuoteID().value_or(""), std::string("4100"));
    // The suggestion is the quote's total less what was asked for: 1250 - 300 = 950.
    QCOMPARE(session.amountText(), std::string("950.00"));
    quote.total = Decimal(200);  // less than was asked already
    session.beginRequest(quote);
    // 200 - 300 would be negative, so the suggestion stops at zero.
    QCOMPARE(session.amountText(), std::string("0.00"));
    quote.total.reset();
    session.beginRequest(quote);
    // Without a total there is nothing to subtract from, and the field stays empty instead of
    // showing a zero.
    QCOMPARE(session.amountText(), std::string());
    session.cancelRequest();
    QVERIFY(!session.formQuoteID());
}

void PaymentLinkTests::aReadAnsweredAfterALinkWasMergedDoesNotReplaceTheList()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    // The link must allow a cancel, or the call below would send nothing.
    QVERIFY(fixture.listed({link("L1", "open", 300, Json{{"canCancel", true}})}));

    // The cancel's answer arrives while a read that began before it still runs.
    auto held = std::make_shared<Gate>();
    auto stale = linksAnswer({link("L1", "open", 300, Json{{"canCancel", true}})});
    stale.holdUntil = held;
    // The first of these answers goes to the read that is held, and still shows the link open. The
    // second goes to the read that follows the cancel.
    fixture.server.on("GET", paymentLinksPath, {stale, linksAnswer({link("L1", "cancelled", 300)})});
    session.load("4100");
    QVERIFY(reached(held));
    fixture.server.on("POST", actionsPath, linkAnswer(link("L1", "cancelled", 300)));
    session.cancel("L1");
    // Three reads: the one in listed(), the one still held, and a new one that the cancel starts
    // without waiting for the held one.
    QTRY_COMPARE(fixture.sent("GET", paymentLinksPath).size(), std::size_t{3});
    // The session is quiet although the old answer is still held back, so a read that has been
    // replaced no longer counts as loading.
    QTRY_VERIFY(fixture.quiet());
    QVERIFY(session.link("L1")->state == PlanwrightPaymentLink::State::cancelled);
    held->open();
    // The old answer now arrives and says "open". If it replaced the list, the cancelled link
    // would look payable again.
    QVERIFY(idle());
    QVERIFY(session.link("L1")->state == PlanwrightPaymentLink::State::cancelled);
}

void PaymentLinkTests::aReadThatMeetsTheEndOfTheSignInSignsOutAndSaysSoWithTheQuote()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    // The 401 makes the session ask for a new token, and "invalid_grant" is the OAuth answer that
    // the stored sign-in no longer holds. The read therefore ends in a sign-out instead of a
    // second try.
    fixture.server.on("GET", paymentLinksPath, Answer::json(401, "{}"));
    fixture.server.on("POST", tokenPath, Answer::json(400, R"({"error":"invalid_grant"})"));
    session.load("4100");
    QTRY_VERIFY(!session.isConnected());
    QVERIFY(session.settingsMessage().has_value());
    // The same words stand in the settings and under the quote whose read failed, and the quote
    // must not be left marked as loading.
    QCOMPARE(session.notices().at("4100"), *session.settingsMessage());
    QVERIFY(session.loadingQuotes().empty());
}

void PaymentLinkTests::aSignOutKeepsTheNoticesAndTheTypedAmountAndAResetForgetsEverything()
{
    // Each pass has its own session, because both the reset and the sign-out empty what the other
    // would need.
    for (const bool signOut : {false, true}) {
        LinkFixture fixture;
        QVERIFY(fixture.ready());
        auto& session = *fixture.session;
        QVERIFY(fixture.listed({link("L1", "open", 100)}));
        session.beginRequest(quoteRecord());
        // An amount of zero is refused on the spot, which leaves a notice and the typed text in
        // place without any request.
        session.setAmountText("0");
        session.requestPayment(quoteRecord());
        QVERIFY(session.notices().count("4100") == 1);
        if (signOut) {
            QCoro::waitFor(session.disconnect());
            QVERIFY(idle());
            QVERIFY(session.notices().count("4100") == 1);
            QCOMPARE(session.amountText(), std::string("0"));
        } else {
            session.reset();
            QVERIFY(session.notices().empty());
            QVERIFY(session.amountText().empty());
        }
        // Both ways drop the lists and close the form. They differ in the notice and the typed
        // amount, which outlive the sign-out alone.
        QVERIFY(session.quotes().empty());
        QVERIFY(!session.formQuoteID());
    }
}

void PaymentLinkTests::aNewLinkIsCopiedReportedAndTheQuoteReadAgain()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    QVERIFY(fixture.listed({}));
    fixture.answerQuoteFacts();
    fixture.server.on("POST", paymentLinksPath, linkAnswer(link("L7", "open", 1250, Json{{"url", squarePage}})));
    // Set after listed(), so an asked total of 1250 can only come from a read made after the
    // creation. The first read gave 0.
    fixture.server.on("GET", paymentLinksPath, linksAnswer({link("L7", "open", 1250, Json{{"url", squarePage}})}, 1250));
    // A known text, so that a page left over from another test cannot satisfy the check below.
    putOnClipboard("before");
    session.beginRequest(quoteRecord());
    session.setAmountText("$1,250.00");
    session.requestPayment(quoteRecord());
    QTRY_VERIFY(fixture.quiet());

    QCOMPARE(clipboardText(), QString(squarePage));
    QCOMPARE(fixture.statuses, std::vector<std::string>{"Square link for quote QT-9 copied"});
    QVERIFY(!session.formQuoteID());
    QVERIFY(session.amountText().empty());
    QVERIFY(session.notices().empty());
    QVERIFY(session.quotes().at("4100").asked == Decimal(1250));  // the read after the link
    const auto created = fixture.sent("POST", paymentLinksPath);
    QCOMPARE(created.size(), std::size_t{1});
    // The whole body is compared, so an extra member would fail too. "$1,250.00" is sent as the
    // number 1250, and customer 99 is the one Books names on the quote.
    QVERIFY(created.front().json() ==
            (Json{{"organizationId", "100"}, {"estimateId", "4100"}, {"customerId", "99"}, {"amount", 1250}}));
    // The quote and its customer were read from Books through the relay first.
    const auto relays = fixture.sent("GET", relayPath);
    QCOMPARE(relays.size(), std::size_t{2});
    const auto items = relays[1].queryItems();
    // The customer is the second read because its id is known only from the answer to the first.
    QVERIFY(std::find(items.begin(), items.end(), std::pair<std::string, std::string>{"path", "contacts/99"}) !=
            items.end());
}

void PaymentLinkTests::twoQuickRequestsSendOneAndASignOutMeanwhileChangesNothing()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    QVERIFY(fixture.listed({}));
    fixture.answerQuoteFacts();
    // Holding the creation's answer leaves time for a third request and for the sign-out while the
    // server is still at work.
    auto held = std::make_shared<Gate>();
    auto made = linkAnswer(link("L7", "open", 1250, Json{{"url", squarePage}}));
    made.holdUntil = held;
    fixture.server.on("POST", paymentLinksPath, made);
    putOnClipboard("before");
    session.beginRequest(quoteRecord());
    // No amount is typed: the form's own suggestion of 1250.00 is sent, since nothing was asked
    // for yet. The next call finds the quote busy and is ignored.
    session.requestPayment(quoteRecord());
    session.requestPayment(quoteRecord());
    QVERIFY(reached(held));
    session.requestPayment(quoteRecord());

    // The sign-out ends while the creation is still held, and the quote stops being busy at once
    // instead of waiting for the answer.
    QCoro::waitFor(session.disconnect());
    QVERIFY(!session.isConnected());
    QVERIFY(session.busyIDs().empty());
    held->open();
    QVERIFY(idle());
    // The late answer has arrived by now. It must add no link, notice or status and must not touch
    // the clipboard, because the session that asked for it has ended.
    QCOMPARE(fixture.sent("POST", paymentLinksPath).size(), std::size_t{1});
    QVERIFY(session.quotes().empty());
    QVERIFY(session.notices().empty());
    QVERIFY(fixture.statuses.empty());
    QCOMPARE(clipboardText(), QString("before"));
}

void PaymentLinkTests::anAmountThatIsNotAPositiveAmountOfTheCurrencySendsNothing()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    QVERIFY(fixture.listed({}));
    struct Case {
        const char* typed;
        const char* currency;
        const char* notice;
    };
    // The notice depends on what is wrong. Text that is no amount, a negative one and zero in
    // either spelling get the general words. A positive amount with too many digits is told the
    // limit of its currency, two for USD and none for JPY.
    const Case cases[] = {
        {"0", "USD", "Enter the amount to charge, such as 1250.00."},
        {"-5", "USD", "Enter the amount to charge, such as 1250.00."},
        {"abc", "USD", "Enter the amount to charge, such as 1250.00."},
        {"0.000", "USD", "Enter the amount to charge, such as 1250.00."},
        {"12.345", "USD", "Enter the amount to charge with at most 2 digits after the point, such as 1250.00."},
        {"1250.5", "JPY", "Enter the amount to charge in whole units, such as 1250."},
    };
    for (const Case& row : cases) {
        DocumentRecord quote = quoteRecord();
        quote.currency = row.currency;
        session.beginRequest(quote);
        session.setAmountText(row.typed);
        session.requestPayment(quote);
        QCOMPARE(session.notices().at("4100"), std::string(row.notice));
        QCOMPARE(session.formQuoteID().value_or(""), std::string("4100"));
        // The form and the typed text stay, so that the amount can be corrected instead of typed
        // again.
        QCOMPARE(session.amountText(), std::string(row.typed));
    }
    QVERIFY(session.busyIDs().empty());
    // These refusals need only the quote's record, so they come before anything is read from
    // Books.
    QVERIFY(fixture.sent("GET", relayPath).empty());
    QVERIFY(fixture.sent("POST", paymentLinksPath).empty());
}

// The pane may not know the quote's currency; the one Books gives decides before anything is made.
void PaymentLinkTests::anAmountTooPreciseForTheQuotesCurrencyInBooksCreatesNothing()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    QVERIFY(fixture.listed({}));
    fixture.answerQuoteFacts("jpy");
    DocumentRecord quote = quoteRecord();
    // With no currency on the record the two digits of 1000.50 pass the first check, and the
    // refusal has to wait for the "jpy" from Books.
    quote.currency.clear();
    session.beginRequest(quote);
    // Within what is left to collect, so that only the currency stops it.
    session.setAmountText("1000.50");
    session.requestPayment(quote);
    QTRY_VERIFY(fixture.quiet());
    QCOMPARE(session.notices().at("4100"), std::string("Enter the amount to charge in whole units, such as 1250."));
    QCOMPARE(session.amountText(), std::string("1000.50"));
    // Both reads took place, unlike for an amount refused at once, yet no creation followed them.
    QCOMPARE(fixture.sent("GET", relayPath).size(), std::size_t{2});
    QVERIFY(fixture.sent("POST", paymentLinksPath).empty());
}

// The Planwright may have made the link when its answer was lost: the quote's links are read again
// and no form is left open to ask for a second one.
void PaymentLinkTests::anUncertainCreationReadsTheLinksAgainAndClosesTheForm()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    QVERIFY(fixture.listed({}));
    fixture.answerQuoteFacts();
    auto lost = linkAnswer(link("L7", "creating", 1250));
    // The answer breaks off before it is whole, so the session cannot tell whether the link
    // exists.
    lost.dropAfter = 4;
    fixture.server.on("POST", paymentLinksPath, lost);
    fixture.server.on("GET", paymentLinksPath, linksAnswer({link("L7", "creating", 1250)}, 1250));
    session.beginRequest(quoteRecord());
    session.requestPayment(quoteRecord());
    QTRY_VERIFY(fixture.quiet());
    QCOMPARE(session.notices().at("4100"),
             std::string("The Planwright may have made the payment link before its answer was lost. Choose Refresh "
                         "to see this quote's links before asking again."));
    QVERIFY(!session.formQuoteID());
    QCOMPARE(session.links("4100").size(), std::size_t{1});
    // One read by listed() and one after the lost answer. The creation itself is not repeated, as
    // that could ask the customer twice.
    QCOMPARE(fixture.sent("GET", paymentLinksPath).size(), std::size_t{2});
    QCOMPARE(fixture.sent("POST", paymentLinksPath).size(), std::size_t{1});

    // A plain refusal made nothing: the form stays with its amount, and nothing is read. The link
    // made meanwhile was cancelled, so the quote's sellers let another be asked for.
    QVERIFY(fixture.listed({link("L7", "cancelled", 1250)}));
    // A 409 is a complete answer, so the session knows that no link was made and does not treat
    // the creation as uncertain.
    fixture.server.on("POST", paymentLinksPath, Answer::json(409, R"({"error":"This quote has an open link."})"));
    fixture.answerQuoteFacts();
    session.beginRequest(quoteRecord());
    session.setAmountText("100");
    session.requestPayment(quoteRecord());
    QTRY_VERIFY(fixture.quiet());
    QCOMPARE(session.formQuoteID().value_or(""), std::string("4100"));
    QCOMPARE(session.amountText(), std::string("100"));
    QVERIFY(session.notices().count("4100") == 1);
    // The third read is the one listed() made just above. A fourth would mean that the plain
    // refusal also caused a read.
    QCOMPARE(fixture.sent("GET", paymentLinksPath).size(), std::size_t{3});
    QCOMPARE(fixture.sent("POST", paymentLinksPath).size(), std::size_t{2});
}

void PaymentLinkTests::aRetrySendsTheLinksOwnAmount()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    // Only a link still being created can be retried, so L1 is the one that qualifies.
    QVERIFY(fixture.listed({link("L1", "creating", 500), link("L2", "open", 200)}));

    session.retry("L2");  // open: nothing
    session.retry("L9");  // unknown: nothing
    QVERIFY(session.busyIDs().empty());

    fixture.server.on("POST", paymentLinksPath, linkAnswer(link("L1", "open", 500)));
    session.beginRequest(quoteRecord());
    // The open form holds a different amount, which would show in the request if the retry took it
    // from there.
    session.setAmountText("999");
    session.retry("L1");
    QTRY_VERIFY(fixture.quiet());
    const auto created = fixture.sent("POST", paymentLinksPath);
    QCOMPARE(created.size(), std::size_t{1});
    // The body is built from the link itself: its own 500 and its customer 99. No quote or
    // customer is put on the relay for this test.
    QVERIFY(created.front().json() ==
            (Json{{"organizationId", "100"}, {"estimateId", "4100"}, {"customerId", "99"}, {"amount", 500}}));
    QCOMPARE(session.formQuoteID().value_or(""), std::string("4100"));  // a retry leaves the form alone
    QCOMPARE(fixture.sent("GET", paymentLinksPath).size(), std::size_t{2});
}

void PaymentLinkTests::aRetriedPackageLinkIsListedUnderEveryQuoteOfThePackage()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    // The parts add up to the package: 300 + 200 = 500. The deposit sits inside its quote here,
    // while the request has to name the quote beside it.
    const Json combined{{"amount", 500},
                        {"quotes",
                         {Json{{"estimateId", "4100"},
                               {"estimateNumber", "QT-9"},
                               {"amount", 300},
                               {"deposits", {Json{{"retainerId", "R1"}, {"amount", 100}}}}},
                          Json{{"estimateId", "4200"}, {"estimateNumber", "QT-10"}, {"amount", 200}}}}};
    QVERIFY(fixture.listed({link("P1", "creating", 300, Json{{"combined", combined}})}));

    // The server labels the new link with the package's other quote.
    Json made = link("P1", "open", 200, Json{{"combined", combined}});
    made["estimateId"] = "4200";
    made["estimateNumber"] = "QT-10";
    // A package is created at its own endpoint, so a retry sent to the path for single links would
    // not get this answer.
    fixture.server.on("POST", combinedPath, linkAnswer(made));
    // The reads after it wait, so the merged copies can be seen before the server's lists replace them.
    auto held = std::make_shared<Gate>();
    auto lists = linksAnswer({});
    lists.holdUntil = held;
    fixture.server.on("GET", paymentLinksPath, lists);
    session.retry("P1");
    // Not settle(): the combined creation asks the GUI thread whether the session is still current.
    QTRY_VERIFY(!session.isBusy("P1"));

    const auto sent = fixture.sent("POST", combinedPath);
    QCOMPARE(sent.size(), std::size_t{1});
    // The deposit is lifted out of its quote and carries that quote's id, 4100, so the server can
    // still tell where it belongs.
    QVERIFY(sent.front().json()["deposits"] ==
            Json::array({Json{{"retainerId", "R1"}, {"estimateId", "4100"}, {"amount", 100}}}));
    // The answer was labelled with quote 4200 and 200, but each quote must show its own number and
    // share: 300 under 4100 and 200 under 4200.
    for (const auto& [quote, number, amount] : {std::tuple{"4100", "QT-9", 300}, std::tuple{"4200", "QT-10", 200}}) {
        const auto listed = session.links(quote);
        QCOMPARE(listed.size(), std::size_t{1});
        QCOMPARE(listed.front().id, std::string("P1"));
        QCOMPARE(listed.front().estimateNumber, std::string(number));
        QVERIFY(listed.front().amount == Decimal(amount));
        QVERIFY(listed.front().state == PlanwrightPaymentLink::State::open);
    }
    // The change touches both quotes, so both are read again, not just the one the retry began
    // from.
    QCOMPARE(session.loadingQuotes(), (std::set<std::string>{"4100", "4200"}));
    held->open();
    QTRY_VERIFY(fixture.quiet());
    std::set<std::string> read;
    // The quote's id is the second query item of a read, after the organization.
    for (const auto& request : fixture.sent("GET", paymentLinksPath)) read.insert(request.queryItems().at(1).second);
    QCOMPARE(read, (std::set<std::string>{"4100", "4200"}));
    // The answers just released were empty lists and took the link away, so it is listed again to
    // give the next step a link to copy.
    QVERIFY(fixture.listed({link("P1", "open", 300, Json{{"combined", combined}})}));

    PlanwrightPaymentLink single = session.links("4100").front();
    single.id = "S1";
    single.combined.reset();
    // A link without the package part belongs to one quote and is ignored by this call, so S1 must
    // not appear anywhere.
    session.packageLinkMade(single);
    QVERIFY(!session.link("S1"));
}

void PaymentLinkTests::aPackageLinkIsCopiedWithItsQuoteNumbers()
{
    // The session need not be ready here: the page and the numbers are handed in, so copying needs
    // no read and no request.
    LinkFixture fixture;
    fixture.session->copyPackageLink(squarePage, "Q-101, Q-102");
    QCOMPARE(clipboardText(), QString(squarePage));
    QCOMPARE(fixture.statuses, std::vector<std::string>{"Square link for quotes Q-101, Q-102 copied"});
}

void PaymentLinkTests::actionsTheLinksStateDoesNotAllowSendNothing()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    QVERIFY(fixture.listed({link("L1", "open", 100, Json{{"canCancel", false}}), link("L2", "recorded", 100),
                            link("L3", "cancelled", 100)}));
    // L1 is open but may not be cancelled, L2 and L3 are in states that cannot be closed by hand,
    // the blank note is refused although L1 could be closed, and L9 is not in any list.
    session.cancel("L1");
    session.closeByHand("L2", "paid in cash");
    session.closeByHand("L3", "paid in cash");
    session.closeByHand("L1", " \n ");
    session.check("L9");
    QVERIFY(session.busyIDs().empty());
    // Gives a request sent by mistake the time to reach the server before the requests are
    // counted.
    QVERIFY(idle());
    QVERIFY(fixture.sent("POST", actionsPath).empty());
}

// Which actions each state of a link lets the session send; the server's own answer is the same
// link, so the row's state holds through all four.
void PaymentLinkTests::eachStateAllowsItsOwnActions()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    struct Row {
        const char* state;
        bool canCancel;
        std::set<std::string> sent;
    };
    // The table follows a few rules: a check is possible in every state, a cancel wherever the
    // server set canCancel, a retry only while the link is being created, and closing by hand
    // while it is being created, open or paid.
    const Row rows[] = {
        {"creating", true, {"retry", "check", "cancel", "close"}},
        {"creating", false, {"retry", "check", "close"}},
        {"open", true, {"check", "cancel", "close"}},
        {"open", false, {"check", "close"}},
        {"paid", true, {"check", "cancel", "close"}},
        {"recorded", true, {"check", "cancel"}},
        {"recorded", false, {"check"}},
        {"cancelled", false, {"check"}},
        {"unknown", true, {"check", "cancel"}},
    };
    for (const Row& row : rows) {
        const Json listed = link("L1", row.state, 100, Json{{"canCancel", row.canCancel}});
        QVERIFY(fixture.listed({listed}));
        fixture.server.on("POST", actionsPath, linkAnswer(listed));
        fixture.server.on("POST", paymentLinksPath, linkAnswer(listed));
        // The server keeps the requests of earlier rows, so each row looks only at what came after
        // these two counts.
        const std::size_t actionsBefore = fixture.sent("POST", actionsPath).size();
        const std::size_t retriesBefore = fixture.sent("POST", paymentLinksPath).size();
        std::set<std::string> sent;
        const std::function<void()> actions[] = {[&] { session.retry("L1"); }, [&] { session.check("L1"); },
                                                 [&] { session.cancel("L1"); },
                                                 [&] { session.closeByHand("L1", "paid in cash"); }};
        for (const auto& act : actions) {
            act();
            // Each action ends before the next begins, so none is turned away because the link is
            // still busy.
            QTRY_VERIFY(fixture.quiet());
        }
        const auto asked = fixture.sent("POST", actionsPath);
        for (std::size_t index = actionsBefore; index < asked.size(); ++index)
            sent.insert(asked[index].json().value("action", ""));
        // A retry goes to the creation path and carries no action name, so it is added to the set
        // by hand.
        if (fixture.sent("POST", paymentLinksPath).size() > retriesBefore) sent.insert("retry");
        QVERIFY2(sent == row.sent, row.state);
    }
}

void PaymentLinkTests::aPackageLinkIsListedUnderEachQuoteAndAnActionOnAnyCopyUpdatesAll()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    const std::tuple<const char*, const char*, int> parts[] = {
        {"4100", "QT-9", 300}, {"4200", "QT-10", 200}, {"4300", "QT-11", 100}};
    // The shares add up to the package: 300 + 200 + 100 = 600.
    Json combined{{"amount", 600}, {"quotes", Json::array()}};
    for (const auto& [quote, number, amount] : parts)
        combined["quotes"].push_back(Json{{"estimateId", quote}, {"estimateNumber", number}, {"amount", amount}});
    const auto packageLink = [&combined](const std::string& state) {
        return link("P1", state, 300, Json{{"combined", combined}, {"canCancel", true}});
    };
    // The reads the copies start wait, so the copies can be seen before the server's lists come.
    auto held = std::make_shared<Gate>();
    auto lists = linksAnswer({});
    lists.holdUntil = held;
    fixture.server.on("GET", paymentLinksPath, lists);
    // The call lists the link under its three quotes at once, before any of the reads it starts
    // has an answer.
    session.packageLinkMade(PlanwrightPaymentLink::read(packageLink("open")));
    for (const auto& [quote, number, amount] : parts) {
        const auto listed = session.links(quote);
        QCOMPARE(listed.size(), std::size_t{1});
        QCOMPARE(listed.front().id, std::string("P1"));
        QCOMPARE(listed.front().estimateNumber, std::string(number));
        QVERIFY(listed.front().amount == Decimal(amount));
    }
    QCOMPARE(session.loadingQuotes(), (std::set<std::string>{"4100", "4200", "4300"}));
    held->open();
    QTRY_VERIFY(fixture.quiet());
    // One read for each quote of the package; nothing else has read links in this test.
    QCOMPARE(fixture.sent("GET", paymentLinksPath).size(), std::size_t{3});

    // A cancel started from whichever copy is found: every quote shows the link cancelled.
    auto heldAgain = std::make_shared<Gate>();
    // The first lists were empty and removed the copies, so the link is made once more, with a new
    // gate to hold the reads that follow.
    lists.holdUntil = heldAgain;
    fixture.server.on("GET", paymentLinksPath, lists);
    session.packageLinkMade(PlanwrightPaymentLink::read(packageLink("open")));
    // The server's answer is labelled with quote 4100 alone, so the other two quotes change only
    // if the session spreads the new state over the whole package.
    fixture.server.on("POST", actionsPath, linkAnswer(packageLink("cancelled")));
    session.cancel("P1");
    // Waiting for quiet() would not end here, because the reads are still held by the gate.
    QTRY_VERIFY(!session.isBusy("P1"));
    for (const auto& [quote, number, amount] : parts) {
        const auto listed = session.links(quote);
        QCOMPARE(listed.size(), std::size_t{1});
        QVERIFY(listed.front().state == PlanwrightPaymentLink::State::cancelled);
    }
    heldAgain->open();
    QTRY_VERIFY(fixture.quiet());
}

void PaymentLinkTests::closingByHandSendsTheTrimmedNote()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    QVERIFY(fixture.listed({link("L1", "paid", 100)}));
    // The answer also carries a problem, which has to appear as the notice of the link's quote.
    fixture.server.on("POST", actionsPath,
                      linkAnswer(link("L1", "cancelled", 100, Json{{"problem", "Record the payment in Books."}})));
    session.closeByHand("L1", "  paid in cash\n");
    QTRY_VERIFY(fixture.quiet());
    const auto sent = fixture.sent("POST", actionsPath);
    QCOMPARE(sent.size(), std::size_t{1});
    // The spaces before the note and the line break after it are gone. The blank note of an
    // earlier test is refused by the same measure, since nothing of it is left.
    QVERIFY(sent.front().json() == (Json{{"id", "L1"}, {"action", "close"}, {"note", "paid in cash"}}));
    QCOMPARE(session.notices().at("4100"), std::string("Record the payment in Books."));
}

void PaymentLinkTests::aCheckThatAddsAPaymentReportsIt()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    const Json payment{{"amount", 100}, {"fee", 3}, {"date", "2026-12-01"}};
    QVERIFY(fixture.listed({link("L1", "open", 100)}));
    // The first check brings the link back unchanged, the second brings it with a payment it did
    // not have before.
    fixture.server.on(
        "POST", actionsPath,
        {linkAnswer(link("L1", "open", 100)), linkAnswer(link("L1", "recorded", 100, Json{{"payments", {payment}}}))});
    session.check("L1");
    QTRY_VERIFY(fixture.quiet());
    // A check that finds nothing new is silent, so the single status below belongs to the payment.
    QVERIFY(fixture.statuses.empty());
    session.check("L1");
    QTRY_VERIFY(fixture.quiet());
    QCOMPARE(fixture.statuses, std::vector<std::string>{"Square payment for quote QT-9 recorded in Zoho"});
    QVERIFY(fixture.sent("POST", actionsPath).back().json() == (Json{{"id", "L1"}, {"action", "check"}}));
}

void PaymentLinkTests::aPaidLinkIsCopiedAtOnceAndAnOpenOneAsksForItsPayablePage()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready());
    auto& session = *fixture.session;
    std::vector<std::string> opened;
    // Replaces the opening of a browser with a list, so the test can see which page would have
    // been shown.
    session.openURL = [&opened](const std::string& url) { opened.push_back(url); };
    QVERIFY(fixture.listed({link("L1", "paid", 100), link("L2", "open", 200)}));

    session.copyLink("L1");
    // Compared without waiting: a paid link has nothing left to pay, so its own page is copied
    // straight from the list.
    QCOMPARE(clipboardText(), QString("https://squareup.com/pay/L1"));
    QCOMPARE(fixture.statuses, std::vector<std::string>{"Square payment link copied"});

    // The payable page differs from the page in L2's own record, so the clipboard shows which of
    // the two was used.
    fixture.server.on("POST", actionsPath,
                      Answer::json(200, writeJson(Json{{"link", link("L2", "open", 200)},
                                                       {"payable", Json{{"url", payablePage}, {"amountDue", 200}}}})));
    session.copyLink("L2");
    QTRY_COMPARE(clipboardText(), QString(payablePage));
    session.openLink("L2");
    QTRY_COMPARE(opened, std::vector<std::string>{payablePage});
    const auto asked = fixture.sent("POST", actionsPath);
    // One request for the copy and one for the opening: the page is asked for each time rather
    // than kept from the first answer. L1 added none.
    QCOMPARE(asked.size(), std::size_t{2});
    QVERIFY(asked.front().json() == (Json{{"id", "L2"}, {"action", "payable"}}));

    // An answer that arrives after a new sign-in is refused and not merged.
    auto held = std::make_shared<Gate>();
    auto late = Answer::json(200, writeJson(Json{{"link", link("L2", "recorded", 200)},
                                                 {"payable", Json{{"url", payablePage}, {"amountDue", 0}}}}));
    late.holdUntil = held;
    fixture.server.on("POST", actionsPath, late);
    session.copyLink("L2");
    QVERIFY(reached(held));
    // Configuring the session again empties its lists while the answer is held, so a late merge
    // would show as an entry in quotes().
    session.configure(fixture.zoho, session.organization(), ZohoRegion::us);
    held->open();
    QVERIFY(idle());
    QVERIFY(session.quotes().empty());
    QVERIFY(session.notices().empty());
}

TARNEL_TEST_SUITE(PaymentLinkTests);

}  // namespace tarnel::testing

#include "PaymentLinkTests.moc"
