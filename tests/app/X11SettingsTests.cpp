// The browser sign-in of the real `tarnel`, as a person makes it: the welcome view's "Sign in to
// Brimmoral" opens the settings window, its sign-in opens the Planwright's page in the "browser"
// (a stand-in that follows the page to the Planwright's redirect and opens that link through the
// application's desktop entry), and the redirect reaches the running copy through a second start.
// The loopback Planwright answers the sign-in, the token exchange, the account and the Zoho relay;
// the tokens go to the session's Secret Service keyring (scripts/with-test-keyring.sh). The synced
// catalog is then searched in the panel by typing, and read back through the panel's copy key.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "LaidOutControls.h"

#include "core/planwright/PlanwrightAPI.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/KeychainStore.h"
#include "core/storage/PlanwrightCredentialStore.h"
#include "core/storage/Preferences.h"
#include "support/PlanwrightClientFixture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>

namespace tarnel::testing {

namespace {

// A left click at `point` of the window.
void clickIn(const QString& window, QPoint point)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
             QString::number(point.y())});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// The browser: follows the page to the redirect, then opens that link as the desktop opens links,
// through the desktop entry the application installed for its scheme.
const char* const browserStandIn = R"(#!/bin/sh
location=$(curl --silent --output /dev/null --write-out '%{redirect_url}' "$1") || exit 1
[ -n "$location" ] || exit 1
exec gio open "$location"
)";

// The authorization page of the loopback Planwright: the redirect to the application's callback
// with a code for this attempt, or a refusal.
Answer authorizationAnswer(const LoopbackServer& server, const ReceivedRequest& request)
{
    return Answer::redirect(302, callbackFor(server.url(request.path + "?" + request.query), server.baseURL()));
}

}  // namespace

