#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "CopiedQuote.h"
#include "ViewHarness.h"
#include "app/models/app/LineItemsModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/QuoteStockModel.h"
#include "app/models/app/SelectionActions.h"

#include "app/models/quote/QuoteLineList.h"
#include "core/common/Format.h"
#include "core/quote/QuoteDraft.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"

#include <QDir>
#include <QAbstractItemModelTester>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

using namespace std::chrono_literals;

// The demo catalog's items, chosen so that a quote of them shows every kind of badge: one out of
// stock, one short of the quoted quantity, and others in stock.
struct DemoLines {
    InventoryItem out;
    InventoryItem shortOne;
    std::vector<InventoryItem> inStock;
};

DemoLines linesDemoItems(const AppModel& model)
{
    DemoLines chosen;
    bool haveOut = false;
    bool haveShort = false;
    for (const InventoryItem& item : model.allItems()) {
        const auto available = model.selection().availableForSale(item);
        if (!available) continue;
        if (*available <= Decimal(0) && !haveOut) {
            chosen.out = item;
            haveOut = true;
        } else if (*available > Decimal(1) && !haveShort) {
            chosen.shortOne = item;
            haveShort = true;
        } else if (*available > Decimal(2) && chosen.inStock.size() < 3) {
            chosen.inStock.push_back(item);
        }
    }
    return chosen;
}

const QuoteDraftLine& lineAt(AppModel& model, std::size_t index) { return model.quote().lines().at(index); }

// The demo quote with its line list, the list under the model tester.
struct DemoQuoteListed {
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    QuoteLineList lines;
    QAbstractItemModelTester tester{&lines, QAbstractItemModelTester::FailureReportingMode::QtTest};

    DemoQuoteListed()
    {
        model.useDemo();
        lines.setAppModel(&model);
        lines.setQuote(&model.quote());
    }
};

}  // namespace

// The composer's line section: its rows and fields, the stock reads it asks for, and the stock
// header, banner and badges it shows.
class QuoteLinesViewTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer")); }
    void init() { failOnQmlWarnings(); }

    void typedFieldsReachTheLineAsTheLocaleReadsThem();
    void rowsMoveAndGoAndTheirButtonsFollowTheirPlace();
    void aQuoteThatCannotBeEditedDisablesEveryControl();
    void theListAsksForStockReadsWhenItAppearsAndWhenLinesMove();
    void theDemoQuoteShowsItsStockReadablyInLightAndDark();
    void theHeaderOffersASyncUntilACatalogIsRead();
    void aReplacedQuoteReachesTheListInOneChange();
    void aCommittedQuantityChangesItsRowAlone();
    void everyLineOfAnItemShowsItsStockAndQuickLook();
};

