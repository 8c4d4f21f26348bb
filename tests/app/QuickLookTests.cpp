/*
 * Drives the quick look of a line item through a real AppModel at three levels: the LineItemsModel
 * calls that hold one open key and one pointer line, the QuickLookCard that turns an item into
 * texts, and the drawn lines section worked with the mouse. Each test builds its own
 * AppModelFixture, so no state passes from one test to the next. A key is a prefix and a line id,
 * such as "quote:" plus the id; the drawn tests rebuild it from the quote's lines and compare it
 * with the key the model holds. The last test leaves the quick look and counts the announcements
 * of blocksPanelShortcuts.
 */
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "ViewHarness.h"
#include "app/models/app/QuoteStockModel.h"

#include "app/models/app/LineItemsModel.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/app/TourModel.h"
#include "app/models/lineitems/QuickLookCard.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"

#include <QDir>
#include <QImage>
#include <QMetaProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// An absent key comes back as an empty string, so a comparison fails with readable text instead of
// reading an empty optional. Tests that need the key gone check the optional itself.
std::string quickLookKeyOf(const AppModel& model) { return model.lineItems().quickLookKey().value_or(""); }

// Precondition: the sku is in the catalog, since the result of find_if is dereferenced directly.
// The reference is into the model's item list, so use it before anything rebuilds that list.
const InventoryItem& quickLookDemoItem(const AppModel& model, const std::string& sku)
{
    return *std::find_if(model.allItems().begin(), model.allItems().end(),
                         [&sku](const InventoryItem& item) { return item.sku == sku; });
}

// The lines section with room under the lines for the quick look.
class QuickLookView : public LinesSectionView {
public:
    explicit QuickLookView(AppModel& model, ThemeScheme scheme = ThemeScheme::light)
        : LinesSectionView(model, scheme, 500)
    {
    }
};

// Every visible text named in `names` reads at least 4.5:1 on the ground beside it.
void expectQuickLookContrast(const QuickLookView& view, const QImage& image, const QStringList& names,
                             const QString& scheme)
{
    // All items with a name are measured, since one name may sit on several rows. A name that
    // matches nothing adds no check, so the caller first waits until the card is showing.
    for (const QString& name : names) {
        for (QQuickItem* text : view.all(name)) {
            if (!text->isVisible() || text->width() <= 0) continue;
            // The ground is sampled two units left of the text at half its height, beside the
            // letters and not on them. The point is in scene units but the image is in device
            // pixels, hence the factor: at a ratio of 2, scene point (10, 20) is pixel (20, 40).
            const QPointF corner = text->mapToScene(QPointF(-2, text->height() / 2));
            const QColor ground = image.pixelColor((corner * image.devicePixelRatio()).toPoint());
            const QColor ink = text->property("color").value<QColor>();
            // QColor::name() gives #rrggbb without alpha, so the ink is measured as if it were
            // fully opaque.
            const double ratio = ThemeColor::contrast(ink.name().toStdString(), ground.name().toStdString());
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2: %3 on %4 is %5:1")
                                                  .arg(scheme, name, ink.name(), ground.name())
                                                  .arg(ratio, 0, 'f', 2)));
        }
    }
}

}  // namespace

// The line-item actions: the one quick look of the panel and who may close it, the line under the
// pointer and the item keys on it, the quick look card's texts and its live redraw, the button, the
// context menu and Ctrl-click on the composer's lines, locked or not, and how they draw.
class QuickLookTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheOwnerClosesTheOneQuickLook();
    void theItemKeysActOnTheLineUnderThePointer();
    void aCatalogThatLosesThePointerLinesItemForgetsIt();
    void theCardShowsTheItemTheModelHolds();
    void aLiveReadRedrawsTheOpenCardWhichReadsNothingItself();
    void theButtonMenuAndCtrlClickWorkOnALockedQuote();
    void theQuickLookAndTheMenuDrawReadablyInLightAndDark();
    void blockingPanelShortcutsIsAnnouncedWithTheReplaceSheet();
};

