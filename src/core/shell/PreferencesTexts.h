#pragma once

#include <string>

// The sentences of the preferences that name keys, in this platform's words.
namespace tarnel::PreferencesTexts {

// The mode keys: the first mode's, a dash, the ninth's, " and " and the tenth's.
std::string shortcutRange();
// "With search open, use … to change mode, …"
std::string modeKeys();
// The keys of Items, Customers and the quote composer.
std::string panelKeys();

}  // namespace tarnel::PreferencesTexts
