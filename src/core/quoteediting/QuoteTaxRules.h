#pragma once

#include "core/quote/BooksQuoteRecords.h"
#include "core/quote/QuoteDraft.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// How the quote's tax came about: following the organization's default, taken from the customer
// or chosen by hand, waiting for a customer's tax to reach the lists, or chosen and then gone from
// Books.
struct QuoteTaxBookkeeping {
    bool usesDefaultTax = true;
    std::optional<std::string> pendingCustomerTaxDefaultsForID;
    bool invalidatedTaxSelection = false;
    bool preservesImportedChoices = false;

    friend bool operator==(const QuoteTaxBookkeeping&, const QuoteTaxBookkeeping&) = default;
};

// The Books choices the tax, exemption and location are taken from, with the saved defaults.
struct QuoteTaxLists {
    const std::vector<BooksTax>& taxes;
    const std::vector<BooksTaxExemption>& exemptions;
    const std::vector<BooksLocation>& locations;
    const std::optional<std::string>& defaultTaxID;
    const std::optional<std::string>& defaultLocationID;

    std::optional<BooksTax> defaultTax() const { return preferredQuoteTax(taxes, defaultTaxID); }
    std::vector<BooksLocation> activeLocations() const;
    std::optional<BooksLocation> defaultLocation() const;
};

// The rules that put a tax, an exemption and a location on the quote.
namespace quotetax {

// Books names compare trimmed, without letter case or accents, in no locale.
bool sameName(const std::string& a, const std::string& b);

// The one record that matches; nothing when none or several do.
template <class Record, class Matches>
std::optional<Record> onlyMatch(const std::vector<Record>& records, Matches matches)
{
    std::optional<Record> found;
    for (const Record& record : records) {
        if (!matches(record)) continue;
        if (found) return std::nullopt;
        found = record;
    }
    return found;
}

// The staff must choose a tax before the quote can go on.
bool needsCustomerTaxSelection(const QuoteTaxBookkeeping& bookkeeping, const QuoteTaxLists& lists);

// Puts the customer and its own tax or exemption (or the default tax) on the draft. With
// `preservingManualTax`, a tax chosen by hand stays. False when the customer names a tax or
// exemption the lists lack.
bool assignCustomer(const std::optional<BooksQuoteCustomer>& customer, QuoteDraft& draft, bool preservingManualTax,
                    QuoteTaxBookkeeping& bookkeeping, const QuoteTaxLists& lists);

// The default tax on a draft that follows it; true when the draft changed.
bool applyDefaultTax(QuoteDraft& draft, const QuoteTaxBookkeeping& bookkeeping, const QuoteTaxLists& lists);

// The location a configured or synced quote takes; true when the draft changed.
bool chooseDefaultLocation(QuoteDraft& draft, bool preservesImportedChoices, const QuoteTaxLists& lists);

// After a reference sync: imported choices matched to Books records, a waiting customer's tax
// applied, and a hand-chosen tax or exemption that Books no longer has taken off and asked for
// again. Lists that failed to load invalidate nothing. Applies the default tax last.
void reconcile(QuoteDraft& draft, QuoteTaxBookkeeping& bookkeeping, const QuoteTaxLists& lists, bool didSyncTaxes,
               bool didSyncTaxExemptions);

}  // namespace quotetax
}  // namespace tarnel
