#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <array>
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

// The Planwright's exact trim count of one design, in its keyed form.
struct DesignTrim {
    static constexpr std::size_t maxLines = 200;

    struct Line {
        TrimRole role = TrimRole::toeKick;
        std::string sku;
        std::string name;
        Decimal stockLength;
        Decimal installedLength;
        Decimal cuts;
        Decimal quantity;

        friend bool operator==(const Line&, const Line&) = default;
    };

    std::string designID;
    std::string designName;
    Decimal wastePercent;
    std::vector<Line> lines;
    std::vector<std::string> notes;

    friend bool operator==(const DesignTrim&, const DesignTrim&) = default;

    // The trim answer of the design `designID`; nothing when it is about another design or any
    // member is missing or of the wrong form.
    static std::optional<DesignTrim> read(const Json& json, std::string_view designID);
};

}  // namespace tarnel
