// The pickup schedule sheet: the demo schedule in the panel driven from its buttons and keys, and
// a live schedule from the loopback Planwright with every kind of card, drawn light and dark to
// the gallery's pickups folder.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "ViewHarness.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/pickups/PickupModel.h"
#include "app/models/session/PickupService.h"
#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"
#include "support/HeldClock.h"

#include <QDir>
#include <QQuickItem>

#include <set>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// The root's pickups property is required, so the model must be handed over when the item is
// created; the live test does this through the harness's initial properties. The size matches the
// 940 by 590 of the demo panel.
const QByteArray pickupSheetQml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property PickupModel pickups
    width: 940
    height: 590
    color: Theme.colors.surface
    PickupScheduleSheet {
        pickups: root.pickups
    }
}
)";

// Keeps the two schemes' pictures apart under one name: "picked-up" is saved as
// picked-up-light.png and picked-up-dark.png.
QString schemeSuffix(ThemeScheme scheme)
{
    return scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
}

}  // namespace
#endif

class PickupViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theDemoScheduleActsFromItsButtonsAndKeys();
    void everyKindOfCardReadsInLightAndDark();
};

void PickupViewTests::theDemoScheduleActsFromItsButtonsAndKeys()
{
    // QImage::save does not create folders, so this must come before the first render; a folder
    // already there is fine.
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/pickups"));
    // Each scheme builds its own panel, because the body changes the schedule and its counts, such
    // as two holds near the end, must come out the same on both passes.
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        DemoPanelView panel(scheme, QSize(940, 590));
        QVERIFY(viewShown(panel.view));
        AppModel& model = panel.model;
        PickupModel& pickups = model.sales().pickups();
        QQuickItem* root = panel.view.contentItem();
        // Searches the tree afresh at each call, so the QTRY checks can wait for an item that is
        // still null and later steps find a card as it stands after an action. The Latin-1 bytes
        // live until the full expression ends, which covers the search.
        const auto named = [root](const QString& name) { return findNamedItem(root, QLatin1String(name.toLatin1())); };
        const auto render = [&](const char* name, const char* part) {
            QVERIFY(waitForFrame(panel.view));
            const QImage image = panel.view.grabWindow();
            QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/pickups/") + name + schemeSuffix(scheme) +
                               QStringLiteral(".png")));
            // The contrast check reads the same image that was just saved, and only for texts
            // under the named part; a failure prints the texts found.
            const QStringList faint = faintTexts(named(QString::fromLatin1(part)), image);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
        };

        pickups.show();
        QTRY_VERIFY(named("pickupsColumn") && named("pickupsColumn")->isVisible());
        QVERIFY(named("pickupsDemo")->isVisible());
        QVERIFY(!named("pickupsRefresh")->property("enabled").toBool());
        // The expected sentence comes from the model's own function, so this checks that the
        // demo's hour is 18 and reaches the sheet, not how the sentence is worded.
        QCOMPARE(named("pickupsFulfilment")->property("text").toString(),
                 QString::fromStdString(PickupModel::fulfilmentSentence(18)));
        QTRY_VERIFY(named("pickupAction_900003_picked_up"));
        render("demo-schedule", "pickupsColumn");

        // Tab reaches the buttons and the cards' actions and stays in the sheet.
        std::set<QString> reached;
        // The order of the stops is not asserted: names gather in a set, so coming round to a
        // control again changes nothing. The presses must outnumber the stops for every control
        // listed below to be reached.
        for (int press = 0; press < 30; ++press) {
            QVERIFY(KeyLayer::moveFocus(panel.view, true));
            if (QQuickItem* focused = panel.view.activeFocusItem()) reached.insert(focused->objectName());
            // Checked after each press, so focus that slips behind the sheet fails at once, even
            // if a later Tab would bring it back.
            QVERIFY(CoverStack::holdsFocus(panel.view));
        }
        for (const char* control : {"pickupsDone", "pickupAction_900003_picked_up", "pickupAction_900003_hold",
                                    "pickupAction_900002_release"})
            QVERIFY2(reached.count(QString::fromLatin1(control)), control);

        clickCentre(panel.view, *named("pickupAction_900003_picked_up"));
        QTRY_COMPARE(model.toast().text(), std::optional<std::string>(
                                        "SO-DEMO-097 is picked up; it is fulfilled in Zoho at the end of the day."));
        QTRY_VERIFY(named("pickupAction_900003_undo"));
        // Posted under the open schedule, the toast shows above it with the check of a thing done,
        // not in the strip the sheet covers.
        QQuickItem* above = named("coverToast");
        // The item was looked up once, so only its visibility is retried here; it must already
        // exist when the toast's text has changed.
        QTRY_VERIFY(above && above->isVisible());
        // In Qt Quick z orders siblings, so this comparison means something only while both items
        // share a parent.
        QVERIFY(above->z() > named("sheetLayer")->z());
        QCOMPARE(named("coverToastSymbol")->property("name").toString(), QStringLiteral("checkmark.circle.fill"));
        QVERIFY(!named("toastLine")->isVisible());
        render("picked-up", "pickupsColumn");
        // With no hold sheet open, Escape closes the schedule itself; further down the same key
        // closes only the hold sheet and leaves the schedule shown.
        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QTRY_VERIFY(!pickups.shown());
        pickups.show();
        QTRY_VERIFY(named("pickupAction_900001_hold") && named("pickupAction_900001_hold")->isVisible());

        // The hold sheet: empty, Hold off until a reason, Escape cancels, Return holds.
        clickCentre(panel.view, *named("pickupAction_900001_hold"));
        QTRY_VERIFY(named("pickupHoldSheet")->property("open").toBool());
        QQuickItem* field = named("holdReasonField");
        // Key clicks go to whichever item has focus, so typing has to wait until the field has it.
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QString());
        QVERIFY(!named("holdConfirm")->property("enabled").toBool());
        for (const char typed : std::string("Balance due")) QTest::keyClick(&panel.view, typed);
        QTRY_VERIFY(named("holdConfirm")->property("enabled").toBool());
        render("hold-sheet", "holdReasonField");
        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QTRY_VERIFY(!named("pickupHoldSheet")->property("open").toBool());
        QVERIFY(pickups.shown());

        clickCentre(panel.view, *named("pickupAction_900001_hold"));
        QTRY_VERIFY(named("holdReasonField")->hasActiveFocus());
        // The reason typed before the cancel, "Balance due", must not come back when the sheet is
        // opened again.
        QCOMPARE(named("holdReasonField")->property("text").toString(), QString());
        // The spaces around the word are deliberate: the schedule must end up holding "Deposit"
        // without them.
        for (const char typed : std::string("  Deposit  ")) QTest::keyClick(&panel.view, typed);
        QTest::keyClick(&panel.view, Qt::Key_Return);
        QTRY_COMPARE(model.toast().text(), std::optional<std::string>("SO-DEMO-101 is on hold."));
        QVERIFY(!named("pickupHoldSheet")->property("open").toBool());
        // One hold was there from the start, the pickup 900002 that offered a release above;
        // 900001 makes two.
        QTRY_COMPARE(pickups.holdsLine(), QString("On hold: 2"));
        // Relies on the demo schedule listing 900001 first.
        QCOMPARE(pickups.schedule()->pickups[0].holdReason, std::string("Deposit"));

        clickCentre(panel.view, *named("pickupsDone"));
        QTRY_VERIFY(!pickups.shown());
    }
}