// Walks the one key through show, toggle and late close. showQuickLook replaces whatever key is
// held, quickLookClosed clears it when the given key is the one held, and toggleQuickLook closes
// its own key but takes over from another.
void QuickLookTests::onlyTheOwnerClosesTheOneQuickLook()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    QSignalSpy changes(&model.lineItems(), &LineItemsModel::quickLookKeyChanged);

    model.lineItems().showQuickLook("quote:1");
    model.lineItems().showQuickLook("quote:2");  // a second line's quick look closes the first
    QCOMPARE(quickLookKeyOf(model), std::string("quote:2"));
    model.lineItems().quickLookClosed("quote:1");  // the first popover closing late leaves the second open
    QCOMPARE(quickLookKeyOf(model), std::string("quote:2"));
    model.lineItems().toggleQuickLook("quote:2");
    QVERIFY(!model.lineItems().quickLookKey());
    model.lineItems().toggleQuickLook("quote:1");
    model.lineItems().toggleQuickLook("doc:1");
    QCOMPARE(quickLookKeyOf(model), std::string("doc:1"));
    model.lineItems().quickLookClosed("doc:1");
    QVERIFY(!model.lineItems().quickLookKey());
    // Seven calls, six changes: quote:1, quote:2, none, quote:1, doc:1, none. The late close of
    // quote:1 changed nothing and so was not announced.
    QCOMPARE(changes.count(), 6);

    // Opening the item in Items and the reset of work close it too.
    model.lineItems().showQuickLook("quote:1");
    model.openItem(model.allItems().front());
    QVERIFY(!model.lineItems().quickLookKey());
    model.lineItems().showQuickLook("quote:1");
    // The pointer line is registered as well, because the second useDemo has to clear both pieces
    // of state, not just the open key.
    model.lineItems().pointerEntered("quote:1", LineItemsModel::lineItemValue(model.allItems().front()), true);
    model.useDemo();
    QVERIFY(!model.lineItems().quickLookKey());
    QVERIFY(!model.lineItems().pointerLine());
}

// The two item actions return whether they did something: false without a pointer line, and for
// openItemAction also when the line was registered as one that may not open its item.
void QuickLookTests::theItemKeysActOnTheLineUnderThePointer()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    const InventoryItem& base = quickLookDemoItem(model, "B30_WS");
    model.quote().add(base);
    model.quote().show();
    QVERIFY(!model.lineItems().quickLookAction());  // no line under the pointer
    QVERIFY(!model.lineItems().openItemAction());

    // Registering redraws nothing; the keys toggle that line's quick look.
    QSignalSpy changes(&model.lineItems(), &LineItemsModel::quickLookKeyChanged);
    // The last argument says whether the line may open its item. It is false here, so
    // openItemAction is refused further down while quickLookAction still works.
    model.lineItems().pointerEntered("quote:a", LineItemsModel::lineItemValue(base), false);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(model.lineItems().pointerLine(), std::optional(LineItemTarget{"quote:a", base.id, false}));
    // The quick look is first opened on another line. The action goes by the pointer, so its first
    // call moves the quick look from quote:b to quote:a, and its second closes it.
    model.lineItems().showQuickLook("quote:b");
    QVERIFY(model.lineItems().quickLookAction());
    QCOMPARE(quickLookKeyOf(model), std::string("quote:a"));
    QVERIFY(model.lineItems().quickLookAction());
    QVERIFY(!model.lineItems().quickLookKey());
    // A line that may not open its item does not; an unknown item registers nothing.
    QVERIFY(!model.lineItems().openItemAction());
    model.lineItems().pointerEntered("quote:c", QVariant(), true);
    QCOMPARE(model.lineItems().pointerLine()->key, std::string("quote:a"));

    // Another line leaving keeps the registration; this one leaving ends it.
    model.lineItems().pointerLeft("quote:z");
    QVERIFY(model.lineItems().pointerLine());
    model.lineItems().pointerLeft("quote:a");
    QVERIFY(!model.lineItems().pointerLine());
    QVERIFY(!model.lineItems().quickLookAction());

    // Ctrl+Alt+I opens the item in Items and says how to come back.
    model.lineItems().pointerEntered("quote:a", LineItemsModel::lineItemValue(base), true);
    model.lineItems().showQuickLook("quote:a");
    QVERIFY(model.lineItems().openItemAction());
    QVERIFY(!model.lineItems().quickLookKey());
    QVERIFY(!model.quote().isPresented());
    QCOMPARE(model.searchMode(), SearchMode::items);
    QCOMPARE(model.itemDirectory().query(), std::string("B30_WS"));
    QCOMPARE(model.itemDirectory().selectedID(), std::optional<std::string>("101"));
    // Just the two ends of the toast are compared; what stands between them can change without
    // breaking this test.
    QVERIFY(model.toast().text()->ends_with(" returns to the quote"));
    QVERIFY(model.toast().text()->starts_with("B30_WS \u00B7 "));
}

