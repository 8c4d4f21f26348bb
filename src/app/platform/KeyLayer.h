#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;
class QQuickItem;
class QQuickWindow;

namespace tarnel {

// How the keys of every Tarnel window are dispatched: Tab and Shift+Tab round the top cover,
// Return, keypad Enter and Space on the focused button, the top sheet's default action, Escape on
// the innermost part and Ctrl+K. `TarnelWindow` runs it for each key; the views reach its helpers
// as the singleton `KeyLayer`.
class KeyLayer : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KeyLayer)
    QML_SINGLETON
public:
    explicit KeyLayer(QObject* parent = nullptr);

    // The field that takes the keys as `scope` opens: its first editable text that Tab reaches,
    // else its first control; none when it has neither. A field whose text reaches customers (the
    // company name every quote prints) is never given the keys as its view opens: the first
    // control is instead.
    Q_INVOKABLE QQuickItem* firstFieldIn(QQuickItem* scope) const { return scope ? firstField(*scope) : nullptr; }
    // Gives `field` the keys as its view opens: a one-line field's text is selected whole, so that
    // typing replaces it, and the views around it scroll it into sight.
    Q_INVOKABLE void giveKeysTo(QQuickItem* field) const;
    // Gives `scope` itself the keys, not the item in it that had them last (a focus scope would
    // hand them back to that item).
    Q_INVOKABLE void takeKeysBack(QQuickItem* scope) const;
    // Whether `item` scrolls into sight as it takes the keys.
    Q_INVOKABLE bool revealedOnFocus(QQuickItem* item) const;
    // The editor around `item`, below `content`, that is brought into sight whole with it; none
    // when no ancestor asks for that.
    Q_INVOKABLE QQuickItem* revealedWholeAround(QQuickItem* item, QQuickItem* content) const;
    // Scrolls every view around `field` so that its cursor shows: what is typed, pasted or moved
    // to is seen where it lands.
    Q_INVOKABLE void revealCursorOf(QQuickItem* field) const;

    // Whether the item is an enabled button of Qt Quick's (any kind: push, check, tool, row).
    static bool isButton(const QQuickItem* item);
    // Presses the button as its Space key does: down, up, its check state stepped and `clicked`
    // sent. False when `button` is not an enabled button.
    static bool press(QQuickItem& button);
    static QQuickItem* firstField(QQuickItem& scope);
    static void giveKeys(QQuickItem& field);
    // Tab and Shift+Tab go round the top cover's controls and never leave it for what it covers;
    // false when no cover is open (the window's own focus chain then applies).
    static bool moveFocus(QQuickWindow& window, bool forward);
};

}  // namespace tarnel
