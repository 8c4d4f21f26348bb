// The customer message model against the loopback Planwright (the Zoho relay, the document links and
// the texts endpoints), its sent-message log in a temporary folder, and the message sheet drawn.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "FixedSharedReads.h"

#include "app/models/app/DocumentMessaging.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/ThemedRoot.h"
#include "core/common/Date.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"
#include "core/zoho/PlanwrightRelayTransport.h"
#include "core/zoho/ZohoClient.h"
#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <mutex>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The id 100 is also the organization under which the tests load and save the log, and it appears
// as com:100 in the file the unreadable-log test writes.
const Organization messageShop{"100", "North Shop", "USD", 2};
constexpr const char* documentLinksPath = "/api/tarnel/document-links";
constexpr const char* textsPath = "/api/tarnel/texts";

// The name ends up in the e-mail subjects the tests expect, such as "Quote QT-1 from Harbor
// Kitchens".
QuoteCompany messageCompany()
{
    QuoteCompany company;
    company.name = "Harbor Kitchens";
    company.phone = "(617) 555-0199";
    return company;
}

// The application's state as the message model reads it: the company above, no salesperson.
testing::FixedSharedReads messageShared()
{
    testing::FixedSharedReads shared;
    shared.company = messageCompany();
    return shared;
}

// The Planwright and the Zoho relay as one loopback server: quote 4100 (QT-1) of customer 900,
// invoice 5200 (INV-7), a PDF link per request, texts sent from the company's number, and e-mails
// answered with the status the test sets.
struct MessageRelay {
    // Member order matters here, because the initialisers below run in declaration order: the
    // client needs the server and its clock, the Zoho client needs the Planwright client, and the
    // model needs the folder (through storage()), the shared reads and the clock. Moving one above
    // something it uses would hand it an unconstructed object.
    LoopbackServer server;
    // The sign-in has a clock of its own, so a test that advances `clock` by minutes or hours to
    // age a sent message does not age the sign-in with it.
    ManualClock signInClock;
    ManualClock clock;
    QTemporaryDir folder;
    std::shared_ptr<PlanwrightClient> planwright = relayPlanwright(server, signInClock);
    std::shared_ptr<ZohoClient> zoho =
        std::make_shared<ZohoClient>(std::make_shared<PlanwrightRelayTransport>(planwright), clock, 0.0);
    testing::FixedSharedReads shared = messageShared();
    CustomerMessageModel model{MessageLogStore{storage()}, nullptr, shared, clock};
    // What the model's two signals delivered, in order. Tests compare the whole list, so a second
    // or unexpected status fails them as surely as a missing one.
    std::vector<std::string> statuses;
    std::vector<MessageTarget> sent;

    // The answer scripts hold this while they read the totals or count a link, and a test that
    // changes a total after the server has begun answering must hold it too.
    std::mutex mutex;
    // Kept as text and parsed into a JSON number for each answer, so a test can change what the
    // next read returns. "1300.00" comes back from the model as 1300 in the quote's basis.
    std::string quoteTotal = "1250.00";
    std::string invoiceBalance = "400.00";
    int linksMade = 0;
    // The links after this many are made on another host (and so refused).
    int goodLinks = 100;

    // Scripts and listeners are all in place before configure() hands the model its connection, so
    // nothing the model asks or reports afterwards can be missed.
    MessageRelay()
    {
        server.answerWith("GET", zohoRelayPath, [this](const ReceivedRequest& request) { return zohoRead(request); });
        // Links are numbered from 1 in the order they are asked for. Opening a quote text
        // therefore gets pdf-1 and the renewal on sending gets pdf-2, which is how the tests tell
        // an old link from a fresh one.
        server.answerWith("POST", documentLinksPath, [this](const ReceivedRequest&) {
            const std::lock_guard lock(mutex);
            ++linksMade;
            // With goodLinks at 1, the first request compares 1 > 1 and gets this server's
            // address, while the second compares 2 > 1 and gets the foreign host.
            const std::string host = linksMade > goodLinks ? "https://elsewhere.example" : secureBase();
            return Answer::json(200, writeJson(Json{{"url", host + "/watch/document/pdf-" + std::to_string(linksMade)},
                                                    {"customerId", "900"},
                                                    {"number", "QT-1"},
                                                    {"expiresAt", "2027-01-17T10:00:00.250Z"}}));
        });
        // The sender id in this answer is what the model reports as its sender number after a
        // text, so a new relay starts without one.
        server.on("POST", textsPath, Answer::json(200, R"({"sent":true,"senderId":"+16175550100"})"));
        emailAnswers(200);
        // Connected before configure(), and the text is copied into the list, so the tests can
        // read it long after the signal has passed.
        QObject::connect(&model, &CustomerMessageModel::status,
                         [this](const std::string& text) { statuses.push_back(text); });
        QObject::connect(&model, &CustomerMessageModel::messageSent,
                         [this](const MessageTarget& target) { sent.push_back(target); });
        model.configure(zoho, messageShop, ZohoRegion::us);
    }
    // The script answers from what this holds: the server stops before any of it goes.
    ~MessageRelay()
    {
        // The drain comes before the stop, so that work still waiting to finish finds the server
        // there to answer it.
        AppModelFixture::drain();
        server.stop();
    }

    // A subfolder that is not created here. A test that writes a log by hand has to create it
    // first, and one that expects nothing to be logged can check that the file does not exist.
    std::filesystem::path storage() const { return std::filesystem::path(folder.path().toStdString()) / "storage"; }
    std::filesystem::path logFile() const { return storage() / std::string(MessageLogStore::fileName); }
    // The loopback server's own address as an https address: what a document link may point to.
    std::string secureBase() const { return "https://127.0.0.1:" + std::to_string(server.port()); }

