// The quote package model on the loopback Planwright playing the package endpoints and the Zoho
// relay's quote PDFs, with the offscreen platform's real clipboard.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "DemoSellers.h"

#include "SessionTestSupport.h"
#include "ViewHarness.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/packages/QuotePackageModel.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/session/QuotePackageService.h"
#include "core/common/Json.h"
#include "core/common/Text.h"
#include "core/refunds/QuoteSale.h"
#include "core/zoho/ZohoClient.h"
#include "support/CommandOutput.h"
#include "support/HeldClock.h"
#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>
#endif

#include <QAccessible>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QQuickItem>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// One path serves both directions: GET reads the package and POST makes the link. The gift card
// search adds "/gift-card" to it, so an exact match on this path leaves those requests out.
constexpr const char* combinedPath = "/api/tarnel/payment-links/combined";

// Total and date hang on the id alone: "4101" gives 300 on 2025-03-02, while any other id gives
// 800 on 2025-03-01. A third quote added to a test would therefore be a second 800 unless this is
// extended. The id is wrapped in std::string so that the text is compared, not the pointer.
DocumentRecord quote(const char* id, const char* number)
{
    DocumentRecord record;
    record.id = id;
    record.kind = DocumentKind::quotes;
    record.number = number;
    // The slash matters: the PDF test expects it as a hyphen in the suggested file name, "A-B
    // Kitchens".
    record.customer = "A/B Kitchens";
    record.customerID = "99";
    record.status = "sent";
    record.currency = "USD";
    record.date = std::string("2025-03-0") + (std::string(id) == "4101" ? "2" : "1");
    record.total = Decimal(std::string(id) == "4101" ? 300 : 800);
    return record;
}

// Quotes E1 (300) and E2 (800) of customer 99, the paid retainer R1 (500) and an unused payment 77 (50).
Answer packageAnswer(const Json& link = nullptr)
{
    // The amounts are chosen so that each deduction has one natural home: R1's 500 is more than
    // Q-1's 300 and fits only Q-2's 800, while payment 77's 50 fits Q-1.
    Json answer{{"configured", true},
                {"currency", "usd"},
                {"quotes", Json::array({Json{{"estimateId", "4101"}, {"number", "Q-1"}, {"total", 300}},
                                        Json{{"estimateId", "4102"}, {"number", "Q-2"}, {"total", 800}}})},
                {"deposits", Json::array({Json{{"retainerId", "R1"}, {"number", "RET-1"}, {"total", 500}, {"available", 500}}})},
                {"credits", Json::array({Json{{"kind", "payment"}, {"creditId", "77"}, {"total", 50}, {"available", 50}}})}};
    // Without a link the key is absent rather than null, which stands for a package that has no
    // link yet.
    if (!link.is_null()) answer["link"] = link;
    return Answer::json(200, writeJson(answer));
}

// The combined link the server makes for E1 250 (less payment 77, 50) and E2 300 (less R1, 500).
Json combinedLink()
{
    // The outer amount is the first quote's part, 300 - 50 = 250, as the link is recorded under
    // 4101. The combined amount is the sum of both parts, 250 + (800 - 500) = 550. Tests that
    // change one part have to change the combined sum too if it is to stay consistent.
    return Json{{"id", "L1"}, {"organizationId", "100"}, {"customerId", "99"}, {"estimateId", "4101"},
                {"estimateNumber", "Q-1"}, {"currency", "USD"}, {"amount", 250}, {"state", "open"},
                {"url", "https://squareup.com/pay/L1"},
                {"combined",
                 Json{{"amount", 550},
                      {"quotes", Json::array({Json{{"estimateId", "4101"}, {"estimateNumber", "Q-1"}, {"amount", 250},
                                                   {"credits", Json::array({Json{{"kind", "payment"}, {"creditId", "77"},
                                                                                 {"amount", 50}}})}},
                                              Json{{"estimateId", "4102"}, {"estimateNumber", "Q-2"}, {"amount", 300},
                                                   {"deposits", Json::array({Json{{"retainerId", "R1"}, {"amount", 500}}})}}})}}}};
}

// Builds a real PDF in memory whose pages read "Quote page 1", "Quote page 2" and so on, so a test
// can tell from the text which page of which quote landed where in a merged file.
std::string pdfOfPages(int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer before the buffer is read; the end
        // of the PDF is written only then, and reading earlier would give a cut file.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            // The writer starts on its first page, so a new page is asked for only from the second
            // on; otherwise each document would have one page too many.
            if (page > 0) writer.newPage();
            painter.drawText(200, 200, QStringLiteral("Quote page %1").arg(page + 1));
        }
    }
    return buffer.data().toStdString();
}

Answer pdfAnswer(const std::string& bytes) { return Answer::text(200, bytes, "application/pdf"); }

// A signed-in session against the loopback server with a package model on top. The tests drive the
// model directly, and the fixture records what comes out: status lines, suggested file names and,
// through the server, the requests sent. Time stands still at the clock's value, so names with a
// date in them can be compared exactly.
class PackageFixture : public SessionFixture {
public:
    // `withSellers`: the link asks the quotes' sellers (their payment links, as the loopback
    // Planwright lists them: none unless a test says otherwise) before it is made.
    explicit PackageFixture(bool withSellers = false) : clock(Date::fromUnixSeconds(1741089600))  // 2025-03-04 12:00 UTC
    {
        // The stored connection and the account answers are in place before start(), so the
        // starting session cannot ask the server for something it has no answer to yet.
        store(connection("stored"));
        answerAccount("sam@example.com", "100", "North Shop");
        server.on("POST", revokePath, Answer::json(200, "{}"));
        auto& model = start();
        QObject::connect(&model, &PlanwrightPaymentModel::status,
                         [this](const std::string& status) { statuses.push_back(status); });
        zoho = std::make_shared<ZohoClient>(model.zohoTransport(model.client()), Clock::system(), 0.0);
        Organization north;
        north.id = "100";
        north.name = "North Shop";
        model.configure(zoho, north, ZohoRegion::us);
        if (withSellers)
            server.on("GET", "/api/tarnel/payment-links", Answer::json(200, R"({"configured":true,"links":[]})"));
        // The last argument decides whether making a link first consults the session's own
        // sellers, which read the quotes' payment links, or the demo's. Tests without sellers can
        // therefore expect the POST straight after the press, with no reads before it.
        packages = std::make_unique<QuotePackageModel>(
            quotePackageService(model),
            [this](const PlaceRequest& request, std::function<void(std::optional<QString>)> chosen) {
                // Stands in for the save dialog: it notes the suggested name and answers within
                // the same call with `place`. A test must set `place` before it saves; left alone,
                // the answer is an empty optional.
                asked.push_back(request.name);
                chosen(place);
            },
            clock, withSellers ? sellers : demoSellers.sellers);
    }

