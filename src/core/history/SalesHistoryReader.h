#pragma once

#include "core/common/Json.h"
#include "core/history/SalesHistoryEntry.h"

#include <optional>
#include <string>

// The history's answer read into its page: straight from its text, or from its parsed document.
namespace tarnel::SalesHistoryReader {

// The page read straight from the answer's text, several times faster than through the whole
// document. It reads exactly what `pageOf` reads and gives nothing for everything else (an
// unreadable page, a repeated key, text that is no JSON object), so that `pageOf` decides, with
// its own error. `body` gets room for the parser's padding.
std::optional<SalesHistoryPage> page(std::string& body);

// The page of a parsed answer; throws SalesHistory's unreadable error.
SalesHistoryPage pageOf(const Json& answer);

}  // namespace tarnel::SalesHistoryReader