    // Sets the answer for e-mails sent from now on, replacing the earlier one, so a test can let
    // one attempt fail and the next succeed. Reads use GET on the same path and are not affected.
    void emailAnswers(int status)
    {
        server.on("POST", zohoRelayPath,
                  zohoRelayAnswer(status, status == 200 ? Json{{"code", 0}, {"message", "Your estimate has been sent."}}
                                                        : Json{{"code", 1}, {"message", "Zoho could not send it."}}));
    }
    // Call this between filling a message and sending it to make the quote differ from what the
    // form was filled from.
    void setQuoteTotal(std::string total)
    {
        const std::lock_guard lock(mutex);
        quoteTotal = std::move(total);
    }

    // Stands in for Zoho's read side. The relay has one path for all reads, and the record wanted
    // is named in the query item "path", so the choice is made on that value and not on the
    // request's own path.
    Answer zohoRead(const ReceivedRequest& request)
    {
        std::string path;
        for (const auto& [name, value] : request.queryItems())
            if (name == "path") path = value;
        // Held until the answer is built, because the quote and invoice bodies below read totals
        // that the test may be changing.
        const std::lock_guard lock(mutex);
        // The facts match messageQuote(): total 1250, USD, expiring 2027-01-31. Unless a test
        // changes the total, the read made on sending finds the quote unchanged.
        if (path == "estimates/4100") {
            return zohoRelayAnswer(200, Json{{"code", 0},
                                             {"estimate",
                                              {{"estimate_id", "4100"},
                                               {"estimate_number", "QT-1"},
                                               {"customer_id", "900"},
                                               {"customer_name", "Ada Moss"},
                                               {"total", Json::parse(quoteTotal)},
                                               {"currency_code", "USD"},
                                               {"expiry_date", "2027-01-31"},
                                               {"status", "sent"}}}});
        }
        // The total is fixed and the balance comes from the test, so the amount due can change
        // while the rest of the invoice stays the same.
        if (path == "invoices/5200") {
            return zohoRelayAnswer(200, Json{{"code", 0},
                                             {"invoice",
                                              {{"invoice_id", "5200"},
                                               {"invoice_number", "INV-7"},
                                               {"customer_id", "900"},
                                               {"customer_name", "Ada Moss"},
                                               {"status", "sent"},
                                               {"date", "2026-12-01"},
                                               {"due_date", "2026-12-31"},
                                               {"total", Json::parse("1250.00")},
                                               {"balance", Json::parse(invoiceBalance)},
                                               {"currency_code", "USD"}}}});
        }
        if (path == "contacts/900") {
            return zohoRelayAnswer(200, Json{{"code", 0},
                                             {"contact",
                                              {{"contact_id", "900"},
                                               {"contact_name", "Ada Moss"},
                                               {"first_name", "Ada"},
                                               {"email", "Ada@Example.com"},
                                               {"mobile", "617 555 0134"}}}});
        }
        // A record not scripted above is answered as not found, so a read of the wrong id surfaces
        // as an error and not as an empty record.
        return zohoRelayAnswer(404, Json{{"code", 1002}, {"message", "Not found."}});
    }

    // What went to an endpoint, in order.
    std::vector<ReceivedRequest> to(const std::string& method, const std::string& path) const
    {
        std::vector<ReceivedRequest> matching;
        for (const ReceivedRequest& request : server.requests())
            if (request.method == method && request.path == path) matching.push_back(request);
        return matching;
    }
    std::vector<Json> texts() const
    {
        std::vector<Json> bodies;
        for (const ReceivedRequest& request : to("POST", textsPath)) bodies.push_back(request.json());
        return bodies;
    }
    // Counts attempts and not successes: an e-mail answered with 400 or 502 is included. The
    // document concerned is named in the request body, not in the path.
    std::size_t emails() const { return to("POST", zohoRelayPath).size(); }

    // Runs the event loop until the model's idle() completes, so answers and signals arrive while
    // the test waits.
    void idle() { QCoro::waitFor(model.idle()); }
    // Opens a message and waits for it to be filled.
    const MessageForm& opened(const MessageTarget& target, MessageChannel channel)
    {
        model.open(target, channel);
        idle();
        return *model.form();
    }
    // Returns when the attempt has come to rest, whatever its result: the form is gone after a
    // success, and still there with an error or a question otherwise.
    void sendAndSettle()
    {
        model.send();
        idle();
    }
};

// Carries the same number, total, currency and expiry date as the scripted estimate. It is also
// the value the tests expect back from messageSent.
MessageTarget messageQuote()
{
    return MessageTarget::quote("4100", "QT-1", "Ada Moss", Decimal::parse("1250"), "USD", "2027-01-31");
}

// Read in binary mode so that line endings are not translated and the comparison is byte for byte.
// A file that cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