void QuickLookTests::aCatalogThatLosesThePointerLinesItemForgetsIt()
{
    AppModelFixture fixture;
    AppModel& model = fixture.startSignedIn({catalogEntry("1", "B30", "Base"), catalogEntry("2", "W30", "Wall")});
    // A copy, not a reference: the syncs below take this item out of allItems(), and the test
    // still registers a line with it afterwards.
    const InventoryItem wall = model.allItems().at(1);
    // One answer for each of the two syncs, both with B30 alone. The first sync runs while the
    // pointer is on B30, the second while it is on the lost W30.
    fixture.session.server.on("GET", AppModelFixture::relayPath,
                              std::vector<Answer>{AppModelFixture::itemsPage({catalogEntry("1", "B30", "Base")}),
                                                  AppModelFixture::itemsPage({catalogEntry("1", "B30", "Base")})});
    // A rebuild that still finds the item keeps both.
    model.lineItems().pointerEntered("quote:1", LineItemsModel::lineItemValue(model.allItems().at(0)), true);
    model.lineItems().showQuickLook("quote:1");
    model.sync();
    // The catalog is rebuilt during the sync, so it has to end before the key is compared; an
    // earlier check would pass on the old catalog and prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 5000);
    QCOMPARE(quickLookKeyOf(model), std::string("quote:1"));
    QVERIFY(model.lineItems().pointerLine());

    // One that lost it forgets the line and closes the quick look.
    model.lineItems().pointerEntered("quote:2", LineItemsModel::lineItemValue(wall), true);
    // The quick look is still the one opened on quote:1, whose item stays in the catalog. It
    // closes all the same, together with the pointer line that lost its item.
    model.sync();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 5000);
    QCOMPARE(model.allItems().size(), std::size_t{1});
    QVERIFY(!model.lineItems().pointerLine());
    QVERIFY(!model.lineItems().quickLookKey());
}

