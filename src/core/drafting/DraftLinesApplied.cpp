/*
 * Words the outcome of applying a draft's lines: the counts, the SKUs passed over, and the notice
 * after a reset. The counts and the SKU sentence come as lists that may be empty.
 */
#include "core/drafting/DraftLinesApplied.h"

#include "core/common/Text.h"

namespace tarnel {

std::vector<std::string> DraftLinesApplied::summary(int added, int updated, int removed)
{
    std::vector<std::string> parts;
    if (added >= 1) parts.push_back("added " + std::to_string(added) + " line" + (added == 1 ? "" : "s"));
    if (updated >= 1) parts.push_back("changed " + std::to_string(updated));
    if (removed >= 1) parts.push_back("removed " + std::to_string(removed));
    return parts;
}

// Lines taken out along with another count as removed here: `removed` 1 and `removedWith` 2 read
// "removed 3".
std::vector<std::string> DraftLinesApplied::summary() const { return summary(added, updated, removed + removedWith); }

std::vector<std::string> DraftLinesApplied::goneSentence() const
{
    if (gone.empty()) return {};
    return {text::joined(gone, ", ") + " changed in the catalog while the draft was applied, so " +
            (gone.size() == 1 ? "it wasn't" : "they weren't") + " changed."};
}

// `made` holds fragments in the style of `summary`, joined after the colon, as in "added 2 lines,
// changed 1."
std::string DraftLinesApplied::resetNotice(const std::vector<std::string>& made)
{
    return "The draft was reset while it was being applied, so what went in stays on the quote and can't be undone "
           "from the draft: " +
           text::joined(made, ", ") + ".";
}

}  // namespace tarnel
