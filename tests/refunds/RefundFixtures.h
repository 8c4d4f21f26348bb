#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/refunds/SquareRefund.h"

#include <string>

namespace tarnel::testing {

// An exact decimal from its text.
Decimal dec(const char* text);

// A card tender of `amount` with the given status.
SquareRefund::Tender cardTender(const std::string& paymentID, const char* amount, const std::string& status = "COMPLETED");

// A record as the server sends one: a card refund of 25.00 on invoice I1, with one line.
Json serverRefund();

}  // namespace tarnel::testing