// Tests the card without drawing it: setFallback hands it a line's copy of an item, and texts()
// returns a map ready for display.
void QuickLookTests::theCardShowsTheItemTheModelHolds()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    QuickLookCard card;
    card.setAppModel(&model);
    // With a model but no item the map is empty, not filled with placeholders.
    QVERIFY(card.texts().isEmpty());

    // The demo's assembled base: its tracked components only, its location, no Zoho.
    card.setFallback(LineItemsModel::lineItemValue(quickLookDemoItem(model, "B30_WSx")));
    QVariantMap texts = card.texts();
    QCOMPARE(texts.value("sku").toString(), QString("B30_WSx"));
    QCOMPARE(texts.value("typeBadge").toString(), QString("KIT"));
    QVERIFY(texts.value("composite").toBool());
    QCOMPARE(texts.value("price").toString(), QString("$234.00"));
    QVERIFY(texts.value("availableCaption").toString().startsWith("With B30_WS \u00B7 Physical \u00B7 pcs"));
    // Each row is joined into one string, so that quantity, label, figure and the order of the
    // rows are covered by a single comparison.
    QStringList components;
    for (const QVariant& row : texts.value("components").toList())
        components << row.toMap().value("label").toString() + " = " + row.toMap().value("figure").toString();
    QCOMPARE(components, (QStringList{"1 \u00D7 B30_WS = 18", "2 \u00D7 HINGE_SC = 30"}));
    QCOMPARE(texts.value("locations").toList().size(), 1);
    QCOMPARE(texts.value("locations").toList().front().toMap().value("name").toString(), QString("Millbrook · Demo"));
    QCOMPARE(texts.value("freshness").toString(), QString("Illustrative demo data."));
    QVERIFY(!texts.value("inZoho").toBool());

    // An item the catalog lost shows the line's own copy, with every missing piece's rendering.
    InventoryItem gone = catalogEntry("gone", "", "Discontinued cabinet");
    // Unit, rate and SKU are all taken away, so each has to show its replacement: "units", "Not
    // provided" and "No SKU".
    gone.unit.clear();
    gone.rate.reset();
    gone.kind = ItemKind::composite;
    InventoryItem tracked = catalogEntry("c1", "", "Hinge");
    tracked.tracksInventory = true;
    InventoryItem untracked = catalogEntry("c2", "LABOR", "Labor");
    // tracksInventory can be true, false or unset. Unset counts as not tracked, so the labor
    // component gets no row even though its quantity is known.
    untracked.tracksInventory.reset();
    // Three components give two rows. c1 has no quantity, so a dash stands in its place; c2 is not
    // tracked and is left out; c3 has quantity 2 and an error text. Neither row has a figure. Both
    // read "Hinge" because the label uses the name when the SKU is empty.
    gone.components = std::vector<InventoryComponent>{
        InventoryComponent{"c1", tracked, std::nullopt, std::nullopt},
        InventoryComponent{"c2", untracked, Decimal(1), std::nullopt},
        InventoryComponent{"c3", tracked, Decimal(2), std::string("Zoho did not answer.")}};
    card.setFallback(LineItemsModel::lineItemValue(gone));
    texts = card.texts();
    QCOMPARE(texts.value("sku").toString(), QString("No SKU"));
    QCOMPARE(texts.value("price").toString(), QString("Not provided"));
    QCOMPARE(texts.value("available").toString(), QString("\u2014"));
    QVERIFY(texts.value("availableCaption").toString().endsWith(" \u00B7 units"));
    QVERIFY(!texts.value("unknownNote").toString().isEmpty());
    components.clear();
    for (const QVariant& row : texts.value("components").toList())
        components << row.toMap().value("label").toString() + " = " + row.toMap().value("figure").toString();
    QCOMPARE(components, (QStringList{"\u2014 \u00D7 Hinge = \u2014", "2 \u00D7 Hinge = \u2014"}));
    QVERIFY(texts.value("locations").toList().isEmpty());
}

// The card makes no request of its own. A stock read started for the quote's lines changes the
// item in the model, and the open card follows through textsChanged.
void QuickLookTests::aLiveReadRedrawsTheOpenCardWhichReadsNothingItself()
{
    AppModelFixture fixture;
    const InventoryItem base = catalogEntry("1", "B30", "Base");
    fixture.session.server.on("GET", AppModelFixture::relayPath, AppModelFixture::itemDetail(base, 4));
    AppModel& model = startWithQuoteShown(fixture, {base});
    model.quote().add(base);
    // Drained first, so that requests caused by showing the quote and adding the line are already
    // in the count and are not blamed on the card.
    AppModelFixture::drain();
    const std::size_t before = fixture.relayed().size();

    QuickLookCard card;
    card.setAppModel(&model);
    card.setFallback(LineItemsModel::lineItemValue(base));
    // A request started by the card would reach the server only once events are processed, so they
    // are processed before the count is compared.
    AppModelFixture::drain();
    QCOMPARE(fixture.relayed().size(), before);  // opening reads nothing
    QVERIFY(card.texts().value("freshness").toString().startsWith("Catalog snapshot: "));
    QVERIFY(card.texts().value("inZoho").toBool());

    QSignalSpy redrawn(&card, &QuickLookCard::textsChanged);
    // Called by hand because no view is drawn here to report that the lines came on screen;
    // quoteStockLeftScreen at the end is its counterpart.
    model.quoteLinesStock().quoteLinesAppeared();
    waitForQuoteStockPass(model);
    QCOMPARE(fixture.relayed().size(), before + 1);
    // At least one redraw and no exact number, since one pass may report more than one change.
    QVERIFY(redrawn.count() >= 1);
    QCOMPARE(card.texts().value("available").toString(), QString("4"));
    QVERIFY(card.texts().value("freshness").toString().startsWith("Checked: "));
    model.quoteLinesStock().quoteStockLeftScreen();
}

