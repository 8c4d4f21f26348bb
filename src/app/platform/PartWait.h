#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QQuickItem;
class QQuickWindow;

namespace tarnel {

// The keys waiting for a part they follow (a card being moved, a section a press changes) that
// shows no control to land on yet: they rest on the control they were handed to, and land at the
// first frame of the window that shows one. A frame comes only as something in the window changed.
// The wait ends the moment its view changes: the keys moved, the window lost them or hid, the
// user pressed a key or clicked in it (`userActed`), or longer than any action's own wait passed.
// It never outlives what the user was looking at as it began.
class PartWait final : public QObject {
    Q_OBJECT
public:
    // `land` gives the keys to the part's control, false while it shows none.
    PartWait(QQuickWindow& window, QQuickItem* handedTo, std::function<bool()> land);

    // A key or click of the user's own in the window: what it does is theirs.
    void userActed() { deleteLater(); }

private:
    QQuickWindow& window_;
    QPointer<QQuickItem> handedTo_;
};

}  // namespace tarnel
