#pragma once

#include "AppModelTestSupport.h"

#include <QLatin1String>
#include <QPoint>

#include <optional>

namespace tarnel::testing {

// Where a control lies in a window of the running application, for a click at that point: the
// middle of the item of that name as the window's own content lays it out at the window's size,
// over the fixture's model (the first of that name under the item named `within`, when given). None
// when the item is not shown there.

// In the panel, at the panel's starting size.
std::optional<QPoint> panelControl(AppModelFixture& fixture, QLatin1String name,
                                   std::optional<QLatin1String> within = std::nullopt);
// In the settings window, at its size.
std::optional<QPoint> settingsControl(AppModelFixture& fixture, QLatin1String name);

}  // namespace tarnel::testing
