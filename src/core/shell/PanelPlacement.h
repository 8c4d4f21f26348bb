#pragma once

#include "core/shell/PanelFrame.h"

#include <optional>
#include <string_view>

namespace tarnel {

class DefaultsStore;

// Where the search panel appears and how large it is.
namespace PanelPlacement {

inline constexpr double defaultWidth = 940;
inline constexpr double defaultHeight = 590;
inline constexpr double minimumWidth = 720;
inline constexpr double minimumHeight = 460;
inline constexpr double margin = 30;
// A centred panel sits up to this much above the middle of its work area.
inline constexpr double maximumRaise = 65;

// The defaults keys of the panel's last frame and of its frame before it was made to fill the screen.
inline constexpr std::string_view frameKey = "searchPanel.frame.v1";
inline constexpr std::string_view unfilledFrameKey = "searchPanel.unfilledFrame.v1";

// The panel's frame on `workArea`: the saved frame kept on the area when its centre is there,
// otherwise centred and a little raised. `yAxisUp` says which way the screen's y axis grows (Qt's
// grows downwards, so the raise subtracts).
PanelFrame frame(const std::optional<PanelFrame>& saved, const PanelFrame& workArea, bool yAxisUp);
// Whether the frame's centre lies in the work area.
bool isOn(const PanelFrame& frame, const PanelFrame& workArea);
// Whether the frame fills the work area, to within 2 points on every side.
bool fills(const PanelFrame& frame, const PanelFrame& workArea);

// The frame stored under `key`: text that reads as a rectangle of positive size, or nothing.
std::optional<PanelFrame> storedFrame(const DefaultsStore& defaults, std::string_view key);
// Stores `frame` as rectangle text under `key`.
void storeFrame(DefaultsStore& defaults, std::string_view key, const PanelFrame& frame);

}  // namespace PanelPlacement

}  // namespace tarnel
