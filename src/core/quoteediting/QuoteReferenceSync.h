#pragma once

#include "core/common/Date.h"
#include "core/quote/BooksQuoteRecords.h"
#include "core/quote/QuoteDraft.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {

// The rules of the quote's Books reference sync: what each list keeps and in which order, which
// lines a new Books item mapping sends to the price list, the notice of the lists that failed,
// and when unforced syncs are due.
namespace referencesync {

constexpr double minimumSecondsBetweenSyncs = 60;
constexpr double freshSeconds = 1800;

// Active items that may be sold (or do not say), in Zoho's order.
std::vector<BooksQuoteItem> keptItems(std::vector<BooksQuoteItem> items);
// Active taxes by name; customer exemptions (or of no stated type) by code; active locations and
// price lists by name. Sorts are stable and compare as file browsers do ("Tax 2" before "Tax 10").
std::vector<BooksTax> keptTaxes(std::vector<BooksTax> taxes);
std::vector<BooksTaxExemption> keptExemptions(std::vector<BooksTaxExemption> exemptions);
std::vector<BooksLocation> keptLocations(std::vector<BooksLocation> locations);
std::vector<BooksPriceList> sortedPriceLists(std::vector<BooksPriceList> lists);

// The lines of `mapped` whose Books item is new or changed against `current`, less those whose
// rate is kept by hand.
std::set<std::string> newlyMappedLines(const QuoteDraft& current, const QuoteDraft& mapped,
                                       const std::set<std::string>& preservedRateLineIDs);

// "Some Zoho Books choices could not sync — items: …; taxes: …", or nothing without failures.
std::optional<std::string> failureNotice(const std::vector<std::string>& failures);

// An unforced sync waits 60 seconds after the last start; exactly 60 seconds later it may go.
bool startIsDue(bool force, Date now, const std::optional<Date>& lastAttempt);
// An unforced CRM pipeline sync also waits while the last success is under 1800 seconds old.
bool pipelineSyncIsDue(bool force, Date now, const std::optional<Date>& lastAttempt,
                       const std::optional<Date>& syncedAt);

}  // namespace referencesync
}  // namespace tarnel
