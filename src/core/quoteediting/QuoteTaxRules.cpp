/*
 * Decides which tax, exemption and location a quote carries, both when a customer is assigned and
 * after the Books lists are synced. The draft holds the choices, while the bookkeeping flags
 * record where the tax came from and so which rule may replace it. Imported choices are matched to
 * Books records, a waiting customer is tried again, and a choice made by hand is refreshed or
 * withdrawn. The default tax goes on only when none of the flags claims the tax for another
 * source.
 */
#include "core/quoteediting/QuoteTaxRules.h"

#include "core/common/Text.h"

#include <algorithm>

namespace tarnel {

std::vector<BooksLocation> QuoteTaxLists::activeLocations() const
{
    std::vector<BooksLocation> active;
    std::copy_if(locations.begin(), locations.end(), std::back_inserter(active),
                 [](const BooksLocation& location) { return location.isActive(); });
    return active;
}

std::optional<BooksLocation> QuoteTaxLists::defaultLocation() const
{
    // Only active locations are offered as candidates, so a saved default that has since been
    // deactivated is not among them.
    return preferredQuoteLocation(activeLocations(), defaultLocationID);
}

namespace quotetax {
namespace {

// The Books ID an imported record is expected to have, else its own ID, else nothing.
std::optional<std::string> importKey(const std::optional<std::string>& expected, const std::string& id)
{
    // An expected ID wins even when the record has an ID of its own. With neither, callers fall
    // back to comparing names.
    if (expected) return expected;
    if (!id.empty()) return id;
    return std::nullopt;
}

bool hasOwnTaxSetting(const BooksQuoteCustomer& customer)
{
    // An unset isTaxable does not count as a setting; only an explicit false does.
    return customer.taxID || customer.taxExemptionID || customer.isTaxable == false;
}

}  // namespace

bool sameName(const std::string& a, const std::string& b)
{
    return text::folded(text::trimmed(a)) == text::folded(text::trimmed(b));
}

bool needsCustomerTaxSelection(const QuoteTaxBookkeeping& bookkeeping, const QuoteTaxLists& lists)
{
    // These two states ask for a tax before the default is considered, even when a usable default
    // exists.
    if (bookkeeping.pendingCustomerTaxDefaultsForID || bookkeeping.invalidatedTaxSelection) return true;
    if (!bookkeeping.usesDefaultTax || bookkeeping.preservesImportedChoices) return false;
    // A default ID that is set but empty asks for nothing, whereas an unset one goes on to the
    // lookup below.
    if (lists.defaultTaxID && lists.defaultTaxID->empty()) return false;
    return !lists.defaultTax().has_value();
}

bool assignCustomer(const std::optional<BooksQuoteCustomer>& customer, QuoteDraft& draft, bool preservingManualTax,
                    QuoteTaxBookkeeping& bookkeeping, const QuoteTaxLists& lists)
{
    // The customer changes but tax bookkeeping stays untouched, and the lists are not consulted.
    // Removing the customer does not take this path for a tax chosen by hand; it falls through and
    // returns the quote to the default.
    if (bookkeeping.preservesImportedChoices || (preservingManualTax && customer && !bookkeeping.usesDefaultTax)) {
        draft.setCustomer(customer);
        return true;
    }
    // Turning the default off here keeps applyDefaultTax from covering the customer's unresolved
    // tax with the organization's. The pending ID is not set here, so the caller has to act on the
    // false result.
    if (!draft.setCustomer(customer, lists.taxes, lists.exemptions)) {
        bookkeeping.usesDefaultTax = false;
        return false;
    }
    if (customer && hasOwnTaxSetting(*customer)) {
        bookkeeping.usesDefaultTax = false;
        return true;
    }
    // Reached without a customer, or with one that has no tax setting of its own.
    bookkeeping.usesDefaultTax = true;
    draft.setTax(lists.defaultTax());
    return true;
}

bool applyDefaultTax(QuoteDraft& draft, const QuoteTaxBookkeeping& bookkeeping, const QuoteTaxLists& lists)
{
    if (!bookkeeping.usesDefaultTax || bookkeeping.preservesImportedChoices || bookkeeping.invalidatedTaxSelection ||
        bookkeeping.pendingCustomerTaxDefaultsForID)
        return false;
    // The copy is compared afterwards, so setting the same tax again reports no change.
    const QuoteDraft before = draft;
    draft.setTax(lists.defaultTax());
    return !(draft == before);
}

bool chooseDefaultLocation(QuoteDraft& draft, bool preservesImportedChoices, const QuoteTaxLists& lists)
{
    const std::vector<BooksLocation> active = lists.activeLocations();
    std::optional<BooksLocation> choice;
    if (preservesImportedChoices) {
        if (!draft.location) return false;
        const BooksLocation& imported = *draft.location;
        const auto key = importKey(imported.expectedBooksID, imported.id);
        // With a key the name is ignored, so a renamed location still matches. Without one, two
        // active locations sharing the name count as no match.
        choice = onlyMatch(active, [&](const BooksLocation& location) {
            return key ? location.id == *key : sameName(location.name, imported.name);
        });
        // An unmatched import becomes an unresolved record built from its name and key instead of
        // being swapped for the default location.
        if (!choice) choice = BooksLocation::unresolved(imported.name, key);
    } else {
        // The current location is kept while it is still active, but taken from the list so that
        // its synced details replace the old ones. Otherwise the default applies, and if there is
        // none the location is cleared.
        if (draft.location) {
            auto same = std::find_if(active.begin(), active.end(), [&draft](const BooksLocation& location) {
                return location.id == draft.location->id;
            });
            if (same != active.end()) choice = *same;
        }
        if (!choice) choice = lists.defaultLocation();
    }
    if (choice == draft.location) return false;
    draft.setLocation(choice);
    return true;
}

void reconcile(QuoteDraft& draft, QuoteTaxBookkeeping& bookkeeping, const QuoteTaxLists& lists, bool didSyncTaxes,
               bool didSyncTaxExemptions)
{
    if (bookkeeping.preservesImportedChoices) {
        if (draft.tax() && didSyncTaxes) {
            // Copied rather than referenced, because setTax below replaces the value on the draft
            // while the name and percentage are still needed.
            const BooksTax imported = *draft.tax();
            const auto key = importKey(imported.expectedBooksID, imported.id);
            auto match = onlyMatch(lists.taxes, [&](const BooksTax& tax) {
                // The rate must agree even when the ID does. A tax imported at 8 percent that
                // Books now lists at 9 stays unresolved at 8, so the quote's total does not shift
                // silently.
                if (!tax.isActive() || tax.percentage != imported.percentage) return false;
                return key ? tax.id == *key : sameName(tax.name, imported.name);
            });
            draft.setTax(match ? *match : BooksTax::unresolved(imported.name, imported.percentage, key));
        } else if (draft.taxExemption() && didSyncTaxExemptions) {
            const BooksTaxExemption imported = *draft.taxExemption();
            const auto key = importKey(imported.expectedBooksID, imported.id);
            auto match = onlyMatch(lists.exemptions, [&](const BooksTaxExemption& exemption) {
                return key ? exemption.id == *key : sameName(exemption.code, imported.code);
            });
            draft.setTaxExemption(match ? *match : BooksTaxExemption::unresolved(imported.code, key));
        }
    } else if (bookkeeping.pendingCustomerTaxDefaultsForID) {
        // The wait belongs to one customer. If that customer was removed or replaced, the wait is
        // dropped and this call leaves the tax alone.
        if (!draft.customer() || draft.customer()->id != *bookkeeping.pendingCustomerTaxDefaultsForID) {
            bookkeeping.pendingCustomerTaxDefaultsForID.reset();
            return;
        }
        const BooksQuoteCustomer customer = *draft.customer();
        // On failure the pending ID remains, so the next reconcile tries the same customer again.
        if (draft.setCustomer(customer, lists.taxes, lists.exemptions))
            bookkeeping.pendingCustomerTaxDefaultsForID.reset();
    } else if (!bookkeeping.invalidatedTaxSelection) {
        if (!bookkeeping.usesDefaultTax && draft.tax()) {
            const std::string id = draft.tax()->id;
            auto latest = std::find_if(lists.taxes.begin(), lists.taxes.end(),
                                       [&id](const BooksTax& tax) { return tax.id == id; });
            // A record found by ID is refreshed whether or not this sync succeeded; only its
            // absence needs a successful sync to mean anything.
            if (latest != lists.taxes.end()) {
                draft.setTax(*latest);
            } else if (didSyncTaxes) {
                draft.setTax(std::nullopt);
                // The flag makes needsCustomerTaxSelection ask for a new choice and stops
                // applyDefaultTax from filling the gap.
                bookkeeping.invalidatedTaxSelection = true;
            }
        } else if (draft.taxExemption()) {
            const std::string id = draft.taxExemption()->id;
            auto latest = std::find_if(lists.exemptions.begin(), lists.exemptions.end(),
                                       [&id](const BooksTaxExemption& exemption) { return exemption.id == id; });
            if (latest != lists.exemptions.end()) {
                draft.setTaxExemption(*latest);
            } else if (didSyncTaxExemptions) {
                draft.setTaxExemption(std::nullopt);
                bookkeeping.invalidatedTaxSelection = true;
            }
        }
    }
    // The guards inside make this do nothing for imported, still waiting or invalidated taxes.
    applyDefaultTax(draft, bookkeeping, lists);
}

}  // namespace quotetax
}  // namespace tarnel
