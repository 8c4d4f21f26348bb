/*
 * Flattens one review row into the values the sheet's row shows. of() takes the mark from
 * CabinetListLabels and asks the review for the variants, version note, next row and total; mark,
 * variants and version note together decide which chips are offered. The result holds what the
 * review said at the time of the call, so it must be built again after a change.
 */
#include "app/models/cabinetlist/CabinetListRow.h"

#include "app/models/cabinetlist/CabinetListLabels.h"
#include "app/platform/QtText.h"
#include "core/assistant/ListAssist.h"
#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/CabinetListReview.h"
#include "core/common/Format.h"

namespace tarnel {

CabinetListRow CabinetListRow::of(const CabinetListReview& review, int index, const std::string& currency)
{
    const CabinetListReviewRow& row = review.rows()[static_cast<std::size_t>(index)];
    const CabinetListMark mark = CabinetListLabels::mark(review, index);
    const std::optional<InventoryItem> quoted = review.quoted(index);
    const std::vector<InventoryItem> variants = review.variants(index);
    const std::optional<std::string> versionNote = review.versionNote(index);

    // One note is shown, the first found: the version note, then the assistant's, then the line's
    // own.
    std::optional<std::string> note = versionNote;
    if (!note && row.assist) note = ListAssist::noteText(*row.assist);
    if (!note) note = row.line.note;

    CabinetListRow shown;
    // Matched rows offer no chips. Variants take the place of the line's candidates and none
    // starts as chosen; a version note without variants leaves the row with no chips.
    if (mark != CabinetListMark::matched) {
        if (!variants.empty()) {
            for (const InventoryItem& variant : variants) shown.chips.push_back(CabinetListChip::of(variant, false, currency));
        } else if (!versionNote) {
            // The chip shows what quotedItem() gives for the candidate, but the choice is compared
            // with the candidate's own id.
            for (const InventoryItem& candidate : row.line.candidates)
                shown.chips.push_back(CabinetListChip::of(review.quotedItem(candidate), row.choice && row.choice->id == candidate.id,
                                           currency));
        }
    }

    const std::optional<CabinetListPastedRow> next = review.nextRow(index);
    // A split wins when the assistant gives both. A join also needs a following row; without one
    // the suggestion stays unset.
    if (row.assist && row.assist->split) {
        shown.suggestionKind = QStringLiteral("split");
        shown.suggestion = qtText(CabinetListLabels::splitSuggestion(*row.assist->split));
    } else if (row.assist && row.assist->join && next) {
        shown.suggestionKind = QStringLiteral("join");
        shown.suggestion = qtText(CabinetListLabels::joinSuggestion(*next));
    }
    const std::optional<Decimal> total = review.lineTotal(index);
    const CabinetListLabels::MarkLook& look = CabinetListLabels::look(mark);
    shown.index = index;
    shown.line = row.line.row;
    shown.included = row.included;
    shown.mark = qtText(look.key);
    shown.markTitle = qtText(look.title);
    shown.sku = quoted ? qtText(quoted->sku) : QString();
    shown.name = quoted ? qtText(quoted->name) : QString();
    shown.source = qtText(CabinetListLabels::sourceLine(row.line));
    shown.note = qtText(note);
    shown.quantity = qtText(row.quantity.toString());
    // A dash keeps a missing total from reading as a price of zero.
    shown.total = total ? qtText(Format::price(total, currency, 2)) : QStringLiteral("—");
    shown.searchable = mark != CabinetListMark::matched;
    // Depends only on there being a next row, not on the assistant having suggested a join.
    shown.joinEntry = next ? qtText(CabinetListLabels::joinEntry(*next)) : QString();
    return shown;
}

}  // namespace tarnel

#include "moc_CabinetListRow.cpp"
