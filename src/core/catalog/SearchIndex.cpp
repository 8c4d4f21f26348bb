#include "core/catalog/SearchIndex.h"

#include "core/catalog/CatalogCategory.h"
#include "core/common/Text.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <type_traits>
#include <unordered_map>

namespace tarnel {

namespace {

// The fold ignores case and diacritics; for ASCII text that is lower-casing, and ASCII letters and
// digits are the alphanumeric characters. Catalog texts are mostly ASCII, so this saves ICU's work.
// Per byte: what the fold keeps of it, zero for nothing, or `beyondASCII`.
constexpr unsigned char beyondASCII = 0x80;
constexpr std::array<unsigned char, 256> asciiFold = [] {
    std::array<unsigned char, 256> fold{};
    for (unsigned byte = 0x80; byte < 256; ++byte) fold[byte] = beyondASCII;
    for (unsigned byte = 'a'; byte <= 'z'; ++byte) fold[byte] = static_cast<unsigned char>(byte);
    for (unsigned byte = 'A'; byte <= 'Z'; ++byte) fold[byte] = static_cast<unsigned char>(byte - 'A' + 'a');
    for (unsigned byte = '0'; byte <= '9'; ++byte) fold[byte] = static_cast<unsigned char>(byte);
    return fold;
}();

// Writes at most `text.size()` bytes at `out` and gives how many, or nothing when the text is not ASCII.
std::optional<std::size_t> writeNormalizedASCII(char* out, std::string_view text)
{
    char* next = out;
    for (const char character : text) {
        const unsigned char kept = asciiFold[static_cast<unsigned char>(character)];
        if (kept == beyondASCII) return std::nullopt;
        // Written whether kept or not, so that the loop does not branch on the text.
        *next = static_cast<char>(kept);
        next += kept != 0 ? 1 : 0;
    }
    return static_cast<std::size_t>(next - out);
}

std::optional<std::string> normalizedASCII(std::string_view text)
{
    std::string result(text.size(), '\0');
    const auto written = writeNormalizedASCII(result.data(), text);
    if (!written) return std::nullopt;
    result.resize(*written);
    return result;
}

std::string canonicalComposition(const std::string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return text;
    const icu::UnicodeString composed = nfc->normalize(icu::UnicodeString::fromUTF8(text), status);
    if (U_FAILURE(status)) return text;
    std::string result;
    composed.toUTF8String(result);
    return result;
}

// Catalogs of fewer items than this are built on the calling thread alone: starting the build's
// threads costs more than the work they would share.
constexpr std::size_t itemsForThreads = 1024;

// A part of the build, started on a thread of its own, or done on this one when its result is
// asked for (without a future, whose hand-over costs a system call even then).
template <typename Work>
class BuildPart {
public:
    BuildPart(bool apart, Work work) : work_(std::move(work))
    {
        if (apart) running_ = std::async(std::launch::async, work_);
    }
    std::invoke_result_t<Work&> get() { return running_.valid() ? running_.get() : work_(); }

private:
    Work work_;
    std::future<std::invoke_result_t<Work&>> running_;
};

}  // namespace

// Runs between white space, normalized, empty ones dropped.
std::vector<std::string> SearchIndex::queryWords(std::string_view query)
{
    std::vector<std::string> words;
    std::u32string run;
    const auto flush = [&] {
        if (run.empty()) return;
        std::string word = SearchIndex::normalize(text::utf8(run));
        if (!word.empty()) words.push_back(std::move(word));
        run.clear();
    };
    for (char32_t scalar : text::scalars(query)) {
        if (text::isWhitespaceOrNewline(scalar)) {
            flush();
        } else {
            run += scalar;
        }
    }
    flush();
    return words;
}

// Equal keys by identifier; keys the order calls the same (B12, b12) keep the catalog's order, so
// the order of items already in it is the order they come in.
std::vector<std::uint32_t> SearchIndex::keyOrder(const std::vector<InventoryItem>& items)
{
    const std::size_t count = items.size();
    std::vector<std::string_view> keys(count);
    for (std::size_t index = 0; index < count; ++index) {
        const InventoryItem& item = items[index];
        keys[index] = item.sku.empty() ? item.name : item.sku;
    }
    // A catalog saved in this order is checked in one pass rather than sorted.
    const text::LocalizedStandardOrder standard(std::move(keys));
    std::vector<std::uint32_t> order = standard.stableOrder();
    for (std::size_t start = 0; start < count;) {
        std::size_t end = start + 1;
        while (end < count && standard.compare(order[end], order[start]) == 0) ++end;
        if (end - start > 1) {
            // Within a run, items whose keys are the same text (canonically) go together, by identifier.
            std::unordered_map<std::string, std::uint32_t> firstOfText;
            std::vector<std::pair<std::uint32_t, std::uint32_t>> groupOf;  // (first index of the text, item)
            for (std::size_t position = start; position < end; ++position) {
                const InventoryItem& item = items[order[position]];
                const std::string text = canonicalComposition(item.sku.empty() ? item.name : item.sku);
                const auto [found, inserted] = firstOfText.try_emplace(text, order[position]);
                groupOf.emplace_back(found->second, order[position]);
            }
            std::stable_sort(groupOf.begin(), groupOf.end(), [&](const auto& a, const auto& b) {
                if (a.first != b.first) return a.first < b.first;
                return items[a.second].id < items[b.second].id;
            });
            for (std::size_t position = start; position < end; ++position) {
                order[position] = groupOf[position - start].second;
            }
        }
        start = end;
    }
    return order;
}

namespace {

// The first position of `word` in `text`. Texts and words are short, so the rest of a candidate
// is compared in place rather than through another library call.
std::size_t firstOccurrence(std::string_view text, std::string_view word)
{
    if (word.empty()) return 0;
    if (word.size() > text.size()) return std::string_view::npos;
    const char* const begin = text.data();
    const char* const last = begin + (text.size() - word.size());
    for (const char* candidate = begin; candidate <= last; ++candidate) {
        candidate = static_cast<const char*>(
            std::memchr(candidate, word.front(), static_cast<std::size_t>(last - candidate) + 1));
        if (candidate == nullptr) break;
        std::size_t matched = 1;
        while (matched < word.size() && candidate[matched] == word[matched]) ++matched;
        if (matched == word.size()) return static_cast<std::size_t>(candidate - begin);
    }
    return std::string_view::npos;
}

bool contains(std::string_view text, std::string_view word)
{
    return firstOccurrence(text, word) != std::string_view::npos;
}

}  // namespace

void SearchIndex::Signature::add(std::string_view text)
{
    if (text.empty()) return;
    // Built in locals: this runs over every byte of the catalog.
    std::uint64_t seen = bytes;
    std::array<std::uint64_t, 4> seenPairs = pairs;
    std::uint32_t previous = static_cast<unsigned char>(text.front());
    seen |= std::uint64_t{1} << (previous & 63U);
    for (std::size_t index = 1; index < text.size(); ++index) {
        const std::uint32_t byte = static_cast<unsigned char>(text[index]);
        seen |= std::uint64_t{1} << (byte & 63U);
        // Two bits per pair keep chance matches rare: the top two bytes of one multiplicative hash.
        const std::uint64_t mixed = (std::uint64_t{previous} << 8U | byte) * 0x9E3779B97F4A7C15U;
        const auto high = static_cast<std::uint32_t>(mixed >> 56U);
        const auto next = static_cast<std::uint32_t>(mixed >> 48U) & 255U;
        seenPairs[high >> 6U] |= std::uint64_t{1} << (high & 63U);
        seenPairs[next >> 6U] |= std::uint64_t{1} << (next & 63U);
        previous = byte;
    }
    bytes = seen;
    pairs = seenPairs;
}

std::string SearchIndex::normalize(std::string_view text)
{
    if (auto ascii = normalizedASCII(text)) return std::move(*ascii);
    std::u32string kept;
    for (char32_t scalar : text::scalars(text::folded(text, "en_US_POSIX"))) {
        if (text::isAlphanumeric(scalar)) kept += scalar;
    }
    return text::utf8(kept);
}

SearchIndex::SearchIndex(std::vector<InventoryItem> items)
    : SearchIndex(std::make_shared<const std::vector<InventoryItem>>(std::move(items)))
{
}

SearchIndex::SearchIndex(SharedInventoryItems items) : items_(std::move(items))
{
    const std::vector<InventoryItem>& all = *items_;
    const std::size_t count = all.size();
    const bool apart = count >= itemsForThreads;
    // What each item's own fields give, in the catalog's order: its normalized texts one after
    // another and what its SKU says. Worked out beside the key order, in a large catalog on a thread
    // of its own.
    struct Prepared {
        std::size_t text = 0;  // in `normalized`
        std::uint32_t skuLength = 0;
        std::uint32_t nameLength = 0;
        std::uint32_t textLength = 0;
        std::optional<QuoteAssemblyMode> assembly;
        CatalogCategory category = CatalogCategory::uncategorized;
        bool searchable = false;
    };
    std::vector<Prepared, LargePageAllocator<Prepared>> prepared(count);
    std::basic_string<char, std::char_traits<char>, LargePageAllocator<char>> normalized;
    BuildPart preparing(apart, [&all, &prepared, &normalized] {
        // One pass over the items (large records, read from memory) for what the next needs to have
        // in full: the active SKUs, and the room the normalized texts take.
        boost::unordered_flat_set<std::string_view> activeSKUs;
        activeSKUs.reserve(all.size());
        std::size_t textBytes = 0;
        for (const InventoryItem& item : all) {
            if (item.isActive()) activeSKUs.insert(item.sku);
            textBytes += item.sku.size() + item.name.size() + item.invoiceDescription.size();
        }
        // A twin mostly sits beside its item (a catalog lists B12_WS and B12_WSx together): an
        // active neighbor of that SKU answers without a look into the set, which a large catalog
        // holds out of cache.
        const auto twinIsActive = [&all, &activeSKUs](std::size_t index, std::string_view twin) {
            if (index + 1 < all.size() && all[index + 1].sku == twin && all[index + 1].isActive()) return true;
            if (index > 0 && all[index - 1].sku == twin && all[index - 1].isActive()) return true;
            return activeSKUs.contains(twin);
        };
        // Texts beyond ASCII go through ICU; a catalog repeats them (one description for a whole
        // line), so each is folded once.
        boost::unordered_flat_map<std::string_view, std::string> foldedTexts;
        const auto append = [&](std::string_view text) -> std::uint32_t {
            const std::size_t before = normalized.size();
            // Written in place, not a byte at a time through the string: this runs over every byte of the catalog.
            normalized.resize(before + text.size());
            if (const auto written = writeNormalizedASCII(normalized.data() + before, text)) {
                normalized.resize(before + *written);
            } else {
                normalized.resize(before);
                const auto [found, inserted] = foldedTexts.try_emplace(text);
                if (inserted) found->second = normalize(text);
                normalized += std::string_view(found->second);
            }
            return static_cast<std::uint32_t>(normalized.size() - before);
        };
        // Normalizing keeps plain texts' sizes or shrinks them: one allocation holds them all.
        normalized.reserve(textBytes);
        for (std::size_t index = 0; index < all.size(); ++index) {
            const InventoryItem& item = all[index];
            Prepared& facts = prepared[index];
            facts.text = normalized.size();
            // The key of the joined text "sku name description": folding works character by character and
            // the spaces keep the parts from composing, so it is the parts' keys run together.
            facts.skuLength = append(item.sku);
            facts.nameLength = append(item.name);
            facts.textLength = facts.skuLength + facts.nameLength + append(item.invoiceDescription);
            facts.assembly =
                assemblyOf(item.sku, [&twinIsActive, index](std::string_view twin) { return twinIsActive(index, twin); });
            facts.category = catalogCategoryOf(item.sku);
            facts.searchable = item.isActive() && !isHiddenFromBrowsing(item.sku);
        }
    });
    const std::vector<std::uint32_t> order = keyOrder(all);
    preparing.get();

    // The entries and their texts in the order of their keys. A catalog kept in that order (as the
    // stored one is) keeps its texts where they are.
    const bool inOrder = std::is_sorted(order.begin(), order.end());
    entries_.reserve(count);
    if (inOrder) {
        texts_ = std::move(normalized);
    } else {
        texts_.reserve(normalized.size());
    }
    Positions searchable;
    searchable.reserve(count);
    for (const std::uint32_t index : order) {
        const Prepared& facts = prepared[index];
        Entry entry;
        entry.item = index;
        if (inOrder) {
            entry.text = static_cast<std::uint32_t>(facts.text);
        } else {
            entry.text = static_cast<std::uint32_t>(texts_.size());
            texts_.append(normalized, facts.text, facts.textLength);
        }
        entry.textLength = facts.textLength;
        entry.skuLength = facts.skuLength;
        entry.nameLength = facts.nameLength;
        entry.assembly = facts.assembly;
        entry.category = facts.category;
        entry.searchable = facts.searchable;
        if (entry.searchable) searchable.push_back(static_cast<std::uint32_t>(entries_.size()));
        entries_.push_back(entry);
    }
    // The rest of the build reads the finished entries and texts, and its parts write apart (the
    // postings their own stores, the signatures their entries' own field, the orders their own
    // lists): in a large catalog each runs on a thread of its own.
    bySKU_ = searchable;
    byName_ = searchable;
    BuildPart textGrams(apart, [this, &searchable] {
        return SearchPostings(
            searchable, [this](std::uint32_t at) { return textOf(entries_[at]); }, 3);
    });
    BuildPart skuGrams(apart, [this, &searchable] {
        return SearchPostings(
            searchable, [this](std::uint32_t at) { return skuOf(entries_[at]); }, 1);
    });
    BuildPart signatures(apart, [this] {
        for (Entry& entry : entries_) entry.signature.add(textOf(entry));
    });
    BuildPart skuOrder(apart, [this] { sortByKey(bySKU_, &SearchIndex::skuOf); });
    sortByKey(byName_, &SearchIndex::nameOf);
    skuOrder.get();
    signatures.get();
    skuGrams_ = skuGrams.get();
    textGrams_ = textGrams.get();
}

void SearchIndex::sortByKey(Positions& positions,
                            std::string_view (SearchIndex::*keyOf)(const Entry&) const) const
{
    // Most keys differ in their first 32 bytes (a catalog repeats names such as
    // "drawerbase12assembledcabinet" for every door style): those are compared as four numbers, held
    // with the position and where the key lies, so that the sort reads one array. Keys alike that far
    // are told apart by their lengths when neither is longer (normalized texts hold no zero byte,
    // which pads the numbers), else read from the texts.
    constexpr std::size_t words = 4;
    struct Keyed {
        std::array<std::uint64_t, words> head{};
        std::uint32_t at = 0;
        std::uint32_t text = 0;
        std::uint32_t length = 0;
    };
    std::vector<Keyed, LargePageAllocator<Keyed>> keyed;
    keyed.reserve(positions.size());
    for (const std::uint32_t at : positions) {
        const std::string_view key = (this->*keyOf)(entries_[at]);
        Keyed entry{.at = at,
                    .text = static_cast<std::uint32_t>(key.data() - texts_.data()),
                    .length = static_cast<std::uint32_t>(key.size())};
        for (std::size_t word = 0; word < words && word * 8 < key.size(); ++word)
            entry.head[word] = text::headOf(key.substr(word * 8));
        keyed.push_back(entry);
    }
    const std::string_view texts = texts_;
    const auto before = [texts](const Keyed& a, const Keyed& b) {
        for (std::size_t word = 0; word < words; ++word) {
            if (a.head[word] != b.head[word]) return a.head[word] < b.head[word];
        }
        if (a.length <= words * 8 && b.length <= words * 8) return a.length < b.length;
        return texts.substr(a.text, a.length) < texts.substr(b.text, b.length);
    };
    // A stored catalog's SKUs mostly come in this order already: a pass tells.
    if (!std::is_sorted(keyed.begin(), keyed.end(), before)) std::sort(keyed.begin(), keyed.end(), before);
    for (std::size_t index = 0; index < keyed.size(); ++index) positions[index] = keyed[index].at;
}

std::size_t SearchIndex::countBeginning(const Positions& sorted, std::string_view prefix, bool whole,
                                        std::string_view (SearchIndex::*keyOf)(const Entry&) const) const
{
    const auto key = [&](std::uint32_t at) { return (this->*keyOf)(entries_[at]); };
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), prefix,
                                        [&](std::uint32_t at, std::string_view wanted) { return key(at) < wanted; });
    const auto last = std::upper_bound(first, sorted.end(), prefix, [&](std::string_view wanted, std::uint32_t at) {
        const std::string_view text = key(at);
        return wanted < (whole ? text : text.substr(0, wanted.size()));
    });
    return static_cast<std::size_t>(last - first);
}

