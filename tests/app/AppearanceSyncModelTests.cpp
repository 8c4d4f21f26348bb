// The appearance sync model against the Planwright's appearance endpoint on a loopback server, with
// a real defaults file that a restart reopens and the delayed push on a clock the test moves.

#include "AppTestSupport.h"

#include "AppearanceAccountServer.h"
#include "AppearanceSyncRig.h"
#include "ViewHarness.h"
#include "SessionTestSupport.h"
#include "app/models/appearance/AppearanceSyncModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/models/session/AppearanceService.h"
#include "core/storage/AppearanceChoice.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/theme/ThemeJSON.h"
#include "support/HeldClock.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <set>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

using namespace std::chrono_literals;

// The copy the tests put in the account. Its text size, underlined links and dark mode differ from
// what a new rig starts with, so a test can tell whether the model took it.
AppearanceDocument accountDocument()
{
    AppearanceSettings settings;
    settings.textSize = 1.25;
    settings.underlineLinks = true;
    return AppearanceDocument(settings, "dark");
}

}  // namespace
#endif

// Each slot builds its own SyncRig, so no test depends on what another left in the account, the
// defaults file or the clock.
class AppearanceSyncModelTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFirstSignInTakesTheAccountsAppearanceAndTurnOffPutsBackTheEarlierOneAfterARestart();
    void anUntouchedInstallationWritesNothingUntilItsFirstChange();
    void changesLeaveOnceTwoSecondsAfterTheLastAndAChangeBackCancelsThem();
    void aChangeWhileAPushIsUnderWayIsSentAgainOnTheNewRevision();
    void aRefusedDocumentIsNotSentAgainUntilTheSettingsChange();
    void bothSidesChangedAsksAndKeepingThisComputerPushesOnTheAccountsRevision();
    void aCopyRemovedElsewhereTurnsSyncOffForThatAccount();
    void removingFromTheAccountTurnsSyncOffAndRetriesAConflictThatLosesNothing();
    void failuresSayWhatHappensToTheChanges();
    void theFourModesRoundTrip();
    void aDemoSessionBlocksSync();
};

// Follows one account through sign-in, restart, turning off and a second sign-in. The restarts
// matter: what the model knows afterwards can come only from what it stored, so they prove that
// both the earlier appearance and the choice to stay off were written down.
void AppearanceSyncModelTests::aFirstSignInTakesTheAccountsAppearanceAndTurnOffPutsBackTheEarlierOneAfterARestart()
{
    SyncRig rig;
    rig.account.store(accountDocument().canonical(), 7);
    rig.themes->update([](AppearanceSettings& settings) { settings.boldText = true; });
    // A theme of the user's own makes the restore cover the theme list too, not just single
    // settings; the count of one theme after the turn-off checks it.
    const std::optional<Theme> ownTheme = rig.themes->store().duplicate(rig.themes->settings().activeTheme());
    QVERIFY(ownTheme);
    // Taken after both local changes and before the sign-in, as this is the state that turning off
    // must bring back.
    const AppearanceDocument before = rig.model->local();

    rig.run(rig.model->accountKnown(true));
    QVERIFY(rig.model->isOn());
    QVERIFY(rig.model->local().same(accountDocument()));
    QCOMPARE(rig.mode, std::string("dark"));
    QVERIFY(rig.model->signInNotice() && rig.model->signInNotice()->same(before));
    QVERIFY(!rig.model->question());
    // Taking the account's copy is a read: sending it straight back would move the revision on for
    // nothing.
    QCOMPARE(rig.account.saves().size(), std::size_t{0});
    // The record keeps exactly its own members; the earlier appearance has a key of its own.
    QCOMPARE(QString::fromStdString(rig.stored().dump()),
             QStringLiteral(R"({"account":"ada@example.com","enabled":true,"pending":false,"refused":false,)"
                            R"("revision":7,"synced":"%1"})")
                 .arg(QString::fromStdString(accountDocument().fingerprint())));
    QVERIFY(rig.defaults->value(AppearanceSyncModel::beforeKey));

    // From here the notice has to be rebuilt from the document stored under beforeKey.
    rig.restart();
    QVERIFY(rig.model->isOn());
    QVERIFY(rig.model->signInNotice() && rig.model->signInNotice()->same(before));
    rig.model->turnOffAfterSignIn();
    QVERIFY(!rig.model->isOn());
    QVERIFY(rig.model->local().same(before));
    QCOMPARE(rig.themes->settings().themes.size(), std::size_t{1});
    QCOMPARE(rig.mode, std::string("system"));
    QVERIFY(rig.stored()["off"] == nlohmann::json::array({"ada@example.com"}));
    // The earlier appearance is dropped once it has been put back, so it cannot be restored a
    // second time over newer settings.
    QVERIFY(!rig.defaults->value(AppearanceSyncModel::beforeKey));

    // Off for this account: the next sign-in leaves it off.
    rig.restart();
    rig.run(rig.model->accountKnown(true));
    QVERIFY(!rig.model->isOn());
    QVERIFY(rig.model->local().same(before));
}

