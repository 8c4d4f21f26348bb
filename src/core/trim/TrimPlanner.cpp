/*
 * Turns quote lines and the catalog into one row per kind of trim, and turns the finished rows
 * back into item quantities. rows() groups the catalog by role in one scan, narrows each group to
 * the quote's main product line, and fills in a default item, tick and estimate. quantities()
 * later takes the ticked rows, merges them into one entry per item id and collects the design SKUs
 * it could not match. No state is kept between calls.
 */
#include "core/trim/TrimPlanner.h"

#include "core/cabinetlist/CabinetList.h"
#include "core/common/Text.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace tarnel::TrimPlanner {

namespace {

constexpr std::size_t roleCount = allTrimRoles.size();

std::size_t roleIndex(TrimRole role) { return static_cast<std::size_t>(role); }

// Whether the text may start a trim family's SKU: every family begins with one of these letters, so
// most cabinets are passed over without reading their shape.
bool mayBeTrim(std::string_view text)
{
    if (text.empty()) return false;
    switch (text.front()) {
    case 'T': case 't': case 'C': case 'c': case 'L': case 'l': case 'S': case 's': case 'O': case 'o':
        return true;
    default:
        return false;
    }
}

// A byte that surely is not white space. The casts matter where char is signed, as bytes from 0x80
// up would turn negative. Those count as not plain because they may belong to a multi-byte space.
bool plainByte(char c) { return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x80; }

// The SKU trimmed of white space and line breaks at both ends, without copying the plain ones.
std::string_view keyOf(std::string_view sku, std::deque<std::string>& held)
{
    if (sku.empty() || (plainByte(sku.front()) && plainByte(sku.back()))) return sku;
    // The trimmed copy has to outlive the returned view, so it is stored in held. A deque keeps
    // its elements in place as it grows; a vector would move short strings and leave earlier keys
    // dangling.
    return held.emplace_back(text::trimmed(sku));
}

// The catalog positions of the items that qualify for each role, before product-line narrowing:
// one pass over the catalog serves every role.
std::array<std::vector<std::size_t>, roleCount> qualifyingItems(const std::vector<InventoryItem>& catalog)
{
    struct Candidate {
        std::size_t index;
        std::string_view key;
        TrimRole role;
    };
    std::deque<std::string> held;
    std::vector<Candidate> candidates;
    // Only keys of trim can keep one another out.
    std::unordered_map<std::string_view, int> activeCounts;
    bool variants = false;
    for (std::size_t index = 0; index < catalog.size(); ++index) {
        const InventoryItem& item = catalog[index];
        // Most cabinets are passed over by their first letter; a SKU with spaces in front is read.
        if (!mayBeTrim(item.sku) && (item.sku.empty() || plainByte(item.sku.front()))) continue;
        if (!item.isActive()) continue;
        const std::string_view key = keyOf(item.sku, held);
        // A SKU with leading blanks gets past the first test, so the letter is tested again on the
        // trimmed key. This also drops empty keys, which keeps key.back() below valid.
        if (!mayBeTrim(key)) continue;
        const auto role = trimRoleOf(key);
        if (!role) continue;
        // Counted by trimmed key, so active SKUs "TK8" and "TK8 " count as two of the same, and
        // the second pass leaves both out.
        ++activeCounts[key];
        variants = variants || key.back() == 'x';
        candidates.push_back({index, key, *role});
    }
    // Only trim SKUs can be an assembled variant's plain SKU, active or not.
    std::unordered_set<std::string_view> trimSKUs;
    if (variants)
        for (const InventoryItem& item : catalog)
            if (mayBeTrim(item.sku)) trimSKUs.insert(item.sku);

    std::array<std::vector<std::size_t>, roleCount> qualifying;
    for (const Candidate& candidate : candidates) {
        const std::string_view key = candidate.key;
        // The counts are final only after the whole catalog was read, hence the separate pass. A
        // key shared by two active items points to neither of them alone, so both drop out.
        if (activeCounts[key] > 1) continue;
        // If TK8x is a candidate and TK8 is in the catalog, cutting off the x finds TK8 and TK8x
        // is left out; without TK8 it stays.
        if (key.back() == 'x' && trimSKUs.count(key.substr(0, key.size() - 1)) > 0) continue;
        qualifying[roleIndex(candidate.role)].push_back(candidate.index);
    }
    return qualifying;
}

std::vector<InventoryItem> narrowedAndSorted(const std::vector<std::size_t>& qualifying,
                                             const std::vector<InventoryItem>& catalog, const std::string& mainLine)
{
    std::vector<std::size_t> kept;
    if (!mainLine.empty()) {
        for (const std::size_t index : qualifying)
            if (CabinetList::productLine(catalog[index].sku) == mainLine) kept.push_back(index);
    }
    // When no item carries the main line, or there is no main line, the role keeps all its items
    // instead of ending up without choices.
    if (kept.empty()) kept = qualifying;

    std::vector<std::string_view> skus;
    skus.reserve(kept.size());
    for (const std::size_t index : kept) skus.push_back(catalog[index].sku);
    // The order compares by position in the list it was given, so skus and kept must stay
    // parallel: a and b index both.
    const text::LocalizedStandardOrder order(std::move(skus));
    std::vector<std::size_t> positions(kept.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        const int compared = order.compare(a, b);
        if (compared != 0) return compared < 0;
        return catalog[kept[a]].id < catalog[kept[b]].id;
    });
    std::vector<InventoryItem> result;
    result.reserve(positions.size());
    for (const std::size_t position : positions) result.push_back(catalog[kept[position]]);
    return result;
}