void PickupViewTests::everyKindOfCardReadsInLightAndDark()
{
    // Locals are destroyed in reverse order, so the clock and the fixture, declared first, outlive
    // the model that is built on them.
    HeldClock clock;
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    PickupModel model(pickupService(session), clock);
    // The cards differ in what they leave out as well as in state: 3 has no order number or error,
    // 4 to 6 have no customer, and several have no date. Order matters, since the test later takes
    // index 2 to mean id "3".
    const std::string pickups =
        R"([{"salesorderId":"1","salesorderNumber":"SO-1041","customerName":"Harbor Kitchen","state":"needs_attention",)"
        R"("section":"overdue","shipmentDate":"2025-05-28","error":"Zoho couldn't package the order: an item is out of stock."},)"
        R"({"salesorderId":"2","salesorderNumber":"SO-1044","customerName":"Meadow Bath","state":"picked_up",)"
        R"("section":"today","shipmentDate":"2025-06-01","pickedUpBy":"Ana","fulfillAt":1748818800000},)"
        R"({"salesorderId":"3","customerName":"Summit Laundry","state":"needs_attention","section":"today"},)"
        R"({"salesorderId":"4","salesorderNumber":"SO-1050","state":"held","section":"upcoming",)"
        R"("shipmentDate":"2025-06-04","holdReason":"Balance due","heldBy":"Sam"},)"
        R"({"salesorderId":"5","salesorderNumber":"SO-1052","state":"fulfilled","section":"today"},)"
        R"({"salesorderId":"6","salesorderNumber":"SO-1053","state":"scheduled","section":"upcoming"}])";
    // Hour 0 must reach the sentence as an hour and not as a missing value, and the truncated flag
    // is what brings up the pickupsTruncated item checked below.
    fixture.server.on("GET", "/api/tarnel/pickups",
                      Answer::json(200, R"({"organizationId":"200","today":"2025-06-01","fulfillHour":0,)"
                                        R"("truncated":true,"pickups":)" + pickups + "}"));
    // The request succeeds but the pickup comes back still needing attention, and that leaves a
    // notice under its id. Both answers are registered before the model makes its first request.
    fixture.server.on("POST", "/api/tarnel/pickups",
                      Answer::json(200, R"({"pickup":{"salesorderId":"3","state":"needs_attention","section":"today",)"
                                        R"("revision":1}})"));
    model.show();
    // The schedule is an optional that the next line dereferences, so the reply must have arrived
    // first.
    QVERIFY(QTest::qWaitFor([&model] { return model.schedule().has_value(); }, 10000));
    model.perform(PickupAction::fulfill, model.schedule()->pickups[2], std::nullopt);
    QVERIFY(QTest::qWaitFor([&model] { return model.notices().contains("3"); }, 10000));

    // Built only once the schedule and the notice are in, so the first picture already has every
    // card in its final state. The harness receives a plain pointer, and the model outlives it.
    ViewHarness harness(pickupSheetQml, {{QStringLiteral("pickups"), QVariant::fromValue(&model)}});
    QVERIFY(harness.ready());
    QCOMPARE(harness.find("pickupsFulfilment")->property("text").toString(),
             QString::fromStdString(PickupModel::fulfilmentSentence(0)));
    QVERIFY(harness.shows("pickupsTruncated"));
    // Only pickup 4 is held.
    QCOMPARE(harness.find("pickupsHolds")->property("text").toString(), QString("On hold: 1"));
    QVERIFY(!harness.find("pickupsRefresh") || harness.find("pickupsRefresh")->property("enabled").toBool());
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        // Unlike the demo test, both schemes draw the same sheet and model, since nothing here
        // changes the schedule between pictures.
        harness.show(scheme);
        const QImage image = harness.draw(QStringLiteral("pickups"), QStringLiteral("needs-attention") + schemeSuffix(scheme));
        const QStringList faint = faintTexts(harness.find("pickupsColumn"), image);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
    }
    // A fulfilled pickup has no action row; the needs-attention card keeps its error and sentence.
    QVERIFY(!harness.find("pickupAction_5_fulfill"));
    // Finding this button also shows that the name pattern is right, without which the absence
    // checked just above would prove nothing.
    QVERIFY(harness.find("pickupAction_1_fulfill"));
    bool sentenceShown = false;
    // Several cards may carry a notice, so one visible match is enough; a hidden item holding the
    // same text does not count.
    for (QQuickItem* notice : harness.all("pickupNotice"))
        sentenceShown |= notice->isVisible() && notice->property("text").toString() ==
                                                   QString::fromUtf8(PickupModel::needsAttention.data(), qsizetype(PickupModel::needsAttention.size()));
    QVERIFY(sentenceShown);
}

TARNEL_TEST_SUITE(PickupViewTests);

}  // namespace tarnel::testing

#include "PickupViewTests.moc"
