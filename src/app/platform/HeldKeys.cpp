#include "app/platform/HeldKeys.h"

#include "app/platform/CoverStack.h"
#include "app/platform/X11Keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlatformSurfaceEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <utility>

namespace tarnel {

namespace {

QPointer<HeldKeys>& watching()
{
    static QPointer<HeldKeys> held;
    return held;
}

}  // namespace

HeldKeys::HeldKeys(bool fromServer, bool pressesAlone)
    : QObject(QCoreApplication::instance()),
      fromServer_(fromServer),
      keys_(pressesAlone, [] { return X11Keyboard::keysDown().value_or(std::vector<unsigned>()); })
{
    if (fromServer_) {
        // Keys down before the application listened went down elsewhere.
        keys_.focusIn();
        keys_.keymap(X11Keyboard::keysDown().value_or(std::vector<unsigned>()));
        return;
    }
    // Without a server to tell of them, a key that comes up while another window has the keys is
    // never heard of: as the keys move, every key counts as up.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
        keys_.focusIn();
        keys_.keymap({});
    });
}

void HeldKeys::watch()
{
    if (watching() || !qGuiApp) return;
    const bool pressesAlone = X11Keyboard::sendHeldKeysAsPresses();
    auto* held = new HeldKeys(X11Keyboard::available(), pressesAlone);
    watching() = held;
    qGuiApp->installEventFilter(held);
    qGuiApp->installNativeEventFilter(held);
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle()) X11Keyboard::hearKeysDownOnFocus(window->winId());
}

void HeldKeys::hearGrabbedPresses(QObject& owner, std::function<bool(const GrabbedPress&)> listener)
{
    watch();
    if (HeldKeys* held = watching()) held->listeners_.push_back({&owner, std::move(listener)});
}

void HeldKeys::stopHearing(const QObject& owner)
{
    if (HeldKeys* held = watching())
        std::erase_if(held->listeners_, [&owner](const Listener& each) { return !each.owner || each.owner == &owner; });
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
    if (!fromServer_) return keys_.next(code, key.timestamp()) != KeysDown::Press::fresh;
    const std::optional<KeysDown::Press> told = keys_.told(code, key.timestamp());
    return told && *told != KeysDown::Press::fresh;
}

KeysDown::Press HeldKeys::pressOf(const QKeyEvent& key)
{
    const quint32 code = key.nativeScanCode();
    if (fromServer_) {
        if (const std::optional<KeysDown::Press> told = keys_.delivered(code, key.timestamp())) return *told;
        // A press the server's events never told of (sent before the application listened): as Qt marks it.
        return key.isAutoRepeat() ? KeysDown::Press::repeat : KeysDown::Press::fresh;
    }
    const KeysDown::Press press = keys_.press(code, key.timestamp());
    keys_.delivered(code, key.timestamp());
    // A press the platform marks as a repeat of a key never heard going down went down elsewhere.
    return key.isAutoRepeat() && press == KeysDown::Press::fresh ? KeysDown::Press::fromElsewhere : press;
}

HeldKeys::Press HeldKeys::note(const QKeyEvent& key, QWindow& window)
{
    const quint32 code = key.nativeScanCode();
    if (key.type() == QEvent::KeyRelease) {
        // The release a platform marks comes before the repeat's press: the key stays down.
        if (!fromServer_ && !key.isAutoRepeat()) keys_.release(code, key.timestamp());
        return Press::fresh;
    }
    switch (pressOf(key)) {
    case KeysDown::Press::fresh:
        heardBy_.insert(code, hearerIn(window));
        return Press::fresh;
    case KeysDown::Press::fromElsewhere:
        heardBy_.insert(code, Hearer{});
        return Press::stale;
    case KeysDown::Press::repeat:
        break;
    }
    const auto hearer = heardBy_.constFind(code);
    return hearer != heardBy_.constEnd() && hears(*hearer, window) ? Press::repeat : Press::stale;
}

bool HeldKeys::grabbed(const GrabbedPress& press)
{
    std::erase_if(listeners_, [](const Listener& each) { return !each.owner; });
    // A listener may stop hearing as it hears.
    const std::vector<Listener> listeners = listeners_;
    return std::any_of(listeners.begin(), listeners.end(), [&press](const Listener& each) { return each.owner && each.hear(press); });
}

bool HeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!fromServer_ || eventType != "xcb_generic_event_t") return false;
    const X11Keyboard::ServerEvent event = X11Keyboard::eventOf(message);
    using Kind = X11Keyboard::ServerEvent::Kind;
    switch (event.kind) {
    case Kind::press: {
        const KeysDown::Press press = keys_.press(event.key, event.time);
        if (!event.onRoot) break;
        // No window hears a grab's press: nothing delivers it.
        keys_.delivered(event.key, event.time);
        return grabbed({event.key, event.state, press == KeysDown::Press::fresh});
    }
    case Kind::release:
        keys_.release(event.key, event.time);
        break;
    case Kind::focusIn:
        keys_.focusIn();
        // A window whose events Qt set anew brings no keymap with this focus: the server's keys
        // now stand for it, and the window asks again for the next.
        if (!X11Keyboard::hearKeysDownOnFocus(event.window))
            keys_.keymap(X11Keyboard::keysDown().value_or(std::vector<unsigned>()));
        break;
    case Kind::keymap:
        keys_.keymap(event.down);
        break;
    case Kind::other:
        keys_.otherEvent();
        break;
    }
    return false;
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event == resent_) return false;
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
    const QEvent* const resentBefore = std::exchange(resent_, &repeat);
    QCoreApplication::sendEvent(watched, &repeat);
    resent_ = resentBefore;
    key.setAccepted(repeat.isAccepted());
    return true;
}

}  // namespace tarnel

#include "moc_HeldKeys.cpp"
