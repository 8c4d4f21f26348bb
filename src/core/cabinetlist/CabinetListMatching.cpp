/*
 * Matches a pasted cabinet list to the catalog in passes. The text is split into parts, each part
 * gets a working text and the full SKUs written in it, and from these the whole list's assembly
 * and product line are settled before a part is read for items, because the reading depends on the
 * chosen line. Wall heights come last, since they are settled from the finished lines. The passes
 * over the parts run on several threads and write to slots numbered like the parts, so the results
 * stay in list order. The short functions at the end expose search and SKU splitting.
 */
#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/FamilyTables.h"
#include "core/cabinetlist/Pattern.h"
#include "core/cabinetlist/Ranking.h"
#include "core/cabinetlist/Readers.h"
#include "core/cabinetlist/Rows.h"
#include "core/cabinetlist/WorkingText.h"
#include "core/catalog/QuoteAssemblyMode.h"
#include "core/common/Decimal.h"
#include "core/common/Processors.h"
#include "core/common/Text.h"

#include <algorithm>
#include <map>

namespace tarnel {

namespace {

using cabinetlist::Catalog;
using cabinetlist::Context;
using cabinetlist::FullEntry;
using cabinetlist::Group;
using cabinetlist::Part;
using cabinetlist::Pattern;
using cabinetlist::Reading;

// Every full catalog SKU written in a working text, also when written across tokens ("b 15 x").
std::vector<const std::vector<FullEntry>*> fullSKUs(const std::string& text, const Catalog& catalog)
{
    const std::vector<std::string> tokens = cabinetlist::tokensOf(text);
    std::vector<const std::vector<FullEntry>*> hits;
    std::size_t start = 0;
    while (start < tokens.size()) {
        bool hit = false;
        // The longest window goes first, so "b 15 x" is tried as b15x before b15. A hit uses up
        // its tokens, so that no token counts towards two SKUs.
        for (std::size_t size = std::min<std::size_t>(4, tokens.size() - start); size >= 1; --size) {
            const std::vector<std::string> window(tokens.begin() + static_cast<std::ptrdiff_t>(start),
                                                  tokens.begin() + static_cast<std::ptrdiff_t>(start + size));
            const std::string together = text::joined(window, "");
            // A single token is looked up as it stands; joined tokens must qualify first.
            if (size > 1 && !cabinetlist::windowQualifies(window)) continue;
            if (const auto* entries = catalog.full(SearchIndex::normalize(together))) {
                hits.push_back(entries);
                start += size;
                hit = true;
                break;
            }
        }
        if (!hit) ++start;
    }
    return hits;
}

// The key with the highest count, which needn't be more than half: counts of 3, 2 and 2 give the
// first. A tie at the top gives nothing, so the caller falls through to its next source instead of
// taking the alphabetically first.
std::optional<std::string> majority(const std::map<std::string, int>& counts)
{
    std::vector<std::pair<std::string, int>> ordered(counts.begin(), counts.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (ordered.empty()) return std::nullopt;
    if (ordered.size() >= 2 && ordered[0].second == ordered[1].second) return std::nullopt;
    return ordered.front().first;
}

// A part's working text and the full catalog SKUs written in it, which the list's assembly and
// product line are decided from.
struct WorkingPart {
    std::string text;
    // Holds pointers that the catalog handed out, not copies, so the catalog must outlive this.
    std::vector<const std::vector<FullEntry>*> fullSKUs;
};

// True for assembled. Words in the text decide first; if they balance, or there are none, the SKUs
// vote, and a tie there means RTA.
bool decideAssembled(std::string_view text, const std::vector<WorkingPart>& working, const Catalog& catalog)
{
    const std::string folded = cabinetlist::foldedLower(text);
    // The three passes over the whole text run only when it holds a word they look for.
    const bool assembly = folded.find("assembled") != std::string::npos;
    // A word added to `rtaWord` needs a matching test here, otherwise a text holding just that
    // word is never searched for it.
    const bool rta = assembly || folded.find("rta") != std::string::npos || folded.find("ready") != std::string::npos ||
                     folded.find("flat") != std::string::npos || folded.find("knock") != std::string::npos;
    // A negated phrase is moved from one side to the other: where `assembledWord` also counts it
    // and there is no other cue, one such phrase gives 1 - 1 = 0 against 0 + 1 = 1, so RTA. The
    // counts are signed because the subtraction can drop below zero.
    const auto negated = assembly ? static_cast<long>(Pattern::negatedAssembled().count(folded)) : 0L;
    const auto assembledCues = (assembly ? static_cast<long>(Pattern::assembledWord().count(folded)) : 0L) - negated;
    const auto rtaCues = (rta ? static_cast<long>(Pattern::rtaWord().count(folded)) : 0L) + negated;
    if (assembledCues != rtaCues) return assembledCues > rtaCues;
    int assembledVotes = 0;
    int rtaVotes = 0;
    for (const WorkingPart& part : working) {
        for (const std::vector<FullEntry>* entries : part.fullSKUs) {
            if (entries->front().line.empty()) continue;
            const bool flag = entries->front().assembled;
            // Entries that share this SKU but disagree on assembly cast no vote.
            const bool agree = std::all_of(entries->begin(), entries->end(),
                                           [flag](const FullEntry& entry) { return entry.assembled == flag; });
            if (!agree) continue;
            ++(flag ? assembledVotes : rtaVotes);
        }
        for (const std::string& token : cabinetlist::tokensOf(part.text)) {
            if (token.back() != 'x') continue;
            // Full SKUs were dealt with above. What is left is a known core with an x added, such
            // as b15x when the catalog has the core b15 but no item b15x.
            if (catalog.full(SearchIndex::normalize(token))) continue;
            if (catalog.cores(SearchIndex::normalize(token.substr(0, token.size() - 1)))) ++assembledVotes;
        }
    }
    return rtaVotes < assembledVotes;
}

// The sources go from strongest to weakest: the requested line, the SKUs in the list, those on the
// quote, then the catalog's sole line. Nothing is returned when none of them settles it, and the
// parts are then read without a line.
std::optional<std::string> chooseLine(const std::vector<WorkingPart>& working, const Catalog& catalog,
                                      const std::vector<std::string>& quoteSKUs, const std::optional<std::string>& requested)
{
    const std::vector<std::string>& lines = catalog.lines();
    const auto known = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // A requested line that the catalog doesn't have is passed over, not reported.
    if (requested && known(*requested)) return requested;
    std::map<std::string, int> listCounts;
    for (const WorkingPart& part : working) {
        for (const std::vector<FullEntry>* entries : part.fullSKUs) {
            if (!entries->front().line.empty()) ++listCounts[entries->front().line];
        }
    }
    if (auto line = majority(listCounts)) return line;
    std::map<std::string, int> quoteCounts;
    for (const std::string& sku : quoteSKUs) {
        const auto match = Pattern::lineSuffix().first(sku);
        // Unlike the SKUs found in the list, these weren't looked up in the catalog, so their line
        // is checked.
        if (match && known(match->group(2))) ++quoteCounts[match->group(2)];
    }
    if (auto line = majority(quoteCounts)) return line;
    if (lines.size() == 1) return lines.front();
    return std::nullopt;
}

// Reads one part, then lowers the status where it is too certain: first for items outside the
// list's product line, then for a doubt about the whole part. The order shapes the note, which
// ends up as the doubt, the product line, and the reader's own remark.
std::vector<Reading> readPart(const Part& part, const Context& context)
{
    cabinetlist::PartReading read = cabinetlist::readItems(part, context);
    for (Reading& reading : read.readings) {
        if (!context.line || reading.lined || reading.candidates.empty()) continue;
        if (reading.status != CabinetListStatus::exact && reading.status != CabinetListStatus::likely) continue;
        const Group& first = *reading.candidates.front();
        if (first.line.empty() || first.line == *context.line) continue;
        if (!replacementSKU(QuoteAssemblyMode::assembled, first.core + "_WS")) continue;
        std::string note = first.core + " isn't in the " + *context.line +
                           " product line. Pick it anyway, search for another item, or leave it out.";
        if (reading.note) note += " " + *reading.note;
        reading.status = CabinetListStatus::choose;
        reading.note = std::move(note);
    }
    // The doubt from splitting the text takes precedence over the one from reading it.
    const std::optional<std::string> doubt = part.doubt ? part.doubt : read.doubt;
    if (doubt) {
        for (Reading& reading : read.readings) {
            if (reading.status == CabinetListStatus::exact || reading.status == CabinetListStatus::likely) {
                reading.status = CabinetListStatus::choose;
            }
            reading.note = reading.note ? *doubt + " " + *reading.note : *doubt;
            reading.quantityDoubt = doubt;
        }
    }
    // A member of a local isn't moved implicitly on return, so without this the readings would be
    // copied.
    return std::move(read.readings);
}

// A long list's parts are read on several threads: each part is read on its own, and on a list of
// thousands of lines the reading is nearly all of the match.
std::vector<std::vector<Reading>> readParts(const std::vector<Part>& parts, const Context& context)
{
    // Sized before the threads start: each call writes its own element, so no lock is needed and
    // the order doesn't depend on which thread finishes first.
    std::vector<std::vector<Reading>> read(parts.size());
    eachOnThreads(parts.size(), cabinetlist::perThread, cabinetlist::mostThreads,
                  [&parts, &context, &read](std::size_t index) { read[index] = readPart(parts[index], context); });
    return read;
}

// The heights of the wall cabinets the list settles decide those it leaves open.
void settleWallHeights(std::vector<CabinetListLine>& lines, std::vector<std::vector<const Group*>>& groups)
{
    // Counted by quantity, not by line: one line of 4 cabinets at 36 outweighs two lines of 1 at
    // 30. `groups` must run parallel to `lines`.
    std::map<std::string, Decimal> tally;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const CabinetListLine& line = lines[index];
        if (line.status != CabinetListStatus::exact && line.status != CabinetListStatus::likely) continue;
        if (groups[index].empty()) continue;
        const Group& first = *groups[index].front();
        if (!cabinetlist::wallFamilies().contains(first.family)) continue;
        if (const auto height = cabinetlist::heightOf(first)) tally[*height] += line.quantity;
    }
    std::vector<std::pair<std::string, Decimal>> ordered(tally.begin(), tally.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (ordered.empty() || (ordered.size() >= 2 && ordered[0].second == ordered[1].second)) return;
    const std::string& winner = ordered.front().first;

    for (std::size_t index = 0; index < lines.size(); ++index) {
        CabinetListLine& line = lines[index];
        std::vector<const Group*>& offered = groups[index];
        if (line.status != CabinetListStatus::choose || offered.size() < 2) continue;
        const bool allWall = std::all_of(offered.begin(), offered.end(), [](const Group* group) {
            return cabinetlist::wallFamilies().contains(group->family);
        });
        // A line whose note begins with "No " is left for the user even if the height would decide
        // it.
        if (!allWall || (line.note && line.note->starts_with("No "))) continue;
        std::vector<std::size_t> selected;
        for (std::size_t position = 0; position < offered.size(); ++position) {
            if (cabinetlist::heightOf(*offered[position]) == winner) selected.push_back(position);
        }
        // With two candidates of that height the height decides nothing; with none there is
        // nothing to prefer.
        if (selected.size() != 1) continue;
        // The other candidates stay on offer behind the chosen one, in their old order.
        std::vector<const Group*> reordered{offered[selected.front()]};
        for (std::size_t position = 0; position < offered.size(); ++position) {
            if (position != selected.front()) reordered.push_back(offered[position]);
        }
        offered = std::move(reordered);
        line.candidates.clear();
        for (const Group* group : offered) line.candidates.push_back(*group->item);
        // Likely and not exact, because the height is inferred from other lines. The tally was
        // closed before this loop, so lines settled here don't influence each other.
        line.status = CabinetListStatus::likely;
        line.note = winner + "\" tall, like the other wall cabinets on the list.";
    }
}

}  // namespace

CabinetListMatch CabinetList::match(std::string_view text, const std::vector<InventoryItem>& items,
                                    const std::vector<std::string>& quoteSKUs,
                                    const std::optional<std::string>& productLine)
{
    // The index lives for this one call, so the result must not point into it.
    return match(text, Catalog(items), quoteSKUs, productLine);
}

std::shared_ptr<const Catalog> CabinetList::index(SharedInventoryItems items)
{
    return std::make_shared<const Catalog>(std::move(items));
}

CabinetListMatch CabinetList::match(std::string_view text, const Catalog& catalog,
                                    const std::vector<std::string>& quoteSKUs,
                                    const std::optional<std::string>& productLine)
{
    const cabinetlist::SKUTest isSKU = [&catalog](const std::string& piece) {
        return cabinetlist::exactHit(piece, catalog).has_value();
    };
    std::vector<CabinetListIgnoredRow> setAside;
    const std::vector<Part> parts = cabinetlist::partsOf(text, setAside, isSKU);

    std::vector<WorkingPart> working(parts.size());
    eachOnThreads(parts.size(), cabinetlist::perThread, cabinetlist::mostThreads,
                  [&parts, &working, &catalog](std::size_t index) {
                      // `fullSKUs` reads the working text, so this has to come first.
                      working[index].text = cabinetlist::workingText(parts[index].text);
                      working[index].fullSKUs = fullSKUs(working[index].text, catalog);
                  });

    CabinetListMatch result;
    result.assembled = decideAssembled(text, working, catalog);
    result.productLine = chooseLine(working, catalog, quoteSKUs, productLine);
    result.productLines = catalog.lines();

    const Context context{&catalog, result.productLine};
    std::vector<std::vector<const Group*>> groups;
    std::vector<CabinetListIgnoredRow> notItems;
    std::vector<std::vector<Reading>> read = readParts(parts, context);
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const Part& part = parts[index];
        std::vector<Reading>& readings = read[index];
        if (part.contact) {
            // `all_of` is also true for no readings, so a contact part that gave nothing can go
            // the same way. A single code-like token keeps a part with readings on the list, if
            // only as an unmatched line.
            const bool onlyUnmatched = std::all_of(readings.begin(), readings.end(), [](const Reading& reading) {
                return reading.status == CabinetListStatus::unmatched;
            });
            const std::vector<std::string> tokens = cabinetlist::tokensOf(working[index].text);
            const bool codeLike = std::any_of(tokens.begin(), tokens.end(), [](const std::string& token) {
                return Pattern::skuToken().found(token);
            });
            if (onlyUnmatched && !codeLike) {
                notItems.push_back({part.row, *part.contact});
                continue;
            }
        }
        if (readings.empty()) {
            // A part left empty (a row of contact cells only) shows its row, so nothing vanishes unseen.
            const std::string& shown = part.contact ? *part.contact : part.text.empty() ? part.rowText : part.text;
            notItems.push_back({part.row, shown});
            continue;
        }
        for (Reading& reading : readings) {
            CabinetListLine line;
            line.row = part.row;
            line.text = part.text;
            // A missing quantity, 0 or 1 gives 1; 3 gives 3.
            line.quantity = reading.quantity && *reading.quantity >= 2 ? Decimal(*reading.quantity) : Decimal(1);
            line.status = reading.status;
            line.note = std::move(reading.note);
            line.quantityDoubt = std::move(reading.quantityDoubt);
            for (const Group* group : reading.candidates) line.candidates.push_back(*group->item);
            result.lines.push_back(std::move(line));
            // Added in step with `result.lines`, because `settleWallHeights` pairs the two by
            // index. The candidates are moved only after the loop above has read them.
            groups.push_back(std::move(reading.candidates));
        }
    }
    settleWallHeights(result.lines, groups);

