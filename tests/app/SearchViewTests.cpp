#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/quote/QuoteModel.h"
#include "app/panel/ItemPanel.h"
#include "app/platform/QtText.h"
#include "app/platform/TarnelWindow.h"
#include "app/shell/AppRoot.h"
#include "app/theme/ThemedRoot.h"
#include "core/theme/AppTheme.h"

#include <QDir>
#include <QImage>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

const QUrl panelContent(QStringLiteral("qrc:/qt/qml/Tarnel/qml/SearchPanelContent.qml"));

// The panel's real content over an application model, on the offscreen platform at the panel's
// default size; it writes what it drew under the build folder for a reviewer to open.
class ShownPanel {
public:
    explicit ShownPanel(ThemeScheme scheme, bool demo = true) : model_(fixture_.start())
    {
        if (demo) model_.useDemo();
        items_ = std::make_unique<ItemPanel>(model_.itemDirectory());
        view_.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        showStillTheme(*view_.engine(), scheme);
        AppRoot::install(*view_.engine(), &model_, items_.get());
        view_.setResizeMode(QQuickView::SizeRootObjectToView);
        view_.resize(940, 590);
        view_.setSource(panelContent);
        view_.show();
    }

    bool ready() { return viewShown(view_); }

    AppModel& model() { return model_; }
    ItemPanel& items() { return *items_; }
    // By the item tree: the delegates of a list have no object parent to find them by.
    QQuickItem* find(const char* name) const { return findNamedItem(view_.rootObject(), QLatin1String(name)); }
    bool shows(const char* name) const
    {
        const QQuickItem* item = find(name);
        return item && item->isVisible() && item->width() > 0 && item->height() > 0;
    }
    QString text(const char* name) const
    {
        const QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    // Every control a pointer can press now, in the item tree's order: tabs, buttons, rows, menus.
    QList<QPointer<QQuickItem>> pressables() const
    {
        QList<QPointer<QQuickItem>> found;
        collectPressables(view_.rootObject(), found);
        return found;
    }
    static void collectPressables(QQuickItem* item, QList<QPointer<QQuickItem>>& into)
    {
        if (!item->isVisible()) return;
        if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox")) into.append(item);
        for (QQuickItem* child : item->childItems()) collectPressables(child, into);
    }
    // A real click in the middle of `item`, as the pointer gives it.
    void click(const QQuickItem& item) { clickCentre(view_, item); }
    QQuickView& view() { return view_; }
    // The labels of the key hints the action bar shows, in its order.
    QStringList hintLabels() const
    {
        QVariant hints = find("actionBar")->property("hints");
        if (hints.canConvert<QJSValue>()) hints = hints.value<QJSValue>().toVariant();
        QStringList labels;
        for (const QVariant& hint : hints.toList()) labels.append(hint.toList().value(1).toString());
        return labels;
    }

    // The ground of a piece: the colour near its trailing edge, halfway down, where no text is.
    static QColor groundAt(const QImage& image, const QQuickItem& item)
    {
        const QPointF place = item.mapToScene(QPointF(item.width() - 6, item.height() / 2));
        return image.pixelColor(place.toPoint() * image.devicePixelRatio());
    }

    QImage draw(const QString& name)
    {
        waitForFrame(view_);
        QImage image = view_.grabWindow();
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/panel/") + name + QStringLiteral(".png"));
        return image;
    }

private:
    AppModelFixture fixture_;
    AppModel& model_;
    std::unique_ptr<ItemPanel> items_;
    TarnelWindow view_;
};

// A catalog of a wall cabinet and `matching` uncategorized fillers that name it, so that its SKU
// finds them all.
AppModel& startWithFillers(AppModelFixture& fixture, int matching)
{
    const Organization shop = shopOrganization("100", "North Shop");
    fixture.chooseOrganization(shop);
    std::vector<InventoryItem> items;
    for (int number = 1; number <= matching; ++number)
        items.push_back(catalogEntry(std::to_string(number), "F" + std::to_string(1000 + number), "Filler for W0936_WS"));
    items.push_back(catalogEntry("900", "W0936_WS", "Wall cabinet"));
    fixture.saveSnapshot("100", items, fixture.clock.now());
    fixture.session.store(fixture.session.connection("stored"));
    return fixture.start();
}

// Whether `item` or an item inside it shows `text`.
bool shownText(const QQuickItem* item, const QString& text)
{
    if (!item || !item->isVisible()) return false;
    if (item->property("text").toString() == text) return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&text](const QQuickItem* child) { return shownText(child, text); });
}

