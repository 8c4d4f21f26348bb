#pragma once

#include "core/cabinetlist/FamilyTables.h"
#include "core/cabinetlist/Reading.h"
#include "core/cabinetlist/Rows.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel::cabinetlist {

// Item codes.
Reading fromHit(const SKUHit& hit, const Context& context, const std::optional<std::string>& note);
std::optional<Reading> readCode(const std::string& code, const Context& context, const std::vector<std::string>& words);
std::vector<Reading> readSKUs(const std::string& text, const Context& context);

// Described cabinets.
struct Dim {
    std::string value;  // inches, canonical
    std::optional<Role> role;
    std::optional<std::string> feet;  // the number as written in feet
};

std::vector<Dim> dimsOf(const std::string& text);
std::optional<int> describedFit(const std::vector<Dim>& dims, const Group& group);
std::optional<int> piecesFor(const std::vector<Dim>& dims, const std::vector<const Group*>& groups);
std::optional<Reading> byName(const std::string& text, const std::vector<Dim>& dims, const Context& context);
std::optional<Reading> readDescription(const std::string& text, const Context& context, bool stated);

// One part of a row: its readings and the doubt about its quantity.
struct PartReading {
    std::vector<Reading> readings;
    std::optional<std::string> doubt;
};

PartReading readItems(const Part& part, const Context& context);

}  // namespace tarnel::cabinetlist
