#pragma once

#include "core/common/Date.h"
#include "core/shopify/ShopifyOrder.h"

namespace tarnel::ShopifyOrderDemo {

// Three made-up orders dated back from `now`: waiting for Zoho, in review, in Books.
ShopifyOrderPage page(Date now);

}  // namespace tarnel::ShopifyOrderDemo