// With no copy in the account and nothing changed here, sync turns on without a write or a notice.
// The first change then creates the copy.
void AppearanceSyncModelTests::anUntouchedInstallationWritesNothingUntilItsFirstChange()
{
    SyncRig rig;
    rig.run(rig.model->accountKnown(true));
    QVERIFY(rig.model->isOn());
    QCOMPARE(rig.account.saves().size(), std::size_t{0});
    QVERIFY(!rig.model->signInNotice());

    rig.change([](AppearanceSettings& settings) { settings.reduceMotion = true; });
    QVERIFY(rig.model->state().pending);
    // One millisecond short of the two-second delay nothing may leave; the next millisecond
    // completes the 2000 and the push goes out.
    rig.pass(1999ms);
    QCOMPARE(rig.account.saves().size(), std::size_t{0});
    rig.pass(1ms);
    QVERIFY(QTest::qWaitFor([&] { return rig.account.saves().size() == 1 && !rig.model->isWorking(); }, 10000));
    // The account has no copy, so the save names base revision 0 and the endpoint answers with
    // revision 1.
    QCOMPARE(rig.account.saves(), std::vector<std::int64_t>{0});
    QCOMPARE(rig.model->state().revision, std::int64_t{1});
    QVERIFY(!rig.model->state().pending);
    // The endpoint stores the body as nlohmann's dump() writes it, compact and with sorted
    // members, so this also holds canonical() to that same form.
    QCOMPARE(*rig.account.document(), rig.model->local().canonical());
}

// The changes fall at 0, 500 and 1000 ms and the loop ends at 1500. Had the delay run from the
// first change, a push would leave at 2000; since each change starts it again, the push is due at
// 3000, which the steps of 1499 and 1 ms meet exactly.
void AppearanceSyncModelTests::changesLeaveOnceTwoSecondsAfterTheLastAndAChangeBackCancelsThem()
{
    SyncRig rig;
    rig.syncedAt(accountDocument(), 3);
    for (int step = 1; step <= 3; ++step) {
        rig.change([step](AppearanceSettings& settings) { settings.lightFrom = 400 + step; });
        rig.pass(500ms);
    }
    QCOMPARE(rig.account.saves().size(), std::size_t{0});
    rig.pass(1499ms);
    QCOMPARE(rig.account.saves().size(), std::size_t{0});
    rig.pass(1ms);
    QVERIFY(QTest::qWaitFor([&] { return rig.account.saves().size() == 1 && !rig.model->isWorking(); }, 10000));
    // Three changes make one save, on the synced revision 3, and the settings hold the last value,
    // 400 + 3.
    QCOMPARE(rig.account.saves(), std::vector<std::int64_t>{3});
    QCOMPARE(rig.themes->settings().lightFrom, 403);

    // A change and its undoing within the two seconds send nothing.
    rig.change([](AppearanceSettings& settings) { settings.darkFrom = 1200; });
    QVERIFY(rig.model->state().pending);
    // 1140 is the value darkFrom had before the change, so the settings match the synced ones
    // again. Pending comes from that comparison and not from the mere fact that something was
    // edited.
    rig.change([](AppearanceSettings& settings) { settings.darkFrom = 1140; });
    QVERIFY(!rig.model->state().pending);
    rig.pass(3000ms);
    QCOMPARE(rig.account.saves().size(), std::size_t{1});
}

