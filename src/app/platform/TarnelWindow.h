#pragma once

#include <QQuickView>

#include <functional>

namespace tarnel {

// Every Tarnel window (the panel, the secondary windows, and the view suites' hosts): a Qt Quick
// view whose keys go through the one key layer. Before the focused item hears a key, the layer
// gives it to the top cover, takes Ctrl+K, Tab and Shift+Tab, and Return, keypad Enter and Space on
// a focused button; after, a key no control took is the top sheet's default action, a key an item
// declares, or closes the innermost part (Escape). While an open menu or other popup has the keys,
// they are all its own. A held key's repeats reach all of it marked as such (`HeldKeys`) while the
// part that heard the press still has the keys, and press no button, run no default action and no
// declared command; Escape's close nothing.
class TarnelWindow : public QQuickView {
    Q_OBJECT
public:
    TarnelWindow();
    ~TarnelWindow() override;

    // Ctrl+K, wherever the keys are, with whether the key is held: the command palette's key. Over a
    // sheet it is held back and the sheet says so; without this the key does nothing.
    std::function<void(bool held)> commandPalette;

    // Whether an open menu (or another popup) has the keys: then its arrows, Return and Escape are its own.
    bool popupHasKeys() const;
    // Whether a sheet over the window has the keys.
    bool hasSheet() const;
    // Whether any sheet is open over the window, whatever has the keys.
    bool showsSheet() const;
    // The palette asked for while a sheet lies on top: the sheet says that it opens once the sheet
    // is closed. False when no sheet is on top.
    bool holdBackPalette();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The window's own keys, after the layer's and before the focused item's, asked even while a
    // popup has the keys (a popover that leaves the window's keys acting around it); true takes
    // the key.
    virtual bool windowKey(QKeyEvent& key);
    // A key that no control took and the layer left (Escape with no part to close); true takes it.
    virtual bool unclaimedKey(QKeyEvent& key);

private:
    bool layerKey(QKeyEvent& key);
    // The layer's keys while a popup has them: Return on a popover's button.
    bool popoverKey(QKeyEvent& key);
    bool sheetKey(QKeyEvent& key);
    // A key an item of the window declares (`KeyRules.commandKeys`), once per press.
    bool commandKey(QKeyEvent& key);
};

}  // namespace tarnel
