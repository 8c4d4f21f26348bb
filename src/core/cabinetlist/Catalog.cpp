/*
 * Indexes a catalog's active items for matching and takes SKU texts apart into core, product line,
 * family letters, sizes and tail. The constructors run build(), which sorts the items and makes
 * the groups, folding an assembled item into the group of its RTA twin; the lookup tables then
 * hold pointers to those groups. The tables by size, id, exact SKU and name, and the search index,
 * are made on first use under std::call_once, so const calls from several threads fill each one
 * once. exactHit() tries a text against the full and core tables, and the alias tables map other
 * codes to families and tails.
 */
#include "core/cabinetlist/Catalog.h"

#include "core/cabinetlist/FamilyTables.h"
#include "core/cabinetlist/Pattern.h"
#include "core/cabinetlist/WorkingText.h"
#include "core/common/Text.h"

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include <algorithm>
#include <numeric>
#include <set>

namespace tarnel::cabinetlist {

namespace {

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }
bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// A run of digits cut into sizes: "3012" → 30, 12; "930" → 9, 30; "3030.5" → 30, 30.5.
std::vector<std::string> chunksOf(const std::string& run)
{
    // Only the digits before the point are cut into sizes; the fraction waits to be put back on
    // the last one.
    const std::size_t point = run.find('.');
    const std::string whole = run.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : run.substr(point);
    std::vector<std::string> pieces;
    if (whole.size() <= 2) {
        pieces.push_back(whole);
    } else {
        std::size_t start = 0;
        // An odd count means that the first size has a single digit: "93012" gives 9, 30, 12,
        // where pairs taken from the left would give 93, 01, 2.
        if (whole.size() % 2 == 1) {
            pieces.push_back(whole.substr(0, 1));
            start = 1;
        }
        for (; start < whole.size(); start += 2) pieces.push_back(whole.substr(start, 2));
    }
    pieces.back() += fraction;
    return pieces;
}

}  // namespace

// "B30_AWx" gives core B30, line AW and the assembled mark. Without a "_", or with anything but
// letters after the last one, the whole SKU becomes the core and the line is empty, which other
// code reads as having no product line.
SplitSKU splitSKU(std::string_view sku)
{
    // Plain printable ASCII, as catalog SKUs are, is split by hand the way the pattern splits it:
    // only the last "_" can be followed by letters alone. Every catalog SKU is split on every match.
    const bool plain = std::all_of(sku.begin(), sku.end(), [](char c) { return c >= ' ' && c <= '~'; });
    if (plain) {
        const std::size_t underscore = sku.rfind('_');
        if (underscore == std::string_view::npos) return {std::string(sku), "", false};
        const std::string_view rest = sku.substr(underscore + 1);
        const bool letters = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        });
        if (!letters) return {std::string(sku), "", false};
        // The x is a mark only after at least one other letter: "B30_x" is in line x and not
        // assembled. A capital X stays part of the line.
        const bool assembled = rest.size() >= 2 && rest.back() == 'x';
        return {std::string(sku.substr(0, underscore)), std::string(assembled ? rest.substr(0, rest.size() - 1) : rest),
                assembled};
    }
    // Text outside printable ASCII takes this slower way. A change to the rule has to be made in
    // both branches, or the same kind of suffix would split differently depending on the
    // characters before it.
    const auto match = Pattern::lineSuffix().first(sku);
    if (!match) return {std::string(sku), "", false};
    return {match->group(1), match->group(2), match->group(3) == "x"};
}

// Writes equal sizes alike, so they can be compared and used as keys: "30.50" gives "30.5", "30.0"
// gives "30", "09" gives "9", and "0.5" keeps its zero.
std::string cleanNumber(std::string_view input)
{
    std::string text(input);
    // Trailing zeros go only when there is a decimal point; otherwise "30" would turn into "3".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    while (text.size() > 1 && text.front() == '0' && text[1] != '.') text.erase(0, 1);
    return text;
}

bool sameSize(std::string_view a, std::string_view b) { return cleanNumber(a) == cleanNumber(b); }

