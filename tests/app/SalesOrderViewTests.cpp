// The sales-order views over the real model, fed by the loopback Planwright playing
// "/api/tarnel/sales-orders": the run view in every state of an answer, the quote's section, and
// the pipeline sheet with its tiles, rows, search and keys, drawn to the gallery's salesorders
// folder in light, dark and increased contrast.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "ViewHarness.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/ChatGPTPanelCommands.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "app/models/session/SalesOrderService.h"
#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"
#include "app/theme/ThemedRoot.h"
#include "core/theme/Theme.h"
#include "support/HeldClock.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <set>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

constexpr const char* salesOrdersPath = "/api/tarnel/sales-orders";

// The quote's ID is fixed at 11, the quote that the answers below are about. The background is the
// theme's surface colour, so contrast is measured against what the text stands on in the chosen
// look.
const QByteArray runQml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property SalesOrderModel orders
    width: 600
    height: 560
    color: Theme.colors.surface
    SalesOrderRunView {
        objectName: "runView"
        x: 20
        y: 20
        width: parent.width - 40
        orders: root.orders
        estimateID: "11"
    }
}
)";

// `isDemo` is required from outside, because the section decides by it which buttons to offer
// beside the session's message.
const QByteArray sectionQml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property SalesOrderModel orders
    required property bool isDemo
    property int settingsAsked: 0
    width: 600
    height: 560
    color: Theme.colors.surface
    SalesOrderSection {
        objectName: "section"
        x: 20
        y: 20
        width: parent.width - 40
        orders: root.orders
        estimateID: "11"
        isDemo: root.isDemo
        onShowSettings: root.settingsAsked++
    }
}
)";

// The sheet is placed directly in the window, without the application's own way of presenting it.
// The model's pipeline state alone decides what it shows.
const QByteArray pipelineSheetQml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property SalesOrderModel orders
    width: 940
    height: 590
    color: Theme.colors.surface
    SalesOrderPipelineSheet {
        orders: root.orders
        isDemo: false
    }
}
)";

// A check answer of quote 11 for organization 200, its check `minutes` old on `clock`.
nlohmann::json checkAnswer(const Clock& clock, const std::string& state, nlohmann::json checks = nlohmann::json::array(),
                           const std::string& customer = "Ada Wren")
{
    // The check lies five minutes before the held clock's now, converted from seconds to
    // milliseconds. The clock does not move, so the view says "checked 5 minutes ago" however long
    // the test takes.
    const double checked = (clock.now().unixSeconds() - 5 * 60) * 1000;
    nlohmann::json view = {{"estimateId", "11"},
                           {"organizationId", "200"},
                           {"estimateNumber", "QT-000011"},
                           {"customerName", customer},
                           {"state", state},
                           {"quote", {{"total", 1250}, {"currency", "USD"}, {"lines", 1}}},
                           {"result", {{"checks", std::move(checks)}, {"fingerprint", "f-1"}, {"checkedAt", checked}}}};
    // Only the submitted state brings an order, with the ID 900 and the number SO-77. In the other
    // states the key is missing.
    if (state == "submitted") view["salesOrder"] = {{"id", "900"}, {"number", "SO-77"}};
    return {{"salesOrder", view}};
}

// These checks offer no fix and no override, so they only count and colour. The ID decides which
// stage a check belongs to: "tax" shows under Tax and "stockBase" under Order.
nlohmann::json levelCheck(const std::string& id, const std::string& level)
{
    return {{"id", id}, {"level", level}, {"title", "The " + id}, {"summary", "Look at it."},
            {"detail", nlohmann::json::array()}};
}

// The sales-order model over the session's service on the loopback Planwright, organization 200.
struct OrdersOnLoopback {
    // The model is declared last because it is built on the session and the clock, and it is
    // destroyed before them.
    HeldClock clock;
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    SalesOrderModel model{salesOrderService(session), clock};

    // Quote 11 checked again with this answer.
    bool answered(const nlohmann::json& answer)
    {
        // The new answer replaces the one before, so a test can take the same view through several
        // states one after another.
        fixture.server.on("POST", salesOrdersPath, Answer::json(200, answer.dump()));
        auto done = finish(model.recheck("11"));
        return done.value && done.value->has_value();
    }
    // This opens the quote for the first time. `answered` checks a quote again that the model
    // already holds.
    bool opened(const nlohmann::json& answer)
    {
        fixture.server.on("POST", salesOrdersPath, Answer::json(200, answer.dump()));
        auto done = finish(model.open("11"));
        return done.value && done.value->has_value();
    }
    // Quotes are posted to the same path, so the method has to be compared too. Tests use the
    // difference between two counts to see that the list was read again.
    int pipelineReads()
    {
        int count = 0;
        for (const ReceivedRequest& request : fixture.server.requests())
            if (request.method == "GET" && request.path == salesOrdersPath) ++count;
        return count;
    }
};