// One search's matches by score class, each class in key order, and what is known of the classes
// not yet complete. The classes: 0 the SKU is the query, 1 it begins with it, 2 it holds it, 3 the
// name begins with it, 4 any other entry that holds every word.
class SearchIndex::Walk {
public:
    static constexpr std::size_t classes = 5;

    Walk(std::size_t limit, CatalogAssemblyFilter assembly, CatalogCategoryFilter category)
        : limit_(limit), assembly_(assembly), category_(category)
    {
    }

    void add(const Entry& entry, std::size_t score)
    {
        if (includes(assembly_, entry.assembly) && includes(category_, entry.category)) {
            matches_[score].push_back(entry.item);
        }
    }

    // Whether the first `limit` matches are known: the classes before some class are complete and,
    // with the matches of that class found so far (which a later entry can only follow), fill the limit.
    bool full(std::size_t settled) const
    {
        std::size_t found = 0;
        for (std::size_t score = 0; score < classes; ++score) {
            found += matches_[score].size();
            if (found >= limit_) return true;
            if (score == settled) return false;
        }
        return false;
    }

    void answer(std::vector<const InventoryItem*>& result, const std::vector<InventoryItem>& all) const
    {
        for (const auto& matched : matches_) {
            for (std::uint32_t item : matched) {
                if (result.size() == limit_) return;
                result.push_back(&all[item]);
            }
        }
    }

private:
    std::size_t limit_;
    CatalogAssemblyFilter assembly_;
    CatalogCategoryFilter category_;
    std::array<std::vector<std::uint32_t>, classes> matches_;
};

