#include "core/documents/DocumentSearchIndex.h"

#include "core/common/RankedScan.h"
#include "core/common/Text.h"
#include "core/documents/DocumentSearchFields.h"

#include <algorithm>
#include <numeric>

namespace tarnel {

namespace {

// Between two fields of an entry; no normalized text holds it, so a word is never found across two.
constexpr char fieldSeparator = '\x01';

// The words of the text as `normalize` gives them, each passed to `word` as it ends. ASCII letters
// and digits are the ASCII alphanumerics and folding them is lower-casing, which saves ICU's work.
template <class Word>
void forEachWord(std::string_view text, Word word)
{
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string run;
    const auto flush = [&] {
        if (!run.empty()) word(run);
        run.clear();
    };
    if (ascii) {
        for (const char character : text) {
            if (character >= 'A' && character <= 'Z') {
                run += static_cast<char>(character - 'A' + 'a');
            } else if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')) {
                run += character;
            } else {
                flush();
            }
        }
        flush();
        return;
    }
    std::u32string scalars;
    for (const char32_t scalar : text::scalars(text::folded(text, "en_US_POSIX"))) {
        if (text::isAlphanumeric(scalar)) {
            scalars += scalar;
        } else if (!scalars.empty()) {
            run = text::utf8(scalars);
            flush();
            scalars.clear();
        }
    }
    if (!scalars.empty()) {
        run = text::utf8(scalars);
        flush();
    }
}

// The text's words run together. For ASCII that is its letters lowered and its digits, in order,
// appended in place.
void appendCompact(std::string& texts, std::string_view text)
{
    const std::size_t before = texts.size();
    for (const char character : text) {
        if (static_cast<unsigned char>(character) >= 0x80) {
            texts.resize(before);
            forEachWord(text, [&](const std::string& word) { texts += word; });
            return;
        }
        if (character >= 'A' && character <= 'Z') {
            texts += static_cast<char>(character - 'A' + 'a');
        } else if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')) {
            texts += character;
        }
    }
}

// The rank of each number in natural order (case ignored, digit runs by value); numbers that order
// holds equal share a rank.
std::vector<std::uint32_t> naturalRanks(const std::vector<DocumentRecord>& records)
{
    std::vector<std::string_view> numbers;
    numbers.reserve(records.size());
    for (const DocumentRecord& record : records) numbers.emplace_back(record.number);
    const text::LocalizedStandardOrder natural(std::move(numbers));
    const std::vector<std::uint32_t> order = natural.stableOrder();
    std::vector<std::uint32_t> ranks(records.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t place = 0; place < order.size(); ++place) {
        if (place > 0 && natural.compare(order[place - 1], order[place]) != 0) ++rank;
        ranks[order[place]] = rank;
    }
    return ranks;
}

}  // namespace

std::string DocumentSearchIndex::normalize(std::string_view text)
{
    std::string normalized;
    forEachWord(text, [&](const std::string& word) {
        if (!normalized.empty()) normalized += ' ';
        normalized += word;
    });
    return normalized;
}