    // Waits up to five seconds for the account, then also demands that the session has no setup
    // message. Tests check this first, since package requests go through the session's client.
    bool ready()
    {
        return QTest::qWaitFor([&] { return session->isAccountCurrent(); }, 5000) && !session->setupMessage();
    }

    // Lets every request of the package model end and its answer arrive.
    bool drained()
    {
        return QTest::qWaitFor([&] { return packages->isIdle(); }, 10000);
    }

    // A package of E1 and E2, read, with R1 and payment 77 ticked.
    bool readWithDeposits()
    {
        // The answer is registered before the second quote is ticked, because that tick is what
        // starts the read. A package begun with one quote has not read anything yet. The plan is
        // checked before the deposits are ticked, since they come from the answer.
        server.on("GET", combinedPath, packageAnswer());
        packages->beginPackage(quote("4101", "Q-1"), {quote("4101", "Q-1"), quote("4102", "Q-2")});
        packages->togglePackageQuote("4102");
        if (!drained() || !packages->package()->plan) return false;
        // A retainer is keyed by its bare id and a credit by its kind and id, "payment:77". The
        // size check afterwards proves that both ticks were taken, so a mistyped key makes the
        // helper return false.
        packages->togglePackageDeposit("R1");
        packages->togglePackageDeposit("payment:77");
        return packages->package()->deposits.size() == 2;
    }

    // Counts the requests for a link that reached the server, answered or not. It is the tests'
    // measure of "no second link": reads of the same path and gift card searches are left out.
    std::size_t posts() const
    {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            if (request.method == "POST" && request.path == combinedPath) ++count;
        return count;
    }

    // Asks for the link; its answer waits at the gate returned.
    std::shared_ptr<Gate> creatingHeld()
    {
        // The answer passes through hold() before it is registered, so that the registered one
        // waits at the gate. On return the model has been asked but not answered; opening the gate
        // lets the answer go. A test that needs the request to have arrived waits for
        // gate->reached() first.
        Answer held = Answer::json(200, writeJson(Json{{"link", combinedLink()}}));
        auto gate = hold(held);
        server.on("POST", combinedPath, held);
        packages->createPackageLink();
        return gate;
    }

    // Refers to the model's live draft and needs an open package, so it must not be called once
    // the sheet is closed. Copy the result to compare a state before with one after.
    const QuotePackageDraft& draft() const { return *packages->package(); }

    HeldClock clock;
    TemporaryFolder folder;
    std::shared_ptr<ZohoClient> zoho;
    // Without the session's: the demo's, which has no links to read.
    DemoSellers demoSellers;
    // Declared after the clock, the client and the demo sellers, so it is destroyed before them.
    std::unique_ptr<QuotePackageModel> packages;
    std::vector<std::string> statuses;
    std::vector<QString> asked;
    std::optional<QString> place;
};

}  // namespace

// The slots share no members: each builds its own fixture, so they can run alone or in any order.
// A new test has to be declared here under the private slots, which is where Qt Test finds what to
// run.
class QuotePackageModelTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aTickedDepositComesOffTheQuoteItFitsAndOneLinkIsMadeAndCopied();
    void aLostLinkAnswerRefusesAnotherUntilThePackageIsRead();
    void aLinkAnswerAfterASignInChangeLeavesTheSheetClosable();
    void thePlanStaysAsItIsWhileTheLinkIsMade();
    void anAmountWithMoreDigitsThanTheCurrencyIsNoAmount();
    void thePackagePDFIsTheSummaryThenEveryQuotesPages();
    void aQuoteAnsweredWithAnHTMLPageIsNamed();
    void theSheetFollowsTheDraftAndEscapeWaitsForTheLink();
    void everyButtonOfTheSheetCarriesItsHelpText();
    void onDemoDataNoQuoteIsCombinable();
    void aFoundGiftCardIsTickedAndListedAgainAfterARead();
    void anExistingLinkGivesThePlanItCharges();
    void aQuoteAnotherSaleTakesKeepsTheLinkUnmadeAndAMadeLinkSellsItsQuotes();
    void aMadeLinkSellsItsQuotesOnceTheSheetIsClosedAndAfterARestart();
    void theLinkWaitsForItsQuotesCheckoutsAndAnOpenLinkRefusesTheOtherStarts();
    void aLinkAnsweredInAnotherFormStillSellsItsQuotes();
};

