// The lead capture window: its states drawn light and dark, Tab through its controls, the keys that
// paste and send, and the tray's clipboard entry that opens it or notifies.

#include "AppTestSupport.h"
#include "ViewHarness.h"
#include "app/models/Blocking.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "app/models/leadcapture/LeadloomThumbnails.h"
#include "app/models/palette/PaletteModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "app/shell/TrayMenu.h"
#include "core/leadcapture/KeychainLeadloomTokens.h"
#include "core/leadcapture/LeadloomCaptureToken.h"
#include "core/storage/InMemoryKeychain.h"
#include "core/storage/Preferences.h"
#include "core/theme/AppearanceSettings.h"
#include "support/LoopbackServer.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <set>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The root object's capture property is left unset here and filled in by ViewHarness, so one
// source serves both rigs. 620 by 520 is also the size theTrayTakesTheClipboardOrNotifies expects
// of the real window, so the two should change together.
const QByteArray captureQml = R"(
import QtQuick
import Tarnel
LeadloomCaptureView {
    width: 620
    height: 520
}
)";

// A capture model with its surroundings, for tests that need no AppDelegate. Declaration order
// matters: home must exist before the model is built from its defaults, and since members are
// destroyed in reverse, the model goes first, while the server and home it was set up with are
// still there.
struct CaptureRig {
    explicit CaptureRig(bool demo)
        : model({home.defaults(), std::make_shared<KeychainLeadloomTokens>(std::make_shared<InMemoryKeychain>()), {},
                 [demo] { return demo; }, [](const std::string&) {},
                 [] { return readyTask(std::string("brimmoral-access-token")); }, {}, {}, {}, {}})
    {
        // The address is a setting of the model and not a constructor argument, so it is set here,
        // before a test can send. Without it the answers registered on the loopback server would
        // not be reached.
        model.setAddress(QString::fromStdString(server.baseURL()));
    }

