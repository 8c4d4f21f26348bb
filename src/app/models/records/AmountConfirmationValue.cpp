/*
 * Flattens an amount confirmation into nested maps and lists that the panel can read without
 * knowing the core's types. Each change becomes one row whose two sides are worded by the same
 * rule, and the totals go through the same price format.
 */
#include "app/models/records/AmountConfirmationValue.h"

#include "app/platform/QtText.h"
#include "core/common/Format.h"

#include <QVariantList>

namespace tarnel {

QVariantMap amountConfirmationValue(const RecordAmountConfirmation& confirmation, std::string_view currency)
{
    const auto amount = [currency](const std::optional<Decimal>& value) {
        return qtText(Format::price(value, currency, 2));
    };
    // A text the change gives wins over its amount; an amount that is not there was added or removed.
    const auto side = [&amount](const std::optional<std::string>& text, const std::optional<Decimal>& value,
                                const char* missing) {
        // For example, with no old text, no old amount and a new amount of 25, the old side reads
        // "New" and the new side shows 25 as a price.
        if (text) return qtText(*text);
        return value ? amount(value) : QString::fromUtf8(missing);
    };
    QVariantList rows;
    for (const RecordAmountChange& change : confirmation.changes)
        rows.append(QVariantMap{{QStringLiteral("label"), qtText(change.label)},
                                {QStringLiteral("old"), side(change.oldText, change.old, "New")},
                                {QStringLiteral("new"), side(change.newText, change.new_, "Removed")}});
    return {{QStringLiteral("rows"), rows},
            {QStringLiteral("oldTotal"), amount(confirmation.oldTotal)},
            {QStringLiteral("newTotal"), amount(confirmation.newTotal)}};
}

}  // namespace tarnel