namespace {

// The links the Planwright lists for Q-2: `link` under its own quote.
Answer linksOfQ2(Json link)
{
    // The link came by value, so the caller's stays under 4101. A combined link shows Q-2's own
    // part here, 300 of the 550; a link without a combined part keeps the amount the test gave it.
    link["estimateId"] = "4102";
    link["estimateNumber"] = "Q-2";
    if (link.contains("combined")) link["amount"] = 300;
    return Answer::json(200, writeJson(Json{{"configured", true}, {"links", Json::array({link})}}));
}

// The Planwright lists `link` under whichever quote is asked about; with `onceMade`, only after a
// combined link has been asked for.
void listEverywhere(PackageFixture& fixture, const Json& link, bool onceMade = false)
{
    // The answer is worked out at each request, so with `onceMade` the same registration answers
    // "none" before the POST and the link after it. The link is copied into the handler, while the
    // fixture is referred to for its count of posts.
    fixture.server.answerWith("GET", "/api/tarnel/payment-links", [&fixture, link, onceMade](const ReceivedRequest& request) {
        if (onceMade && fixture.posts() == 0)
            return Answer::json(200, R"({"configured":true,"links":[]})");
        // Each request starts from a fresh copy, so one quote's id and amount do not leak into the
        // next answer. Asked about 4102, the plain combined link comes back with that id and the
        // amount 300; asked about 4101, with 250.
        Json listed = link;
        for (const auto& [name, value] : request.queryItems())
            if (name == "estimateId") listed["estimateId"] = value;
        // Each quote's copy charges that quote's part.
        for (const Json& part : listed["combined"]["quotes"])
            if (part["estimateId"] == listed["estimateId"]) listed["amount"] = part["amount"];
        return Answer::json(200, writeJson(Json{{"configured", true}, {"links", Json::array({listed})}}));
    });
}

// What the quotes' sellers say of a start of `seller` for Q-2.
QString refusalOfQ2(PackageFixture& fixture, QuoteSale::Seller seller = QuoteSale::Seller::checkout)
{
    // No refusal becomes "(allowed)", so a test can compare one string in both cases and a failure
    // shows the words. Only an exchange passes a second argument that isn't empty.
    return QString::fromStdString(fixture.sellers.sale(quote("4102", "Q-2"))
                                      .refusal(seller, seller == QuoteSale::Seller::exchange ? "new" : "")
                                      .value_or("(allowed)"));
}

// Waits until the quotes' links have been read.
bool linksRead(PackageFixture& fixture, std::initializer_list<const char*> quoteIDs)
{
    // A quote counts as read as soon as the session has an entry for it, even when the answer
    // listed no links. That is what lets a test wait for "read, and there are none".
    return QTest::qWaitFor(
        [&] {
            return std::ranges::all_of(quoteIDs, [&](const char* id) { return fixture.session->quotes().contains(id); });
        },
        5000);
}

}  // namespace

// Once asked for, the link sells both quotes to the other starts; made, it is among each quote's links.
void QuotePackageModelTests::aQuoteAnotherSaleTakesKeepsTheLinkUnmadeAndAMadeLinkSellsItsQuotes()
{
    // Follows the refusal through its two sources: while the request is under way it comes from
    // the package model, and once the link is made it comes from the links recorded for each
    // quote.
    PackageFixture fixture(true);
    QVERIFY(fixture.ready());
    QVERIFY(fixture.readWithDeposits());
    // `onceMade` keeps the link out of the reads that follow. Listed from the start, it would
    // already sell the quotes and there would be nothing left to make.
    listEverywhere(fixture, combinedLink(), true);
    fixture.session->load("4101");
    fixture.session->load("4102");
    // With both quotes read beforehand, the press can post at once instead of waiting for their
    // links.
    QVERIFY(linksRead(fixture, {"4101", "4102"}));
    QVERIFY(!fixture.sellers.packageSells("4102"));
    // The gate stays shut over the next checks, so they see the time between the request and its
    // answer. 4103 is the control: it is in no package and must not be refused with the others.
    const auto gate = fixture.creatingHeld();
    QVERIFY(fixture.sellers.packageSells("4101") && fixture.sellers.packageSells("4102"));
    QVERIFY(!fixture.sellers.packageSells("4103"));
    QCOMPARE(refusalOfQ2(fixture),
             QStringLiteral("Q-2 is in the package's combined payment link, so it isn't checked out on its own as well."));
    gate->open();
    QVERIFY(fixture.drained());
    QCOMPARE(fixture.posts(), 1u);
    // Made, the link is among each of its quotes' links.
    QVERIFY(!fixture.sellers.packageSells("4102"));
    QCOMPARE(fixture.session->links("4102").size(), 1u);
    QVERIFY(fixture.session->links("4102").front().combined.has_value());
}

// A package's link sells its quotes from what the Planwright records, not from the sheet: closed,
// after a restart (a new session reading the quote's links) and whatever computer made it.
void QuotePackageModelTests::aMadeLinkSellsItsQuotesOnceTheSheetIsClosedAndAfterARestart()
{
    // Two fixtures play one shop before and after a restart. The second never opens a package, so
    // whatever refuses there can only come from the links it reads.
    PackageFixture fixture(true);
    QVERIFY(fixture.ready());
    QVERIFY(fixture.readWithDeposits());
    fixture.server.on("POST", combinedPath, Answer::json(200, writeJson(Json{{"link", combinedLink()}})));
    listEverywhere(fixture, combinedLink(), true);
    fixture.packages->createPackageLink();
    // The quotes' links were not read beforehand, so the POST follows their reads. Waiting for it
    // first keeps drained() from being asked before the link request has gone out.
    QTRY_COMPARE(fixture.posts(), 1u);
    QVERIFY(fixture.drained());
    fixture.packages->closePackage();
    // The amount named is the whole link's, $550.00, and not Q-2's part of 300, because that is
    // what the customer would pay through it.
    const QString refused = "Q-2 is in a package's combined payment link for $550.00 (open), so it isn't checked out "
                            "on Square Register as well. Cancel that link first, or take the payment through it.";
    QTRY_COMPARE(refusalOfQ2(fixture), refused);
    QVERIFY(refusalOfQ2(fixture, QuoteSale::Seller::exchange) != QStringLiteral("(allowed)"));

    PackageFixture restarted(true);
    QVERIFY(restarted.ready());
    // Replaces the empty list from the constructor before anything is read, so the first read of
    // Q-2 already shows the link.
    restarted.server.on("GET", "/api/tarnel/payment-links", linksOfQ2(combinedLink()));
    // Unread, the quote's links are waited for, and asking reads them.
    QCOMPARE(refusalOfQ2(restarted), QStringLiteral("Checking whether Q-2 already has a payment link…"));
    QVERIFY(restarted.sellers.refusal(quote("4102", "Q-2"), QuoteSale::Seller::checkout).has_value());
    QVERIFY(linksRead(restarted, {"4102"}));
    QCOMPARE(refusalOfQ2(restarted), refused);
    QVERIFY(refusalOfQ2(restarted, QuoteSale::Seller::exchange) != QStringLiteral("(allowed)"));
}