// Holds the first save inside the server while a second change is made. The model must not take
// the first answer as covering both changes: it saves on revision 3, learns of 4, and sends the
// newer settings on 4 to reach 5.
void AppearanceSyncModelTests::aChangeWhileAPushIsUnderWayIsSentAgainOnTheNewRevision()
{
    SyncRig rig;
    rig.syncedAt(accountDocument(), 3);
    // With no delay, a step of one millisecond is enough to start a push.
    rig.model->saveDelay = 0;
    // Shared with the handler, whose copy keeps the gate alive for as long as the server may still
    // call it.
    auto gate = std::make_shared<Gate>();
    // The first save waits while the user changes the settings once more.
    rig.fixture.server.answerWith("PUT", AppearanceAccountServer::path, [&rig, gate](const ReceivedRequest& request) {
        // Blocks the server's thread until the test opens the gate. The second save comes through
        // this handler too and finds the gate already open.
        gate->pass();
        const auto body = request.json();
        // Stands in for the endpoint's PUT rules: base 3 is stored as 4 and base 4 as 5. These
        // saves are not noted in saves(), which is why the test follows the model's revision
        // instead.
        const std::int64_t revision = body["baseRevision"].get<std::int64_t>() + 1;
        rig.account.store(body["appearance"].dump(), revision, "tarnel");
        return Answer::json(200, R"({"account":{"appearance":)" + body["appearance"].dump() +
                                     R"(,"revision":)" + std::to_string(revision) + "}}");
    });
    rig.change([](AppearanceSettings& settings) { settings.textSize = 1.5; });
    rig.clock.advance(1ms);
    deliverPosted();
    // Opened however the test ends, so that the server's thread is not left waiting.
    const std::unique_ptr<Gate, void (*)(Gate*)> opener(gate.get(), [](Gate* held) { held->open(); });
    // The first save has to be in the handler before the next change, or both changes could leave
    // in one push and the case would not be met.
    QVERIFY(reached(gate));
    rig.change([](AppearanceSettings& settings) { settings.boldText = true; });
    gate->open();
    (void)QTest::qWaitFor([&] { return rig.model->state().revision == 5 && !rig.model->isWorking(); }, 5000);
    // The result of the wait is dropped on purpose, so that a failure here shows the revision that
    // was reached and not just that time ran out.
    QCOMPARE(rig.model->state().revision, std::int64_t{5});
    QVERIFY(!rig.model->state().pending);
    QVERIFY(rig.account.document()->find(R"("boldText":true)") != std::string::npos);
}

// A refusal is a verdict on these very settings, so sending them again would only be refused
// again. The mark lasts until the settings change, and it is stored as well as held in memory.
void AppearanceSyncModelTests::aRefusedDocumentIsNotSentAgainUntilTheSettingsChange()
{
    SyncRig rig;
    rig.syncedAt(accountDocument(), 3);
    rig.model->saveDelay = 0;
    // A forced answer leaves the copy alone, so the account stays at revision 3, yet the attempt
    // is still counted as a save.
    rig.account.forceNext("PUT", Answer::json(413, R"({"error":"These appearance settings are too large to sync."})"));
    rig.change([](AppearanceSettings& settings) { settings.boldText = true; });
    rig.pass(1ms);
    QVERIFY(QTest::qWaitFor([&] { return rig.model->state().refused; }, 10000));
    QCOMPARE(rig.model->status().value_or(""), std::string("These appearance settings are too large to sync."));
    QVERIFY(rig.stored()["refused"].get<bool>());

    // A check reads the account while the change is still unsent. The count of one save shows that
    // it does not push the refused settings again.
    rig.run(rig.model->check());
    QCOMPARE(rig.account.saves().size(), std::size_t{1});

    rig.change([](AppearanceSettings& settings) { settings.increaseContrast = true; });
    // The change itself lifts the mark, before any request is made.
    QVERIFY(!rig.model->state().refused);
    rig.pass(1ms);
    QVERIFY(QTest::qWaitFor([&] { return !rig.model->state().pending && !rig.model->isWorking(); }, 10000));
    // Both saves name base 3, as the refused one moved nothing; the accepted one makes revision 4.
    QCOMPARE(rig.account.saves(), (std::vector<std::int64_t>{3, 3}));
    QCOMPARE(rig.model->state().revision, std::int64_t{4});
}

