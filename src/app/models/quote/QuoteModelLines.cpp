// Line editing: every operation edits a copy of the draft and publishes it once, as one step.
#include "app/models/quote/QuoteModel.h"

#include "core/common/Format.h"
#include "core/common/PlaceCounts.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/quote/QuoteComposerTexts.h"
#include "core/quoteediting/QuoteBooksMapping.h"
#include "core/quoteediting/QuoteEditTitle.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace tarnel {
namespace {

const std::string& itemLabel(const InventoryItem& item) { return item.sku.empty() ? item.name : item.sku; }

using LabelIterator = std::vector<std::string>::const_iterator;

std::string commaJoined(LabelIterator begin, LabelIterator end)
{
    std::string text;
    for (auto it = begin; it != end; ++it) text += (text.empty() ? "" : ", ") + *it;
    return text;
}

// "A, B, C", or "A, B and 3 more" for four labels or more.
std::string labelList(const std::vector<std::string>& labels)
{
    if (labels.size() < 4) return commaJoined(labels.begin(), labels.end());
    // Five labels give "A, B and 3 more". Starting at four keeps the number left over at two or
    // more.
    return commaJoined(labels.begin(), labels.begin() + 2) + " and " + std::to_string(labels.size() - 2) + " more";
}

// Begins with a space because it is appended to a finished sentence.
constexpr const char* missingRatesSentence =
    " Enter selling rates for the lines without one before creating the quote.";

}  // namespace

// Adds one of an item. The line that draft.add returns is left out of pricing when keepsRate holds
// it, and a commit that returns false leaves the notice alone.
void QuoteModel::add(const InventoryItem& item)
{
    if (!canEditDraft()) return;
    QuoteDraft draft = draft_;
    const std::string id = draft.add(item, booksItemIDForSKU(item.sku, booksItems_), 1);
    std::set<std::string> toPrice;
    if (!keepsRate(id)) toPrice.insert(id);
    if (!commitPrices(std::move(draft), toPrice, {}, std::nullopt, {}, false, {})) return;
    setNotice(item.rate ? "Added " + itemLabel(item) + " to the quote."
                        : "Added " + itemLabel(item) + ". Enter a selling rate before creating the quote.");
}

// Adds the items to the lines or, with replacing, puts them in place of all lines. The work is
// done on a copy that goes in through commitPrices. done hears false at once when the quote can't
// be edited or the list is empty.
void QuoteModel::addLines(const std::vector<ItemQuantity>& lines, bool replacing, StillValid stillValid, Done done)
{
    if (!canEditDraft() || lines.empty()) {
        if (done) done(false);
        return;
    }
    QuoteDraft draft = draft_;
    std::set<std::string> renewing;
    if (replacing) {
        draft.removeAllLines();
        // The preserved IDs are handed to commitPrices as renewing instead of being erased here,
        // so this method doesn't lose them if the pricing fails.
        renewing = preservedRateLineIDs_;
    }
    std::set<std::string> toPrice;
    bool missingRate = false;
    for (const ItemQuantity& pair : lines) {
        const std::string id = draft.add(pair.item, booksItemIDForSKU(pair.item.sku, booksItems_), pair.quantity);
        // preservedRateLineIDs_ still lists the old lines at this point, so keepsRate could hold
        // back an item that returns under its old ID. Replacing therefore prices every added line.
        if (replacing || !keepsRate(id)) toPrice.insert(id);
        missingRate = missingRate || !pair.item.rate;
    }
    // Counted as the list's button and the composer count items: the sum of the quantities.
    Decimal units;
    for (const ItemQuantity& pair : lines) units += pair.quantity;
    commitPrices(std::move(draft), toPrice, std::move(stillValid), std::nullopt, renewing, false,
                 [this, replacing, units, missingRate, done](bool made) {
                     if (made) {
                         setNotice(std::string(replacing ? "Replaced the quote's lines with" : "Added") + " " +
                                   composertext::itemCount(units) + " from the list." +
                                   (missingRate ? missingRatesSentence : "") + unpricedByList_);
                     }
                     if (done) done(made);
                 });
}

