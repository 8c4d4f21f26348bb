// The item and package edit sheets over editors the tests feed: a changed SKU and rate with both
// notices, a composite item's components, a shipped and an unshipped package, each drawn light and
// dark into the gallery and read for contrast; and Ctrl+E on the demo panel.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "FixedSharedReads.h"
#include "ViewHarness.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/catalogedit/ItemEditModel.h"
#include "app/models/catalogedit/PackageEditModel.h"
#include "app/models/items/ItemDirectory.h"
#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "core/catalog/InventoryItem.h"
#include "core/documents/DocumentRecord.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QSet>
#endif

#include <QTest>

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// The root needs its editor from outside, so the harness has to pass edit when it creates the
// view. The background is the theme's surface colour, which gives the contrast check the ground
// the texts are read against in light and in dark.
const QByteArray itemSheetQml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property ItemEditModel edit
    width: 700
    height: 820
    color: Theme.colors.surface
    ItemEditSheet {
        edit: root.edit
    }
}
)";

const QByteArray packageSheetQml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property PackageEditModel edit
    width: 740
    height: 860
    color: Theme.colors.surface
    PackageEditSheet {
        edit: root.edit
    }
}
)";

// Demo editors show what the shared reads give them, at once.
InventoryItem sheetItem(bool composite)
{
    InventoryItem item;
    item.id = "101";
    item.name = composite ? "Touch-up kit · White Shaker" : "30″ White Shaker Base Cabinet";
    item.sku = composite ? "TOUCHUP KIT_WS" : "B30_WS";
    item.rate = *Decimal::parse(composite ? "24" : "189");
    item.kind = composite ? ItemKind::composite : ItemKind::regular;
    if (composite) {
        InventoryComponent part;
        part.item.id = "7";
        part.item.sku = "PAINT_WS";
        part.item.name = "Touch-up paint · White";
        part.quantity = Decimal(2);
        // A copy of the first component with another SKU and name and with no quantity, to show
        // both a row with an amount and a row without one.
        InventoryComponent brush = part;
        brush.item.sku = "BRUSH";
        brush.item.name = "Fine brush";
        brush.quantity = std::nullopt;
        item.components = std::vector<InventoryComponent>{part, brush};
    }
    return item;
}

// The one flag sets the status, the shipment and whether the details may be edited, so the three
// cannot contradict each other. A shipped package keeps editable true, because its shipment fields
// can still be changed.
PackageView sheetPackage(bool shipped)
{
    PackageView view;
    view.id = "31";
    view.number = "PKG-0031";
    view.customerName = "Lakeside Cabins";
    view.salesOrderNumber = "SO-0031";
    view.status = shipped ? "shipped" : "not_shipped";
    view.date = "2026-10-27";
    view.notes = "Leave at the side door.";
    view.editable = true;
    view.detailsEditable = !shipped;
    if (shipped) view.shipment = PackageShipmentView{"8", "SH-0008", "2026-10-28", "Example Courier", "DEMO-TRK-31", ""};
    view.lines = {{"1", "B30_WS", "30″ White Shaker Base Cabinet", Decimal(2), "pcs"},
                  {"2", "W1230_WS", "12″ × 30″ White Shaker Wall Cabinet", Decimal(1), ""}};
    return view;
}

// Holds little more than the id and the number. The customer, the sales order and the status in
// the sheet's subtitle therefore have to come from the loaded package.
DocumentRecord sheetRecord()
{
    DocumentRecord record;
    record.kind = DocumentKind::packages;
    record.id = "31";
    record.number = "PKG-0031";
    return record;
}

// Drawn light and dark into the gallery; true when the texts of `part` read at 4.5:1 in both.
bool drawnClearly(ViewHarness& harness, const QString& name, const char* part)
{
    // mkpath also succeeds when the folder is already there, so the order of the tests does not
    // matter.
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/catalogedit"));
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        // The scheme is set before drawing, and the contrast is read from that same picture. The
        // names get the scheme as a suffix, for example item-notices-dark.
        harness.show(scheme);
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        const QImage image = harness.draw(QStringLiteral("catalogedit"), name + suffix);
        const QStringList faint = faintTexts(harness.find(QString::fromLatin1(part)), image);
        if (!faint.isEmpty()) {
            qWarning("%s", qPrintable(faint.join(", ")));
            // Ends at the first scheme with faint texts, so when light fails the dark picture is
            // not drawn.
            return false;
        }
    }
    return true;
}

