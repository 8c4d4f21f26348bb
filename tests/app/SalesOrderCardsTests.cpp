// The sales-order issue carousel, its cards, fix and override forms and the noted and passed
// lists over the real model, against the loopback Planwright playing the sales-order and address
// endpoints, drawn light and dark to the gallery's salesorders folder.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "ViewHarness.h"
#include "app/models/customers/AddressSuggester.h"
#include "app/models/salesorders/SalesOrderChecks.h"
#include "app/models/salesorders/SalesOrderFixForm.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "app/models/session/SalesOrderService.h"
#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"
#include "support/HeldClock.h"

#include <QAccessible>
#include <QQuickItem>

#include <nlohmann/json.hpp>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// Tests use these two paths both to script an answer and, for the sales orders, to pick the
// matching posts out of the server's record, so both sides have to name the same constant.
constexpr const char* cardsOrdersPath = "/api/tarnel/sales-orders";
constexpr const char* cardsAddressPath = "/api/tarnel/address";

// One SalesOrderChecks feeds the carousel and both lists, so a single answer moves all three
// together. Its estimateID "11" has to match the quote that CardsOrders::answer rechecks. The
// width of 800 is behind the later numbers: an inset of 120 on either side leaves a card of 560.
const QByteArray cardsQml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property SalesOrderModel orders
    width: 800
    height: 900
    color: Theme.colors.surface
    SalesOrderChecks { id: quoteChecks; objectName: "checks"; orders: root.orders; estimateID: "11" }
    Column {
        width: 800
        spacing: 12
        SalesOrderCarousel { objectName: "carousel"; width: 800; checks: quoteChecks }
        NotedList { objectName: "noted"; x: 20; width: 760; checks: quoteChecks }
        PassedList { objectName: "passed"; x: 20; width: 760; checks: quoteChecks }
    }
}
)";

// The attention line is empty here, so text found in that field during a test can only have been
// typed there.
nlohmann::json cardsAddress(const std::string& street, const std::string& unit)
{
    return {{"attention", ""}, {"address", street}, {"street2", unit}, {"city", "Springfield"},
            {"state", "IL"},   {"zip", "62701"},    {"country", "US"}};
}

// The id is spoken and shown through the title: "tax" gives "Check tax". An error can be
// overridden and a warning cannot, while a pass that carries a note belongs to the noted list
// instead of the passed one.
nlohmann::json cardsCheck(const std::string& id, const std::string& level, const std::string& fix = {},
                          const std::string& note = {})
{
    nlohmann::json check = {{"id", id},
                            {"level", level},
                            {"title", "Check " + id},
                            {"summary", "What the check " + id + " found."},
                            {"detail", nlohmann::json::array()},
                            {"overridable", level == "error"}};
    // An empty fix or note leaves its key out altogether instead of sending an empty string, as
    // with "crown", which has neither.
    if (!fix.empty()) check["fix"] = fix;
    if (!note.empty()) check["note"] = note;
    return check;
}

// Tests fill this by position, for example {checks, {}, "v1", "", false}, so the order of the
// fields is part of its use and a new field belongs at the end.
struct CardsAnswer {
    nlohmann::json checks = nlohmann::json::array();
    std::vector<std::string> acknowledged = {};
    // The customer's version. Keeping it between two answers keeps what was typed in the forms;
    // changing it makes them start again.
    std::string version = "v1";
    // Empty means the quote has no shipment day chosen yet; otherwise an ISO date such as
    // 2026-01-02.
    std::string shipmentDate = {};
    bool canOverride = true;
};

// Apart from the five fields of CardsAnswer everything is constant, the state and the fingerprint
// included, so a difference seen between two answers comes from what the test passed in.
Answer cardsView(const CardsAnswer& fields)
{
    nlohmann::json view = {
        {"estimateId", "11"},
        {"organizationId", "200"},
        {"estimateNumber", "QT-11"},
        {"customerName", "Ada Wren"},
        {"state", "blocked"},
        {"canOverride", fields.canOverride},
        {"acknowledged", fields.acknowledged},
        {"choices", {{"deliveryMethod", "Pickup"}, {"shipmentDate", fields.shipmentDate}}},
        {"customer",
         {{"name", "Ada Wren"},
          {"email", "ada@example.com"},
          {"phone", "555-0100"},
          {"billing", cardsAddress("1 Main St", "Unit 4")},
          {"shipping", cardsAddress("9 Side Rd", "")},
          {"version", fields.version}}},
        {"quote", {{"total", "1200.50"}, {"currency", "USD"}, {"shipping", 75}, {"lines", 4}, {"date", "2026-01-02"}}},
        {"deliveryMethods", {"Pickup", "Delivery", "Freight"}},
        {"taxes", {{{"id", "555"}, {"name", "State"}, {"percentage", 8.25}}}},
        {"result", {{"checks", fields.checks}, {"fingerprint", "f-1"}}}};
    return Answer::json(200, nlohmann::json{{"salesOrder", view}}.dump());
}

