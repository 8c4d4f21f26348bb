#include "AppTestSupport.h"

#include "app/models/app/SalesDesk.h"
#include "app/models/square/SquareSalesModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/TrayMenu.h"
#include "core/common/Base64.h"
#include "core/shell/UpdateConfiguration.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace tarnel::testing {

namespace {

QStringList entries(QMenu& menu)
{
    QStringList titles;
    for (const QAction* action : menu.actions())
        titles.append(action->isSeparator() ? QStringLiteral("—") : action->text());
    return titles;
}

UpdateModel::Source enabledUpdates()
{
    const Json info{{std::string(UpdateConfiguration::feedAddressKey), std::string(UpdateConfiguration::stableFeed())},
                    {std::string(UpdateConfiguration::publicKeyKey), encodeBase64(std::string(32, 'k'))}};
    // A feed address where nothing answers: the menu test never checks.
    return UpdateModel::sourceFor(info, UpdateConfiguration::productionBundleID(), "http://127.0.0.1:9/appcast.xml",
                                  "1.0");
}

// One search entry per mode, in the modes' order.
QStringList trayModeEntries()
{
    return {QStringLiteral("Search items…"),
            QStringLiteral("Search customers…"),
            QStringLiteral("Search quotes…"),
            QStringLiteral("Search retainer invoices…"),
            QStringLiteral("Search sales orders…"),
            QStringLiteral("Search invoices…"),
            QStringLiteral("Search packages…"),
            QStringLiteral("Search credit notes…"),
            QStringLiteral("Search payments received…"),
            QStringLiteral("Search sales returns…")};
}

// The whole menu in its order, with or without the update entry.
QStringList trayEntries(bool updates)
{
    QStringList entries = trayModeEntries();
    entries << QStringLiteral("Command palette…") << QStringLiteral("Square sales…") << QStringLiteral("New Lead for Leadloom…")
            << QStringLiteral("New Leadloom Lead from Clipboard") << QStringLiteral("—") << QStringLiteral("Settings…")
            << QStringLiteral("Appearance…") << QStringLiteral("Talk to Tarnel from Your Phone…");
    if (updates) entries << QStringLiteral("Check for Updates…");
    entries << QStringLiteral("Sync this mode") << QStringLiteral("—") << QStringLiteral("Brimmoral Tarnel Help")
            << QStringLiteral("Take the tour") << QStringLiteral("—") << QStringLiteral("Quit Brimmoral Tarnel");
    return entries;
}

}  // namespace

class TrayMenuTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aBuildWithoutUpdatesShowsOnlyWhatExists()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, true});
        delegate.finishLaunching();
        QCOMPARE(entries(delegate.tray()->menu()), trayEntries(false));
    }

    // The tray's search entry is the way in when the hot key could not be taken.
    void searchItemsOpensThePanelInTheItemsMode()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, true});
        delegate.finishLaunching();
        QVERIFY(!delegate.panel()->isVisible());
        delegate.tray()->menu().actions().at(0)->trigger();
        QVERIFY(delegate.panel()->isVisible());
        QCOMPARE(delegate.model().searchMode(), SearchMode::items);
    }

    // "Square sales…" brings the panel with the Square sales sheet over it.
    void squareSalesOpensThePanelWithItsSheet()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, true});
        delegate.finishLaunching();
        for (QAction* action : delegate.tray()->menu().actions())
            if (action->text() == QStringLiteral("Square sales…")) action->trigger();
        QVERIFY(delegate.panel()->isVisible());
        QVERIFY(delegate.model().sales().squareSales().shown());
    }

    // The icon is drawn in the text colour of the desktop's scheme, so it shows on a light tray too.
    void theIconFollowsTheDesktopScheme()
    {
        TrayMenu tray;
        const auto lightness = [&tray] {
            const QImage image = tray.icon().pixmap(22, 22).toImage();
            float darkest = 1;
            float lightest = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    if (pixel.alphaF() < 0.5) continue;
                    darkest = std::min(darkest, pixel.lightnessF());
                    lightest = std::max(lightest, pixel.lightnessF());
                }
            return std::pair{darkest, lightest};
        };
        tray.setScheme(ThemeScheme::light);
        QVERIFY(lightness().second < 0.3);
        tray.setScheme(ThemeScheme::dark);
        QVERIFY(lightness().first > 0.8);
        // The same scheme again keeps the icon; a change draws it anew.
        const qint64 drawn = tray.icon().cacheKey();
        tray.setScheme(ThemeScheme::dark);
        QCOMPARE(tray.icon().cacheKey(), drawn);
        tray.setScheme(ThemeScheme::light);
        QVERIFY(tray.icon().cacheKey() != drawn);
        QVERIFY(lightness().second < 0.3);
    }

    void theUpdateItemFollowsAFoundVersion()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), enabledUpdates(), true});
        delegate.finishLaunching();
        QMenu& menu = delegate.tray()->menu();
        QCOMPARE(entries(menu), trayEntries(true));
        delegate.tray()->validate();
        const QList<QAction*> actions = menu.actions();
        const auto check = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
            return action->text() == QStringLiteral("Check for Updates…");
        });
        QVERIFY(check != actions.end() && (*check)->isEnabled());
    }

    void emptyGroupsBringNoSeparators()
    {
        TrayMenu tray;
        TrayMenu::Entry a;
        a.title = QStringLiteral("A");
        a.action = [] {};
        a.enabled = [] { return false; };
        TrayMenu::Entry b = a;
        b.title = QStringLiteral("B");
        tray.build({{}, {a}, {}, {}, {b}, {}});
        QCOMPARE(entries(tray.menu()), (QStringList{QStringLiteral("A"), QStringLiteral("—"), QStringLiteral("B")}));
        tray.validate();
        QVERIFY(!tray.menu().actions().at(0)->isEnabled());
    }
};

TARNEL_TEST_SUITE(TrayMenuTests);

}  // namespace tarnel::testing

#include "TrayMenuTests.moc"
