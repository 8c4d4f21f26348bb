// The settings window: opened from the panel, the tray and its key, made once and kept; the page
// and the account section over a model signed in on the loopback Planwright; pictures of it.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/update/UpdateModel.h"
#include "app/models/app/AppModel.h"
#include "app/panel/ItemPanel.h"
#include "app/platform/SearchPanel.h"
#include "app/platform/TarnelWindow.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppRoot.h"
#include "app/shell/SecondaryWindow.h"
#include "app/shell/TrayMenu.h"
#include "app/theme/ThemedRoot.h"
#include "core/planwright/PlanwrightSignInText.h"
#include "core/shell/BuildVersion.h"
#include "core/shell/ToastKind.h"
#include "core/theme/AppTheme.h"
#include "core/storage/Preferences.h"
#include "core/theme/ThemeColor.h"
#include "support/PlanwrightClientFixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The page on its own at the window's width, tall enough to show every section at once.
const char* const settingsPageHarness = R"(import QtQuick
import Tarnel
SettingsView {
    width: 650
    height: 1900
    model: App.model
    updates: App.updates
}
)";

// Whether the item of that name at or under `root` is on screen: every item up to the root visible
// and its box not empty.
bool settingsItemShown(QQuickItem* root, const char* name)
{
    const QQuickItem* item = findNamedItem(root, QLatin1String(name));
    if (!item || item->width() <= 0 || item->height() <= 0) return false;
    for (; item; item = item->parentItem())
        if (!item->isVisible()) return false;
    return true;
}

class SettingsPageHarness {
public:
    explicit SettingsPageHarness(AppModelFixture& fixture) : fixture_(fixture) {}

    bool show(ThemeScheme scheme = ThemeScheme::light)
    {
        items_ = std::make_unique<ItemPanel>(fixture_.model->itemDirectory());
        updates_ = std::make_unique<UpdateModel>(UpdateModel::Source{}, *fixture_.defaults);
        setScheme(scheme);
        AppRoot::install(*view_.engine(), fixture_.model.get(), items_.get())->setUpdates(updates_.get());
        view_.setResizeMode(QQuickView::SizeViewToRootObject);
        return showQmlSample(view_, folder_.filePath(QStringLiteral("SettingsHarness.qml")), settingsPageHarness);
    }
    void setScheme(ThemeScheme scheme)
    {
        showStillTheme(*view_.engine(), scheme);
    }

    QQuickItem* find(const char* name) const { return findNamedItem(view_.rootObject(), QLatin1String(name)); }
    QString text(const char* name) const { return find(name)->property("text").toString(); }
    bool shows(const char* name) const { return settingsItemShown(view_.rootObject(), name); }
    bool usable(const char* name) const { return shows(name) && find(name)->isEnabled(); }
    void click(const char* name)
    {
        QVERIFY(waitForFrame(view_));
        clickCentre(view_, *find(name));
    }
    QImage draw(const QString& name)
    {
        waitForFrame(view_);
        QImage image = view_.grabWindow();
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/settings/") + name + QStringLiteral(".png"));
        return image;
    }
    // Draws the page in light as `name`, then in dark as `name`-dark: the first text of either that
    // reads under 4.5:1, or nothing.
    QString faintInLightAndDark(const QString& name)
    {
        QString worst;
        setScheme(ThemeScheme::light);
        if (leastContrast(draw(name), worst) < 4.5) return worst;
        setScheme(ThemeScheme::dark);
        if (leastContrast(draw(name + QStringLiteral("-dark")), worst) < 4.5) return worst;
        return {};
    }
    // The least contrast of every visible text of the page against the ground just left of it.
    double leastContrast(const QImage& image, QString& worst) const
    {
        double least = 100;
        visitTexts(view_.rootObject(), [&](const QQuickItem& item) {
            const QPointF place = item.mapToScene(QPointF(-3, 6));
            const QPoint pixel = (place * image.devicePixelRatio()).toPoint();
            if (!image.rect().contains(pixel)) return;
            const QColor ground = image.pixelColor(pixel);
            const QColor ink = item.property("color").value<QColor>();
            if (ink.alpha() < 255) return;
            const double ratio = ThemeColor::contrast(ink.name().toStdString(), ground.name().toStdString());
            if (ratio < least) {
                least = ratio;
                worst = QStringLiteral("\"%1\": %2 on %3")
                            .arg(item.property("text").toString().left(40), ink.name(), ground.name());
            }
        });
        return least;
    }

private:
    template <class Visit>
    static void visitTexts(QQuickItem* item, const Visit& visit)
    {
        if (!item->isVisible() || item->opacity() < 1) return;
        const bool isText = item->inherits("QQuickText") || item->inherits("QQuickTextEdit");
        if (isText && !item->property("text").toString().isEmpty() && item->isEnabled()) visit(*item);
        for (QQuickItem* child : item->childItems()) visitTexts(child, visit);
    }

