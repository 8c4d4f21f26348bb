// Where the keys land after a command took their control away or a menu closed, over the real
// keyboard and mouse of a real X server (xdotool, through the server's test extension): on the
// control the user meets next, in sight, and the window left where it was.
#include "AppTestSupport.h"
#include "LaunchedApp.h"

#include "app/models/app/AppModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>

namespace tarnel::testing {

namespace {

// Whether `control` shows whole inside every scrolling view around it and its window.
bool shownWhole(const QQuickItem& control)
{
    const QRectF place = control.mapRectToScene(QRectF(0, 0, control.width(), control.height()));
    if (!control.window() || !QRectF(0, 0, control.window()->width(), control.window()->height()).contains(place))
        return false;
    for (const QQuickItem* view = control.parentItem(); view; view = view->parentItem())
        if (view->inherits("QQuickFlickable") &&
            !view->mapRectToScene(QRectF(0, 0, view->width(), view->height())).adjusted(-1, -1, 1, 1).contains(place))
            return false;
    return true;
}

// The control with the keys in `window` shows its ring, whole in sight.
bool ringInSight(QQuickWindow& window)
{
    QQuickItem* focused = window.activeFocusItem();
    if (!focused || focused == window.contentItem() || !focused->isVisible() || !shownWhole(*focused)) return false;
    // A field draws its ring in its frame around it; a control holds its own.
    for (const QQuickItem* each = focused; each; each = each->parentItem())
        if (const QQuickItem* ring = findNamedItem(const_cast<QQuickItem*>(each), QLatin1String("focusRing")))
            return ring->isVisible();
    return false;
}

// What has the keys, for a failure's message.
QString named(const QQuickItem* item)
{
    return item ? QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ') + item->objectName()
                : QStringLiteral("nothing");
}

// A left click of the real mouse at the middle of `item`.
void clickOn(const QQuickItem& item)
{
    const QPoint at = item.mapToGlobal(QPointF(item.width() / 2, item.height() / 2)).toPoint();
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// The last shown menu box under `item`, the lowest of the view.
QQuickItem* lastShownBox(QQuickItem* item)
{
    QQuickItem* found = nullptr;
    if (!item->isVisible()) return nullptr;
    if (item->objectName() == QLatin1String("dropdownBox") && item->isEnabled()) found = item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* inside = lastShownBox(child)) found = inside;
    return found;
}

}  // namespace

class X11KeysLandTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        home_.useInThisProcess();
        app_ = launchedApp(home_);
        app_->showSearch();
        app_->model().useDemo();
    }

    void cleanupTestCase() { app_.reset(); }

    // Clear (Ctrl+Shift+Backspace) typed with a line's Qty focused takes that field away: the keys
    // go to the search, in sight, and what is typed next searches.
    void clearFromALinesQtyLeavesARingInSight()
    {
        AppModel& model = app_->model();
        SearchPanel& panel = *app_->panel();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QuoteModel& quote = model.quote();
        model.switchMode(SearchMode::items);
        for (std::size_t each = 0; each < 3; ++each) quote.add(model.allItems().at(each));
        quote.show();
        QQuickItem* quantity = nullptr;
        QTRY_VERIFY((quantity = findNamedItem(panel.contentItem(), QLatin1String("quantityField"))) &&
                    quantity->isVisible());
        quantity->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(waitForFrame(panel) && quantity->hasActiveFocus());

        pressKeys(QStringLiteral("ctrl+shift+BackSpace"));
        QTRY_VERIFY(quote.lines().empty());
        QQuickItem* search = findNamedItem(panel.contentItem(), QLatin1String("searchField"));
        QVERIFY(search);
        QTRY_VERIFY2(search->hasActiveFocus(), qPrintable(named(panel.activeFocusItem())));
        QVERIFY(shownWhole(*search));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("B36")});
        QTRY_COMPARE(search->property("text").toString(), QStringLiteral("B36"));
    }

    // A menu of Settings scrolled down, opened and chosen from by the real mouse: the window stays
    // where it was, and the keys are on the box that opened the menu, its ring showing.
    void aMouseMenuChoiceInSettingsLeavesItWhereItWas()
    {
        app_->openSettings();
        SecondaryWindow* settings = app_->settingsWindow();
        QVERIFY(settings && QTest::qWaitForWindowActive(settings));
        QQuickItem* scroll = findNamedItem(settings->contentItem(), QLatin1String("settingsScroll"));
        QVERIFY(scroll);
        // Scrolled down to the lowest menu, which stands in the middle of the view.
        QQuickItem* box = lastShownBox(scroll);
        QVERIFY(box);
        const qreal boxTop = box->mapRectToScene(QRectF(0, 0, 1, 1)).y() - scroll->mapRectToScene(QRectF(0, 0, 1, 1)).y();
        const qreal most = scroll->property("contentHeight").toReal() - scroll->height();
        const qreal bottom = std::clamp(boxTop - scroll->height() / 2, 0.0, most);
        QVERIFY(bottom > 0);
        scroll->setProperty("contentY", bottom);
        QVERIFY(waitForFrame(*settings));
        QVERIFY(shownWhole(*box));
        QObject* popup = box->property("popup").value<QObject*>();
        QVERIFY(popup);
        clickOn(*box);
        QTRY_VERIFY(popup->property("opened").toBool());
        // An entry other than the chosen one, as the open menu lays them out.
        QQuickItem* entries = popup->property("contentItem").value<QQuickItem*>();
        QVERIFY(entries);
        const int chosen = box->property("currentIndex").toInt();
        const QByteArray name = QByteArray("menuEntry-") + QByteArray::number(chosen == 0 ? 1 : 0);
        QQuickItem* other = nullptr;
        QTRY_VERIFY((other = findNamedItem(entries, QLatin1String(name))) && other->isVisible());
        QVERIFY(waitForFrame(*settings));
        clickOn(*other);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QVERIFY(waitForFrame(*settings) && waitForFrame(*settings));
        QCOMPARE(scroll->property("contentY").toReal(), bottom);
        QTRY_VERIFY2(settings->activeFocusItem() == box, qPrintable(named(settings->activeFocusItem())));
        QVERIFY(ringInSight(*settings));
    }

private:
    AppTestHome home_;
    std::unique_ptr<AppDelegate> app_;
};

TARNEL_TEST_SUITE(X11KeysLandTests);

}  // namespace tarnel::testing

#include "X11KeysLandTests.moc"