// Five issues: two errors, three warnings; a noted and two passed checks.
nlohmann::json cardsFive()
{
    // Tests address these checks by position: 0 billing, 1 tax, 2 stockBase, 3 shipmentDate, 4
    // crown are the issues, then contact is the noted one, and retainer and deliveryMethod are the
    // passed ones. Reordering them shifts the indices used for dots, cards and erasures below.
    return {cardsCheck("billing", "error", "billing"),     cardsCheck("tax", "error", "tax"),
            cardsCheck("stockBase", "warning"),             cardsCheck("shipmentDate", "warning", "shipmentDate"),
            cardsCheck("crown", "warning"),                 cardsCheck("contact", "pass", "email", "strong"),
            cardsCheck("retainer", "pass"),                 cardsCheck("deliveryMethod", "pass", "deliveryMethod")};
}

// The bodies keep the order of the server's record, so back() is read as the latest post. The
// recheck that opens the quote posts to the same path and is counted too.
std::vector<nlohmann::json> cardsBodies(const LoopbackServer& server, const char* path)
{
    std::vector<nlohmann::json> bodies;
    for (const ReceivedRequest& request : server.requests())
        if (request.method == "POST" && request.path == path) bodies.push_back(request.json());
    return bodies;
}

// The model on the loopback Planwright signed in with organization 200, quote 11 opened.
struct CardsOrders {
    // Members are built from the top down and torn down in reverse. The session comes out of the
    // fixture, and the model needs both the session's service and the clock, so the model has to
    // stay last.
    HeldClock clock;
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    SalesOrderModel model{salesOrderService(session), clock};

    LoopbackServer& server() { return fixture.server; }
    // Opens or rechecks quote 11 with this answer and waits until it is held.
    bool answer(const CardsAnswer& fields)
    {
        // The answer is scripted before the recheck is started, since the recheck's post is what
        // fetches it.
        server().on("POST", cardsOrdersPath, cardsView(fields));
        auto done = finish(model.recheck("11"));
        // The outer value is tested before it is opened: a recheck that did not finish and one
        // that finished with a failure both give false.
        return done.value && done.value->has_value();
    }
};

// The view is handed a plain pointer to the model and does not own it. Tests declare CardsOrders
// before CardsView so that the view is destroyed first.
struct CardsView : ViewHarness {
    explicit CardsView(SalesOrderModel& model, ThemeScheme scheme = ThemeScheme::light)
        : ViewHarness(cardsQml, {{QStringLiteral("orders"), QVariant::fromValue(&model)}}, scheme)
    {
    }
    QString text(const QString& name, int index = 0) const
    {
        QQuickItem* item = shown(name, index);
        return item ? item->property("text").toString() : QStringLiteral("<none %1>").arg(name);
    }
    QQuickItem* strip() const { return find(QStringLiteral("carouselStrip")); }
    // How far the strip has scrolled from its first card; rows taken away before the shown card
    // move the strip's origin instead of its content.
    double stripX() const
    {
        // With the content at 1144 and the origin at 572 this gives 572, the same as content at
        // 572 with the origin at 0: one card and its gap past the first.
        return strip()->property("contentX").toDouble() - strip()->property("originX").toDouble();
    }
    // Every form holds each kind of control and shows only its own, so one shown among them counts.
    bool shows(const QString& name) const
    {
        // An item without width or height counts as not shown, as does a name that finds nothing.
        const QQuickItem* item = shown(name);
        return item && item->width() > 0 && item->height() > 0;
    }
    // The control `name` in the card at `position`, once the strip has made that card: cards
    // beyond the shown one are made a frame or so later.
    QQuickItem* inCard(int position, const QString& name) const
    {
        // The card is matched by its index property, not by its place in the found list. If the
        // card exists but the control does not yet, value(0) is null and the wait goes on. The
        // wait's own result is dropped because the pointer carries it: null after three seconds
        // without a match.
        QQuickItem* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (QQuickItem* card : all(QStringLiteral("issueCard")))
                    if (card->property("index").toInt() == position) found = namedItems(card, name).value(0);
                return found != nullptr;
            },
            3000);
        return found;
    }
    bool settled() const
    {
        // Tests call this after paging and before they click in the newly shown card, and before
        // they compare a scroll position that should not have changed. It is false if the strip
        // still moves after three seconds.
        return QTest::qWaitFor([this] { return !strip()->property("moving").toBool(); }, 3000);
    }
};

// What a screen reader hears of `item`.
QString cardsSpoken(QQuickItem* item, QAccessible::Text text = QAccessible::Name)
{
    // A null item and an item without an accessible interface both give the same marker, which
    // matches no expected text. The name is what is read by default; the description tells what
    // activating the item would do.
    QAccessibleInterface* spoken = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return spoken ? spoken->text(text) : QStringLiteral("<not spoken>");
}

