// The Shopify orders model through the session's service against the loopback Planwright: pages
// and cursors, the demo page, one renewal of an expired sign-in, and answers made stale by a
// close or a new account check.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "app/models/session/ShopifyOrdersService.h"
#include "app/models/shopify/ShopifyOrdersModel.h"
#include "core/planwright/PlanwrightError.h"
#include "support/HeldClock.h"

#include <chrono>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

constexpr const char* shopifyOrdersPath = "/api/tarnel/shopify-orders";
constexpr const char* renewalPath = "/api/oauth/token";

// The total goes in as raw JSON, so the caller picks its type: the default brings its own quotes
// and is a string, while order("4", "10.5") writes a bare number. The payment's id is the order's
// id with a 9 before it, so order 2 has payment 92.
std::string order(const std::string& id, const std::string& total = R"("10.00")")
{
    return R"({"id":")" + id + R"(","name":"#)" + id + R"(","currency":"USD","total":)" + total +
           R"(,"refunded":"0","financialStatus":"PAID","fulfillmentStatus":"FULFILLED","cancelled":false,)"
           R"("payments":[{"id":"9)" + id + R"(","gateway":"manual","amount":"10.00","state":"recorded"}],"refunds":[]})";
}

// Orders are objects already joined with commas, and next is raw JSON too: a cursor must carry its
// quotes, as R"("c2")" does, and the default null says that no page follows. The default
// organization is the one the reads ask for with organizationId=200.
Answer page(const std::string& orders, const std::string& next = "null", const std::string& organization = "200")
{
    return Answer::json(200, R"({"organizationId":")" + organization + R"(","orders":[)" + orders +
                                 R"(],"next":)" + next + "}");
}

std::vector<std::string> ids(const ShopifyOrdersModel& model)
{
    std::vector<std::string> found;
    for (const auto& each : model.orders()) found.push_back(each.id);
    return found;
}

// The session's service over the loopback Planwright; `expired` reads fail as a sign-in whose
// access token ran out (the client says so before sending), and renewals are counted.
struct LiveShopifyOrders {
    // The order of these members matters: they are initialized from top to bottom, and the model
    // comes last because service() needs the session and the model reads the clock. The wrappers
    // made in service() keep this, so an instance must stay where it was made.
    HeldClock clock;
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    int expired = 0;
    int renewals = 0;
    ShopifyOrdersModel model{service(), clock};

    ShopifyOrdersService service()
    {
        ShopifyOrdersService made = shopifyOrdersService(session);
        // The capture copies the real read before the assignment replaces it; the wrapper
        // therefore passes on to the session's read and not to itself.
        made.read = [this, real = made.read](const ServerAccess& access, std::optional<std::string> after,
                                             std::shared_ptr<RequestTicket> ticket,
                                             ShopifyOrdersService::StillCurrent current) {
            // Each failing read uses up one count, so a value of 1 lets the read after a renewal
            // through, and 2 fails that one as well.
            if (expired > 0) {
                --expired;
                // The error is thrown on the pool, so it reaches the model as the outcome of a
                // started read and not as an exception from the call. The return type is spelled
                // out because a lambda that only throws would be deduced as void.
                return startOnThreadPool([]() -> ShopifyOrderPage {
                    throw PlanwrightError::declined(PlanwrightError::shopifyOrdersSignedOut, "token_expired", 0);
                });
            }
            return real(access, std::move(after), std::move(ticket), std::move(current));
        };
        // Counted when the model asks, before the outcome is known, so a renewal that fails counts
        // too.
        made.renewSignIn = [this, real = made.renewSignIn](std::shared_ptr<PlanwrightClient> client) {
            ++renewals;
            return real(std::move(client));
        };
        return made;
    }
    LoopbackServer& server() { return fixture.server; }
    void settle()
    {
        SessionFixture::settle();
        deliverPosted();
    }
};

}  // namespace
#endif

// Each test builds its own model, clock and service, so no list, cursor or count passes from one
// test to the next.
class ShopifyOrdersModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pagesFollowTheCursorAndAFailedFurtherPageEmptiesTheList();
    void anExpiredTokenOnAFurtherPageRenewsOnceThenReadsTheFirstPage();
    void aSecondExpiryBeforeAnyPageIsTheNotice();
    void closingDropsTheAnswerAndANewAccountCheckReadsAgain();
    void theDemoPageShowsAtOnceAndItsDetail();
};

