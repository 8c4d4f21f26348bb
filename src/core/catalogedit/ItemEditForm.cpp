/*
 * Holds the item editor's texts and turns them into an ItemInput, always measured against the
 * ItemView they were loaded from. The form keeps no copy of that view, so callers pass the same
 * one to each method. Texts are compared trimmed and rates as numbers, so retyping an equal value
 * is no change. The change checks, input() and problems() read the rate fields through the same
 * number parser and so agree on what is readable.
 */
#include "core/catalogedit/ItemEditForm.h"

#include "core/catalogedit/ItemView.h"
#include "core/common/Text.h"
#include "core/records/EditMoney.h"
#include "core/records/RecordEditLine.h"

namespace tarnel {

namespace {

bool itemTextChanged(std::string_view typed, std::string_view loaded) { return text::trimmed(typed) != text::trimmed(loaded); }

// Returns the loaded text with its own surrounding spaces when only those differ: typed "Bolt"
// against loaded "Bolt " sends "Bolt ".
std::string keptItemText(std::string_view typed, const std::string& loaded)
{
    std::string trimmed = text::trimmed(typed);
    return trimmed == text::trimmed(loaded) ? loaded : trimmed;
}

// The typed amount, or the loaded one when they are equal, so a value with more places survives.
Decimal keptAmount(const Decimal& typed, const Decimal& loaded)
{
    return typed == loaded ? loaded : EditMoney::cents(typed);
}

}  // namespace

// An absent purchase rate leaves its field empty; the other methods then ignore that field.
ItemEditForm::ItemEditForm(const ItemView& view)
    : name(view.name), sku(view.sku), description(view.description), rate(EditMoney::text(view.rate)),
      purchaseRate(view.purchaseRate ? EditMoney::text(*view.purchaseRate) : std::string())
{
}

bool ItemEditForm::nameChanged(const ItemView& view) const { return itemTextChanged(name, view.name); }
bool ItemEditForm::skuChanged(const ItemView& view) const { return itemTextChanged(sku, view.sku); }
bool ItemEditForm::descriptionChanged(const ItemView& view) const
{
    return itemTextChanged(description, view.description);
}

bool ItemEditForm::rateChanged(const ItemView& view) const
{
    const auto typed = RecordEditLine::number(rate);
    // Unreadable text counts as a change, so hasChanges() reports it even though input() gives
    // nothing.
    return !typed || *typed != view.rate;
}

bool ItemEditForm::purchaseRateChanged(const ItemView& view) const
{
    // Without a loaded purchase rate there is nothing to compare, and input() sends none either,
    // whatever the field holds.
    if (!view.purchaseRate) return false;
    const auto typed = RecordEditLine::number(purchaseRate);
    return !typed || *typed != *view.purchaseRate;
}

bool ItemEditForm::hasChanges(const ItemView& view) const
{
    return nameChanged(view) || skuChanged(view) || descriptionChanged(view) || rateChanged(view) ||
           purchaseRateChanged(view);
}

std::optional<ItemInput> ItemEditForm::input(const ItemView& view) const
{
    const auto typedRate = RecordEditLine::number(rate);
    if (!typedRate) return std::nullopt;
    std::optional<Decimal> sentPurchase;
    if (view.purchaseRate) {
        const auto typed = RecordEditLine::number(purchaseRate);
        if (!typed) return std::nullopt;
        sentPurchase = keptAmount(*typed, *view.purchaseRate);
    }
    return ItemInput{keptItemText(name, view.name), keptItemText(sku, view.sku),
                     keptItemText(description, view.description), keptAmount(*typedRate, view.rate), sentPurchase};
}

std::vector<std::string> ItemEditForm::problems(const ItemView& view) const
{
    std::vector<std::string> found;
    if (!RecordEditLine::number(rate)) found.emplace_back("Enter the rate as a number.");
    if (view.purchaseRate && !RecordEditLine::number(purchaseRate))
        found.emplace_back("Enter the purchase rate as a number.");
    // Past this point both rates are readable, so input() has a value; the limits of ItemInput are
    // therefore reported only once the numbers parse.
    if (!found.empty()) return found;
    if (const auto sent = input(view)) return sent->problems();
    return found;
}

}  // namespace tarnel
