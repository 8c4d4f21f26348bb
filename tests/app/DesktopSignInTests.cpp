// The browser sign-in on the desktop: the page opens through the desktop's URL handling and the
// redirect comes back through the application's incoming links.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "app/models/Blocking.h"
#include "app/platform/DesktopUrlOpener.h"
#include "app/shell/DesktopSignIn.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/IncomingLinks.h"
#endif

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <functional>
#include "support/TryPatience.h"

namespace tarnel::testing {

// Stands in for the user's browser: it receives the addresses the desktop is asked to open.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    std::function<void(const QUrl&)> opened;

public Q_SLOTS:
    void openUrl(const QUrl& url)
    {
        if (opened) opened(url);
    }
};

class DesktopSignInTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser_, "openUrl"); }
    void cleanup() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

    void theBrowsersRedirectThroughTheLinksCompletesTheSignIn()
    {
        SessionFixture fixture;
        fixture.answerSignIn("access-new", "refresh-new");
        fixture.answerAccount("sam@example.com");
        IncomingLinks links;
        DesktopSignIn desktop(links);
        PlanwrightSignIn signInPage(desktop, desktop);
        QSignalSpy taken(&links, &IncomingLinks::signInCallbackTaken);
        std::vector<QUrl> pages;
        // The browser shows the page; the user approves; a second start hands the redirect over.
        browser_.opened = [&](const QUrl& page) {
            pages.push_back(page);
            const std::string callback = callbackFor(page.toString().toStdString(), fixture.server.baseURL());
            links.receive({QString::fromStdString(callback)});
        };
        auto& session = fixture.start(std::nullopt, &signInPage);

        auto signedIn = finish(session.signIn());
        QVERIFY(signedIn.ended);
        QCOMPARE(pages.size(), std::size_t{1});
        QVERIFY(pages.front().toString().startsWith(QString::fromStdString(fixture.server.baseURL())));
        QCOMPARE(taken.count(), 1);
        QVERIFY(session.isConnected());
        QVERIFY(!session.settingsMessage());
        QCOMPARE(fixture.credentials.read()->refreshToken, std::string("refresh-new"));
    }

    // The running application: the delegate's session opens the sign-in page in the browser, and the
    // redirect a later start hands to the delegate's links completes it.
    void theApplicationSignsInThroughTheDesktopBrowser()
    {
        AppTestHome home;
        AppModelFixture fixture;
        fixture.session.answerSignIn("access-new", "refresh-new");
        fixture.session.answerAccount("sam@example.com");
        AppModel::Settings model = fixture.settings();
        model.session.browser = nullptr;  // the delegate's own
        AppDelegate delegate({home.defaults(), {}, true}, std::move(model));
        QSignalSpy taken(&delegate.links(), &IncomingLinks::signInCallbackTaken);
        std::vector<QUrl> pages;
        browser_.opened = [&](const QUrl& page) {
            pages.push_back(page);
            const QString callback =
                QString::fromStdString(callbackFor(page.toString().toStdString(), fixture.session.server.baseURL()));
            // Later, as a second start would hand it over.
            QTimer::singleShot(10, &delegate, [&delegate, callback] { delegate.links().receive({callback}); });
        };
        auto& session = delegate.model().payments();

        auto signedIn = finish(session.signIn());
        QVERIFY(signedIn.ended);
        QCOMPARE(pages.size(), std::size_t{1});
        QVERIFY(pages.front().toString().startsWith(QString::fromStdString(fixture.session.server.baseURL())));
        QCOMPARE(taken.count(), 1);
        QVERIFY(session.isConnected());
        QVERIFY(!session.settingsMessage());
        QCOMPARE(fixture.session.credentials.read()->refreshToken, std::string("refresh-new"));
    }

    // Quitting while the browser page is still open ends the wait as a cancellation.
    void aSignInStillWaitingEndsWithTheApplication()
    {
        AppTestHome home;
        AppModelFixture fixture;
        AppModel::Settings model = fixture.settings();
        model.session.browser = nullptr;
        auto delegate =
            std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true}, std::move(model));
        int opened = 0;
        browser_.opened = [&opened](const QUrl&) { ++opened; };
        const auto waiting = started(delegate->model().payments().signIn());
        // Once the page is open the sign-in can only wait for its answer.
        QVERIFY(QTest::qWaitFor([&opened] { return opened > 0; }, hangPatienceMs));
        deliverPosted();
        QVERIFY(!waiting->ended);
        QCOMPARE(opened, 1);
        delegate.reset();
        AppModelFixture::drain();
        QCOMPARE(blocking::networkThreadPool().activeThreadCount(), 0);  // no browser wait left behind
    }

    // The opener on a desktop: an xdg-open that finds no browser, as on a machine without one
    // (it ends with 3), is told back once it ends; one that opened the page is not.
    void anOpenerThatFindsNoBrowserIsToldBack()
    {
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString asked = bin.filePath(QStringLiteral("asked"));
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$TARNEL_TEST_ASKED\"\nexit \"$TARNEL_TEST_ANSWER\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
        qputenv("TARNEL_TEST_ASKED", asked.toLocal8Bit());
        const std::string page = "http://127.0.0.1:9/oauth/authorize?state=S1";
        for (const int answer : {3, 0}) {
            qputenv("TARNEL_TEST_ANSWER", QByteArray::number(answer));
            QFile::remove(asked);
            int notOpened = 0;
            QVERIFY(DesktopUrlOpener().openWatched(page, [&notOpened] { ++notOpened; }));
            // The watch goes with the opener's end.
            QTRY_VERIFY(QCoreApplication::instance()->findChildren<QProcess*>(Qt::FindDirectChildrenOnly).isEmpty());
            QFile heard(asked);
            QVERIFY(heard.open(QIODevice::ReadOnly));
            QCOMPARE(heard.readAll().toStdString(), page);
            QCOMPARE(notOpened, answer == 0 ? 0 : 1);
        }
        qputenv("PATH", path);
        // Nothing but a web address is handed on.
        QVERIFY(!DesktopUrlOpener().openWatched("file:///etc/hostname", [] {}));
    }

    void aCallbackWithoutAListeningSignInIsDropped()
    {
        IncomingLinks links;
        QSignalSpy dropped(&links, &IncomingLinks::signInCallbackDropped);
        QSignalSpy taken(&links, &IncomingLinks::signInCallbackTaken);
        const QString callback = QStringLiteral("com.brimmoral.tarnel://planwright/callback?code=1&state=2");
        {
            DesktopSignIn desktop(links);
            links.receive({callback});  // nobody listens yet
            QCOMPARE(dropped.count(), 1);
            std::vector<std::string> heard;
            desktop.listen([&heard](const std::string& url) { heard.push_back(url); });
            links.receive({callback});
            QCOMPARE(heard, std::vector<std::string>{callback.toStdString()});
            QCOMPARE(taken.count(), 1);
            desktop.listen(nullptr);
            links.receive({callback});
            QCOMPARE(dropped.count(), 2);
        }
        links.receive({callback});  // the sign-in is gone with its receiver
        QCOMPARE(dropped.count(), 3);
    }

    void onlyWebAddressesAreOpened()
    {
        IncomingLinks links;
        DesktopSignIn desktop(links);
        int opened = 0;
        browser_.opened = [&opened](const QUrl&) { ++opened; };
        QVERIFY(!desktop.open("file:///etc/passwd", {}));
        QVERIFY(desktop.open("http://127.0.0.1:9/api/oauth/authorize", {}));
        QCOMPARE(opened, 1);
    }

private:
    BrowserStandIn browser_;
};

TARNEL_TEST_SUITE(DesktopSignInTests);

}  // namespace tarnel::testing

#include "DesktopSignInTests.moc"