QString textOf(const ViewHarness& harness, const char* name)
{
    QQuickItem* item = harness.find(QString::fromLatin1(name));
    // A missing item gives a text such as "<runTitle missing>". The comparison then fails with the
    // item's name where a null pointer would crash the test.
    return item ? item->property("text").toString() : QStringLiteral("<%1 missing>").arg(QLatin1String(name));
}

// The item's effective state is read, so an item inside a disabled parent counts as off. A missing
// item also gives false, so a "not enabled" check says nothing about whether the item exists.
bool enabled(const ViewHarness& harness, const char* name)
{
    QQuickItem* item = harness.find(QString::fromLatin1(name));
    return item && item->isEnabled();
}

// The chips are found as "stage0" and so on, counted from zero: 3 is Tax, 4 is Order and 5 is the
// sales order.
QString stageName(const ViewHarness& harness, int index)
{
    QQuickItem* chip = harness.find(QStringLiteral("stage%1").arg(index));
    return chip ? chip->property("label").toString() : QString();
}

// Draws the window to the gallery and lists the texts under `part` that read below 4.5:1.
QStringList drawnFaint(ViewHarness& harness, const QString& name, const char* part)
{
    const QImage image = harness.draw(QStringLiteral("salesorders"), name);
    // The texts are measured in the picture just drawn, so what counts is the colour on screen and
    // not the one the theme names.
    return faintTexts(harness.find(QString::fromLatin1(part)), image);
}

// Light, dark, and light under the system's increased contrast.
struct Look {
    const char* suffix;
    ThemeScheme scheme;
    bool increased;
};
// The third look raises the system's contrast, not the theme's own switch. The two are separate
// inputs, and the last part of the colour test compares them.
constexpr Look looks[] = {{"-light", ThemeScheme::light, false},
                          {"-dark", ThemeScheme::dark, false},
                          {"-increased", ThemeScheme::light, true}};

void showLook(ViewHarness& harness, const Look& look)
{
    AppearanceSettings settings;
    // Motion is reduced for the pictures, since a fade caught halfway would be measured as faint
    // text.
    settings.reduceMotion = true;
    ThemedRoot::of(*harness.view().engine())
        ->show(AppTheme(*Theme::preset(Theme::defaultID), settings), look.scheme, look.increased);
}

}  // namespace
#endif

class SalesOrderViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRunViewFollowsEachStateOfTheAnswer();
    void aSubmittedOrderShowsItsDoneCardAndOpensTheOrder();
    void theSectionStartsTheCheckAndSaysWhyOrdersAreUnavailable();
    void thePipelineListsTilesAndRowsAndOpensAQuote();
    void levelColoursFollowTheThemesContrastSwitch();
    void theApplicationNamesThePipelineAsItsOpenSheet();
};