void ShopifyOrdersModelTests::pagesFollowTheCursorAndAFailedFurtherPageEmptiesTheList()
{
    LiveShopifyOrders live;
    // One answer for each read, in turn: orders 1 and 2 with cursor c2, orders 2 and 3 with cursor
    // c3, then order 4 with its total as a number.
    live.server().on("GET", shopifyOrdersPath,
                     {page(order("1") + "," + order("2"), R"("c2")"), page(order("2") + "," + order("3"), R"("c3")"),
                      page(order("4", "10.5"))});
    live.model.show();
    QVERIFY(live.model.loading());
    live.settle();
    QCOMPARE(ids(live.model), (std::vector<std::string>{"1", "2"}));
    QCOMPARE(live.model.next(), std::optional<std::string>("c2"));
    QVERIFY(live.model.loaded() && !live.model.loading());
    live.model.open(std::string("2"));
    QCOMPARE(live.model.title(), QString("Shopify order #2"));
    // An id that is not in the list leaves the order opened before it open.
    live.model.open(std::string("77"));
    QCOMPARE(live.model.openID(), std::optional<std::string>("2"));

    // A repeated order is not listed twice.
    live.model.more();
    live.model.more();  // a read runs: nothing more
    live.settle();
    QCOMPARE(ids(live.model), (std::vector<std::string>{"1", "2", "3"}));
    const auto requests = [&] {
        std::vector<std::string> queries;
        for (const auto& each : live.server().requests())
            if (each.path == shopifyOrdersPath) queries.push_back(each.query);
        return queries;
    };
    // Three calls, show and two of more, made two requests: the first without a cursor, the second
    // with the one the first page gave.
    QCOMPARE(requests(), (std::vector<std::string>{"organizationId=200", "organizationId=200&after=c2"}));

    // An order whose amount is a JSON number fails its page, and the whole list goes.
    live.model.more();
    live.settle();
    QVERIFY(live.model.orders().empty());
    QVERIFY(!live.model.loaded() && !live.model.next());
    QCOMPARE(live.model.notice(),
             std::optional<std::string>("The Planwright returned Shopify orders Tarnel could not read. Try again."));
    // The opened order 2 goes with the list it came from.
    QVERIFY(!live.model.openID());
}

void ShopifyOrdersModelTests::anExpiredTokenOnAFurtherPageRenewsOnceThenReadsTheFirstPage()
{
    LiveShopifyOrders live;
    live.server().on("GET", shopifyOrdersPath, {page(order("1"), R"("c1")"), page(order("5"))});
    live.fixture.answerSignIn("access-2", "refresh-2");
    live.model.show();
    live.settle();
    QCOMPARE(ids(live.model), (std::vector<std::string>{"1"}));
    // The expired read fails before it reaches the server, so the second answer, order 5, is still
    // there for the read that follows the renewal.
    live.expired = 1;
    live.model.more();
    // The renewal and the new read are several turns of the pool.
    QTRY_COMPARE(ids(live.model), (std::vector<std::string>{"5"}));
    live.settle();
    QCOMPARE(live.renewals, 1);
    QVERIFY2(!live.model.notice(), live.model.notice().value_or("").c_str());
    // Counted at the server as well, which shows that the model's one request for a renewal became
    // one real call.
    QCOMPARE(live.fixture.requestsTo(renewalPath), std::size_t{1});
    // The first page again, after the cursor was dropped.
    QCOMPARE(ids(live.model), (std::vector<std::string>{"5"}));
    QCOMPARE(live.server().requests().back().query, std::string("organizationId=200"));
    QVERIFY(!live.model.notice());
}

void ShopifyOrdersModelTests::aSecondExpiryBeforeAnyPageIsTheNotice()
{
    LiveShopifyOrders live;
    live.server().on("GET", shopifyOrdersPath, page(order("1")));
    live.fixture.answerSignIn("access-2", "refresh-2");
    // The read of show fails and is renewed, then the read after it fails too. That second failure
    // ends in the notice and not in another renewal, so the count stays at 1.
    live.expired = 2;
    live.model.show();
    QTRY_VERIFY(live.model.notice().has_value());
    live.settle();
    QCOMPARE(live.renewals, 1);
    QVERIFY(live.model.orders().empty());
    // The notice is the very text the failed read was thrown with.
    QCOMPARE(live.model.notice(), std::optional<std::string>(PlanwrightError::shopifyOrdersSignedOut));
    // A new show asks for a renewal again.
    live.expired = 1;
    live.model.show();
    QTRY_COMPARE(ids(live.model), (std::vector<std::string>{"1"}));
    QCOMPARE(live.renewals, 2);
    QCOMPARE(ids(live.model), (std::vector<std::string>{"1"}));
}