// Covers both ways to the question, a conflict found by a check and a turn-on with differing
// settings, and gives each of the two answers once.
void AppearanceSyncModelTests::bothSidesChangedAsksAndKeepingThisComputerPushesOnTheAccountsRevision()
{
    SyncRig rig;
    rig.syncedAt(accountDocument(), 3);
    rig.change([](AppearanceSettings& settings) { settings.boldText = true; });
    AppearanceDocument elsewhere = accountDocument();
    // The local change is bold text and this one is a time, yet the model asks: it compares whole
    // documents and does not merge different settings.
    elsewhere.appearance.lightFrom = 300;
    rig.account.store(elsewhere.canonical(), 4, "corrix");
    rig.run(rig.model->check());
    QVERIFY(rig.model->question());
    QCOMPARE(rig.model->question()->reason, AppearanceSyncQuestionReason::conflict);
    // The prompt names the application that wrote the copy, from updatedBy. Its end is left out of
    // the comparison, as that part tells when the copy was written.
    QVERIFY(rig.model->questionPrompt().startsWith(QStringLiteral("Your appearance changed in corrix on ")));
    QVERIFY(rig.model->canRemove());

    // True keeps this computer's settings. They go out on the account's revision 4, not the synced
    // 3, since a save on 3 would meet another 409.
    rig.run(rig.model->answer(true));
    QVERIFY(!rig.model->question());
    QCOMPARE(rig.account.saves(), std::vector<std::int64_t>{4});
    QCOMPARE(rig.model->state().revision, std::int64_t{5});
    QVERIFY(rig.themes->settings().boldText);

    // Turning on by hand with changed settings asks which to keep; the account's copy wins when chosen.
    rig.model->turnOff();
    rig.account.store(elsewhere.canonical(), 9, "planwright");
    // Local settings still have bold text and the account's copy does not, so turning on must ask
    // before either is overwritten.
    rig.run(rig.model->turnOn());
    QCOMPARE(rig.model->question()->reason, AppearanceSyncQuestionReason::turningOn);
    rig.run(rig.model->answer(false));
    QVERIFY(rig.model->local().same(elsewhere));
    // Taking the account's copy also takes its revision, 9, which the next save will have to name.
    QCOMPARE(rig.model->state().revision, std::int64_t{9});
}

// An empty account means two things. At a first sign-in it leaves sync on, ready to create the
// copy; here the record shows a synced revision 3, so the copy must have been removed, and saving
// it again would undo that.
void AppearanceSyncModelTests::aCopyRemovedElsewhereTurnsSyncOffForThatAccount()
{
    SyncRig rig;
    rig.syncedAt(accountDocument(), 3);
    rig.account.removeCopy();
    rig.run(rig.model->check());
    QVERIFY(!rig.model->isOn());
    QCOMPARE(rig.model->status().value_or(""),
             std::string("Your appearance was removed from your Brimmoral account in another app, so sync is off. "
                         "This computer keeps its settings."));
    // The account joins the same list as after a turn-off by hand, so that a later sign-in does
    // not bring the copy back.
    QVERIFY(rig.stored()["off"] == nlohmann::json::array({"ada@example.com"}));
    QVERIFY(rig.model->local().same(accountDocument()));
}