// One view is taken through button, hover, menu and Ctrl-click, each step starting from the state
// the last one left. The quote is locked early on and stays locked until the end, so looking at an
// item must not depend on being allowed to edit the draft.
void QuickLookTests::theButtonMenuAndCtrlClickWorkOnALockedQuote()
{
    failOnQmlWarnings();
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    model.quote().add(quickLookDemoItem(model, "B30_WS"));
    model.quote().add(quickLookDemoItem(model, "B30_WSx"));
    InventoryItem custom = catalogEntry("zz", "CUSTOM-1", "Not in the catalog");
    model.quote().add(custom);
    model.quote().show();
    QuickLookView view(model);
    QVERIFY(view.ready());
    const std::string first = "quote:" + model.quote().lines().at(0).id();
    const std::string second = "quote:" + model.quote().lines().at(1).id();

    // The line without a catalog item has no button; the quote being created leaves the others usable.
    QCOMPARE(view.all("quickLookButton").size(), 3);
    QVERIFY(!view.all("quickLookButton").at(2)->isVisible());
    model.quote().setIsCreating(true);
    QVERIFY(!model.quote().canEditDraft());
    // The counterpart of the quick look button: this one has to be disabled, which shows that the
    // lock has reached the view.
    QVERIFY(!view.all("removeLine").at(0)->isEnabled());
    QQuickItem* button = view.shown("quickLookButton", 0);
    QVERIFY(button->isEnabled());
    view.click(*button);
    QCOMPARE(quickLookKeyOf(model), first);
    QTRY_VERIFY(view.shown("quickLookName"));
    QCOMPARE(view.shown("quickLookName")->property("text").toString(), QString("30″ White Shaker Base Cabinet"));
    QVERIFY(view.shown("quickLookOpenInItems")->isEnabled());
    QVERIFY(!view.shown("quickLookOpenInZoho"));

    // The second line's button moves the one quick look; a click outside closes it.
    view.click(*view.shown("quickLookButton", 1));
    QCOMPARE(quickLookKeyOf(model), second);
    QTRY_COMPARE(view.all("quickLookName").size(), 1);
    QTRY_VERIFY(view.shown("quickLookName")->property("text").toString().endsWith("Assembled"));
    // A point away from the card. The popover closing itself has to be reported to the model, or
    // the key would stay set with nothing on screen.
    view.clickAt(QPoint(670, 10));
    QTRY_VERIFY(!model.lineItems().quickLookKey());

    // Hovering a line registers it; the line without an item registers nothing.
    view.hover(*view.all("lineTitle").at(1));
    QCOMPARE(model.lineItems().pointerLine()->key, second);
    view.hover(*view.all("lineTitle").at(2));
    // Still the second line: the item keys go on acting on it until another line with an item
    // takes over.
    QCOMPARE(model.lineItems().pointerLine()->key, second);
    view.hover(*view.all("lineTitle").at(0));
    QCOMPARE(model.lineItems().pointerLine()->key, first);
    QVERIFY(model.lineItems().quickLookAction());
    QCOMPARE(quickLookKeyOf(model), first);
    QVERIFY(model.lineItems().quickLookAction());
    QVERIFY(!model.lineItems().quickLookKey());
    QTRY_VERIFY(!view.shown("quickLookName"));

    // The context menu, locked quote or not: Quick Look, then Copy SKU.
    view.click(*view.all("lineTitle").at(1), Qt::RightButton);
    QTRY_VERIFY(view.shown("lineItemMenu-quickLook"));
    QVERIFY(view.shown("lineItemMenu-openInItems"));
    QVERIFY(!view.shown("lineItemMenu-openInZoho"));  // demo mode
    view.click(*view.shown("lineItemMenu-quickLook"));
    QCOMPARE(quickLookKeyOf(model), second);
    view.click(*view.all("lineTitle").at(0), Qt::RightButton);
    QTRY_VERIFY(view.shown("lineItemMenu-copySKU"));
    QVERIFY(view.shown("lineItemMenu-copySKU")->isEnabled());
    view.click(*view.shown("lineItemMenu-copySKU"));
    QCOMPARE(fixture.copied.back(), std::string("B30_WS"));
    QCOMPARE(model.toast().text(), std::optional<std::string>("SKU copied"));
    view.click(*view.all("lineTitle").at(2), Qt::RightButton);  // no item: no menu
    QVERIFY(!view.shown("lineItemMenu-copySKU"));

    // Ctrl-click on the SKU opens the item in Items.
    view.click(*view.all("lineTitle").at(0), Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(!model.quote().isPresented());
    QCOMPARE(model.itemDirectory().query(), std::string("B30_WS"));
    QVERIFY(!model.lineItems().quickLookKey());
    model.quote().setIsCreating(false);
}

// Measures the card and the context menu on drawn images in both schemes. One view serves both
// rounds, so card and menu are each closed before the next thing opens; otherwise one could cover
// the other in the image.
void QuickLookTests::theQuickLookAndTheMenuDrawReadablyInLightAndDark()
{
    failOnQmlWarnings();
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    model.quote().add(quickLookDemoItem(model, "B30_WSx"));
    model.quote().add(quickLookDemoItem(model, "B30_WS"));
    QuickLookView view(model);
    QVERIFY(view.ready());
    const std::string key = "quote:" + model.quote().lines().at(0).id();
    const QStringList texts{"quickLookName", "quickLookSKU", "quickLookType", "quickLookFreshness", "figureValue"};
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
        view.show(scheme);
        model.lineItems().showQuickLook(QString::fromStdString(key));
        QTRY_VERIFY(view.shown("quickLookName"));
        // Either row name will do, but at least one component row has to be there, or the contrast
        // check would run on a card without its components.
        QCOMPARE(view.all("quickLookRow-c1").size() + view.all("quickLookRow-1").size() > 0, true);
        expectQuickLookContrast(view, view.draw("quicklook-composite-" + suffix), texts, suffix);
        model.lineItems().quickLookClosed(QString::fromStdString(key));
        QTRY_VERIFY(!view.shown("quickLookName"));

        view.click(*view.all("lineTitle").at(0), Qt::RightButton);
        QTRY_VERIFY(view.shown("lineItemMenu-copySKU"));
        const QImage menu = view.draw("lineitem-menu-" + suffix);
        for (QQuickItem* entry : {view.shown("lineItemMenu-quickLook"), view.shown("lineItemMenu-copySKU")}) {
            QQuickItem* label = entry->property("contentItem").value<QQuickItem*>();
            // Unlike the card's texts, a menu label is sampled just inside its own corner, at (2,
            // 2), so the ground read is the entry's and not that of the menu around it.
            const QPointF corner = label->mapToScene(QPointF(2, 2));
            const QColor ground = menu.pixelColor((corner * menu.devicePixelRatio()).toPoint());
            const QColor ink = label->property("color").value<QColor>();
            const double ratio = ThemeColor::contrast(ink.name().toStdString(), ground.name().toStdString());
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("menu %1: %2:1").arg(suffix).arg(ratio)));
        }
        QTest::keyClick(view.shown("lineItemMenu-copySKU")->window(), Qt::Key_Escape);
        // Waited for, so that the dark round does not start with the light round's menu still
        // open.
        QTRY_VERIFY(!view.shown("lineItemMenu-copySKU"));
    }
}

