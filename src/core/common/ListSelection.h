#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Selection over a directory's shown rows, each with an `id`: the same rules for every list the
// panel shows, so arrows and clicks behave alike in each mode.
namespace tarnel::ListSelection {

// The row with `id`, or none.
template <class Row>
const Row* withID(const std::vector<Row>& rows, std::string_view id)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; });
    return found == rows.end() ? nullptr : &*found;
}

// The row `offset` places from the selected one, held at the ends; from the first row when
// nothing shown is selected. None for an empty list.
template <class Row>
const Row* moved(const std::vector<Row>& rows, const std::optional<std::string>& selectedID, int offset)
{
    if (rows.empty()) return nullptr;
    std::ptrdiff_t row = 0;
    if (selectedID) {
        if (const Row* selected = withID(rows, *selectedID)) row = selected - rows.data();
    }
    const auto last = static_cast<std::ptrdiff_t>(rows.size()) - 1;
    return &rows[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(row + offset, 0, last))];
}

}  // namespace tarnel::ListSelection
