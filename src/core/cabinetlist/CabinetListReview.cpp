/*
 * Keeps an editable review of a pasted list: the text is matched against the catalog, and each
 * matched line becomes a row with a choice, a quantity and an included flag. Changing the product
 * line, the catalog or the text matches again, rebuilds the rows and their places in the pasted
 * text, and then carries earlier decisions over by key. The totals and the additions are worked
 * out from the current rows on each call, so nothing has to be kept in step with them.
 */
#include "core/cabinetlist/CabinetListReview.h"

#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/Catalog.h"
#include "core/common/Format.h"

#include <algorithm>
#include <map>
#include <set>

namespace tarnel {

namespace {

// These two statuses get their best candidate chosen without the user; the other two start with no
// choice.
bool settledStatus(CabinetListStatus status)
{
    return status == CabinetListStatus::exact || status == CabinetListStatus::likely;
}

// Which row of the old review each row stands for: its pasted row and its place among that row's
// lines (or among its lines of the same text), counted in one pass.
std::vector<std::string> rowKeys(const std::vector<CabinetListReviewRow>& rows,
                                 const std::function<std::optional<int>(int)>& moved, bool byText)
{
    std::map<std::pair<int, std::string>, int> earlier;
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const CabinetListReviewRow& row : rows) {
        // The count is grouped by the row number before it is moved. Two lines read from row 3 get
        // "3|0" and "3|1", or "3|door|0" when the text "door" is part of the key.
        int& seen = earlier[{row.line.row, byText ? row.line.text : std::string()}];
        const std::optional<int> at = moved(row.line.row);
        std::string key;
        if (at) {
            key = std::to_string(*at) + "|";
            if (byText) key += row.line.text + "|";
            key += std::to_string(seen);
        }
        // Counted after the key is built, so the first line of a group gets 0. It must stay a
        // reference into the map for the next line to see the new count.
        ++seen;
        keys.push_back(std::move(key));
    }
    return keys;
}

// The item a row quotes, not copied: the totals read it for every row on every change.
const InventoryItem* quotedOf(const CabinetListReviewRow& row, bool assembled, const cabinetlist::Catalog& catalog)
{
    return row.choice ? CabinetList::quotedChoiceOf(*row.choice, assembled, catalog) : nullptr;
}

// The rate is rounded before it is multiplied and the product is rounded again, so a line total
// agrees with the rounded rate. The item must have a rate: it is read here without a check, and
// the callers test it first.
Decimal lineTotalOf(const InventoryItem& item, const Decimal& quantity)
{
    return Format::roundedAmount(Format::roundedAmount(*item.rate) * quantity);
}

// No text counts as 0 lines, while an empty string counts as 1, since the breaks are counted and
// one is added: "a\nb" gives 2.
std::size_t lineCount(const std::optional<std::string>& text)
{
    if (!text) return 0;
    return static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n')) + 1;
}

}  // namespace

// Indexes the items and hands over to the constructor below, which does the matching.
CabinetListReview::CabinetListReview(std::string text, std::vector<InventoryItem> items,
                                     std::vector<std::string> quoteSKUs, const std::optional<std::string>& productLine)
    : CabinetListReview(std::move(text),
                        CabinetList::index(std::make_shared<const std::vector<InventoryItem>>(std::move(items))),
                        std::move(quoteSKUs), productLine)
{
}

CabinetListReview::CabinetListReview(std::string text, std::shared_ptr<const cabinetlist::Catalog> catalog,
                                     std::vector<std::string> quoteSKUs, const std::optional<std::string>& productLine)
    : text_(std::move(text)), catalog_(std::move(catalog)), quoteSKUs_(std::move(quoteSKUs))
{
    // The order matters: the rows are built from the match, and placeRows reads both the text and
    // the rows.
    match_ = CabinetList::match(text_, *catalog_, quoteSKUs_, productLine);
    rows_ = rowsFor(match_);
    assembled_ = match_.assembled;
    placeRows();
}

