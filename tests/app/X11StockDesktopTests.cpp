#include "AppTestSupport.h"

#include "app/platform/SearchPanel.h"
#include "app/platform/X11HotKey.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/TrayMenu.h"
#include "core/shell/HotKeyChoice.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QQuickItem>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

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
        QTRY_VERIFY(!delegate.tray()->iconGeometry().isEmpty());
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
};

TARNEL_TEST_SUITE(X11StockDesktopTests);

}  // namespace tarnel::testing

#include "X11StockDesktopTests.moc"
