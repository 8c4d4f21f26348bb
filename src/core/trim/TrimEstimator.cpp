/*
 * Estimates how much trim a list of SKUs and quantities needs, role by role. Each SKU is split
 * into a family and sizes, and the family decides what is added to each role: front length,
 * separate pieces and open ends. The list is gone through once for the tall height before anything
 * is added, because tall end panels depend on it. The finished estimates then give their lengths,
 * total and a sentence explaining where the figures come from.
 */
#include "core/trim/TrimEstimator.h"

#include "core/cabinetlist/CabinetList.h"
#include "core/trim/TrimStock.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace tarnel {

namespace {

constexpr double toeKickThickness = 0.1875;
constexpr double toeHeight = 4;

// The noun brings its own leading space: 1 with " cabinet" gives "1 cabinet", and 2 gives "2
// cabinets".
std::string countOf(std::int64_t count, const char* noun)
{
    return std::to_string(count) + noun + (count == 1 ? "" : "s");
}

// The estimates being built, one per role.
class TrimTally {
public:
    // Holds a reference, so the map must outlive the tally.
    explicit TrimTally(std::map<TrimRole, TrimEstimate>& roles) : roles_(roles) {}

    void front(TrimRole role, double length, std::int64_t count)
    {
        // An item without a usable length adds neither length nor cabinets, which keeps it out of
        // the count shown in the basis. Three items of 30 add 90 and 3 cabinets.
        if (length > 0) {
            roles_[role].front += static_cast<double>(count) * length;
            roles_[role].cabinets += count;
        }
    }
    void extend(TrimRole role, double length, std::int64_t count)
    {
        // Adds to the front length without counting a cabinet, for the small extras that go with
        // an end panel's pieces.
        roles_[role].front += static_cast<double>(count) * length;
    }
    void piece(TrimRole role, double length, std::int64_t count)
    {
        if (length > 0) {
            // One entry per unit, kept apart from the front total because each is listed as its
            // own length.
            roles_[role].pieces.insert(roles_[role].pieces.end(), static_cast<std::size_t>(count), TrimStock::round(length));
        }
    }
    void openEnd(std::initializer_list<TrimRole> roles, std::int64_t count)
    {
        for (const TrimRole role : roles) {
            roles_[role].openEnds += count;
        }
    }

private:
    std::map<TrimRole, TrimEstimate>& roles_;
};

// One accepted line: the decoded SKU and its whole quantity. The code below reads the first size
// as w and the second as h.
struct EstimatedItem {
    std::string family;
    std::vector<double> sizes;
    std::int64_t count = 0;
};

void addItem(TrimTally& tally, const EstimatedItem& item, double tallHeight)
{
    static const std::unordered_set<std::string> bases{"B", "DB", "SB", "FSB", "MDB", "V", "VSD", "PB", "BF"};
    static const double root2 = std::sqrt(2.0);
    const std::string& family = item.family;
    // Missing sizes become 0, which the tally's length test or the conditions below then leave
    // out.
    const double w = item.sizes.empty() ? 0 : item.sizes[0];
    const double h = item.sizes.size() < 2 ? 0 : item.sizes[1];
    const std::int64_t n = item.count;
    using R = TrimRole;
    if (bases.count(family) > 0) {
        tally.front(R::toeKick, w, n);
        tally.front(R::shoe, w, n);
    } else if (family == "OVD" || family == "P") {
        tally.front(R::toeKick, w, n);
        tally.front(R::shoe, w, n);
        tally.front(R::crown, w, n);
    } else if (family == "LS" && w > 24) {
        // A w of 36 gives 12 + 12 + 6 = 30 of shoe, and 30.1875 of toe kick. At 24 or less no
        // branch matches and the item adds nothing.
        const double run = (w - 24) + (w - 24) + 6;
        tally.front(R::toeKick, run + toeKickThickness, n);
        tally.front(R::shoe, run, n);
    } else if (family == "BBC" && w > 24) {
        tally.front(R::toeKick, w - 24, n);
        tally.front(R::shoe, (w - 24) + 6, n);
    } else if (family == "SBA" && w > 24) {
        // The diagonal of the part beyond 24, plus a fixed allowance: a w of 42 gives about 25.456
        // + 6 = 31.456 of toe kick.
        tally.front(R::toeKick, root2 * (w - 24) + 6, n);
        tally.front(R::shoe, root2 * (w - 24) + 4.971, n);
    } else if (family == "BEA") {
        // The lengths for this family and the next two are fixed, whatever sizes the SKU carries.
        tally.front(R::toeKick, 16.971, n);
        tally.front(R::shoe, 26.796, n);
        tally.openEnd({R::base}, n);
        tally.piece(R::base, 7.757, n);
    } else if (family == "BEC") {
        tally.front(R::toeKick, 31.768, n);
        tally.front(R::shoe, 32.735, n);
    } else if (family == "BES") {
        tally.front(R::shoe, 24.757, n);
        tally.openEnd({R::base}, n);
        tally.piece(R::base, 15, n);
    } else if (family == "W" || family == "WMC" || family == "WRC") {
        tally.front(R::crown, w, n);
        // An SKU without a second size has an h of 0, so it gets crown but no light rail.
        if (h > 24) {
            tally.front(R::lightRail, w, n);
        }
    } else if (family == "WEOS") {
        tally.front(R::crown, 12, n);
        // Both lengths are fixed at 12; the first size just decides whether light rail is added.
        if (w > 24) {
            tally.front(R::lightRail, 12, n);
        }
    } else if (family == "PW") {
        tally.front(R::crown, w, n);
    } else if (family == "WF") {
        tally.front(R::crown, w, n);
        // An h of 42 still takes light rail, while 24 or 48 does not.
        if (h > 24 && h <= 42) {
            tally.front(R::lightRail, w, n);
        }
    } else if (family == "WDC" && w > 12) {
        // Diagonal again, here of the part beyond 12: a w of 24 gives about 16.97.
        tally.front(R::crown, root2 * (w - 12), n);
        tally.front(R::lightRail, root2 * (w - 12), n);
    } else if (family == "WBC" && w > 12) {
        tally.front(R::crown, w - 12, n);
        tally.front(R::lightRail, w - 12, n);
    } else if (family == "WEC") {
        tally.front(R::crown, 19.288, n);
        tally.front(R::lightRail, 21.128, n);
    } else if (family == "BEP") {
        tally.openEnd({R::shoe, R::base, R::corner}, n);
        tally.piece(R::base, 24, n);
        tally.piece(R::shoe, 24, n);
        tally.extend(R::shoe, 0.5, n);
        tally.piece(R::corner, 30.5, n);
    } else if (family == "SP" && item.sizes.size() >= 2 && h > 40) {
        // This test must come before the next SP branch, which accepts two sizes of any height and
        // would take the tall panels too.
        tally.openEnd({R::crown, R::shoe, R::base, R::corner}, n);
        tally.piece(R::crown, w + 0.75, n);
        tally.extend(R::crown, 1, n);
        tally.piece(R::shoe, w, n);
        tally.extend(R::shoe, 0.25, n);
        tally.piece(R::base, w, n);
        // The corner runs from above the toe space to the tall height, so the default of 84 gives
        // 80.
        tally.piece(R::corner, tallHeight - toeHeight, n);
    } else if (family == "SP" && item.sizes.size() >= 2) {
        tally.openEnd({R::shoe, R::base, R::corner}, n);
        tally.piece(R::base, w, n);
        tally.piece(R::shoe, w, n);
        tally.extend(R::shoe, 0.2, n);
        tally.piece(R::corner, 30.5, n);
    } else if (family == "WEP" && h > 0) {
        tally.openEnd({R::crown, R::lightRail, R::corner}, n);
        tally.piece(R::crown, 12.75, n);
        tally.extend(R::crown, 0.95, n);
        tally.piece(R::lightRail, 14.25, n);
        tally.extend(R::lightRail, 2.45, n);
        tally.piece(R::corner, h, n);
    }
}

}  // namespace

