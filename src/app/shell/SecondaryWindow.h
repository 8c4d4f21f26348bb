#pragma once

#include "app/platform/TarnelWindow.h"

#include <QKeyEvent>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace tarnel {

// One of the application's ordinary windows beside the panel (settings, and the others as they
// come): made with its fixed title, size and buttons, its view loaded once and kept for the life
// of the process. Closing it only hides it, so its view and state wait for the next opening; it
// is centred when first shown and afterwards comes back where the user left it.
class SecondaryWindow final : public TarnelWindow {
    Q_OBJECT
public:
    struct Frame {
        QString title;
        QSize size;
        std::optional<QSize> minimum = std::nullopt;
        bool miniaturizable = false;
        bool resizable = true;
    };

    // `prepare` gives the window's engine what its view reads (the theme and models) before
    // `content` loads.
    SecondaryWindow(const Frame& frame, const QUrl& content, const std::function<void(QQmlEngine&)>& prepare);
    ~SecondaryWindow() override;

    // Shows the window in front with the keyboard in its first field (the view's
    // `KeyRules.firstField`, else the first text field Tab reaches, else its first control); centred
    // on the screen under the pointer the first time.
    void bringForward();
    bool wasPlaced() const { return placed_; }

    // Sees each key press the key layer left, before the focused item, while no menu or popup has
    // the keys (Ctrl+W, which closes the window, aside); answers whether it took the key.
    std::function<bool(QKeyEvent&)> handleKey;
    // Asked before the window closes; false keeps it open (its content asks the user first).
    std::function<bool()> mayClose;

Q_SIGNALS:
    // The user closed the window (it is hidden, not destroyed).
    void closed();

protected:
    bool event(QEvent* event) override;
    bool windowKey(QKeyEvent& key) override;
    bool unclaimedKey(QKeyEvent& key) override;

private:
    void giveFirstField();

    bool placed_ = false;
};

}  // namespace tarnel