    result.ignored = std::move(setAside);
    // The stable sort below keeps, within one row, what splitting set aside ahead of what reading
    // rejected.
    result.ignored.insert(result.ignored.end(), notItems.begin(), notItems.end());
    std::stable_sort(result.ignored.begin(), result.ignored.end(),
                     [](const CabinetListIgnoredRow& a, const CabinetListIgnoredRow& b) { return a.row < b.row; });
    return result;
}

std::vector<InventoryItem> CabinetList::search(std::string_view query, const std::vector<InventoryItem>& items,
                                               std::size_t limit)
{
    return search(query, Catalog(items), limit);
}

std::vector<InventoryItem> CabinetList::search(std::string_view query, const Catalog& catalog, std::size_t limit)
{
    std::vector<InventoryItem> found;
    for (const Group* group : catalog.search(query, limit)) found.push_back(*group->item);
    return found;
}

std::string CabinetList::productLine(std::string_view sku) { return cabinetlist::splitSKU(sku).line; }

std::string CabinetList::core(std::string_view sku) { return cabinetlist::splitSKU(sku).core; }

CabinetList::SKUShape CabinetList::shape(std::string_view sku)
{
    const cabinetlist::Shape shape = cabinetlist::shapeOf(cabinetlist::splitSKU(sku).core);
    SKUShape result{shape.family, {}, shape.tail};
    for (const std::string& size : shape.dims) {
        // A dimension that isn't a number is dropped, so `sizes` can be shorter than the list of
        // dimensions in the SKU.
        if (const auto value = cabinetlist::numberValue(size)) result.sizes.push_back(*value);
    }
    return result;
}

}  // namespace tarnel
