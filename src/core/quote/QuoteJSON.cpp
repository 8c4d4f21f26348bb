/*
 * Reads single fields of Zoho Books JSON; the optional and ID readers all go through `text()`, so
 * a missing value and a blank one are treated alike.
 */
#include "core/quote/QuoteJSON.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"

namespace tarnel::QuoteJSON {

std::string text(const Json* value)
{
    const auto read = JSONValue::string(value);
    return read ? text::trimmed(*read) : std::string();
}

std::optional<std::string> optionalText(const Json* value)
{
    auto read = text(value);
    if (read.empty()) return std::nullopt;
    return read;
}

bool isBooksID(std::string_view candidate) { return text::isNumberText(candidate); }

std::string requiredID(const Json* value, std::string_view subject)
{
    auto id = text(value);
    if (!isBooksID(id)) throw TarnelError("Zoho returned " + std::string(subject) + " without a valid ID.");
    return id;
}

// An invalid ID is dropped without an error, unlike in `requiredID`: "12a" gives nothing, just as
// a missing key does.
std::optional<std::string> optionalID(const Json* value)
{
    auto id = text(value);
    if (!isBooksID(id)) return std::nullopt;
    return id;
}

}  // namespace tarnel::QuoteJSON
