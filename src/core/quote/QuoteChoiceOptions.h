#pragma once

#include "core/quote/BooksQuoteRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One entry of a menu over synced Books choices: the value chosen and the title shown.
struct ChoiceOption {
    std::string value;
    std::string title;

    friend bool operator==(const ChoiceOption&, const ChoiceOption&) = default;
};

// The composer's menus, each starting with the empty value. A choice imported without a Books
// identifier reads "Imported: …"; a saved choice the synced list no longer holds stays in the menu,
// marked, so that what will be sent to Books is always shown and selected.
namespace choiceoptions {

std::vector<ChoiceOption> priceLists(const std::optional<BooksPriceList>& chosen,
                                     const std::vector<BooksPriceList>& available);
std::vector<ChoiceOption> taxes(const std::optional<BooksTax>& chosen, const std::vector<BooksTax>& synced);
std::vector<ChoiceOption> taxExemptions(const std::optional<BooksTaxExemption>& chosen,
                                        const std::vector<BooksTaxExemption>& synced);
std::vector<ChoiceOption> locations(const std::optional<BooksLocation>& chosen,
                                    const std::vector<BooksLocation>& active);

// The saved default tax of new quotes that means no saved choice: the automatic one.
inline constexpr const char* automaticDefaultTax = "automatic";
// The settings' default tax menu: the automatic choice, no tax, the synced taxes, and last a saved
// tax the list no longer holds. `saved` is "automatic", empty (no tax) or a tax's identifier.
std::vector<ChoiceOption> defaultTaxes(const std::string& saved, const std::vector<BooksTax>& synced);
// The settings' default location menu: the automatic choice (empty), the active locations, and
// last a saved location the list no longer holds.
std::vector<ChoiceOption> defaultLocations(const std::string& saved, const std::vector<BooksLocation>& active);
// The automatic default tax finds no tax: said once the choices were read, and only while the
// saved choice is the automatic one.
bool automaticTaxUnmatched(bool synced, const std::string& saved, const std::vector<BooksTax>& taxes);

}  // namespace choiceoptions

}  // namespace tarnel