// Quantities are set, not added: an item at 3 given as 2 ends at 2, and zero or less takes it off.
// Items in missing only appear in the notice.
void QuoteModel::setTrim(const std::vector<ItemQuantity>& lines, const std::vector<std::string>& missing,
                         StillValid stillValid, Done done)
{
    if (!canEditDraft() || lines.empty()) {
        if (done) done(false);
        return;
    }
    QuoteDraft draft = draft_;
    std::set<std::string> toPrice;
    std::vector<std::string> summary;
    bool missingRate = false;
    for (const ItemQuantity& pair : lines) {
        const InventoryItem& item = pair.item;
        auto matches = [&item](const QuoteDraftLine& line) {
            // Matching by SKU as well finds lines whose source ID isn't the catalog's, such as
            // imported ones. An empty SKU is excluded because it would match every line without
            // one.
            return line.sourceItemID == item.id || (!item.sku.empty() && line.sku == item.sku);
        };
        std::optional<std::string> result;
        if (pair.quantity > Decimal()) {
            auto first = std::find_if(draft.lines.begin(), draft.lines.end(), matches);
            if (first != draft.lines.end()) {
                const std::string id = first->id();
                // The first matching line stays and later ones go: with lines of 2 and 4 and a
                // wanted 5, one line of 5 remains, in the place of the first.
                draft.lines.erase(std::remove_if(std::next(first), draft.lines.end(), matches), draft.lines.end());
                draft.setQuantity(pair.quantity, id);
                result = id;
            } else {
                result = draft.add(item, booksItemIDForSKU(item.sku, booksItems_), pair.quantity);
            }
            summary.push_back(Format::quantity(pair.quantity) + " " + itemLabel(item));
            missingRate = missingRate || !item.rate;
        } else {
            draft.lines.erase(std::remove_if(draft.lines.begin(), draft.lines.end(), matches), draft.lines.end());
            summary.push_back("no " + itemLabel(item));
        }
        if (result && !keepsRate(*result)) toPrice.insert(*result);
    }
    std::string report = "Set " + commaJoined(summary.begin(), summary.end()) + " on the quote.";
    if (!missing.empty())
        report += " Left off " + commaJoined(missing.begin(), missing.end()) + ": not in the catalog here.";
    commitPrices(std::move(draft), toPrice, std::move(stillValid), std::nullopt, {}, false,
                 [this, report, missingRate, done](bool made) {
                     if (made) setNotice(report + (missingRate ? missingRatesSentence : "") + unpricedByList_);
                     if (done) done(made);
                 });
}

std::optional<Decimal> QuoteModel::lineQuantity(const std::string& lineID) const
{
    for (const QuoteDraftLine& line : draft_.lines)
        if (line.id() == lineID) return line.quantity;
    return std::nullopt;
}

// True when some line has a replacement SKU. The catalog isn't consulted, so convertAssembly can
// still fail or convert nothing.
bool QuoteModel::canConvertAssembly(QuoteAssemblyMode mode) const
{
    return canEditDraft() && std::any_of(draft_.lines.begin(), draft_.lines.end(), [mode](const QuoteDraftLine& line) {
               return replacementSKU(mode, line.sku).has_value();
           });
}

