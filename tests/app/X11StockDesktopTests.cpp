#include "AppTestSupport.h"

#include "app/platform/SearchPanel.h"
#include "app/platform/X11HotKey.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/TrayMenu.h"
#include "core/shell/HotKeyChoice.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QQuickItem>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

void xdotoolKey(const QString& keys) { QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}); }

QQuickItem* findItem(QQuickItem* item, QLatin1String name)
{
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

constexpr int badAccess = 10;

// The mapped windows of the running `tarnel`s, each as its width and height.
std::vector<QSize> mappedTarnelWindows()
{
    std::vector<QSize> sizes;
    const QString windows =
        xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral("tarnel")});
    for (const QString& window : windows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList geometry =
            xdotoolOutput({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split(QLatin1Char('\n'));
        QSize size;
        for (const QString& line : geometry) {
            if (line.startsWith(QLatin1String("WIDTH="))) size.setWidth(line.mid(6).toInt());
            if (line.startsWith(QLatin1String("HEIGHT="))) size.setHeight(line.mid(7).toInt());
        }
        sizes.push_back(size);
    }
    return sizes;
}

// The tray icon's window: the one small window `tarnel` maps inside the tray.
std::optional<QPoint> trayIconCentre()
{
    const QString windows =
        xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral("tarnel")});
    for (const QString& window : windows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList geometry =
            xdotoolOutput({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split(QLatin1Char('\n'));
        QRect rect;
        for (const QString& line : geometry) {
            if (line.startsWith(QLatin1String("X="))) rect.moveLeft(line.mid(2).toInt());
            if (line.startsWith(QLatin1String("Y="))) rect.moveTop(line.mid(2).toInt());
            if (line.startsWith(QLatin1String("WIDTH="))) rect.setWidth(line.mid(6).toInt());
            if (line.startsWith(QLatin1String("HEIGHT="))) rect.setHeight(line.mid(7).toInt());
        }
        // Until the tray takes the icon in, it lies at the screen's origin, where a click meets
        // nothing of it.
        if (rect.width() > 0 && rect.width() <= 48 && rect.height() <= 48 && rect.topLeft() != QPoint(0, 0))
            return rect.center();
    }
    return std::nullopt;
}

// A mapped window of `tarnel` as tall as a menu of its entries, neither the panel nor the icon.
bool aMenuIsMapped()
{
    const std::vector<QSize> sizes = mappedTarnelWindows();
    return std::any_of(sizes.begin(), sizes.end(), [](const QSize& size) {
        return size.height() > 200 && size.width() < 600;
    });
}

}  // namespace