class X11SettingsTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().interface() ||
            !QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
            QSKIP("No Secret Service: run under dbus-run-session and scripts/with-test-keyring.sh.");
    }

    void aBrowserSignInShowsTheAccountSyncsTheCatalogAndSignsOut()
    {
        TARNEL_NEEDS(missingProgram("gio", "libglib2.0-bin"));
        TARNEL_NEEDS(missingProgram("curl", "curl"));
        // The buttons where the windows' own content lays them out: the welcome view's and the
        // settings' sign-in before any sign-in, the sign-out once signed in.
        std::optional<QPoint> welcomeSignIn;
        std::optional<QPoint> settingsSignIn;
        {
            AppModelFixture firstRun;
            firstRun.start();
            welcomeSignIn = panelControl(firstRun, QLatin1String("settingsButton"), QLatin1String("welcome"));
            settingsSignIn = settingsControl(firstRun, QLatin1String("signInButton"));
        }
        const std::optional<QPoint> settingsSignOut = [] {
            AppModelFixture signedIn;
            signedIn.startSignedIn();
            return settingsControl(signedIn, QLatin1String("signOutButton"));
        }();
        QVERIFY(welcomeSignIn && settingsSignIn && settingsSignOut);
        KeychainStore::planwright().deleteItem();
        AppTestHome home;
        // The relay plays regular items only; the home's other preferences (the tour taken) stay.
        Preferences preferences = Preferences::load(home.defaults());
        preferences.includeComposite = false;
        preferences.save(home.defaults());
        LoopbackServer server;
        server.answerWith("GET", "/oauth/authorize",
                          [&server](const ReceivedRequest& request) { return authorizationAnswer(server, request); });
        server.on("POST", tokenPath,
                  Answer::json(200, tokenBody("access-e2e", "refresh-e2e", SessionFixture::everyGrant)));
        server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
        server.on("GET", SessionFixture::accountPath,
                  Answer::json(200, R"({"email":"sam@example.com","booksOrganizationId":"42",)"
                                    R"("booksOrganizationName":"Oak Street","configured":true})"));
        server.on("GET", AppModelFixture::relayPath,
                  AppModelFixture::itemsPage({catalogEntry("7", "V24", "Vanity"), catalogEntry("8", "P24", "Pantry")}));

        QTemporaryDir bin;
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(browserStandIn);
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcessEnvironment environment = x11Environment(home);
        environment.insert(QStringLiteral("PATH"),
                           bin.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        environment.insert(QString::fromLatin1(PlanwrightAPI::localServerVariable),
                           QString::fromStdString(server.baseURL()));
        QProcess tarnel;
        QVERIFY(startTarnel(tarnel, environment));

        const QString panelName = QStringLiteral("^Brimmoral Tarnel$");
        const QString settingsName = QStringLiteral("^Brimmoral Tarnel Settings$");
        QVERIFY(holdsWithin([&] { return !visibleWindowNamed(panelName).isEmpty(); }, processPatience));
        const QString panel = visibleWindowNamed(panelName);
        QVERIFY(holdsWithin([&] { return activeWindow() == panel; }, processPatience));

        // The welcome view's sign-in button opens the settings in place of the panel.
        clickIn(panel, *welcomeSignIn);
        QVERIFY(holdsWithin([&] { return !visibleWindowNamed(settingsName).isEmpty(); }, processPatience));
        const QString settings = visibleWindowNamed(settingsName);
        QVERIFY(holdsWithin([&] { return visibleWindowNamed(panelName).isEmpty(); }, processPatience));

        // The sign-in: the page, the redirect through a second start, the exchange, the account,
        // and the catalog of the account's organization synced.
        clickIn(settings, *settingsSignIn);
        QVERIFY(holdsWithin([&] { return server.waitForRequests(1, std::chrono::milliseconds(0)); }, processPatience));
        const auto arrived = [&server](const std::string& path) {
            for (const ReceivedRequest& request : server.requests())
                if (request.path == path) return true;
            return false;
        };
        QVERIFY(holdsWithin([&] { return arrived(tokenPath); }, processPatience));
        QVERIFY(holdsWithin([&] { return arrived(SessionFixture::accountPath); }, processPatience));
        QVERIFY(holdsWithin([&] { return arrived(AppModelFixture::relayPath); }, processPatience));
        std::optional<PlanwrightConnection> saved;
        QVERIFY(holdsWithin([&] { return (saved = KeychainStore::planwright().read()).has_value(); }, processPatience));
        QCOMPARE(saved->refreshToken, std::string("refresh-e2e"));
        QCOMPARE(saved->baseURL, server.baseURL());

        // The sync asked for the regular items only, as the saved preference says, and kept them as
        // the organization's catalog.
        const std::filesystem::path storage =
            std::filesystem::path(home.path().toStdString()) / "data" / AppStorageIdentity::directory();
        QVERIFY(holdsWithin([&] { return CatalogStore(storage).load("42", ZohoRegion::us).has_value(); }, processPatience));
        // Held in a local: a loop over a member of the temporary that load() returns reads it after
        // it is gone.
        const auto catalog = CatalogStore(storage).load("42", ZohoRegion::us);
        QVERIFY(catalog.has_value());
        std::vector<std::string> skus;
        for (const InventoryItem& item : catalog->items) skus.push_back(item.sku);
        std::sort(skus.begin(), skus.end());
        QCOMPARE(skus, (std::vector<std::string>{"P24", "V24"}));
        for (const ReceivedRequest& request : server.requests())
            QVERIFY2(request.query.find("composite") == std::string::npos, request.query.c_str());

        // The panel comes back on the hot key with the keys in its search field, and the synced
        // items search: the item a name finds is selected, and Ctrl+Shift+C copies its SKU.
        pressKeys(QStringLiteral("ctrl+shift+space"));
        QVERIFY(holdsWithin([&] { return !visibleWindowNamed(panelName).isEmpty(); }, processPatience));
        QVERIFY(holdsWithin([&] { return activeWindow() == panel; }, processPatience));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("Pantry")});
        QString copied;
        const auto copiesPantry = [&copied] {
            return (copied = copiedOnKeys(QStringLiteral("ctrl+shift+c"))) == QStringLiteral("P24");
        };
        QVERIFY2(holdsWithin(copiesPantry, processPatience), qPrintable(copied));

        // Sign out: the sign-in is revoked and forgotten.
        pressKeys(QStringLiteral("ctrl+comma"));
        QVERIFY(holdsWithin([&] { return !visibleWindowNamed(settingsName).isEmpty(); }, processPatience));
        clickIn(settings, *settingsSignOut);
        QVERIFY(holdsWithin([&] { return arrived(SessionFixture::revokePath); }, processPatience));
        QVERIFY(holdsWithin([&] { return !KeychainStore::planwright().read().has_value(); }, processPatience));

        ::kill(static_cast<pid_t>(tarnel.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return tarnel.state() == QProcess::NotRunning; }, processPatience));
    }
};

TARNEL_TEST_SUITE(X11SettingsTests);

}  // namespace tarnel::testing

#include "X11SettingsTests.moc"
