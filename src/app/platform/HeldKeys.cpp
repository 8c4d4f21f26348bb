#include "app/platform/HeldKeys.h"

#include "app/platform/CoverStack.h"
#include "app/platform/X11Keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlatformSurfaceEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <iterator>
#include <utility>

namespace tarnel {

HeldKeys::HeldKeys() : QObject(QCoreApplication::instance())
{
    // A key that comes up while another window has the keys (another application's, or a dialog
    // that hears its keys on its own) is never heard of, and one that went down there is not this
    // application's: as the keys move, the server says which are down.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) { focusMoved(window); });
}

void HeldKeys::watch()
{
    static QPointer<HeldKeys> watching;
    if (watching || !qGuiApp) return;
    watching = new HeldKeys;
    qGuiApp->installEventFilter(watching);
    qGuiApp->installNativeEventFilter(watching);
    watching->pressesAlone_ = X11Keyboard::sendHeldKeysAsPresses();
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle()) X11Keyboard::hearKeysDownOnFocus(window->winId());
    watching->focusMoved(QGuiApplication::focusWindow(), false);
}

HeldKeys::Hearer HeldKeys::hearerIn(QWindow& window)
{
    Hearer hearer{&window, nullptr, false, false};
    if (auto* quick = qobject_cast<QQuickWindow*>(&window)) {
        hearer.cover = CoverStack::top(*quick);
        hearer.covered = hearer.cover != nullptr;
        hearer.popup = CoverStack::popupHasKeys(*quick);
    }
    return hearer;
}

bool HeldKeys::hears(const Hearer& hearer, QWindow& window)
{
    if (hearer.window != &window) return false;
    const Hearer now = hearerIn(window);
    return hearer.covered == now.covered && hearer.cover == now.cover && hearer.popup == now.popup;
}

bool HeldKeys::repeatsKey(const QKeyEvent& key) const
{
    const quint32 code = key.nativeScanCode();
    if (down_.contains(code)) return true;
    // A server that sends a held key as presses alone sends no release before a repeat: a key let
    // go and pressed again within its millisecond (a test's keys) is pressed twice.
    if (pressesAlone_) return false;
    const auto released = releasedAt_.constFind(code);
    return released != releasedAt_.constEnd() && *released == key.timestamp();
}

HeldKeys::Press HeldKeys::note(const QKeyEvent& key, QWindow& window)
{
    const quint32 code = key.nativeScanCode();
    if (key.type() == QEvent::KeyRelease) {
        // The release a platform marks comes before the repeat's press: the key stays down.
        if (key.isAutoRepeat()) return Press::fresh;
        down_.remove(code);
        releasedAt_.insert(code, key.timestamp());
        return Press::fresh;
    }
    // A press the platform marks as a repeat of a key never heard going down went down elsewhere.
    const bool held = repeatsKey(key) || key.isAutoRepeat();
    down_.insert(code);
    releasedAt_.remove(code);
    if (!held) {
        heardBy_.insert(code, hearerIn(window));
        return Press::fresh;
    }
    const auto hearer = heardBy_.constFind(code);
    return hearer != heardBy_.constEnd() && hears(*hearer, window) ? Press::repeat : Press::stale;
}

void HeldKeys::focusMoved(QWindow* window, bool counted)
{
    const std::optional<std::vector<unsigned>> serverDown = X11Keyboard::keysDown();
    const QSet<quint32> stillDown = serverDown ? QSet<quint32>(serverDown->begin(), serverDown->end()) : QSet<quint32>();
    for (auto key = down_.begin(); key != down_.end();)
        key = stillDown.contains(*key) ? std::next(key) : down_.erase(key);
    releasedAt_.clear();
    if (!window) return;
    // The server's word on the keys at this focus, if it came before Qt moved the focus; heard once.
    const std::optional<QSet<quint32>> downAtFocus = std::exchange(downAtFocus_, std::nullopt);
    if (!downAtFocus && serverDown && counted) ++focusMovesAhead_;
    // Keys pressed before the window had the focus, in another program or window: nothing here
    // heard them go down. One pressed after it, whose press is still on its way, is not one of them.
    for (const quint32 key : stillDown) {
        if (down_.contains(key) || (downAtFocus && !downAtFocus->contains(key))) continue;
        down_.insert(key);
        heardBy_.insert(key, Hearer{});
    }
}

bool HeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // A grab's keys come up where no window hears them.
    if (eventType != "xcb_generic_event_t") return false;
    if (const std::optional<unsigned> released = X11Keyboard::releaseOutsideWindows(message)) down_.remove(*released);
    const X11Keyboard::FocusKeys keys = X11Keyboard::focusKeysOf(message);
    using Kind = X11Keyboard::FocusKeys::Kind;
    switch (keys.kind) {
    case Kind::focusIn:
        keysDownNext_ = true;
        break;
    case Kind::enter:
        keysDownNext_ = false;
        break;
    case Kind::keysDown:
        // Qt may have moved the focus already, as the window manager named the active window:
        // then the keys were asked for as it did, before this focus came.
        if (keysDownNext_ && focusMovesAhead_ > 0)
            --focusMovesAhead_;
        else if (keysDownNext_)
            downAtFocus_ = QSet<quint32>(keys.down.begin(), keys.down.end());
        keysDownNext_ = false;
        break;
    case Kind::none:
        break;
    }
    return false;
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
        if (auto* window = qobject_cast<QWindow*>(watched)) X11Keyboard::hearKeysDownOnFocus(window->winId());
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    // A key made by hand names no physical key, and says itself whether it repeats.
    if (key.nativeScanCode() == 0) return false;
    // A shortcut never runs on a repeat: the press that follows still reaches the focused control.
    if (type == QEvent::ShortcutOverride) {
        if (key.isAutoRepeat() || !repeatsKey(key)) return false;
        key.accept();
        return true;
    }
    // Windows hear each key first; the items a window hands it to hear it as the window did.
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window) return false;
    const Press press = note(key, *window);
    if (press == Press::stale) {
        // Another part has the keys since the press: its repeats reach nothing.
        key.accept();
        return true;
    }
    if (press == Press::fresh || key.isAutoRepeat()) return false;
    QKeyEvent repeat(type, key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(), key.nativeModifiers(),
                     key.text(), true, key.count(), key.device());
    repeat.setTimestamp(key.timestamp());
    QCoreApplication::sendEvent(watched, &repeat);
    key.setAccepted(repeat.isAccepted());
    return true;
}

}  // namespace tarnel

#include "moc_HeldKeys.cpp"
