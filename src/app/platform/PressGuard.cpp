#include "app/platform/PressGuard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace tarnel {

namespace {

// A second press sooner than this after the first (in the keyboard's own milliseconds) was a key
// pressed twice in a hurry, not an answer to what came where the keys went.
constexpr quint64 pressedAgainWithin = 1000;

// The keys that press the focused control.
bool pressesFocused(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }

// Keys whose repeats move the keys on purpose while held: Tab, the arrows and the paging keys.
bool stepsWhileHeld(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// A modifier alone presses nothing: it ends a hurried press's second, and leaves the rest be.
bool modifierAlone(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

// A real keyboard's key names its physical key and its time; one made by hand is as it says.
bool fromKeyboard(const QKeyEvent& key) { return key.nativeScanCode() != 0 && key.timestamp() != 0; }

int modifiersOf(const QKeyEvent& key) { return int(key.modifiers() & ~Qt::KeypadModifier); }

}  // namespace

PressGuard::PressGuard(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("tarnelPressGuard")); }

PressGuard& PressGuard::of()
{
    QObject* app = QCoreApplication::instance();
    auto* guard = app->findChild<PressGuard*>(QStringLiteral("tarnelPressGuard"), Qt::FindDirectChildrenOnly);
    return guard ? *guard : *new PressGuard(app);
}

bool PressGuard::moved(const Press& press) const
{
    // A window taken down by the program takes its press with it.
    if (!press.window) return false;
    if (!press.on || QGuiApplication::focusWindow() != press.focusWindow.data()) return true;
    return press.window->activeFocusItem() != press.on.data();
}

bool PressGuard::repeatStray(const QKeyEvent& key, QQuickWindow& window)
{
    if (stepsWhileHeld(key.key())) return false;
    const auto held = std::find_if(held_.begin(), held_.end(),
                                   [&](const Held& each) { return each.window == &window && each.key == key.key(); });
    if (held == held_.end()) return false;
    if (held->on.data() != window.activeFocusItem()) held->spent = true;
    return held->spent;
}

bool PressGuard::stray(const QKeyEvent& key, QQuickWindow& window)
{
    // Every repeat comes marked, whatever the server sent: `HeldKeys` hears each key before any
    // window and marks a press of a key that is down as one.
    if (key.isAutoRepeat()) return repeatStray(key, window);
    const int code = key.key();
    if (modifierAlone(code)) {
        pressing_ = {};
        return false;
    }
    QQuickItem* focused = window.activeFocusItem();
    std::erase_if(held_, [&](const Held& each) { return !each.window || (each.window == &window && each.key == code); });
    std::erase_if(lastIn_, [&window](const Press& each) { return !each.window || each.window == &window; });
    const Press here{code, modifiersOf(key), key.timestamp(), &window, focused, QGuiApplication::focusWindow(),
                     focused && focused->inherits("QQuickAbstractButton")};
    lastIn_.push_back(here);
    // The same key again, soon after a press that moved the keys: it reaches nothing, and the
    // first press still stands for the rest of its second.
    const bool again = pressing_.key == code && pressing_.modifiers == here.modifiers &&
                       key.timestamp() >= pressing_.at && key.timestamp() - pressing_.at < pressedAgainWithin &&
                       moved(pressing_);
    held_.push_back(Held{&window, code, focused, again});
    if (again) return true;
    pressing_ = pressesFocused(code) && fromKeyboard(key) ? here : Press{};
    return false;
}

void PressGuard::clicked(const QQuickWindow& window)
{
    pressing_ = {};
    std::erase_if(lastIn_, [&window](const Press& each) { return !each.window || each.window == &window; });
}

bool PressGuard::pressedWith(const QQuickWindow& window, const QQuickItem* control) const
{
    return std::any_of(lastIn_.begin(), lastIn_.end(), [&](const Press& each) {
        return each.window == &window && pressesFocused(each.key) && each.button && each.on.data() == control;
    });
}

}  // namespace tarnel

#include "moc_PressGuard.cpp"