// A removal may be repeated after a 409 only if the copy that came with it is the appearance
// already synced. The two rigs take the two sides of that rule.
void AppearanceSyncModelTests::removingFromTheAccountTurnsSyncOffAndRetriesAConflictThatLosesNothing()
{
    SyncRig rig;
    rig.syncedAt(accountDocument(), 3);
    // Another device saved the same appearance again: the removal on the old revision is retried once.
    rig.account.store(accountDocument().canonical(), 6);
    rig.run(rig.model->removeFromAccount());
    // The first removal, on 3, gets the 409 with revision 6. Its document is the known one, so the
    // second names 6 and succeeds.
    QCOMPARE(rig.account.removals(), (std::vector<std::int64_t>{3, 6}));
    QVERIFY(!rig.account.document());
    QVERIFY(!rig.model->isOn());
    QCOMPARE(rig.model->status().value_or(""),
             std::string("Removed from your Brimmoral account. This computer keeps its appearance."));

    // A conflict over another appearance removes nothing and reads the new copy.
    SyncRig other;
    other.syncedAt(accountDocument(), 3);
    AppearanceDocument elsewhere = accountDocument();
    // The mode alone makes this another appearance, so the mode counts in the comparison as much
    // as the settings do.
    elsewhere.mode = "light";
    other.account.store(elsewhere.canonical(), 4);
    other.run(other.model->removeFromAccount());
    // The read that follows the refused removal may still be under way when run() returns, so the
    // test waits for it and for the model to be idle.
    QVERIFY(QTest::qWaitFor([&] { return !other.model->isWorking() && other.account.reads() >= 2; }, 10000));
    QCOMPARE(other.account.removals(), std::vector<std::int64_t>{3});
    QVERIFY(other.account.document());
    QVERIFY(other.model->isOn());
    // Nothing was changed here since the last sync, so the new copy is taken without a question.
    QVERIFY(QTest::qWaitFor([&] { return other.model->local().same(elsewhere); }, 10000));
}

// A failed check must neither turn sync off nor lose changes, and its status tells the user so.
void AppearanceSyncModelTests::failuresSayWhatHappensToTheChanges()
{
    SyncRig rig;
    rig.syncedAt(accountDocument(), 3);
    // With a 429 or 503 the service's own sentence comes first and the promise to send later
    // follows. The third answer is a 200 whose account has no appearance: an unreadable reply is
    // reported like a service that could not be reached.
    const struct {
        Answer answer;
        std::string status;
    } cases[] = {
        {Answer::json(429, R"({"error":"Too many requests."})"),
         "Too many requests. Changes stay on this computer and are sent later."},
        {Answer::json(503, R"({"error":"The Planwright is down for maintenance."})"),
         "The Planwright is down for maintenance. Changes stay on this computer and are sent later."},
        {Answer::json(200, R"({"account":{"revision":3}})"),
         "The Planwright couldn't be reached. Changes stay on this computer and are sent when it can be."},
    };
    for (const auto& each : cases) {
        // A forced answer serves one request, so the cases do not run into each other and the
        // check after the loop gets the ordinary reply, which clears the status.
        rig.account.forceNext("GET", each.answer);
        rig.run(rig.model->check());
        QCOMPARE(rig.model->status().value_or(""), each.status);
        QVERIFY(rig.model->isOn());
    }
    rig.run(rig.model->check());
    QVERIFY(!rig.model->status());
}

void AppearanceSyncModelTests::theFourModesRoundTrip()
{
    for (const AppearanceChoice choice : allAppearanceChoices) {
        // A new rig for each choice starts with an empty modesSet and no sync record, so each
        // round is a first sign-in.
        SyncRig rig;
        AppearanceDocument there = accountDocument();
        there.mode = std::string(rawValue(choice));
        QCOMPARE(there.mode, std::string(rawValue(choice)));
        // Another choice locally, so that adopting the copy must set the mode.
        rig.mode = choice == AppearanceChoice::light ? "dark" : "light";
        rig.account.store(there.canonical(), 2);
        rig.run(rig.model->accountKnown(true));
        // Comparing the whole list proves that the mode was set once. A second set, even to the
        // same value, would fail here.
        QCOMPARE(rig.modesSet, std::vector<std::string>{std::string(rawValue(choice))});
        QCOMPARE(appearanceChoiceFromRaw(rig.modesSet.front()), std::optional<AppearanceChoice>(choice));
        QCOMPARE(rig.model->local().mode, std::string(rawValue(choice)));
    }
}