std::optional<TrimRole> trimRoleOf(std::string_view sku)
{
    static const std::unordered_map<std::string, TrimRole> families{
        {"TK", TrimRole::toeKick},    {"CM", TrimRole::crown}, {"LRM", TrimRole::lightRail},
        {"TLR", TrimRole::lightRail}, {"SHOE", TrimRole::shoe}, {"SBM", TrimRole::base},
        {"OCM", TrimRole::corner},    {"SM", TrimRole::scribe}};
    // The lookup uses the family alone, so sizes in the SKU do not matter.
    auto found = families.find(CabinetList::shape(sku).family);
    return found == families.end() ? std::nullopt : std::optional<TrimRole>(found->second);
}

std::vector<double> TrimEstimate::lengths() const
{
    std::vector<double> result;
    // All fronts of a role form one continuous length, listed before the pieces. The small
    // threshold keeps an empty front from appearing as a length.
    if (front > 0.001) {
        result.push_back(TrimStock::round(front));
    }
    result.insert(result.end(), pieces.begin(), pieces.end());
    return result;
}

double TrimEstimate::installedLength() const
{
    double total = 0;
    for (const double length : lengths()) total += length;
    // Rounds again, since adding rounded lengths can leave a floating-point remainder.
    return TrimStock::round(total);
}

