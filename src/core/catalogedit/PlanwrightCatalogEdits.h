#pragma once

#include "core/catalogedit/CatalogItemKind.h"
#include "core/catalogedit/ItemInput.h"
#include "core/catalogedit/ItemView.h"
#include "core/catalogedit/PackageInput.h"
#include "core/catalogedit/PackageView.h"

#include <exception>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// Reading Inventory items and packages for editing and saving them once, through the Planwright.
namespace PlanwrightCatalogEdits {

inline constexpr std::string_view itemsPath = "/api/tarnel/items";
inline constexpr std::string_view packagesPath = "/api/tarnel/packages";

// The answer must be the item of that identifier and kind.
ItemView itemForEditing(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                        CatalogItemKind kind, std::stop_token stop = {});
// Checked locally first; sent once, never again. An outcome that can't be known is
// RecordEditError::uncertain, a conflict RecordEditError::changedElsewhere.
ItemView saveItem(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                  CatalogItemKind kind, const std::optional<std::string>& version, const ItemInput& input,
                  std::stop_token stop = {});
PackageView packageForEditing(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                              std::stop_token stop = {});
PackageView savePackage(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                        const std::optional<std::string>& version, const PackageInput& input,
                        std::stop_token stop = {});

// The error to show for a failed item or package request: a missing endpoint and a bare 404 in
// the words of the record; anything else as it is.
std::exception_ptr catalogError(std::exception_ptr failure, std::string_view plural, std::string_view noun);

}  // namespace PlanwrightCatalogEdits

}  // namespace tarnel