void CabinetListReview::placeRows()
{
    pasted_ = CabinetList::pastedRows(text_);
    placed_.assign(rows_.size(), std::string::npos);
    std::size_t at = 0;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const int row = rows_[index].line.row;
        // The rows come in the text's order; a row before the last one found is looked up afresh.
        if (at < pasted_.size() && pasted_[at].row > row) at = 0;
        while (at < pasted_.size() && pasted_[at].row < row) ++at;
        if (at < pasted_.size() && pasted_[at].row == row) placed_[index] = at;
    }
}

const std::vector<InventoryItem>& CabinetListReview::items() const { return catalog_->items(); }

bool CabinetListReview::operator==(const CabinetListReview& other) const
{
    // Two reviews sharing one catalog skip the comparison of the item lists. pasted_ and placed_
    // are left out because they follow from the text and the rows.
    return text_ == other.text_ && (catalog_ == other.catalog_ || items() == other.items()) &&
           quoteSKUs_ == other.quoteSKUs_ && match_ == other.match_ && rows_ == other.rows_ &&
           assembled_ == other.assembled_;
}

std::vector<CabinetListReviewRow> CabinetListReview::rowsFor(const CabinetListMatch& match)
{
    std::vector<CabinetListReviewRow> rows;
    for (const CabinetListLine& line : match.lines) {
        CabinetListReviewRow row;
        row.line = line;
        // Candidates come best first, so the front one is taken. picked stays unset here, which is
        // how keep tells an automatic choice from one made later.
        if (settledStatus(line.status) && !line.candidates.empty()) row.choice = line.candidates.front();
        row.quantity = line.quantity;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Copies decisions from the old rows onto the freshly built rows_, which must already be in place.
// moved gives an old row's new number, or nothing if the row is gone; pick gives the item to use
// for an old pick, or nothing to drop it.
void CabinetListReview::keep(const std::vector<CabinetListReviewRow>& old, const Moved& moved, bool byText,
                             const Pick& pick)
{
    std::map<std::string, const CabinetListReviewRow*> byKey;
    const std::vector<std::string> oldKeys = rowKeys(old, moved, byText);
    for (std::size_t index = 0; index < old.size(); ++index) {
        // An empty key marks an old row with no counterpart, so its decisions end here.
        if (!oldKeys[index].empty()) byKey[oldKeys[index]] = &old[index];
    }
    const std::vector<std::string> keys = rowKeys(rows_, [](int row) { return std::optional<int>(row); }, byText);
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        CabinetListReviewRow& row = rows_[index];
        const auto found = byKey.find(keys[index]);
        if (found == byKey.end()) continue;
        const CabinetListReviewRow& o = *found->second;
        // The quantity comes across even when quantityChecked is not set, replacing the one just
        // read from the text.
        row.quantity = o.quantity;
        row.quantityChecked = o.quantityChecked;
        row.included = o.included;
        bool carried = false;
        // An automatic choice is not carried: the row keeps what the new match chose. The same
        // happens when pick turns an old pick down.
        if (o.picked && o.choice) {
            if (auto item = pick(*o.choice)) {
                row.choice = std::move(*item);
                row.picked = true;
                carried = true;
            }
        }
        // A note that suggested an item stays only if that item was carried over. A note without a
        // suggestion stays only while the row still has no choice, as it would otherwise sit
        // beside an item it does not speak of.
        if (o.assist && ((o.assist->suggested && carried) || (!o.assist->suggested && !row.choice))) {
            row.assist = o.assist;
        }
    }
}

void CabinetListReview::setProductLine(const std::string& line)
{
    // Copied first because rows_ is replaced two lines down. assembled_ is not touched, so the
    // setting outlives the new match.
    const std::vector<CabinetListReviewRow> old = rows_;
    match_ = CabinetList::match(text_, *catalog_, quoteSKUs_, line);
    rows_ = rowsFor(match_);
    placeRows();
    const cabinetlist::Catalog& catalog = *catalog_;
    // The text is unchanged, so row numbers stay as they are. The line's text is part of the key,
    // because a new match may split a pasted row into different lines, and a decision should not
    // land on another one.
    keep(
        old, [](int row) { return std::optional<int>(row); }, true,
        [&line, &catalog](const InventoryItem& item) { return CabinetList::inProductLine(item, line, catalog); });
}

CabinetListReview CabinetListReview::refreshed(const std::vector<InventoryItem>& items) const
{
    return refreshed(CabinetList::index(std::make_shared<const std::vector<InventoryItem>>(items)));
}

CabinetListReview CabinetListReview::refreshed(std::shared_ptr<const cabinetlist::Catalog> catalog) const
{
    CabinetListReview review(text_, std::move(catalog), quoteSKUs_, match_.productLine);
    // The constructor took this from the new match; the current setting is put back over it.
    review.assembled_ = assembled_;
    const std::vector<InventoryItem>& items = review.items();
    review.keep(
        rows_, [](int row) { return std::optional<int>(row); }, true,
        [&items](const InventoryItem& picked) -> std::optional<InventoryItem> {
            // A pick is followed by its id and replaced with the new catalog's copy, so a changed
            // rate comes through. If the item is gone or inactive, the pick is dropped.
            for (const InventoryItem& item : items) {
                if (item.id == picked.id && item.isActive()) return item;
            }
            return std::nullopt;
        });
    return review;
}

// Replaces text lines first to last and matches the whole text again. A false result means the
// review is unchanged.
bool CabinetListReview::rewrite(int first, int last, const std::vector<std::string>& lines)
{
    const std::optional<std::string> newText = CabinetList::replacingRows(text_, first, last, lines);
    // The new text has only "\n" breaks, so it is compared with the normalized old text; against
    // raw text with "\r\n" an edit that changes nothing would look like a change.
    if (!newText || *newText == CabinetList::normalizedLines(text_)) return false;
    // The cleaned rows are counted by placing them in an empty text, so blank ones that
    // replacingRows drops do not add to the shift.
    const auto added = static_cast<int>(lineCount(CabinetList::replacingRows("", 1, 1, lines)));
    const int shift = added - (last - first + 1);
    // The last pasted row ending above the range. It is found now because placeRows rebuilds
    // pasted_ for the new text.
    std::optional<CabinetListPastedRow> before;
    for (const CabinetListPastedRow& row : pasted_) {
        if (row.last < first) before = row;
    }
    const std::vector<CabinetListReviewRow> old = rows_;
    text_ = *newText;
    match_ = CabinetList::match(text_, *catalog_, quoteSKUs_, match_.productLine);
    rows_ = rowsFor(match_);
    placeRows();
    keep(
        old,
        [first, last, shift](int row) -> std::optional<int> {
            if (row < first) return row;
            if (row <= last) return std::nullopt;
            return row + shift;
        },
        false, [](const InventoryItem& item) { return std::optional<InventoryItem>(item); });
    // A proposal to join that row with the next one was about text that has just been replaced.
    // Its row number is still valid, since rows above the range do not move.
    if (before) {
        for (CabinetListReviewRow& row : rows_) {
            if (row.line.row == before->row && row.assist && row.assist->join) row.assist.reset();
        }
    }
    return true;
}

bool CabinetListReview::split(int index, const std::vector<std::string>& lines)
{
    const auto pasted = pastedRow(index);
    if (!pasted) return false;
    // The whole pasted row is replaced, so other review rows read from it lose their decisions
    // too.
    return rewrite(pasted->row, pasted->last, lines);
}

bool CabinetListReview::join(int index)
{
    const auto pasted = pastedRow(index);
    const auto next = nextRow(index);
    if (!pasted || !next) return false;
    return rewrite(pasted->row, next->last, {pasted->text + " " + next->text});
}

std::optional<CabinetListPastedRow> CabinetListReview::pastedRow(int index) const
{
    if (!valid(index)) return std::nullopt;
    const std::size_t at = placed_[static_cast<std::size_t>(index)];
    if (at == std::string::npos) return std::nullopt;
    return pasted_[at];
}

std::optional<CabinetListPastedRow> CabinetListReview::nextRow(int index) const
{
    if (!valid(index)) return std::nullopt;
    const std::size_t at = placed_[static_cast<std::size_t>(index)];
    // Pasted rows are in the text's order and never overlap: the next one starts after this one.
    if (at == std::string::npos || at + 1 >= pasted_.size()) return std::nullopt;
    return pasted_[at + 1];
}

// Passing no item clears the choice and leaves the included flag alone; passing one also brings an
// excluded row back in. Either way the assist note goes, as the decision replaces it.
void CabinetListReview::choose(int index, const std::optional<InventoryItem>& item)
{
    if (!valid(index)) return;
    CabinetListReviewRow& row = rows_[static_cast<std::size_t>(index)];
    row.choice = item ? std::optional<InventoryItem>(CabinetList::chosen(*item, *catalog_)) : std::nullopt;
    row.picked = item.has_value();
    row.assist.reset();
    if (item) row.included = true;
}

void CabinetListReview::suggest(int index, const std::optional<InventoryItem>& item, const std::string& reason,
                                const std::string& by)
{
    if (!valid(index)) return;
    CabinetListReviewRow& row = rows_[static_cast<std::size_t>(index)];
    if (item) {
        row.choice = CabinetList::chosen(*item, *catalog_);
        // A suggested item counts as picked, so keep carries it over like one chosen by hand.
        // Without an item, the current choice stays and just the note is set.
        row.picked = true;
    }
    row.assist = ListAssistNote{by, item.has_value(), reason, std::nullopt, false};
}

void CabinetListReview::reshape(int index, const std::optional<std::vector<std::string>>& splitLines, bool joinNext,
                                const std::string& reason, const std::string& by)
{
    if (!valid(index)) return;
    // Records a proposal and leaves the text alone; split and join are what rewrite it. Split
    // lines win over a join, so a note never holds both.
    rows_[static_cast<std::size_t>(index)].assist =
        ListAssistNote{by, false, reason, splitLines, joinNext && !splitLines.has_value()};
}

void CabinetListReview::setQuantity(int index, const Decimal& quantity)
{
    // Zero and negative quantities are ignored and do not mark the quantity as checked.
    if (!valid(index) || !(quantity > Decimal(0))) return;
    CabinetListReviewRow& row = rows_[static_cast<std::size_t>(index)];
    row.quantity = quantity;
    row.quantityChecked = true;
}

// Returns the indexes of the rows touched, the given one first, so a caller can tell that other
// rows changed with it.
std::vector<int> CabinetListReview::setIncluded(int index, bool included)
{
    if (!valid(index)) return {};
    std::vector<int> changed{index};
    rows_[static_cast<std::size_t>(index)].included = included;
    const std::size_t at = placed_[static_cast<std::size_t>(index)];
    // Including a row drops no joins, and the first pasted row has none before it that could be
    // joined to it.
    if (included || at == std::string::npos || at == 0) return changed;
    // A join with a row left out is dropped: the rows of the pasted row before it.
    const int before = pasted_[at - 1].row;
    for (std::size_t other = 0; other < rows_.size(); ++other) {
        if (rows_[other].line.row != before || !rows_[other].assist || !rows_[other].assist->join) continue;
        rows_[other].assist.reset();
        changed.push_back(static_cast<int>(other));
    }
    return changed;
}

// Lists included rows without a choice whose item is still open. A row with an unchecked quantity
// doubt is passed over until setQuantity marks it checked.
std::vector<int> CabinetListReview::unsettled() const
{
    std::vector<int> result;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const CabinetListReviewRow& row = rows_[index];
        if (!row.included || row.choice) continue;
        if (row.line.quantityDoubt && !row.quantityChecked) continue;
        bool open = row.line.status == CabinetListStatus::unmatched;
        if (row.line.status == CabinetListStatus::choose) {
            const auto& candidates = row.line.candidates;
            // Two or more candidates sharing one SKU do not count as open, since the product is
            // already known. Candidates "A" and "A" are left out of the result; "A" and "B", or a
            // lone candidate, are listed.
            const bool oneSKU = candidates.size() >= 2 && std::all_of(candidates.begin(), candidates.end(),
                                                                      [&candidates](const InventoryItem& item) {
                                                                          return item.sku == candidates.front().sku;
                                                                      });
            open = !oneSKU;
        }
        if (open) result.push_back(static_cast<int>(index));
    }
    return result;
}