// The address endpoint: two suggestions for any typing, and each place resolved in `city` once
// `gate` lets it through; the first place carries a suite.
void cardsPlaces(LoopbackServer& server, std::shared_ptr<Gate> gate, std::string city)
{
    // The handler runs long after this function has returned, so it holds its own share of the
    // gate and its own copy of the city.
    server.answerWith("POST", cardsAddressPath, [gate, city](const ReceivedRequest& request) {
        const nlohmann::json body = request.json();
        // Typing and picking use the same path and method; the "input" key tells them apart.
        // Suggestions are answered before the gate is touched, so they never wait.
        if (body.contains("input")) {
            const nlohmann::json places = {
                {{"placeId", "place-000001"}, {"main", "200 Oak Ave"}, {"secondary", "Springfield, IL"}},
                {{"placeId", "place-000002"}, {"main", "5 Elm St"}, {"secondary", "Springfield, IL"}}};
            return Answer::json(200, nlohmann::json{{"suggestions", places}}.dump());
        }
        // Holding back the resolved place gives a test a window in which the pick is still open
        // and the form can be looked at or changed.
        gate->pass();
        // A body without a placeId falls back to the empty string and is answered like the second
        // place, without a suite.
        const bool suite = body.value("placeId", std::string()) == "place-000001";
        const nlohmann::json place = {{"address", suite ? "200 Oak Ave" : "5 Elm St"},
                                      {"street2", suite ? "Suite 9" : ""},
                                      {"city", city},
                                      {"state", "IL"},
                                      {"zip", "61602"},
                                      {"country", "US"}};
        return Answer::json(200, nlohmann::json{{"address", place}}.dump());
    });
}

// The scheme becomes part of the picture's name, "lists-dark" beside "lists-light", so the second
// run does not overwrite the first.
QString cardsSuffix(ThemeScheme scheme) { return scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light"); }

}  // namespace
#endif

// Each test builds its own CardsOrders, so no answer, recorded request or typed text carries over
// from one to the next.
class SalesOrderCardsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test function, so the suggestions do not depend on which
    // tests run or in what order.
    void init() { AddressSuggester::switchOnForTests(); }
    void theCarouselPagesAndKeepsItsPlaceAcrossAnswers();
    void cardsOpenOneAtATimeAndActThroughTheModel();
    void theOverrideFormKeepsFiveHundredCharactersAndWaitsForAValidReason();
    void fixFormsKeepTheirRulesAndSendOneCallPerSave();
    void aPickedAddressFillsTheFormUnlessTheStreetMovedOn();
    void typedTextLivesAsLongAsTheAnswersKey();
    void theListsOpenTheirFormsAndTabReachesEveryControl();
    void everyPartReadsInLightAndDark();
};

