#pragma once

#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/CabinetListRecords.h"
#include "core/cabinetlist/Catalog.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::cabinetlist {

// What every reader of one list is handed: the catalog index and the list's product line.
struct Context {
    const Catalog* catalog = nullptr;
    std::optional<std::string> line;
};

// What a reader makes of a piece of a row.
struct Reading {
    std::optional<int> quantity;
    CabinetListStatus status = CabinetListStatus::unmatched;
    std::vector<const Group*> candidates;  // best first
    std::optional<std::string> note;
    std::optional<int> pieces;  // 8 ft pieces a stated trim length needs
    bool lined = false;         // the written code named a product line itself
    std::optional<std::string> quantityDoubt;
};

// The unmatched reading of a text, with the search's closest items as candidates.
Reading notFound(std::string_view text, const Context& context, std::optional<int> quantity,
                 const std::optional<std::string>& code);

// The note for several candidates of one item, when they are.
std::optional<std::string> sameItemNote(const std::vector<const Group*>& groups);

// The first `CabinetList::choiceLimit` of them.
std::vector<const Group*> firstChoices(std::vector<const Group*> groups);

}  // namespace tarnel::cabinetlist
