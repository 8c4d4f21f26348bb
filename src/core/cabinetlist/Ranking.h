#pragma once

#include "core/cabinetlist/Reading.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel::cabinetlist {

// The groups of the list's line (or of no line) when the groups span several lines; never empty
// for a non-empty input.
std::vector<const Group*> preferLine(const std::vector<const Group*>& groups, const std::optional<std::string>& line);

// Best first: the list's line, the usual wall heights, the usual crown, catalog order.
std::vector<const Group*> rank(std::vector<const Group*> groups, const Context& context);

// The SKU number that gives the group's height, by its family's roles.
std::optional<std::string> heightOf(const Group& group);

// Cut the groups by hinge hand and name words; never to none.
std::vector<const Group*> narrow(const std::vector<const Group*>& groups, const std::vector<std::string>& words,
                                 const Catalog& catalog);

// Wall cabinets of a special depth set aside when no depth was stated.
std::vector<const Group*> standardDepth(const std::vector<const Group*>& groups, bool depthStated);

// The groups of the stated width or, failing that, of the nearest smaller and larger widths.
std::vector<const Group*> nearestSizes(const std::vector<const Group*>& groups, const std::string& width,
                                       const Context& context);

std::string missingNote(const std::vector<const Group*>& groups, const std::string& width, const std::string& where);

// A number text read as a decimal, when it is one.
std::optional<double> numberValue(const std::string& text);

}  // namespace tarnel::cabinetlist