    LoopbackServer server;
    AppTestHome home;
    LeadloomCaptureModel model;
};

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. The
// tests build their own home and model, but the clipboard belongs to the whole application: a test
// that pastes has to put its own content there first.
class LeadloomCaptureViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One window is led through empty, three tiles, sending, failed and a demo send, and drawn at
    // each stop. The steps build on each other: the pictures added for the tiles are the ones
    // sent, and the failed send is the one the held key must not repeat. The second scheme starts
    // over with a new rig and harness.
    void theWindowIsDrawnInEachStateLightAndDark()
    {
        QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/leadcapture"));
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            // The rig is declared before the harness so that it outlives it: the view and its
            // image provider both point at rig.model until the harness is gone.
            CaptureRig rig(false);
            ViewHarness harness(captureQml, {{"capture", QVariant::fromValue(&rig.model)}}, scheme);
            // The engine takes ownership of the provider, hence the bare new. Adding it after the
            // view exists is early enough, because the batch is still empty and no tile has asked
            // for a thumbnail.
            harness.view().engine()->addImageProvider(QStringLiteral("leadloom"), new LeadloomThumbnails(&rig.model));
            QVERIFY(harness.ready());
            const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
            // A failed check in this lambda returns from the lambda alone: the test is marked
            // failed but goes on to the next state, so one faint text does not keep the later
            // pictures from being drawn.
            const auto render = [&](const QString& name) {
                const QImage image = harness.draw(QStringLiteral("leadcapture"), name + suffix);
                const QStringList faint = faintTexts(harness.view().contentItem(), image);
                QVERIFY2(faint.isEmpty(), qPrintable(name + ": " + faint.join(", ")));
            };

            QCOMPARE(harness.find(QStringLiteral("leadloomCount"))->property("text").toString(),
                     QStringLiteral("0 of 10 pictures"));
            QVERIFY(harness.find(QStringLiteral("leadloomEmptyLine"))
                        ->property("text").toString().endsWith(QStringLiteral("grab part of the screen with Alt+Meta+L.")));
            QVERIFY(!harness.find(QStringLiteral("leadloomSend"))->isEnabled());
            render(QStringLiteral("empty"));

            // Three shapes, landscape 4:3, portrait 3:4 and wide 16:9, and a fourth entry whose
            // bytes are no image. That one is dropped from the batch without costing the others
            // their place, and the notice tells the user about it.
            rig.model.add({solidPng(400, 300, Qt::darkCyan), solidPng(300, 400, Qt::darkMagenta),
                           solidPng(640, 360, Qt::darkYellow), std::string("no picture")});
            // The tiles are created by the view in its own time, so their number is polled for,
            // not compared at once.
            QTRY_COMPARE(harness.all(QStringLiteral("leadloomTile")).size(), 3);
            // Labels count from one while tiles() counts from zero, so the tile at index 2 is
            // "Picture 3".
            QVERIFY(rig.model.tiles().at(0).label.startsWith(QStringLiteral("Picture 1, PNG, ")));
            QVERIFY(rig.model.tiles().at(2).label.startsWith(QStringLiteral("Picture 3, ")));
            QVERIFY(harness.shows(QStringLiteral("leadloomNotice")));
            render(QStringLiteral("three-tiles-notice"));

            // Tab reaches every control.
            std::set<QString> reached;
            // Names go into a set, so controls that share a name, or a second trip round the
            // window, count once. 14 presses are twice the seven names looked for below; a window
            // with more tab stops may need more. The focused item can be null between stops, hence
            // the check.
            for (int press = 0; press < 14; ++press) {
                QTest::keyClick(&harness.view(), Qt::Key_Tab);
                if (QQuickItem* focused = harness.view().activeFocusItem()) reached.insert(focused->objectName());
            }
            for (const char* name : {"leadloomRemove", "leadloomGrab", "leadloomPaste", "leadloomChoose", "leadloomNote",
                                     "leadloomClear", "leadloomSend"})
                QVERIFY2(reached.contains(QString::fromLatin1(name)), name);

            // Sending: the upload waits at a gate until the window is drawn.
            rig.server.on("POST", "/api/capture/token",
                          Answer::json(200, R"({"access_token":")" + std::string(LeadloomCaptureToken::prefix())
                                                + std::string(43, 'v') + R"(","token_type":"Bearer","expires_in":3600})"));
            // The 500 makes this send end in failed. The test and the answer share the gate, and
            // it is set before the answer is handed to the server, so the reply cannot slip out
            // before the sending state is drawn.
            Answer upload = Answer::json(500, R"({"code":"server_error"})");
            auto gate = std::make_shared<Gate>();
            upload.holdUntil = gate;
            rig.server.on("POST", "/api/capture", upload);
            QTest::keyClick(&harness.view(), Qt::Key_Return, Qt::ControlModifier);
            // Compared without waiting: the state has to change within the key press itself, so
            // that Paste is already disabled before the event loop runs again.
            QCOMPARE(rig.model.state(), LeadloomCaptureModel::State::sending);
            QVERIFY(!harness.find(QStringLiteral("leadloomPaste"))->isEnabled());
            // Once the gate is reached, the upload has arrived at the server and stays unanswered,
            // so the window can be drawn for as long as that takes without the state moving on.
            QTRY_VERIFY(gate->reached());
            render(QStringLiteral("sending"));
            gate->open();
            QTRY_COMPARE(rig.model.state(), LeadloomCaptureModel::State::failed);
            // A failed send keeps the three pictures, so the user can try again without collecting
            // them anew.
            QCOMPARE(rig.model.count(), 3);
            // Ctrl+Return still held: its repeats, as X sends them, send nothing again.
            const std::size_t sent = rig.server.requests().size();
            // keyClick would send a fresh press and release. simulateEvent sends a press alone,
            // and its last argument marks it as an auto-repeat. Were a repeat taken for a new
            // press, the state would leave failed at once, as it did on the first press, or the
            // server would count another request.
            for (int repeat = 0; repeat < 3; ++repeat)
                QTest::simulateEvent(&harness.view(), true, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"), true);
            QCOMPARE(rig.model.state(), LeadloomCaptureModel::State::failed);
            QCOMPARE(rig.server.requests().size(), sent);
            render(QStringLiteral("failed"));

            // Signed in to nothing in demo: a demo send.
            CaptureRig demo(true);
            // The same window is given another model in place of building a second one. The image
            // provider still reads rig.model, which does no harm because the demo batch gets text
            // and no pictures.
            harness.view().rootObject()->setProperty("capture", QVariant::fromValue(&demo.model));
            demo.model.addText(QStringLiteral("Walnut island for the Haldens"));
            harness.click(*harness.find(QStringLiteral("leadloomSend")));
            // A demo send has no server to wait for, so it is sent by the time the click returns.
            // With no lead created there is nothing to review, and the review control stays
            // hidden.
            QCOMPARE(demo.model.state(), LeadloomCaptureModel::State::sent);
            QVERIFY(!harness.find(QStringLiteral("leadloomReview"))->isVisible());
            QCOMPARE(harness.find(QStringLiteral("leadloomStatusLine"))->property("text").toString(),
                     QStringLiteral("✓ Demo: nothing was sent. Signed in, Leadloom's review would open now."));
            render(QStringLiteral("sent-demo"));
            // The demo rig is declared inside this pass of the loop, after the harness, and so is
            // destroyed before it. The view gets rig.model back first, or it would outlive the
            // model it shows.
            harness.view().rootObject()->setProperty("capture", QVariant::fromValue(&rig.model));
        }
    }

    void theTrayTakesTheClipboardOrNotifies()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, true});
        delegate.finishLaunching();
        // Looks the entry up by its exact title and triggers it without opening the menu. A title
        // that is not found fails the test, but QFAIL leaves just this lambda, so the checks after
        // the call still run.
        const auto trigger = [&](const QString& title) {
            for (QAction* action : delegate.tray()->menu().actions())
                if (action->text() == title) return action->trigger();
            QFAIL(qPrintable(title));
        };
        // Text of nothing but spaces and line breaks counts as an empty clipboard: the user gets a
        // notification, and the capture window is not even created, which is why captureWindow()
        // is still null below.
        QGuiApplication::clipboard()->setText(QStringLiteral("  \n "));
        trigger(QStringLiteral("New Leadloom Lead from Clipboard"));
        QCOMPARE(delegate.tray()->lastNotification(),
                 QStringLiteral("Brimmoral Tarnel found no picture or text to send to Leadloom."));
        QVERIFY(!delegate.captureWindow());

        QGuiApplication::clipboard()->setText(QStringLiteral("Call the Haldens back"));
        trigger(QStringLiteral("New Leadloom Lead from Clipboard"));
        QVERIFY(delegate.captureWindow() && delegate.captureWindow()->isVisible());
        QCOMPARE(delegate.captureWindow()->size(), QSize(620, 520));
        QCOMPARE(delegate.leadloomCapture().note(), QStringLiteral("Call the Haldens back"));
        // The capture window opens by itself, without bringing up the search panel.
        QVERIFY(!delegate.panel()->isVisible());
    }

    // Plain Ctrl+V adds the copied picture unless a text field takes the paste; Ctrl+W closes the
    // window and Ctrl+K brings the palette, as in the other windows.
    void theWindowsKeysPasteCloseAndOpenThePalette()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, true});
        delegate.finishLaunching();
        delegate.openCapture();
        SecondaryWindow* window = delegate.captureWindow();
        // Key shortcuts are matched in the active window, so the test waits for activation and not
        // merely for the window to be shown.
        QVERIFY(window && QTest::qWaitForWindowActive(window));
        QImage picture(320, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QGuiApplication::clipboard()->setImage(picture);
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        // Nothing but the window was clicked or focused by the test, so the picture goes to the
        // batch.
        QTRY_COMPARE(delegate.leadloomCapture().count(), 1);

        // The note takes the paste of text; a picture, which it cannot hold, joins the batch.
        QQuickItem* note = findNamedItem(window->contentItem(), QLatin1String("leadloomNote"));
        QVERIFY(note);
        note->forceActiveFocus(Qt::TabFocusReason);
        QGuiApplication::clipboard()->setText(QStringLiteral("Walnut island"));
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(delegate.leadloomCapture().note(), QStringLiteral("Walnut island"));
        QGuiApplication::clipboard()->setImage(picture);
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        // The same picture a second time makes two: the batch does not drop duplicates. The checks
        // after it make sure the note kept its text and the focus when it passed the picture on.
        QTRY_COMPARE(delegate.leadloomCapture().count(), 2);
        QCOMPARE(delegate.leadloomCapture().note(), QStringLiteral("Walnut island"));
        QVERIFY(note->hasActiveFocus());

        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!window->isVisible());
        // Ctrl+W hides the window without deleting it, and openCapture shows the same one again,
        // so the pointer taken at the start is still good here.
        delegate.openCapture();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
        // The palette is shown in the search panel, so opening it from this window has to make the
        // panel visible too.
        QTRY_VERIFY(delegate.palette().isOpen());
        QVERIFY(delegate.panel()->isVisible());
    }

    void theSettingsSectionFollowsTheModel()
    {
        QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/leadcapture"));
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, true});
        delegate.finishLaunching();
        delegate.openSettings();
        QQuickWindow& window = *delegate.settingsWindow();
        QQuickItem* root = window.contentItem();
        // Looks the item up anew at each call, so the polling checks below also find items created
        // after the window opened. While an item may still be missing, the result is tested for
        // null before use, as in the next line.
        const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
        QTRY_VERIFY(named("leadloomSection") && named("leadloomSection")->isVisible());
        LeadloomCaptureModel& capture = delegate.leadloomCapture();

        QVERIFY(!named("leadloomUseProduction")->isVisible());
        QVERIFY(named("leadloomSignIn")->property("text").toString().startsWith(QStringLiteral("Leadloom uses your Brimmoral sign-in.")));
        // The section is scrolled into view, as the user would.
        QQuickItem* scroll = named("settingsScroll");
        // Measured against the viewport, which equals the position in the content only while the
        // page is still at its top. The later scroll has to measure differently.
        const qreal sectionTop = named("leadloomSection")->mapToItem(named("settingsScroll"), QPointF()).y();
        // Leaves 20 pixels above the section, but goes no further than the end of the page. With
        // the section at 900, a page of 1200 and a viewport of 500, the wish is 880 and the limit
        // 700, so contentY becomes 700.
        scroll->setProperty("contentY", std::min(sectionTop - 20, scroll->property("contentHeight").toReal() - scroll->height()));
        QVERIFY(waitForFrame(window));
        QQuickItem* address = named("leadloomAddress");
        address->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&window, Qt::Key_Space);
        // The model takes the address as typed, character by character and untrimmed. The space is
        // therefore a stored value, enough to offer the way back to production, though it still
        // means the production address.
        QCOMPARE(capture.address(), QStringLiteral(" "));
        QTRY_VERIFY(named("leadloomUseProduction")->isVisible());
        // A blank address is the production one; plain HTTP elsewhere than this computer is refused.
        QVERIFY(!named("leadloomAddressProblem")->isVisible());
        // The typing continues after the space, so the address being judged begins with a blank.
        // That must not hide the problem with plain HTTP to another host.
        for (const QChar c : QStringLiteral("http://leads.example.com")) QTest::keyClick(&window, c.toLatin1());
        QTRY_VERIFY(named("leadloomAddressProblem")->isVisible());

        // Choosing "off" is accepted once; choosing it again returns false. The error is then set
        // by hand, so the test needs no other program holding the shortcut.
        QVERIFY(capture.chooseShortcut(QStringLiteral("off")));
        QVERIFY(!capture.chooseShortcut(QStringLiteral("off")));
        capture.setShortcutError(QStringLiteral("Another app already uses Alt+Meta+L. Choose another shortcut."));
        QTRY_VERIFY(named("leadloomShortcutError")->isVisible());

        // The page has grown with the errors shown: scrolled again to the section.
        QVERIFY(waitForFrame(window));
        // By now the page is scrolled, so the section is measured within the Flickable's
        // contentItem, where its place does not depend on contentY. Measured against the viewport,
        // as before, a section at 900 with contentY 700 would give 200 and scroll the page to the
        // wrong place.
        scroll->setProperty("contentY", std::min(named("leadloomSection")->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF()).y() - 20,
                                                 scroll->property("contentHeight").toReal() - scroll->height()));
        QVERIFY(waitForFrame(window));
        const QImage image = window.grabWindow();
        QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/leadcapture/settings-light.png")));
        // Only the texts of this section are judged, though the picture shows the whole window.
        const QStringList faint = faintTexts(named("leadloomSection"), image);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));

        named("leadloomUseProduction")->forceActiveFocus(Qt::TabFocusReason);
        // Space presses the focused button. The address ends up truly empty, not blank as after
        // the first key.
        QTest::keyClick(&window, Qt::Key_Space);
        QCOMPARE(capture.address(), QString());
    }

    // A note longer than the editor's room scrolls inside it: the line with the cursor stays in
    // sight at every line typed, and Ctrl+Home brings the first line back.
    void theNoteScrollsToItsCursor()
    {
        CaptureRig rig(true);
        ViewHarness harness(captureQml, {{"capture", QVariant::fromValue(&rig.model)}});
        QVERIFY(harness.ready());
        QQuickItem* note = harness.find(QStringLiteral("leadloomNote"));
        QVERIFY(note);
        note->forceActiveFocus(Qt::TabFocusReason);
        // Within the note and every scrolling or clipping item around it.
        const auto cursorInSight = [note] {
            // cursorRectangle is in the note's own coordinates. Everything is brought into scene
            // coordinates before it is compared, since the items around the note have different
            // origins and scroll.
            const QRectF cursor = note->mapRectToScene(note->property("cursorRectangle").toRectF());
            QRectF shown = note->mapRectToScene(QRectF(0, 0, note->width(), note->height()));
            // The visible part shrinks with each ancestor that clips or scrolls. If a Flickable
            // shows 100 to 310 and the cursor spans 300 to 318, the cursor is cut off and the
            // check fails, even though it lies inside the note. The class is asked for by name,
            // which needs no private Qt header.
            for (const QQuickItem* around = note->parentItem(); around; around = around->parentItem())
                if (around->clip() || around->inherits("QQuickFlickable"))
                    shown = shown.intersected(around->mapRectToScene(QRectF(0, 0, around->width(), around->height())));
            return shown.contains(cursor);
        };
        for (int line = 1; line <= 12; ++line) {
            for (const char typed : QByteArray("line ") + QByteArray::number(line)) QTest::keyClick(&harness.view(), typed);
            QTest::keyClick(&harness.view(), Qt::Key_Return);
            QVERIFY2(cursorInSight(), qPrintable(QStringLiteral("after line %1").arg(line)));
        }
        // Plain Return breaks the line in the note; it takes Ctrl to send.
        QVERIFY(rig.model.note().startsWith(QStringLiteral("line 1\n")));
        QTest::keyClick(&harness.view(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(note->property("cursorPosition").toInt(), 0);
        QVERIFY(cursorInSight());
    }

    // At the largest text, after a send that needs a sign-in, the footer with the sentence, "Open
    // Settings", Clear and Send stays in sight, and the wheel over the note scrolls what lies above.
    void theFooterStaysInSightAndTheWheelOverTheNoteScrolls()
    {
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, true});
        delegate.finishLaunching();
        // Out of the demo, which sends nothing and fails nothing.
        delegate.model().signOut();
        QTRY_VERIFY(!delegate.model().isDemo());
        // Set before the window is opened, so its first layout is already made with the large
        // text.
        delegate.themes().update([](AppearanceSettings& settings) { settings.textSize = 1.35; });
        delegate.openCapture();
        QQuickWindow& window = *delegate.captureWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        LeadloomCaptureModel& capture = delegate.leadloomCapture();
        capture.setNote(QStringLiteral("Met at the counter: walnut island, call after five."));
        capture.send();
        QTRY_VERIFY(capture.failureNeedsSettings());
        QQuickItem* root = window.contentItem();
        QQuickItem* scroller = findNamedItem(root, QLatin1String("leadloomScroller"));
        QQuickItem* note = findNamedItem(root, QLatin1String("leadloomNote"));
        QVERIFY(scroller && note);
        QTRY_VERIFY(findNamedItem(root, QLatin1String("leadloomOpenSettings"))->isVisible() && waitForFrame(window));
        // The four items must be visible and lie wholly within the window, so one cut off at the
        // edge counts as out of sight. It is asked again after the wheel has turned, to show that
        // the footer does not scroll along.
        const auto footerInSight = [&] {
            for (const char* name : {"leadloomOpenSettings", "leadloomClear", "leadloomSend", "leadloomStatusLine"}) {
                const QQuickItem* item = findNamedItem(root, QLatin1String(name));
                const QRectF placed = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                if (!item->isVisible() || !QRectF(0, 0, window.width(), window.height()).contains(placed)) return false;
            }
            return true;
        };
        QVERIFY(footerInSight());
        // Without more content than room the wheel would have nothing to move, and the checks
        // below would mean nothing.
        QVERIFY(scroller->property("contentHeight").toReal() > scroller->height());
        // The footer the failure made taller leaves the note with the keys whole in sight above it.
        const QQuickItem* box = findNamedItem(root, QLatin1String("leadloomNoteBox"));
        QVERIFY(box);
        // Half a pixel is allowed on each side for fractional positions at scaled text: with the
        // scroller ending at 400, a note ending at 400.3 passes and one at 400.6 does not. It is
        // polled because the scroller follows the footer's growth only after a new layout.
        QTRY_VERIFY2(sceneRect(scroller).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneRect(box)),
                     qPrintable(QStringLiteral("the note ends at %1, the scroller at %2")
                                    .arg(sceneRect(box).bottom())
                                    .arg(sceneRect(scroller).bottom())));
        // The wheel over the note turns the window, up and down again.
        const qreal placed = scroller->property("contentY").toReal();
        // The page must already stand below its top, or turning the wheel up could not move it.
        QVERIFY(placed > 0);
        turnWheelOver(window, *note, 1);
        QTRY_VERIFY(scroller->property("contentY").toReal() < placed);
        // Waits for the movement to end, so that turnedUp is a resting position. Read halfway, it
        // could still sink by itself and spoil the comparison after the turn down.
        QTRY_VERIFY(!scroller->property("moving").toBool());
        const qreal turnedUp = scroller->property("contentY").toReal();
        turnWheelOver(window, *note, -1);
        QTRY_VERIFY(scroller->property("contentY").toReal() > turnedUp);
        QVERIFY(waitForFrame(window));
        QVERIFY(footerInSight());
    }

    // At every text size the window opens with its note whole in sight above the footer, light
    // and dark: nothing to scroll to before typing.
    void theNoteOpensWholeAboveTheFooter_data()
    {
        // Qt Test pairs this with the test of the same name and runs that once for each row. Two
        // notes, two text sizes and two schemes make eight rows. The values streamed into a row
        // must follow the order of these columns.
        QTest::addColumn<double>("textSize");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("note");
        // A note kept from before brings Clear into the footer, which then wraps its sentence.
        for (const QString& note : {QString(), QStringLiteral("Met at the counter: walnut island, call after five.")})
            for (const double textSize : {1.0, 1.35})
                for (const bool dark : {false, true})
                    QTest::newRow(QStringLiteral("%1 %2%3")
                                      .arg(textSize > 1 ? "135" : "100", dark ? "dark" : "light", note.isEmpty() ? "" : " with a note")
                                      .toLatin1())
                        << textSize << dark << note;
    }
    void theNoteOpensWholeAboveTheFooter()
    {
        // The types must match those of the columns exactly, as QFETCH does not convert.
        QFETCH(double, textSize);
        QFETCH(bool, dark);
        QFETCH(QString, note);
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, true});
        delegate.finishLaunching();
        // Note, text size and scheme are in place before the window is opened: the test is about
        // the first layout, not one corrected afterwards.
        delegate.leadloomCapture().setNote(note);
        delegate.themes().update([textSize](AppearanceSettings& settings) {
            settings.textSize = textSize;
            settings.reduceMotion = true;
        });
        Preferences preferences = delegate.model().preferences();
        preferences.appearance = dark ? AppearanceChoice::dark : AppearanceChoice::light;
        // The changed copy goes back to the model before applyAppearance, which takes no argument
        // and so has to find the choice already stored.
        delegate.model().setPreferences(std::move(preferences));
        delegate.applyAppearance();
        delegate.openCapture();
        QQuickWindow& window = *delegate.captureWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(waitForFrame(window));
        QQuickItem* root = window.contentItem();
        QQuickItem* scroller = findNamedItem(root, QLatin1String("leadloomScroller"));
        QQuickItem* box = findNamedItem(root, QLatin1String("leadloomNoteBox"));
        QQuickItem* footer = findNamedItem(root, QLatin1String("leadloomFooter"));
        QVERIFY(scroller && box && footer);
        QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/leadcapture"));
        // Saved before the positions are checked, so a failing row still leaves its picture. The
        // name comes from the row's tag, "135 dark with a note" giving
        // opened-135-dark-with-a-note.png; tags must stay distinct or the pictures overwrite each
        // other.
        QVERIFY(window.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/leadcapture/opened-") +
                                         QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                         QStringLiteral(".png")));
        const QRectF placed = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        const QRectF shown = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        const qreal footerTop = footer->mapToScene(QPointF(0, 0)).y();
        // Two conditions: the note lies within the scroller, with half a pixel to spare, and it
        // ends no lower than the footer's top, with no allowance. The second catches a footer laid
        // over a scroller that reaches beneath it.
        QVERIFY2(shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(placed) && placed.bottom() <= footerTop,
                 qPrintable(QStringLiteral("the note ends at %1, the scroller at %2, the footer begins at %3")
                                .arg(placed.bottom())
                                .arg(shown.bottom())
                                .arg(footerTop)));
    }
};

TARNEL_TEST_SUITE(LeadloomCaptureViewTests);

}  // namespace tarnel::testing

#include "LeadloomCaptureViewTests.moc"
