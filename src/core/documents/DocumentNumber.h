#pragma once

#include "core/documents/DocumentKind.h"
#include "core/documents/SearchMode.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// Upper-case document number prefixes per kind ("INV" for invoices).
using DocumentPrefixes = std::map<DocumentKind, std::set<std::string>>;

// A typed text with the shape of a document number (a short letter prefix, a dash, digits), and
// the document modes where such a number may be found.
namespace DocumentNumber {

// The usual prefixes of each kind; payments received have none.
const DocumentPrefixes& defaultPrefixes();

// The prefix of a text shaped like "inv-00012" (trimmed; 1 to 6 ASCII letters, "-" or "–", then
// ASCII digits only), in upper case; nothing for any other text.
std::optional<std::string> prefix(std::string_view text);

// The prefixes of those texts that have one.
std::set<std::string> prefixes(const std::vector<std::string>& numbers);

// The document modes other than `excluding` whose prefixes hold the text's prefix, in mode order.
// A kind's learned prefixes, when it has any, replace its defaults.
std::vector<SearchMode> modes(std::string_view text, const DocumentPrefixes& learned, SearchMode excluding);

}  // namespace DocumentNumber

}  // namespace tarnel
