#pragma once

#include "app/platform/ScreenSelection.h"

#include <QImage>
#include <QRasterWindow>

#include <functional>
#include <optional>

class QScreen;

namespace tarnel {

// One screen's overlay while an area is chosen: the screen as it was when the grab began, dimmed,
// with a hint; the area being dragged shows undimmed, outlined, with its size under it. Escape or
// a mouse-up ends it through `done`, with the chosen rectangle (in the screen's points) or none.
class ScreenSelectionWindow final : public QRasterWindow {
public:
    static constexpr const char* hint = "Drag over the part of the screen to send to Leadloom. Esc cancels.";
    static constexpr const char* accessibleLabel =
        "Drag to choose the part of the screen to send to Leadloom. Press Escape to cancel.";

    // A window kept for `screen`'s grabs: made once, shown by `begin` for each.
    explicit ScreenSelectionWindow(QScreen& screen);

    // A new selection over `frozen`, the screen's picture in its device pixels, ended through `done`.
    void begin(QImage frozen, std::function<void(std::optional<QRectF>)> done);
    // Whether the window still fits its screen as it is now (its screen kept its place and size).
    bool fits(const QScreen& screen) const;
    // Lets the picture go once the window is put away.
    void release();

    // The screen's picture, in its device pixels.
    const QImage& frozen() const { return frozen_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void end(std::optional<QRectF> chosen);

    QImage frozen_;
    ScreenSelection selection_;
    std::function<void(std::optional<QRectF>)> done_;
};

}  // namespace tarnel