void QuoteLinesViewTests::typedFieldsReachTheLineAsTheLocaleReadsThem()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    model.quote().add(model.allItems().at(0));
    model.quote().setQuantity(Decimal(2), lineAt(model, 0).id());
    model.quote().setRate(Decimal::parse("149.5"), lineAt(model, 0).id());
    nextTurn();
    LinesSectionView view(model);
    QVERIFY(view.ready());

    // Each edit starts from quantity 2 and rate 149.50.
    struct Case {
        const char* field;
        const char* typed;
        const char* quantity;
        std::optional<const char*> rate;
        const char* shown;
    };
    const Case cases[] = {
        {"quantityField", "abc", "2", "149.5", "2"},  // unreadable: the old quantity, shown again
        {"quantityField", "", "2", "149.5", "2"},     // emptied: the same
        {"quantityField", "0", "0", "149.5", "0"},    // zero is a quantity
        {"quantityField", "1,250.5", "1250.5", "149.5", "1,250.5"},
        {"rateField", "abc", "2", std::nullopt, ""},  // unreadable: the rate goes, and is asked for
        {"rateField", "12.345", "2", "12.345", "12.34"},
        {"rateField", "", "2", std::nullopt, ""},  // emptied: the rate goes
    };
    for (const Case& edit : cases) {
        const std::string id = lineAt(model, 0).id();
        model.quote().setQuantity(Decimal(2), id);
        model.quote().setRate(Decimal::parse("149.5"), id);
        nextTurn();
        QQuickItem* field = view.find(QString::fromLatin1(edit.field));
        QVERIFY(field);
        view.type(*field, QString::fromLatin1(edit.typed));
        nextTurn();
        const QString label = QStringLiteral("%1 \"%2\"").arg(QLatin1String(edit.field), QLatin1String(edit.typed));
        QVERIFY2(lineAt(model, 0).quantity == *Decimal::parse(edit.quantity), qPrintable(label));
        QVERIFY2(lineAt(model, 0).rate == (edit.rate ? Decimal::parse(*edit.rate) : std::nullopt), qPrintable(label));
        QCOMPARE(field->property("text").toString(), QString::fromLatin1(edit.shown));
        if (!edit.rate) {
            const QQuickItem* placeholder = field->findChild<QQuickItem*>(QStringLiteral("placeholder"));
            QVERIFY2(placeholder->isVisible(), qPrintable(label));
            QCOMPARE(placeholder->property("text").toString(), QStringLiteral("Required"));
            QCOMPARE(view.find(QStringLiteral("lineTotal"))->property("text").toString(), QStringLiteral("Not provided"));
        }
        // The field keeps the keyboard after Return: the row was updated, not drawn anew.
        QVERIFY2(field->hasActiveFocus(), qPrintable(label));
    }
    // A line without a rate asks for one and has no total.
    QVERIFY(view.find(QStringLiteral("rateField"))->findChild<QQuickItem*>(QStringLiteral("placeholder"))->isVisible());
    QCOMPARE(view.find(QStringLiteral("lineTotal"))->property("text").toString(), QStringLiteral("Not provided"));

    // Typing a quantity keeps the field and its place while the total follows.
    QQuickItem* quantity = view.find(QStringLiteral("quantityField"));
    view.type(*view.find(QStringLiteral("rateField")), QStringLiteral("10"));
    view.type(*quantity, QStringLiteral("3"));
    nextTurn();
    QCOMPARE(view.find(QStringLiteral("quantityField")), quantity);
    QVERIFY(quantity->hasActiveFocus());
    QCOMPARE(view.find(QStringLiteral("lineTotal"))->property("text").toString(), QStringLiteral("$30.00"));
}

void QuoteLinesViewTests::rowsMoveAndGoAndTheirButtonsFollowTheirPlace()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    LinesSectionView view(model);
    QVERIFY(view.ready());
    QVERIFY(view.shows(QStringLiteral("emptyLines")));
    QVERIFY(!view.shows(QStringLiteral("conversions")));

    const auto enabled = [&view](const char* name) {
        QList<bool> states;
        for (QQuickItem* item : view.all(QString::fromLatin1(name))) states.append(item->isEnabled());
        return states;
    };
    model.quote().add(model.allItems().at(0));
    QVERIFY(!view.shows(QStringLiteral("emptyLines")));
    QCOMPARE(enabled("moveUp"), QList<bool>({false}));
    QCOMPARE(enabled("moveDown"), QList<bool>({false}));

    model.quote().add(model.allItems().at(1));
    model.quote().add(model.allItems().at(2));
    QCOMPARE(enabled("moveUp"), QList<bool>({false, true, true}));
    QCOMPARE(enabled("moveDown"), QList<bool>({true, true, false}));
    // A divider stands above every row but the first.
    QList<bool> dividers;
    for (QQuickItem* row : view.all(QStringLiteral("stockBar"))) {
        const QQuickItem* rowItem = row->parentItem()->parentItem();
        dividers.append(rowItem->childItems().first()->isVisible());
    }
    QCOMPARE(dividers, QList<bool>({false, true, true}));

    const std::string first = lineAt(model, 0).id();
    TARNEL_IN_ROW(moveDown, view, 0, "moveDown");
    view.click(*moveDown);
    QCOMPARE(lineAt(model, 1).id(), first);
    TARNEL_IN_ROW(secondTitle, view, 1, "lineTitle");
    QCOMPARE(secondTitle->property("text").toString(), QString::fromStdString(lineAt(model, 1).sku));
    TARNEL_IN_ROW(moveUp, view, 1, "moveUp");
    view.click(*moveUp);
    QCOMPARE(lineAt(model, 0).id(), first);

    for (int left = 3; left > 0; --left) {
        TARNEL_IN_ROW(remove, view, 0, "removeLine");
        view.click(*remove);
        QCOMPARE(model.quote().lineCount(), left - 1);
        QCOMPARE(view.all(QStringLiteral("removeLine")).size(), left - 1);
    }
    QVERIFY(view.shows(QStringLiteral("emptyLines")));
    QVERIFY(!view.shows(QStringLiteral("stockHeader")));
}