// Each test that sends builds its own MessageRelay, with its own server, folder and clock, so log
// entries and sent texts never carry over from one test or data row to the next. Qt Test finds the
// tests as private slots and runs a slot ending in _data first to supply the rows of its namesake.
class CustomerMessageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aQuoteTextGoesOutOnceWithARenewedLink();
    void aRepeatWithinTenMinutesAsksFirst();
    void anEmailsOutcomeSettlesItsLogEntry_data();
    void anEmailsOutcomeSettlesItsLogEntry();
    void aRecordChangedSinceTheFillIsNotSent_data();
    void aRecordChangedSinceTheFillIsNotSent();
    void aLinkThatCannotBeRenewedIsTakenOut();
    void anInvoiceWhoseBalanceChangedAsksForACheck();
    void anUnreadableLogRefusesSendingAndIsLeftInPlace();
    void demoDataOpensAndSendsNothing();
    void aMessageOpenedWhileAnotherWasSendingKeepsWhatWasTyped();
    void historyListsNewestFirstInWords();
    void theApplicationOpensMessagesOnlyWhereTheyCanBeSent();
    void theSheetFollowsTheForm();
    void idleGivesUpOnAMessageNoTaskHolds();
};

// Follows one text from the filled form through the request and the status to the log, with a link
// that must differ between filling and sending.
void CustomerMessageTests::aQuoteTextGoesOutOnceWithARenewedLink()
{
    MessageRelay relay;
    const MessageForm& form = relay.opened(messageQuote(), MessageChannel::text);
    QVERIFY(!form.loading);
    QCOMPARE(form.to, std::string("(617) 555-0134"));
    const std::string first = relay.secureBase() + "/watch/document/pdf-1";
    // Opening the message has already asked for one link, which is both kept in its own field and
    // written into the body.
    QCOMPARE(form.pdfLink, std::optional<std::string>(first));
    QVERIFY(form.body.find(" View the PDF: " + first) != std::string::npos);
    QVERIFY(!form.error);
    // The recipient is retyped in another spelling of the same number to show that sending
    // normalises it. A nullopt leaves that field as it was, so subject and body stay.
    relay.model.update("617 555 0134", std::nullopt, std::nullopt);

    relay.sendAndSettle();

    // One text, to the normalised number, with a link made just now in place of the first one.
    const std::vector<Json> texts = relay.texts();
    QCOMPARE(texts.size(), std::size_t{1});
    QCOMPARE(texts[0]["to"].get<std::string>(), std::string("+16175550134"));
    const std::string message = texts[0]["message"].get<std::string>();
    // Sending asked for the second link of this relay. The body must hold pdf-2 and no trace of
    // pdf-1, so the recipient never gets the older copy.
    const std::string renewed = relay.secureBase() + "/watch/document/pdf-2";
    QVERIFY2(message.find(renewed) != std::string::npos, message.c_str());
    QVERIFY(message.find(first) == std::string::npos);
    // A confirmed send closes the message, which is why the reference taken above is not used from
    // here on.
    QVERIFY(!relay.model.form());
    QCOMPARE(relay.statuses, std::vector<std::string>{"Quote QT-1 texted to (617) 555-0134"});
    QCOMPARE(relay.sent, std::vector<MessageTarget>{messageQuote()});
    QCOMPARE(relay.model.senderNumber(), std::optional<std::string>("+16175550100"));

    // The log holds one confirmed entry, dated to the whole second, in the model and on disk.
    QCOMPARE(relay.model.log().size(), std::size_t{1});
    const SentMessage& entry = relay.model.log().front();
    QCOMPARE(entry.target, std::string("quote:4100"));
    QCOMPARE(entry.to, std::string("+16175550134"));
    QVERIFY(entry.confirmed);
    // The clock may stand at a fraction of a second, but the entry does not keep it. Without the
    // floor this comparison would depend on where the clock starts.
    QCOMPARE(entry.at.referenceSeconds, std::floor(relay.clock.now().referenceSeconds));
    // A fresh store reads the file again, so equality here shows that the entry reached the disk
    // and survives the round trip unchanged.
    QCOMPARE(MessageLogStore{relay.storage()}.load("100", ZohoRegion::us), relay.model.log());
}

void CustomerMessageTests::aRepeatWithinTenMinutesAsksFirst()
{
    MessageRelay relay;
    relay.opened(messageQuote(), MessageChannel::text);
    relay.sendAndSettle();
    QCOMPARE(relay.texts().size(), std::size_t{1});

    // 150 seconds is two and a half minutes, which the warning words as 3 minutes, and it is well
    // inside the ten-minute window.
    relay.clock.advance(std::chrono::seconds(150));
    relay.opened(messageQuote(), MessageChannel::text);
    // No wait follows, because the question is already on the form when send() returns; nothing
    // has been sent at this point.
    relay.model.send();
    const std::string warning =
        "You sent this to (617) 555-0134 3 minutes ago. Choose Send again to send it once more.";
    QCOMPARE(relay.model.form()->confirm, std::optional<std::string>(warning));
    QVERIFY(!relay.model.form()->sending);
    // An edit drops the warning, so the next press asks again; the press after that sends.
    relay.model.update(std::nullopt, std::nullopt, relay.model.form()->body + " Thanks!");
    QVERIFY(!relay.model.form()->confirm);
    relay.model.send();
    QCOMPARE(relay.model.form()->confirm, std::optional<std::string>(warning));
    // The question still stands from the press before, so this press counts as the answer and the
    // second text goes out.
    relay.sendAndSettle();
    QVERIFY(!relay.model.form());
    QCOMPARE(relay.texts().size(), std::size_t{2});
    QCOMPARE(relay.model.log().size(), std::size_t{2});

    // Past the window a confirmed message is sent again without a question.
    relay.clock.advance(std::chrono::seconds(601));
    relay.opened(messageQuote(), MessageChannel::text);
    relay.sendAndSettle();
    QVERIFY(!relay.model.form());
    QCOMPARE(relay.texts().size(), std::size_t{3});
}

