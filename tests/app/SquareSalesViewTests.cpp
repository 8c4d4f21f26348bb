// The Square sales views in the demo panel: the header's Square button opens the sheet, Tab
// reaches every control, the review form acts, the claim button of an invoice opens the claim
// sheet, Escape closes each sheet, and every view is drawn light and dark.

#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/square/SquareSalesModel.h"
#include "app/theme/ThemedRoot.h"
#include "core/square/SquareHealth.h"
#include "core/theme/AppTheme.h"
#include "core/theme/AppearanceSettings.h"

#include <QDir>
#include <QFont>
#include <QQuickItem>
#include <QTest>

#include <set>
#include "support/TryPatience.h"

namespace tarnel::testing {

// The two slots share no state: each builds its own DemoPanelView and finds its items by object
// name, so either can run alone or in any order. Both save their images in the same gallery
// folder.
class SquareSalesViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theDemoSheetsClaimAndActFromTheirKeysAndAreDrawnLightAndDark();
    void theTabsFollowTheTextSize();
};

void SquareSalesViewTests::theDemoSheetsClaimAndActFromTheirKeysAndAreDrawnLightAndDark()
{
    // Saving an image does not create its folder, so without this the first save in render would
    // fail. A folder that is already there is no error.
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/square"));
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        // Each scheme gets a new panel with its demo data untouched. The light pass settles all
        // three review items, yet the dark pass again expects three of them below.
        DemoPanelView panel(scheme, QSize(940, 590));
        QVERIFY(viewShown(panel.view));
        AppModel& model = panel.model;
        SquareSalesModel& sales = model.sales().squareSales();
        QQuickItem* root = panel.view.contentItem();
        // Looks the item up anew at each call and yields null while it does not exist. That is why
        // the waits below test the pointer before they ask isVisible().
        const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        // Waits for a frame first, so that the grabbed image shows the state the last step led to.
        // `part` names the item whose texts are checked against that image. The suffix keeps the
        // two passes apart: sheet-sales-light.png and sheet-sales-dark.png.
        const auto render = [&](const char* name, const char* part) {
            QVERIFY(waitForFrame(panel.view));
            const QImage image = panel.view.grabWindow();
            QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/square/") + name + suffix + QStringLiteral(".png")));
            const QStringList faint = faintTexts(named(part), image);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
        };

        QTRY_VERIFY(named("squareSalesButton") && named("squareSalesButton")->isVisible());
        clickCentre(panel.view, *named("squareSalesButton"));
        QTRY_VERIFY(named("squareSalesColumn") && named("squareSalesColumn")->isVisible());
        // The starting point for the rest of the pass: three review items and amber health.
        // Resolving one leaves two, and acting on those two at the end turns the health green.
        QCOMPARE(sales.sales().size(), std::size_t{3});
        QCOMPARE(sales.review()->items.size(), std::size_t{3});
        QCOMPARE(sales.health()->level, SquareHealthLevel::amber);
        QCOMPARE(named("squareDemoLine")->property("text").toString(),
                 QString("Fictional demo sales: claims and actions change this computer only."));
        render("sheet-sales", "squareSalesColumn");

        // Tab reaches every control of the sheet and stays in it (the panel window moves the focus
        // within its top cover; the key itself is SheetKeysTests' part).
        std::set<QString> reached;
        // Forty is a bound on the presses, not a count of controls. The set keeps each name once,
        // so going round the sheet several times does no harm. The focus is checked after each
        // press, so a step out of the sheet fails at once even if the next press would lead back
        // in.
        for (int press = 0; press < 40; ++press) {
            QVERIFY(KeyLayer::moveFocus(panel.view, true));
            if (QQuickItem* focused = panel.view.activeFocusItem()) reached.insert(focused->objectName());
            QVERIFY(CoverStack::holdsFocus(panel.view));
        }
        // These four must be among the names reached; further names in the set are allowed, and
        // the order is not checked. A failure prints the missing control.
        for (const char* control : {"squareRefresh", "squareDone", "squareTab_sales", "squareTab_review"})
            QVERIFY2(reached.count(QString::fromLatin1(control)), control);

        clickCentre(panel.view, *named("squareTab_review"));
        QTRY_COMPARE(sales.tab(), SquareSalesModel::Tab::review);
        render("sheet-review", "squareSalesColumn");
        // The id is part of the object names of this item's action, reason field and confirm
        // button. The items ending in 1 and 3 are left for the end of the pass.
        const std::string payout = "00000000-0000-4000-8000-000000000002";
        QQuickItem* resolve = named(("squareAction_" + payout + "_resolve").c_str());
        QVERIFY(resolve);
        clickCentre(panel.view, *resolve);
        // The reason field opens with the focus; Return resolves (in dark the button does).
        QQuickItem* reason = named(("squareReason_" + payout).c_str());
        QTRY_VERIFY(reason->isVisible());
        // Key clicks are sent to the window, which hands them to the item with the focus. Typing
        // before the field has it would lose the first letters.
        QTRY_VERIFY(reason->hasActiveFocus());
        for (const char typed : std::string("Refund paid back")) QTest::keyClick(&panel.view, typed);
        QCOMPARE(reason->property("text").toString(), QStringLiteral("Refund paid back"));
        QQuickItem* confirm = named(("squareConfirm_" + payout).c_str());
        // Holds back both ways of confirming until the typed reason has enabled the button; a
        // click on a disabled button would do nothing.
        QTRY_VERIFY(confirm->property("enabled").toBool());
        render("review-form", "squareSalesColumn");
        if (scheme == ThemeScheme::light)
            QTest::keyClick(&panel.view, Qt::Key_Return);
        else
            clickCentre(panel.view, *confirm);
        // Return and the button must lead to the same result: three items less one is two, with
        // the same toast. The toast is compared without a wait, so it has to be set by the time
        // the list has shrunk.
        QTRY_COMPARE(sales.review()->items.size(), std::size_t{2});
        QCOMPARE(model.toast().text(), std::optional<std::string>("Review item resolved on this device only"));

        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QTRY_VERIFY(!sales.shown());

        // The claim button of an invoice opens the claim sheet; one click claims the sale.
        model.switchMode(SearchMode::invoices);
        // The selection arrives some time after the mode switch. The next line dereferences it, so
        // the wait has to come first.
        QTRY_VERIFY(model.activeDocument()->selected());
        const std::string number = model.activeDocument()->selected()->number;
        QTRY_VERIFY(named("squareClaimButton") && named("squareClaimButton")->isVisible());
        // This pointer serves both clicks below, so the button has to outlive the opening and
        // closing of the claim sheet.
        QQuickItem* claimButton = findNamedItem(named("squareClaimButton"), QLatin1String("squareClaimButton"));
        QVERIFY(claimButton);
        QTRY_VERIFY(claimButton->property("enabled").toBool());
        clickInDocumentDetail(panel.view, *claimButton);
        QTRY_VERIFY(sales.claimOpen());
        QTRY_VERIFY(named("squareClaimColumn") && named("squareClaimColumn")->isVisible());
        render("claim-sheet", "squareClaimColumn");
        // The sheet is opened twice, because it can end in two ways: here Escape closes it, and
        // after the second click the claim itself has to.
        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QTRY_VERIFY(!sales.claimOpen());
        clickInDocumentDetail(panel.view, *claimButton);
        QTRY_VERIFY(named("squareClaim_DEMO-SQ-1") && named("squareClaim_DEMO-SQ-1")->isVisible());
        clickCentre(panel.view, *named("squareClaim_DEMO-SQ-1"));
        QTRY_VERIFY(!sales.claimOpen());
        QCOMPARE(model.toast().text(),
                 std::optional<std::string>("Demo sale D3MO claimed for invoice " + number + " on this device only"));

        // The two other review items: the health turns green.
        QVERIFY(sales.act("00000000-0000-4000-8000-000000000001", SquareReviewAction::finishClaim, "Finished by hand",
                          "", false));
        // The same action as on the item ending in 2, but the toast checked below differs:
        // "Checkout closed" here, "Review item resolved" there. The wording therefore depends on
        // the item as well as on the action.
        QVERIFY(sales.act("00000000-0000-4000-8000-000000000003", SquareReviewAction::resolve, "Collected the rest", "",
                          false));
        QCOMPARE(sales.health()->level, SquareHealthLevel::green);
        QCOMPARE(model.toast().text(), std::optional<std::string>("Checkout closed on this device only"));
    }
}