void QuoteLinesViewTests::aQuoteThatCannotBeEditedDisablesEveryControl()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    model.quote().add(model.allItems().at(0));
    model.quote().add(model.allItems().at(1));
    LinesSectionView view(model);
    QVERIFY(view.ready());
    const QStringList controls{QStringLiteral("quantityField"), QStringLiteral("rateField"), QStringLiteral("moveDown"),
                               QStringLiteral("removeLine")};
    for (const QString& name : controls) QVERIFY2(view.find(name)->isEnabled(), qPrintable(name));

    model.quote().setIsCreating(true);
    QVERIFY(!model.quote().canEditDraft());
    for (const QString& name : controls + QStringList{QStringLiteral("assembled"), QStringLiteral("unassembled")})
        for (QQuickItem* item : view.all(name)) QVERIFY2(!item->isEnabled(), qPrintable(name));
    // The section itself stays enabled, so what lies in it may enable itself.
    QVERIFY(view.find(QStringLiteral("section"))->isEnabled());

    model.quote().setIsCreating(false);
    QVERIFY(view.find(QStringLiteral("removeLine"))->isEnabled());
}

void QuoteLinesViewTests::theListAsksForStockReadsWhenItAppearsAndWhenLinesMove()
{
    AppModelFixture fixture;
    const InventoryItem base = catalogEntry("1", "B30", "Base");
    const InventoryItem wall = catalogEntry("2", "W30", "Wall");
    fixture.session.server.on(
        "GET", AppModelFixture::relayPath,
        std::vector<Answer>{AppModelFixture::itemDetail(base, 4), AppModelFixture::itemDetail(wall, 7),
                            AppModelFixture::itemDetail(base, 5), AppModelFixture::itemDetail(wall, 8),
                            AppModelFixture::itemDetail(wall, 9), AppModelFixture::itemDetail(base, 6)});
    AppModel& model = startWithQuoteShown(fixture, {base, wall});
    LinesSectionView view(model);
    QVERIFY(view.ready());
    QVERIFY(!model.quoteLinesStock().isRefreshingQuoteStock());  // an empty quote asks for nothing

    // The first line brings the list on screen, which asks for one routine pass.
    model.quote().add(base);
    QVERIFY(model.quoteLinesStock().isRefreshingQuoteStock());
    waitForQuoteStockPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{1});
    model.quote().add(wall);
    waitForQuoteStockPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{2});
    QuoteLineList& lines = view.lines();
    QCOMPARE(lines.row(0).badgeLabel, QStringLiteral("4 pcs available"));

    // Staleness is strict: a figure read 900 s ago is current, one read 900.5 s ago is not. The
    // list's timeline only draws again; it reads nothing.
    const Date readAt = *model.quoteLinesStock().quoteStockStatus(lineAt(model, 0), fixture.clock.now()).asOf();
    fixture.clock.set(readAt.advanced(900));
    lines.refresh();
    QVERIFY(!lines.row(0).badgeStale);
    QCOMPARE(lines.headerTone(), QStringLiteral("current"));
    QVERIFY(lines.headerText().startsWith(QStringLiteral("Stock as of ")));
    fixture.clock.set(readAt.advanced(900.5));
    lines.refresh();
    QVERIFY(lines.row(0).badgeStale);
    QCOMPARE(lines.row(0).badgeSymbols, QStringList{QStringLiteral("clock")});
    QVERIFY(lines.row(0).badgeNote.startsWith(QStringLiteral("\u00B7 as of ")));
    QCOMPARE(lines.headerTone(), QStringLiteral("stale"));
    QVERIFY(lines.headerText().endsWith(QStringLiteral(" \u00B7 may have changed")));
    QVERIFY(!model.quoteLinesStock().isRefreshingQuoteStock());
    QCOMPARE(view.find(QStringLiteral("headerRefresh"))->property("text").toString(), QStringLiteral("Refresh"));

    // A quantity typed into a row changes no item and no order: no pass, though both are old.
    TARNEL_IN_ROW(quantity, view, 0, "quantityField");
    view.type(*quantity, QStringLiteral("3"));
    nextTurn();
    QCOMPARE(lineAt(model, 0).quantity, Decimal(3));
    QVERIFY(!model.quoteLinesStock().isRefreshingQuoteStock());
    AppModelFixture::drain();
    QCOMPARE(fixture.relayed().size(), std::size_t{2});

    // Moving a line does start one.
    TARNEL_IN_ROW(moveUp, view, 1, "moveUp");
    view.click(*moveUp);
    QCOMPARE(lineAt(model, 0).id(), std::string("2"));
    QVERIFY(model.quoteLinesStock().isRefreshingQuoteStock());
    waitForQuoteStockPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{4});

    // Removing the last line takes the list off screen, which stops the pass it asked for.
    fixture.clock.advance(301s);
    TARNEL_IN_ROW(moveUpAgain, view, 1, "moveUp");
    view.click(*moveUpAgain);
    QVERIFY(model.quoteLinesStock().isRefreshingQuoteStock());
    model.quote().removeLine("1");
    model.quote().removeLine("2");
    QVERIFY(view.shows(QStringLiteral("emptyLines")));
    QVERIFY(!model.quoteLinesStock().isRefreshingQuoteStock());
}

