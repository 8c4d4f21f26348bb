#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// What a view declares to the key layer about one of its items, as `KeyRules.…` on that item:
// typed, so that the lint names a misspelt rule rather than the rule silently not applying.
class KeyRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("KeyRules is declared on an item: KeyRules.sheet: true.")
    QML_ATTACHED(tarnel::KeyRules)
    // The item is a sheet's layer: while it is the window's top cover every key is the sheet's.
    Q_PROPERTY(bool sheet MEMBER sheet_ NOTIFY changed)
    // A cover that leaves its keys to the panel's router (the palette, the tour, the refund editor).
    Q_PROPERTY(bool leavesKeysToPanel MEMBER leavesKeysToPanel_ NOTIFY changed)
    // A field whose text reaches customers: a view opening never gives it the keys.
    Q_PROPERTY(bool reachesCustomers MEMBER reachesCustomers_ NOTIFY changed)
    // False for an item the keys fall back to that must not scroll into sight as it takes them.
    Q_PROPERTY(bool revealedOnFocus MEMBER revealedOnFocus_ NOTIFY changed)
    // An editor opening below the fold: brought into sight whole with the control that has the keys.
    Q_PROPERTY(bool revealedWhole MEMBER revealedWhole_ NOTIFY changed)
    // What Return does wherever the keys are in the sheet (or, with no cover open, in the item),
    // when no control took it.
    Q_PROPERTY(DefaultKeys defaultKeys MEMBER defaultKeys_ NOTIFY changed)
    // Keys the item acts on while it shows, as `onCommandKey`, in the portable form ("Ctrl+S"):
    // wherever the keys are in its window (under a cover, only the cover's own items), when no
    // control took the key first (a field keeps its paste). Once per press: a held key's repeats
    // run nothing.
    Q_PROPERTY(QStringList commandKeys READ commandKeys WRITE setCommandKeys NOTIFY changed)
    // Keys as `commandKeys` that act again at each repeat while held (arrows that step a highlight).
    Q_PROPERTY(QStringList steppingKeys READ steppingKeys WRITE setSteppingKeys NOTIFY changed)
    // The control the keys start on as the item (a window's view, a sheet) comes up, and go back to
    // when nothing took the place of a control that went, when not its first field.
    Q_PROPERTY(QQuickItem* firstField READ firstField WRITE setFirstField NOTIFY changed)
    // The name of a part that moves about its view, made anew where it now stands (a pickup card
    // going to another day's group): a control of it that had the keys as it went hands them to the
    // control at the same place in the part of that name, once it stands again.
    Q_PROPERTY(QString keysFollow MEMBER keysFollow_ NOTIFY changed)
    // A control that takes back what a press just did ("Undo picked up"): when the keys follow its
    // part after that press, they land on it before the control at their place.
    Q_PROPERTY(bool takesBack MEMBER takesBack_ NOTIFY changed)
    // A control whose action has no way back and asks nothing first ("Fulfill now"): the keys reach
    // it only by a move of the user's own (Tab, a click), never handed on, followed or opened on.
    Q_PROPERTY(bool noWayBack MEMBER noWayBack_ NOTIFY changed)
    // A control that starts a sale ("Checkout on Square Register"): keys that wait for its part
    // never land on it.
    Q_PROPERTY(bool startsSale MEMBER startsSale_ NOTIFY changed)
public:
    enum DefaultKeys {
        NoDefault,
        // Return or keypad Enter, whatever modifiers are held.
        AnyReturn,
        // Only with Ctrl: a plain Return stays the focused field's.
        CtrlReturn,
    };
    Q_ENUM(DefaultKeys)

    explicit KeyRules(QObject* parent = nullptr);
    ~KeyRules() override;
    static KeyRules* qmlAttachedProperties(QObject* object) { return new KeyRules(object); }

    // The rules `object` declares, or none.
    static KeyRules* of(const QObject* object);

    bool isSheet() const { return sheet_; }
    bool leavesKeysToPanel() const { return leavesKeysToPanel_; }
    bool reachesCustomers() const { return reachesCustomers_; }
    bool revealedOnFocus() const { return revealedOnFocus_; }
    bool revealedWhole() const { return revealedWhole_; }
    DefaultKeys defaultKeys() const { return defaultKeys_; }
    const QString& keysFollow() const { return keysFollow_; }
    bool takesBack() const { return takesBack_; }
    bool noWayBack() const { return noWayBack_; }
    bool startsSale() const { return startsSale_; }
    QQuickItem* firstField() const { return firstField_; }
    void setFirstField(QQuickItem* field)
    {
        firstField_ = field;
        Q_EMIT changed();
    }
    const QStringList& commandKeys() const { return commandKeys_; }
    void setCommandKeys(const QStringList& keys);
    const QStringList& steppingKeys() const { return steppingKeys_; }
    void setSteppingKeys(const QStringList& keys);
    // Every item's rules that declare keys of their own, in no order.
    static QList<KeyRules*> withCommandKeys();
    // The declared key (command or stepping) that `keys` is, as it was declared; empty when none.
    QString commandKeyFor(const QKeySequence& keys) const;

    // Whether the item closes on its own, by a handler of `closePart`, when Escape reaches it.
    bool closesPart() const;

Q_SIGNALS:
    void changed();
    // Escape reached this part (the innermost with a handler): it closes, keeping what was typed, or asks.
    void closePart();
    // The sheet's default action, once per press of its keys.
    void defaultAction();
    // One of the item's declared keys was pressed, named as declared.
    void commandKey(const QString& keys);
    // Ctrl+K was held back over this sheet: it says that the palette opens once it is closed.
    void paletteHeldBack();

private:
    bool sheet_ = false;
    bool leavesKeysToPanel_ = false;
    bool reachesCustomers_ = false;
    bool revealedOnFocus_ = true;
    bool revealedWhole_ = false;
    DefaultKeys defaultKeys_ = NoDefault;
    QPointer<QQuickItem> firstField_;
    QString keysFollow_;
    bool takesBack_ = false;
    bool noWayBack_ = false;
    bool startsSale_ = false;
    QStringList commandKeys_;
    QStringList steppingKeys_;
};

}  // namespace tarnel
