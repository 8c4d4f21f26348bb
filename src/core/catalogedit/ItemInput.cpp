/*
 * Writes an item save as JSON and lists the sentences for the rules it breaks. The two operations
 * are independent: json() doesn't check anything, so problems() has to come back empty before the
 * input is sent.
 */
#include "core/catalogedit/ItemInput.h"

#include "core/common/Text.h"
#include "core/records/RecordInput.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// The checks of one required one-line text: present, within its limit, without controls.
void checkItemLine(std::vector<std::string>& found, std::string_view value, int limit, std::string_view empty,
                   std::string_view noun)
{
    const std::string trimmed = text::trimmed(value);
    // An empty text skips the length check, but the control check runs regardless, so a name that
    // is too long and holds a line break gets two sentences. Exactly 100 characters still pass.
    if (trimmed.empty())
        found.emplace_back(empty);
    else if (RecordInput::characters(trimmed) > limit)
        found.push_back(std::string(noun) + " can be at most " + std::to_string(limit) + " characters.");
    if (RecordInput::hasControls(trimmed))
        found.push_back(std::string(noun) + " can't have line breaks or control characters.");
}

// Both ends are allowed: 0 and 100,000,000 pass.
bool outsideRates(const Decimal& value) { return value < Decimal(0) || value > ItemInput::maximumRate(); }

}  // namespace

const Decimal& ItemInput::maximumRate()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const Decimal maximum(100000000);
    return maximum;
}

Json ItemInput::json() const
{
    return Json{{"name", name},
                {"sku", sku},
                {"description", description},
                {"rate", jsonNumber(rate)},
                {"purchaseRate", purchaseRate ? jsonNumber(*purchaseRate) : Json(nullptr)}};
}

std::vector<std::string> ItemInput::problems() const
{
    std::vector<std::string> found;
    checkItemLine(found, name, nameLimit, "Enter the item's name.", "Name");
    checkItemLine(found, sku, skuLimit, "Enter the item's SKU.", "SKU");
    // The description may be empty and may have line breaks; only its length, untrimmed, is
    // limited.
    if (RecordInput::characters(description) > descriptionLimit)
        found.push_back("Description can be at most " + std::to_string(descriptionLimit) + " characters.");
    if (outsideRates(rate)) found.emplace_back("Rate has to be between 0 and 100,000,000.");
    if (purchaseRate && outsideRates(*purchaseRate))
        found.emplace_back("Purchase rate has to be between 0 and 100,000,000.");
    return found;
}

}  // namespace tarnel