void SalesOrderViewTests::theRunViewFollowsEachStateOfTheAnswer()
{
    OrdersOnLoopback live;
    // The quote is opened before the window is built, so the first texts can be compared without
    // waiting.
    QVERIFY(live.opened(checkAnswer(live.clock, "ready")));
    ViewHarness harness(runQml, {{QStringLiteral("orders"), QVariant::fromValue(&live.model)}});
    QVERIFY(harness.ready());

    QCOMPARE(textOf(harness, "runTitle"), QString("QT-000011"));
    // The parts come from the answer: the total 1250 in USD as "$1,250.00", one line in the
    // singular, and the age of the check from the held clock.
    QCOMPARE(textOf(harness, "runSummary"),
             QString::fromUtf8("Ada Wren \u00b7 $1,250.00 \u00b7 1 line \u00b7 checked 5 minutes ago"));
    QCOMPARE(textOf(harness, "submitStatus"), QString("All clear. Submitting creates the sales order in Zoho Books."));
    QVERIFY(enabled(harness, "submitButton"));
    QVERIFY(harness.shows("passedCard"));
    // The answer has no checks, so a stage without findings counts as passed. The sales order
    // stage is different: it waits for an order and says "not yet".
    QCOMPARE(stageName(harness, 3), QString("Tax: pass"));
    QCOMPARE(stageName(harness, 5), QString("Sales order: not yet"));
    // Index 5 is the same stage as the chip above. Its arrow shows that the step is still ahead,
    // so the state can be told without colour.
    QCOMPARE(harness.all(QStringLiteral("stageGlyph")).value(5)->property("text").toString(), QString::fromUtf8("\u2192"));

    // The answer's customer name is left out without an empty part.
    QVERIFY(live.answered(checkAnswer(live.clock, "ready", nlohmann::json::array(), "")));
    // The separator stands only between parts that have text, so without a name the line starts
    // with the amount.
    QCOMPARE(textOf(harness, "runSummary"), QString::fromUtf8("$1,250.00 \u00b7 1 line \u00b7 checked 5 minutes ago"));

    QVERIFY(live.answered(checkAnswer(live.clock, "blocked", {levelCheck("tax", "error"), levelCheck("stockBase", "warning")})));
    QCOMPARE(textOf(harness, "runBadgeText"), QString("Blocked"));
    QVERIFY(harness.find("issuesSlot")->isVisible());
    QVERIFY(!harness.find("passedCard")->isVisible());
    // Only the error is counted here. The warning shows on its stage, but the sentence names what
    // has to be fixed first.
    QCOMPARE(textOf(harness, "submitStatus"), QString("Before submitting: 1 error to fix."));
    QVERIFY(!enabled(harness, "submitButton"));
    QCOMPARE(stageName(harness, 3), QString("Tax: error"));
    QCOMPARE(stageName(harness, 4), QString("Order: warning"));
    for (const Look& look : looks) {
        showLook(harness, look);
        // The blocked state is the one drawn because error and warning colours appear together in
        // it. The names end in the look's suffix, so the pictures do not overwrite one another.
        const QStringList faint = drawnFaint(harness, QStringLiteral("blocked-run") + look.suffix, "runView");
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
    }
    // The later steps click and compare in the standard light look, so the last of the three looks
    // must not stay on.
    harness.show(ThemeScheme::light);

    struct Case {
        const char* state;
        QString badge;
        QString status;
        QString button;
        bool submits;
    };
    // In "submitting" and "unknown" the button is off, and the sentence gives the reason. In
    // "uncertain" it stays on under another name, because asking Books again is the way out of
    // that state.
    const Case cases[] = {
        {"submitting", "Ready", "Before submitting: It is being submitted.", "Submit sales order", false},
        {"uncertain", "Waiting on Books", "All clear. Submitting creates the sales order in Zoho Books.",
         "Check Books again", true},
        {"unknown", "Check again", "Before submitting: Check again first.", "Submit sales order", false},
    };
    for (const Case& each : cases) {
        // The same window is used for each state, so this also shows that the view follows the
        // model without being built anew.
        QVERIFY(live.answered(checkAnswer(live.clock, each.state)));
        QCOMPARE(textOf(harness, "runBadgeText"), each.badge);
        QCOMPARE(textOf(harness, "submitStatus"), each.status);
        QCOMPARE(textOf(harness, "submitButton"), each.button);
        QCOMPARE(enabled(harness, "submitButton"), each.submits);
    }

    // While a request runs both buttons are off and the status shows its text.
    QVERIFY(live.answered(checkAnswer(live.clock, "ready")));
    Answer slow = Answer::json(200, checkAnswer(live.clock, "ready").dump());
    // The gate is put on the answer before the server gets it. The text that shows during the
    // request can then be read without racing the answer.
    auto gate = live.fixture.hold(slow);
    live.fixture.server.on("POST", salesOrdersPath, slow);
    clickCentre(harness.view(), *harness.find(QStringLiteral("recheckButton")));
    QVERIFY(reached(gate));
    // The text changes through events after the click, so the comparison is repeated until it
    // holds or the time runs out.
    QTRY_COMPARE(textOf(harness, "submitStatus"), QString("Rechecking\u2026"));
    QVERIFY(!enabled(harness, "submitButton"));
    QVERIFY(!enabled(harness, "recheckButton"));
    gate->open();
    // The button comes back with the answer. A busy mark left behind would keep it off.
    QTRY_VERIFY(enabled(harness, "submitButton"));
}

