#include "AppTestSupport.h"

#include "app/panel/ItemListModel.h"
#include "app/panel/ItemTexts.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/ThemedRoot.h"
#include "core/catalog/SearchIndex.h"
#include "core/demo/DemoData.h"
#include "core/theme/AppTheme.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

namespace tarnel::testing {

class PanelPieceTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/panel")); }
    void init() { failOnQmlWarnings(); }

    void thePiecesDrawTheDemoItems()
    {
        const std::vector<InventoryItem> items = DemoData::items();
        const SearchIndex index(items);
        ItemTextContext context{"USD", StockBasis::physical, true, "en_US", "UTC"};
        ItemListModel rows;
        std::vector<ItemRowSource> listed;
        for (const InventoryItem& item :
             index.search("B30", CatalogAssemblyFilter::all, CatalogCategoryFilter::all, 100))
            listed.push_back({item, std::nullopt});
        rows.setRows(std::move(listed), context);
        const InventoryItem& first =
            index.search("B30", CatalogAssemblyFilter::all, CatalogCategoryFilter::all, 100)[0];

        TarnelWindow view;
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        showStillTheme(*view.engine(), ThemeScheme::light);
        view.setInitialProperties({
            {QStringLiteral("rows"), QVariant::fromValue(&rows)},
            {QStringLiteral("selectedID"), QString::fromStdString(first.id)},
            {QStringLiteral("detail"), ItemTexts::detail(first, context, first.available(StockBasis::physical), std::nullopt)},
        });
        view.setSource(QUrl::fromLocalFile(QStringLiteral(TARNEL_PANEL_PIECES_QML)));
        QVERIFY2(view.status() == QQuickView::Ready,
                 qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(50);
        QVERIFY(view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/panel/pieces.png")));
    }

    // A new list announces its rows without a reset, so that the view keeps its delegates: the rows
    // whose item or quantity changed, then the rows added or taken at the end; a list of other
    // items says it was replaced, the same items with a new quantity do not.
    void theRowsAnnounceOnlyWhatChanged()
    {
        const std::vector<InventoryItem> items = DemoData::items();
        QVERIFY(items.size() >= 8);
        const ItemTextContext context{"USD", StockBasis::physical, true, "en_US", "UTC"};
        const auto sources = [&](std::initializer_list<std::size_t> picked) {
            std::vector<ItemRowSource> rows;
            for (const std::size_t at : picked) rows.push_back({items[at], std::nullopt});
            return rows;
        };
        const auto skus = [](const ItemListModel& model) {
            QStringList listed;
            for (int row = 0; row < model.rowCount(); ++row)
                listed << model.data(model.index(row), ItemListModel::skuRole).toString();
            return listed;
        };
        const auto skusOf = [&](std::initializer_list<std::size_t> picked) {
            QStringList listed;
            for (const std::size_t at : picked) listed << QString::fromStdString(items[at].sku);
            return listed;
        };
        ItemListModel rows;
        rows.setRows(sources({0, 1, 2, 3, 4}), context);
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy replaced(&rows, &ItemListModel::replaced);
        QSignalSpy counted(&rows, &ItemListModel::countChanged);
        // The ranges a spy saw, as (first, last) rows: dataChanged gives two indexes, the row
        // signals a parent and two numbers.
        const auto announced = [](QSignalSpy& spy) {
            QList<QPair<int, int>> ranges;
            for (const QList<QVariant>& signal : spy) {
                if (signal.size() == 3 && signal.at(1).canConvert<QModelIndex>()) {
                    ranges.append({signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row()});
                } else {
                    ranges.append({signal.at(1).toInt(), signal.at(2).toInt()});
                }
            }
            spy.clear();
            return ranges;
        };

        // Rows 0 and 3 stay, 1-2 and 4 change, two more follow.
        rows.setRows(sources({0, 5, 6, 3, 7, 1, 2}), context);
        QCOMPARE(skus(rows), skusOf({0, 5, 6, 3, 7, 1, 2}));
        QCOMPARE(announced(changed), (QList<QPair<int, int>>{{1, 2}, {4, 4}}));
        QCOMPARE(announced(inserted), (QList<QPair<int, int>>{{5, 6}}));
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(counted.count(), 1);

        // Shorter: the end is taken, the rest kept.
        rows.setRows(sources({0, 5}), context);
        QCOMPARE(skus(rows), skusOf({0, 5}));
        QVERIFY(announced(changed).isEmpty());
        QCOMPARE(announced(removed), (QList<QPair<int, int>>{{2, 6}}));
        QCOMPARE(replaced.count(), 2);

        // The same items, one now a line of the quote: only its row, and the list is not new.
        std::vector<ItemRowSource> marked = sources({0, 5});
        marked[1].quoteQuantity = Decimal(2);
        rows.setRows(std::move(marked), context);
        QCOMPARE(announced(changed), (QList<QPair<int, int>>{{1, 1}}));
        QVERIFY(rows.data(rows.index(1), ItemListModel::markedRole).toBool());
        QCOMPARE(replaced.count(), 2);

        // Nothing listed, then a list again.
        rows.setRows({}, context);
        QCOMPARE(announced(removed), (QList<QPair<int, int>>{{0, 1}}));
        QVERIFY(rows.empty());
        rows.setRows(sources({4}), context);
        QCOMPARE(announced(inserted), (QList<QPair<int, int>>{{0, 0}}));
        QCOMPARE(skus(rows), skusOf({4}));
        QCOMPARE(resets.count(), 0);
    }
};

TARNEL_TEST_SUITE(PanelPieceTests);

}  // namespace tarnel::testing

#include "PanelPieceTests.moc"
