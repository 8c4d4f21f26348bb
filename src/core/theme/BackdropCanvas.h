#pragma once

#include "core/theme/AppTheme.h"

#include <vector>

namespace tarnel {

// Where a backdrop frame is painted: the few drawing calls its formulas need, in points from the
// top-left corner. The application paints them with its own painter; tests record them.
class BackdropCanvas {
public:
    using Point = AppTheme::Point;
    using Color = AppTheme::Color;

    virtual ~BackdropCanvas() = default;
    // A radial gradient from `color` at `opacity` at the centre to the same colour at 0 at `radius`;
    // nothing beyond it.
    virtual void glow(Point centre, double radius, Color color, double opacity) = 0;
    virtual void circle(Point centre, double radius, Color color) = 0;
    virtual void polygon(const std::vector<Point>& points, Color color) = 0;
    virtual void line(Point from, Point to, double width, Color color) = 0;
};

}  // namespace tarnel