void SalesOrderViewTests::aSubmittedOrderShowsItsDoneCardAndOpensTheOrder()
{
    OrdersOnLoopback live;
    // The answer carries an error although the order was made. The done card must win over it: an
    // order in Books is not held back by a finding, so neither issues nor Submit may show.
    QVERIFY(live.opened(checkAnswer(live.clock, "submitted", nlohmann::json::array({levelCheck("tax", "error")}))));
    ViewHarness harness(runQml, {{QStringLiteral("orders"), QVariant::fromValue(&live.model)}});
    QVERIFY(harness.ready());

    QVERIFY(harness.shows("submittedCard"));
    QVERIFY(!harness.find("issuesSlot")->isVisible());
    QVERIFY(!harness.find("recheckButton")->isVisible());
    QVERIFY(!harness.find("submitArea")->isVisible());
    // The stage passes because the order exists, whatever the checks say.
    QCOMPARE(stageName(harness, 5), QString("Sales order: pass"));
    QCOMPARE(textOf(harness, "doneTitle"), QString("Sales order SO-77 is in Zoho Books"));
    QCOMPARE(textOf(harness, "doneDetail"), QString("Submitted. The warehouse takes it from here."));
    QCOMPARE(textOf(harness, "openSalesOrderButton"), QString("Open SO-77 in Tarnel"));
    for (const Look& look : looks) {
        showLook(harness, look);
        const QStringList faint = drawnFaint(harness, QStringLiteral("submitted-card") + look.suffix, "runView");
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
    }
    harness.show(ThemeScheme::light);
    QSignalSpy opened(&live.model, &SalesOrderModel::openSalesOrderRequested);
    clickCentre(harness.view(), *harness.find(QStringLiteral("openSalesOrderButton")));
    QTRY_COMPARE(opened.count(), 1);
    // The signal carries the order's ID, 900, and not the number SO-77 that the button shows. The
    // ID is what the order is opened by.
    QCOMPARE(opened.at(0).at(0).value<std::string>(), std::string("900"));

    // Without its number the card names the order plainly; without its ID it has no button.
    SalesOrderView plain = *live.model.view("11");
    plain.salesOrderNumber.reset();
    // The stamp is one above the model's current one, so the view counts as newer than the held
    // one. A view under an older stamp would not replace it.
    live.model.keep(plain, live.model.stamp() + 1);
    QTRY_COMPARE(textOf(harness, "doneTitle"), QString("Sales order is in Zoho Books"));
    QCOMPARE(textOf(harness, "openSalesOrderButton"), QString("Open sales order in Tarnel"));
    // The number is already gone, and now the ID goes too. Without an ID there is nothing to open,
    // so the button has to disappear instead of doing nothing.
    plain.salesOrderID.reset();
    // The stamp is raised once more, to lie above the view that was kept just before.
    live.model.keep(plain, live.model.stamp() + 2);
    QTRY_VERIFY(!harness.find("openSalesOrderButton")->isVisible());
}