void QuoteLinesViewTests::theDemoQuoteShowsItsStockReadablyInLightAndDark()
{
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        LinesSectionView view(model, scheme);
        QVERIFY(view.ready());
        view.draw(QStringLiteral("lines-empty-") + suffix);

        const DemoLines demo = linesDemoItems(model);
        QVERIFY(!demo.out.id.empty());
        QVERIFY(!demo.shortOne.id.empty());
        QVERIFY(demo.inStock.size() >= 3);
        model.quote().add(demo.out);
        model.quote().add(demo.shortOne);
        for (std::size_t index = 0; index < 3; ++index) model.quote().add(demo.inStock[index]);
        const auto available = model.selection().availableForSale(demo.shortOne);
        model.quote().setQuantity(*available + Decimal(2), demo.shortOne.id);
        nextTurn();
        QCOMPARE(model.quote().lineCount(), 5);

        QuoteLineList& lines = view.lines();
        QCOMPARE(lines.row(0).badgeTint, QStringLiteral("danger"));
        QCOMPARE(lines.row(0).stockTint, QStringLiteral("danger"));
        QVERIFY(lines.row(0).badgeAttention);
        QCOMPARE(lines.row(1).badgeTint, QStringLiteral("warning"));
        QVERIFY(lines.row(1).badgeLabel.startsWith(QStringLiteral("Only ")));
        QCOMPARE(lines.row(2).stockTint, QString());
        // Every line shows its badge, the one that was out of stock from its first draw included.
        QCOMPARE(view.all(QStringLiteral("stockBadge")).size(), 5);
        for (QQuickItem* badge : view.all(QStringLiteral("stockBadge"))) QVERIFY(badge->isVisible());
        // Every row is as tall as the others, whatever its badge, name and place, so that the list
        // knows where the rows it has not made lie.
        QList<qreal> heights;
        for (QQuickItem* bar : view.all(QStringLiteral("stockBar")))
            heights.append(bar->parentItem()->parentItem()->height());
        QCOMPARE(heights.size(), 5);
        QCOMPARE(heights, QList<qreal>(5, heights.front()));
        TARNEL_IN_ROW(badge, view, 0, "badgeLabel");
        QVERIFY(badge->property("text").toString().startsWith(QStringLiteral("Out of stock")));
        QVERIFY(lines.hasBanner());
        QVERIFY(lines.bannerAnyOut());
        QCOMPARE(lines.bannerSummary(),
                 QStringLiteral("1 line out of stock \u00B7 1 line short of the quoted quantity"));
        // Demo figures never turn stale and offer no refresh.
        fixture.clock.advance(std::chrono::hours(24 * 30));
        lines.refresh();
        QVERIFY(!lines.row(2).badgeStale);
        QVERIFY(view.shows(QStringLiteral("stockHeader")));
        QVERIFY(!view.shows(QStringLiteral("headerRefresh")));
        QCOMPARE(lines.headerTone(), QStringLiteral("current"));

        const QImage image = view.draw(QStringLiteral("lines-demo-") + suffix);
        // Every text reads at least 4.5:1 on the ground under it.
        for (const QString& name :
             {QStringLiteral("lineTitle"), QStringLiteral("lineName"), QStringLiteral("badgeLabel"),
              QStringLiteral("headerText"), QStringLiteral("bannerSummary"), QStringLiteral("bannerDetail"),
              QStringLiteral("linkCounts"), QStringLiteral("lineTotal")}) {
            for (QQuickItem* text : view.all(name)) {
                if (!text->isVisible()) continue;
                const QPointF corner = text->mapToScene(QPointF(-2, text->height() / 2));
                const QColor ground = image.pixelColor((corner * image.devicePixelRatio()).toPoint());
                const QColor ink = text->property("color").value<QColor>();
                const double ratio = ThemeColor::contrast(ink.name().toStdString(), ground.name().toStdString());
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2: %3 on %4 is %5:1")
                                                      .arg(suffix, name, ink.name(), ground.name())
                                                      .arg(ratio, 0, 'f', 2)));
            }
        }
    }
}

