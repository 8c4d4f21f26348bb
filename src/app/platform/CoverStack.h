#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;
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
    // The field that takes the keys as `scope` opens: its first editable text that Tab reaches,
    // else its first control; none when it has neither.
    // A field whose text reaches customers (`reachesCustomers`, the company name every quote
    // prints) is never given the keys as its view opens: the first control is instead.
    Q_INVOKABLE QQuickItem* firstFieldIn(QQuickItem* scope) const { return scope ? firstField(*scope) : nullptr; }
    // Gives `field` the keys as its view opens: a one-line field's text is selected whole, so that
    // typing replaces it.
    Q_INVOKABLE void giveKeysTo(QQuickItem* field) const { if (field) giveKeys(*field); }
    // Presses the button as its Space key does; false when `item` is not an enabled button.
    Q_INVOKABLE bool pressButton(QQuickItem* item) const;
    Q_INVOKABLE bool isButton(QQuickItem* item) const;
    // The top cover of the window still shown, if any.
    Q_INVOKABLE QQuickItem* topIn(QQuickWindow* window) const { return window ? top(*window) : nullptr; }
    int revision() const { return revision_; }

    static QQuickItem* firstField(QQuickItem& scope);
    static void giveKeys(QQuickItem& field);

    // The top cover of `window` still shown, if any.
    static QQuickItem* top(const QQuickWindow& window);
    // The top cover of `item`'s window when `item` lies outside it: what covers the item.
    static QQuickItem* over(const QQuickItem& item);
    // Whether the focus is in the top cover (or no cover is open).
    static bool holdsFocus(const QQuickWindow& window);
    // Gives the focus to the top cover when it is elsewhere or on a part of it out of sight; false
    // when no cover is open.
    static bool focusTop(QQuickWindow& window);
    // Tab and Shift+Tab go round the top cover's controls and never leave it for what it covers;
    // false when no cover is open (the window's own focus chain then applies).
    static bool moveFocus(QQuickWindow& window, bool forward);
    // The same for a key: Tab or Shift+Tab with no other modifier; false for any other key.
    static bool moveFocus(QQuickWindow& window, const QKeyEvent& key);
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
