// The browser sign-in of the real `tarnel`, as a person makes it: the welcome view's "Sign in to
// Brimmoral" opens the settings window, its sign-in opens the Planwright's page in the "browser"
// (a stand-in that follows the page to the Planwright's redirect and opens that link through the
// application's desktop entry), and the redirect reaches the running copy through a second start.
// The loopback Planwright answers the sign-in, the token exchange, the account and the Zoho relay;
// the tokens go to the session's Secret Service keyring (scripts/with-test-keyring.sh).
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "core/planwright/PlanwrightAPI.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/JsonFileDefaultsStore.h"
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
#include <csignal>
#include <filesystem>

namespace tarnel::testing {

namespace {

// xdotool dies with an X error when a window it looks at goes away during its search; such a run
// is made again.
QString xdotoolOutput(const QStringList& arguments)
{
    for (int attempt = 0;; ++attempt) {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        process.waitForFinished(5000);
        const bool windowVanished = process.readAllStandardError().contains("X Error");
        if (!windowVanished || attempt == 4) return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
}

QString visibleWindowNamed(const QString& pattern)
{
    return xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
        .section(QLatin1Char('\n'), 0, 0);
}

// A left click at (x, y) of the window.
void clickIn(const QString& window, int x, int y)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                                  QString::number(x), QString::number(y)});
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
}

void pressKeys(const QString& keys) { QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}); }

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

constexpr int patienceMs = 30000;

// Where the controls are, in the 940 by 590 panel and the 650 by 750 settings window (the views'
// own layout at the default theme, as the offscreen view tests draw them).
constexpr int welcomeSignInX = 410;
constexpr int welcomeSignInY = 407;
constexpr int settingsSignInX = 119;
constexpr int settingsSignInY = 285;
constexpr int settingsSignOutX = 571;
constexpr int settingsSignOutY = 166;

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
        KeychainStore::planwright().deleteItem();
        AppTestHome home;
        // The relay plays regular items only. The preferences go where the started process reads
        // them: its own folder under the home's configuration folder.
        JsonFileDefaultsStore processDefaults(std::filesystem::path(home.path().toStdString()) / "config" /
                                              AppStorageIdentity::directory() / "defaults.json");
        Preferences preferences;
        preferences.includeComposite = false;
        preferences.save(processDefaults);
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

        QProcessEnvironment environment = home.environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("PATH"),
                           bin.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        environment.insert(QString::fromLatin1(PlanwrightAPI::localServerVariable),
                           QString::fromStdString(server.baseURL()));
        QProcess tarnel;
        tarnel.setProcessEnvironment(environment);
        tarnel.setProcessChannelMode(QProcess::ForwardedChannels);
        tarnel.start(tarnelExecutable(), {});
        QVERIFY(tarnel.waitForStarted());

        const QString panelName = QStringLiteral("^Brimmoral Tarnel$");
        const QString settingsName = QStringLiteral("^Brimmoral Tarnel Settings$");
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowNamed(panelName).isEmpty(), patienceMs);
        const QString panel = visibleWindowNamed(panelName);
        QTRY_COMPARE_WITH_TIMEOUT(xdotoolOutput({QStringLiteral("getactivewindow")}), panel, patienceMs);

        // The welcome view's sign-in button opens the settings in place of the panel.
        clickIn(panel, welcomeSignInX, welcomeSignInY);
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowNamed(settingsName).isEmpty(), patienceMs);
        const QString settings = visibleWindowNamed(settingsName);
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindowNamed(panelName).isEmpty(), patienceMs);

        // The sign-in: the page, the redirect through a second start, the exchange, the account,
        // and the catalog of the account's organization synced.
        clickIn(settings, settingsSignInX, settingsSignInY);
        QTRY_VERIFY_WITH_TIMEOUT(server.waitForRequests(1, std::chrono::milliseconds(0)), patienceMs);
        const auto arrived = [&server](const std::string& path) {
            for (const ReceivedRequest& request : server.requests())
                if (request.path == path) return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(arrived(tokenPath), patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(arrived(SessionFixture::accountPath), patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(arrived(AppModelFixture::relayPath), patienceMs);
        std::optional<PlanwrightConnection> saved;
        QTRY_VERIFY_WITH_TIMEOUT((saved = KeychainStore::planwright().read()).has_value(), patienceMs);
        QCOMPARE(saved->refreshToken, std::string("refresh-e2e"));
        QCOMPARE(saved->baseURL, server.baseURL());

        // The sync asked for the regular items only, as the saved preference says, and kept them as
        // the organization's catalog.
        const std::filesystem::path storage =
            std::filesystem::path(home.path().toStdString()) / "data" / AppStorageIdentity::directory();
        QTRY_VERIFY_WITH_TIMEOUT(CatalogStore(storage).load("42", ZohoRegion::us).has_value(), patienceMs);
        std::vector<std::string> skus;
        for (const InventoryItem& item : CatalogStore(storage).load("42", ZohoRegion::us)->items)
            skus.push_back(item.sku);
        std::sort(skus.begin(), skus.end());
        QCOMPARE(skus, (std::vector<std::string>{"P24", "V24"}));
        for (const ReceivedRequest& request : server.requests())
            QVERIFY2(request.query.find("composite") == std::string::npos, request.query.c_str());

        // The panel, with the account's organization, comes back on the hot key.
        pressKeys(QStringLiteral("ctrl+shift+space"));
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowNamed(panelName).isEmpty(), patienceMs);

        // Sign out: the sign-in is revoked and forgotten.
        pressKeys(QStringLiteral("ctrl+comma"));
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowNamed(settingsName).isEmpty(), patienceMs);
        clickIn(settings, settingsSignOutX, settingsSignOutY);
        QTRY_VERIFY_WITH_TIMEOUT(arrived(SessionFixture::revokePath), patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(!KeychainStore::planwright().read().has_value(), patienceMs);

        ::kill(static_cast<pid_t>(tarnel.processId()), SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(tarnel.state(), QProcess::NotRunning, patienceMs);
    }
};

int runX11SettingsTests(int argc, char** argv)
{
    X11SettingsTests tests;
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace tarnel::testing

#include "X11SettingsTests.moc"