// Reads a core from left to right: letters before the first digit are the family, digit runs are
// sizes, and everything from the first letter after them is the tail. "W3012" gives W with 30 and
// 12; "B30D2" gives B, 30 and tail D2.
Shape shapeOf(std::string_view core)
{
    // Folding plain ASCII only lower-cases it, and the text is upper-cased next anyway.
    const bool ascii = std::all_of(core.begin(), core.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::string text = upper(ascii ? core : std::string_view(asciiFold(core)));
    Shape shape;
    std::size_t index = 0;
    while (index < text.size() && !isDigitChar(text[index])) {
        if (isUpperLetter(text[index])) shape.family += text[index];
        ++index;
    }
    while (index < text.size()) {
        const char c = text[index];
        // Once the tail has begun, digits belong to it and are no longer sizes. Other characters
        // are skipped without starting a tail, so "W3012-24" still yields a third size, 24.
        if (!isDigitChar(c) || !shape.tail.empty()) {
            if (isUpperLetter(c) || isDigitChar(c)) shape.tail += c;
            ++index;
            continue;
        }
        std::string run;
        // A point joins the run once, and only before a digit: "12.5.5" is read as 12.5 and then
        // 5.
        while (index < text.size()) {
            if (isDigitChar(text[index])) {
                run += text[index++];
            } else if (text[index] == '.' && run.find('.') == std::string::npos && index + 1 < text.size() &&
                       isDigitChar(text[index + 1])) {
                run += text[index++];
            } else {
                break;
            }
        }
        for (const std::string& piece : chunksOf(run)) shape.dims.push_back(cleanNumber(piece));
    }
    return shape;
}

// Every group's folded name and its words, and the groups by word.
struct Catalog::Names {
    // folded and words are read by Group::order, so both must be filled in the order of groups_.
    std::vector<std::string> folded;
    std::vector<std::vector<std::string>> words;
    std::unordered_map<std::string, std::vector<const Group*>> groupsByWord;
};

// Borrows the list: groups and tables point at its items, so it must outlive the catalog and stay
// unchanged.
Catalog::Catalog(const std::vector<InventoryItem>& items) : items_(&items) { build(items); }

// Shares ownership of the list, so the items live as long as the catalog; a null pointer becomes
// an empty list. items_ points into kept_, which therefore has to be initialized first.
Catalog::Catalog(SharedInventoryItems items)
    : kept_(items ? std::move(items) : std::make_shared<const std::vector<InventoryItem>>()), items_(kept_.get())
{
    build(*kept_);
}

// Defaulted here, after Names is defined, because std::unique_ptr needs the complete type to
// destroy its object.
Catalog::~Catalog() = default;

void Catalog::build(const std::vector<InventoryItem>& items)
{
    struct Kept {
        const InventoryItem* item;
        SplitSKU split;
    };
    // unsorted and skuTexts grow in step, since one position stands for the same item in both.
    // Blank SKUs are left out, which is what lets the code below call back() on a SKU.
    std::vector<Kept> unsorted;
    std::vector<std::string_view> skuTexts;
    unsorted.reserve(items.size());
    for (const InventoryItem& item : items) {
        if (item.isActive() && !text::trimmed(item.sku).empty()) {
            unsorted.push_back({&item, splitSKU(item.sku)});
            skuTexts.push_back(item.sku);
        }
    }
    // Sorted by position, so that the sort moves numbers rather than texts.
    const text::LocalizedStandardOrder skuOrder(std::move(skuTexts));
    std::vector<std::uint32_t> positions(unsorted.size());
    std::iota(positions.begin(), positions.end(), 0U);
    const auto before = [&skuOrder, &unsorted](std::uint32_t a, std::uint32_t b) {
        if (const int order = skuOrder.compare(a, b); order != 0) return order < 0;
        return unsorted[a].item->id < unsorted[b].item->id;
    };
    // A saved catalog comes in this order already: one pass tells.
    if (!std::is_sorted(positions.begin(), positions.end(), before)) {
        std::sort(positions.begin(), positions.end(), before);
    }
    // These point into unsorted, which must not grow from here on.
    std::vector<const Kept*> kept;
    kept.reserve(positions.size());
    for (std::uint32_t position : positions) kept.push_back(&unsorted[position]);

    // Sized once for every SKU: growing these tables step by step rehashes them again and again.
    boost::unordered_flat_set<std::string_view> skus;
    skus.reserve(kept.size());
    for (const Kept* entry : kept) skus.insert(entry->item->sku);

    boost::unordered_flat_map<std::string_view, std::vector<const Group*>> bySKU;
    bySKU.reserve(kept.size());
    byCore_.reserve(kept.size());
    byFull_.reserve(kept.size());
    for (const Kept* entry : kept) {
        const std::string& sku = entry->item->sku;
        // With both "B30_AW" and "B30_AWx" active, only the first gets a group. An assembled item
        // whose RTA twin is not listed keeps a group of its own.
        if (sku.back() == 'x' && skus.contains(std::string_view(sku).substr(0, sku.size() - 1))) continue;
        // The tables keep this address, so owned_ must be a container that leaves its elements in
        // place as it grows.
        Group* group = &owned_.emplace_back();
        const SplitSKU& split = entry->split;
        Shape shape = shapeOf(split.core);
        group->item = entry->item;
        // The key leaves out the line, so "B30_AW" and "B30_GS" are found together under one core.
        group->key = SearchIndex::normalize(split.core);
        group->core = split.core;
        group->line = split.line;
        group->family = std::move(shape.family);
        group->dims = std::move(shape.dims);
        group->tail = std::move(shape.tail);
        // Taken before the group is added, this is its own position in groups_.
        group->order = static_cast<int>(groups_.size());
        groups_.push_back(group);
        bySKU[sku].push_back(group);
        byCore_[group->key].push_back(group);
        byFamily_[group->family].push_back(group);
    }
    // A second pass, because an assembled SKU has to find its twin's group whichever of the two
    // sorts first. It also covers the SKUs skipped above, so "B30_AWx" leads to the group of
    // "B30_AW" with the assembled flag set.
    for (const Kept* entry : kept) {
        const std::string& sku = entry->item->sku;
        const SplitSKU& split = entry->split;
        const std::string_view shorter = std::string_view(sku).substr(0, sku.size() - 1);
        const auto sources = split.assembled && skus.contains(shorter) ? bySKU.find(shorter) : bySKU.find(sku);
        // "B30x" beside "B30" ends here: the first pass skipped it for its final x, but without a
        // line splitSKU() does not call it assembled, so no group is filed under it.
        if (sources == bySKU.end()) continue;
        std::vector<FullEntry>& entries = byFull_[SearchIndex::normalize(sku)];
        for (const Group* group : sources->second) {
            // Items sharing a SKU each bring the same groups, so a group is listed once per key
            // and its first flag and line stay.
            const bool listed = std::any_of(entries.begin(), entries.end(),
                                            [group](const FullEntry& full) { return full.group == group; });
            if (!listed) entries.push_back({group, split.assembled, split.line});
        }
    }
    std::set<std::string> distinct;
    for (const Group* group : groups_) {
        if (!group->line.empty()) distinct.insert(group->line);
    }
    // The set removes duplicates; the stable sort then leaves lines that compare equal in the
    // set's order.
    lines_.assign(distinct.begin(), distinct.end());
    std::stable_sort(lines_.begin(), lines_.end(), [](const std::string& a, const std::string& b) {
        return text::localizedStandardCompare(a, b) < 0;
    });
}

// The key must already be normalized as in build(). A list that is found has at least one entry,
// so callers can read front() after the null check.
const std::vector<FullEntry>* Catalog::full(const std::string& key) const
{
    const auto found = byFull_.find(key);
    return found == byFull_.end() ? nullptr : &found->second;
}

const std::vector<const Group*>* Catalog::cores(const std::string& key) const
{
    const auto found = byCore_.find(key);
    return found == byCore_.end() ? nullptr : &found->second;
}

const std::vector<const Group*>& Catalog::family(const std::string& code) const
{
    static const std::vector<const Group*> none;
    const auto found = byFamily_.find(code);
    return found == byFamily_.end() ? none : found->second;
}

// Finds a family's groups having one of their named sizes equal to `size`, which must be written
// as cleanNumber() writes it: "30", not "30.0".
const std::vector<const Group*>& Catalog::familySized(const std::string& code, const std::string& size) const
{
    static const std::vector<const Group*> none;
    // A family holds only capital letters, so the line break cannot occur in it and two different
    // pairs cannot make one key.
    const auto key = [](const std::string& family, const std::string& written) { return family + '\n' + written; };
    std::call_once(sizesListed_, [this, &key] {
        for (const Group* group : groups_) {
            // Sizes beyond the family's roles are not listed, and a group with fewer sizes than
            // roles lists just those it has.
            const std::size_t named = std::min(rolesOf(group->family).size(), group->dims.size());
            for (std::size_t index = 0; index < named; ++index) {
                std::vector<const Group*>& sized = byFamilySize_[key(group->family, group->dims[index])];
                // Groups are added one after another, so looking at the last entry is enough to
                // keep one with two equal sizes, such as 30 by 30, from being listed twice.
                if (sized.empty() || sized.back() != group) sized.push_back(group);
            }
        }
    });
    const auto found = byFamilySize_.find(key(code, size));
    return found == byFamilySize_.end() ? none : found->second;
}

// The id narrows the choice and the SKU must match too. An assembled item folded into its twin's
// group gives null, because the group holds the RTA item.
const Group* Catalog::groupOf(const InventoryItem& item) const
{
    std::call_once(idsListed_, [this] {
        for (const Group* group : groups_) byID_[group->item->id].push_back(group);
    });
    const auto found = byID_.find(item.id);
    if (found == byID_.end()) return nullptr;
    for (const Group* group : found->second) {
        if (group->item->sku == item.sku) return group;
    }
    return nullptr;
}

// Covers every active item in the list's own order, including assembled twins that have no group,
// and compares SKUs exactly, without normalizing.
const std::vector<const InventoryItem*>& Catalog::activeWithSKU(std::string_view sku) const
{
    static const std::vector<const InventoryItem*> none;
    std::call_once(skusListed_, [this] {
        for (const InventoryItem& item : *items_)
            if (item.isActive()) bySKU_[item.sku].push_back(&item);
    });
    const auto found = bySKU_.find(std::string(sku));
    return found == bySKU_.end() ? none : found->second;
}

const Catalog::Names& Catalog::names() const
{
    std::call_once(namesMade_, [this] {
        auto names = std::make_unique<Names>();
        names->folded.reserve(groups_.size());
        names->words.reserve(groups_.size());
        for (const Group* group : groups_) {
            names->folded.push_back(foldedLower(group->item->name));
            names->words.push_back(wordsOf(names->folded.back()));
            for (const std::string& word : names->words.back()) {
                // A word repeated within one name would come up again while its group is still
                // last, so this check keeps the group single.
                std::vector<const Group*>& named = names->groupsByWord[word];
                if (named.empty() || named.back() != group) named.push_back(group);
            }
        }
        names_ = std::move(names);
    });
    return *names_;
}

const std::string& Catalog::foldedName(const Group& group) const
{
    // Valid only for a group of this catalog, as its order is used as an index without a check.
    return names().folded[static_cast<std::size_t>(group.order)];
}

const std::vector<std::string>& Catalog::nameWords(const Group& group) const
{
    return names().words[static_cast<std::size_t>(group.order)];
}

const std::vector<const Group*>& Catalog::namedBy(const std::string& word) const
{
    static const std::vector<const Group*> none;
    const Names& all = names();
    const auto found = all.groupsByWord.find(word);
    return found == all.groupsByWord.end() ? none : found->second;
}

// The index holds one item per group, so folded assembled twins are not searched. Results keep the
// index's order.
std::vector<const Group*> Catalog::search(std::string_view query, std::size_t limit) const
{
    std::call_once(indexMade_, [this] {
        std::vector<InventoryItem> items;
        items.reserve(groups_.size());
        for (const Group* group : groups_) items.push_back(*group->item);
        index_ = SearchIndex(std::move(items));
    });
    std::vector<const Group*> found;
    for (const InventoryItem& item :
         index_.search(query, CatalogAssemblyFilter::all, CatalogCategoryFilter::all, limit)) {
        if (const Group* group = groupOf(item)) found.push_back(group);
    }
    return found;
}

// Tries the most exact reading first: the full SKU, then the core, then the core followed by an x.
// A field left without a value means that the text did not settle it.
std::optional<SKUHit> exactHit(std::string_view text, const Catalog& catalog)
{
    const std::string key = SearchIndex::normalize(text);
    if (key.empty()) return std::nullopt;
    if (const auto* entries = catalog.full(key)) {
        SKUHit hit;
        for (const FullEntry& entry : *entries) hit.groups.push_back(entry.group);
        // Several entries may differ in version, so the flag is given only when there is one; the
        // line is taken from the first entry.
        if (entries->size() == 1) hit.assembled = entries->front().assembled;
        if (!entries->front().line.empty()) hit.line = entries->front().line;
        return hit;
    }
    if (const auto* groups = catalog.cores(key)) return SKUHit{*groups, std::nullopt, std::nullopt};
    // The x is cut off only after the key as it stands has failed, so a core that really ends in x
    // is found under its own name.
    if (key.back() == 'x') {
        if (const auto* groups = catalog.cores(key.substr(0, key.size() - 1))) return SKUHit{*groups, true, std::nullopt};
    }
    return std::nullopt;
}

// Maps a code to the families it can stand for, each with the tail it implies: "BSR" is family B
// with tail POUT, and "F" can be BF or WF.
const std::unordered_map<std::string, std::vector<FamilyTail>>& aliases()
{
    static const auto table = [] {
        const std::vector<std::pair<std::vector<FamilyTail>, std::vector<std::string>>> rows{
            {{{"LS", ""}}, {"LSB", "LSC", "CLS", "BLS", "LZS"}},
            {{{"BBC", ""}}, {"BBLC", "BLB", "BCB", "BBL", "BLC"}},
            {{{"SBA", ""}}, {"DSB", "CSB", "SBD", "DCSB"}},
            {{{"FSB", ""}}, {"FS", "AFSB", "ASB", "FHSB"}},
            {{{"SB", ""}}, {"SBC"}},
            {{{"DB", ""}}, {"DB", "B3D", "DB3", "BD", "DBC"}},
            {{{"V", ""}}, {"VSB", "VS", "VB", "VSC"}},
            {{{"VSD", ""}}, {"VDB", "VD"}},
            {{{"WMC", ""}}, {"MWC", "MW", "WM"}},
            {{{"MDB", ""}}, {"BMD", "MWD", "MD"}},
            {{{"OVD", ""}}, {"OC", "OV", "OVC"}},
            {{{"WRC", ""}}, {"WR", "WRK"}},
            {{{"ROLLOUT", ""}}, {"ROT", "RO", "POT"}},
            {{{"LRM", ""}}, {"LR"}},
            {{{"CM", ""}}, {"CRN"}},
            {{{"SM", ""}}, {"SCR"}},
            {{{"OCM", ""}}, {"OSC"}},
            {{{"BEP", ""}}, {"DWEP", "DWP", "DEP"}},
            {{{"FRIDGEPANEL", ""}}, {"REP", "RP", "RFP", "FRP", "REFP"}},
            {{{"SKINPANEL", ""}}, {"SKP"}},
            {{{"WDC", ""}}, {"DCW", "WDCA", "WCD"}},
            {{{"WBC", ""}}, {"WBLC", "BWC", "WBL"}},
            {{{"B", "POUT"}}, {"BSR", "SR", "SPR", "BPO"}},
            {{{"B", "GC"}}, {"BWB", "WBK", "BTD", "BGC", "BTC"}},
            {{{"BF", ""}, {"WF", ""}}, {"F"}},
        };
        std::unordered_map<std::string, std::vector<FamilyTail>> result;
        for (const auto& [pairs, codes] : rows) {
            // The rows are turned around so that lookup goes by code. Assignment replaces, so a
            // code added to two rows would keep only the later one; one with several meanings
            // needs them in a single row, as "F" has.
            for (const std::string& code : codes) result[code] = pairs;
        }
        return result;
    }();
    return table;
}

// The same idea for letters after the sizes: "B9SR" has tail SR, which becomes POUT, just as the
// family code SR does in aliases().
const std::unordered_map<std::string, std::string>& tailAliases()
{
    static const std::unordered_map<std::string, std::string> table{
        {"SR", "POUT"}, {"SPR", "POUT"}, {"PO", "POUT"}, {"WB", "GC"}, {"WBK", "GC"}, {"TC", "GC"},
    };
    return table;
}

}  // namespace tarnel::cabinetlist