void SalesOrderViewTests::theSectionStartsTheCheckAndSaysWhyOrdersAreUnavailable()
{
    OrdersOnLoopback live;
    ViewHarness harness(sectionQml, {{QStringLiteral("orders"), QVariant::fromValue(&live.model)},
                                     {QStringLiteral("isDemo"), false}});
    QVERIFY(harness.ready());
    QVERIFY(harness.shows("checkSalesOrderButton"));
    QCOMPARE(textOf(harness, "checkSalesOrderButton"), QString("Check for a sales order"));
    QVERIFY(harness.shows("allSalesOrdersButton"));
    // The part that shows a checked quote stays hidden until the model holds a view of quote 11.
    // Before that the section offers only the start of a check.
    QVERIFY(!harness.find("salesOrderEntry")->isVisible());
    for (const Look& look : looks) {
        showLook(harness, look);
        const QStringList faint = drawnFaint(harness, QStringLiteral("unchecked-section") + look.suffix, "section");
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
    }
    harness.show(ThemeScheme::light);

    // The first check: the button waits with the busy text, then the run view takes its place.
    Answer slow = Answer::json(200, checkAnswer(live.clock, "ready").dump());
    // The answer is held to keep the first check in its waiting state, which would otherwise be
    // over before it could be read.
    auto gate = live.fixture.hold(slow);
    live.fixture.server.on("POST", salesOrdersPath, slow);
    clickCentre(harness.view(), *harness.find(QStringLiteral("checkSalesOrderButton")));
    QVERIFY(reached(gate));
    QTRY_COMPARE(textOf(harness, "checkSalesOrderButton"), QString("Checking the quote\u2026"));
    // The button is off while it shows the busy text, so a second click cannot start another
    // check.
    QVERIFY(!enabled(harness, "checkSalesOrderButton"));
    QVERIFY(harness.shows("salesOrderSpinner"));
    gate->open();
    // The run view and its button appear only with the answer, so the test waits for the item to
    // exist before it looks at what was hidden.
    QTRY_VERIFY(harness.find("submitButton"));
    QTRY_VERIFY(!harness.find("salesOrderStart")->isVisible());
    QVERIFY(!harness.find("salesOrderSpinner")->isVisible());

    // Demo data: the session's sentence alone, no Settings and no "All sales orders…".
    AppModelFixture demo;
    // Demo data needs the application's own model, because the loopback session is signed in to an
    // organization and has access.
    AppModel& model = demo.start(true);
    ViewHarness demoHarness(sectionQml, {{QStringLiteral("orders"), QVariant::fromValue(&model.sales().salesOrders())},
                                         {QStringLiteral("isDemo"), true}});
    QVERIFY(demoHarness.ready());
    QVERIFY(demoHarness.shows("salesOrderMessageRow"));
    QVERIFY(!demoHarness.find("salesOrderSettingsButton")->isVisible());
    QVERIFY(!demoHarness.find("allSalesOrdersButton")->isVisible());
    QVERIFY(!demoHarness.find("salesOrderStart")->isVisible());
    // The sentence is the row's first child item. Something placed before it in the row would be
    // read instead.
    const QString message = demoHarness.find("salesOrderMessageRow")->childItems().value(0)->property("text").toString();
    QCOMPARE(message, QString("Sales orders are not available with demo data."));
    // This state is drawn in a single look, so the picture is made here directly and not in the
    // loop over the looks.
    const QImage image = demoHarness.draw(QStringLiteral("salesorders"), QStringLiteral("demo-section-light"));
    const QStringList faint = faintTexts(demoHarness.find("section"), image);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
}

