#include "AppTestSupport.h"

#include "app/models/app/SalesDesk.h"
#include "app/models/palette/PaletteModel.h"
#include "app/models/square/SquareSalesModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/TrayMenu.h"
#include "core/common/Base64.h"
#include "core/shell/UpdateConfiguration.h"
#include "core/theme/ThemeColor.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QQuickItem>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>
#include "support/TryPatience.h"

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

    // "Command palette…" while a sheet lies over the panel, the panel hidden: the panel comes up with
    // its sheet, which says the palette opens once it is closed, as Ctrl+K over it does; no palette
    // opens under it.
    void thePaletteEntryOverASheetSaysWhyItWaits()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, true});
        delegate.finishLaunching();
        const auto trigger = [&delegate](const QString& text) {
            for (QAction* action : delegate.tray()->menu().actions())
                if (action->text() == text) action->trigger();
        };
        trigger(QStringLiteral("Square sales…"));
        QVERIFY(delegate.model().sales().squareSales().shown());
        QTRY_VERIFY(delegate.panel()->showsSheet());
        delegate.hideSearch(false);
        QVERIFY(!delegate.panel()->isVisible());
        trigger(QStringLiteral("Command palette…"));
        QVERIFY(delegate.panel()->isVisible());
        QVERIFY(!delegate.palette().isOpen());
        QVERIFY(delegate.model().sales().squareSales().shown());
        const QQuickItem* notice = nullptr;
        QTRY_VERIFY((notice = findNamedItem(delegate.panel()->contentItem(), QLatin1String("paletteHeldBack"))) &&
                    notice->isVisible());
    }

    // The fault mended here: on a dark desktop the icon turned near white and vanished on a tray that
    // stays light. Whatever the scheme, the icon's shape reads at 3:1 or better on a light tray and on
    // a dark one, at every size a tray asks for.
    void theIconReadsOnALightAndADarkTrayWhateverTheScheme()
    {
        TrayMenu tray;
        // The share of the glyph's own pixels that stand out at 3:1 from `tray` once drawn over it.
        const auto standingOut = [&tray](int size, const QColor& ground) {
            const QImage image = tray.icon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
            QImage over(image.size(), QImage::Format_RGB32);
            over.fill(ground);
            QPainter(&over).drawImage(0, 0, image);
            int shape = 0;
            int readable = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixelColor(x, y).alphaF() < 0.5) continue;
                    ++shape;
                    const double ratio = ThemeColor::contrast(over.pixelColor(x, y).name().toStdString(),
                                                              ground.name().toStdString());
                    if (ratio >= 3) ++readable;
                }
            return shape == 0 ? 0.0 : double(readable) / shape;
        };
        // A stock light panel and a dark one.
        const std::vector<std::pair<const char*, QColor>> trays{
            {"light", QColor(0xed, 0xed, 0xed)}, {"white", QColor(Qt::white)}, {"dark", QColor(0x30, 0x30, 0x30)},
            {"black", QColor(Qt::black)}};
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            tray.setScheme(scheme);
            for (const int size : {16, 22, 32}) {
                for (const auto& [name, ground] : trays) {
                    const double share = standingOut(size, ground);
                    QVERIFY2(share >= 0.3, qPrintable(QStringLiteral("%1 scheme, %2 px, %3 tray: %4 of the shape reads")
                                                          .arg(scheme == ThemeScheme::dark ? "dark" : "light")
                                                          .arg(size)
                                                          .arg(QLatin1String(name))
                                                          .arg(share, 0, 'f', 2)));
                }
            }
        }
        // Both schemes' icons on each tray, at 22 px and at 48 px, for a person to look at.
        QImage strip(int(trays.size()) * 80, 160, QImage::Format_RGB32);
        QPainter painter(&strip);
        for (int row = 0; row < 2; ++row) {
            tray.setScheme(row == 0 ? ThemeScheme::light : ThemeScheme::dark);
            for (int column = 0; column < int(trays.size()); ++column) {
                painter.fillRect(column * 80, row * 80, 80, 80, trays[std::size_t(column)].second);
                painter.drawPixmap(column * 80 + 4, row * 80 + 29, tray.icon().pixmap(22, 22));
                painter.drawPixmap(column * 80 + 28, row * 80 + 16, tray.icon().pixmap(48, 48));
            }
        }
        painter.end();
        strip.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/tray-icon-on-trays.png"));
        // The same scheme again keeps the icon; a change draws it anew.
        const qint64 drawn = tray.icon().cacheKey();
        tray.setScheme(ThemeScheme::dark);
        QCOMPARE(tray.icon().cacheKey(), drawn);
        tray.setScheme(ThemeScheme::light);
        QVERIFY(tray.icon().cacheKey() != drawn);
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