// A 400 is a clear refusal, so nothing was sent and no entry may remain. With 408 and 502 the
// e-mail may have gone out before the answer failed, so the entry is kept.
void CustomerMessageTests::anEmailsOutcomeSettlesItsLogEntry_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("kept");
    QTest::newRow("refused-400") << 400 << false;
    QTest::newRow("timed-out-408") << 408 << true;
    QTest::newRow("bad-gateway-502") << 502 << true;
}

void CustomerMessageTests::anEmailsOutcomeSettlesItsLogEntry()
{
    QFETCH(int, status);
    QFETCH(bool, kept);
    MessageRelay relay;
    relay.emailAnswers(status);
    const MessageForm& form = relay.opened(messageQuote(), MessageChannel::email);
    QCOMPARE(form.to, std::string("Ada@Example.com"));
    QCOMPARE(form.subject, std::string("Quote QT-1 from Harbor Kitchens"));

    relay.sendAndSettle();
    QCOMPARE(relay.emails(), std::size_t{1});
    // After a failure the form stays open with an error and is no longer marked as sending, so the
    // user can try again. No status is reported either.
    QVERIFY(relay.model.form());
    QVERIFY(!relay.model.form()->sending);
    QVERIFY(relay.model.form()->error);
    QVERIFY(relay.statuses.empty());
    // Compared with the model's log before the cases part, because memory and disk must agree
    // whether the entry was kept or removed.
    const std::vector<SentMessage> stored = MessageLogStore{relay.storage()}.load("100", ZohoRegion::us);
    QCOMPARE(stored, relay.model.log());
    if (!kept) {
        QVERIFY(stored.empty());
        return;
    }
    // Perhaps sent: the entry stays unconfirmed, the history says so, and the next send asks first.
    QVERIFY(relay.model.form()->error->starts_with(CustomerMessages::booksEmailUncertain));
    QCOMPARE(stored.size(), std::size_t{1});
    QVERIFY(!stored.front().confirmed);
    const std::vector<SentMessage> history = relay.model.history("quote:4100");
    QCOMPARE(history.size(), std::size_t{1});
    QCOMPARE(CustomerMessageModel::describe(history.front(), relay.clock.now()),
             std::string("Emailed to ada@example.com \u00B7 just now \u00B7 not confirmed, may not have arrived"));
    // Two hours is far past the ten-minute window, yet the question still comes: an unconfirmed
    // entry does not stop asking with age as a confirmed one does.
    relay.clock.advance(std::chrono::hours(2));
    relay.model.send();
    QCOMPARE(relay.model.form()->confirm,
             std::optional<std::string>("An earlier email to ada@example.com was not confirmed and may have arrived. "
                                        "Check the history in Zoho Books, then choose Send again to send another."));
    // Still the one e-mail from before, so asking the question sent nothing.
    QCOMPARE(relay.emails(), std::size_t{1});
    relay.emailAnswers(200);
    relay.sendAndSettle();
    QCOMPARE(relay.emails(), std::size_t{2});
    QVERIFY(!relay.model.form());
    // The retry adds an entry of its own and does not replace the uncertain one. New entries go at
    // the end, so back() is the confirmed retry.
    QCOMPARE(relay.model.log().size(), std::size_t{2});
    QVERIFY(relay.model.log().back().confirmed);
}

// The channel is carried as an int and cast back in the test. The note is the sentence expected in
// the error only for a text, since a text carries a link that has to be made anew while an e-mail
// has the PDF attached.
void CustomerMessageTests::aRecordChangedSinceTheFillIsNotSent_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("note");
    QTest::newRow("email") << static_cast<int>(MessageChannel::email) << QString();
    QTest::newRow("text-relinked") << static_cast<int>(MessageChannel::text)
                                   << QStringLiteral("The message now has a new link to the PDF as it is now. ");
}

void CustomerMessageTests::aRecordChangedSinceTheFillIsNotSent()
{
    QFETCH(int, channel);
    QFETCH(QString, note);
    MessageRelay relay;
    relay.opened(messageQuote(), static_cast<MessageChannel>(channel));
    // The form was filled at 1250 and the quote now says 1300, so the read made on sending finds a
    // difference and must stop before anything leaves.
    relay.setQuoteTotal("1300.00");
    relay.sendAndSettle();

    QVERIFY(relay.model.form());
    QCOMPARE(relay.model.form()->error,
             std::optional<std::string>("Quote QT-1 changed in Zoho Books since this message was filled in (its "
                                        "customer, number, total, currency or expiry date). " +
                                        note.toStdString() + "Check the recipient and message, then send again."));
    // The basis joins customer, number, total, currency and expiry date. It already holds 1300
    // after the refused send, which is what lets the next press go through.
    QCOMPARE(relay.model.form()->quoteBasis, std::optional<std::string>("900|QT-1|1300|USD|2027-01-31"));
    QVERIFY(relay.texts().empty());
    QCOMPARE(relay.emails(), std::size_t{0});
    QVERIFY(relay.model.log().empty());
    // Not even an empty log file may appear, so a send stopped by this check leaves no trace on
    // disk.
    QVERIFY(!std::filesystem::exists(relay.logFile()));
    if (!note.isEmpty()) {
        const std::string renewed = relay.secureBase() + "/watch/document/pdf-2";
        QCOMPARE(relay.model.form()->pdfLink, std::optional<std::string>(renewed));
        QVERIFY(relay.model.form()->body.find(renewed) != std::string::npos);
    }
    // The fresh facts are the form's now: the next press sends.
    relay.sendAndSettle();
    QVERIFY(!relay.model.form());
    // Each row uses one channel, so the sum of both counts must be one: the message went out once,
    // and not on the other channel as well.
    QCOMPARE(relay.texts().size() + relay.emails(), std::size_t{1});
}