// Types "c" into the panel's search field, which lists more rows than the list can show; gives the
// list, or leaves `list` empty when it does not grow that tall.
void listTallerThanThePanel(ShownPanel& panel, QQuickItem*& list)
{
    QQuickItem* field = panel.find("searchField");
    QVERIFY(field);
    field->forceActiveFocus();
    QTRY_VERIFY(field->hasActiveFocus());
    field->setProperty("text", QString());
    QTest::keyClick(field->window(), 'c');
    QQuickItem* shown = panel.find("resultList");
    QVERIFY(shown);
    QTRY_VERIFY2(shown->property("contentHeight").toReal() > shown->height(),
                 qPrintable(QStringLiteral("%1 rows, %2 of %3").arg(panel.items().rows().count())
                                .arg(shown->property("contentHeight").toReal()).arg(shown->height())));
    list = shown;
}

}  // namespace

// The search panel's content drawn over the real application model.
class SearchViewTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/panel")); }
    void init() { failOnQmlWarnings(); }

    void theDemoShowsItsItemsTheDetailAndTheBanner()
    {
        ShownPanel panel(ThemeScheme::light);
        QVERIFY(panel.ready());
        QCOMPARE(panel.model().itemDirectory().query(), std::string("B30"));
        QVERIFY(panel.shows("demoBanner"));
        QVERIFY(!panel.shows("shortcutBanner"));
        QVERIFY(!panel.shows("noticeBanner"));
        QVERIFY(!panel.shows("welcome"));
        QVERIFY(panel.shows("itemSplit"));
        QCOMPARE(panel.find("searchField")->property("text").toString(), QStringLiteral("B30"));
        QCOMPARE(panel.text("organizationTitle"), QStringLiteral("\u00B7 Brimmoral \u00B7 Demo"));
        QCOMPARE(panel.find("listLabel")->property("label").toString(), QStringLiteral("Matches"));
        const int shown = static_cast<int>(panel.model().itemDirectory().results().size());
        QVERIFY(shown > 1);
        QCOMPARE(panel.text("statusText"), QStringLiteral("%1 shown \u00B7 17 indexed").arg(shown));
        QCOMPARE(panel.text("detailName"), QStringLiteral("30\u2033 White Shaker Base Cabinet"));
        QCOMPARE(panel.text("freshness"),
                 QStringLiteral("Illustrative demo data. Sign in to Brimmoral to see your actual inventory."));
        QTRY_VERIFY(panel.shows("row-B30_WS"));
        QVERIFY(!panel.shows("detailEmptyState"));

        const QImage image = panel.draw(QStringLiteral("items-light"));
        // The demo banner is washed in the accent; the selected row is marked apart from the list.
        const QColor banner = ShownPanel::groundAt(image, *panel.find("demoBanner"));
        QVERIFY(banner != ShownPanel::groundAt(image, *panel.find("actionBar")));
        QVERIFY(ShownPanel::groundAt(image, *panel.find("row-B30_WS")) != ShownPanel::groundAt(image, *panel.find("row-SB30_WS")));
    }

    void typingNarrowsTheListAndTheArrowsMoveTheSelection()
    {
        ShownPanel panel(ThemeScheme::light);
        QVERIFY(panel.ready());
        QQuickItem* field = panel.find("searchField");
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        QTRY_VERIFY(panel.model().searchFocus().fieldFocused());
        field->setProperty("text", QString());
        for (const char key : std::string_view("SB")) QTest::keyClick(field->window(), key);
        QCOMPARE(panel.model().itemDirectory().query(), std::string("SB"));
        QCOMPARE(panel.items().rows().count(), static_cast<int>(panel.model().itemDirectory().results().size()));
        QCOMPARE(panel.model().itemDirectory().selected()->sku, panel.model().itemDirectory().results().front().sku);
        for (const char key : std::string_view("30")) QTest::keyClick(field->window(), key);
        QCOMPARE(panel.model().itemDirectory().query(), std::string("SB30"));
        QCOMPARE(panel.model().itemDirectory().selected()->sku, std::string("SB30_WS"));
        QCOMPARE(panel.text("detailName"), QStringLiteral("30\u2033 White Shaker Sink Base Cabinet"));
        panel.draw(QStringLiteral("items-typed"));
    }

    // More rows than the list can show: its scroll bar stands along the right edge, wide enough to see.
    void aListTallerThanThePanelShowsItsScrollBar()
    {
        ShownPanel panel(ThemeScheme::light);
        QVERIFY(panel.ready());
        QQuickItem* list = nullptr;
        listTallerThanThePanel(panel, list);
        QVERIFY(list);
        QQuickItem* bar = panel.find("resultScrollBar");
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(bar->width() >= 6 && bar->height() > list->height() / 2);
        QVERIFY(bar->mapToItem(list, QPointF(bar->width(), 0)).x() <= list->width() + 0.5);
        panel.draw(QStringLiteral("items-scrolling"));
    }

    // The rows keep their delegates from key to key: a new search still shows its own items, from
    // the top of the list however far the last one was scrolled.
    void aNewSearchShowsItsRowsFromTheTop()
    {
        ShownPanel panel(ThemeScheme::light);
        QVERIFY(panel.ready());
        QQuickItem* list = nullptr;
        listTallerThanThePanel(panel, list);
        QVERIFY(list);
        QQuickItem* field = panel.find("searchField");
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        QTRY_VERIFY(!list->property("atYBeginning").toBool());

        // Back to the whole catalog: other items, as many as fill the list again.
        QSignalSpy replaced(&panel.items().rows(), &ItemListModel::replaced);
        QTest::keyClick(field->window(), Qt::Key_Backspace);
        QTRY_COMPARE(replaced.count(), 1);
        QVERIFY(list->property("contentHeight").toReal() > list->height());
        QTRY_VERIFY(list->property("atYBeginning").toBool());
        const ItemListModel& rows = panel.items().rows();
        QVERIFY(rows.count() > 0);
        const QString first = rows.data(rows.index(0), ItemListModel::skuRole).toString();
        const QByteArray name = "row-" + first.toUtf8();
        QTRY_VERIFY2(panel.shows(name.constData()), name.constData());
    }

    // A click on a row, a tab or a button leaves the keys with the search field.
    void typingAfterAClickStillSearches_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("row") << QStringLiteral("row-SB30_WS");
        // Ten modes do not fit as tabs: the mode menu stands in their place.
        QTest::newRow("mode menu") << QStringLiteral("modeMenu");
        QTest::newRow("button") << QStringLiteral("pinButton");
    }
    void typingAfterAClickStillSearches()
    {
        TARNEL_NEEDS(missingFont("DejaVu Sans", "fonts-dejavu-core"));
        QFETCH(QString, control);
        ShownPanel panel(ThemeScheme::light);
        QVERIFY(panel.ready());
        QQuickItem* field = panel.find("searchField");
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        QTRY_VERIFY(panel.shows(control.toLatin1().constData()));
        QQuickItem* target = panel.find(control.toLatin1().constData());
        // A menu owns the keys while it is open; Escape gives them back to the field.
        if (QQuickItem* box = findNamedItem(target, QLatin1String("dropdownBox"))) {
            panel.click(*box);
            QObject* popup = box->property("popup").value<QObject*>();
            QTRY_VERIFY(popup->property("visible").toBool());
            QTest::keyClick(&panel.view(), Qt::Key_Escape);
            QTRY_VERIFY(!popup->property("visible").toBool());
        } else {
            panel.click(*target);
        }
        QTRY_VERIFY(field->hasActiveFocus());
        panel.model().itemDirectory().setQuery("");
        for (const char key : std::string_view("SB")) QTest::keyClick(&panel.view(), key);
        QCOMPARE(panel.model().itemDirectory().query(), std::string("SB"));
    }

    void withoutDataTheWelcomeOffersTheDemo()
    {
        ShownPanel panel(ThemeScheme::light, false);
        QVERIFY(panel.ready());
        QVERIFY(panel.shows("welcome"));
        QVERIFY(!panel.shows("itemSplit"));
        QVERIFY(!panel.shows("demoBanner"));
        QCOMPARE(panel.find("welcomeTitle")->property("text").toString(), QStringLiteral("Your business. One shortcut away."));
        // New preferences open the panel with Ctrl+Shift+Space; the panel names the help key too.
        QCOMPARE(panel.text("welcomeKeys"), QStringLiteral("Ctrl+Shift+Space to open \u00B7 Esc to close \u00B7 Ctrl+H for help"));
        QVERIFY(panel.shows("actionBar"));
        // No record is shown, so no hint offers to act on one.
        QVERIFY(!panel.hintLabels().contains(QStringLiteral("Add to quote")));
        QVERIFY(!panel.hintLabels().contains(QStringLiteral("Open in Zoho")));
        QVERIFY(!panel.hintLabels().contains(QStringLiteral("Select")));
        // Nor the quote: Ctrl+0 and the greyed Quote button have no catalog to quote from, and the
        // bar names no composer's keys or total.
        QVERIFY(!panel.hintLabels().contains(QStringLiteral("Total")));
        QVERIFY(!panel.find("quoteButton")->isEnabled());
        panel.model().composer().toggleQuoteComposer();
        QVERIFY(!panel.model().quote().isPresented());
        QVERIFY(panel.shows("welcome"));
        QCOMPARE(panel.text("actionBarStatus"), QStringLiteral("Tarnel \u00B7 Zoho Inventory"));
        QVERIFY(!panel.hintLabels().contains(QStringLiteral("Add item")));
        panel.draw(QStringLiteral("welcome"));

        QVERIFY(QMetaObject::invokeMethod(panel.find("tryDemoButton"), "clicked"));
        QTRY_VERIFY(panel.shows("itemSplit"));
        QVERIFY(!panel.shows("welcome"));
        QVERIFY(panel.shows("demoBanner"));
        QCOMPARE(panel.find("searchField")->property("text").toString(), QStringLiteral("B30"));
        QCOMPARE(panel.text("detailName"), QStringLiteral("30\u2033 White Shaker Base Cabinet"));
        QVERIFY(panel.hintLabels().contains(QStringLiteral("Select")));
        QVERIFY(panel.hintLabels().contains(QStringLiteral("Add to quote")));
        // Demo records have no Zoho page: the key that would open one is not offered.
        QVERIFY(!panel.hintLabels().contains(QStringLiteral("Open in Zoho")));
        QCOMPARE(panel.hintLabels().constLast(), QStringLiteral("Total"));
        // Over the demo's catalog Ctrl+0 shows the composer and its total in the demo's currency.
        panel.model().composer().toggleQuoteComposer();
        QVERIFY(panel.model().quote().isPresented());
        QTRY_COMPARE(panel.text("actionBarStatus"), QStringLiteral("Estimated total \u00B7 $0.00"));
    }

    // A search that finds nothing selects nothing: no hint names a key that would act on a record.
    void aSearchThatFindsNothingOffersNoRecordKeys_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("recordKeys");
        QTest::newRow("items") << QStringLiteral("items") << QStringList{QStringLiteral("Select"), QStringLiteral("Add to quote")};
        QTest::newRow("customers") << QStringLiteral("customers")
                                   << QStringList{QStringLiteral("Select"), QStringLiteral("Use for quote"),
                                                  QStringLiteral("Copy details")};
        QTest::newRow("invoices") << QStringLiteral("invoices")
                                  << QStringList{QStringLiteral("Select"), QStringLiteral("Copy details")};
    }
    void aSearchThatFindsNothingOffersNoRecordKeys()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, recordKeys);
        ShownPanel panel(ThemeScheme::light);
        QVERIFY(panel.ready());
        QVERIFY(QMetaObject::invokeMethod(&panel.model(), "switchModeNamed", Q_ARG(QString, mode)));
        QTRY_COMPARE(panel.model().property("searchMode").toString(), mode);
        auto* active = panel.model().property("active").value<QObject*>();
        QTRY_VERIFY(!active->property("selectedID").toString().isEmpty());
        for (const QString& key : recordKeys) QVERIFY2(panel.hintLabels().contains(key), qPrintable(key));

        active->setProperty("query", QStringLiteral("zzqqxx nothing like it"));
        QTRY_VERIFY(active->property("selectedID").toString().isEmpty());
        for (const QString& key : recordKeys) QVERIFY2(!panel.hintLabels().contains(key), qPrintable(key));
        QVERIFY(panel.hintLabels().contains(QStringLiteral("Mode")));
    }

    // The first window makes only what it shows: the Customers mode as it is first shown, then kept
    // as it was for the next visit; the welcome view while nothing can be searched (drawn light and
    // dark by the welcome's test); a control's help text as it first shows, with its words.
    void whatThePanelDoesNotShowIsMadeWhenFirstShown()
    {
        ShownPanel panel(ThemeScheme::light);
        QVERIFY(panel.ready());
        QVERIFY(!panel.find("customerPane"));
        QVERIFY(!panel.find("welcome"));

        panel.model().switchMode(SearchMode::customers);
        QQuickItem* pane = panel.find("customerPane");
        QVERIFY(pane);
        QTRY_VERIFY(panel.shows("customerPane"));
        QVERIFY(!panel.shows("itemSplit"));
        panel.model().switchMode(SearchMode::items);
        QTRY_VERIFY(panel.shows("itemSplit"));
        QVERIFY(!panel.shows("customerPane"));
        panel.model().switchMode(SearchMode::customers);
        QCOMPARE(panel.find("customerPane"), pane);
        QTRY_VERIFY(panel.shows("customerPane"));

        QQuickItem* pin = panel.find("pinButton");
        QVERIFY(pin && pin->isVisible());
        QVERIFY(!shownToolTip(panel.view()));
        // The pointer comes from elsewhere in the panel, as a hand's does.
        QTest::mouseMove(&panel.view(), QPoint(470, 400));
        QTest::mouseMove(&panel.view(), pin->mapToScene(QPointF(pin->width() / 2, pin->height() / 2)).toPoint());
        QTRY_VERIFY(pin->property("hovered").toBool());
        // The tip lays its words out after it opens.
        const QString words = QStringLiteral("Pin \u00B7 Ctrl+L \u00B7 Stay up when you click away");
        const auto tipSaysWords = [&] {
            // Another tip (the window's drag area under the header) may be up beside it.
            for (QQuickItem* layer : panel.view().contentItem()->childItems()) {
                if (!layer->inherits("QQuickOverlay")) continue;
                for (QQuickItem* tip : layer->childItems()) {
                    const QQuickItem* text = findNamedItem(tip, QLatin1String("helpTipText"));
                    if (tip->isVisible() && tip->width() > pin->width() && text && text->isVisible() &&
                        text->width() > 0 && text->property("text").toString() == words)
                        return true;
                }
            }
            return false;
        };
        QTRY_VERIFY(tipSaysWords());
        panel.draw(QStringLiteral("help-tip"));
    }

    // Each tab, button, row and menu on the panel takes a real click with no QML warning (the
    // suite fails on any), in the demo and on the welcome view.
    void everyVisibleTabAndButtonTakesAClick_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("demo") << true << QStringList{QStringLiteral("dropdownBox"), QStringLiteral("closeButton")};
        QTest::newRow("welcome") << false << QStringList{QStringLiteral("dropdownBox"), QStringLiteral("tryDemoButton")};
    }
    void everyVisibleTabAndButtonTakesAClick()
    {
        TARNEL_NEEDS(missingFont("DejaVu Sans", "fonts-dejavu-core"));
        QFETCH(bool, demo);
        QFETCH(QStringList, expected);
        ShownPanel panel(ThemeScheme::light, demo);
        QVERIFY(panel.ready());
        QSignalSpy dismissed(AppRoot::of(*panel.view().engine()), &AppRoot::dismissRequested);
        const QList<QPointer<QQuickItem>> controls = panel.pressables();
        QVERIFY(controls.size() >= expected.size());
        QStringList clicked;
        for (const QPointer<QQuickItem>& control : controls) {
            if (!control || !control->isVisible() || !control->isEnabled()) continue;
            clicked << control->objectName();
            panel.click(*control);
            // A menu the click opened closes again.
            QTest::keyClick(&panel.view(), Qt::Key_Escape);
        }
        for (const QString& name : expected) QVERIFY2(clicked.contains(name), qPrintable(name));
        QCOMPARE(panel.model().searchMode(), SearchMode::items);
        if (clicked.contains(QStringLiteral("closeButton"))) QCOMPARE(dismissed.count(), 1);
    }

    // The filter menus open over the list in both schemes, an entry highlighted, for a reviewer
    // to look at; Escape closes each.
    void theOpenMenusDrawInLightAndDark_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theOpenMenusDrawInLightAndDark()
    {
        QFETCH(bool, dark);
        ShownPanel panel(dark ? ThemeScheme::dark : ThemeScheme::light);
        QVERIFY(panel.ready());
        for (const char* name : {"categoryFilter", "assemblyFilter"}) {
            QQuickItem* box = findNamedItem(panel.find(name), QLatin1String("dropdownBox"));
            QVERIFY(box);
            const auto open = [box] { return box->property("popup").value<QObject*>()->property("visible").toBool(); };
            panel.click(*box);
            QTRY_VERIFY(open());
            QTest::keyClick(&panel.view(), Qt::Key_Down);
            panel.draw(QStringLiteral("menu-%1-%2").arg(QLatin1String(name), dark ? QStringLiteral("dark") : QStringLiteral("light")));
            QTest::keyClick(&panel.view(), Qt::Key_Escape);
            QTRY_VERIFY(!open());
        }
    }

    void aSearchWithoutMatchesShowsTheEmptyState()
    {
        ShownPanel panel(ThemeScheme::light);
        QVERIFY(panel.ready());
        panel.model().itemDirectory().setQuery("ZZZ-404");
        QVERIFY(panel.shows("emptyState"));
        QVERIFY(!panel.shows("resultList"));
        QCOMPARE(panel.text("emptyHeading"), QStringLiteral("No matching items"));
        QVERIFY(panel.shows("syncCatalogButton"));
        // The assembly filter starts on unassembled items, so the search can be widened.
        QVERIFY(panel.shows("showAllButton"));
        QVERIFY(panel.shows("detailEmptyState"));
        QCOMPARE(panel.text("statusText"), QStringLiteral("0 shown \u00B7 17 indexed"));
        panel.draw(QStringLiteral("empty"));

        panel.items().setCategory(QStringLiteral("wall"));
        QVERIFY(QMetaObject::invokeMethod(panel.find("showAllButton"), "clicked"));
        QCOMPARE(panel.items().category(), QStringLiteral("all"));
        QCOMPARE(panel.items().assembly(), QStringLiteral("all"));
    }

    void theDarkThemeDrawsTheSamePanelDark()
    {
        ShownPanel panel(ThemeScheme::dark);
        QVERIFY(panel.ready());
        QVERIFY(panel.shows("demoBanner"));
        const QImage image = panel.draw(QStringLiteral("items-dark"));
        // The empty part of the list column, under the rows.
        QVERIFY(image.pixelColor(QPoint(165, 480) * image.devicePixelRatio()).lightnessF() < 0.25);
        QVERIFY(panel.find("detailName")->property("color").value<QColor>().lightnessF() > 0.6);
    }

    // A pinned item in front of a search cut at its limit makes 101 rows; the status line still
    // says the search was cut. A search that was not cut never says so, even with 100 rows.
    void theStatusLineSaysTheSearchWasCutWhateverThePinAdds_data()
    {
        QTest::addColumn<int>("matching");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("status");
        QTest::newRow("cut-plus-pin") << 120 << 101 << QStringLiteral("First 100 matches \u00B7 refine search");
        QTest::newRow("ninety-nine-plus-pin") << 99 << 100 << QStringLiteral("100 shown \u00B7 100 indexed");
        QTest::newRow("exactly-the-limit-plus-pin") << 100 << 101 << QStringLiteral("First 100 matches \u00B7 refine search");
    }
    void theStatusLineSaysTheSearchWasCutWhateverThePinAdds()
    {
        QFETCH(int, matching);
        QFETCH(int, rows);
        QFETCH(QString, status);
        AppModelFixture fixture;
        AppModel& model = startWithFillers(fixture, matching);
        ItemPanel items(model.itemDirectory());
        const auto pinned = std::find_if(model.allItems().begin(), model.allItems().end(),
                                         [](const InventoryItem& item) { return item.sku == "W0936_WS"; });
        QVERIFY(pinned != model.allItems().end());
        model.openItem(*pinned);
        // The filter of uncategorized items leaves the wall cabinet to the pin alone.
        Preferences fillers = model.preferences();
        fillers.catalogCategory = CatalogCategoryFilter::uncategorized;
        model.setPreferences(fillers);
        QCOMPARE(static_cast<int>(model.itemDirectory().results().size()), rows);
        QCOMPARE(model.itemDirectory().results().front().sku, std::string("W0936_WS"));
        QCOMPARE(items.rows().count(), rows);
        QCOMPARE(items.statusText(), status);
    }

    void theDetailActionsCopyAndAddToTheQuote()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        ItemPanel items(model.itemDirectory());
        model.selection().copySKU();
        model.selection().copySelection();
        model.selection().copyIdentifier();
        QCOMPARE(fixture.copied.size(), std::size_t{3});
        QCOMPARE(fixture.copied[0], std::string("B30_WS"));
        QCOMPARE(fixture.copied[2], std::string("B30_WS"));
        QCOMPARE(model.toast().text(), std::optional<std::string>("SKU copied"));

        model.selection().removeSelectedFromQuote();
        QCOMPARE(model.toast().text(), std::optional<std::string>("B30_WS is not in the quote"));
        model.selection().addSelectedToQuote();
        model.selection().addSelectedToQuote();
        QCOMPARE(model.toast().text(), std::optional<std::string>("B30_WS added \u00B7 2 in quote"));
        QCOMPARE(items.rows().data(items.rows().index(0), ItemListModel::quantityRole).toString(), QStringLiteral("2"));
        QCOMPARE(items.quoteCount(), QStringLiteral("2"));
        model.selection().removeSelectedFromQuote();
        QCOMPARE(model.toast().text(), std::optional<std::string>("One B30_WS removed \u00B7 1 left"));
        model.selection().removeSelectedFromQuote();
        QCOMPARE(model.toast().text(), std::optional<std::string>("B30_WS removed \u00B7 0 in quote"));
        QVERIFY(!items.rows().data(items.rows().index(0), ItemListModel::markedRole).toBool());
    }

    // A quote imported with each item on two lines, as rooms have it: the item's row counts every
    // line of it, and taking one off goes on to its other line until none of it is left.
    void theRowsCountEveryLineOfAnItem()
    {
        TARNEL_NEEDS(missingFont("DejaVu Sans", "fonts-dejavu-core"));
        ShownPanel panel(ThemeScheme::light);
        QVERIFY(panel.ready());
        AppModel& model = panel.model();
        model.itemDirectory().setQuery("_WS");
        QTRY_VERIFY(panel.shows("row-P24_WS"));
        QVERIFY(importQuoteOfItemsOnTwoLines(model));
        const ItemListModel& rows = panel.items().rows();
        const auto quantityOf = [&rows](const QString& sku) {
            for (int row = 0; row < rows.count(); ++row) {
                const QModelIndex at = rows.index(row);
                if (rows.data(at, ItemListModel::skuRole).toString() != sku) continue;
                return rows.data(at, ItemListModel::markedRole).toBool()
                           ? rows.data(at, ItemListModel::quantityRole).toString()
                           : QStringLiteral("unmarked");
            }
            return QStringLiteral("not listed");
        };
        QCOMPARE(quantityOf(QStringLiteral("B30_WS")), QStringLiteral("3"));
        QCOMPARE(quantityOf(QStringLiteral("P24_WS")), QStringLiteral("5"));
        QCOMPARE(quantityOf(QStringLiteral("SB30_WS")), QStringLiteral("unmarked"));

        // The rows draw those counts in their badges.
        for (const auto& [name, badge] : {std::pair{"row-B30_WS", "\u00D73"}, std::pair{"row-P24_WS", "\u00D75"}}) {
            QTRY_VERIFY2(panel.shows(name), name);
            QVERIFY2(shownText(panel.find(name), QString::fromUtf8(badge)), name);
        }

        const auto b30 = std::find_if(model.itemDirectory().results().begin(), model.itemDirectory().results().end(),
                                      [](const InventoryItem& item) { return item.sku == "B30_WS"; });
        QVERIFY(b30 != model.itemDirectory().results().end());
        model.itemDirectory().select(*b30);
        // ChatGPT reads the same count in the selected item's detail.
        const std::optional<ChatGPTDetail> detail = model.itemDirectory().chatgptDetail(model.quote());
        QVERIFY(detail);
        QVERIFY(std::count(detail->lines.begin(), detail->lines.end(), "In the quote: 3") == 1);
        for (const char* toast : {"One B30_WS removed \u00B7 2 left", "One B30_WS removed \u00B7 1 left",
                                  "B30_WS removed \u00B7 5 in quote", "B30_WS is not in the quote"}) {
            model.selection().removeSelectedFromQuote();
            QCOMPARE(qtText(model.toast().text().value_or("")), QString::fromUtf8(toast));
        }
        QCOMPARE(quantityOf(QStringLiteral("B30_WS")), QStringLiteral("unmarked"));
        QCOMPARE(quantityOf(QStringLiteral("P24_WS")), QStringLiteral("5"));
    }

    // Each pane's action, as its view sends it, reaches the selection's actions: the toast tells
    // which one ran, and the clipboard got its text.
    void thePanesActionsReachTheSelection_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("toast");
        const QStringList none;
        QTest::newRow("item-sku") << "items" << "detailPane" << QByteArray("copySKU") << none << "SKU copied";
        QTest::newRow("item-description") << "items" << "detailPane" << QByteArray("copyDescription") << none
                                          << "Description copied";
        QTest::newRow("item-all") << "items" << "detailPane" << QByteArray("copyAll") << none << "Item details copied";
        QTest::newRow("item-add") << "items" << "detailPane" << QByteArray("addToQuote") << none
                                  << "B30_WS added \u00B7 1 in quote";
        QTest::newRow("customer-details") << "customers" << "customerDetail" << QByteArray("copyCustomer") << none
                                          << "Customer details copied";
        QTest::newRow("customer-field") << "customers" << "customerDetail" << QByteArray("copy")
                                        << QStringList{"555-0100", "Phone"} << "Phone copied";
        QTest::newRow("document-number") << "invoices" << "copyNumberButton" << QByteArray("clicked") << none
                                         << "Invoice number copied";
        QTest::newRow("document-details") << "invoices" << "copyDetailsButton" << QByteArray("clicked") << none
                                          << "Invoice details copied";
    }
    void thePanesActionsReachTheSelection()
    {
        QFETCH(QString, mode);
        QFETCH(QString, sender);
        QFETCH(QByteArray, signal);
        QFETCH(QStringList, arguments);
        QFETCH(QString, toast);
        DemoPanelView panel(ThemeScheme::light, QSize(940, 640));
        QVERIFY(viewShown(panel.view));
        panel.model.switchModeNamed(mode);
        QCOMPARE(panel.model.property("searchMode").toString(), mode);
        const QByteArray name = sender.toLatin1();
        QQuickItem* item = nullptr;
        QTRY_VERIFY((item = findNamedItem(panel.view.rootObject(), QLatin1String(name))) != nullptr);
        const bool sent = arguments.isEmpty()
                              ? QMetaObject::invokeMethod(item, signal.constData())
                              : QMetaObject::invokeMethod(item, signal.constData(), Q_ARG(QString, arguments.at(0)),
                                                          Q_ARG(QString, arguments.at(1)));
        QVERIFY(sent);
        QCOMPARE(qtText(panel.model.toast().text()), toast);
        if (signal != "addToQuote") QCOMPARE(panel.fixture.copied.size(), std::size_t{1});
        if (!arguments.isEmpty()) QCOMPARE(panel.fixture.copied.back(), arguments.at(0).toStdString());
    }
};

TARNEL_TEST_SUITE(SearchViewTests);

}  // namespace tarnel::testing

#include "SearchViewTests.moc"
