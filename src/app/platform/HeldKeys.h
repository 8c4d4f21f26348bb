#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <optional>

class QKeyEvent;
class QQuickItem;
class QWindow;

namespace tarnel {

// Which keys are down, for every window of the application, so that a held key's repeats are known
// whatever the platform marks: on X11 Qt marks a repeat only when it finds the repeat's press
// already queued behind the release the server sends before it, and a busy or slow server often
// writes them apart. A press of a key that is down is a repeat, and so is a press at the very time
// its key came up. A press owns its key until the key comes up: its repeats reach, marked as such,
// only what heard it (the same window, under the same top cover and popup); once another part has
// the keys (the sheet closed, another window took the focus) they reach nothing. A key that was
// already down when a window of the application took the focus (the server is asked) acts only
// once it has come up and gone down again. Only a real keyboard's keys count (they name their
// physical key); a key made by hand is as it says.
class HeldKeys final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Watches every key of the application from now on (once, whoever asks first), and asks an X
    // server to send a held key as presses alone, without the releases between them.
    static void watch();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What hears a press: its window, the window's top cover and whether a popup had the keys. A
    // key already down when the application took the focus was heard by nothing.
    struct Hearer {
        QPointer<QWindow> window;
        QPointer<QQuickItem> cover;
        bool covered = false;
        bool popup = false;
    };
    enum class Press { fresh, repeat, stale };

    HeldKeys();
    static Hearer hearerIn(QWindow& window);
    static bool hears(const Hearer& hearer, QWindow& window);
    bool repeatsKey(const QKeyEvent& key) const;
    // Notes a press or release; a release is `fresh`.
    Press note(const QKeyEvent& key, QWindow& window);
    // Lets go every key the server no longer has down (all of them off X11), and takes the keys it
    // has down as heard by nothing.
    // `counted`: a focus the server tells of too.
    void focusMoved(QWindow* window, bool counted = true);

    bool pressesAlone_ = false;
    QSet<quint32> down_;
    // The keys the server had down as a window of the application last took the focus, as it said
    // in order with the key events (a key pressed right after the focus moved is down too when Qt
    // hands the window the focus, its press still on its way); unknown until the server has said it.
    std::optional<QSet<quint32>> downAtFocus_;
    bool keysDownNext_ = false;
    // Focus moves Qt made before the server told of them, whose word on the keys is then stale.
    int focusMovesAhead_ = 0;
    // What heard each key's last press.
    QHash<quint32, Hearer> heardBy_;
    // When each key last came up, for a press at that very time.
    QHash<quint32, quint64> releasedAt_;
};

}  // namespace tarnel