// The blocker has to stop a turn-on before it reaches the network: sync stays off, the status
// gives the reason, and the endpoint sees no request at all.
void AppearanceSyncModelTests::aDemoSessionBlocksSync()
{
    SyncRig rig;
    rig.session->useDemo();
    QCOMPARE(rig.model->blocker().value_or(""), std::string("Appearance doesn't sync while Tarnel shows demo data."));
    rig.run(rig.model->turnOn());
    QVERIFY(!rig.model->isOn());
    QCOMPARE(rig.model->status().value_or(""), std::string("Appearance doesn't sync while Tarnel shows demo data."));
    QCOMPARE(rig.fixture.requestsTo(AppearanceAccountServer::path), std::size_t{0});
}

TARNEL_TEST_SUITE(AppearanceSyncModelTests);

#ifndef Q_MOC_RUN
namespace {

// A required property must have its value when the root is created, so the harness is given the
// model under the name "sync". The section's 488 is the 520 less 16 at each side, and the 32 added
// to its height is the same margin above and below: a section 400 high gives 432, while one of 200
// gives 300.
const QByteArray sectionQml = R"(
import QtQuick
import Tarnel
Rectangle {
    required property AppearanceSyncModel sync
    width: 520
    // Room for the removal's confirmation sheet.
    height: Math.max(section.implicitHeight + 32, 300)
    color: Theme.colors.background
    AppearanceSyncSettings {
        id: section
        objectName: "section"
        x: 16
        y: 16
        width: 488
        sync: parent.sync
    }
}
)";

}  // namespace
#endif

// The section drawn in each state, light and dark, over a model on the loopback endpoint.
class AppearanceSyncSettingsTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase before the other slots, so the folder is there before the first
    // picture; mkpath also succeeds when it already exists.
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/appearance-sync")); }
    void theSectionShowsEachState();
};