// Converts on a copy, so a TarnelError on the way leaves the quote alone, and a count of zero
// publishes no step.
void QuoteModel::convertAssembly(QuoteAssemblyMode mode, const std::vector<InventoryItem>& inventoryItems)
{
    if (!canEditDraft()) return;
    QuoteDraft draft = draft_;
    const std::string modeTitle = text::lowercased(title(mode));
    int converted = 0;
    try {
        converted = draft.convertAssembly(mode, inventoryItems, booksItems_);
    } catch (const TarnelError& error) {
        report(error.what(), ToastKind::failure);
        return;
    }
    if (converted == 0) {
        report("No items need converting to " + modeTitle + ".", ToastKind::notice);
        return;
    }
    std::set<std::string> toPrice;
    for (const QuoteDraftLine& line : draft.lines) {
        // Finds the same line as it was before the conversion. A new or changed line is priced
        // again without asking keepsRate, because a rate kept for the old item doesn't carry over
        // to its replacement.
        auto old = std::find_if(draft_.lines.begin(), draft_.lines.end(),
                                [&line](const QuoteDraftLine& candidate) { return candidate.id() == line.id(); });
        if (old == draft_.lines.end() || !(*old == line)) toPrice.insert(line.id());
    }
    const std::string undoTitle =
        "Converted " + std::to_string(converted) + " line" + (converted == 1 ? "" : "s") + " to " + modeTitle;
    if (!commitPrices(std::move(draft), toPrice, {}, undoTitle, {}, false, {})) return;
    const bool missingRate =
        std::any_of(draft_.lines.begin(), draft_.lines.end(), [](const QuoteDraftLine& line) { return !line.rate; });
    report(undoTitle + ". Quantities kept; replacement catalog prices applied." +
               (missingRate ? " Enter missing selling rates before creating the quote." : ""),
           ToastKind::confirmation);
}

// When the draft doesn't accept the change, done hears false and the copy is dropped. Otherwise
// the line is priced again at its new quantity unless its rate is kept.
void QuoteModel::setQuantity(const Decimal& quantity, const std::string& lineID, StillValid stillValid, Done done)
{
    QuoteDraft draft = draft_;
    if (!canEditDraft() || !draft.setQuantity(quantity, lineID)) {
        if (done) done(false);
        return;
    }
    std::set<std::string> toPrice;
    if (!keepsRate(lineID)) toPrice.insert(lineID);
    commitPrices(std::move(draft), toPrice, std::move(stillValid), std::nullopt, {}, false, std::move(done));
}

// A typed rate is published as it is, without going through commitPrices.
void QuoteModel::setRate(const std::optional<Decimal>& rate, const std::string& lineID)
{
    QuoteDraft draft = draft_;
    if (!canEditDraft() || !draft.setRate(rate, lineID)) return;
    publishEdit(std::move(draft));
}

// Returns what is left on the line, or empty if the quote can't be edited or the draft has nothing
// to take from. From 3 it returns 2 and goes through pricing; from 1 it returns 0 and takes the
// removal path, which needs no pricing.
std::optional<Decimal> QuoteModel::subtractOne(const InventoryItem& item, const std::string& lineID)
{
    if (!canEditDraft()) return std::nullopt;
    QuoteDraft draft = draft_;
    const auto left = draft.subtractOne(lineID);
    if (!left) return std::nullopt;
    if (left->isZero()) {
        // Dropped so that a later line with the same ID isn't taken for one whose rate must be
        // kept.
        preservedRateLineIDs_.erase(lineID);
        publishEdit(std::move(draft));
        setPendingTitle("Removed " + itemLabel(item));
        setNotice("Removed " + itemLabel(item) + " from the quote.");
        return Decimal();
    }
    std::set<std::string> toPrice;
    if (!keepsRate(lineID)) toPrice.insert(lineID);
    if (commitPrices(std::move(draft), toPrice, {}, std::nullopt, {}, false, {}))
        setNotice("Removed one " + itemLabel(item) + " from the quote.");
    return left;
}

void QuoteModel::removeLine(const std::string& lineID)
{
    if (!canEditDraft()) return;
    const QuoteDraftLine* line = findLine(lineID);
    if (!line) return;
    // Copied now because line points into draft_, which the edit below replaces.
    const std::string label = quoteLineLabel(*line);
    // Gathered with other edits into one step (a draft applied at once), the removal does not name
    // the step: the whole change does.
    const bool gathered = pendingEdit_ && !(pendingEdit_->before == undoState());
    QuoteDraft draft = draft_;
    draft.removeLine(lineID);
    preservedRateLineIDs_.erase(lineID);
    // gathered has to be known before this, since publishing changes the state it compares.
    publishEdit(std::move(draft));
    if (gathered)
        pendingEdit_->title.reset();
    else
        setPendingTitle("Removed " + label);
}