void QuoteLinesViewTests::theHeaderOffersASyncUntilACatalogIsRead()
{
    AppModelFixture fixture;
    fixture.session.server.on("GET", AppModelFixture::relayPath,
                              AppModelFixture::itemsPage({catalogEntry("1", "B30", "Base")}));
    AppModel& model = fixture.startSignedIn();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 5000);
    QVERIFY(!model.catalogRead());
    LinesSectionView view(model);
    QVERIFY(view.ready());
    model.quote().add(catalogEntry("1", "B30", "Base"));
    QuoteLineList& lines = view.lines();

    // No catalog yet: the line's stock is not loaded and the header's action is a sync.
    QCOMPARE(lines.headerText(), QStringLiteral("Stock not loaded"));
    QCOMPARE(lines.headerTone(), QStringLiteral("missing"));
    QVERIFY(view.shows(QStringLiteral("headerRefresh")));
    QCOMPARE(view.find(QStringLiteral("headerRefresh"))->property("text").toString(), QStringLiteral("Sync"));
    QCOMPARE(lines.headerRefreshHelp(), QStringLiteral("Sync the catalog"));
    QCOMPARE(lines.row(0).badgeLabel, QStringLiteral("Stock not loaded"));
    QCOMPARE(lines.row(0).badgeSymbols, QStringList{QStringLiteral("questionmark.circle")});

    // The action syncs the catalog: while it runs the header and the badge wait, with no action.
    view.click(*view.find(QStringLiteral("headerRefresh")));
    QVERIFY(model.isSyncing());
    QCOMPARE(lines.headerText(), QStringLiteral("Syncing stock\u2026"));
    QCOMPARE(lines.headerTone(), QStringLiteral("busy"));
    QVERIFY(view.shows(QStringLiteral("headerSpinner")));
    QVERIFY(!view.shows(QStringLiteral("headerRefresh")));
    QVERIFY(lines.row(0).badgeSpinning);
    QCOMPARE(lines.row(0).badgeLabel, QStringLiteral("Loading stock\u2026"));
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 5000);
    QVERIFY(model.catalogRead());
    QVERIFY(lines.headerText() != QStringLiteral("Stock not loaded"));
}