// One press of "Create payment link" on quotes whose links were never read waits for their reads,
// saying so, and then makes the link by itself; a quote's own open link refuses the other starts.
void QuotePackageModelTests::theLinkWaitsForItsQuotesCheckoutsAndAnOpenLinkRefusesTheOtherStarts()
{
    PackageFixture fixture(true);
    QVERIFY(fixture.ready());
    QVERIFY(fixture.readWithDeposits());
    // The quotes' first reads wait; the link made is listed afterwards.
    Answer held = Answer::json(200, R"({"configured":true,"links":[]})");
    // Holding the reads fixes the moment in between: the press has been taken, the message names
    // Q-1, the first quote of the package, and no POST has been sent. Opening the gate is all that
    // happens before the POST, with no second press.
    const auto reads = fixture.hold(held);
    fixture.server.on("GET", "/api/tarnel/payment-links", held);
    fixture.server.on("POST", combinedPath, Answer::json(200, writeJson(Json{{"link", combinedLink()}})));
    fixture.packages->createPackageLink();
    QCOMPARE(fixture.draft().message, std::optional<std::string>("Checking whether Q-1 already has a payment link…"));
    QCOMPARE(fixture.posts(), 0u);
    reads->open();
    QTRY_COMPARE(fixture.posts(), 1u);
    QVERIFY(fixture.drained());
    QCOMPARE(fixture.draft().message, std::nullopt);
    QVERIFY(fixture.draft().link.has_value());
    QCOMPARE(fixture.posts(), 1u);

    // The reads the made link asked for end first, so that the next read is the one listing Q-2's own link.
    QTRY_VERIFY(fixture.session->loadingQuotes().empty());
    // Without its combined part the link is an ordinary one of Q-2's own. 756 differs from the 300
    // and 550 used elsewhere, so the expected texts can only come from this read.
    Json own = combinedLink();
    own.erase("combined");
    own["amount"] = 756;
    fixture.server.on("GET", "/api/tarnel/payment-links", linksOfQ2(own));
    fixture.session->load("4102");
    QTRY_COMPARE(refusalOfQ2(fixture),
                 QStringLiteral("Q-2 has an open payment link for $756.00, so it isn't checked out on Square Register "
                                "as well. Cancel the link first, or take the payment through it."));
    QCOMPARE(refusalOfQ2(fixture, QuoteSale::Seller::exchange),
             QStringLiteral("Q-2 has an open payment link for $756.00, so an exchange onto it would charge the "
                            "customer twice. Cancel the link first, or take the payment through it."));
}

// A link the Planwright answers in another form (its quotes in another order, or other amounts) is
// not copied, but it exists: it sells every quote it or the plan names, and no second is made.
void QuotePackageModelTests::aLinkAnsweredInAnotherFormStillSellsItsQuotes()
{
    // The name serves only as the failure message, since both cases run through the same lines.
    struct Case {
        const char* name;
        Json link;
    };
    // The first case changes nothing but the order. The second is consistent in itself, 250 + 456
    // = 706, but charges Q-2 456 where the plan says 300. Either way the answer is a valid link
    // that is not the one asked for.
    Json reordered = combinedLink();
    std::swap(reordered["combined"]["quotes"][0], reordered["combined"]["quotes"][1]);
    Json otherAmounts = combinedLink();
    otherAmounts["combined"]["quotes"][1]["amount"] = 456;
    otherAmounts["combined"]["amount"] = 706;
    for (const Case& each : {Case{"its quotes in another order", reordered}, Case{"other amounts", otherAmounts}}) {
        PackageFixture fixture(true);
        QVERIFY(fixture.ready());
        QVERIFY(fixture.readWithDeposits());
        // Both quotes are read as having no links before the listing is switched below. The other
        // way round, the first press would be refused and nothing posted.
        fixture.session->load("4101");
        fixture.session->load("4102");
        QVERIFY(linksRead(fixture, {"4101", "4102"}));
        fixture.server.on("POST", combinedPath, Answer::json(200, writeJson(Json{{"link", each.link}})));
        // The Planwright lists the link it made under each quote.
        listEverywhere(fixture, each.link);
        fixture.packages->createPackageLink();
        QVERIFY2(QTest::qWaitFor([&] { return fixture.draft().message.has_value(); }, 5000), each.name);
        QVERIFY(fixture.drained());
        QCOMPARE(fixture.draft().message,
                 std::optional<std::string>("The Planwright answered with another payment link. Nothing was copied; "
                                            "refresh the package to see its quotes' links."));
        QVERIFY2(refusalOfQ2(fixture).startsWith("Q-2 is in a package's combined payment link"), each.name);
        QVERIFY2(fixture.sellers.sale(quote("4101", "Q-1")).refusal(QuoteSale::Seller::checkout).has_value(),
                 each.name);
        // A second press makes no second link.
        fixture.packages->createPackageLink();
        QVERIFY(fixture.drained());
        QCOMPARE(fixture.posts(), 1u);
        // The second press is stopped by the recorded link, and Q-1 is named because it comes
        // first in the package. The count of one just above shows that the refusal came before any
        // request.
        QVERIFY2(fixture.draft().message.value_or("").starts_with("Q-1 is in a package's combined payment link"),
                 fixture.draft().message.value_or("").c_str());
    }
}

