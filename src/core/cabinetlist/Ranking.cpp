/*
 * Orders catalog groups so that the likeliest match comes first, and cuts them to the list's
 * product line where that leaves something. A group's sort keys are worked out once, before
 * sorting, from its line, its height and its family. The height is found by looking up which of
 * the group's numbers plays that role in its family, then read as a decimal.
 */
#include "core/cabinetlist/Ranking.h"

#include "core/cabinetlist/FamilyTables.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace tarnel::cabinetlist {

namespace {

// Lower sorts earlier. Families outside wallFamilies all get 0, so height doesn't separate them.
double heightRank(const Group& group)
{
    if (!wallFamilies().contains(group.family)) return 0;
    const std::optional<std::string> height = heightOf(group);
    if (height == "36") return 0;
    if (height == "30") return 1;
    if (height == "42") return 2;
    const double value = height ? numberValue(*height).value_or(0) : 0;
    // Other heights follow the three usual ones from low to high: 24 gives 3.024. A missing or
    // unreadable height gives 3.
    return 3 + value / 1000;
}

int usualRank(const Group& group) { return group.family == "CM" && !group.dims.empty() && group.dims[0] == "4" ? 0 : 1; }

}  // namespace

std::optional<double> numberValue(const std::string& text)
{
    // On an empty text strtod stops at the closing null, which the end check below would accept as
    // 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == nullptr || *end != '\0') return std::nullopt;
    return value;
}

std::optional<std::string> heightOf(const Group& group)
{
    const std::vector<Role>& roles = rolesOf(group.family);
    const auto position = std::find(roles.begin(), roles.end(), Role::height);
    if (position == roles.end()) return std::nullopt;
    const auto index = static_cast<std::size_t>(position - roles.begin());
    if (index >= group.dims.size()) return std::nullopt;
    return group.dims[index];
}

std::vector<const Group*> preferLine(const std::vector<const Group*>& groups, const std::optional<std::string>& line)
{
    if (!line) return groups;
    std::set<std::string> lines;
    for (const Group* group : groups) lines.insert(group->line);
    // A single shared line is kept even when it isn't the list's, as there is nothing to choose
    // between.
    if (lines.size() <= 1) return groups;
    std::vector<const Group*> kept;
    for (const Group* group : groups) {
        if (group->line == *line || group->line.empty()) kept.push_back(group);
    }
    return kept.empty() ? groups : kept;
}

std::vector<const Group*> rank(std::vector<const Group*> groups, const Context& context)
{
    struct Ranked {
        const Group* group;
        bool inLine;
        double height;
        int usual;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(groups.size());
    for (const Group* group : groups) {
        ranked.push_back({group, context.line && group->line == *context.line, heightRank(*group), usualRank(*group)});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.inLine != b.inLine) return a.inLine;
        if (a.height != b.height) return a.height < b.height;
        if (a.usual != b.usual) return a.usual < b.usual;
        return a.group->order < b.group->order;
    });
    for (std::size_t index = 0; index < ranked.size(); ++index) groups[index] = ranked[index].group;
    return groups;
}

}  // namespace tarnel::cabinetlist
