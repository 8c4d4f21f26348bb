#pragma once

#include <QString>

#include <string>
#include <vector>

namespace tarnel::EditSheetText {

// The parts that are not empty, joined with " · ".
QString subtitle(const std::vector<std::string>& parts);
// A Zoho status as a sheet's subtitle shows it: "not_shipped" → "Not Shipped"; empty stays empty.
std::string status(const std::string& status);

}  // namespace tarnel::EditSheetText