// Reads the text through Qt's property system, so it works for any QML type that has one. An
// object without a text property gives an empty string.
QString textOf(ViewHarness& harness, const char* name) { return harness.find(QString::fromLatin1(name))->property("text").toString(); }

// The controls under `item` that Tab should stop at: shown, enabled and in the focus chain.
void collectTabStops(QQuickItem* item, QList<QQuickItem*>& into)
{
    // A hidden or disabled item ends the search for its whole branch, since nothing below it can
    // take the focus either. This is why a disabled Save button is not counted as a stop.
    if (!item->isVisible() || !item->isEnabled()) return;
    if (item->activeFocusOnTab()) into.append(item);
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) collectTabStops(child, into);
}

// Tab from the sheet's opening focus round the sheet twice: every stop is reached, none outside it.
bool tabReachesEveryStop(ViewHarness& harness, const char* column, qsizetype atLeast)
{
    QQuickItem* root = harness.find(QString::fromLatin1(column));
    QList<QQuickItem*> stops;
    collectTabStops(root, stops);
    // Without a lower limit, a sheet whose controls had dropped out of the focus chain would pass
    // with an empty list, since there would be no stop left to miss.
    if (stops.size() < atLeast) {
        qWarning("only %lld tab stops", static_cast<long long>(stops.size()));
        return false;
    }
    QSet<QQuickItem*> reached;
    // For six stops this makes fourteen moves: two rounds and two to spare, so the focus may start
    // anywhere in the chain and may pass through an item that is not in the list.
    for (qsizetype step = 0; step < 2 * stops.size() + 2; ++step) {
        KeyLayer::moveFocus(harness.view(), true);
        // The focus can sit on an item inside a control, such as its text input. Going up through
        // the parents credits the control that contains it.
        for (QQuickItem* item = harness.view().activeFocusItem(); item; item = item->parentItem())
            if (stops.contains(item)) reached.insert(item);
    }
    for (QQuickItem* stop : stops)
        if (!reached.contains(stop)) {
            // Names the missed control by its class and text, as the item itself has no other
            // readable mark in the test log.
            qWarning("Tab never reaches %s (%s)", stop->metaObject()->className(),
                     qPrintable(stop->property("text").toString()));
            return false;
        }
    return true;
}

}  // namespace
#endif

// Except for the Ctrl+E test, which starts the whole application, the editors here have no service
// and get their data from shared reads in demo mode. Opening and saving are then done when the
// call returns, so the sheet can be checked on the next line.
class CatalogEditSheetTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anItemWithBothNoticesAndAComposite();
    void aShippedAndAnUnshippedPackage();
    void controlEOpensTheDemoItem();
    void tabReachesEveryControlOfBothSheets();
};