// Walks one model through its states in a fixed order, once for each scheme. Each block starts
// from what the one before it left, such as the bold text that later makes the turn-on ask, so
// blocks cannot be moved or dropped on their own.
void AppearanceSyncSettingsTests::theSectionShowsEachState()
{
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        SyncRig rig;
        // The view works on the model's plain pointer. Declared after the rig, the harness is
        // destroyed first, so no binding outlives the model.
        ViewHarness harness(sectionQml, {{"sync", QVariant::fromValue(rig.model.get())}}, scheme);
        QVERIFY(harness.ready());
        // Keeps the pictures of the two schemes under names of their own, so that the second round
        // does not replace the first.
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        // Looks the item up at each call, so the text is the one shown in the current state.
        const auto text = [&](const char* name) { return harness.find(QLatin1String(name))->property("text").toString(); };
        // Under an open sheet the section lies beneath its scrim, so only the sheet's texts are judged.
        const auto render = [&](const QString& name, bool covered = false) {
            // The section grows and shrinks with its notice and question, so the view takes the
            // root's present height before it is drawn.
            harness.view().resize(520, static_cast<int>(harness.view().rootObject()->height()));
            const QImage image = harness.draw(QStringLiteral("appearance-sync"), name + suffix);
            if (covered) return;
            const QStringList faint = faintTexts(harness.view().contentItem(), image);
            // QVERIFY2 returns from this lambda alone: a faint text fails the test, but the walk
            // goes on and the later states are still drawn.
            QVERIFY2(faint.isEmpty(), qPrintable(name + ": " + faint.join(", ")));
        };
        const auto toggle = [&] { return harness.find(QStringLiteral("appearanceSyncToggle")); };

        // Off, nothing in the way.
        QVERIFY(toggle()->isEnabled());
        QVERIFY(!toggle()->property("checked").toBool());
        QVERIFY(text("appearanceSyncDescription").startsWith(QStringLiteral("Off: these settings are kept on this computer")));
        QVERIFY(!harness.shows(QStringLiteral("appearanceSyncRemove")));
        render(QStringLiteral("off"));

        // A sign-in that took the account's appearance.
        rig.account.store(accountDocument().canonical(), 4);
        rig.themes->update([](AppearanceSettings& settings) { settings.boldText = true; });
        rig.run(rig.model->accountKnown(true));
        // The view may follow the model a turn of the event loop later, so the checks that come
        // first after an action are tried repeatedly.
        QTRY_VERIFY(harness.shows(QStringLiteral("appearanceSyncNotice")));
        QVERIFY(toggle()->property("checked").toBool());
        QVERIFY(text("appearanceSyncDescription").contains(QStringLiteral("kept with Ada@Example.com and shared")));
        QVERIFY(harness.shows(QStringLiteral("appearanceSyncRemove")));
        render(QStringLiteral("sign-in-notice"));

        // "Turn off" puts the earlier appearance back.
        harness.click(*harness.find(QStringLiteral("appearanceSyncNoticeTurnOff")));
        QTRY_VERIFY(!rig.model->isOn());
        // The account's document has no bold text, so finding it here shows that the earlier
        // settings came back and not only that sync went off.
        QVERIFY(rig.themes->settings().boldText);
        QVERIFY(!harness.shows(QStringLiteral("appearanceSyncNotice")));

        // Turned on by hand with changed settings: the question, with both answers.
        rig.account.store(accountDocument().canonical(), 5, "corrix");
        // The turn-off above put this account on the off list. That holds back a sign-in, but not
        // a user who turns sync on by hand.
        rig.run(rig.model->turnOn());
        QTRY_VERIFY(harness.shows(QStringLiteral("appearanceSyncQuestion")));
        QVERIFY(text("appearanceSyncPrompt").startsWith(
            QStringLiteral("Your Brimmoral account already has appearance settings, saved in corrix on ")));
        render(QStringLiteral("question"));

        // Tab reaches every control of the section.
        std::set<QString> reached;
        // Done while the question is open, as its two buttons can be reached only then. Eight
        // presses for four named controls leave room for other stops, and the set makes the order
        // of no account.
        for (int press = 0; press < 8; ++press) {
            QTest::keyClick(&harness.view(), Qt::Key_Tab);
            // A press may leave no item with the focus, so null is passed over.
            if (QQuickItem* focused = harness.view().activeFocusItem()) reached.insert(focused->objectName());
        }
        for (const char* name : {"appearanceSyncToggle", "appearanceSyncKeepThisComputer", "appearanceSyncUseAccount",
                                 "appearanceSyncRemove"})
            QVERIFY2(reached.contains(QString::fromLatin1(name)), name);

        harness.click(*harness.find(QStringLiteral("appearanceSyncUseAccount")));
        QTRY_VERIFY(!rig.model->question());
        // The bold text is gone again: this answer replaces the local settings with the account's.
        QVERIFY(rig.model->local().same(accountDocument()));
        render(QStringLiteral("on"));

        // The removal asks first; Cancel changes nothing.
        harness.click(*harness.find(QStringLiteral("appearanceSyncRemove")));
        QTRY_VERIFY(harness.find(QStringLiteral("appearanceSyncRemoveSheet"))->property("open").toBool());
        // The picture is still made here; only the check for faint texts is left out.
        render(QStringLiteral("remove-confirmation"), true);
        harness.click(*harness.find(QStringLiteral("appearanceSyncRemoveCancel")));
        QTRY_VERIFY(!harness.find(QStringLiteral("appearanceSyncRemoveSheet"))->property("open").toBool());
        QVERIFY(rig.model->isOn());
        // Opening the sheet and cancelling it must not have sent a removal to the endpoint.
        QCOMPARE(rig.account.removals().size(), std::size_t{0});

        // Demo data: sync cannot run, the switch is disabled and says why.
        rig.model->turnOff();
        rig.session->useDemo();
        // The blocker depends on the session, so the model's signal is sent by hand to make the
        // view's bindings read it again.
        Q_EMIT rig.model->changed();
        QTRY_VERIFY(!toggle()->isEnabled());
        QCOMPARE(text("appearanceSyncDescription"),
                 QStringLiteral("Appearance doesn't sync while Tarnel shows demo data."));
        render(QStringLiteral("demo"));
    }
}

TARNEL_TEST_SUITE(AppearanceSyncSettingsTests);

}  // namespace tarnel::testing

#include "AppearanceSyncModelTests.moc"