// Removes many lines in one edit and returns them in the order of ids, each with its place and
// whether its rate was kept. Unknown IDs are skipped, and if none is found nothing is published.
std::vector<QuoteModel::RemovedLine> QuoteModel::removeLinesOf(const std::vector<std::string>& ids)
{
    std::vector<RemovedLine> removed;
    if (!canEditDraft()) return removed;
    // One pass over the lines, however many go: a long quote is not copied once per line.
    std::unordered_map<std::string_view, std::size_t> rank;
    // A repeated ID keeps its first rank: b, a, b ranks b as 0 and a as 1. The keys are views into
    // ids, so its strings must stay unchanged while the map is used.
    for (const std::string& id : ids) rank.try_emplace(id, rank.size());
    std::vector<std::size_t> taken;
    for (std::size_t index = 0; index < draft_.lines.size(); ++index)
        if (rank.count(draft_.lines[index].id()) != 0) taken.push_back(index);
    if (taken.empty()) return removed;
    std::stable_sort(taken.begin(), taken.end(), [this, &rank](std::size_t a, std::size_t b) {
        return rank.at(draft_.lines[a].id()) < rank.at(draft_.lines[b].id());
    });
    const bool gathered = pendingEdit_ && !(pendingEdit_->before == undoState());
    const std::string label = quoteLineLabel(draft_.lines[taken.front()]);
    removed.reserve(taken.size());
    // Its place once the lines above it that went before it had gone.
    PlaceCounts gone(draft_.lines.size());
    for (const std::size_t at : taken) {
        // Removing places 1 and 3 in that order records 1 and then 2, since one line above was
        // already gone. In the other order it records 3 and then 1.
        const std::size_t above = gone.below(at);
        gone.add(at, 1);
        const QuoteDraftLine& line = draft_.lines[at];
        // keepsRate is asked here, before the IDs are erased from preservedRateLineIDs_ below.
        removed.push_back({line, static_cast<std::ptrdiff_t>(at - above), keepsRate(line.id())});
    }
    std::vector<bool> going(draft_.lines.size(), false);
    for (const std::size_t index : taken) going[index] = true;
    QuoteDraft draft = draft_;
    draft.lines.clear();
    draft.lines.reserve(draft_.lines.size() - taken.size());
    for (std::size_t index = 0; index < draft_.lines.size(); ++index)
        if (!going[index]) draft.lines.push_back(draft_.lines[index]);
    for (const std::string& id : ids) preservedRateLineIDs_.erase(id);
    publishEdit(std::move(draft));
    // A title naming one label wouldn't fit several lines or a step that holds other edits, so it
    // is cleared.
    if (gathered || removed.size() > 1) {
        if (pendingEdit_) pendingEdit_->title.reset();
    } else {
        setPendingTitle("Removed " + label);
    }
    return removed;
}