// Works through the states of one sheet in order: unchanged, changed with a bad rate, valid again,
// saved, and then reopened for a composite item.
void CatalogEditSheetTests::anItemWithBothNoticesAndAComposite()
{
    FixedSharedReads shared;
    shared.demo = true;
    shared.shownCurrency = "USD";
    shared.items = {sheetItem(false)};
    ItemEditModel edit(std::nullopt, shared);
    // The view gets a plain pointer to the editor, which the test still owns. The shared reads are
    // declared first, then the editor, then the harness, so the view is gone before what it shows.
    ViewHarness harness(itemSheetQml, {{"edit", QVariant::fromValue(&edit)}});
    QVERIFY(harness.ready());
    edit.open(sheetItem(false));
    QVERIFY(harness.shows(QStringLiteral("itemEditColumn")));
    QCOMPARE(textOf(harness, "editSheetTitle"), QStringLiteral("Edit item"));
    QCOMPARE(textOf(harness, "editSheetSubtitle"), QStringLiteral("B30_WS · Active"));
    QVERIFY(!harness.shows(QStringLiteral("itemEditSkuNotice")));
    QVERIFY(!harness.shows(QStringLiteral("itemEditPurchaseRate")));
    QVERIFY(!harness.shows(QStringLiteral("editSheetProblem")));
    edit.setSkuText(QStringLiteral("B30_WS2"));
    // The rate notice follows the changed text, even though 19x is not a number. So both notices,
    // the problem line and the disabled Save button appear in one picture.
    edit.setRateText(QStringLiteral("19x"));
    QVERIFY(harness.shows(QStringLiteral("itemEditSkuNotice")));
    QVERIFY(harness.shows(QStringLiteral("itemEditRateNotice")));
    QCOMPARE(textOf(harness, "editSheetProblem"), QStringLiteral("Enter the rate as a number."));
    QVERIFY(!harness.find(QStringLiteral("editSheetSave"))->isEnabled());
    QVERIFY(drawnClearly(harness, QStringLiteral("item-notices"), "itemEditColumn"));
    edit.setRateText(QStringLiteral("199.00"));
    QVERIFY(harness.find(QStringLiteral("editSheetSave"))->isEnabled());
    edit.save();
    // The demo save has already ended, so the button that closes the sheet no longer offers to
    // cancel.
    QCOMPARE(textOf(harness, "editSheetClose"), QStringLiteral("Done"));
    edit.close();

    // The demo editor looks the item up in the shared reads, so these have to hold the composite
    // before it is opened.
    shared.items = {sheetItem(true)};
    edit.open(sheetItem(true));
    QCOMPARE(textOf(harness, "editSheetTitle"), QStringLiteral("Edit composite item"));
    QVERIFY(harness.shows(QStringLiteral("itemEditComponents")));
    const QVariantList rows = edit.componentRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].toMap().value("quantity").toString(), QStringLiteral("× 2"));
    // The brush has no quantity, so its row leaves the amount empty instead of showing a zero or a
    // lone multiplication sign.
    QCOMPARE(rows[1].toMap().value("quantity").toString(), QString());
    QVERIFY(drawnClearly(harness, QStringLiteral("item-composite"), "itemEditColumn"));
}

void CatalogEditSheetTests::aShippedAndAnUnshippedPackage()
{
    FixedSharedReads shared;
    shared.demo = true;
    PackageView shown = sheetPackage(true);
    // Captures the package by reference, so assigning another one to shown further down changes
    // what the next open reads.
    shared.packages = [&shown](const std::string&) { return std::optional<PackageView>(shown); };
    PackageEditModel edit(std::nullopt, shared);
    ViewHarness harness(packageSheetQml, {{"edit", QVariant::fromValue(&edit)}});
    QVERIFY(harness.ready());

    edit.open(sheetRecord());
    // The record has just the number PKG-0031; the customer, the order and the status show that
    // the loaded package is used.
    QCOMPARE(textOf(harness, "editSheetSubtitle"), QStringLiteral("PKG-0031 · Lakeside Cabins · SO-0031 · Shipped"));
    QVERIFY(harness.shows(QStringLiteral("packageEditFrozenNote")));
    QVERIFY(!harness.shows(QStringLiteral("packageEditNotShipped")));
    QCOMPARE(edit.shipmentLabel(), QStringLiteral("Shipment SH-0008"));
    QVERIFY(harness.shows(QStringLiteral("packageEditLines")));
    QCOMPARE(edit.lineRows().at(1).toMap().value("quantity").toString(), QStringLiteral("1 "));
    // The frozen note covers the package's own details. The carrier belongs to the shipment, so
    // changing it still makes the package ready to save.
    edit.setCarrierText(QStringLiteral("Harbor Freight Lines"));
    QVERIFY(edit.canSave());
    QVERIFY(drawnClearly(harness, QStringLiteral("package-shipped"), "packageEditColumn"));
    edit.close();

    shown = sheetPackage(false);
    edit.open(sheetRecord());
    QVERIFY(!harness.shows(QStringLiteral("packageEditFrozenNote")));
    QVERIFY(harness.shows(QStringLiteral("packageEditNotShipped")));
    QVERIFY(!harness.shows(QStringLiteral("packageEditShipmentLabel")));
    // The text has the right form, but February has no 30th day, so the date has to be checked
    // against the calendar and not just by its pattern.
    edit.setDateText(QStringLiteral("2026-02-30"));
    QCOMPARE(textOf(harness, "editSheetProblem"), QStringLiteral("Enter the package date as YYYY-MM-DD."));
    QVERIFY(drawnClearly(harness, QStringLiteral("package-unshipped"), "packageEditColumn"));
    edit.close();
}