void CustomerMessageTests::aLinkThatCannotBeRenewedIsTakenOut()
{
    MessageRelay relay;
    // Set before the message is opened, so the link for the fill is still good and the one for the
    // send is the first to be refused.
    relay.goodLinks = 1;
    const std::string first = relay.secureBase() + "/watch/document/pdf-1";
    relay.opened(messageQuote(), MessageChannel::text);
    QCOMPARE(relay.model.form()->pdfLink, std::optional<std::string>(first));
    relay.sendAndSettle();

    // Taken after the send, which has changed the form in place by adding the error and removing
    // the link.
    const MessageForm& form = *relay.model.form();
    QCOMPARE(form.error,
             std::optional<std::string>("Nothing was sent: a link to the quote PDF as it is now couldn't be made, so "
                                        "the old link was taken out of the message. The Planwright returned a link to "
                                        "the PDF that Tarnel could not read. Try again. Send again to text it without "
                                        "a link, or close and try again later."));
    QVERIFY(!form.pdfLink);
    // The words introducing the link must go along with the address, or the text would point the
    // customer to nothing.
    QVERIFY(form.body.find("View the PDF") == std::string::npos);
    QVERIFY(form.body.find(first) == std::string::npos);
    QVERIFY(relay.texts().empty());
    QVERIFY(relay.model.log().empty());

    // Without a link the text goes out as it stands, and no link is asked for.
    relay.sendAndSettle();
    QVERIFY(!relay.model.form());
    QCOMPARE(relay.texts().size(), std::size_t{1});
    // One request came from the fill and one from the failed renewal. The second send adds none,
    // because the message no longer has a link to renew.
    QCOMPARE(relay.to("POST", documentLinksPath).size(), std::size_t{2});
}

// The invoice counterpart of the changed-quote test. The balance is the changed fact here, as
// happens when the customer pays between the filling and the sending.
void CustomerMessageTests::anInvoiceWhoseBalanceChangedAsksForACheck()
{
    MessageRelay relay;
    const MessageTarget invoice = MessageTarget::document(DocumentKind::invoices, "5200", "INV-7");
    const MessageForm& form = relay.opened(invoice, MessageChannel::email);
    // On failure the form's own error is printed, which tells why the invoice could not be filled.
    QVERIFY2(!form.error, form.error.value_or("").c_str());
    QCOMPARE(form.to, std::string("Ada@Example.com"));
    QCOMPARE(form.subject, std::string("Invoice INV-7 from Harbor Kitchens"));
    QCOMPARE(relay.model.property("note").toString(),
             QStringLiteral("Zoho Books emails it with the invoice PDF attached and marks the invoice sent."));

    {
        // The scope ends the lock before the send. Holding it longer would block the server's
        // answer, which needs the same mutex, while the test waits for that answer.
        const std::lock_guard lock(relay.mutex);
        relay.invoiceBalance = "0.00";
    }
    relay.sendAndSettle();
    QCOMPARE(relay.model.form()->error,
             std::optional<std::string>("Invoice INV-7 changed in Zoho since this message was filled in (its customer, "
                                        "number, total, currency, amount due or due date). Check the recipient and "
                                        "message, then send again."));
    QCOMPARE(relay.emails(), std::size_t{0});

    // The first press moved the form to the new balance, so this one finds nothing changed and
    // sends.
    relay.sendAndSettle();
    QVERIFY(!relay.model.form());
    const std::vector<ReceivedRequest> emails = relay.to("POST", zohoRelayPath);
    QCOMPARE(emails.size(), std::size_t{1});
    // The relay's path is the same for all e-mails; the Zoho path in the body is what shows that
    // the right invoice was asked to be sent.
    QCOMPARE(emails[0].json().value("path", std::string()), std::string("invoices/5200/email"));
    QCOMPARE(relay.statuses, std::vector<std::string>{"Invoice INV-7 emailed to ada@example.com"});
    QCOMPARE(relay.model.history("invoices:5200").size(), std::size_t{1});
}

void CustomerMessageTests::anUnreadableLogRefusesSendingAndIsLeftInPlace()
{
    MessageRelay relay;
    std::filesystem::create_directories(relay.storage());
    // Valid JSON under the right organization key, but the entry has a target and none of its
    // other fields. Being unreadable is therefore about the entries too, not just the syntax.
    const std::string broken = R"({"com:100": [{"target": "quote:4100"}]})";
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before configure() reads it.
    std::ofstream(relay.logFile()) << broken;
    // The constructor configured the model when no file existed yet; configuring again makes it
    // load the broken one.
    relay.model.configure(relay.zoho, messageShop, ZohoRegion::us);
    QVERIFY(relay.model.log().empty());
    // Opening still works with an unreadable log. The refusal comes on sending, since a send that
    // cannot be logged could later be repeated without a question.
    relay.opened(messageQuote(), MessageChannel::email);

    relay.sendAndSettle();
    QCOMPARE(relay.model.form()->error, std::optional<std::string>(MessageLogStore::unreadable));
    QCOMPARE(relay.emails(), std::size_t{0});
    // Byte for byte as written: saving over the file would have destroyed entries that might still
    // be recovered.
    QCOMPARE(fileText(relay.logFile()), broken);
}

