#pragma once

#include "app/platform/TarnelWindow.h"

#include <functional>

namespace tarnel {

// The floating search panel: a frameless Qt Quick window that stays above other windows on every
// workspace, has no taskbar entry, and lets `handleKey` see each key-down the key layer left before
// the focused item.
class SearchPanel final : public TarnelWindow {
    Q_OBJECT
public:
    static constexpr const char* panelTitle = "Brimmoral Tarnel";

    SearchPanel();
    ~SearchPanel() override;

    // Sees every key-down, repeats included; true consumes the key.
    std::function<bool(QKeyEvent&)> handleKey;
    // Sees every key-down before a sheet does: the application's menu keys act with a sheet open as
    // a menu bar's do. True consumes the key.
    std::function<bool(QKeyEvent&)> handleMenuKey;

    // Gives the focus to what covers the panel on top (a sheet, the quick look) when it is
    // elsewhere; false when nothing covers the panel.
    bool giveFocusToCover();

Q_SIGNALS:
    // The panel was shown and the window manager has it on screen (hints applied).
    void drawnOnScreen();
    // The panel lost the key focus while visible.
    void focusLost();

protected:
    bool windowKey(QKeyEvent& key) override;
    void exposeEvent(QExposeEvent* event) override;

private:
    bool hintsPending_ = false;
};

}  // namespace tarnel