// A new user's desktop: openbox on Debian's own configuration, which keeps Alt+Space for its
// window menu, with a system tray (scripts/with-x11-session.sh --stock).
class X11StockDesktopTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnQmlWarnings(); }

    void aFirstRunTakesCtrlShiftSpaceAndItTogglesThePanel()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, false});
        delegate.finishLaunching();
        QVERIFY(delegate.hotKey().isRegistered());
        QVERIFY(delegate.shortcutError().isEmpty());
        QTRY_VERIFY(delegate.panel()->isActive());
        xdotoolKey(QStringLiteral("ctrl+shift+space"));
        QTRY_VERIFY(!delegate.panel()->isVisible());
        xdotoolKey(QStringLiteral("ctrl+shift+space"));
        QTRY_VERIFY(delegate.panel()->isActive());
        delegate.hotKey().unregister();
    }

    // Alt+Space kept from an earlier choice cannot be had: the banner says so, and the tray's
    // search entry still opens the panel.
    void aStoredAltSpaceShowsTheBannerAndTheTrayStillOpensSearch()
    {
        AppTestHome home;
        home.chooseShortcut("optionSpace");
        AppDelegate delegate({home.defaults(), {}, false});
        delegate.finishLaunching();
        QVERIFY(!delegate.hotKey().isRegistered());
        QCOMPARE(delegate.shortcutError(), QString::fromStdString(HotKeyChoice::searchKeyFailure(badAccess)));
        QTRY_VERIFY(delegate.panel()->isActive());
        const QQuickItem* banner = findItem(delegate.panel()->rootObject(), QLatin1String("shortcutBanner"));
        QVERIFY(banner && banner->isVisible() && banner->height() > 0);

        QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
        delegate.hideSearch(false);
        QVERIFY(!delegate.panel()->isVisible());
        QAction* search = delegate.tray()->menu().actions().at(0);
        QCOMPARE(search->text(), QStringLiteral("Search items…"));
        search->trigger();
        QTRY_VERIFY(delegate.panel()->isActive());
        delegate.hotKey().unregister();
    }

    // One click on the tray icon shows its menu, the panel up or not.
    void oneClickOnTheTrayIconShowsItsMenuWithThePanelUp()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, false});
        delegate.finishLaunching();
        QTRY_VERIFY(delegate.panel()->isActive());
        QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
        // The icon comes after the panel's first frame; until the tray takes it in, it has the size
        // it was made with, at the screen's origin, where a click meets nothing of it.
        QTRY_VERIFY(!delegate.tray()->iconGeometry().isEmpty() && delegate.tray()->iconGeometry().topLeft() != QPoint(0, 0));
        const QPoint centre = delegate.tray()->iconGeometry().center();
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                           QStringLiteral("click"), QStringLiteral("1")});
        QTRY_VERIFY(delegate.tray()->menu().isVisible());
        // The panel's focus check runs its course, and the menu stays.
        auto* focusCheck = delegate.findChild<QTimer*>(QStringLiteral("panelFocusCheck"));
        QVERIFY(focusCheck);
        QTRY_VERIFY(!focusCheck->isActive());
        QCoreApplication::processEvents();
        QVERIFY(delegate.tray()->menu().isVisible());
        delegate.tray()->menu().close();
        delegate.hotKey().unregister();
    }

    // As a user meets it: the real program's first start, the tour passed with Escape, the panel
    // up, one click on the tray icon, and the menu read from the screen.
    void theRealProgramsTrayMenuOpensOnTheFirstClickWithThePanelUp()
    {
        AppTestHome home(AppTestHome::Start::firstStart);
        QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
        QProcess tarnel;
        QVERIFY(startTarnel(tarnel, x11Environment(home)));
        const auto stop = qScopeGuard([&tarnel] {
            tarnel.terminate();
            if (!tarnel.waitForFinished(10000)) tarnel.kill();
        });
        const auto panel = [] { return visibleWindowNamed(QStringLiteral("^Brimmoral Tarnel$")); };
        QVERIFY(holdsWithin([&] { return !panel().isEmpty() && activeWindow() == panel(); }, processPatience));
        std::optional<QPoint> icon;
        QVERIFY(holdsWithin([&] { return (icon = trayIconCentre()).has_value(); }, processPatience));
        pressKeys(QStringLiteral("Escape"));
        QVERIFY(holdsWithin([&] { return xdotoolOutput({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}) ==
                                         QStringLiteral("Brimmoral Tarnel"); },
                            processPatience));
        QVERIFY(!panel().isEmpty());
        QVERIFY(!aMenuIsMapped());

        xdotool({QStringLiteral("mousemove"), QString::number(icon->x()), QString::number(icon->y()),
                 QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(holdsWithin(aMenuIsMapped, processPatience));
        // The panel's focus check (0.15 s after the focus went) runs its course in the other
        // process, which says nothing of it: the menu stays for four times that.
        QVERIFY(!holdsWithin([] { return !aMenuIsMapped(); }, std::chrono::milliseconds(600)));
        pressKeys(QStringLiteral("Escape"));
        QVERIFY(holdsWithin([] { return !aMenuIsMapped(); }, processPatience));
    }
};

TARNEL_TEST_SUITE(X11StockDesktopTests);

}  // namespace tarnel::testing

#include "X11StockDesktopTests.moc"