// blocksPanelShortcuts is one value with several causes, here the replace sheet and the tour. It
// has to be announced when the combined value flips, not whenever one of the causes changes.
void QuickLookTests::blockingPanelShortcutsIsAnnouncedWithTheReplaceSheet()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    model.quote().add(model.allItems().front());
    // The notify signal is looked up through the property, so the spy listens to the same signal
    // as QML bindings do. The property must exist under this name, since indexOfProperty returns
    // -1 for an unknown one.
    const QMetaProperty property =
        model.metaObject()->property(model.metaObject()->indexOfProperty("blocksPanelShortcuts"));
    QSignalSpy announced(&model, property.notifySignal());
    model.replaceLines().openReplace(QString::fromStdString(model.quote().lines().front().id()));
    QVERIFY(model.blocksPanelShortcuts());
    QCOMPARE(announced.count(), 1);
    model.tour().setTourStep(2);  // still blocked: nothing to announce
    QCOMPARE(announced.count(), 1);
    // With the sheet closed the tour step alone still blocks; clearing the step is what flips the
    // value. That makes two announcements in all, one to true and one to false.
    model.replaceLines().closeReplace();
    model.tour().setTourStep(std::nullopt);
    QVERIFY(!model.blocksPanelShortcuts());
    QCOMPARE(announced.count(), 2);
}

TARNEL_TEST_SUITE(QuickLookTests);

}  // namespace tarnel::testing

#include "QuickLookTests.moc"
