#pragma once

#include "core/shell/KeyModifiers.h"
#include "core/shell/PanelKeyRouter.h"

#include <Qt>

namespace tarnel::QtKeys {

// Qt's modifiers as the shortcuts compare them: Ctrl, Alt, Meta (Super) and Shift; the keypad and
// group-switch flags never count.
KeyModifiers modifiers(Qt::KeyboardModifiers qtModifiers);

// The physical key of a Qt key press, as the panel's shortcuts name keys. Shift changes some keys
// Qt reports ("?" for "/", "{" for "["); they read as the unshifted key. The keypad's Enter is its own.
PanelKey panelKey(int qtKey, Qt::KeyboardModifiers qtModifiers);

}  // namespace tarnel::QtKeys