std::string TrimEstimate::basis() const
{
    // Scribe is answered first, as no family adds to it and the closing sentence would mislead.
    if (role == TrimRole::scribe) {
        return "Not estimated: it follows the walls. Enter a length, or get the design's counts.";
    }
    std::string text;
    if (cabinets > 0) {
        text = "Fronts of " + countOf(cabinets, " cabinet");
    }
    if (openEnds > 0) {
        // Either part may stand alone; together they read like "Fronts of 3 cabinets, 1 open end".
        text += (text.empty() ? "" : ", ") + countOf(openEnds, " open end");
    }
    if (!text.empty()) {
        return text;
    }
    if (role == TrimRole::base || role == TrimRole::corner) {
        return "Only at open ends. Add an end panel or skin to count one, or enter a length.";
    }
    return "No cabinets on the quote take it.";
}

namespace TrimEstimator {

std::map<TrimRole, TrimEstimate> estimate(const std::vector<std::pair<std::string, Decimal>>& lines)
{
    std::map<TrimRole, TrimEstimate> roles;
    for (const TrimRole role : allTrimRoles) {
        // Seeds all the roles, so the result has an entry even for those nothing adds to. The
        // tally would create a missing entry but not set its role.
        roles[role].role = role;
    }
    std::vector<EstimatedItem> items;
    for (const auto& line : lines) {
        const double quantity = line.second.toDouble();
        // Skips quantities below 1 or not finite. The upper bound also limits how many pieces one
        // line can create, as each unit gets its own entry.
        if (!std::isfinite(quantity) || quantity < 1 || quantity >= 100000) {
            continue;
        }
        auto shape = CabinetList::shape(line.first);
        // Part units are dropped: 2.7 counts as 2.
        items.push_back({std::move(shape.family), std::move(shape.sizes), static_cast<std::int64_t>(std::floor(quantity))});
    }
    double tallHeight = 84;
    bool tallFound = false;
    for (const auto& item : items) {
        // The first OVD with two sizes replaces the default even if it is shorter, and after that
        // the tallest wins: 80 alone gives 80, and 80 with 90 gives 90.
        if (item.family == "OVD" && item.sizes.size() >= 2 && (!tallFound || item.sizes[1] > tallHeight)) {
            tallHeight = item.sizes[1];
            tallFound = true;
        }
    }
    TrimTally tally(roles);
    for (const auto& item : items) {
        addItem(tally, item, tallHeight);
    }
    for (auto& entry : roles) {
        // Rounded once after all items are added, so that rounding errors do not build up item by
        // item.
        entry.second.front = TrimStock::round(entry.second.front);
    }
    return roles;
}

}  // namespace TrimEstimator

}  // namespace tarnel
