#include "AppTestSupport.h"

#include "app/platform/SearchPanel.h"
#include "app/platform/X11HotKey.h"
#include "app/shell/AppDelegate.h"
#include "core/shell/HotKeyChoice.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <memory>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

void xdotoolKey(const QString& keys) { xdotool({QStringLiteral("key"), keys}); }

// Counts the key events of one key combination that reach `window`, not taken by a grab.
class KeyEventsSeen final : public QObject {
public:
    KeyEventsSeen(QWindow& window, int key, Qt::KeyboardModifiers modifiers) : key_(key), modifiers_(modifiers)
    {
        window.installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Its press, its release or Qt's shortcut check (Xlib's macros take the event types' names).
        if (const auto* key = dynamic_cast<const QKeyEvent*>(event); key && key->key() == key_ && key->modifiers() == modifiers_)
            ++count;
        return QObject::eventFilter(watched, event);
    }

private:
    int key_;
    Qt::KeyboardModifiers modifiers_;
};

// Another X client: grabs a key on the root window, as another program holding a combination would.
class OtherClient {
public:
    OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~OtherClient() { xcb_disconnect(connection_); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    // The X error of the grab, 0 when it was taken.
    int grab(KeySym symbol, std::uint16_t modifiers)
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        const KeyCode keycode = XKeysymToKeycode(x11->display(), symbol);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const auto cookie = xcb_grab_key_checked(connection_, 1, root, modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(connection_, cookie), &std::free);
        return error ? error->error_code : 0;
    }

private:
    xcb_connection_t* connection_;
};

constexpr int badAccess = 10;

}  // namespace

class X11HotKeyTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSearchHotKeyTogglesThePanel()
    {
        AppTestHome home;
        home.chooseShortcut("commandShiftSpace");
        AppDelegate delegate({home.defaults(), {}, false});
        delegate.finishLaunching();  // not a test copy: registers the key and shows the panel
        QVERIFY(delegate.hotKey().isRegistered());
        QVERIFY(delegate.shortcutError().isEmpty());
        QTRY_VERIFY(delegate.panel()->isActive());

        xdotoolKey(QStringLiteral("ctrl+shift+space"));
        QTRY_VERIFY(!delegate.panel()->isVisible());
        xdotoolKey(QStringLiteral("ctrl+shift+space"));
        QTRY_VERIFY(delegate.panel()->isVisible());
        QTRY_VERIFY(delegate.panel()->isActive());

        // Another combination does nothing: it reaches the panel as a key like any other.
        const KeyEventsSeen seen(*delegate.panel(), Qt::Key_Space, Qt::ControlModifier);
        xdotoolKey(QStringLiteral("ctrl+space"));
        QTRY_VERIFY(seen.count > 0);
        QVERIFY(delegate.panel()->isVisible());
        delegate.hotKey().unregister();
    }

    void aTakenCombinationGivesTheSentenceWithItsStatus()
    {
        OtherClient other;
        QCOMPARE(other.grab(XK_space, XCB_MOD_MASK_1), 0);  // Alt+Space held by another program
        AppTestHome home;
        home.chooseShortcut("optionSpace");
        AppDelegate delegate({home.defaults(), {}, false});
        delegate.finishLaunching();
        QCOMPARE(delegate.shortcutError(), QString::fromStdString(HotKeyChoice::searchKeyFailure(badAccess)));
        QVERIFY(!delegate.hotKey().isRegistered());
        delegate.hotKey().unregister();
    }

    void applyingAnotherChoiceReplacesTheGrab()
    {
        AppTestHome home;
        home.chooseShortcut("commandShiftSpace");
        AppDelegate delegate({home.defaults(), {}, false});
        delegate.finishLaunching();
        home.chooseShortcut("controlOptionSpace");
        delegate.applyShortcut();
        QVERIFY(delegate.shortcutError().isEmpty());
        OtherClient other;
        QCOMPARE(other.grab(XK_space, XCB_MOD_MASK_4 | XCB_MOD_MASK_1), badAccess);  // Meta+Alt+Space is ours now
        QCOMPARE(other.grab(XK_space, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT), 0);  // Ctrl+Shift+Space is free
        delegate.hotKey().unregister();
    }

    // The fault mended here: a refused choice released the key that worked, leaving none.
    void aRefusedChoiceKeepsTheKeyThatWorked()
    {
        AppTestHome home;
        home.chooseShortcut("commandShiftSpace");
        AppDelegate delegate({home.defaults(), {}, false});
        delegate.finishLaunching();
        QVERIFY(delegate.shortcutError().isEmpty());
        QTRY_VERIFY(delegate.panel()->isActive());
        OtherClient holder;
        QCOMPARE(holder.grab(XK_space, XCB_MOD_MASK_1), 0);  // Alt+Space held by another program

        home.chooseShortcut("optionSpace");
        delegate.applyShortcut();
        QCOMPARE(delegate.shortcutError(), QString::fromStdString(HotKeyChoice::searchKeyFailure(badAccess)));
        QVERIFY(delegate.hotKey().isRegistered());
        OtherClient other;
        QCOMPARE(other.grab(XK_space, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT), badAccess);  // still ours
        xdotoolKey(QStringLiteral("ctrl+shift+space"));
        QTRY_VERIFY(!delegate.panel()->isVisible());
        delegate.hotKey().unregister();
    }

    void applyingTwiceLeavesOneGrab()
    {
        X11HotKey key(HotKeyChoice::searchKeyID);
        const HotKeyCombination combination{"F7", KeyModifier::ctrl | KeyModifier::alt};
        QCOMPARE(key.registerCombination(combination), 0);
        QCOMPARE(key.registerCombination(combination), 0);
        {
            OtherClient other;
            QCOMPARE(other.grab(XK_F7, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1), badAccess);
            // The lock variants are held too, so Caps Lock does not stop the key.
            QCOMPARE(other.grab(XK_F7, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_LOCK), badAccess);
        }
        key.unregisterKey();
        OtherClient other;
        QCOMPARE(other.grab(XK_F7, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1), 0);
    }
};

TARNEL_TEST_SUITE(X11HotKeyTests);

}  // namespace tarnel::testing

#include "X11HotKeyTests.moc"
