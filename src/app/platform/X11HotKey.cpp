/*
 * Claims a key combination from the whole desktop and turns its presses into queued calls of the
 * action. A registration goes through grabCombination, which records the key code, modifiers and
 * lock bits that heard later compares each press with. Presses arrive through HeldKeys, which is
 * joined at the first grab and left in unregister. Xlib translates key names and finds Num Lock,
 * while xcb places and removes the grabs.
 */
#include "app/platform/X11HotKey.h"

#include "app/platform/HeldKeys.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <array>
#include <memory>

namespace tarnel {

namespace {

// Both pointers are borrowed from Qt and must not be closed here; both are null without an X11
// session.
struct X11Session {
    Display* display = nullptr;
    xcb_connection_t* connection = nullptr;
};

X11Session x11Session()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return {};
    return {x11->display(), x11->connection()};
}

xcb_window_t hotKeyRoot(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Alt and Meta are taken to be Mod1 and Mod4, their usual places, while Num Lock is looked up.
// Ctrl+Shift gives 4 | 1 = 5.
std::uint16_t x11Modifiers(KeyModifiers modifiers)
{
    std::uint16_t mask = 0;
    if (modifiers.has(KeyModifier::shift)) mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers.has(KeyModifier::ctrl)) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers.has(KeyModifier::alt)) mask |= XCB_MOD_MASK_1;
    if (modifiers.has(KeyModifier::meta)) mask |= XCB_MOD_MASK_4;
    return mask;
}

// The modifier bit Num Lock sets on this server (usually Mod2).
std::uint16_t numLockMask(Display* display)
{
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    std::uint16_t mask = 0;
    if (map != nullptr && numLock != 0) {
        // The map is eight rows of max_keypermod key codes. With four per row, Mod2 is row 4,
        // entries 16 to 19, and a match there gives 1 << 4 = 16.
        for (int modifier = 0; modifier < 8 && mask == 0; ++modifier)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (map->modifiermap[modifier * map->max_keypermod + k] == numLock) {
                    mask = static_cast<std::uint16_t>(1U << static_cast<unsigned>(modifier));
                    break;
                }
    }
    if (map != nullptr) XFreeModifiermap(map);
    return mask;
}

}  // namespace

X11HotKey::X11HotKey(unsigned id, QObject* parent) : QObject(parent), id_(id) {}

// HeldKeys holds a callback that captures this object, so listening has to end before the object
// goes.
X11HotKey::~X11HotKey() { unregister(); }

// The status returned is that of the new combination, even when the earlier one was grabbed again.
// If that second grab fails too, the earlier combination is forgotten and later failures do not
// retry it.
int X11HotKey::registerCombination(const HotKeyCombination& combination)
{
    const int status = grabCombination(combination);
    if (status == 0) {
        registered_ = combination;
    } else if (registered_) {
        // The key that worked keeps working: a refused choice takes nothing away.
        if (grabCombination(*registered_) != 0) registered_.reset();
    }
    return status;
}

int X11HotKey::grabCombination(const HotKeyCombination& combination)
{
    releaseGrabs();
    const X11Session session = x11Session();
    if (!session.connection) return 0;
    // Listening outlasts a change of combination, so the flag keeps the callback from being added
    // twice.
    if (!listening_) {
        HeldKeys::hearGrabbedPresses(*this, [this](const HeldKeys::GrabbedPress& press) {
            return heard(press.key, press.modifiers, press.fresh);
        });
        listening_ = true;
    }
    const KeySym symbol = XStringToKeysym(combination.keyName.c_str());
    // An unknown name and a symbol that no key carries both end as key code 0, reported as
    // BadValue in the same range as the server's own errors.
    const KeyCode keycode = symbol == NoSymbol ? 0 : XKeysymToKeycode(session.display, symbol);
    if (keycode == 0) return BadValue;

    keycode_ = keycode;
    modifiers_ = x11Modifiers(combination.modifiers);
    const std::uint16_t numLock = numLockMask(session.display);
    ignoredLocks_ = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock);
    // A grab matches its modifiers exactly, so each lock state needs its own. For Ctrl (4) with
    // Num Lock at 16 the masks are 4, 6, 20 and 22. The Num Lock variants come last so the loop
    // can stop before them when no such bit exists; they would repeat the first two.
    const std::array<std::uint16_t, 4> variants{0, XCB_MOD_MASK_LOCK, numLock, static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock)};

    xcb_connection_t* c = session.connection;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (i >= 2 && numLock == 0) break;
        const auto modifiers = static_cast<std::uint16_t>(modifiers_ | variants[i]);
        const auto cookie = xcb_grab_key_checked(c, 1, hotKeyRoot(c), modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's verdict on this one grab; null means it was accepted.
        std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(c, cookie), &std::free);
        if (error) {
            const int status = error->error_code;
            // All variants or none: those already taken are given back, so isRegistered does not
            // report a partial grab.
            releaseGrabs();
            return status;
        }
        grabs_.push_back({keycode, modifiers});
    }
    return 0;
}

void X11HotKey::unregisterKey()
{
    releaseGrabs();
    registered_.reset();
}

void X11HotKey::releaseGrabs()
{
    const X11Session session = x11Session();
    if (session.connection) {
        // Ungrabbing needs the same key and modifiers as the grab, which is why each variant was
        // stored.
        for (const Grab& grab : grabs_) xcb_ungrab_key(session.connection, grab.keycode, hotKeyRoot(session.connection), grab.modifiers);
        xcb_flush(session.connection);
    }
    grabs_.clear();
}

void X11HotKey::unregister()
{
    unregisterKey();
    if (listening_) HeldKeys::stopHearing(*this);
    listening_ = false;
}

bool X11HotKey::heard(unsigned key, unsigned modifiers, bool fresh)
{
    constexpr unsigned modifierBits = 0xFF;  // Shift, Lock, Control, Mod1 to Mod5; not the layout group
    // With Ctrl held and Num Lock on, the state 20 loses the lock bits 18 and leaves 4, equal to
    // modifiers_.
    const unsigned state = modifiers & modifierBits & ~unsigned(ignoredLocks_);
    // The key code stays set after the grabs are released, so an empty list has to be tested as
    // well.
    if (grabs_.empty() || key != keycode_ || state != modifiers_) return false;
    // A held hot key acts on its press alone.
    if (!fresh) return true;
    // Run the action after this event has been answered, as a queued call on the main thread.
    QMetaObject::invokeMethod(this, [self = QPointer<X11HotKey>(this)] {
        if (self && self->action) self->action();
    }, Qt::QueuedConnection);
    return true;
}

}  // namespace tarnel

#include "moc_X11HotKey.cpp"
