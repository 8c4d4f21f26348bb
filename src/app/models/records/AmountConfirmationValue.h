#pragma once

#include "core/records/RecordAmountConfirmation.h"

#include <QVariantMap>

#include <string_view>

namespace tarnel {

// An amount confirmation as the confirmation panel draws it: "rows" (each "label", "old" and "new"
// text, with "New" and "Removed" for an amount that is not there) and "oldTotal" and "newTotal",
// every amount in `currency` with two places.
QVariantMap amountConfirmationValue(const RecordAmountConfirmation& confirmation, std::string_view currency);

}  // namespace tarnel