void SalesOrderViewTests::thePipelineListsTilesAndRowsAndOpensAQuote()
{
    OrdersOnLoopback live;
    // 3600 seconds before the held now, in milliseconds. The row built from it must read "1 hour
    // ago".
    const double hourAgo = (live.clock.now().unixSeconds() - 3600) * 1000;
    // Each entry stands for one case: errors with a time, a warning without one, an empty number,
    // a made order, and a state the model has no name for. The list's order is the order of the
    // rows checked below.
    const nlohmann::json entries = {
        {{"estimateId", "11"}, {"estimateNumber", "QT-000011"}, {"customerName", "Ada Wren"}, {"state", "blocked"},
         {"errors", 2}, {"updatedAt", hourAgo}},
        {{"estimateId", "12"}, {"estimateNumber", "QT-000012"}, {"customerName", "Harbor Kitchen"}, {"state", "ready"},
         {"warnings", 1}},
        {{"estimateId", "13"}, {"estimateNumber", ""}, {"state", "unchecked"}},
        {{"estimateId", "14"}, {"estimateNumber", "QT-000014"}, {"customerName", "Meadow Bath"}, {"state", "submitted"},
         {"salesOrderNumber", "SO-9"}},
        {{"estimateId", "15"}, {"estimateNumber", "QT-000015"}, {"state", "mystery"}}};
    live.fixture.server.on("GET", salesOrdersPath,
                           Answer::json(200, nlohmann::json{{"organizationId", "200"}, {"entries", nlohmann::json::array()}}.dump()));
    ViewHarness harness(pipelineSheetQml, {{QStringLiteral("orders"), QVariant::fromValue(&live.model)}});
    QVERIFY(harness.ready());

    // An empty pipeline: four tiles at 0 and the empty text.
    live.model.showPipeline();
    // Having a pipeline and no load running are both required. The empty text is meant for a list
    // that was read and has nothing in it, not for one still on its way.
    QTRY_VERIFY(live.model.hasPipeline() && !live.model.loadingPipeline());
    QTRY_VERIFY(harness.shows("pipelineEmpty"));
    QCOMPARE(live.model.tiles().size(), 4);
    for (const SalesOrderPipelineTile& tile : live.model.tiles()) QCOMPARE(tile.count, 0);
    QVERIFY(harness.all(QStringLiteral("pipelineRow")).isEmpty());

    live.fixture.server.on("GET", salesOrdersPath,
                           Answer::json(200, nlohmann::json{{"organizationId", "200"}, {"entries", entries}}.dump()));
    clickCentre(harness.view(), *harness.find(QStringLiteral("pipelineRefresh")));
    // The model has its rows first and the window makes its items afterwards, so the two counts
    // are waited for separately.
    QTRY_COMPARE(live.model.rowsModel()->count(), 5);
    QTRY_COMPARE(harness.all(QStringLiteral("pipelineRow")).size(), 5);
    QVERIFY(!harness.find("pipelineEmpty")->isVisible());
    QList<int> counts;
    for (const SalesOrderPipelineTile& tile : live.model.tiles()) counts.append(tile.count);
    // Five rows are listed but the tiles add up to four, so one entry is shown without being
    // counted in a tile.
    QCOMPARE(counts, (QList<int>{1, 1, 1, 1}));
    const SalesOrderPipelineRow unknown = live.model.rowsModel()->row(4);
    // This is the entry with the state "mystery". It keeps its row and gets a neutral tone, so an
    // unexpected word from the server does not hide a quote.
    QCOMPARE(unknown.tone, QString("accent"));
    // The empty number is replaced by the word "Quote", so that the row still has a name to show.
    QCOMPARE(live.model.rowsModel()->row(2).number, QString("Quote"));
    QCOMPARE(live.model.rowsModel()->row(0).updated, QString("1 hour ago"));
    // The entry has no time, and the column stays empty instead of showing an age counted from
    // zero.
    QCOMPARE(live.model.rowsModel()->row(1).updated, QString());
    for (const Look& look : looks) {
        showLook(harness, look);
        const QStringList faint = drawnFaint(harness, QStringLiteral("pipeline-list") + look.suffix, "pipelineColumn");
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
    }
    harness.show(ThemeScheme::light);

    // Tab reaches the header's buttons, the find row and the rows, and stays in the sheet.
    QQuickItem* field = harness.find(QStringLiteral("pipelineFind"));
    QVERIFY(!enabled(harness, "pipelineFindButton"));
    harness.type(*field, QStringLiteral("   "));
    QVERIFY(!enabled(harness, "pipelineFindButton"));
    // Blanks alone count as no number: the button stayed off and no find became busy.
    QCOMPARE(live.model.busyText("find"), QString());
    std::set<QString> tabbed;
    // The names are gathered in a set, so neither the order of the stops nor a second round
    // matters. The presses only have to be enough to reach every control listed below.
    for (int press = 0; press < 16; ++press) {
        QVERIFY(KeyLayer::moveFocus(harness.view(), true));
        if (QQuickItem* focused = harness.view().activeFocusItem()) tabbed.insert(focused->objectName());
        // This is checked after each press, since focus that left the sheet for a moment and came
        // back would not show in the set.
        QVERIFY(CoverStack::holdsFocus(harness.view()));
    }
    for (const char* control : {"pipelineRefresh", "pipelineDone", "pipelineFind", "pipelineRow"})
        QVERIFY2(tabbed.count(QString::fromLatin1(control)), control);

    // A quote found by number shows its run view; "← All quotes" goes back and reads the list again.
    live.fixture.server.on("POST", salesOrdersPath, Answer::json(200, checkAnswer(live.clock, "blocked", nlohmann::json::array({levelCheck("tax", "error")})).dump()));
    harness.type(*field, QStringLiteral("QT-000011"));
    QTRY_COMPARE(live.model.pipelineQuoteText(), QString("11"));
    QTRY_VERIFY(harness.shows("pipelineBack"));
    QTRY_VERIFY(harness.find("submitButton") && harness.find("submitButton")->isVisible());
    // Refresh belongs to the list and is hidden while a single quote is shown.
    QVERIFY(!harness.find("pipelineRefresh")->isVisible());
    for (const Look& look : looks) {
        showLook(harness, look);
        const QStringList faint = drawnFaint(harness, QStringLiteral("found-quote") + look.suffix, "pipelineColumn");
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
    }
    harness.show(ThemeScheme::light);
    // Escape closes the whole sheet from here. It does not step back to the list first, which is
    // what the back button is for.
    QTest::keyClick(&harness.view(), Qt::Key_Escape);
    QTRY_VERIFY(!live.model.pipelineShown());

    live.model.showPipeline();
    QTRY_VERIFY(harness.shows("pipelineColumn"));
    QTRY_VERIFY(!live.model.loadingPipeline());
    // After being closed on a quote, the sheet opens on the list again, with its rows there once
    // the new load has ended.
    QTRY_COMPARE(harness.all(QStringLiteral("pipelineRow")).size(), 5);
    // The number typed earlier is still in the field, although the sheet was closed in between.
    QCOMPARE(harness.find("pipelineFind")->property("text").toString(), QString("QT-000011"));
    clickCentre(harness.view(), *harness.shown(QStringLiteral("pipelineRow"), 0));
    QTRY_COMPARE(live.model.pipelineQuoteText(), QString("11"));
    // The count is taken after the quote is shown and before going back. The one read that follows
    // then belongs to the back button, so states changed in the quote reach the list.
    const int reads = live.pipelineReads();
    clickCentre(harness.view(), *harness.find(QStringLiteral("pipelineBack")));
    QTRY_COMPARE(live.model.pipelineQuoteText(), QString());
    QTRY_COMPARE(live.pipelineReads(), reads + 1);
    QTRY_VERIFY(harness.shows("pipelineList"));
    QTest::keyClick(&harness.view(), Qt::Key_Escape);
    QTRY_VERIFY(!live.model.pipelineShown());
}