void ShopifyOrdersModelTests::closingDropsTheAnswerAndANewAccountCheckReadsAgain()
{
    LiveShopifyOrders live;
    Answer held = page(order("1"));
    const auto gate = live.fixture.hold(held);
    live.server().on("GET", shopifyOrdersPath, held);
    live.model.show();
    // Waits until the read is held at the server, so that the close below falls in the middle of
    // it.
    QVERIFY(reached(gate));
    live.model.close();
    QVERIFY(!live.model.loading());
    // Opened only after the close, so the answer comes to a model that has given it up. Settling
    // before the check matters: without it the list would be empty merely because nothing had
    // arrived yet.
    gate->open();
    live.settle();
    QVERIFY(live.model.orders().empty() && !live.model.loaded());

    live.server().on("GET", shopifyOrdersPath, page(order("2")));
    live.model.show();
    live.settle();
    QCOMPARE(ids(live.model), (std::vector<std::string>{"2"}));
    // A new account check empties the list; once it ends the shown sheet reads again.
    live.server().on("GET", shopifyOrdersPath, page(order("3")));
    live.session.refreshAccount();
    // Either state will do, since the new read may end between two polls and the empty list then
    // goes unseen. The old list, order 2, meets neither condition.
    QTRY_VERIFY(live.model.orders().empty() || ids(live.model) == std::vector<std::string>{"3"});
    live.settle();
    QTRY_COMPARE(ids(live.model), (std::vector<std::string>{"3"}));
}

void ShopifyOrdersModelTests::theDemoPageShowsAtOnceAndItsDetail()
{
    HeldClock clock;
    std::size_t reads = 0;
    ShopifyOrdersService demo;
    // With isDemo true the model fills its list without a sign-in: access gives nothing, and watch
    // drops its callback, so no change is ever reported.
    demo.isDemo = [] { return true; };
    demo.isPreview = [] { return false; };
    demo.message = [] { return std::optional<std::string>(); };
    demo.access = [] { return std::optional<ServerAccess>(); };
    demo.signInKey = [] { return std::string("A|B"); };
    demo.accountChecks = [] { return std::int64_t{0}; };
    demo.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
    demo.watch = [](QObject*, std::function<void()>) {};
    demo.read = [&reads](const ServerAccess&, std::optional<std::string>, std::shared_ptr<RequestTicket>,
                         ShopifyOrdersService::StillCurrent) {
        // Counted to show that neither show nor more starts a read on the demo page.
        ++reads;
        return startOnThreadPool([]() -> ShopifyOrderPage { return {}; });
    };
    ShopifyOrdersModel model(demo, clock);
    model.show();
    QCOMPARE(model.orders().size(), std::size_t{3});
    QVERIFY(model.loaded() && !model.loading() && !model.hasNext());
    model.more();
    QCOMPARE(reads, std::size_t{0});
    const QList<ShopifyOrderCard> cards = model.cards();
    QCOMPARE(cards[0].bookkeeping, QString("Waiting for Zoho"));
    QCOMPARE(cards[0].placed, QString("3 hours ago"));
    QCOMPARE(cards[1].placed, QString("yesterday"));
    QCOMPARE(cards[1].customer, QString("Harbor Lane Kitchens"));
    QVERIFY(cards[1].attention && !cards[0].attention && !cards[2].attention);
    // Kept cards are made again once their relative dates may read otherwise.
    clock.advance(std::chrono::hours(2));
    // The order placed 3 hours ago is 2 hours older on the advanced clock.
    QCOMPARE(model.cards()[0].placed, QString("5 hours ago"));

    model.open(model.orders()[1].id);
    QCOMPARE(model.title(), QString("Shopify order #2002"));
    QStringList facts;
    // Joined as label=value so that each check ties a value to its label, wherever the fact stands
    // in the list.
    for (const auto& fact : model.facts()) facts << fact.label + "=" + fact.value;
    QVERIFY2(facts.contains("Refunded=$53.13") && facts.contains("Invoice=INV-DEMO-2") &&
                 facts.contains("Payment=Partially refunded"),
             qPrintable(facts.join("; ")));
    QCOMPARE(model.refundLines().size(), qsizetype{1});
    QCOMPARE(model.refundLines()[0].label, QString("In review"));
    model.close();
    model.show();
    // An opened order does not outlast the close: the sheet shown again starts at the list.
    QVERIFY(!model.hasOpened());
}

#ifndef Q_MOC_RUN
TARNEL_TEST_SUITE(ShopifyOrdersModelTests);
#endif

}  // namespace tarnel::testing

#include "ShopifyOrdersModelTests.moc"
