/*
 * Computes the search panel's rectangle from a saved one and a work area, and keeps such
 * rectangles in the user defaults as text. isOn decides which way frame goes: a saved panel still
 * on the area keeps its place as far as it fits, and any other is centred. Nothing here holds
 * state, so storing a frame and reading it back are separate steps that share only the key.
 */
#include "core/shell/PanelPlacement.h"

#include "core/storage/DefaultsStore.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace tarnel::PanelPlacement {

namespace {

// Halves away from zero: 207.5 gives 208, -0.5 gives -1.
double roundPoint(double value) { return std::round(value); }

}  // namespace

PanelFrame frame(const std::optional<PanelFrame>& saved, const PanelFrame& workArea, bool yAxisUp)
{
    const PanelFrame& w = workArea;
    if (saved && isOn(*saved, w)) {
        PanelFrame kept;
        // The minimum is applied before the area's width, so the area wins: a saved 500 becomes
        // 720 on a 1920 wide area but 640 on a 640 wide one.
        kept.width = roundPoint(std::max(0.0, std::min(std::max(saved->width, minimumWidth), w.width)));
        kept.height = roundPoint(std::max(0.0, std::min(std::max(saved->height, minimumHeight), w.height)));
        // The inner max keeps the upper bound from falling left of the area when rounding has made
        // the panel a little wider than it.
        kept.x = roundPoint(std::max(w.x, std::min(saved->x, std::max(w.x, w.x + w.width - kept.width))));
        kept.y = roundPoint(std::max(w.y, std::min(saved->y, std::max(w.y, w.y + w.height - kept.height))));
        return kept;
    }
    // A saved frame that is off the area loses its position but keeps its size.
    const double wantedWidth = saved ? std::max(saved->width, minimumWidth) : defaultWidth;
    const double wantedHeight = saved ? std::max(saved->height, minimumHeight) : defaultHeight;
    PanelFrame centred;
    centred.width = roundPoint(std::max(0.0, std::min(wantedWidth, w.width - margin)));
    centred.height = roundPoint(std::max(0.0, std::min(wantedHeight, w.height - margin)));
    // On a 1920 by 1080 area at the origin the default 590 leaves 490 free; half is 245, so the
    // cap of 65 applies and y is 245 - 65 = 180 with y growing downwards.
    const double raise = std::min((w.height - centred.height) * 0.5, maximumRaise);
    centred.x = roundPoint(w.x + w.width * 0.5 - centred.width * 0.5);
    const double middleY = w.y + w.height * 0.5 - centred.height * 0.5;
    centred.y = roundPoint(yAxisUp ? middleY + raise : middleY - raise);
    return centred;
}

bool isOn(const PanelFrame& frame, const PanelFrame& workArea) { return workArea.contains(frame.midX(), frame.midY()); }

bool fills(const PanelFrame& frame, const PanelFrame& workArea)
{
    return std::abs(frame.x - workArea.x) <= 2 && std::abs(frame.y - workArea.y) <= 2 &&
           std::abs(frame.width - workArea.width) <= 2 && std::abs(frame.height - workArea.height) <= 2;
}

std::optional<PanelFrame> storedFrame(const DefaultsStore& defaults, std::string_view key)
{
    const auto value = defaults.value(key);
    if (!value || !value->is_string()) return std::nullopt;
    const auto frame = frameFromRectText(value->get_ref<const std::string&>());
    // Written as negated comparisons so that a NaN size is turned away too.
    if (!frame || !(frame->width > 0) || !(frame->height > 0)) return std::nullopt;
    return frame;
}

void storeFrame(DefaultsStore& defaults, std::string_view key, const PanelFrame& frame)
{
    defaults.setValue(key, Json(rectText(frame)));
}

}  // namespace tarnel::PanelPlacement