    AppModelFixture& fixture_;
    std::unique_ptr<ItemPanel> items_;
    std::unique_ptr<UpdateModel> updates_;
    QTemporaryDir folder_;
    TarnelWindow view_;
};

bool pressSettingsKey(SearchPanel& panel, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString());
    event.ignore();
    QCoreApplication::sendEvent(&panel, &event);
    return event.isAccepted();
}

// A first run: nothing signed in and no demo data, so the panel welcomes the user.
std::unique_ptr<AppDelegate> startSettingsTestCopy(AppTestHome& home, AppModelFixture& fixture)
{
    auto delegate =
        std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true}, fixture.settings());
    delegate->finishLaunching();
    delegate->showSearch();
    return delegate;
}

}  // namespace

class SettingsWindowTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/settings")); }
    void init() { failOnQmlWarnings(); }

    // The welcome view's "Sign in to Brimmoral" opens the window: made once with its title and
    // size, centred once, the unpinned panel hidden; closing only hides it.
    void theWelcomeViewsSignInOpensTheSettingsWindowOnce()
    {
        AppTestHome home;
        AppModelFixture fixture;
        auto delegate = startSettingsTestCopy(home, fixture);
        SearchPanel& panel = *delegate->panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QQuickItem* welcome = findNamedItem(panel.rootObject(), QLatin1String("welcome"));
        QVERIFY(welcome && welcome->isVisible());
        QQuickItem* signIn = findNamedItem(welcome, QLatin1String("settingsButton"));
        QVERIFY(signIn && signIn->isVisible());
        QCOMPARE(signIn->property("text").toString(), QStringLiteral("Sign in to Brimmoral"));
        QVERIFY(!delegate->settingsWindow());
        QVERIFY(waitForFrame(panel));
        clickCentre(panel, *signIn);

        SecondaryWindow* window = delegate->settingsWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->title(), QStringLiteral("Brimmoral Tarnel Settings"));
        QCOMPARE(window->size(), QSize(650, 750));
        QVERIFY(window->flags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!window->flags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!panel.isVisible());
        QCOMPARE(window->status(), QQuickView::Ready);
        QVERIFY(findNamedItem(window->rootObject(), QLatin1String("accountSection")));

        // Moved and closed, it comes back where it was, the same window.
        window->setPosition(window->position() + QPoint(40, 30));
        const QPoint moved = window->position();
        window->close();
        QVERIFY(!window->isVisible());
        delegate->openSettings();
        QCOMPARE(delegate->settingsWindow(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->position(), moved);
    }

    // Pinned, the panel stays up; the tray's entry and Ctrl+, open the same window.
    void theTrayAndTheKeyOpenItAndAPinnedPanelStays()
    {
        AppTestHome home;
        AppModelFixture fixture;
        auto delegate = startSettingsTestCopy(home, fixture);
        SearchPanel& panel = *delegate->panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        delegate->model().setPanelPinned(true);
        QVERIFY(pressSettingsKey(panel, Qt::Key_Comma, Qt::ControlModifier));
        QVERIFY(delegate->settingsWindow() && delegate->settingsWindow()->isVisible());
        QVERIFY(panel.isVisible());
        SecondaryWindow* window = delegate->settingsWindow();
        window->close();

        QAction* settings = nullptr;
        for (QAction* action : delegate->tray()->menu().actions())
            if (action->text() == QStringLiteral("Settings…")) settings = action;
        QVERIFY(settings);
        delegate->model().setPanelPinned(false);
        settings->trigger();
        QCOMPARE(delegate->settingsWindow(), window);
        QVERIFY(window->isVisible());
        QVERIFY(!panel.isVisible());

        // The page's "Open search" brings the panel back.
        QQuickItem* openSearch = findNamedItem(window->rootObject(), QLatin1String("openSearchButton"));
        QVERIFY(openSearch);
        // At the end of the page: scrolled there once the page is laid out.
        QQuickItem* scroller = findNamedItem(window->rootObject(), QLatin1String("settingsScroll"));
        QVERIFY(waitForFrame(*window));
        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
        QVERIFY(waitForFrame(*window));
        clickCentre(*window, *openSearch);
        QTRY_VERIFY(panel.isVisible());
    }

    // The window closes with Escape, has no Minimize button, offers the demo only while it is not
    // running, and confirms a copy in itself while the panel is hidden.
    void escapeClosesItAndACopyIsConfirmedInTheWindow()
    {
        AppTestHome home;
        AppModelFixture fixture;
        auto delegate = startSettingsTestCopy(home, fixture);
        delegate->openSettings();
        SecondaryWindow* window = delegate->settingsWindow();
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        QVERIFY(!window->flags().testFlag(Qt::WindowMinimizeButtonHint));
        QQuickItem* tryDemo = findNamedItem(window->rootObject(), QLatin1String("tryDemoButton"));
        QVERIFY(tryDemo && tryDemo->isVisible());
        delegate->model().useDemo();
        QVERIFY(!tryDemo->isVisible());

        QQuickItem* copy = findNamedItem(window->rootObject(), QLatin1String("copySettings"));
        QVERIFY(copy);
        QMetaObject::invokeMethod(copy, "clicked");
        QQuickItem* toast = findNamedItem(window->rootObject(), QLatin1String("settingsToast"));
        QVERIFY(toast && toast->isVisible());
        QVERIFY(findNamedItem(window->rootObject(), QLatin1String("settingsToast"))->childItems().size() == 1);
        QCOMPARE(toast->childItems().front()->property("text").toString(), QStringLiteral("MCP settings copied"));

        QSignalSpy closed(window, &SecondaryWindow::closed);
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window->isVisible());
    }

    // A toast posted while another window has the keys (the panel over Settings) is that window's:
    // Settings shows only its own, with its mark, and a long one within its edges.
    void settingsShowsOnlyItsOwnToasts()
    {
        AppTestHome home;
        AppModelFixture fixture;
        auto delegate = startSettingsTestCopy(home, fixture);
        delegate->model().useDemo();
        delegate->openSettings();
        SecondaryWindow* window = delegate->settingsWindow();
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QQuickItem* toast = findNamedItem(window->rootObject(), QLatin1String("settingsToast"));
        QVERIFY(toast);
        const QString sentence = QStringLiteral(
            "Could not convert to assembled. Missing catalog item: B36_WSx. Missing catalog item: P24_WSx. Missing "
            "catalog item: W3015_WSx. No items were changed.");
        delegate->model().showToast(sentence.toStdString(), ToastKind::failure);
        QVERIFY(toast->isVisible());
        QVERIFY(findNamedItem(window->rootObject(), QLatin1String("settingsToastSymbol"))->isVisible());
        const QRectF placed = toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
        QVERIFY(placed.left() >= 0 && placed.right() <= window->width());

        TarnelWindow other;
        other.resize(200, 100);
        other.show();
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        delegate->model().showToast("Quote copied", ToastKind::confirmation);
        QVERIFY(!toast->isVisible());
    }

    // Signed out, a sign-in on the loopback Planwright shows the account, the organization row and
    // the catalog synced with its count; sign-out goes back to the signed-out face.
    void signingInShowsTheAccountAndTheSyncedCatalog()
    {
        AppModelFixture fixture;
        // The relay plays regular items only.
        Preferences preferences;
        preferences.includeComposite = false;
        preferences.save(*fixture.defaults);
        fixture.start();
        fixture.session.answerSignIn("access-new", "refresh-new");
        fixture.session.answerAccount("sam@example.com", "42", "Oak Street");
        fixture.session.server.on(
            "GET", AppModelFixture::relayPath,
            AppModelFixture::itemsPage({catalogEntry("7", "V24", "Vanity"), catalogEntry("8", "P24", "Pantry")}));
        SettingsPageHarness page(fixture);
        QVERIFY(page.show());
        QVERIFY(page.shows("signedOut"));
        QVERIFY(!page.shows("signedIn"));
        QVERIFY(!page.shows("quoteDefaultsSection"));
        QCOMPARE(page.text("signInButton"), QStringLiteral("Sign in to Brimmoral"));
        page.draw(QStringLiteral("signed-out"));

        page.click("signInButton");
        QTRY_VERIFY_WITH_TIMEOUT(page.shows("signedIn"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(page.text("signedInHeader"), QStringLiteral("Signed in as sam@example.com"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(page.text("organizationRow"), QStringLiteral("Oak Street \u00B7 42"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(page.shows("syncRows"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(page.shows("catalogCount"), 5000);
        QVERIFY(page.text("catalogCount").startsWith(QStringLiteral("2 indexed items \u00B7 Last catalog sync ")));
        QVERIFY(!page.shows("catalogSyncing"));
        QVERIFY(page.shows("quoteDefaultsSection"));
        QVERIFY(page.find("quoteDefaults")->isEnabled());
        QVERIFY(page.usable("syncCatalogButton"));
        QVERIFY(!page.shows("connectedCatalogButton"));
        page.draw(QStringLiteral("signed-in"));

        page.click("signOutButton");
        QTRY_VERIFY_WITH_TIMEOUT(page.shows("signedOut"), 5000);
        QVERIFY(!page.shows("quoteDefaultsSection"));
        QVERIFY(!fixture.model->isConnected());
    }

    // Signing in from the welcome view's button: the catalog sync shows its progress in the account
    // section, and the panel's welcome view gives way to the search as soon as the account's
    // organization is known; signing out brings the welcome view back.
    void signingInTurnsThePanelsWelcomeIntoTheSearchAndSigningOutBack()
    {
        AppTestHome home;
        AppModelFixture fixture;
        Preferences preferences;
        preferences.includeComposite = false;
        preferences.save(*fixture.defaults);
        fixture.session.answerSignIn("access-new", "refresh-new");
        fixture.session.answerAccount("sam@example.com", "42", "Oak Street");
        Answer catalog = AppModelFixture::itemsPage({catalogEntry("8", "P24", "Pantry")});
        const auto held = std::make_shared<Gate>();
        catalog.holdUntil = held;
        fixture.session.server.on("GET", AppModelFixture::relayPath, catalog);
        auto delegate = startSettingsTestCopy(home, fixture);
        SearchPanel& panel = *delegate->panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QQuickItem* welcome = findNamedItem(panel.rootObject(), QLatin1String("welcome"));
        QVERIFY(settingsItemShown(panel.rootObject(), "welcome"));
        QVERIFY(waitForFrame(panel));
        clickCentre(panel, *findNamedItem(welcome, QLatin1String("settingsButton")));
        SecondaryWindow* window = delegate->settingsWindow();
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        QVERIFY(waitForFrame(*window));
        clickCentre(*window, *findNamedItem(window->rootObject(), QLatin1String("signInButton")));

        QTRY_VERIFY_WITH_TIMEOUT(held->reached(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(settingsItemShown(window->rootObject(), "catalogSyncing"), 5000);
        QCOMPARE(findNamedItem(window->rootObject(), QLatin1String("organizationRow"))->property("text").toString(),
                 QStringLiteral("Oak Street \u00B7 42"));
        QVERIFY(!settingsItemShown(panel.rootObject(), "welcome"));
        QVERIFY(settingsItemShown(panel.rootObject(), "itemSplit"));
        held->open();
        QTRY_VERIFY_WITH_TIMEOUT(settingsItemShown(window->rootObject(), "catalogCount"), 5000);
        QVERIFY(!settingsItemShown(window->rootObject(), "catalogSyncing"));

        clickCentre(*window, *findNamedItem(window->rootObject(), QLatin1String("signOutButton")));
        QTRY_VERIFY_WITH_TIMEOUT(settingsItemShown(window->rootObject(), "signedOut"), 5000);
        QVERIFY(settingsItemShown(panel.rootObject(), "welcome"));
        QVERIFY(!settingsItemShown(panel.rootObject(), "itemSplit"));
    }

    // A refused token exchange leaves the signed-out face with the session's sentence.
    void aRefusedSignInStaysSignedOutWithTheSessionsSentence()
    {
        AppModelFixture fixture;
        fixture.start();
        fixture.session.server.on("POST", tokenPath,
                                  Answer::json(400, R"({"error":"invalid_grant","error_description":"Refused."})"));
        SettingsPageHarness page(fixture);
        QVERIFY(page.show());
        page.click("signInButton");
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.model->payments().isSigningIn(), 5000);
        QVERIFY(page.shows("signedOut"));
        QVERIFY(page.usable("signInButton"));
        const QString sentence = QString::fromStdString(fixture.model->payments().settingsMessage().value_or(""));
        QVERIFY(!sentence.isEmpty());
        QVERIFY(page.shows("settingsMessage"));
        QCOMPARE(page.text("settingsMessage"), sentence);
        // The model says the same or nothing: the sentence is shown once.
        QVERIFY(!page.shows("connectionMessage") || page.text("connectionMessage") != sentence);
    }

    // With no browser to open the sign-in page, the page says so and shows its address, which the
    // user copies, while the sign-in waits; Cancel sign-in ends it. Pictures in light and dark.
    void aSignInNoBrowserOpenedShowsItsAddressUntilCancelled()
    {
        AppModelFixture fixture;
        fixture.start();
        fixture.session.browser.opens = false;
        SettingsPageHarness page(fixture);
        QVERIFY(page.show());
        QVERIFY(!page.shows("unopenedSignIn"));
        page.click("signInButton");
        QTRY_VERIFY(page.shows("unopenedSignIn"));
        QVERIFY(fixture.model->payments().isSigningIn());
        QCOMPARE(page.text("unopenedSignInLine"),
                 QStringLiteral("Tarnel couldn't open a web browser for the sign-in. To sign in, open this address in a "
                                "browser on this computer; the sign-in waits for it until you cancel it."));
        const QString address = page.text("unopenedSignInAddress");
        QVERIFY2(address.startsWith(QString::fromStdString(fixture.session.server.baseURL())), qPrintable(address));
        QVERIFY(address.contains(QStringLiteral("state=")));
        QCOMPARE(page.text("signInButton"), QStringLiteral("Signing in\u2026"));
        QVERIFY(page.usable("cancelSignInButton"));
        page.click("copySignInAddress");
        QCOMPARE(QGuiApplication::clipboard()->text(), address);
        const QString faint = page.faintInLightAndDark(QStringLiteral("sign-in-not-opened"));
        QVERIFY2(faint.isEmpty(), qPrintable(faint));

        page.click("cancelSignInButton");
        QTRY_VERIFY(!fixture.model->payments().isSigningIn());
        QVERIFY(!page.shows("unopenedSignIn"));
        QVERIFY(page.usable("signInButton"));
        QVERIFY(!fixture.model->payments().settingsMessage());
    }

    // Connected and in demo mode: the quote defaults are shown disabled, so is the catalog sync, and
    // the button row offers the connected catalog; pictures in light and dark.
    // "Open the Planwright" with no browser to open it says so under the link, readable in light
    // and dark, as the sign-in does; a press that opens one takes the sentence away.
    void openingThePlanwrightWithNoBrowserSaysSo()
    {
        AppModelFixture fixture;
        fixture.start();
        fixture.browserOpens = false;
        SettingsPageHarness page(fixture);
        QVERIFY(page.show());
        QVERIFY(!page.shows("planwrightNotOpened"));
        page.click("openPlanwright");
        QCOMPARE(fixture.opened, std::vector<std::string>{PlanwrightSignInText::planwrightAccount()});
        QTRY_VERIFY(page.shows("planwrightNotOpened"));
        QCOMPARE(page.text("planwrightNotOpened"),
                 QStringLiteral("Tarnel couldn't open a web browser for the Planwright. To open it, go to %1 in a "
                                "browser on this computer.")
                     .arg(QString::fromStdString(PlanwrightSignInText::planwrightAccount())));
        const QString faint = page.faintInLightAndDark(QStringLiteral("planwright-not-opened"));
        QVERIFY2(faint.isEmpty(), qPrintable(faint));

        fixture.browserOpens = true;
        page.click("openPlanwright");
        AppModelFixture::drain();
        QVERIFY(!page.shows("planwrightNotOpened"));
    }

    void demoDataWhileConnectedDisablesSyncsAndQuoteDefaults()
    {
        AppModelFixture fixture;
        fixture.session.answerAccount("sam@example.com", "100", "North Shop");
        AppModel& model = fixture.startSignedIn({catalogEntry("1", "B30", "Base")}, fixture.clock.now());
        model.payments().refreshAccount();
        QTRY_VERIFY_WITH_TIMEOUT(model.payments().account().has_value(), 5000);
        model.useDemo();
        QVERIFY(model.isConnected() && model.isDemo());
        SettingsPageHarness page(fixture);
        QVERIFY(page.show());
        QVERIFY(page.shows("quoteDefaultsSection"));
        QVERIFY(!page.find("quoteDefaults")->isEnabled());
        QVERIFY(page.shows("syncCatalogButton"));
        QVERIFY(!page.find("syncCatalogButton")->isEnabled());
        QVERIFY(!page.find("syncModeButton")->isEnabled());
        QVERIFY(page.usable("connectedCatalogButton"));
        QVERIFY(!page.shows("tryDemoButton"));
        QCOMPARE(page.text("versionValue"), QString::fromStdString(BuildVersion::number()));
        QVERIFY(!page.shows("updateButton"));
        QVERIFY(page.text("updateCaption").startsWith(QStringLiteral("This build does not check for updates.")));

        const QString faint = page.faintInLightAndDark(QStringLiteral("demo"));
        QVERIFY2(faint.isEmpty(), qPrintable(faint));
    }

    // Every text of the signed-in page reads at 4.5:1 in light and dark, warnings included.
    void theSignedInPageReadsInLightAndDark()
    {
        AppModelFixture fixture;
        fixture.session.answerAccount("sam@example.com", "42", "Oak Street");
        AppModel& model = fixture.startSignedIn({catalogEntry("1", "B30", "Base")}, fixture.clock.now());
        model.payments().refreshAccount();
        QTRY_VERIFY_WITH_TIMEOUT(model.payments().account().has_value(), 5000);
        SettingsPageHarness page(fixture);
        QVERIFY(page.show(ThemeScheme::dark));
        QVERIFY(page.shows("organizationRow"));
        QString worst;
        const QImage dark = page.draw(QStringLiteral("signed-in-dark"));
        QVERIFY2(page.leastContrast(dark, worst) >= 4.5, qPrintable(worst));
        page.setScheme(ThemeScheme::light);
        const QImage light = page.draw(QStringLiteral("signed-in-light"));
        QVERIFY2(page.leastContrast(light, worst) >= 4.5, qPrintable(worst));
    }
};

TARNEL_TEST_SUITE(SettingsWindowTests);

}  // namespace tarnel::testing

#include "SettingsWindowTests.moc"