// The two tabs read at the text size the staff choose, as the sheet's other buttons do, from 100 %
// to 135 % and back, light and dark, the chosen one the bolder.
void SquareSalesViewTests::theTabsFollowTheTextSize()
{
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/square"));
    // One panel serves all the rounds below. The theme is changed under the open sheet, so the
    // items already on show have to follow it.
    DemoPanelView panel(ThemeScheme::light, QSize(940, 590));
    QVERIFY(viewShown(panel.view));
    QQuickItem* root = panel.view.contentItem();
    const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
    QTRY_VERIFY(named("squareSalesButton") && named("squareSalesButton")->isVisible());
    clickCentre(panel.view, *named("squareSalesButton"));
    QTRY_VERIFY(named("squareTab_review") && named("squareTab_review")->isVisible());
    // Reads the property at each call, since a font kept from an earlier round would hide a tab
    // that did not follow.
    const auto fontOf = [&named](const char* name) { return named(name)->property("font").value<QFont>(); };
    ThemedRoot& theme = *ThemedRoot::of(*panel.view.engine());
    // Two schemes by three sizes make six rounds. The size goes down and up again within a scheme,
    // and from light to dark it stays at 1.35, so that step changes the scheme alone.
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark})
        for (const double textSize : {1.35, 1.0, 1.35}) {
            AppearanceSettings settings;
            settings.textSize = textSize;
            settings.reduceMotion = true;
            theme.show(AppTheme(Theme::defaultTheme(), settings), scheme);
            const QFont text = theme.defaultFont();
            for (const char* name : {"squareTab_sales", "squareTab_review", "squareRefresh"}) {
                // A QFont is sized in points or in pixels and reports -1 for the other. Comparing
                // both numbers catches a different unit as well as a different size.
                QVERIFY2(fontOf(name).pointSizeF() == text.pointSizeF() && fontOf(name).pixelSize() == text.pixelSize(),
                         qPrintable(QStringLiteral("%1 at %2: %3 where the text is %4")
                                        .arg(QLatin1String(name))
                                        .arg(textSize)
                                        .arg(fontOf(name).toString(), text.toString())));
            }
            // The expected weight comes from the tab's own `chosen` property, so the check holds
            // whichever tab is open. Only the weight is compared, so the 13 passed to fontOf does
            // not matter.
            for (const char* name : {"squareTab_sales", "squareTab_review"}) {
                const QString weight = named(name)->property("chosen").toBool() ? QStringLiteral("semibold") : QStringLiteral("regular");
                QCOMPARE(fontOf(name).weight(), theme.fontOf(13, weight, QString()).weight());
            }
            QCOMPARE(fontOf("squareRefresh").weight(), theme.fontOf(13, QStringLiteral("medium"), QString()).weight());
            QVERIFY(waitForFrame(panel.view));
            // Sizes 1.35 and 1.0 give "135" and "100". The third round of a scheme writes over the
            // image of its first, so four files remain from six rounds.
            QVERIFY(panel.view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/square/tabs-%1-%2.png")
                                                     .arg(textSize > 1 ? QStringLiteral("135") : QStringLiteral("100"),
                                                          scheme == ThemeScheme::dark ? QStringLiteral("dark")
                                                                                      : QStringLiteral("light"))));
        }
}

TARNEL_TEST_SUITE(SquareSalesViewTests);

}  // namespace tarnel::testing

#include "SquareSalesViewTests.moc"