void SalesOrderViewTests::levelColoursFollowTheThemesContrastSwitch()
{
    OrdersOnLoopback live;
    QVERIFY(live.opened(checkAnswer(live.clock, "blocked", nlohmann::json::array({levelCheck("tax", "error")}))));
    ViewHarness harness(runQml, {{QStringLiteral("orders"), QVariant::fromValue(&live.model)}});
    QVERIFY(harness.ready());
    // The item is looked up and its colour read at each call, so the lambda gives the current tint
    // and not one remembered from before a switch.
    const auto chipTint = [&harness] { return harness.find(QStringLiteral("stage3"))->property("tint").value<QColor>(); };
    const AppTheme standard = harness.theme();
    QCOMPARE(chipTint(), toQColor(standard.colors(ThemeScheme::light, false).danger));

    // The theme's own switch picks the increased palette with the system at standard contrast.
    AppearanceSettings settings;
    // This is the theme's own setting. The `false` passed to `colors` below stands for the
    // system's contrast, so only the setting can be the cause of the change.
    settings.increaseContrast = true;
    const AppTheme increased(*Theme::preset(Theme::defaultID), settings);
    ThemedRoot::of(*harness.view().engine())->show(increased, ThemeScheme::light);
    QTRY_COMPARE(chipTint(), toQColor(increased.colors(ThemeScheme::light, false).danger));
    // The two ways to more contrast end at the same colour: the setting with the system at
    // standard, and the system's increase without the setting.
    QCOMPARE(toQColor(increased.colors(ThemeScheme::light, false).danger), toQColor(standard.colors(ThemeScheme::light, true).danger));

    // A switch to dark redraws with the dark palette without a reload.
    ThemedRoot::of(*harness.view().engine())->show(standard, ThemeScheme::dark);
    // The window and its items are the same as before the switch, so the tint must be bound to the
    // theme and not read once at the start.
    QTRY_COMPARE(chipTint(), toQColor(standard.colors(ThemeScheme::dark, false).danger));
    const auto notYet = [&harness] { return harness.find(QStringLiteral("stage5"))->property("tint").value<QColor>(); };
    // A stage that is still ahead uses the secondary text colour. Only stages with a result take a
    // level's colour.
    QCOMPARE(notYet(), toQColor(standard.colors(ThemeScheme::dark, false).secondaryText));
}

void SalesOrderViewTests::theApplicationNamesThePipelineAsItsOpenSheet()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    QCOMPARE(model.sales().property("salesOrders").value<SalesOrderModel*>(), &model.sales().salesOrders());
    // The model is asked directly and no window is made. The name of the open sheet has to follow
    // the model's state, and it does so with demo data too.
    model.sales().salesOrders().showPipeline();
    QCOMPARE(model.chatgptPanel().openSheet(), std::optional<std::string>("The sales order pipeline"));
    model.sales().salesOrders().closePipeline();
    // Closing has to clear the name, or the panel would go on reporting a sheet that is gone.
    QCOMPARE(model.chatgptPanel().openSheet(), std::nullopt);
}

TARNEL_TEST_SUITE(SalesOrderViewTests);

}  // namespace tarnel::testing

#include "SalesOrderViewTests.moc"