// The plain path from ticks to clipboard. 500 from R1 goes to Q-2, leaving 800 - 500 = 300, and 50
// from payment 77 goes to Q-1, leaving 300 - 50 = 250. Those are the charges of combinedLink(), so
// the answer matches the plan and is copied.
void QuotePackageModelTests::aTickedDepositComesOffTheQuoteItFitsAndOneLinkIsMadeAndCopied()
{
    PackageFixture fixture;
    QVERIFY(fixture.ready());
    QVERIFY(fixture.readWithDeposits());
    const QuotePackagePlan& plan = *fixture.draft().plan;
    QCOMPARE(plan.deductions.at(0), (QuotePackageDeduction{"R1", "4102", 500}));
    QCOMPARE(plan.charge("4102"), Decimal(300));
    QCOMPARE(plan.charge("4101"), Decimal(250));
    QVERIFY(fixture.draft().problems().empty());

    fixture.server.on("POST", combinedPath, Answer::json(200, writeJson(Json{{"link", combinedLink()}})));
    fixture.packages->createPackageLink();
    // Set within the press itself, before any event is handled, so a second press in the same
    // moment already finds the link being made.
    QVERIFY(fixture.draft().isCreating);
    QVERIFY(fixture.drained());
    QCOMPARE(fixture.posts(), 1u);
    Json body;
    // Keeps the body of the last matching request; with exactly one POST checked above, it is that
    // one. The "payment:77" key is sent split into kind and creditId, and retainers travel in a
    // list of their own.
    for (const auto& request : fixture.server.requests())
        if (request.method == "POST" && request.path == combinedPath) body = request.json();
    QVERIFY(body["credits"] == Json::parse(R"([{"kind":"payment","creditId":"77","estimateId":"4101","amount":50}])"));
    QVERIFY(body["deposits"] == Json::parse(R"([{"retainerId":"R1","estimateId":"4102","amount":500}])"));
    QVERIFY(!fixture.draft().isCreating);
    QVERIFY(fixture.draft().link.has_value());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("https://squareup.com/pay/L1"));
    QCOMPARE(fixture.statuses.back(), std::string("Square link for quotes Q-1, Q-2 copied"));
    // The link is listed under both quotes.
    QCOMPARE(fixture.session->links("4102").size(), 1u);
}

// The server has the request but its answer breaks off, so the link may or may not exist. Until a
// fresh read settles that, a second press sends nothing and the message stays word for word the
// same.
void QuotePackageModelTests::aLostLinkAnswerRefusesAnotherUntilThePackageIsRead()
{
    PackageFixture fixture;
    QVERIFY(fixture.ready());
    QVERIFY(fixture.readWithDeposits());
    Answer cut = Answer::json(200, writeJson(Json{{"link", combinedLink()}}));
    cut.dropAfter = 3;
    fixture.server.on("POST", combinedPath, cut);
    fixture.packages->createPackageLink();
    QVERIFY(fixture.drained());
    QCOMPARE(fixture.posts(), 1u);
    const std::optional<std::string> uncertain = fixture.draft().message;
    QVERIFY(uncertain && uncertain->find("answer was lost") != std::string::npos);

    fixture.packages->createPackageLink();
    QVERIFY(fixture.drained());
    QCOMPARE(fixture.posts(), 1u);
    QCOMPARE(fixture.draft().message, uncertain);

    // The read shows the link the lost request made; with none, a new one may be asked for.
    fixture.server.on("GET", combinedPath, packageAnswer());
    // The answer read here carries no link, which is the proof needed to ask again. The count then
    // goes from one to two.
    fixture.packages->readPackage();
    QVERIFY(fixture.drained());
    fixture.packages->togglePackageDeposit("R1");
    fixture.server.on("POST", combinedPath, Answer::json(200, writeJson(Json{{"link", combinedLink()}})));
    fixture.packages->togglePackageDeposit("payment:77");
    fixture.packages->createPackageLink();
    QVERIFY(fixture.drained());
    QCOMPARE(fixture.posts(), 2u);
}

// The answer arrives when the sign-in it was asked under has ended. It must not become the draft's
// link or be recorded under the quotes, yet isCreating still has to go back to false, or the sheet
// could not be closed.
void QuotePackageModelTests::aLinkAnswerAfterASignInChangeLeavesTheSheetClosable()
{
    PackageFixture fixture;
    QVERIFY(fixture.ready());
    QVERIFY(fixture.readWithDeposits());
    const auto gate = fixture.creatingHeld();
    // Makes sure the request is at the server before the sign-out; otherwise the sign-out could
    // come first and the late answer would not be tested.
    QTRY_VERIFY(gate->reached());
    fixture.session->signedOut(std::nullopt);
    gate->open();
    QVERIFY(fixture.drained());
    QVERIFY(!fixture.draft().isCreating);
    QVERIFY(!fixture.draft().link);
    QVERIFY(fixture.session->links("4101").empty());
}

void QuotePackageModelTests::thePlanStaysAsItIsWhileTheLinkIsMade()
{
    PackageFixture fixture;
    QVERIFY(fixture.ready());
    QVERIFY(fixture.readWithDeposits());
    const auto gate = fixture.creatingHeld();
    QTRY_VERIFY(gate->reached());
    // A copy on purpose: draft() refers to the live draft, which would compare equal to itself
    // whatever the edits did.
    const QuotePackageDraft before = fixture.draft();
    // One edit of each kind: amount, tick, assignment, choice of quotes and order. All are ignored
    // while the link is made, so the answer is still compared with the plan that was sent, and
    // matches() holds at the end.
    fixture.packages->setPackageCharge("4101", "10");
    fixture.packages->togglePackageDeposit("R1");
    fixture.packages->assignPackageDeposit("payment:77", "4102");
    fixture.packages->togglePackageQuote("4102");
    fixture.packages->movePackageQuote("4102", -1);
    QCOMPARE(fixture.draft().plan, before.plan);
    QCOMPARE(fixture.draft().chosen, before.chosen);
    gate->open();
    QVERIFY(fixture.drained());
    QVERIFY(fixture.draft().link.has_value());
    QVERIFY(fixture.draft().plan->matches(*fixture.draft().link));
}