std::vector<std::string> skusOf(const std::vector<Line>& lines)
{
    std::vector<std::string> skus;
    skus.reserve(lines.size());
    for (const auto& [sku, quantity] : lines) skus.push_back(sku);
    return skus;
}

// Adds to the item's entry if there is one, so rows that use the same item give one total: 3 and
// then 2 become 5. A quantity of 0 leaves an existing count alone and makes an entry only for an
// item that has none.
void addQuantity(std::vector<Quantity>& lines, const InventoryItem& item, std::int64_t quantity)
{
    const auto found =
        std::find_if(lines.begin(), lines.end(), [&item](const Quantity& entry) { return entry.item.id == item.id; });
    if (found != lines.end()) {
        found->quantity += quantity;
    } else {
        lines.push_back({item, quantity});
    }
}

}  // namespace

std::vector<InventoryItem> choices(TrimRole role, const std::vector<InventoryItem>& catalog,
                                   const std::vector<std::string>& quoteSKUs)
{
    const auto qualifying = qualifyingItems(catalog);
    return narrowedAndSorted(qualifying[roleIndex(role)], catalog, mainProductLine(quoteSKUs));
}

std::string mainProductLine(const std::vector<std::string>& quoteSKUs)
{
    // A vector keeps the product lines in first-seen order, which the tie rule below depends on.
    // Each quote line counts once, whatever its quantity.
    std::vector<std::pair<std::string, int>> counts;
    for (const std::string& sku : quoteSKUs) {
        std::string line = CabinetList::productLine(sku);
        if (line.empty()) continue;
        const auto found = std::find_if(counts.begin(), counts.end(), [&line](const auto& entry) { return entry.first == line; });
        if (found != counts.end()) {
            ++found->second;
        } else {
            counts.emplace_back(std::move(line), 1);
        }
    }
    std::string best;
    int bestCount = 0;
    for (const auto& [line, count] : counts) {
        // Strictly greater, so a later line with an equal count does not take over: for A, B, B, A
        // both reach 2 and A wins.
        if (count > bestCount) {
            best = line;
            bestCount = count;
        }
    }
    return best;
}

std::optional<InventoryItem> defaultChoice(TrimRole role, const std::vector<InventoryItem>& choices,
                                           const std::vector<std::string>& quoteSKUs)
{
    // The earliest quote line decides; the first choice of each SKU answers for it.
    std::unordered_map<std::string_view, std::size_t> bySKU;
    // Walks backwards so that the lowest index is written last and wins when two choices share a
    // SKU.
    for (std::size_t index = choices.size(); index-- > 0;) bySKU[choices[index].sku] = index;
    for (const std::string& sku : quoteSKUs) {
        const auto found = bySKU.find(sku);
        if (found != bySKU.end()) return choices[found->second];
    }
    if (role == TrimRole::crown) {
        const auto found = std::find_if(choices.begin(), choices.end(),
                                        [](const InventoryItem& item) { return CabinetList::core(item.sku) == "CM4"; });
        if (found != choices.end()) return *found;
    }
    if (choices.empty()) return std::nullopt;
    return choices.front();
}