std::optional<InventoryItem> CabinetListReview::quoted(int index) const
{
    if (!valid(index)) return std::nullopt;
    const auto& choice = rows_[static_cast<std::size_t>(index)].choice;
    if (!choice) return std::nullopt;
    return CabinetList::quotedChoice(*choice, assembled_, *catalog_);
}

InventoryItem CabinetListReview::quotedItem(const InventoryItem& item) const
{
    return CabinetList::quotedItem(item, assembled_, *catalog_);
}

std::vector<InventoryItem> CabinetListReview::variants(int index) const
{
    if (!valid(index)) return {};
    const auto& choice = rows_[static_cast<std::size_t>(index)].choice;
    if (!choice) return {};
    auto found = CabinetList::versions(*choice, assembled_, *catalog_);
    // Fewer than two versions leaves nothing to pick between, so the result is empty.
    if (!found || found->size() < 2) return {};
    // The move is needed because the vector sits inside the optional; returning it plainly would
    // copy it.
    return std::move(*found);
}

std::optional<std::string> CabinetListReview::versionNote(int index) const
{
    if (!valid(index)) return std::nullopt;
    const auto& choice = rows_[static_cast<std::size_t>(index)].choice;
    if (!choice) return std::nullopt;
    const auto found = CabinetList::versions(*choice, assembled_, *catalog_);
    // One version needs no note. None gives the note about a missing version, and two or more give
    // the duplicate note.
    if (!found || found->size() == 1) return std::nullopt;
    if (found->empty()) return CabinetList::missingVersionNote(choice->sku, assembled_);
    return std::string(CabinetList::duplicateNote);
}

