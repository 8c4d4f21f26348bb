#include "AppTestSupport.h"

#include "app/panel/ItemListModel.h"
#include "app/panel/ItemTexts.h"
#include "app/theme/ThemedRoot.h"
#include "core/catalog/SearchIndex.h"
#include "core/demo/DemoData.h"
#include "core/theme/AppTheme.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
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

        QQuickView view;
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
};

TARNEL_TEST_SUITE(PanelPieceTests);

}  // namespace tarnel::testing

#include "PanelPieceTests.moc"