void CustomerMessageTests::demoDataOpensAndSendsNothing()
{
    MessageRelay relay;
    relay.model.useDemo();
    QCOMPARE(relay.model.unavailableReason(),
             std::optional<std::string>("Sending to customers is not available with demo data."));
    QCOMPARE(relay.model.property("unavailableReason").toString(),
             QStringLiteral("Sending to customers is not available with demo data."));
    // open() is called directly because it leaves no form here, and opened() would dereference
    // one.
    relay.model.open(messageQuote(), MessageChannel::text);
    relay.model.send();
    QVERIFY(!relay.model.form());
    // One status for two calls: open() reports the refusal, and send() without a form stays
    // silent.
    QCOMPARE(relay.statuses, std::vector<std::string>{"Sending to customers is not available with demo data."});
    // Covers reads as well as sends, so demo mode asks the server for nothing at all.
    QVERIFY(relay.server.requests().empty());

    // Without a connection the sign-in is asked for; a configuration ends demo mode.
    relay.model.reset();
    QCOMPARE(relay.model.unavailableReason(),
             std::optional<std::string>("Sign in to Brimmoral in Settings to send documents."));
    relay.model.configure(relay.zoho, messageShop, ZohoRegion::us);
    QVERIFY(!relay.model.isDemo());
    QVERIFY(!relay.model.unavailableReason());
    // The property gives QML an empty string where the C++ accessor gives nullopt.
    QVERIFY(relay.model.property("unavailableReason").toString().isEmpty());
}

void CustomerMessageTests::aMessageOpenedWhileAnotherWasSendingKeepsWhatWasTyped()
{
    MessageRelay relay;
    // Holds back the answer to the e-mail, which keeps the first message in flight for as long as
    // the test needs.
    const auto gate = std::make_shared<Gate>();
    Answer held = zohoRelayAnswer(200, Json{{"code", 0}, {"message", "Your estimate has been sent."}});
    held.holdUntil = gate;
    relay.server.on("POST", zohoRelayPath, held);
    relay.opened(messageQuote(), MessageChannel::email);
    relay.model.send();
    QVERIFY(relay.model.form()->sending);
    // Waits until the request has reached the server. Closing the message before that would test a
    // send that had not yet gone out.
    QTRY_VERIFY_WITH_TIMEOUT(gate->reached(), 10000);

    // The sending message is closed and another one opened and typed into while the e-mail is out.
    relay.model.close();
    relay.model.open(MessageTarget::quote("4100", "QT-1", "Ada Moss", std::nullopt, "USD", ""), MessageChannel::text);
    // Polls the form here and leaves idle() for after the gate is opened, since the e-mail is
    // still being held at this point.
    QTRY_VERIFY(relay.model.form() && !relay.model.form()->loading);
    relay.model.update(std::nullopt, std::nullopt, std::string("Typed while the email went out"));
    // Both messages are about the same quote, so the target cannot tell them apart; the id can.
    const QUuid typed = relay.model.form()->id;

    // The e-mail now finishes although its form is gone. It must still be reported and confirmed
    // in the log, without closing or changing the message that has taken its place.
    gate->open();
    relay.idle();
    QVERIFY(relay.model.form());
    QCOMPARE(relay.model.form()->id, typed);
    QCOMPARE(relay.model.form()->body, std::string("Typed while the email went out"));
    QCOMPARE(relay.statuses, std::vector<std::string>{"Quote QT-1 emailed to ada@example.com"});
    QCOMPARE(relay.sent.size(), std::size_t{1});
    QVERIFY(relay.model.log().back().confirmed);
}

// Checks the wording of single entries first, without a relay, and then which entries the history
// returns and in what order.
void CustomerMessageTests::historyListsNewestFirstInWords()
{
    const Date sent = Date::fromReferenceSeconds(820'000'000);
    const SentMessage text{"invoices:5200", MessageChannel::text, "+16175550134", sent, true};
    const SentMessage email{"invoices:5200", MessageChannel::email, "a@example.com,b@example.com", sent, false};
    struct Case {
        const char* name;
        SentMessage message;
        double after;
        std::string line;
    };
    // The expected date is formatted by the same skeleton function the lines are compared with, so
    // the test holds in any locale. It must not be empty, or the comparison would say little about
    // the date.
    const std::string when = skeletonText(sent, "MMMdjmm");
    QVERIFY(!when.empty());
    // The rows sit on both sides of the limit: 59 seconds is "just now" and 60 shows the date. A
    // time 30 seconds in the future, as after a clock correction, also counts as just now, and
    // several addresses are listed with a space after the comma.
    for (const Case& each : {Case{"text-59s", text, 59, "Texted to (617) 555-0134 \u00B7 just now"},
                             Case{"text-60s", text, 60, "Texted to (617) 555-0134 \u00B7 " + when},
                             Case{"future", text, -30, "Texted to (617) 555-0134 \u00B7 just now"},
                             Case{"email-unconfirmed", email, 3600,
                                  "Emailed to a@example.com, b@example.com \u00B7 " + when +
                                      " \u00B7 not confirmed, may not have arrived"}}) {
        QVERIFY2(CustomerMessageModel::describe(each.message, sent.advanced(each.after)) == each.line, each.name);
    }

    // The log of the configured organization only, one target's entries newest first.
    MessageRelay relay;
    SentMessage later = text;
    later.at = sent.advanced(120);
    SentMessage other = text;
    other.target = "quote:4100";
    // Saved oldest first, so the history has to turn the order round. The entry for quote:4100
    // shows that other targets are left out.
    MessageLogStore{relay.storage()}.save({text, later, other}, "100", ZohoRegion::us);
    // Has the same target as the entries above but belongs to organization 200, so it would show
    // up if the organizations were mixed. Saving it must also leave the entries of 100 in place.
    MessageLogStore{relay.storage()}.save({email}, "200", ZohoRegion::us);
    // The log is read on configuring, so entries written behind the model's back are seen only
    // after this call.
    relay.model.configure(relay.zoho, messageShop, ZohoRegion::us);
    QCOMPARE(relay.model.history("invoices:5200"), (std::vector<SentMessage>{later, text}));
    QVERIFY(relay.model.history("invoices:9").empty());
}

