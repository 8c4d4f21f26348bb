#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// A window frame in screen points: origin and size.
struct PanelFrame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double midX() const { return x + width * 0.5; }
    double midY() const { return y + height * 0.5; }
    // Lower edges inside, upper edges outside.
    bool contains(double px, double py) const { return x <= px && px < x + width && y <= py && py < y + height; }

    friend bool operator==(const PanelFrame&, const PanelFrame&) = default;
};

// The rectangle text the saved frames are stored in, "{{x, y}, {width, height}}", each number in its
// shortest exact form ("{{250, 208}, {940, 590}}", "{{0.5, -1}, {720, 460}}").
std::string rectText(const PanelFrame& frame);
// Reads rectangle text back; nothing when the text is not four numbers in that shape.
std::optional<PanelFrame> frameFromRectText(std::string_view text);

}  // namespace tarnel
