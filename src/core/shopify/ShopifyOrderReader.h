#pragma once

#include "core/shopify/ShopifyOrder.h"

#include <optional>
#include <string>

namespace tarnel::ShopifyOrderReader {

// The orders answer read straight from its text into the page, without building the whole
// document first: a page of 200 orders is read several times faster so. It reads only answers in
// which every order is readable and every member has the type the strict readers take; on
// anything else (a number where a text is asked, a repeated key, an unreadable order, no JSON) it
// gives nothing, and the answer is read the full way, which decides. `body` gets room for the
// parser's padding.
std::optional<ShopifyOrderPage> page(std::string& body);

}  // namespace tarnel::ShopifyOrderReader
