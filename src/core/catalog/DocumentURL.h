#pragma once

#include "core/catalog/ZohoRegion.h"
#include "core/documents/DocumentRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The record's page in the region's Zoho Books or Inventory web application, whichever holds its
// kind; nothing unless the organization and record identifiers are both non-empty ASCII digits.
std::optional<std::string> documentURL(ZohoRegion region, std::string_view organizationID,
                                       const DocumentRecord& record);

}  // namespace tarnel