DocumentSearchIndex::DocumentSearchIndex(std::vector<DocumentRecord> records) : records_(std::move(records))
{
    const std::size_t count = records_.size();
    entries_.reserve(count + 1);
    // Compacting seldom lengthens a text (folding beyond ASCII may): one allocation mostly holds all.
    std::size_t textBytes = 0;
    for (const DocumentRecord& record : records_)
        forEachSearchField(record, [&textBytes](std::string_view field) { textBytes += field.size() + 1; });
    texts_.reserve(textBytes);
    for (const DocumentRecord& record : records_) {
        Entry entry{.text = static_cast<std::uint32_t>(texts_.size())};
        bool first = true;
        forEachSearchField(record, [&](std::string_view field) {
            texts_ += fieldSeparator;
            const std::size_t start = texts_.size();
            appendCompact(texts_, field);
            if (first) entry.numberLength = static_cast<std::uint32_t>(texts_.size() - start);
            first = false;
        });
        const auto known = std::find(statuses_.begin(), statuses_.end(), record.status);
        entry.status = static_cast<std::uint32_t>(known - statuses_.begin());
        if (known == statuses_.end()) statuses_.push_back(record.status);
        entries_.push_back(entry);
    }
    entries_.push_back(Entry{.text = static_cast<std::uint32_t>(texts_.size())});

    // Newest date first, then the greatest number in natural order, then the greatest number text
    // (numbers natural order holds equal, such as INV-1 and inv-1), then the smallest identifier, then
    // the directory's order: a total order, so every sort gives the same result from any input order.
    const std::vector<std::uint32_t> natural = naturalRanks(records_);
    byPlace_.resize(count);
    std::iota(byPlace_.begin(), byPlace_.end(), 0U);
    std::sort(byPlace_.begin(), byPlace_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const DocumentRecord& first = records_[a];
        const DocumentRecord& second = records_[b];
        if (const int dates = first.date.compare(second.date); dates != 0) return dates > 0;
        if (natural[a] != natural[b]) return natural[a] > natural[b];
        if (const int numbers = first.number.compare(second.number); numbers != 0) return numbers > 0;
        if (const int ids = first.id.compare(second.id); ids != 0) return ids < 0;
        return a < b;
    });
    for (std::uint32_t place = 0; place < count; ++place) entries_[byPlace_[place]].place = place;
}

std::string_view DocumentSearchIndex::region(std::size_t position) const
{
    return std::string_view(texts_).substr(entries_[position].text,
                                           entries_[position + 1].text - entries_[position].text);
}

std::string_view DocumentSearchIndex::number(std::size_t position) const
{
    return std::string_view(texts_).substr(entries_[position].text + 1, entries_[position].numberLength);
}

std::vector<DocumentRecord> DocumentSearchIndex::search(std::string_view query, std::string_view status,
                                                        std::size_t limit) const
{
    std::vector<DocumentRecord> found;
    if (limit == 0 || records_.empty()) return found;
    std::uint32_t wantedStatus = 0;
    if (!status.empty()) {
        const auto known = std::find(statuses_.begin(), statuses_.end(), status);
        if (known == statuses_.end()) return found;
        wantedStatus = static_cast<std::uint32_t>(known - statuses_.begin());
    }
    const auto passes = [&](std::size_t position) {
        return status.empty() || entries_[position].status == wantedStatus;
    };

    std::vector<std::string> words;
    std::string compact;
    forEachWord(query, [&](const std::string& word) {
        words.push_back(word);
        compact += word;
    });
    if (compact.empty()) {
        for (const std::uint32_t position : byPlace_) {
            if (found.size() == limit) break;
            if (passes(position)) found.push_back(records_[position]);
        }
        return found;
    }

    // The longest word is looked for once through all the texts, each hit standing for its entry;
    // the other words only within the entries that hold it. A kept entry is marked at its place
    // under its score, so that reading the marks in order gives the results sorted.
    const auto longest = std::max_element(
        words.begin(), words.end(), [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    const std::string& scanned = *longest;
    RankedScan::RankedMarks marks(3, records_.size());
    RankedScan::forEachEntryHolding(
        texts_, scanned, [&](std::size_t position) { return entries_[position].text; },
        [&](std::size_t position) {
            if (!passes(position)) return;
            const std::string_view fields = region(position);
            const bool holdsAll = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
                return &word == &scanned || fields.find(word) != std::string_view::npos;
            });
            if (!holdsAll) return;
            const std::string_view ownNumber = number(position);
            marks.mark(ownNumber == compact ? 0 : ownNumber.starts_with(compact) ? 1 : 2, entries_[position].place);
        });
    for (const std::uint32_t place : marks.places(limit)) found.push_back(records_[byPlace_[place]]);
    return found;
}

}  // namespace tarnel