void SalesOrderCardsTests::theCarouselPagesAndKeepsItsPlaceAcrossAnswers()
{
    CardsOrders live;
    // The array has to be spelled out for a single check. In plain braces the lone object would
    // itself become the checks value instead of a list holding it.
    QVERIFY(live.answer({nlohmann::json::array({cardsCheck("tax", "error", "tax")})}));
    CardsView view(live.model);
    QVERIFY(view.ready());
    QCOMPARE(view.text(QStringLiteral("carouselPosition")), QStringLiteral("1 of 1"));
    QVERIFY(!view.shown(QStringLiteral("carouselPrevious"))->isEnabled());
    QVERIFY(!view.shown(QStringLiteral("carouselNext"))->isEnabled());
    QQuickItem* carousel = view.find(QStringLiteral("carousel"));
    // The inset and the card add up to the view's width: 120 + 560 + 120 = 800.
    QCOMPARE(carousel->property("inset").toDouble(), 120.0);
    QCOMPARE(view.shown(QStringLiteral("issueCard"))->width(), 560.0);
    // The position and the arrows stand over the middle card's edges, clear of the strip's.
    {
        // The compared items sit under different parents, so their own x values cannot be
        // compared; both edges are mapped to the scene first.
        const auto sceneX = [](const QQuickItem* item, qreal at) { return item->mapToScene(QPointF(at, 0)).x(); };
        const QQuickItem* card = view.shown(QStringLiteral("issueCard"));
        const QQuickItem* position = view.shown(QStringLiteral("carouselPosition"));
        const QQuickItem* next = view.shown(QStringLiteral("carouselNext"));
        QCOMPARE(sceneX(position, 0), sceneX(card, 0));
        QCOMPARE(sceneX(next, next->width()), sceneX(card, card->width()));
    }

    // The same view takes the new answer through the model it already has. The change arrives
    // through the event loop, hence the retrying comparison.
    QVERIFY(live.answer({cardsFive()}));
    QTRY_COMPARE(view.text(QStringLiteral("carouselPosition")), QStringLiteral("1 of 5"));
    // Eight checks came in, but the noted and the two passed ones get no dot.
    QCOMPARE(view.all(QStringLiteral("carouselDot")).size(), 5);
    // Dots are found by an index from 0 but spoken from 1, so index 1 is "Card 2".
    QCOMPARE(cardsSpoken(view.all(QStringLiteral("carouselDot")).at(1)), QStringLiteral("Card 2: Check tax"));
    QCOMPARE(cardsSpoken(carousel), QStringLiteral("Checks to review"));
    QCOMPARE(cardsSpoken(view.shown(QStringLiteral("carouselPrevious"))), QStringLiteral("Previous"));
    QCOMPARE(cardsSpoken(view.shown(QStringLiteral("carouselNext"))), QStringLiteral("Next"));
    view.click(*view.shown(QStringLiteral("carouselNext")));
    // The position changes with the click itself, while the strip still has to scroll; that is why
    // this is compared at once and the strip's offset with retries.
    QCOMPARE(view.text(QStringLiteral("carouselPosition")), QStringLiteral("2 of 5"));
    // Cards are 560 wide with a gap of 12, so the card at index n starts at n * 572.
    const double second = 560.0 + 12;
    QTRY_COMPARE(view.stripX(), second);
    // Clicking the current dot changes nothing.
    view.click(*view.all(QStringLiteral("carouselDot")).at(1));
    QCOMPARE(view.stripX(), second);
    // A dot that has the keys is pressed by Return as by Space.
    view.all(QStringLiteral("carouselDot")).at(2)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&view.view(), Qt::Key_Return);
    QCOMPARE(view.text(QStringLiteral("carouselPosition")), QStringLiteral("3 of 5"));
    view.all(QStringLiteral("carouselDot")).at(1)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&view.view(), Qt::Key_Space);
    QCOMPARE(view.text(QStringLiteral("carouselPosition")), QStringLiteral("2 of 5"));
    QTRY_COMPARE(view.stripX(), second);

    // Removing the first while on the second keeps the index: "2 of 4", no scroll.
    nlohmann::json four = cardsFive();
    // This takes away billing. Index 1 held tax and now holds stockBase: the carousel keeps its
    // place by position, not by check.
    four.erase(four.begin());
    QVERIFY(live.answer({four}));
    QTRY_COMPARE(view.text(QStringLiteral("carouselPosition")), QStringLiteral("2 of 4"));
    // The strip gets time to come to rest first, so that a scroll set off by the new answer would
    // show in the offset below.
    QVERIFY(view.settled());
    QCOMPARE(view.stripX(), second);
    QCOMPARE(view.all(QStringLiteral("carouselDot")).at(1)->property("current").toBool(), true);

    // On the fifth of five, an answer leaving three shows "3 of 3" and scrolls there.
    QVERIFY(live.answer({cardsFive()}));
    QTRY_COMPARE(view.text(QStringLiteral("carouselPosition")), QStringLiteral("2 of 5"));
    view.click(*view.all(QStringLiteral("carouselDot")).at(4));
    QCOMPARE(view.text(QStringLiteral("carouselPosition")), QStringLiteral("5 of 5"));
    QTRY_COMPARE(view.stripX(), 4 * (560.0 + 12));
    nlohmann::json three = cardsFive();
    // Indices 2 and 3 go, stockBase and shipmentDate, which leaves billing, tax and crown. The
    // current index 4 no longer exists and falls back to the last one, 2, at an offset of 1144.
    three.erase(three.begin() + 2, three.begin() + 4);
    QVERIFY(live.answer({three}));
    QTRY_COMPARE(view.text(QStringLiteral("carouselPosition")), QStringLiteral("3 of 3"));
    QVERIFY(!view.shown(QStringLiteral("carouselNext"))->isEnabled());
    QTRY_COMPARE(view.stripX(), 2 * (560.0 + 12));
}

void SalesOrderCardsTests::cardsOpenOneAtATimeAndActThroughTheModel()
{
    CardsOrders live;
    QVERIFY(live.answer({cardsFive()}));
    CardsView view(live.model);
    QVERIFY(view.ready());
    // The header is looked up anew for each use, so no pointer is held across an answer or a
    // scroll that may remake the cards.
    const auto header = [&view](int card) { return view.inCard(card, QStringLiteral("cardHeader")); };
    QCOMPARE(view.text(QStringLiteral("cardCaption")), QStringLiteral("Error · stops the order"));
    // A card beyond the shown one is made over a few frames: its hint reads "" until its bindings ran.
    QTRY_COMPARE(view.inCard(0, QStringLiteral("cardHint"))->property("text").toString(), QStringLiteral("Click to fix ▾"));
    QTRY_COMPARE(view.inCard(2, QStringLiteral("cardHint"))->property("text").toString(), QStringLiteral("Click for more ▾"));
    QVERIFY(header(0)->height() >= 132);
    QCOMPARE(cardsSpoken(header(0), QAccessible::Description), QStringLiteral("Opens the card"));

    view.click(*header(0));
    QCOMPARE(cardsSpoken(header(0), QAccessible::Description), QStringLiteral("Closes the card"));
    QCOMPARE(view.inCard(0, QStringLiteral("cardHint"))->property("text").toString(), QStringLiteral("Close ▴"));
    // An error that has a fix and may be overridden offers both forms in the one open card.
    QVERIFY(view.shows(QStringLiteral("addressStreet")));
    QVERIFY(view.shows(QStringLiteral("overrideReason")));
    // Opening the next card closes the first.
    view.click(*view.shown(QStringLiteral("carouselNext")));
    QVERIFY(view.settled());
    view.click(*header(1));
    QCOMPARE(view.inCard(0, QStringLiteral("cardHint"))->property("text").toString(), QStringLiteral("Click to fix ▾"));
    QCOMPARE(view.inCard(1, QStringLiteral("cardHint"))->property("text").toString(), QStringLiteral("Close ▴"));
    QVERIFY(view.shows(QStringLiteral("taxMenu")));

    // A warning acknowledged through its card turns to the success tint and stays in place.
    view.click(*view.all(QStringLiteral("carouselDot")).at(2));
    QVERIFY(view.settled());
    // The third card is stockBase, a warning without a fix: its hint was "Click for more" and its
    // action is to acknowledge.
    view.click(*header(2));
    QQuickItem* acknowledge = view.shown(QStringLiteral("acknowledgeButton"));
    QVERIFY(acknowledge && acknowledge->isEnabled());
    // The click sends the request at once, so the answer that lists stockBase as acknowledged has
    // to be in place before it.
    live.server().on("POST", cardsOrdersPath, cardsView({cardsFive(), {"stockBase"}}));
    view.click(*acknowledge);
    QTRY_COMPARE(view.inCard(2, QStringLiteral("cardCaption"))->property("text").toString(),
                 QStringLiteral("Warning · acknowledged"));
    const auto bodies = cardsBodies(live.server(), cardsOrdersPath);
    // The request carries the acknowledged ids as a list, here with the one id just added.
    QVERIFY(bodies.back().value("acknowledged", nlohmann::json()) == nlohmann::json::array({"stockBase"}));
    QVERIFY(view.shows(QStringLiteral("undoAcknowledgeButton")));
    QCOMPARE(view.text(QStringLiteral("carouselPosition")), QStringLiteral("3 of 5"));
    SalesOrderChecks* checks = view.view().rootObject()->findChild<SalesOrderChecks*>(QStringLiteral("checks"));
    // The row's level is still a warning; its tint alone takes the value used for passed checks,
    // and the row stays at index 2.
    QCOMPARE(checks->issues()->rows().at(2).value(QStringLiteral("tint")).toString(), QStringLiteral("pass"));
}

