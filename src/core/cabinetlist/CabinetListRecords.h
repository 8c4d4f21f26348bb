#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// How sure the list engine is about a line's item.
enum class CabinetListStatus { exact, likely, choose, unmatched };

std::string_view rawValue(CabinetListStatus status);
std::optional<CabinetListStatus> cabinetListStatusFromRaw(std::string_view raw);
// Encoded as its raw value; any other text does not decode.
void to_json(Json& json, CabinetListStatus status);
void from_json(const Json& json, CabinetListStatus& status);

// One line of a matched list.
struct CabinetListLine {
    int row = 0;       // the pasted row it was read from; several lines may share one
    std::string text;  // the part of the row it was read from
    Decimal quantity = 1;
    CabinetListStatus status = CabinetListStatus::unmatched;
    std::vector<InventoryItem> candidates;  // best first
    std::optional<std::string> note;
    std::optional<std::string> quantityDoubt;

    bool operator==(const CabinetListLine&) const = default;
};

// A pasted row, or part of one, that holds no item.
struct CabinetListIgnoredRow {
    int row = 0;
    std::string text;

    bool operator==(const CabinetListIgnoredRow&) const = default;
};

// One row of the pasted text as the row reader sees it.
struct CabinetListPastedRow {
    int row = 0;   // its first text line, from 1
    int last = 0;  // its last text line; later than `row` only for a quoted cell that spans lines
    std::string text;

    bool operator==(const CabinetListPastedRow&) const = default;
};

// The result of matching a pasted list against the catalog.
struct CabinetListMatch {
    std::vector<CabinetListLine> lines;
    std::vector<CabinetListIgnoredRow> ignored;
    bool assembled = false;
    std::vector<std::string> productLines;
    std::optional<std::string> productLine;

    bool operator==(const CabinetListMatch&) const = default;
};

}  // namespace tarnel
