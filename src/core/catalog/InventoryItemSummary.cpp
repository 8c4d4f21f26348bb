// The plain-text summary of an item that the application puts on the pasteboard.
#include "core/catalog/InventoryItem.h"

#include "core/common/Format.h"
#include "core/common/Text.h"

#include <array>
#include <cmath>
#include <ctime>

namespace tarnel {

namespace {

constexpr std::string_view notProvided = "Not provided";

// An absent value becomes words rather than a zero, so a figure that is not known cannot be
// mistaken for empty stock.
std::string quantityText(const std::optional<Decimal>& value)
{
    return value ? Format::quantity(*value) : std::string(notProvided);
}

// ISO 8601 internet date and time in UTC: 2026-03-05T14:07:09Z.
std::string internetDateTime(Date date)
{
    // Floored rather than cast directly, since a cast drops the fraction toward zero: half a
    // second before 1970 is -0.5, which has to give -1 (23:59:59 of the day before), not 0.
    const auto seconds = static_cast<std::time_t>(std::floor(date.unixSeconds()));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::array<char, 32> buffer{};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(buffer.data(), length);
}

}  // namespace

// `forSale` has two levels: without the outer value the item's own figure on the basis is used,
// while an outer value holding nothing means that the caller found no figure, and prints "Not
// provided". `unassembled` only adds its SKU to the note; its stock is not added here, so a
// combined figure has to come in through `forSale`.
std::string InventoryItem::copySummary(std::string_view currency, int precision, StockBasis basis,
                                       const std::optional<std::optional<Decimal>>& forSale,
                                       const InventoryItem* unassembled) const
{
    const std::string basisWord = text::lowercased(title(basis));
    const std::string figure = quantityText(forSale ? *forSale : available(basis));
    const std::string note = unassembled != nullptr ? ", with " + unassembled->sku : std::string();

    std::string summary = name;
    summary += "\nSKU: " + sku;
    summary += "\nSelling price: " + Format::price(rate, currency, precision);
    summary += "\nAvailable for sale (" + basisWord + note + "): " + figure + " " + unit;
    summary += "\n" + invoiceDescription;

    if (kind == ItemKind::composite) {
        summary += "\nComponent inventory (" + basisWord + "):";
        const std::string label = text::lowercased(typeLabel());
        // An absent list is not the same as an empty one: absent asks for a refresh, empty falls
        // through the loop to "No inventory-tracked components."
        if (!components) {
            summary += "\nNot provided. Refresh this " + label + " to check its components.";
        } else {
            bool listed = false;
            std::vector<std::string> unconfirmed;
            for (const InventoryComponent& component : *components) {
                const InventoryItem& part = component.item;
                // `tracksInventory` has three states. Unset parts are gathered by name for one
                // line at the end, and the test has to come before the value is read below.
                if (!part.tracksInventory) {
                    unconfirmed.push_back(part.name);
                    continue;
                }
                // Parts known not to track inventory are left out without a word and do not count
                // as listed.
                if (!*part.tracksInventory) continue;
                listed = true;
                summary += "\n" + part.name;
                if (!part.sku.empty()) summary += " (" + part.sku + ")";
                summary += " — Required per " + label + ": " + quantityText(component.quantity) + " " + part.unit;
                summary += "; Available for sale: ";
                // An error in reading the part's stock wins over whatever figure the part still
                // holds.
                summary +=
                    component.stockError ? std::string("Unable to refresh") : quantityText(part.available(basis));
                summary += " " + part.unit;
            }
            // With unconfirmed parts the "No inventory-tracked components" line is withheld even
            // if nothing was listed, because one of them may turn out to be tracked.
            if (!unconfirmed.empty()) {
                summary += "\nInventory tracking not confirmed: ";
                for (std::size_t index = 0; index < unconfirmed.size(); ++index) {
                    if (index > 0) summary += ", ";
                    summary += unconfirmed[index];
                }
            } else if (!listed) {
                summary += "\nNo inventory-tracked components.";
            }
        }
    }

    summary += "\nChecked: " + internetDateTime(readAt(basis));
    return summary;
}

}  // namespace tarnel