void SalesOrderCardsTests::theOverrideFormKeepsFiveHundredCharactersAndWaitsForAValidReason()
{
    CardsOrders live;
    QVERIFY(live.answer({cardsFive()}));
    CardsView view(live.model);
    QVERIFY(view.ready());
    view.click(*view.inCard(0, QStringLiteral("cardHeader")));
    QQuickItem* reason = view.shown(QStringLiteral("overrideReason"));
    QQuickItem* button = view.shown(QStringLiteral("overrideButton"));
    QVERIFY(reason && button);
    QCOMPARE(cardsSpoken(reason), QStringLiteral("Reason for overriding Check billing"));
    struct Case {
        QString typed;
        bool enabled;
        int kept;
    };
    // Each of the 300 placeholder units is replaced by an emoji of two UTF-16 units, which makes
    // 300 characters but 600 by QString's size. All 600 are kept, so the limit of 500 does not
    // count units, yet the button stays off.
    const QString wide = QString(300, QChar(0xD83D)).replace(QChar(0xD83D), QStringLiteral("\U0001F600"));
    // The kept size is of the text as typed, while the button judges it with its white space
    // collapsed: "  a   b  " stays 9 long but counts as "a b", just the three characters needed.
    // Two letters or white space alone are not enough, and 600 letters are cut to 500.
    for (const Case& c : {Case{QString(), false, 0}, Case{QStringLiteral("ab"), false, 2},
                          Case{QStringLiteral(" \n\t "), false, 4}, Case{QStringLiteral("  a   b  "), true, 9},
                          Case{QStringLiteral("abc"), true, 3}, Case{QString(600, QLatin1Char('x')), true, 500},
                          Case{wide, false, 600}}) {
        reason->setProperty("text", c.typed);
        QCOMPARE(reason->property("text").toString().size(), c.kept);
        QCOMPARE(button->isEnabled(), c.enabled);
    }
    reason->setProperty("text", QStringLiteral("Customer\n  picks up   today"));
    live.server().on("POST", cardsOrdersPath, cardsView({cardsFive()}));
    view.click(*button);
    // The recheck that opened the quote is already on record, so a post alone proves nothing; the
    // wait is for one that carries a reason.
    QTRY_VERIFY(!cardsBodies(live.server(), cardsOrdersPath).empty() &&
                cardsBodies(live.server(), cardsOrdersPath).back().contains("reason"));
    // Line breaks and runs of spaces are sent as single spaces.
    QVERIFY(cardsBodies(live.server(), cardsOrdersPath).back().value("reason", std::string()) ==
            "Customer picks up today");
    // The model has taken the answer in once it is idle. Before that, finding the typed text
    // unchanged would say nothing about what the answer does to it.
    QTRY_VERIFY(live.model.busy().empty());
    QCOMPARE(reason->property("text").toString(), QStringLiteral("Customer\n  picks up   today"));

    // Without the override right the card says who can.
    QVERIFY(live.answer({cardsFive(), {}, "v1", "", false}));
    QTRY_VERIFY(!view.shows(QStringLiteral("overrideReason")));
}