// Swaps the named lines for new items under one undo title. The last notice is cleared once
// editing is allowed, so it doesn't linger while the new lines are priced.
void QuoteModel::replaceLines(const std::vector<std::string>& ids, const std::vector<ItemQuantity>& items,
                              StillValid stillValid, Done done)
{
    auto refuse = [&done] {
        if (done) done(false);
    };
    if (!canEditDraft()) return refuse();
    setNotice(std::nullopt);
    const std::set<std::string> wanted(ids.begin(), ids.end());
    std::vector<std::string> oldLabels;
    for (const QuoteDraftLine& line : draft_.lines)
        if (wanted.count(line.id()) != 0) oldLabels.push_back(quoteLineLabel(line));
    // wanted holds each ID once, and oldLabels has one entry per line found. With two IDs wanted
    // and one on the quote, 1 differs from 2 and the whole change is refused.
    if (oldLabels.size() != wanted.size()) return refuse();

    std::vector<QuoteDraft::LineReplacement> replacements;
    std::vector<std::string> newLabels;
    bool missingRate = false;
    for (const ItemQuantity& pair : items) {
        replacements.push_back({pair.item, booksItemIDForSKU(pair.item.sku, booksItems_), pair.quantity});
        newLabels.push_back(itemLabel(pair.item));
        missingRate = missingRate || !pair.item.rate;
    }
    QuoteDraft draft = draft_;
    const auto result = draft.replaceLines(ids, replacements);
    if (!result) return refuse();

    std::set<std::string> renewing;
    std::set<std::string> toPrice;
    for (const std::string& id : *result) {
        // A replaced line can return under its old ID. Its kept rate belonged to what was
        // replaced, so it is priced anew, while a resulting line that wasn't in ids is still asked
        // about through keepsRate.
        if (wanted.count(id) != 0) renewing.insert(id);
        if (renewing.count(id) != 0 || !keepsRate(id)) toPrice.insert(id);
    }
    const std::string undoTitle = oldLabels.size() > 1 && items.size() == 1
                                      ? "Combined " + labelList(oldLabels) + " into " + labelList(newLabels)
                                      : "Replaced " + labelList(oldLabels) + " with " + labelList(newLabels);
    commitPrices(std::move(draft), toPrice, std::move(stillValid), undoTitle, renewing, false,
                 [this, undoTitle, missingRate, done](bool made) {
                     if (made) setNotice(undoTitle + "." + (missingRate ? missingRatesSentence : "") + unpricedByList_);
                     if (done) done(made);
                 });
}

void QuoteModel::moveLine(const std::string& lineID, std::ptrdiff_t offset)
{
    if (!canEditDraft()) return;
    const QuoteDraftLine* line = findLine(lineID);
    if (!line) return;
    QuoteDraft draft = draft_;
    // line points into draft_.lines, so its place is counted from there and not from the copy.
    // Place 2 with an offset of -1 asks for place 1.
    if (!draft.moveLine(lineID, (line - draft_.lines.data()) + offset)) return;
    publishEdit(std::move(draft));
}

void QuoteModel::clear()
{
    newCustomer_->askFor([this] {
        clear();
        // startFresh has just written its own notice, so the note on the checkpoint that was set
        // aside is added to that text afterwards.
        if (newCustomer_->hasSetAsideNote()) setNotice(newCustomer_->withSetAsideNote(notice_.value_or("")));
    });
    if (isPricing_ || isCreating_ || isLoadingQuote_ || !hasDraftChanges()) return;
    // Asked before startFresh, which leaves the new customer workflow. Only the last case, a plain
    // clearing, gives the step a title.
    if (newCustomerStarted()) {
        startFresh("Local quote cleared. Records already created remain in Zoho.");
    } else if (isResolvingCustomer_) {
        startFresh("Quote cleared.");
    } else if (startFresh("Quote cleared.")) {
        setPendingTitle("Cleared the quote");
    }
}

// Empties the quote for clear and startDesignQuote. The checkpoint comes first: if it isn't
// cleared, false is returned and the quote is left as it was.
bool QuoteModel::startFresh(const std::string& noticeText)
{
    if (!newCustomer_->clearCheckpoint()) return false;
    unconfirmedCreation_ = false;
    raiseQuoteIdentity();
    cancelTask(customerTask_);
    customerRequestID_ = randomUUIDText();
    isResolvingCustomer_ = false;
    sourceCustomerID_.reset();
    resetTaxBookkeeping();
    leaveNewCustomerWorkflow();
    setSheet(QuoteSheet{});
    automaticNumber_.reset();
    automaticContent_.reset();
    draft_ = QuoteDraft{};
    designNotes_.clear();
    discountText_.clear();
    shipping_->clearText();
    discountError_.reset();
    setNotice(noticeText);
    // The defaults go in after draft_ is emptied, as they would otherwise be wiped along with the
    // old quote.
    chooseDefaultLocation();
    applyDefaultTax();
    markEdited();
    return true;
}

}  // namespace tarnel