// US dollars have two decimals, so "100.005" is not rounded but counts as no amount. The typed
// text stays as it is for the field, while the plan charges 0 and the problem names the quote.
void QuotePackageModelTests::anAmountWithMoreDigitsThanTheCurrencyIsNoAmount()
{
    PackageFixture fixture;
    QVERIFY(fixture.ready());
    QVERIFY(fixture.readWithDeposits());
    fixture.packages->setPackageCharge("4101", "100.005");
    QCOMPARE(fixture.draft().chargeTexts.at("4101"), std::string("100.005"));
    QCOMPARE(fixture.draft().plan->charge("4101"), Decimal(0));
    QCOMPARE(fixture.draft().problems().front(), std::string("Enter an amount to collect for quote Q-1."));
    // A currency sign, a thousands comma and a single decimal are read: "$1,250.5" is 1250.50.
    // That is more than Q-1's total of 300, and the press posts nothing.
    fixture.packages->setPackageCharge("4101", "$1,250.5");
    QCOMPARE(fixture.draft().plan->charge("4101"), Decimal::parse("1250.5").value());
    fixture.packages->createPackageLink();
    QCOMPARE(fixture.posts(), 0u);
}

void QuotePackageModelTests::thePackagePDFIsTheSummaryThenEveryQuotesPages()
{
    TARNEL_NEEDS(missingProgram("qpdf", "qpdf"));
    TARNEL_NEEDS(missingProgram("pdfinfo", "poppler-utils"));
    TARNEL_NEEDS(missingProgram("pdftotext", "poppler-utils"));
    PackageFixture fixture;
    QVERIFY(fixture.ready());
    QVERIFY(fixture.readWithDeposits());
    // The two answers go out in turn, three pages for Q-1 and then two for Q-2. With the summary
    // in front that makes 1 + 3 + 2 = 6 pages.
    fixture.server.on("GET", zohoRelayPath, {pdfAnswer(pdfOfPages(3)), pdfAnswer(pdfOfPages(2))});
    const QString path = QString::fromStdString((fixture.folder.path() / "package.pdf").string());
    fixture.place = path;
    // Pressed twice in a row: the second press finds the first still saving and does nothing, so
    // the place is asked for once.
    fixture.packages->savePackagePDF();
    fixture.packages->savePackagePDF();
    QVERIFY(fixture.draft().isSaving);
    QVERIFY(fixture.drained());
    QVERIFY(!fixture.draft().isSaving);
    // The name joins the customer, with the slash made a hyphen, and the day of the held clock.
    QCOMPARE(fixture.asked, (std::vector<QString>{"Quote package A-B Kitchens 2025-03-04.pdf"}));
    QCOMPARE(fixture.statuses.back(), std::string("Quote package saved"));
    const std::string file = path.toStdString();
    QVERIFY(commandOutput("qpdf --check '" + file + "' 2>&1").find("No syntax or stream encoding errors") !=
            std::string::npos);
    QVERIFY(commandOutput("pdfinfo '" + file + "' 2>&1").find("Pages:           6") != std::string::npos);
    const std::string summary = commandOutput("pdftotext -layout -f 1 -l 1 '" + file + "' - 2>&1");
    QVERIFY2(summary.find("Q-1                  2") != std::string::npos || summary.find("Q-1 ") != std::string::npos,
             summary.c_str());
    // Each row reads quote, first page in the file, total, deduction and charge. Q-1 starts on
    // page 2, after the summary, and Q-2 on 1 + 3 + 1 = 5. Runs of spaces are collapsed first,
    // because the layout's column widths are not what is tested.
    QVERIFY2(text::collapsedWhitespace(summary).find("Q-1 2 $300.00 -$50.00 $250.00") != std::string::npos, summary.c_str());
    QVERIFY2(text::collapsedWhitespace(summary).find("Q-2 5 $800.00 -$500.00 $300.00") != std::string::npos, summary.c_str());
    // The file's sixth page is the second of Q-2's two, which shows that the quotes follow in
    // package order.
    QVERIFY(commandOutput("pdftotext -f 6 -l 6 '" + file + "' - 2>&1").find("Quote page 2") != std::string::npos);
}

// The second answer has status 200 and the PDF content type but an HTML body, so only a look at
// the bytes can tell. Q-1's answer is good, hence the message must name Q-2. No place was asked
// for: the quotes' PDFs are fetched before the dialog would open.
void QuotePackageModelTests::aQuoteAnsweredWithAnHTMLPageIsNamed()
{
    PackageFixture fixture;
    QVERIFY(fixture.ready());
    QVERIFY(fixture.readWithDeposits());
    fixture.server.on("GET", zohoRelayPath, {pdfAnswer(pdfOfPages(3)), pdfAnswer("<html><body>Sign in</body></html>")});
    fixture.packages->savePackagePDF();
    QVERIFY(fixture.drained());
    QVERIFY(fixture.draft().message.has_value());
    QCOMPARE(QString::fromStdString(*fixture.draft().message), QString("Zoho Books didn't send a PDF for quote Q-2. Try again."));
    QVERIFY(!fixture.draft().isSaving);
    QVERIFY(fixture.asked.empty());
}

namespace {

// The sheet over the package model, in a window of the panel's width.
class PackageSheetView : public ViewHarness {
public:
    // The model reaches the sheet by pointer as a required property, so it has to outlive the
    // view. The tests create the view after the fixture, in the same scope or an inner one, which
    // takes care of that.
    PackageSheetView(QuotePackageModel& packages, ThemeScheme scheme)
        : ViewHarness("import QtQuick\nimport Tarnel\n"
                      "ThemeWindowBackground { id: root\n"
                      "  required property QuotePackageModel packages\n"
                      "  width: 940; height: 760\n"
                      "  QuotePackageSheet { packages: root.packages }\n"
                      "}\n",
                      {{"packages", QVariant::fromValue(&packages)}}, scheme)
    {
    }
};

}  // namespace

