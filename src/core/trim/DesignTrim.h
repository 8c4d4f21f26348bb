#pragma once

#include "core/common/Json.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The trim pieces of a design: toe kick and each moulding role.
enum class TrimRole { toeKick, crown, lightRail, shoe, base, corner, scribe };

inline constexpr std::array<TrimRole, 7> allTrimRoles = {TrimRole::toeKick, TrimRole::crown,  TrimRole::lightRail,
                                                         TrimRole::shoe,    TrimRole::base,   TrimRole::corner,
                                                         TrimRole::scribe};

std::string rawValue(TrimRole role);
std::optional<TrimRole> trimRoleFromRaw(std::string_view raw);
// The role as the trim sheet names it ("Toe kick", "Base molding").
std::string trimRoleName(TrimRole role);

// The Planwright's exact trim count of one design, in its keyed form.
struct DesignTrim {
    static constexpr std::size_t maxLines = 200;

    static constexpr std::size_t maxCuts = 2000;
    static constexpr std::size_t maxNotes = 20;

    // Lengths in inches.
    struct Line {
        TrimRole role = TrimRole::toeKick;
        std::string sku;
        std::string name;
        double stockLength = 0;
        double installedLength = 0;
        std::vector<double> cuts;
        std::int64_t quantity = 0;

        friend bool operator==(const Line&, const Line&) = default;
    };

    std::string designID;
    std::string designName;
    double wastePercent = 10;
    std::vector<Line> lines;
    std::vector<std::string> notes;

    friend bool operator==(const DesignTrim&, const DesignTrim&) = default;

    // The trim answer of the design `designID`; nothing when it is about another design or a line
    // is missing a member or holds one out of range. Lines of unknown roles are skipped.
    static std::optional<DesignTrim> read(const Json& json, std::string_view designID);
};

}  // namespace tarnel
