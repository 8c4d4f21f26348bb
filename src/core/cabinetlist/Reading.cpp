/*
 * Builds what readers share when a text fits no catalog group or several: the unmatched reading
 * with close candidates, the note for one item listed more than once, and the cut to the choice
 * limit.
 */
#include "core/cabinetlist/Reading.h"

#include "core/cabinetlist/WorkingText.h"

#include <set>

namespace tarnel::cabinetlist {

Reading notFound(std::string_view text, const Context& context, std::optional<int> quantity,
                 const std::optional<std::string>& code)
{
    Reading reading;
    // The search comes first because the note's advice depends on whether it found candidates.
    reading.candidates = context.catalog->search(text, static_cast<std::size_t>(CabinetList::choiceLimit));
    std::string note = code ? "\u201C" + upper(*code) + "\u201D isn't in the catalog." : "Not in the catalog.";
    note += reading.candidates.empty() ? " Search for the item." : " Pick the closest item, or search.";
    reading.quantity = quantity;
    reading.status = CabinetListStatus::unmatched;
    reading.note = std::move(note);
    return reading;
}

std::optional<std::string> sameItemNote(const std::vector<const Group*>& groups)
{
    if (groups.size() < 2) return std::nullopt;
    std::set<std::string> lines;
    for (const Group* group : groups) {
        // One group with another key means different items, so neither note applies.
        if (group->key != groups.front()->key) return std::nullopt;
        lines.insert(group->line);
    }
    if (lines.size() < 2) return std::string(CabinetList::duplicateNote);
    return "This item is in several product lines. Pick one, or choose the product line above.";
}

std::vector<const Group*> firstChoices(std::vector<const Group*> groups)
{
    // The tail is dropped, so the groups must arrive best first.
    if (groups.size() > static_cast<std::size_t>(CabinetList::choiceLimit)) groups.resize(static_cast<std::size_t>(CabinetList::choiceLimit));
    return groups;
}

}  // namespace tarnel::cabinetlist
