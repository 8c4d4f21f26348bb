#pragma once

#include "core/common/Decimal.h"
#include "core/quote/BooksQuoteRecords.h"
#include "core/quote/PriceListRateLine.h"

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

namespace tarnel {

class PlanwrightClient;

// The Books price lists of an organization and their rates, worked out by the Planwright server.
namespace PlanwrightPriceListEndpoints {

// The most lines one rates request carries.
inline constexpr std::size_t rateBatch = 150;

std::vector<BooksPriceList> priceLists(PlanwrightClient& client, std::string_view organizationID,
                                       std::stop_token stop = {});

// One rate per line, in order; none where the price list has no rate. Batches go one at a time.
std::vector<std::optional<Decimal>> priceListRates(PlanwrightClient& client, std::string_view organizationID,
                                                   std::string_view priceListID,
                                                   const std::vector<PriceListRateLine>& lines,
                                                   std::stop_token stop = {});

}  // namespace PlanwrightPriceListEndpoints

}  // namespace tarnel
