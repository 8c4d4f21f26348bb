#include "AppTestSupport.h"

#include "app/shell/AppDelegate.h"
#include "app/shell/TrayMenu.h"
#include "core/common/Base64.h"
#include "core/shell/UpdateConfiguration.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tarnel::testing {

namespace {

QStringList entries(QMenu& menu)
{
    QStringList titles;
    for (const QAction* action : menu.actions()) titles.append(action->isSeparator() ? QStringLiteral("—") : action->text());
    return titles;
}

UpdateModel::Source enabledUpdates()
{
    const Json info{{std::string(UpdateConfiguration::feedAddressKey), std::string(UpdateConfiguration::stableFeed())},
                    {std::string(UpdateConfiguration::publicKeyKey), encodeBase64(std::string(32, 'k'))}};
    // A feed address where nothing answers: the menu test never checks.
    return UpdateModel::sourceFor(info, UpdateConfiguration::productionBundleID(), "http://127.0.0.1:9/appcast.xml", "1.0");
}

}  // namespace

class TrayMenuTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aBuildWithoutUpdatesShowsOnlyWhatExists()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, true, QString()});
        delegate.finishLaunching();
        QCOMPARE(entries(delegate.tray()->menu()), QStringList{QStringLiteral("Quit Brimmoral Tarnel")});
    }

    void theUpdateItemFollowsAFoundVersion()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), enabledUpdates(), true, QString()});
        delegate.finishLaunching();
        QMenu& menu = delegate.tray()->menu();
        QCOMPARE(entries(menu), (QStringList{QStringLiteral("Check for Updates…"), QStringLiteral("—"), QStringLiteral("Quit Brimmoral Tarnel")}));
        delegate.tray()->validate();
        QVERIFY(menu.actions().at(0)->isEnabled());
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

int runTrayMenuTests(int argc, char** argv)
{
    TrayMenuTests tests;
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace tarnel::testing

#include "TrayMenuTests.moc"