// Runs the sheet from the first quote to the made link on one model: what is drawn must follow the
// draft, and clicks and typing must reach it.
void QuotePackageModelTests::theSheetFollowsTheDraftAndEscapeWaitsForTheLink()
{
    PackageFixture fixture;
    QVERIFY(fixture.ready());
    // Nothing has been read at this point. The totals shown below come from the documents handed
    // in, and Save is disabled with only one quote chosen.
    fixture.packages->beginPackage(quote("4101", "Q-1"), {quote("4101", "Q-1"), quote("4102", "Q-2")});
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        const QString suffix = scheme == ThemeScheme::light ? QStringLiteral("light") : QStringLiteral("dark");
        PackageSheetView view(*fixture.packages, scheme);
        QVERIFY(view.ready());
        QVERIFY(view.shows("packageQuote_4102"));
        QCOMPARE(view.shown("packageQuoteTotal_4101")->property("text").toString(), QStringLiteral("$300.00"));
        QCOMPARE(view.shown("packageQuoteTotal_4102")->property("text").toString(), QStringLiteral("$800.00"));
        QVERIFY(!view.find("packageSave")->isEnabled());
        view.draw("packages", "begun-" + suffix);
    }

    // Has to be registered before the click on Q-2, which starts the read that brings the
    // deposits.
    fixture.server.on("GET", combinedPath, packageAnswer());
    PackageSheetView view(*fixture.packages, ThemeScheme::light);
    QVERIFY(view.ready());
    view.click(*view.shown("packageQuote_4102"));
    QVERIFY(fixture.drained());
    QTRY_VERIFY(view.shows("packageDeposit_R1"));
    view.click(*view.shown("packageDeposit_R1"));
    view.click(*view.shown("packageDeposit_payment:77"));
    QCOMPARE(fixture.draft().plan->deductions.size(), 2u);
    QTRY_COMPARE(view.find("packageDueNow")->property("text").toString(), QStringLiteral("$550.00"));

    // Every keystroke reaches the plan, unformatted.
    QQuickItem* charge = view.shown("packageCharge_4101");
    QVERIFY(charge);
    view.type(*charge, "240");
    QCOMPARE(fixture.draft().chargeTexts.at("4101"), std::string("240"));
    QCOMPARE(fixture.draft().plan->charge("4101"), Decimal(240));
    // Puts the amount back to 250. Left at 240, the plan would not match combinedLink() and the
    // later checks for a made link would fail.
    view.type(*charge, "250");
    view.draw("packages", "deposits-light");

    const auto gate = fixture.creatingHeld();
    QTRY_VERIFY(gate->reached());
    // While the link is being made both ways out are shut: the Close button is disabled and Escape
    // leaves the package open. The same key closes it at the end of the test, when the answer is
    // in.
    QVERIFY(!view.find("packageClose")->isEnabled());
    QTest::keyClick(&view.view(), Qt::Key_Escape);
    QVERIFY(fixture.packages->package().has_value());
    view.draw("packages", "creating-light");
    gate->open();
    QVERIFY(fixture.drained());
    QTRY_VERIFY(view.shows("packageCreate"));
    QCOMPARE(view.find("packageCreate")->property("text").toString(), QStringLiteral("Payment link made"));
    QVERIFY(!view.find("packageCreate")->isEnabled());
    view.draw("packages", "link-light");
    {
        PackageSheetView dark(*fixture.packages, ThemeScheme::dark);
        QVERIFY(dark.ready());
        dark.draw("packages", "link-dark");
    }
    // The dark view has taken the stage in between, so the first one is made ready again before
    // the key is sent to it.
    QVERIFY(view.ready());
    QTest::keyClick(&view.view(), Qt::Key_Escape);
    QVERIFY(!fixture.packages->package().has_value());
}

// The order chevrons, "Add gift card" and the footer's buttons each carry their help text, also for a
// screen reader, and the tip shows it when the pointer rests on the button.
void QuotePackageModelTests::everyButtonOfTheSheetCarriesItsHelpText()
{
    PackageFixture fixture;
    QVERIFY(fixture.ready());
    fixture.server.on("GET", combinedPath, packageAnswer());
    fixture.packages->beginPackage(quote("4101", "Q-1"), {quote("4101", "Q-1"), quote("4102", "Q-2")});
    fixture.packages->togglePackageQuote("4102");
    QVERIFY(fixture.drained());
    QVERIFY(fixture.draft().plan.has_value());
    // A chevron has no title, so a screen reader names it by its help text.
    const struct {
        const char* button;
        const char* tip;
        const char* name;
        const char* text;
    } cases[] = {
        {"packageEarlier_4102", "packageEarlierTip_4102", "Earlier in the package", "Earlier in the package"},
        {"packageLater_4101", "packageLaterTip_4101", "Later in the package", "Later in the package"},
        {"packageAddGiftCard", "packageAddGiftCardTip", "Add gift card",
         "Find a Square gift card by the number printed on it, and deduct its balance"},
        {"packageRefresh", "packageRefreshTip", "Refresh",
         "Read the quotes, deposits and credits from the Planwright again"},
        {"packageSave", "packageSaveTip", "Save package PDF…",
         "The summary page, then each quote's saved Zoho Books PDF, as one file"},
        {"packageCreate", "packageCreateTip", "Create payment link",
         "Have the Planwright make one Books retainer invoice with a line per quote and one Square invoice"},
    };
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        PackageSheetView view(*fixture.packages, scheme);
        QVERIFY(view.ready());
        for (const auto& each : cases) {
            QQuickItem* button = view.shown(QString::fromLatin1(each.button));
            QVERIFY2(button, each.button);
            // The tip is looked up as a child object of the button, so its text can be checked
            // without opening it.
            const QObject* tip = button->findChild<QObject*>(QString::fromLatin1(each.tip));
            QVERIFY2(tip, each.tip);
            QCOMPARE(tip->property("text").toString(), QString::fromUtf8(each.text));
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
            QVERIFY2(spoken, each.button);
            QCOMPARE(spoken->role(), QAccessible::Button);
            QCOMPARE(spoken->text(QAccessible::Name), QString::fromUtf8(each.name));
            QCOMPARE(spoken->text(QAccessible::Description), QString::fromUtf8(each.text));
        }
        // The pointer rests on Refresh: its tip says its words.
        QQuickItem* refresh = view.shown("packageRefresh");
        QVERIFY(refresh->isEnabled());
        // The pointer comes from elsewhere in the sheet, as a hand's does.
        QTest::mouseMove(&view.view(), QPoint(470, 300));
        view.hover(*refresh);
        // Three waits in the order things happen: the button notices the pointer, its tip opens,
        // and the text appears in the window. Each one can lag behind the last, so none is checked
        // at once.
        QTRY_VERIFY(refresh->property("hovered").toBool());
        QTRY_VERIFY(refresh->findChild<QObject*>("packageRefreshTip")->property("opened").toBool());
        QTRY_VERIFY(view.shows("helpTipText"));
        QCOMPARE(view.shown("helpTipText")->property("text").toString(),
                 QStringLiteral("Read the quotes, deposits and credits from the Planwright again"));
        view.draw("packages", scheme == ThemeScheme::light ? "help-light" : "help-dark");
    }
}