void CustomerMessageTests::theApplicationOpensMessagesOnlyWhereTheyCanBeSent()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    CustomerMessageModel& messages = *model.messaging().property("messages").value<CustomerMessageModel*>();
    // The property that QML reads and the C++ accessor must give the same object, or the sheet
    // would show a different model from the one the application opens messages in.
    QCOMPARE(&messages, &model.messaging().messages());
    QCOMPARE(messages.unavailableReason(),
             std::optional<std::string>("Sign in to Brimmoral in Settings to send documents."));

    // Outside a document mode nothing is selected to send; an unknown payment link opens nothing.
    model.messaging().messageSelectedDocument(QStringLiteral("email"));
    QCOMPARE(model.toast().text(), std::optional<std::string>("Select a document with a PDF to send."));
    model.messaging().openPaymentLinkMessage(QStringLiteral("L-404"), QStringLiteral("text"));
    QVERIFY(!messages.form());

    // With demo data the message model refuses, through the toast, and opens no sheet.
    model.useDemo();
    QVERIFY(messages.isDemo());
    DocumentRecord invoice;
    invoice.kind = DocumentKind::invoices;
    invoice.id = "5200";
    invoice.number = "INV-7";
    model.messaging().messageDocument(invoice, MessageChannel::text);
    QVERIFY(!messages.form());
    QCOMPARE(model.toast().text(), std::optional<std::string>("Sending to customers is not available with demo data."));
    // Out of demo mode a kind without a PDF is never offered; one with a PDF asks for the sign-in.
    model.resetWork();
    QVERIFY(!messages.isDemo());
    DocumentRecord package = invoice;
    package.kind = DocumentKind::packages;
    model.messaging().messageDocument(package, MessageChannel::email);
    // The toast still shows the text from the demo refusal. The package raised none of its own,
    // and a sign-in message here would mean it had been passed on to the message model.
    QCOMPARE(model.toast().text(), std::optional<std::string>("Sending to customers is not available with demo data."));
    model.messaging().messageDocument(invoice, MessageChannel::email);
    QCOMPARE(model.toast().text(), std::optional<std::string>("Sign in to Brimmoral in Settings to send documents."));
}

