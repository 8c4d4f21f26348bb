#pragma once

#include "core/cabinetlist/CabinetListRecords.h"
#include "core/cabinetlist/Quantities.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::cabinetlist {

// One row of the pasted text.
struct Row {
    int row = 0;   // its first text line, from 1
    int last = 0;  // its last text line
    std::string text;
    std::vector<std::string> cells;   // at tabs, bars and wide gaps; empty cells kept
    std::vector<std::string> commas;  // read as one comma-separated record
    bool unclosed = false;            // opened a quoted text no later line closed
};

// One item text handed to the readers.
struct Part {
    int row = 0;
    std::string text;
    std::optional<int> columnQuantity;
    std::optional<std::string> doubt;
    std::optional<std::string> contact;  // the row's whole text, when contact data was cut out
    std::string rowText;                 // the row's whole text, shown when the part is set aside empty
};

std::vector<Row> rowsOf(std::string_view text);
std::vector<std::string> csvCells(std::string_view line);
bool isHeaderRow(const std::vector<std::string>& cells);

struct ItemCells {
    std::vector<std::string> cells;
    std::optional<std::string> unsure;  // the cell that could be the quantity or a price
};

ItemCells itemCells(const std::vector<std::string>& cells);

// A long list's rows and parts are worked on several threads, one for every `perThread` of them
// and at most `mostThreads`: a short list stays on the calling thread, where handing out its work
// would cost more than it shares.
constexpr std::size_t perThread = 24;
constexpr std::size_t mostThreads = 8;

// The parts of a pasted list; rows that are not items are appended to `ignored`.
std::vector<Part> partsOf(std::string_view text, std::vector<CabinetListIgnoredRow>& ignored, const SKUTest& isSKU);

}  // namespace tarnel::cabinetlist
