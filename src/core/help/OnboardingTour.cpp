/*
 * Builds the cards of the first-run tour as plain values and works out which card a move lands on.
 * steps() puts the caller's key text into the second card and gets other key labels through the
 * shared help and shortcut helpers. step() knows only numbers, so its caller passes the size of
 * that list as the count. Nothing is kept between calls.
 */
#include "core/help/OnboardingTour.h"

#include "core/help/HelpTopicTable.h"
#include "core/shell/DesignShortcut.h"

#include <string>

namespace tarnel::OnboardingTour {

std::vector<TourStep> steps(std::string_view openSearchKeys)
{
    using HelpTopicTable::designRows;
    // A string_view cannot be joined to literals with + here, so the keys are copied once and used
    // in both the message and the first row.
    const std::string keys(openSearchKeys);
    std::vector<TourStep> tour;
    tour.push_back({"sparkles", "Welcome to Brimmoral Tarnel",
                    "Look up items, customers, and sales documents in Zoho without leaving what you're doing. "
                    "This tour takes about a minute. Skip it anytime.",
                    {}});
    // The tray stands where the menu bar item was designed to be.
    tour.push_back({"menubar.arrow.up.rectangle", "Open it from anywhere",
                    "Tarnel lives in the system tray as a small box icon. Press " + keys +
                        " in any app to open search, and Escape to close it.",
                    {{keys, "Open or close search"}, {designShortcutLabel("esc"), "Close search"}}});
    // Three modes are named and seven more counted, ten in all, as in the help topic on modes.
    tour.push_back({"square.grid.2x2", "Pick what to search",
                    "Items, Customers, Quotes, and seven more document types each have a tab. Every mode remembers its "
                    "own search.",
                    {{shortcutRange(), "Choose a mode"}, {"← →", "Previous or next mode"}}});
    tour.push_back({"magnifyingglass", "Find and copy",
                    "Type a SKU, name, customer, or document number. Matches appear as you type.",
                    designRows({{"↑ ↓", "Select a result"},
                                {"↩", "Copy details"},
                                {"⌘⇧C", "Copy SKU, email, or number"},
                                {"⌘↩", "Open in Zoho"}})});
    tour.push_back({"cart", "Build a quote",
                    "Add items, choose a customer, and review the estimated total. Tarnel creates a draft in Zoho Books "
                    "only when you ask, and sends nothing to a customer until you send it yourself.",
                    designRows({{"⌥↩", "Add item or use customer"},
                                {"⌘0", "Show the quote"},
                                {"⌘↩", "Create the Books draft (in the quote)"}})});
    tour.push_back({"command", "Find any command",
                    "Press " + designShortcutLabel("⌘K") +
                        " and type what you want to do, such as \u201Ccopy SKU\u201D or \u201Cdark mode.\u201D Each "
                        "command shows its own shortcut, so it's an easy way to learn the keys.",
                    designRows({{"⌘K", "Open the command palette"}})});
    tour.push_back({"questionmark.circle", "Help is always here",
                    "Press " + designShortcutLabel("⌘H") +
                        " to search help topics or replay this tour. Sign in to Brimmoral in Settings, or try the demo "
                        "first.",
                    designRows({{"⌘H", "Search help"}, {"⌘,", "Open Settings"}})});
    return tour;
}

std::optional<int> step(int from, int offset, int count)
{
    // Widened before adding, so that a large offset cannot overflow int.
    const long long next = static_cast<long long>(from) + offset;
    // With 7 cards, going on from 5 gives 6, the last one; going on from 6 gives 7, which fails
    // here and falls through to nullopt. The cast loses nothing, as the value is below count.
    if (next >= 0 && next < count) return static_cast<int>(next);
    // Going back from 0 gives -1 and lands on 0. The check on count keeps an empty tour from
    // naming a first card.
    if (next < 0 && count > 0) return 0;
    return std::nullopt;
}

}  // namespace tarnel::OnboardingTour
