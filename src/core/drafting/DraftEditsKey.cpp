/*
 * Reduces quote lines to id and quantity pairs and works out what a list of changes makes of them.
 * Order counts, because `DraftEditsKey` compares its lines as a sequence.
 */
#include "core/drafting/DraftEditsKey.h"

#include <algorithm>

namespace tarnel::drafting {

std::vector<DraftEditedLine> editedLines(const std::vector<QuoteDraftLine>& lines)
{
    std::vector<DraftEditedLine> edited;
    edited.reserve(lines.size());
    for (const QuoteDraftLine& line : lines) edited.push_back({line.id(), line.quantity});
    return edited;
}

std::vector<DraftEditedLine> editedLinesWith(std::vector<DraftEditedLine> lines, const std::vector<LineChange>& changes)
{
    // Each change sees the result of those before it, and the search runs anew since an erase or
    // append invalidates iterators. From A 2, the changes A 0 then A 5 remove A and add it back at
    // the end with 5.
    for (const LineChange& change : changes) {
        const std::optional<std::string> id = change.lineID ? change.lineID
                                              : change.item ? std::optional<std::string>(change.item->id)
                                                            : std::nullopt;
        if (!id) continue;
        const auto found =
            std::find_if(lines.begin(), lines.end(), [&id](const DraftEditedLine& line) { return line.id == *id; });
        if (change.after.isZero()) {
            if (found != lines.end()) lines.erase(found);
        } else if (found != lines.end()) {
            found->quantity = change.after;
        } else {
            lines.push_back({*id, change.after});
        }
    }
    return lines;
}

}  // namespace tarnel::drafting
