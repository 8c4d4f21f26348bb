#include "core/catalog/SearchIndex.h"

#include "core/catalog/CatalogCategory.h"
#include "core/common/Text.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace tarnel {

namespace {

// The fold ignores case and diacritics; for ASCII text that is lower-casing, and ASCII letters and
// digits are the alphanumeric characters. Catalog texts are mostly ASCII, so this saves ICU's work.
std::optional<std::string> normalizedASCII(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 0x80) return std::nullopt;
        if (byte >= 'A' && byte <= 'Z') {
            result += static_cast<char>(byte - 'A' + 'a');
        } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
            result += character;
        }
    }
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

namespace {

// The order of an empty query, as positions in `items`: by key (the SKU, or the name without one)
// in the localized standard order; equal keys by identifier; keys the order calls the same (B12,
// b12) keep the catalog's order.
std::vector<std::uint32_t> keyOrder(const std::vector<InventoryItem>& items)
{
    const std::size_t count = items.size();
    std::vector<std::string_view> keys(count);
    for (std::size_t index = 0; index < count; ++index) {
        const InventoryItem& item = items[index];
        keys[index] = item.sku.empty() ? item.name : item.sku;
    }
    // Plain SKUs are compared by hand; the collator's keys are made only when some text needs them.
    const text::LocalizedStandardOrder standard(std::move(keys));
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return standard.compare(a, b) < 0; });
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
    std::uint32_t previous = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const std::uint32_t byte = static_cast<unsigned char>(text[index]);
        bytes |= std::uint64_t{1} << (byte & 63U);
        if (index > 0) {
            // Two bits per pair, from two multiplicative hashes, keep chance matches rare.
            const std::uint32_t pair = previous << 8U | byte;
            for (const std::uint32_t multiplier : {0x9E3779B1U, 0x85EBCA77U}) {
                const std::uint32_t bit = ((pair * multiplier) >> 20U) & 255U;
                pairs[bit >> 6U] |= std::uint64_t{1} << (bit & 63U);
            }
        }
        previous = byte;
    }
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
    std::unordered_set<std::string> activeSKUs;
    for (const InventoryItem& item : all) {
        if (item.isActive()) activeSKUs.insert(item.sku);
    }

    const std::vector<std::uint32_t> order = keyOrder(all);
    const std::size_t count = all.size();
    entries_.reserve(count);
    const auto append = [this](const std::string& normalized, std::uint32_t& offset, std::uint32_t& length) {
        offset = static_cast<std::uint32_t>(texts_.size());
        length = static_cast<std::uint32_t>(normalized.size());
        texts_ += normalized;
    };
    // Texts beyond ASCII go through ICU; a catalog repeats them (one description for a whole line),
    // so each is folded once.
    std::unordered_map<std::string_view, std::string> foldedTexts;
    const auto normalized = [&foldedTexts](std::string_view text) -> std::string {
        if (auto ascii = normalizedASCII(text)) return std::move(*ascii);
        const auto [found, inserted] = foldedTexts.try_emplace(text);
        if (inserted) found->second = normalize(text);
        return found->second;
    };
    for (std::uint32_t index : order) {
        const InventoryItem& item = all[index];
        Entry entry;
        entry.item = index;
        const std::string sku = normalized(item.sku);
        const std::string name = normalized(item.name);
        append(sku, entry.sku, entry.skuLength);
        append(name, entry.name, entry.nameLength);
        // The key of the joined text "sku name description": folding works character by character and
        // the spaces keep the parts from composing, so it is the parts' keys run together.
        append(sku + name + normalized(item.invoiceDescription), entry.text, entry.textLength);
        entry.assembly = assemblyOf(item.sku, activeSKUs);
        entry.category = catalogCategoryOf(item.sku);
        entry.searchable = item.isActive() && !isHiddenFromBrowsing(item.sku);
        entry.signature.add(std::string_view(texts_).substr(entry.text, entry.textLength));
        if (entry.searchable) ++exactSKUs_[texts_.substr(entry.sku, entry.skuLength)];
        entries_.push_back(entry);
    }
}

SearchResults SearchIndex::search(std::string_view query, CatalogAssemblyFilter assembly,
                                  CatalogCategoryFilter category, std::size_t limit) const
{
    SearchResults results;
    results.items_ = items_;
    std::vector<const InventoryItem*>& result = results.matches_;
    if (limit == 0 || !items_) return results;
    const std::vector<InventoryItem>& all = *items_;
    const std::string whole = normalize(query);
    const std::vector<std::string> words = whole.empty() ? std::vector<std::string>() : queryWords(query);
    const std::string_view q = whole;
    const std::string_view texts = texts_;

    Signature wanted;
    for (const std::string& word : words) wanted.add(word);
    const bool singleWord = words.size() == 1 && words.front() == whole;
    std::uint32_t exactLeft = 0;
    if (const auto found = exactSKUs_.find(whole); !q.empty() && found != exactSKUs_.end()) exactLeft = found->second;

    // Entries are in key order, so collecting the matches by score keeps them sorted by (score, key).
    constexpr std::size_t scores = 5;
    std::array<std::vector<std::uint32_t>, scores> matches;
    for (const Entry& entry : entries_) {
        if (!entry.searchable) continue;
        const std::string_view sku = texts.substr(entry.sku, entry.skuLength);
        const bool exact = !q.empty() && sku == q;
        if (exact) --exactLeft;
        if (!includes(assembly, entry.assembly) || !includes(category, entry.category)) continue;
        if (q.empty()) {
            // Every item matches with the same score: the first `limit` in key order are the answer.
            result.push_back(&all[entry.item]);
            if (result.size() == limit) break;
            continue;
        }
        if (!entry.signature.covers(wanted)) continue;
        const std::string_view text = texts.substr(entry.text, entry.textLength);
        // Where the whole query first occurs in the SKU, if at all.
        std::size_t inSKU = std::string_view::npos;
        if (singleWord) {
            // The text begins with the SKU, so the word's first place in the text tells both.
            const std::size_t at = firstOccurrence(text, q);
            if (at == std::string_view::npos) continue;
            if (at + q.size() <= entry.skuLength) inSKU = at;
        } else {
            const auto inText = [&](const std::string& word) { return contains(text, word); };
            if (!std::all_of(words.begin(), words.end(), inText)) continue;
            inSKU = firstOccurrence(sku, q);
        }
        std::size_t score = 4;
        if (inSKU == 0) {
            score = exact ? 0 : 1;
        } else if (inSKU != std::string_view::npos) {
            score = 2;
        } else if (texts.substr(entry.name, entry.nameLength).starts_with(q)) {
            score = 3;
        }
        matches[score].push_back(entry.item);
        // Once no exact match is left, a later entry can only rank behind the ones already found.
        if (exactLeft == 0 && matches[0].size() + matches[1].size() >= limit) break;
    }

    for (const auto& matched : matches) {
        for (std::uint32_t item : matched) {
            if (result.size() == limit) return results;
            result.push_back(&all[item]);
        }
    }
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
