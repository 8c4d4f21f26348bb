#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

class QKeyEvent;

namespace tarnel {

// Which keys are down, for every window of the application, so that a held key's repeats are known
// whatever the platform marks: on X11 Qt marks a repeat only when it finds the repeat's press
// already queued behind the release the server sends before it, and a busy or slow server often
// writes them apart. A press of a key that is down is a repeat, and so is a press at the very time
// its key came up. Every window, filter and control then hears such a press marked as a repeat.
// Only a real keyboard's keys count (they name their physical key); a key made by hand is as it says.
class HeldKeys final : public QObject {
    Q_OBJECT
public:
    // Watches every key of the application from now on (once, whoever asks first), and asks an X
    // server to send a held key as presses alone, without the releases between them.
    static void watch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HeldKeys();
    bool repeatsKey(const QKeyEvent& key) const;
    // Notes a press or release; true when a press repeats a key that is down.
    bool note(const QKeyEvent& key);
    // Lets go every key the server no longer has down (all of them off X11).
    void forget();

    bool pressesAlone_ = false;
    QSet<quint32> down_;
    // When each key last came up, for a press at that very time.
    QHash<quint32, quint64> releasedAt_;
};

}  // namespace tarnel
