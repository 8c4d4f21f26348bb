#include "app/platform/HeldKeys.h"

#include "app/platform/X11Keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <iterator>

namespace tarnel {

HeldKeys::HeldKeys() : QObject(QCoreApplication::instance())
{
    // A key that comes up while another window has the keys (another application's, or a dialog
    // that hears its keys on its own) is never heard of: as the keys move, only what the server
    // still has down stays down.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &HeldKeys::forget);
}

void HeldKeys::watch()
{
    static QPointer<HeldKeys> watching;
    if (watching || !qGuiApp) return;
    watching = new HeldKeys;
    qGuiApp->installEventFilter(watching);
    watching->pressesAlone_ = X11Keyboard::sendHeldKeysAsPresses();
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

bool HeldKeys::note(const QKeyEvent& key)
{
    const quint32 code = key.nativeScanCode();
    if (key.type() == QEvent::KeyRelease) {
        // The release a platform marks comes before the repeat's press: the key stays down.
        if (key.isAutoRepeat()) return false;
        down_.remove(code);
        releasedAt_.insert(code, key.timestamp());
        return false;
    }
    const bool repeat = repeatsKey(key);
    down_.insert(code);
    releasedAt_.remove(code);
    return repeat;
}

void HeldKeys::forget()
{
    for (auto key = down_.begin(); key != down_.end();)
        key = pressesAlone_ && X11Keyboard::keyDown(*key) ? std::next(key) : down_.erase(key);
    releasedAt_.clear();
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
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
    if (!qobject_cast<QWindow*>(watched)) return false;
    if (!note(key) || type != QEvent::KeyPress || key.isAutoRepeat()) return false;
    QKeyEvent repeat(type, key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(), key.nativeModifiers(),
                     key.text(), true, key.count(), key.device());
    repeat.setTimestamp(key.timestamp());
    QCoreApplication::sendEvent(watched, &repeat);
    key.setAccepted(repeat.isAccepted());
    return true;
}

}  // namespace tarnel