void SalesOrderCardsTests::fixFormsKeepTheirRulesAndSendOneCallPerSave()
{
    CardsOrders live;
    nlohmann::json checks = cardsFive();
    // The shared list has no check for the phone or the shipping charge, so both are added here as
    // further warnings.
    checks.push_back(cardsCheck("phone", "warning", "phone"));
    checks.push_back(cardsCheck("shippingCharge", "warning", "shippingCharge"));
    QVERIFY(live.answer({checks}));
    // The form is driven without any QML. The model, the quote and the field are set before load,
    // which fills the form from the answer held at that moment.
    const auto form = [&live](const char* field) {
        auto made = std::make_unique<SalesOrderFixForm>();
        made->setOrders(&live.model);
        made->setEstimateID(QStringLiteral("11"));
        made->setField(QString::fromLatin1(field));
        made->load();
        return made;
    };
    auto email = form("email");
    QCOMPARE(email->text(), QStringLiteral("ada@example.com"));
    QCOMPARE(email->note(), QStringLiteral("Updates Ada Wren in Zoho Books for you."));
    QCOMPARE(email->actionTitle(), QStringLiteral("Save to customer"));
    // White space alone cannot be saved, but spaces around an address do not stop it.
    email->setText(QStringLiteral(" \n "));
    QVERIFY(!email->canSave());
    email->setText(QStringLiteral(" ada@wren.example "));
    QVERIFY(email->canSave());

    auto date = form("shipmentDate");
    QVERIFY(!date->dateChosen());
    QVERIFY(!date->canSave());
    QCOMPARE(date->actionTitle(), QStringLiteral("Use this"));
    // Today is offered as the starting day without counting as a choice, so the form cannot be
    // saved until chooseDay accepts one.
    QCOMPARE(date->day(), date->today());
    const QString today = date->today();
    const QDate day = QDate::fromString(today, Qt::ISODate);
    // A day before today and a day that is not in the calendar are both refused, and neither
    // refusal leaves a choice behind. Days are counted from the form's own today, so the test does
    // not depend on the date it runs.
    QVERIFY(!date->chooseDay(day.addDays(-1).toString(Qt::ISODate)));
    QVERIFY(!date->chooseDay(QStringLiteral("2026-02-30")));
    QVERIFY(!date->canSave());
    QVERIFY(date->chooseDay(day.addDays(3).toString(Qt::ISODate)));
    QVERIFY(date->canSave());

    auto charge = form("shippingCharge");
    // The answer holds the number 75; the form shows it with two decimals.
    QCOMPARE(charge->text(), QStringLiteral("75.00"));
    QCOMPARE(charge->currency(), QStringLiteral("USD"));
    auto tax = form("tax");
    // The answer offers one tax, and the quote's own comes before it, which makes two.
    QCOMPARE(tax->taxOptions().size(), 2);
    QCOMPARE(tax->taxOptions().front().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("The quote's own tax"));

    // One request per save, the text handed over as typed.
    live.server().on("POST", cardsOrdersPath, cardsView({checks, {}, "v2"}));
    email->save();
    // The first save has to be over before the second starts, so the posts are recorded in a known
    // order.
    QTRY_VERIFY(live.model.busy().empty());
    QVERIFY(live.model.notices().empty());
    date->save();
    QTRY_VERIFY(live.model.busy().empty());
    const auto bodies = cardsBodies(live.server(), cardsOrdersPath);
    // The three are the recheck that opened the quote, the email and the date. A save that posted
    // twice would make it four.
    QCOMPARE(bodies.size(), 3u);
    // Searching the whole body ties the test to the value being sent, not to the key it is sent
    // under.
    QVERIFY(bodies[1].dump().find("ada@wren.example") != std::string::npos);
    QVERIFY(bodies[2].dump().find(day.addDays(3).toString(Qt::ISODate).toStdString()) != std::string::npos);

    // A real day of the quote's choice is read back and needs no hint.
    QVERIFY(live.answer({checks, {}, "v3", day.addDays(5).toString(Qt::ISODate).toStdString()}));
    // A new form is made because the earlier one was loaded when the quote had no day. This one
    // starts as chosen, without a call to chooseDay.
    auto chosen = form("shipmentDate");
    QVERIFY(chosen->dateChosen());
    QCOMPARE(chosen->day(), day.addDays(5).toString(Qt::ISODate));
}

