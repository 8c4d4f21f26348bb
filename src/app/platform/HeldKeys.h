#pragma once

#include "core/shell/KeysDown.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QKeyEvent;
class QQuickItem;
class QWindow;

namespace tarnel {

// Which keys are down, for every window of the application, so that a held key's repeats are known
// whatever the platform marks: on X11 Qt marks a repeat only when it finds the repeat's press
// already queued behind the release the server sends before it, and a busy or slow server often
// writes them apart. On X11 the server's own events say what is down, in its order (`KeysDown`),
// as they reach the application and before Qt hands any key on; elsewhere Qt's key events do. A
// press of a key that is down is a repeat, and so is a press at the very time its key came up. A
// press owns its key until the key comes up: its repeats reach, marked as such, only what heard it
// (the same window, under the same top cover and popup); once another part has the keys (the sheet
// closed, another window took the focus) they reach nothing. A key that went down while another
// program had the keys (the server names it as each focus comes) acts only once it has come up
// and gone down again, however soon the focus came back. Only a real keyboard's keys count (they
// name their physical key); a key made by hand is as it says.
class HeldKeys final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Watches every key of the application from now on (once, whoever asks first), and asks an X
    // server to send a held key as presses alone, without the releases between them.
    static void watch();

    // A key press no window of the application hears: a grab's, sent to the root window.
    struct GrabbedPress {
        unsigned key;
        unsigned modifiers;
        // Not a repeat, nor a key that went down elsewhere.
        bool fresh;
    };
    // Hands each grabbed press to `listener` while `owner` lives, until `stopHearing`; a listener
    // that answers true takes the press.
    static void hearGrabbedPresses(QObject& owner, std::function<bool(const GrabbedPress&)> listener);
    static void stopHearing(const QObject& owner);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What hears a press: its window, the window's top cover and whether a popup had the keys. A
    // key that went down elsewhere was heard by nothing.
    struct Hearer {
        QPointer<QWindow> window;
        QPointer<QQuickItem> cover;
        bool covered = false;
        bool popup = false;
    };
    enum class Press { fresh, repeat, stale };
    struct Listener {
        QPointer<QObject> owner;
        std::function<bool(const GrabbedPress&)> hear;
    };

    HeldKeys(bool fromServer, bool pressesAlone);
    static Hearer hearerIn(QWindow& window);
    static bool hears(const Hearer& hearer, QWindow& window);
    bool repeatsKey(const QKeyEvent& key) const;
    // What a press Qt delivers is, as the server's order (or Qt's own events) made it.
    KeysDown::Press pressOf(const QKeyEvent& key);
    // Notes a press or release; a release is `fresh`.
    Press note(const QKeyEvent& key, QWindow& window);
    bool grabbed(const GrabbedPress& press);

    // Whether the X server's events say which keys are down; otherwise Qt's key events do.
    bool fromServer_;
    KeysDown keys_;
    // What heard each key's last press.
    QHash<quint32, Hearer> heardBy_;
    std::vector<Listener> listeners_;
    // The repeat this filter sends on, marked as such, which it lets through.
    const QEvent* resent_ = nullptr;
};

}  // namespace tarnel
