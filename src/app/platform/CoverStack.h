#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace tarnel {

// What covers a window's content (sheets, popovers, the quick look, the tour), in the order they
// are drawn: the last opened on top among covers drawn at one level, and a cover opened under one
// drawn above it (the tour begun under an open alert) stays under it. The top cover owns the keys: the window gives it the focus when shown or activated again, and a key
// pressed while the focus is elsewhere goes to it. Covers register themselves as they open.
class CoverStack : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Covers)
    QML_SINGLETON
    // Counts the covers' comings and goings, so that a binding asking `reaches` is asked again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    explicit CoverStack(QObject* parent = nullptr);

    // `cover` goes on its window's stack where it is drawn, and takes the focus when that is the
    // top; tool tips open in the window close, as the controls they name are now covered.
    Q_INVOKABLE void push(QQuickItem* cover);
    Q_INVOKABLE void remove(QQuickItem* cover);
    // Whether `item` lies in the window's top cover, or no cover is open.
    Q_INVOKABLE bool reaches(QQuickItem* item) const;
    // The top cover of the window still shown, if any.
    Q_INVOKABLE QQuickItem* topIn(QQuickWindow* window) const { return window ? top(*window) : nullptr; }
    int revision() const { return revision_; }

    // Whether `item` is `cover` or lies in it.
    static bool within(const QQuickItem* item, const QQuickItem* cover);

    // The top cover of `window` still shown, if any.
    static QQuickItem* top(const QQuickWindow& window);
    // The top cover of `item`'s window when `item` lies outside it: what covers the item.
    static QQuickItem* over(const QQuickItem& item);
    // Whether the focus is in the top cover (or no cover is open).
    static bool holdsFocus(const QQuickWindow& window);
    // Gives the focus to the top cover when it is elsewhere or on a part of it out of sight; false
    // when no cover is open.
    static bool focusTop(QQuickWindow& window);
    static void closeToolTips(QQuickWindow& window);
    // Whether an open menu (or another popup) of the window has the keys: then its arrows, Return
    // and Escape are its own.
    static bool popupHasKeys(const QQuickWindow& window);

Q_SIGNALS:
    void changed();

private:
    int revision_ = 0;
};

}  // namespace tarnel