void QuotePackageModelTests::onDemoDataNoQuoteIsCombinable()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    model.switchMode(SearchMode::quotes);
    model.documents(DocumentKind::quotes).selectID(QStringLiteral("501"));
    QTRY_VERIFY(model.documents(DocumentKind::quotes).selected().has_value());
    // The quote does have a customer, so a missing one can't be why it is refused. Beginning a
    // package anyway must leave none open.
    QVERIFY(model.documents(DocumentKind::quotes).selected()->customerID.has_value());
    QVERIFY(!model.sales().combinableQuote());
    model.sales().beginQuotePackage();
    QVERIFY(!model.sales().packages().package());
}

void QuotePackageModelTests::aFoundGiftCardIsTickedAndListedAgainAfterARead()
{
    PackageFixture fixture;
    QVERIFY(fixture.ready());
    QVERIFY(fixture.readWithDeposits());
    // A number of spaces alone counts as empty and only gives the message.
    fixture.packages->setPackageGiftCardNumber("   ");
    fixture.packages->findPackageGiftCard();
    QCOMPARE(fixture.draft().message, std::optional<std::string>("Enter the number printed on the gift card."));
    fixture.server.on("POST", std::string(combinedPath) + "/gift-card",
                      Answer::json(200, R"({"credit":{"kind":"giftcard","creditId":"G1","number":"9001","total":40,"available":40}})"));
    fixture.packages->setPackageGiftCardNumber(" 9001 ");
    fixture.packages->findPackageGiftCard();
    QVERIFY(fixture.draft().isFindingCard);
    QVERIFY(fixture.drained());
    QVERIFY(!fixture.draft().isFindingCard);
    QVERIFY(fixture.draft().giftCardNumber.empty());
    QVERIFY(fixture.draft().deposits.contains("giftcard:G1"));
    // The card is ticked as soon as it is found, and its 40 goes to Q-1, which has 300 - 50 = 250
    // left after payment 77.
    QCOMPARE(fixture.draft().plan->deductions.back(), (QuotePackageDeduction{"giftcard:G1", "4101", 40}));

    // The package answer lists only R1 and payment 77, so a read alone would lose the card. The
    // model has to put the found card back at the end of the deposits and keep its tick.
    fixture.packages->readPackage();
    QVERIFY(fixture.drained());
    QCOMPARE(fixture.draft().context->deposits.back().retainerID, std::string("giftcard:G1"));
    QVERIFY(fixture.draft().deposits.contains("giftcard:G1"));
}

// Nothing is ticked or typed here: charges, ticks and amount texts are all taken from the link in
// the answer. The texts are formatted, "250.00", unlike typed ones, which stay as entered. With a
// link present a second can't be made, but the PDF can still be saved.
void QuotePackageModelTests::anExistingLinkGivesThePlanItCharges()
{
    PackageFixture fixture;
    QVERIFY(fixture.ready());
    fixture.server.on("GET", combinedPath, packageAnswer(combinedLink()));
    fixture.packages->beginPackage(quote("4101", "Q-1"), {quote("4101", "Q-1"), quote("4102", "Q-2")});
    fixture.packages->togglePackageQuote("4102");
    QVERIFY(fixture.drained());
    const QuotePackageDraft& draft = fixture.draft();
    QVERIFY(draft.link.has_value());
    QCOMPARE(draft.plan->charge("4101"), Decimal(250));
    QCOMPARE(draft.plan->charge("4102"), Decimal(300));
    QCOMPARE(draft.deposits, (std::set<std::string>{"payment:77", "R1"}));
    QCOMPARE(draft.chargeTexts.at("4101"), std::string("250.00"));
    QVERIFY(draft.plan->matches(*draft.link));
    QCOMPARE(fixture.packages->property("createTitle").toString(), QStringLiteral("Payment link made"));
    QVERIFY(!fixture.packages->property("canCreate").toBool());
    QVERIFY(fixture.packages->property("canSave").toBool());
    // Changing an amount drops the link shown: it no longer charges the plan.
    fixture.packages->setPackageCharge("4101", "200");
    QVERIFY(!fixture.draft().link);
    QCOMPARE(fixture.packages->property("createTitle").toString(), QStringLiteral("Create payment link"));
}

TARNEL_TEST_SUITE(QuotePackageModelTests);

}  // namespace tarnel::testing

#include "QuotePackageModelTests.moc"