// Ctrl+E goes through the panel's key router to the selected demo item.
void CatalogEditSheetTests::controlEOpensTheDemoItem()
{
    // Declared before the delegate, so the folder with its settings is still there while the
    // application is taken down.
    AppTestHome home;
    const auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
    delegate->finishLaunching();
    delegate->showSearch();
    SearchPanel& panel = *delegate->panel();
    AppModel& model = delegate->model();
    model.itemDirectory().setQuery("B30_WS");
    const auto& results = model.itemDirectory().results();
    const auto found =
        std::find_if(results.begin(), results.end(), [](const InventoryItem& item) { return item.sku == "B30_WS"; });
    QVERIFY(found != results.end());
    model.selectResult(static_cast<int>(found - results.begin()));
    QVERIFY(PanelEditing::edits(SearchMode::items));
    // The result says whether the panel took the key. It is pressed on the panel and not called on
    // the model, so the way through the key handling is part of the test.
    QVERIFY(pressKeyOn(panel, Qt::Key_E, Qt::ControlModifier));
    ItemEditModel& edit = model.editing().itemEdit();
    QVERIFY(edit.isOpen());
    QCOMPARE(edit.titleText(), QStringLiteral("Edit item"));
    QCOMPARE(edit.subtitle(), QStringLiteral("B30_WS · Active"));
    QCOMPARE(edit.rateLabel(), QStringLiteral("Rate (USD)"));
    // While the sheet is open the key is the sheet's.
    QVERIFY(!pressKeyOn(panel, Qt::Key_E, Qt::ControlModifier));
    // Closing gives the panel its editing state back; isEditing would otherwise stay true and keep
    // the next edit waiting.
    edit.close();
    QVERIFY(!model.editing().isEditing());
}

void CatalogEditSheetTests::tabReachesEveryControlOfBothSheets()
{
    FixedSharedReads shared;
    shared.demo = true;
    shared.shownCurrency = "USD";
    const InventoryItem bought = sheetItem(false);
    shared.items = {bought};
    ItemEditModel item(std::nullopt, shared);
    ViewHarness itemHarness(itemSheetQml, {{"edit", QVariant::fromValue(&item)}});
    QVERIFY(itemHarness.ready());
    item.open(bought);
    // A change is needed first: with an unchanged form the Save button is disabled, would not
    // count as a stop, and the limit of six would not be met.
    item.setNameText(QStringLiteral("30″ White Shaker Base"));
    QVERIFY(itemHarness.find(QStringLiteral("editSheetSave"))->isEnabled());
    // Name, SKU, description, rate, Cancel and Save.
    QVERIFY(tabReachesEveryStop(itemHarness, "itemEditColumn", 6));

    FixedSharedReads packages;
    packages.demo = true;
    // Gives the shipped package for any id, since the fields of a shipment are shown only when
    // there is one.
    packages.packages = [](const std::string&) { return std::optional<PackageView>(sheetPackage(true)); };
    PackageEditModel package(std::nullopt, packages);
    ViewHarness packageHarness(packageSheetQml, {{"edit", QVariant::fromValue(&package)}});
    QVERIFY(packageHarness.ready());
    package.open(sheetRecord());
    package.setCarrierText(QStringLiteral("Harbor Freight Lines"));
    // Checked before the Tab round, so that a failure there points to the focus order and not to a
    // disabled button.
    QVERIFY(packageHarness.find(QStringLiteral("editSheetSave"))->isEnabled());
    // At least the shipment's date, carrier, tracking number and notes, Cancel and Save.
    QVERIFY(tabReachesEveryStop(packageHarness, "packageEditColumn", 6));
}

TARNEL_TEST_SUITE(CatalogEditSheetTests);

}  // namespace tarnel::testing

#include "CatalogEditSheetTests.moc"
