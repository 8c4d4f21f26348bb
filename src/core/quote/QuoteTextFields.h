#pragma once

#include "core/common/Decimal.h"
#include "core/quote/QuoteTextImport.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The field readers that the current and the legacy copy-text readers share. Each refusal throws
// TarnelError with "Unable to import quote. " and the sentence.
namespace tarnel::quotetext {

[[noreturn]] void refuse(const std::string& sentence);

// The trimmed rest of a line after `prefix`; refused when the line lacks the prefix or a value.
std::string value(std::string_view line, std::string_view prefix);
// A plain number of zero or greater (a sign and an exponent allowed); refused otherwise.
Decimal decimal(std::string_view text, const std::string& field);

// A layout's money reader: the amount, or nothing for an allowed "Not provided".
using MoneyReader = std::function<std::optional<Decimal>(std::string_view text, const std::string& field,
                                                         bool allowsMissing)>;
// The tax line: a tax by name and percentage, an exemption by code, or a tax of zero.
void readTax(std::string_view line, QuoteTextImport& import, const MoneyReader& money);

// A new line of an imported quote, under a new "import-" identity.
QuoteDraftLine importedLine(std::string name, std::string sku, std::string unit, Decimal quantity,
                            std::optional<Decimal> rate, std::string description);

// How many ASCII digits stand in `text` from `at`.
std::size_t digitRun(std::string_view text, std::size_t at);

bool beginsWithWhitespace(std::string_view line);

// Whether a line (no-break spaces made spaces, trimmed) is shaped like a legacy item line.
bool isLegacyItemLine(std::string_view line);
// The legacy layout, read by position.
void readLegacy(const std::vector<std::string>& lines, QuoteTextImport& import);

}  // namespace tarnel::quotetext