bool includedByDefault(TrimRole role, const std::vector<InventoryItem>& choices,
                       const std::vector<std::string>& quoteSKUs, const TrimEstimate& estimate)
{
    const std::unordered_set<std::string_view> onQuote(quoteSKUs.begin(), quoteSKUs.end());
    if (std::any_of(choices.begin(), choices.end(),
                    [&onQuote](const InventoryItem& item) { return onQuote.count(item.sku) > 0; }))
        return true;
    return role == TrimRole::toeKick && estimate.installedLength() > 0;
}

std::vector<TrimRow> rows(const std::vector<Line>& lines, const std::vector<InventoryItem>& catalog)
{
    const std::vector<std::string> quoteSKUs = skusOf(lines);
    const auto estimates = TrimEstimator::estimate(lines);
    // Scanned once here and shared by all roles; calling choices() for each role would read the
    // whole catalog again each time.
    const auto qualifying = qualifyingItems(catalog);
    const std::string mainLine = mainProductLine(quoteSKUs);
    std::vector<TrimRow> result;
    for (const TrimRole role : allTrimRoles) {
        std::vector<InventoryItem> roleChoices = narrowedAndSorted(qualifying[roleIndex(role)], catalog, mainLine);
        const auto estimate = estimates.find(role);
        if (roleChoices.empty() || estimate == estimates.end()) continue;
        TrimRow row;
        row.role = role;
        row.item = defaultChoice(role, roleChoices, quoteSKUs);
        row.included = includedByDefault(role, roleChoices, quoteSKUs, estimate->second);
        row.estimate = estimate->second;
        row.onQuote = row.item ? onQuote(row.item->sku, lines) : Decimal(0);
        row.choices = std::move(roleChoices);
        result.push_back(std::move(row));
    }
    return result;
}

Decimal onQuote(std::string_view sku, const std::vector<Line>& lines)
{
    Decimal total(0);
    for (const auto& [lineSKU, quantity] : lines)
        if (lineSKU == sku) total = total + quantity;
    return total;
}

Settings quantities(const std::vector<TrimRow>& rows, const std::vector<InventoryItem>& catalog)
{
    Settings settings;
    for (const TrimRow& row : rows) {
        if (!row.included) continue;
        if (row.design) {
            bool usesItem = false;
            for (const DesignTrim::Line& line : *row.design) {
                if (line.quantity <= 0) continue;
                // Set before the catalog is searched, so a design line naming the chosen item
                // keeps it from being zeroed below even when its SKU ends up in missing.
                if (row.item && line.sku == row.item->sku) usesItem = true;
                const InventoryItem* match = nullptr;
                int matches = 0;
                for (const InventoryItem& item : catalog) {
                    if (item.isActive() && item.sku == line.sku) {
                        match = &item;
                        ++matches;
                    }
                }
                // No active match and several active matches are treated alike: the SKU is listed
                // as missing, once, however many design lines name it.
                if (matches == 1) {
                    addQuantity(settings.lines, *match, line.quantity);
                } else if (std::find(settings.missing.begin(), settings.missing.end(), line.sku) ==
                           settings.missing.end()) {
                    settings.missing.push_back(line.sku);
                }
            }
            // The design uses other stock for this role: what the quote has of the chosen item goes.
            if (row.item && row.onQuote > Decimal(0) && !usesItem) addQuantity(settings.lines, *row.item, 0);
        } else if (row.item) {
            // A plan of no boards sets nothing, so the quote keeps what it has of the item; only
            // the design branch writes a 0.
            const std::int64_t boards = row.plan().quantity;
            if (boards >= 1) addQuantity(settings.lines, *row.item, boards);
        }
    }
    return settings;
}

}  // namespace tarnel::TrimPlanner
