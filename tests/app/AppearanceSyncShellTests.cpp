// The shell's watch over appearance sync: a delegate on a loopback session whose account holds
// another appearance, the sign-in reaching the model, settings changes reaching it as local changes.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "AppearanceAccountServer.h"
#include "SessionTestSupport.h"
#include "app/models/Blocking.h"
#include "app/models/appearance/AppearanceSyncModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "core/appearance/AppearanceDocument.h"
#include "core/storage/AppearanceChoice.h"
#endif

#include <QObject>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>
#include "support/TryPatience.h"

namespace tarnel::testing {

class AppearanceSyncShellTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A first sign-in whose account keeps another appearance: the delegate tells the model the
    // lower-cased account once, applies the account's copy and toasts; the same account told
    // again reads nothing more; a settings change reaches the model as a local change.
    void aSignInAppliesTheAccountsAppearanceOnceAndChangesReachTheModel()
    {
        AppTestHome home;
        AppModelFixture fixture;
        AppearanceAccountServer account(fixture.session.server);
        AppearanceSettings kept;
        kept.textSize = 1.25;
        kept.underlineLinks = true;
        const AppearanceDocument accountCopy(kept, "dark");
        account.store(accountCopy.canonical(), 7);
        fixture.session.answerSignIn("access-new", "refresh-new");
        fixture.session.answerAccount("Ada@Example.com");
        AppDelegate delegate({home.defaults(), {}, true}, fixture.settings());
        delegate.finishLaunching();
        AppearanceSyncModel& sync = delegate.appearanceSync();
        QVERIFY(!sync.isOn());

        std::vector<std::string> toasts;
        QObject::connect(&delegate.model().toast(), &Toast::changed, &delegate, [&toasts, &delegate] {
            if (delegate.model().toast().text()) toasts.push_back(*delegate.model().toast().text());
        });

        QVERIFY(finish(delegate.model().payments().signIn()).ended);
        const std::string toasted =
            "Using your Brimmoral account's appearance. Settings → Appearance can turn sync off.";
        QTRY_VERIFY_WITH_TIMEOUT(std::find(toasts.begin(), toasts.end(), toasted) != toasts.end(), 10000);
        QVERIFY(sync.isOn());
        QCOMPARE(sync.state().account, std::string("ada@example.com"));
        QVERIFY(sync.local().same(accountCopy));
        QCOMPARE(delegate.themes().settings().textSize, 1.25);
        QVERIFY(delegate.model().preferences().appearance == AppearanceChoice::dark);
        const std::size_t reads = account.reads();

        Q_EMIT delegate.model().payments().accountChanged();
        AppModelFixture::drain();
        QCOMPARE(account.reads(), reads);

        // The once-a-minute check (every second tick) runs while the panel or one of the settings,
        // help and appearance windows shows, and not while none does.
        const auto minute = [&] {
            delegate.appearanceSyncTick();
            delegate.appearanceSyncTick();
        };
        std::size_t before = account.reads();
        delegate.panel()->hide();
        minute();
        AppModelFixture::drain();
        QCOMPARE(account.reads(), before);
        delegate.openHelp();
        minute();
        QTRY_VERIFY(account.reads() > before);
        delegate.helpWindow()->hide();
        AppModelFixture::drain();
        before = account.reads();
        delegate.openAppearance();
        minute();
        QTRY_VERIFY(account.reads() > before);
        // The check ends before the next change, which it would otherwise carry with it.
        AppModelFixture::drain();

        delegate.themes().update([](AppearanceSettings& settings) { settings.boldText = true; });
        QTRY_VERIFY(sync.state().pending);
        QCOMPARE(account.saves().size(), std::size_t{0});  // it leaves two seconds after the last change
    }
};

TARNEL_TEST_SUITE(AppearanceSyncShellTests);

}  // namespace tarnel::testing

#include "AppearanceSyncShellTests.moc"
