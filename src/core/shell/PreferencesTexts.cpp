/*
 * Builds the preferences' sentences about keys. The mode keys come from allSearchModes, so
 * modeKeys follows that list through shortcutRange, while panelKeys spells out each shortcut
 * itself and has to be changed by hand with it.
 */
#include "core/shell/PreferencesTexts.h"

#include "core/shell/DesignShortcut.h"

#include <algorithm>

namespace tarnel::PreferencesTexts {

namespace {

std::string key(const char* designKeys) { return designShortcutLabel(designKeys); }

}  // namespace

std::string shortcutRange()
{
    const std::size_t count = allSearchModes.size();
    // The list must not be empty. With fewer than nine modes the range ends at the last one, since
    // min(count, 9) - 1 is then its index.
    std::string range = shortcutHint(allSearchModes.front()) + "\u2013" +
                        shortcutHint(allSearchModes[std::min<std::size_t>(count, 9) - 1]);
    for (std::size_t place = 9; place < count; ++place) {
        // Ten modes give "first–ninth and tenth"; an eleventh would follow after a comma.
        range += place == 9 ? " and " : ", ";
        range += shortcutHint(allSearchModes[place]);
    }
    return range;
}

std::string modeKeys()
{
    return "With search open, use " + shortcutRange() +
           " to change mode, or \u2190 and \u2192 while the search field is empty. Each keeps its own search text, "
           "filter, and selection.";
}

std::string panelKeys()
{
    return "In Items, " + key("\u2325\u21A9") + " adds or increments the selected item and " +
           key("\u2325\u21E7\u21A9") + " takes one off, removing its line at zero. In Customers, " +
           key("\u2325\u21A9") + " matches only the selected customer in Books and assigns that match to the quote. " +
           key("\u23180") + " opens the quote composer; there, " + key("\u2318\u21E7c") + " copies quote text, " +
           key("\u2318\u2325c") + " copies a created quote link, " + key("\u2318\u21E7n") +
           " starts a new-customer quote, " + key("\u2318\u2325p") + " makes a quote picture, " + key("\u2318\u2325v") +
           " pastes a customer's cabinet list, " + key("\u2318\u21E7\u232B") + " clears the quote, " + key("\u2318z") +
           " undoes a quote edit, a clear included, once a field you're typing in has none of its own typing left "
           "to undo, " +
           key("\u2318\u21E7z") + " redoes it, and " + key("\u2318\u21A9") + " creates and opens a Books draft.";
}

}  // namespace tarnel::PreferencesTexts