void CustomerMessageTests::theSheetFollowsTheForm()
{
    // Set before any QML is loaded, so that a warning while the sheet is created fails the test as
    // well.
    failOnQmlWarnings();
    MessageRelay relay;
    QTemporaryDir folder;
    // Declared after the relay and therefore destroyed before it, so the sheet's bindings never
    // outlive the model they read.
    TarnelWindow view;
    showStillTheme(*view.engine(), ThemeScheme::light);
    // The sample's root has messageModel as a required property, so the value must be set before
    // the QML is loaded.
    view.setInitialProperties({{QStringLiteral("messageModel"), QVariant::fromValue(&relay.model)}});
    QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("MessageSample.qml")),
                          "import QtQuick\nimport Tarnel\n"
                          "Rectangle { id: root; required property CustomerMessageModel messageModel; width: 640; "
                          "height: 720\n  color: Theme.colors.background\n"
                          "  MessageSheet { objectName: \"messageSheet\"; messages: root.messageModel } }\n"));
    // Looks the item up again on each call by its objectName, so the tests depend on those names
    // in the sheet and not on its layout.
    const auto item = [&](const char* name) { return findNamedItem(view.contentItem(), QLatin1String(name)); };
    QQuickItem* sheet = item("messageSheet");
    QVERIFY(sheet && !sheet->isVisible());

    // Draws the current state in both themes and checks each picture for faint texts. The picture
    // is saved before that check, so it is there to look at when the check fails.
    const auto draw = [&](const QString& name) {
        QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/messages"));
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            showStillTheme(*view.engine(), scheme);
            // Without a new frame the grabbed picture could still show the previous theme.
            QVERIFY(waitForFrame(view));
            const QImage image = view.grabWindow();
            const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
            QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/messages/") + name + "-" + suffix + ".png"));
            const QStringList faint = faintTexts(view.contentItem(), image);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
        }
        // Back to light, because the counter's colours are compared later and must come from the
        // same theme.
        showStillTheme(*view.engine(), ThemeScheme::light);
    };

    // An e-mail: the subject row and a 220-high editor, no counter, the marking clause in the note.
    relay.opened(messageQuote(), MessageChannel::email);
    QTRY_VERIFY(sheet->isVisible());
    QCOMPARE(item("messageTitle")->property("text").toString(), QStringLiteral("Email quote QT-1"));
    QVERIFY(item("messageSubject")->isVisible());
    QVERIFY(!item("messageCounter")->isVisible());
    QCOMPARE(item("messageBody")->height(), 220.0);
    QCOMPARE(item("messageSend")->property("text").toString(), QStringLiteral("Send email"));
    QCOMPARE(item("messageNote")->property("text").toString(),
             QStringLiteral("Zoho Books emails it with the quote PDF attached and marks the quote sent."));
    draw(QStringLiteral("email"));

    // Typing reaches the model; Escape closes.
    QQuickItem* subject = item("messageSubject");
    clickCentre(view, *subject);
    QTRY_VERIFY(subject->hasActiveFocus());
    // The click may have put the cursor anywhere in the subject, so End makes sure the exclamation
    // mark lands after "Kitchens".
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClick(&view, '!');
    QCOMPARE(relay.model.form()->subject, std::string("Quote QT-1 from Harbor Kitchens!"));
    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!relay.model.form());
    QTRY_VERIFY(!sheet->isVisible());

    // A text: no subject, a 140-high editor and the counter, which turns to the warning colour past 1000.
    relay.opened(messageQuote(), MessageChannel::text);
    QTRY_VERIFY(sheet->isVisible());
    QVERIFY(!item("messageSubject")->isVisible());
    QCOMPARE(item("messageBody")->height(), 140.0);
    // No text has been answered yet, so the sender number is unknown and the settings item is
    // offered. After the first text it disappears and the note names the number.
    QVERIFY(item("messageSettings")->isVisible());
    QVERIFY(item("messageNote")
                ->property("text")
                .toString()
                .endsWith(QStringLiteral(
                    "Replies arrive in Zoho Voice. The link opens a copy of the PDF as it is now, for 30 days.")));
    const std::string link = *relay.model.form()->pdfLink;
    const QColor secondary = item("messageCounter")->property("color").value<QColor>();
    std::string body = " " + link;
    // Fills the message to exactly 1000 as the counter counts, in UTF-16 units: the letters and
    // the link take 998 and the emoji 2. Counting bytes would give 1002 and counting characters
    // 999, so the expected 1000 tells the three apart.
    relay.model.update(std::nullopt, std::nullopt, std::string(1000 - body.size() - 2, 'a') + "\U0001F600" + body);
    QCOMPARE(item("messageCounter")->property("text").toString(), QStringLiteral("1000 / 1000"));
    QCOMPARE(item("messageCounter")->property("color").value<QColor>(), secondary);
    // One more letter makes 1001, the first length over the limit, and is enough to change the
    // colour.
    relay.model.update(std::nullopt, std::nullopt, relay.model.form()->body + "b");
    QCOMPARE(item("messageCounter")->property("text").toString(), QStringLiteral("1001 / 1000"));
    QVERIFY(item("messageCounter")->property("color").value<QColor>() != secondary);
    // Too long, so the sheet shows an error and nothing is sent; the count of one text further
    // down would otherwise be two.
    relay.model.send();
    QVERIFY(item("messageError")->isVisible());
    draw(QStringLiteral("text-too-long"));

    // Ctrl+Return sends; the repeat warning turns the button to "Send again".
    relay.model.update(std::nullopt, std::nullopt, "Hi Ada, here is quote QT-1." + body);
    QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
    relay.idle();
    QVERIFY(!relay.model.form());
    QCOMPARE(relay.texts().size(), std::size_t{1});
    // The clock has not moved since the text went out, so sending again from the sheet falls
    // inside the repeat window.
    relay.opened(messageQuote(), MessageChannel::text);
    QTRY_VERIFY(sheet->isVisible());
    QVERIFY(!item("messageSettings")->isVisible());
    QVERIFY(
        item("messageNote")->property("text").toString().contains(QStringLiteral("number (617) 555-0100, through")));
    QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(item("messageConfirm")->isVisible());
    QCOMPARE(item("messageSend")->property("text").toString(), QStringLiteral("Send again"));
    draw(QStringLiteral("text-confirm"));
    // The point is ten by ten inside the button, mapped to the window because the click is
    // delivered there. Cancelling a message with an open question closes it without sending.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                      item("messageCancel")->mapToScene(QPointF(10, 10)).toPoint());
    QVERIFY(!relay.model.form());
}

// A message left sending by work no task holds any more: `idle()` looks again a bounded number of
// times and then returns, leaving the message as it is; once the message is at rest it returns at
// its first look.
void CustomerMessageTests::idleGivesUpOnAMessageNoTaskHolds()
{
    MessageRelay relay;
    relay.opened(messageQuote(), MessageChannel::email);
    QVERIFY(relay.model.form());
    // Checks the starting point: the fill's task is absent or finished and there is no send task.
    // The flag set next is then the one thing that makes the message look busy.
    QVERIFY(!relay.model.formTask_ || relay.model.formTask_->isFinished());
    QVERIFY(!relay.model.sendTask_);
    // Set directly on the model's form, since a real send would also start a task for idle() to
    // wait on.
    relay.model.form_->sending = true;

    relay.idle();
    QVERIFY(relay.model.form());
    QVERIFY(relay.model.form()->sending);
    // Giving up must not turn into sending: no e-mail went out while idle() was looking.
    QVERIFY(relay.to("POST", zohoRelayPath).empty());

    relay.model.form_->sending = false;
    relay.idle();
    QVERIFY(!relay.model.form()->sending);
    relay.model.close();
    // With the form closed there is nothing left to wait for, and idle() must return for that case
    // too.
    relay.idle();
    QVERIFY(!relay.model.form());
}

TARNEL_TEST_SUITE(CustomerMessageTests);

}  // namespace tarnel::testing

#include "CustomerMessageTests.moc"