void SalesOrderCardsTests::aPickedAddressFillsTheFormUnlessTheStreetMovedOn()
{
    CardsOrders live;
    QVERIFY(live.answer({cardsFive()}));
    auto gate = std::make_shared<Gate>();
    cardsPlaces(live.server(), gate, "Peoria");
    SalesOrderFixForm form;
    form.setOrders(&live.model);
    form.setEstimateID(QStringLiteral("11"));
    form.setField(QStringLiteral("billing"));
    form.load();
    // Without a pause the lookup does not wait for the typing to come to rest.
    form.street()->setPause(std::chrono::nanoseconds(0));
    QCOMPARE(form.address().street2, std::string("Unit 4"));

    // A pick with a unit replaces "Apt, suite" even after typing; rows under the street wait meanwhile.
    form.setLine2(QStringLiteral("Rear door"));
    form.setStreet(QStringLiteral("200 Oa"));
    QTRY_COMPARE(form.street()->suggestions().size(), 2u);
    form.pickStreet(0);
    // The street changes as soon as a suggestion is picked; the unit and the city wait for the
    // place to be resolved. The form counts as filling until then and cannot be saved half done.
    QCOMPARE(form.address().address, std::string("200 Oak Ave"));
    QVERIFY(form.filling());
    QVERIFY(!form.canSave());
    // This makes sure the place request has arrived and is being held before it is let go.
    QVERIFY(gate->waitUntilReached());
    gate->open();
    QTRY_VERIFY(!form.filling());
    // The place's own unit wins over both the stored "Unit 4" and the typed "Rear door".
    QCOMPARE(form.address().street2, std::string("Suite 9"));
    QCOMPARE(form.address().city, std::string("Peoria"));
    QVERIFY(!form.unitCleared());

    // A street retyped while the pick resolves is not overwritten.
    auto second = std::make_shared<Gate>();
    // The first gate is already open, so a new one is needed to hold this pick. The different city
    // would give away an answer that was applied after all.
    cardsPlaces(live.server(), second, "Joliet");
    form.setStreet(QStringLiteral("5 El"));
    QTRY_COMPARE(form.street()->suggestions().size(), 2u);
    form.pickStreet(1);
    QVERIFY(second->waitUntilReached());
    // The order matters: the street changes after the request has reached the server and before
    // its answer is let out, so the answer always comes too late.
    form.setStreet(QStringLiteral("7 Birch Ln"));
    second->open();
    QTRY_VERIFY(!form.filling());
    QCOMPARE(form.address().address, std::string("7 Birch Ln"));
    // The late answer is dropped as a whole. The city is still the one from the first pick, not
    // Joliet beside a street it does not belong to.
    QCOMPARE(form.address().city, std::string("Peoria"));

    // Without the address service a pick puts the typed street back.
    live.server().on("POST", cardsAddressPath,
                     Answer::json(503, R"({"error":"Addresses aren't set up.","code":"not_configured"})"));
    // The suggestion is passed in directly, since the path now answers 503 to typing as well and
    // would offer no rows to pick from. "3 Ash Ct" cannot be resolved, so the street from before
    // the pick comes back.
    form.pickStreet(AddressSuggestion{"place-000003", "3 Ash Ct", ""});
    QTRY_VERIFY(!form.filling());
    QCOMPARE(form.address().address, std::string("7 Birch Ln"));

    // "Same as billing" on a shipping form copies the billing address and resets the flags.
    SalesOrderFixForm shipping;
    shipping.setOrders(&live.model);
    shipping.setEstimateID(QStringLiteral("11"));
    shipping.setField(QStringLiteral("shipping"));
    shipping.load();
    QVERIFY(shipping.offersSameAsBilling());
    shipping.setLine2(QStringLiteral("Back"));
    QVERIFY(shipping.line2Typed());
    shipping.sameAsBilling();
    // What is copied is the customer's billing address from the held answer, not the "7 Birch Ln"
    // still unsaved in the other form.
    QCOMPARE(shipping.address().address, std::string("1 Main St"));
    QCOMPARE(shipping.address().street2, std::string("Unit 4"));
    QVERIFY(!shipping.line2Typed());
    QVERIFY(!shipping.unitCleared());
}

void SalesOrderCardsTests::typedTextLivesAsLongAsTheAnswersKey()
{
    CardsOrders live;
    QVERIFY(live.answer({cardsFive()}));
    CardsView view(live.model);
    QVERIFY(view.ready());
    view.click(*view.inCard(0, QStringLiteral("cardHeader")));
    QQuickItem* attention = view.shown(QStringLiteral("addressAttention"));
    QVERIFY(attention);
    view.type(*attention, QStringLiteral("Front desk"));
    QQuickItem* reason = view.shown(QStringLiteral("overrideReason"));
    reason->setProperty("text", QStringLiteral("Kept reason"));
    // An answer that only acknowledges a warning keeps the key: what was typed stays.
    QVERIFY(live.answer({cardsFive(), {"stockBase"}}));
    // The caption shows that the new answer has reached the cards. Comparing the typed texts
    // without this wait could pass before anything had changed.
    QTRY_COMPARE(view.inCard(2, QStringLiteral("cardCaption"))->property("text").toString(),
                 QStringLiteral("Warning · acknowledged"));
    QCOMPARE(view.shown(QStringLiteral("addressAttention"))->property("text").toString(), QStringLiteral("Front desk"));
    QCOMPARE(view.shown(QStringLiteral("overrideReason"))->property("text").toString(), QStringLiteral("Kept reason"));
    // A new customer version is a new key: the forms start again from the answer.
    QVERIFY(live.answer({cardsFive(), {"stockBase"}, "v2"}));
    // The attention line returns to the answer's empty value. The reason has no value in the
    // answer and is emptied along with it.
    QTRY_COMPARE(view.shown(QStringLiteral("addressAttention"))->property("text").toString(), QString());
    QCOMPARE(view.shown(QStringLiteral("overrideReason"))->property("text").toString(), QString());
}

void SalesOrderCardsTests::theListsOpenTheirFormsAndTabReachesEveryControl()
{
    CardsOrders live;
    QVERIFY(live.answer({cardsFive()}));
    CardsView view(live.model);
    QVERIFY(view.ready());
    // The two are retainer and deliveryMethod; contact passed as well but has a note, so it is
    // listed apart.
    QCOMPARE(view.text(QStringLiteral("passedTitle")), QStringLiteral("✓ 2 checks passed"));
    // The passed list starts closed and shows its heading until that is clicked.
    QVERIFY(!view.shows(QStringLiteral("passedEntry")));
    QQuickItem* add = view.shown(QStringLiteral("notedFix"));
    QCOMPARE(add->property("text").toString(), QStringLiteral("Add"));
    view.click(*add);
    QVERIFY(!view.shows(QStringLiteral("notedFix")));
    QCOMPARE(namedItems(view.view().contentItem(), QStringLiteral("fixText"), true).size(), 2);  // email, then phone
    view.click(*view.shown(QStringLiteral("passedHeading")));
    QTRY_VERIFY(view.shows(QStringLiteral("passedEntry")));
    // Of the two passed checks deliveryMethod alone has a fix, so this button opens its form.
    view.click(*view.shown(QStringLiteral("passedChange")));
    QTRY_VERIFY(view.shows(QStringLiteral("deliveryMethods")));
    QCOMPARE(cardsSpoken(view.shown(QStringLiteral("deliveryMethods"))), QStringLiteral("Delivery method"));

    // Tab walks the header, the dots, the arrows, the cards and the lists' controls.
    // The run view sits on the window's one cover, as in a sheet; the keys stay on it.
    CoverStack covers;
    covers.push(qobject_cast<QQuickItem*>(view.view().rootObject()));
    // On the second card both arrows take the keys; the lists' buttons gave way to their forms.
    view.click(*view.shown(QStringLiteral("carouselNext")));
    QVERIFY(view.settled());
    // The walk starts from a known control, with both arrows enabled because the second of five
    // cards is shown.
    view.shown(QStringLiteral("carouselNext"))->forceActiveFocus(Qt::TabFocusReason);
    QStringList reached;
    // Forty steps are meant to go round all controls at least once. Each step has to move the
    // focus and keep it on the cover; the order of the names is not checked, just that they turn
    // up.
    for (int step = 0; step < 40; ++step) {
        QVERIFY(KeyLayer::moveFocus(view.view(), true));
        QVERIFY(CoverStack::holdsFocus(view.view()));
        QQuickItem* focused = view.view().activeFocusItem();
        if (focused) reached << focused->objectName();
    }
    // A name counts if an item has exactly that name or if it appears as part of one that was
    // reached.
    for (const char* name : {"carouselPrevious", "carouselNext", "carouselDot", "cardHeader", "fixText", "fixSave",
                             "passedHeading"})
        QVERIFY2(reached.contains(QLatin1String(name)) || reached.join(QLatin1Char(' ')).contains(QLatin1String(name)),
                 qPrintable(reached.join(QLatin1Char(' '))));
}

void SalesOrderCardsTests::everyPartReadsInLightAndDark()
{
    // Each scheme gets a new model and view, so cards and lists opened for the light pictures are
    // closed again for the dark ones.
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        CardsOrders live;
        // Crown, the fifth card, arrives already acknowledged, which gives the second picture its
        // state without a click.
        QVERIFY(live.answer({cardsFive(), {"crown"}}));
        CardsView view(live.model, scheme);
        QVERIFY(view.ready());
        // A popup's picture is read for the popup's texts: what it covers is not to be read.
        const auto drawn = [&](const char* name, QQuickItem* read = nullptr) {
            const QImage image = view.draw(QStringLiteral("salesorders"), QLatin1String(name) + cardsSuffix(scheme));
            const QStringList faint = faintTexts(read ? read : view.view().contentItem(), image);
            QVERIFY2(faint.isEmpty(), qPrintable(QLatin1String(name) + QStringLiteral(": ") + faint.join(", ")));
        };
        view.click(*view.inCard(0, QStringLiteral("cardHeader")));
        drawn("error-card-address-override");
        view.click(*view.all(QStringLiteral("carouselDot")).at(4));
        QVERIFY(view.settled());
        view.click(*view.inCard(4, QStringLiteral("cardHeader")));
        drawn("acknowledged-warning");
        view.click(*view.all(QStringLiteral("carouselDot")).at(3));
        QVERIFY(view.settled());
        view.click(*view.inCard(3, QStringLiteral("cardHeader")));
        view.click(*view.shown(QStringLiteral("shipmentDateButton")));
        QTRY_VERIFY(view.shows(QStringLiteral("shipmentMonth")));
        // The month's parent is read instead of the whole window, which takes in the popup around
        // the month but not the card beneath it.
        drawn("date-picker", view.shown(QStringLiteral("shipmentMonth"))->parentItem());
        // The picker is closed before the clicks on the lists, so they do not meet an open popup.
        QTest::keyClick(&view.view(), Qt::Key_Escape);
        view.click(*view.shown(QStringLiteral("notedFix")));
        view.click(*view.shown(QStringLiteral("passedHeading")));
        QTRY_VERIFY(view.shows(QStringLiteral("passedEntry")));
        drawn("lists");
    }
}

TARNEL_TEST_SUITE(SalesOrderCardsTests);

}  // namespace tarnel::testing

#include "SalesOrderCardsTests.moc"
