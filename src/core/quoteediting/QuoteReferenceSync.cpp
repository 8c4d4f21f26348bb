/*
 * Filters and sorts the record lists a Books sync brings in, finds the quote lines whose Books
 * item mapping changed, and decides whether a sync is due and how its failures read. The list
 * functions take their input by value and hand back the reduced copy, so the caller's own list
 * stays as it was unless moved in. No state is kept between calls: the current time and the times
 * of earlier syncs come in as arguments.
 */
#include "core/quoteediting/QuoteReferenceSync.h"

#include "core/common/Text.h"

#include <algorithm>
#include <map>

namespace tarnel::referencesync {
namespace {

template <class Record, class Key>
std::vector<Record> sortedByKey(std::vector<Record> records, Key key)
{
    // Stable, so records whose keys compare equal keep the order they arrived in and the list does
    // not shuffle between syncs.
    std::stable_sort(records.begin(), records.end(), [&key](const Record& a, const Record& b) {
        return text::localizedStandardCompare(key(a), key(b)) < 0;
    });
    return records;
}

}  // namespace

std::vector<BooksQuoteItem> keptItems(std::vector<BooksQuoteItem> items)
{
    // An item with no answer for canBeSold does not equal false, so it stays; only an explicit no
    // removes it.
    std::erase_if(items, [](const BooksQuoteItem& item) { return !item.isActive() || item.canBeSold == false; });
    return items;
}

std::vector<BooksTax> keptTaxes(std::vector<BooksTax> taxes)
{
    std::erase_if(taxes, [](const BooksTax& tax) { return !tax.isActive(); });
    return sortedByKey(std::move(taxes), [](const BooksTax& tax) { return tax.name; });
}

std::vector<BooksTaxExemption> keptExemptions(std::vector<BooksTaxExemption> exemptions)
{
    // An empty type passes, and the comparison ignores case: "Customer" stays, "item" goes.
    std::erase_if(exemptions, [](const BooksTaxExemption& exemption) {
        return !exemption.type.empty() && text::lowercased(exemption.type) != "customer";
    });
    return sortedByKey(std::move(exemptions), [](const BooksTaxExemption& exemption) { return exemption.code; });
}

std::vector<BooksLocation> keptLocations(std::vector<BooksLocation> locations)
{
    std::erase_if(locations, [](const BooksLocation& location) { return !location.isActive(); });
    return sortedByKey(std::move(locations), [](const BooksLocation& location) { return location.name; });
}

std::vector<BooksPriceList> sortedPriceLists(std::vector<BooksPriceList> lists)
{
    return sortedByKey(std::move(lists), [](const BooksPriceList& list) { return list.name; });
}

std::set<std::string> newlyMappedLines(const QuoteDraft& current, const QuoteDraft& mapped,
                                       const std::set<std::string>& preservedRateLineIDs)
{
    std::map<std::string, std::optional<std::string>> before;
    for (const QuoteDraftLine& line : current.lines) before.emplace(line.id(), line.booksItemID);
    std::set<std::string> changed;
    for (const QuoteDraftLine& line : mapped.lines) {
        // A line whose mapping was cleared is skipped here, so losing a Books item is never
        // reported as a change.
        if (!line.booksItemID || preservedRateLineIDs.count(line.id()) != 0) continue;
        auto old = before.find(line.id());
        // An old line without a Books item holds an empty optional, which differs from any set ID,
        // so a first mapping counts too.
        if (old == before.end() || old->second != line.booksItemID) changed.insert(line.id());
    }
    return changed;
}

std::optional<std::string> failureNotice(const std::vector<std::string>& failures)
{
    if (failures.empty()) return std::nullopt;
    return "Some Zoho Books choices could not sync — " + text::joined(failures, "; ");
}

bool startIsDue(bool force, Date now, const std::optional<Date>& lastAttempt)
{
    return force || !lastAttempt || now.secondsSince(*lastAttempt) >= minimumSecondsBetweenSyncs;
}

bool pipelineSyncIsDue(bool force, Date now, const std::optional<Date>& lastAttempt,
                       const std::optional<Date>& syncedAt)
{
    if (force) return true;
    // Force is already handled, so only the 60-second gap is tested. With an attempt 70 seconds
    // ago, a success 1799 seconds old still waits and one 1800 seconds old does not.
    if (!startIsDue(false, now, lastAttempt)) return false;
    return !syncedAt || now.secondsSince(*syncedAt) >= freshSeconds;
}

}  // namespace tarnel::referencesync
