/*
 * Builds the option lists of the composer's and the settings' menus from a saved choice and the
 * synced Books records. The composer's menus go through menu(), each passing its first title, the
 * mark for a missing choice and a function that titles a record. The settings menus build their
 * lists themselves: their saved value is a bare identifier with no name to show, so a missing one
 * gets a fixed text at the end.
 */
#include "core/quote/QuoteChoiceOptions.h"

#include "core/common/Format.h"

#include <algorithm>

namespace tarnel::choiceoptions {

namespace {

constexpr const char* unavailable = " (unavailable)";

// Compares identifiers alone, so a record renamed since it was saved still counts as held.
template <class Record>
bool holds(const std::vector<Record>& records, const std::string& id)
{
    return std::ranges::any_of(records, [&](const Record& record) { return record.id == id; });
}

std::string taxTitle(const BooksTax& tax)
{
    return tax.percentage ? tax.name + " · " + Format::quantity(*tax.percentage) + "%" : tax.name;
}

// The empty first option, then the saved choice the list no longer holds, then the list.
template <class Record, class Title>
std::vector<ChoiceOption> menu(std::string emptyTitle, const std::optional<Record>& chosen,
                               const std::vector<Record>& records, const std::string& missingSuffix, Title title)
{
    std::vector<ChoiceOption> options{{"", std::move(emptyTitle)}};
    // A choice with an empty identifier is skipped because the first option already has the empty
    // value. A held one is skipped too, or its value would appear twice.
    if (chosen && !chosen->id.empty() && !holds(records, chosen->id))
        options.push_back({chosen->id, title(*chosen, true) + missingSuffix});
    for (const Record& record : records) options.push_back({record.id, title(record, false)});
    return options;
}

}  // namespace

// A price list that is gone is marked as having saved rates, not as unavailable. An empty
// identifier gets no "Imported" title here and reads "No price list".
std::vector<ChoiceOption> priceLists(const std::optional<BooksPriceList>& chosen,
                                     const std::vector<BooksPriceList>& available)
{
    return menu("No price list", chosen, available, " (saved rates)",
                [](const BooksPriceList& list, bool) { return list.name; });
}

std::vector<ChoiceOption> taxes(const std::optional<BooksTax>& chosen, const std::vector<BooksTax>& synced)
{
    std::string first = "Choose a tax rate…";
    if (chosen && chosen->id.empty()) first = "Imported: " + taxTitle(*chosen);
    // A missing tax shows its name without the percentage, followed by the mark.
    return menu(std::move(first), chosen, synced, unavailable,
                [](const BooksTax& tax, bool missing) { return missing ? tax.name : taxTitle(tax); });
}

std::vector<ChoiceOption> taxExemptions(const std::optional<BooksTaxExemption>& chosen,
                                        const std::vector<BooksTaxExemption>& synced)
{
    std::string first = "Choose an exemption…";
    if (chosen && chosen->id.empty()) first = "Imported: " + chosen->code;
    // Code R1 with description Resale reads "R1 · Resale". The separator goes when the description
    // is empty, and a missing exemption shows only its code before the mark.
    return menu(std::move(first), chosen, synced, unavailable, [](const BooksTaxExemption& exemption, bool missing) {
        return missing || exemption.description.empty() ? exemption.code
                                                        : exemption.code + " · " + exemption.description;
    });
}

std::vector<ChoiceOption> locations(const std::optional<BooksLocation>& chosen,
                                    const std::vector<BooksLocation>& active)
{
    std::string first = "Choose a location…";
    if (chosen && chosen->id.empty()) first = "Imported: " + chosen->name;
    return menu(std::move(first), chosen, active, unavailable,
                [](const BooksLocation& location, bool) { return location.name; });
}

std::vector<ChoiceOption> defaultTaxes(const std::string& saved, const std::vector<BooksTax>& synced)
{
    std::vector<ChoiceOption> options{{automaticDefaultTax, "MA sales tax (6.25%) · Automatic"}, {"", "No tax"}};
    for (const BooksTax& tax : synced)
        options.push_back({tax.id, tax.percentage ? tax.name + " (" + tax.percentage->toString() + "%)" : tax.name});
    // The automatic and the empty value have fixed options above, so neither is looked up among
    // the synced taxes.
    if (saved != automaticDefaultTax && !saved.empty() && !holds(synced, saved))
        options.push_back({saved, "Saved tax unavailable · choose another"});
    return options;
}

std::vector<ChoiceOption> defaultLocations(const std::string& saved, const std::vector<BooksLocation>& active)
{
    std::vector<ChoiceOption> options{{"", "Millbrook Office · Automatic"}};
    for (const BooksLocation& location : active) options.push_back({location.id, location.name});
    // Here the empty value is itself the automatic choice, so it is the only one to exclude.
    if (!saved.empty() && !holds(active, saved))
        options.push_back({saved, "Saved location unavailable · choose another"});
    return options;
}

bool automaticTaxUnmatched(bool synced, const std::string& saved, const std::vector<BooksTax>& taxes)
{
    // An empty list may only mean that nothing was read yet; synced keeps that from being reported
    // as a missing tax.
    return synced && saved == automaticDefaultTax && !preferredQuoteTax(taxes, std::nullopt).has_value();
}

}  // namespace tarnel::choiceoptions
