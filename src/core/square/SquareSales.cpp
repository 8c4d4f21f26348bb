/*
 * Answers whether a review reason is acceptable, whether an action may be taken on an item, and
 * which sales to offer for a balance. The functions keep no state and leave their arguments
 * unchanged.
 */
#include "core/square/SquareSales.h"

#include "core/common/Text.h"

#include <algorithm>

namespace tarnel::SquareSales {

bool isReason(std::string_view text)
{
    // Outer spaces do not count: " ab " measures 2 and is refused.
    const std::size_t length = text::utf16Length(text::trimmed(text));
    return length >= 3 && length <= reasonMax;
}

bool allowed(const SquareReviewPage& page, const SquareReviewItem& item, SquareReviewAction action)
{
    if (std::find(item.actions.begin(), item.actions.end(), action) == item.actions.end()) return false;
    if (!item.isOpen()) return false;
    // The two rights are separate; neither stands in for the other.
    return isRecovery(action) ? page.canRecover : page.canResolve;
}

std::vector<SquareSale> salesFor(const std::vector<SquareSale>& sales, std::optional<std::int64_t> balanceMinor,
                                 const std::optional<std::string>& currency)
{
    std::vector<SquareSale> candidates;
    for (const SquareSale& sale : sales)
        if (!sale.claim && !sale.review) candidates.push_back(sale);
    if (balanceMinor) {
        // Stable, so each group keeps its order: for a balance of 500, amounts 300, 500, 700
        // become 500, 300, 700.
        std::stable_partition(candidates.begin(), candidates.end(), [&](const SquareSale& sale) {
            return settlesExactly(sale, balanceMinor, currency);
        });
    }
    return candidates;
}

bool settlesExactly(const SquareSale& sale, std::optional<std::int64_t> balanceMinor,
                    const std::optional<std::string>& currency)
{
    // Without a currency the amount alone decides; without a balance nothing settles.
    return balanceMinor && sale.amount == *balanceMinor && (!currency || sale.currency == *currency);
}

}  // namespace tarnel::SquareSales
