#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QKeyEvent;
class QQuickItem;
class QQuickWindow;
class QWindow;

namespace tarnel {

// What a press of the keyboard may reach, for every window of the application. A press of Return,
// Enter or Space that moved the keys (it opened, raised, closed, hid or greyed something, and the
// keys went to another control or window) makes the same key pressed again within a second, by the
// keyboard's own clock, reach nothing, in any window: it was aimed where the keys were, not at
// what came there. A click or another key ends that; so does the second passing. A held key's
// repeats reach no control but the one its press reached (Tab, the arrows and the paging keys
// excepted): a button that hides, greys or moves with the keys leaves the next control none of
// them. A key made by hand, naming no physical key, is as it says.
//
// One guard for the application, kept by it (`of`); the key layer asks it of each press a window
// hears, before any control does.
class PressGuard final : public QObject {
    Q_OBJECT
public:
    static PressGuard& of();

    // Whether `key`, as `window` hears it with its keys where they are, must reach nothing.
    bool stray(const QKeyEvent& key, QQuickWindow& window);
    // A click in `window`: what the user aims at next is theirs.
    void clicked(const QQuickWindow& window);
    // Whether `control` is the button `window`'s last key press pressed (Return, Enter or Space),
    // with no click since: none once that button is gone.
    bool pressedWith(const QQuickWindow& window, const QQuickItem* control) const;

private:
    explicit PressGuard(QObject* parent);

    struct Press {
        int key = 0;
        int modifiers = 0;
        quint64 at = 0;
        QPointer<QQuickWindow> window;
        // What had the keys as it was pressed, and the application's window that had them.
        QPointer<QQuickItem> on;
        QPointer<QWindow> focusWindow;
        bool button = false;
    };
    // A key's press in one window, and whether its repeats reach nothing.
    struct Held {
        QPointer<QQuickWindow> window;
        int key = 0;
        QPointer<QQuickItem> on;
        bool spent = false;
    };
    bool moved(const Press& press) const;
    bool repeatStray(const QKeyEvent& key, QQuickWindow& window);

    // The last fresh press of Return, Enter or Space, whatever window heard it.
    Press pressing_;
    // The last key pressed in each window (none after a click there).
    std::vector<Press> lastIn_;
    std::vector<Held> held_;
};

}  // namespace tarnel