SearchResults SearchIndex::search(std::string_view query, CatalogAssemblyFilter assembly,
                                  CatalogCategoryFilter category, std::size_t limit) const
{
    SearchResults results;
    results.items_ = items_;
    if (limit == 0 || !items_) return results;
    const std::vector<InventoryItem>& all = *items_;
    const std::string whole = normalize(query);
    const std::string_view q = whole;
    Walk walk(limit, assembly, category);

    if (q.empty()) {
        // Every item matches with the same score: the first `limit` in key order are the answer.
        for (const Entry& entry : entries_) {
            if (!entry.searchable) continue;
            walk.add(entry, 4);
            if (walk.full(4)) break;
        }
        walk.answer(results.matches_, all);
        return results;
    }

    const std::vector<std::string> words = queryWords(query);
    Signature wanted;
    std::string joined;
    for (const std::string& word : words) {
        wanted.add(word);
        joined += word;
    }
    // The query's key is its words' keys run together, so an entry whose SKU or name holds the
    // query holds every word. (Folding across a space could make them differ; no such query has
    // been seen, and those are answered by a walk over every entry.)
    const bool wholeIsWords = joined == whole;
    const auto holdsEveryWord = [&](std::string_view text) {
        return std::all_of(words.begin(), words.end(),
                           [text](const std::string& word) { return contains(text, word); });
    };

    // How many of the better classes' entries there are, and how many have been walked past, so
    // that a walk stops once those classes are complete. Counted before the filters.
    std::size_t exactLeft = countBeginning(bySKU_, q, true, &SearchIndex::skuOf);
    std::size_t beginningLeft = countBeginning(bySKU_, q, false, &SearchIndex::skuOf);
    std::size_t namedLeft = countBeginning(byName_, q, false, &SearchIndex::nameOf);
    const auto settledClasses = [&](bool holdersWalked) -> std::size_t {
        if (exactLeft > 0) return 0;
        if (beginningLeft > 0) return 1;
        if (!holdersWalked) return 2;
        return namedLeft > 0 ? 3 : 4;
    };

    if (!wholeIsWords) {
        for (std::uint32_t at = 0; at < entries_.size(); ++at) {
            const Entry& entry = entries_[at];
            if (!entry.searchable || !entry.signature.covers(wanted) || !holdsEveryWord(textOf(entry))) continue;
            const std::size_t inSKU = firstOccurrence(skuOf(entry), q);
            std::size_t score = 4;
            if (inSKU == 0) {
                score = entry.skuLength == q.size() ? 0 : 1;
            } else if (inSKU != std::string_view::npos) {
                score = 2;
            } else if (nameOf(entry).starts_with(q)) {
                score = 3;
            }
            walk.add(entry, score);
        }
        walk.answer(results.matches_, all);
        return results;
    }

    // First the entries whose SKU holds the query (classes 0 to 2), from the SKUs' own postings.
    if (const auto holders = skuGrams_.candidates(q)) {
        for (const std::uint32_t at : *holders) {
            const Entry& entry = entries_[at];
            const std::size_t inSKU = firstOccurrence(skuOf(entry), q);
            if (inSKU == std::string_view::npos) continue;
            std::size_t score = 2;
            if (inSKU == 0) {
                score = entry.skuLength == q.size() ? 0 : 1;
                if (score == 0) --exactLeft;
                --beginningLeft;
            }
            if (nameOf(entry).starts_with(q)) --namedLeft;
            walk.add(entry, score);
            if (walk.full(settledClasses(false))) {
                walk.answer(results.matches_, all);
                return results;
            }
        }
    }
    if (walk.full(2)) {
        walk.answer(results.matches_, all);
        return results;
    }

    // Then every other entry that holds every word (classes 3 and 4), from the texts' postings of
    // the word with the fewest, or from all entries when every word is too short for them.
    std::optional<SearchPostings::List> fewest;
    for (const std::string& word : words) {
        const auto list = textGrams_.candidates(word);
        if (list && (!fewest || list->size() < fewest->size())) fewest = list;
    }
    const auto consider = [&](const Entry& entry) {
        if (!entry.signature.covers(wanted)) return false;
        const std::string_view text = textOf(entry);
        if (!holdsEveryWord(text) || firstOccurrence(skuOf(entry), q) != std::string_view::npos) return false;
        const bool named = nameOf(entry).starts_with(q);
        if (named) --namedLeft;
        walk.add(entry, named ? 3 : 4);
        return walk.full(settledClasses(true));
    };
    if (fewest) {
        for (const std::uint32_t at : *fewest) {
            if (consider(entries_[at])) break;
        }
    } else {
        for (const Entry& entry : entries_) {
            if (entry.searchable && consider(entry)) break;
        }
    }
    walk.answer(results.matches_, all);
    return results;
}

std::vector<InventoryItem> SearchIndex::merge(const std::vector<InventoryItem>& regular,
                                              const std::vector<InventoryItem>& composite)
{
    std::vector<InventoryItem> merged;
    std::unordered_map<std::string, std::size_t> positions;
    for (const auto* list : {&regular, &composite}) {
        for (const InventoryItem& item : *list) {
            const auto [found, inserted] = positions.try_emplace(item.id, merged.size());
            if (inserted) {
                merged.push_back(item);
            } else {
                merged[found->second] = item;
            }
        }
    }
    return merged;
}

}  // namespace tarnel
