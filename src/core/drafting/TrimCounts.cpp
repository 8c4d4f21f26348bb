/*
 * Works out board counts for trim from a list of SKUs and quantities. The estimate is made once,
 * when the counter is created; each call then finds the SKU's role, takes that role's estimate and
 * plans boards for its lengths.
 */
#include "core/drafting/TrimCounts.h"

#include "core/drafting/DraftText.h"
#include "core/trim/TrimEstimator.h"
#include "core/trim/TrimStock.h"

#include <cctype>

namespace tarnel::drafting {

bool countsTrim(std::string_view sku)
{
    auto role = trimRoleOf(sku);
    // Only the role varies in this blank estimate, so no cabinets are needed to ask.
    return role && TrimEstimate{*role, 0, {}, 0, 0}.isEstimated();
}

TrimCounter trimCounter(const std::vector<std::pair<std::string, Decimal>>& lines)
{
    auto estimates = TrimEstimator::estimate(lines);
    // The estimates move into the function, which can therefore outlive `lines`.
    return [estimates = std::move(estimates)](const std::string& sku) -> std::optional<TrimCount> {
        auto role = trimRoleOf(sku);
        if (!role) {
            return std::nullopt;
        }
        auto found = estimates.find(*role);
        if (found == estimates.end() || !found->second.isEstimated()) {
            return std::nullopt;
        }
        const auto plan = TrimStock::plan(found->second.lengths());
        if (plan.quantity < 1 || plan.quantity > 999) {
            return std::nullopt;
        }
        std::string basis = found->second.basis();
        // The basis continues a sentence after trimNoteStart. The cast matters because tolower is
        // undefined for negative chars.
        if (!basis.empty()) {
            basis[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(basis[0])));
        }
        return TrimCount{Decimal(plan.quantity),
                         std::string(trimNoteStart) + basis + " · " + TrimStock::feet(plan.installedLength)};
    };
}

}  // namespace tarnel::drafting