std::optional<Decimal> CabinetListReview::lineTotal(int index) const
{
    if (!valid(index)) return std::nullopt;
    const InventoryItem* item = quotedOf(rows_[static_cast<std::size_t>(index)], assembled_, *catalog_);
    // Tells an unpriced row from one worth zero, and guards the rate that lineTotalOf reads.
    if (!item || !item->rate) return std::nullopt;
    return lineTotalOf(*item, rows_[static_cast<std::size_t>(index)].quantity);
}

// Each row lands in exactly one of the four counts, so together they equal the number of rows.
CabinetListEstimate CabinetListReview::estimate() const
{
    CabinetListEstimate totals;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (!rows_[index].included) {
            ++totals.excluded;
        } else if (const InventoryItem* item = quotedOf(rows_[index], assembled_, *catalog_); !item) {
            ++totals.unresolved;
        } else if (!item->rate) {
            ++totals.unpriced;
        } else {
            ++totals.priced;
            // Adds totals that are already rounded, so the subtotal matches the sum of the
            // lineTotal values for the same rows.
            totals.subtotal += lineTotalOf(*item, rows_[index].quantity);
        }
    }
    return totals;
}

// Merges included rows quoting the same item, in order of first appearance: 2 of A, 1 of B and 3
// of A give 5 of A, then 1 of B. Items without a rate are kept, although estimate leaves them out
// of the subtotal.
std::vector<CabinetListAddition> CabinetListReview::additions() const
{
    std::vector<CabinetListAddition> result;
    std::map<std::string, std::size_t> placeOf;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (!rows_[index].included) continue;
        const InventoryItem* item = quotedOf(rows_[index], assembled_, *catalog_);
        if (!item) continue;
        // result.size() is the place the push_back below will fill, so the map must be updated
        // before the push.
        const auto [same, added] = placeOf.try_emplace(item->id, result.size());
        if (!added) {
            result[same->second].quantity += rows_[index].quantity;
        } else {
            result.push_back({*item, rows_[index].quantity});
        }
    }
    return result;
}

std::vector<InventoryItem> CabinetListReview::search(std::string_view query, std::size_t limit) const
{
    return CabinetList::search(query, *catalog_, limit);
}

}  // namespace tarnel