// An imported quote, and the undo and redo of it, replace the list's rows in one removal and one
// insertion: a view makes its rows once, not one line at a time.
void QuoteLinesViewTests::aReplacedQuoteReachesTheListInOneChange()
{
    DemoQuoteListed listed;
    AppModel& model = listed.model;
    QuoteLineList& lines = listed.lines;
    // Lines that the imported quote does not hold.
    for (const char* sku : {"ZZ-1", "ZZ-2", "ZZ-3"})
        model.quote().add(catalogEntry(std::string("own-") + sku, sku, "Filler strip"));
    nextTurn();
    QCOMPARE(lines.count(), 3);

    QSignalSpy inserted(&lines, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&lines, &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(&lines, &QuoteLineList::countChanged);
    // The import, its undo and its redo each reach the views as one change of the quote.
    QSignalSpy quoteChanges(&model.quote(), &QuoteModel::quoteChanged);
    const auto oneChange = [&] {
        const bool one = quoteChanges.size() == 1;
        quoteChanges.clear();
        return one;
    };
    const auto changes = [&] {
        QList<QList<int>> made;
        for (const QList<QVariant>& change : removed) made.append({-1, change.at(1).toInt(), change.at(2).toInt()});
        for (const QList<QVariant>& change : inserted) made.append({1, change.at(1).toInt(), change.at(2).toInt()});
        inserted.clear();
        removed.clear();
        return made;
    };
    model.composer().importQuoteText(copiedQuoteOf(model.allItems(), 300));
    nextTurn();
    QCOMPARE(lines.count(), 300);
    QCOMPARE(changes(), (QList<QList<int>>{{-1, 0, 2}, {1, 0, 299}}));
    QCOMPARE(counted.size(), 1);
    QVERIFY(oneChange());
    QCOMPARE(lines.row(299).lineID, QString::fromStdString(lineAt(model, 299).id()));

    model.quote().undo();
    nextTurn();
    QCOMPARE(lines.count(), 3);
    QCOMPARE(changes(), (QList<QList<int>>{{-1, 0, 299}, {1, 0, 2}}));
    QVERIFY(oneChange());
    model.quote().redo();
    nextTurn();
    QCOMPARE(lines.count(), 300);
    QCOMPARE(changes(), (QList<QList<int>>{{-1, 0, 2}, {1, 0, 299}}));
    QVERIFY(oneChange());

    // Lines added at the end of a long list come as one insertion there.
    model.quote().addLines({{catalogEntry("extra-1", "ZZ-4", "Filler strip"), Decimal(2)},
                            {catalogEntry("extra-2", "ZZ-5", "Toe kick"), Decimal(2)}},
                           false);
    nextTurn();
    QCOMPARE(changes(), (QList<QList<int>>{{1, 300, 301}}));
}

// One line's committed quantity is one change of the quote and one undo step: the list announces
// that row's texts, and those of the lines drawing on the same stock, while nothing comes, goes or
// moves; one undo takes it back the same way.
void QuoteLinesViewTests::aCommittedQuantityChangesItsRowAlone()
{
    DemoQuoteListed listed;
    AppModel& model = listed.model;
    QuoteLineList& lines = listed.lines;
    model.composer().importQuoteText(copiedQuoteOf(model.allItems(), 300));
    nextTurn();
    QCOMPARE(lines.count(), 300);
    const QuoteDraftLine line = lineAt(model, 150);
    const std::optional<std::string> stepBefore = model.quote().undoTitle();

    QSignalSpy changedRows(&lines, &QAbstractItemModel::dataChanged);
    QSignalSpy placed(&lines, &QuoteLineList::rowsPlaced);
    QSignalSpy reset(&lines, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model.quote(), &QuoteModel::quoteChanged);
    QSignalSpy history(&model.quote(), &QuoteModel::historyChanged);
    // Each announced row: row 150 with its quantity and total, any other a line of the same item.
    const auto announced = [&] {
        bool sawRow = false;
        for (const QList<QVariant>& each : changedRows) {
            const int row = each.at(0).toModelIndex().row();
            if (row != 150) {
                if (lineAt(model, std::size_t(row)).sku != line.sku) return false;
                continue;
            }
            const auto roles = each.at(2).value<QList<int>>();
            sawRow = roles.contains(QuoteLineList::quantityTextRole) && roles.contains(QuoteLineList::totalTextRole);
        }
        changedRows.clear();
        return sawRow;
    };
    lines.commitQuantity(lines.row(150).lineID, QStringLiteral("7"));
    nextTurn();
    QCOMPARE(lineAt(model, 150).quantity, Decimal(7));
    QCOMPARE(lines.row(150).quantityText, QStringLiteral("7"));
    QVERIFY(announced());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(history.size(), 1);
    QVERIFY(model.quote().undoTitle() != stepBefore);

    model.quote().undo();
    nextTurn();
    QVERIFY(lineAt(model, 150) == line);
    QCOMPARE(lines.row(150).quantityText, QString::fromStdString(Format::quantity(line.quantity)));
    QVERIFY(announced());
    QCOMPARE(model.quote().undoTitle(), stepBefore);
    QVERIFY(placed.isEmpty());
    QVERIFY(reset.isEmpty());
}

// A quote imported with an item on two lines, as rooms or another retailer's quotes have it: every
// line shows the item's stock and its quick look, and the lines that together ask more than the
// stock (1 + 4 of 3) are each short, with the bar beside them and the banner over them.
void QuoteLinesViewTests::everyLineOfAnItemShowsItsStockAndQuickLook()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    LinesSectionView view(model, ThemeScheme::light, 420);
    QVERIFY(view.ready());
    QVERIFY(importQuoteOfItemsOnTwoLines(model));
    QuoteLineList& lines = view.lines();
    QCOMPARE(lines.count(), 4);

    const QString covered = lines.row(0).badgeLabel;
    QVERIFY(covered.endsWith(QStringLiteral(" available")) && !covered.startsWith(QStringLiteral("Only")));
    const QList<QString> labels{covered, QStringLiteral("Only 3 pcs available"), covered,
                                QStringLiteral("Only 3 pcs available")};
    for (int index = 0; index < 4; ++index) {
        const QuoteLineList::Row& row = lines.row(index);
        const QString label = QStringLiteral("line %1").arg(index);
        QCOMPARE(row.badgeLabel, labels.at(index));
        QVERIFY2(row.hasBadge, qPrintable(label));
        QVERIFY2(row.item && row.item->sku == lineAt(model, static_cast<std::size_t>(index)).sku, qPrintable(label));
        QCOMPARE(row.stockTint, index % 2 == 1 ? QStringLiteral("warning") : QString());
        // The list makes the imported rows over the next turns: each is waited for.
        TARNEL_IN_ROW(stockBadge, view, index, "stockBadge");
        TARNEL_IN_ROW(quickLook, view, index, "quickLookButton");
        TARNEL_IN_ROW(stockBar, view, index, "stockBar");
        QVERIFY2(stockBadge->isVisible(), qPrintable(label));
        QVERIFY2(quickLook->isVisible(), qPrintable(label));
        QCOMPARE(stockBar->isVisible(), index % 2 == 1);
    }
    QVERIFY(view.shows(QStringLiteral("stockBanner")));
    QCOMPARE(lines.bannerSummary(), QStringLiteral("2 lines short of the quoted quantity"));
    QVERIFY(!lines.bannerAnyOut());

    // The later line's quick look is its own and shows its item.
    TARNEL_IN_ROW(laterQuickLook, view, 3, "quickLookButton");
    view.click(*laterQuickLook);
    QCOMPARE(model.lineItems().quickLookKey().value_or(""), "quote:" + lineAt(model, 3).id());
    QTRY_VERIFY(view.shown(QStringLiteral("quickLookName")));
    QCOMPARE(view.shown(QStringLiteral("quickLookName"))->property("text").toString(),
             QString::fromStdString(lineAt(model, 3).name));
    view.draw(QStringLiteral("lines-one-item-twice"));
}

TARNEL_TEST_SUITE(QuoteLinesViewTests);

}  // namespace tarnel::testing

#include "QuoteLinesViewTests.moc"
