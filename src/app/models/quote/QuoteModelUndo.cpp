// The quote's undo: edits gathered per user action, settled into steps, and put back.
#include "app/models/quote/QuoteModel.h"

#include "core/common/PlaceCounts.h"
#include "core/common/Uuid.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace tarnel {

// Turns edits into undo steps by comparing whole states of the quote. The first edit moves the
// baseline state into a pending edit and schedules a settle, which records one step for everything
// gathered since and takes a new baseline. Undo and redo settle first, then put a stored state
// back through restore. While landingUndo_ is set, edits are neither gathered nor allowed to end
// the history, which is how restore and absorb write without making steps. A field that undo
// should cover has to be both saved in the state and put back by restore.
QuoteUndoState QuoteModel::undoState() const
{
    QuoteUndoState state;
    state.draft = draft_;
    state.preservedRateLineIDs = preservedRateLineIDs_;
    state.discountText = discountText_;
    state.discountError = discountError_;
    shipping_->saveTo(state);
    state.sheet = sheet_;
    state.automaticNumber = automaticNumber_;
    state.automaticContent = automaticContent_;
    state.designNotes = designNotes_;
    state.usesDefaultTax = usesDefaultTax_;
    state.pendingCustomerTaxDefaultsForID = pendingCustomerTaxDefaultsForID_;
    state.invalidatedTaxSelection = invalidatedTaxSelection_;
    state.importedCurrencyCode = importedCurrencyCode_;
    state.preservesImportedChoices = preservesImportedChoices_;
    state.sourceCustomerID = sourceCustomerID_;
    state.sourceCustomerPhone = sourceCustomerPhone_;
    // Once the new-customer run has started, the mode no longer belongs to the undo state, and
    // restore leaves the mode and the form alone as well.
    state.isNewCustomer = newCustomerStarted() ? false : isNewCustomer_;
    state.newCustomerForm = newCustomerForm_;
    // Kept only while the estimate still matches the draft, so that undoing back to this state can
    // open it again.
    if (hasCreatedCurrentDraft()) state.createdEstimate = createdEstimate_;
    return state;
}

namespace {

// stepHistory writes these prefixes and tellsHistoryStep recognizes a notice by them, so both must
// go on using the same text.
constexpr std::string_view undidPrefix = "Undid: ";
constexpr std::string_view redidPrefix = "Redid: ";

// The notice an undo or redo left, which only holds until the next edit.
bool tellsHistoryStep(const std::optional<std::string>& notice)
{
    return notice && (notice->starts_with(undidPrefix) || notice->starts_with(redidPrefix));
}

}  // namespace

void QuoteModel::recordEdit()
{
    if (landingUndo_) return;
    if (tellsHistoryStep(notice_)) setNotice(std::nullopt);
    // A started new-customer run cannot be undone, so an edit then ends the history instead of
    // joining a step.
    if (newCustomerStarted()) {
        endUndo();
        return;
    }
    // The baseline goes into the pending edit rather than being copied (a long quote's state is
    // large): while an edit is pending only whether there is one is read, and the settle sets it.
    if (!pendingEdit_ && baseline_)
        pendingEdit_ = PendingEdit{std::move(*baseline_), std::nullopt, std::nullopt};
    else if (pendingEdit_ && !pendingEdit_->key)
        // A title one operation wrote for itself no longer names a step that gathers more.
        pendingEdit_->title.reset();
    // The history is told at the settle, which comes before the next frame: the titles are worded
    // once per step, not once per edit gathered into it (each wording compares the whole quote).
    scheduleSettle();
}

// However many edits arrive before the scheduler runs, one settle is queued: three quick edits
// become one step. A direct call to settleEdits clears the flag too, and the queued call then
// finds nothing pending and just renews the baseline.
void QuoteModel::scheduleSettle()
{
    if (settleScheduled_) return;
    settleScheduled_ = true;
    scheduler_([this] { settleEdits(); });
}

// The edit is recorded first, then everything tied to the earlier revision is let go. Raising the
// revision makes estimateAnswered ignore a creation started before the edit, and dropping the
// created estimate stops createOrOpen from opening one that no longer matches.
void QuoteModel::markEdited()
{
    if (doneNotice_ && notice_ == doneNotice_) setNotice(std::nullopt);
    doneNotice_.reset();
    recordEdit();
    ++revision_;
    createdEstimate_.reset();
    createdRevision_.reset();
    if (newCustomerProgress_.linkVerified) {
        NewCustomerQuoteProgress progress = newCustomerProgress_;
        progress.estimate.reset();
        setNewCustomerProgress(progress);
        progress.linkVerified = false;
        setNewCustomerProgress(progress);
    }
    // A number filled in by the application belongs to the quote it was filled in for; a change
    // that a picture would print differently takes it off again.
    if (automaticNumber_ && printedContent() != automaticContent_) {
        const std::string number = *automaticNumber_;
        automaticNumber_.reset();
        automaticContent_.reset();
        holdsSheetCheckpoint_ = true;
        // Only the filled-in number is cleared; one typed over it since then stays on the sheet.
        if (sheet_.number == number) {
            QuoteSheet sheet = sheet_;
            sheet.number.clear();
            setSheet(std::move(sheet));
        }
        holdsSheetCheckpoint_ = false;
    }
    if (isNewCustomer_ && newCustomerStarted() && booksOrganization_ && inventoryOrganization_ &&
        storage_.saveCheckpoint) {
        // A checkpoint that cannot be saved is reported, but the edit stands and is still
        // announced.
        try {
            storage_.saveCheckpoint(NewCustomerQuoteSnapshot{
                booksOrganization_->id, inventoryOrganization_->id, region_, newCustomerForm_, newCustomerProgress_,
                draft_, pendingCustomerTaxDefaultsForID_, invalidatedTaxSelection_, usesDefaultTax_,
                preservesImportedChoices_, preservedRateLineIDs_, sheet_});
        } catch (const std::exception& error) {
            report(error.what(), ToastKind::failure);
        }
    }
    announceChange();
}

void QuoteModel::settleEdits()
{
    settleScheduled_ = false;
    QuoteUndoState current = undoState();
    if (pendingEdit_) {
        PendingEdit pending = std::move(*pendingEdit_);
        pendingEdit_.reset();
        // Edits that cancel out before the settle leave no step, such as a quantity going from 2
        // to 3 and back to 2.
        if (!(pending.before == current)) {
            const std::string title = pending.title ? *pending.title : describeQuoteEdit(pending.before, current);
            std::string key = pending.key ? *pending.key : quoteEditMergeKey(title, pending.before, current);
            history_.record(title, std::move(pending.before), pending.title.has_value(), std::move(key),
                            clock_->now().timePoint());
            // Recording can merge this edit into the step before it, and the merged step may end
            // where it began. A discount changed from 5 to 10 in one settle and back to 5 in the
            // next would leave a step that undoes nothing, so it is dropped.
            if (!history_.undoEntries().empty() && history_.undoEntries().back().state == current)
                history_.dropLastStep();
        }
    }
    baseline_ = std::move(current);
    announceHistory();
}

// Clears the baseline along with the steps. Until the scheduled settle takes a new one, recordEdit
// has nothing to start from, so edits made in between become part of the new baseline and cannot
// be undone.
void QuoteModel::endUndo()
{
    if (landingUndo_) return;
    history_.clear();
    pendingEdit_.reset();
    baseline_.reset();
    scheduleSettle();
    announceHistory();
}

// Settles first, so that edits the user already made keep their own step. The change then runs
// with gathering off and the baseline is taken again after it, so the next step starts from the
// changed quote. The old flag is put back rather than cleared because this can run inside another
// landing.
void QuoteModel::absorb(const std::function<void()>& change)
{
    settleEdits();
    const bool wasLanding = landingUndo_;
    landingUndo_ = true;
    change();
    landingUndo_ = wasLanding;
    if (baseline_) baseline_ = undoState();
    scheduleSettle();
}

// The update runs on copies of the forms in the stored steps and then on the present form, so it
// must give the same result each time it is called. If it would alter the form of a stored step,
// the history ends.
void QuoteModel::absorbFormUpdate(bool marksEdited, const std::function<void(NewCustomerQuoteForm&)>& update)
{
    endUndoIfStepsChange([&update](QuoteUndoState& state) {
        if (state.isNewCustomer) update(state.newCustomerForm);
    });
    absorb([this, marksEdited, &update] {
        NewCustomerQuoteForm form = newCustomerForm_;
        update(form);
        if (form == newCustomerForm_) return;
        setNewCustomerForm(std::move(form));
        if (marksEdited) markEdited();
    });
}

// Tries the change on a copy of each stored state, in both directions, and never writes to the
// entries. The first state that would differ ends the whole history.
void QuoteModel::endUndoIfStepsChange(const std::function<void(QuoteUndoState&)>& apply)
{
    settleEdits();
    auto changes = [&apply](const std::vector<EditHistory<QuoteUndoState>::Entry>& entries) {
        for (const auto& entry : entries) {
            QuoteUndoState state = entry.state;
            apply(state);
            if (!(state == entry.state)) return true;
        }
        return false;
    };
    if (changes(history_.undoEntries()) || changes(history_.redoEntries())) endUndo();
}

void QuoteModel::nameEdit(const std::string& title, bool /*merges*/)
{
    if (!pendingEdit_) return;
    pendingEdit_->title = title;
    // A fresh key matches no other step, which keeps this one from merging. Having a key also
    // makes recordEdit keep the title when more edits join before the settle.
    pendingEdit_->key = randomUUIDText();
}

// Sets no key, so the title lasts only until the next edit joins the pending one, unless nameEdit
// gave it a key.
void QuoteModel::setPendingTitle(const std::string& title)
{
    if (pendingEdit_) pendingEdit_->title = title;
}

// Answers for an edit that has not settled yet with the title the settle would give it.
std::optional<std::string> QuoteModel::undoTitle() const
{
    if (pendingEdit_) {
        QuoteUndoState current = undoState();
        if (!(pendingEdit_->before == current))
            return pendingEdit_->title ? *pendingEdit_->title : describeQuoteEdit(pendingEdit_->before, current);
    }
    return history_.undoTitle();
}

std::optional<std::string> QuoteModel::redoTitle() const
{
    // A pending edit that changed something is newer than the undone steps, so redo is not offered
    // over it.
    if (pendingEdit_ && !(pendingEdit_->before == undoState())) return std::nullopt;
    return history_.redoTitle();
}

// Each of these is work started from the present quote, and a step taken meanwhile would change
// the quote beneath it.
bool QuoteModel::historyPaused() const
{
    return references_->isSyncing() || isResolvingCustomer_ || crm_->isSyncing() || isLoadingQuote_ || isCreating_ ||
           isPricing_;
}

bool QuoteModel::canUndo() const { return undoTitle() && canEditDraft() && !newCustomerStarted() && !historyPaused(); }

bool QuoteModel::canRedo() const { return redoTitle() && canEditDraft() && !newCustomerStarted() && !historyPaused(); }

// A pending edit counts by the same test the settle passes to the history: whether an operation
// gave it a title.
bool QuoteModel::offersUndo() const
{
    if (redoTitle()) return true;
    if (pendingEdit_ && !(pendingEdit_->before == undoState())) return pendingEdit_->title.has_value();
    return history_.undoIsNotable();
}

void QuoteModel::undo() { stepHistory(false); }

void QuoteModel::redo() { stepHistory(true); }

void QuoteModel::stepHistory(bool forward)
{
    // Without this, an undo would skip the edits still pending and take back the step before them.
    // It also comes before the check, which depends on what the settle records.
    settleEdits();
    if (!(forward ? canRedo() : canUndo())) return;
    // The step puts back every field at once: the views read the quote once.
    const ChangeHold hold(*this);
    auto entry = forward ? history_.redo(undoState()) : history_.undo(undoState());
    if (!entry) return;
    restore(entry->state);
    setNotice(std::string(forward ? redidPrefix : undidPrefix) + entry->title + ".");
    announceHistory();
}

// Writes the fields directly and marks the edit once at the end, so the whole step raises the
// revision a single time.
void QuoteModel::restore(const QuoteUndoState& state)
{
    raiseQuoteIdentity();
    landingUndo_ = true;
    shipping_->stopEstimate();
    usesDefaultTax_ = state.usesDefaultTax;
    pendingCustomerTaxDefaultsForID_ = state.pendingCustomerTaxDefaultsForID;
    invalidatedTaxSelection_ = state.invalidatedTaxSelection;
    importedCurrencyCode_ = state.importedCurrencyCode;
    preservesImportedChoices_ = state.preservesImportedChoices;
    sourceCustomerID_ = state.sourceCustomerID;
    sourceCustomerPhone_ = state.sourceCustomerPhone;
    if (!newCustomerStarted()) {
        isNewCustomer_ = state.isNewCustomer;
        setNewCustomerForm(state.newCustomerForm);
    }
    draft_ = state.draft;
    preservedRateLineIDs_ = state.preservedRateLineIDs;
    discountText_ = state.discountText;
    discountError_ = state.discountError;
    shipping_->restore(state);
    holdsSheetCheckpoint_ = true;
    setSheet(state.sheet);
    holdsSheetCheckpoint_ = false;
    designNotes_ = state.designNotes;
    automaticNumber_ = state.automaticNumber;
    automaticContent_ = state.automaticContent;
    markEdited();
    // markEdited may have taken the automatic number off, so both values are set again.
    automaticNumber_ = state.automaticNumber;
    automaticContent_ = state.automaticContent;
    // Has to follow markEdited, which drops the created estimate. Tying it to the new revision
    // lets createOrOpen open the estimate instead of creating a second one.
    if (state.createdEstimate) {
        setCreatedEstimate(state.createdEstimate);
        createdRevision_ = revision_;
    }
    baseline_ = undoState();
    landingUndo_ = false;
    announceChange();
}

void QuoteModel::keepRate(const std::string& lineID)
{
    if (!canEditDraft() || keepsRate(lineID)) return;
    if (!findLine(lineID)) return;
    preservedRateLineIDs_.insert(lineID);
    markEdited();
}

void QuoteModel::restoreLine(const QuoteDraftLine& line, std::ptrdiff_t index, bool keeps, bool besideAnother)
{
    if (!canEditDraft()) return;
    if (findLine(line.id()) && !besideAnother) return;
    QuoteDraft draft = draft_;
    const auto size = static_cast<std::ptrdiff_t>(draft.lines.size());
    // An index outside the list goes to the nearest end: with three lines, 7 puts the line last
    // and -1 puts it first.
    draft.lines.insert(draft.lines.begin() + std::clamp<std::ptrdiff_t>(index, 0, size), line);
    if (keeps) preservedRateLineIDs_.insert(line.id());
    publishEdit(std::move(draft));
}

void QuoteModel::restoreLines(const std::vector<RemovedLine>& lines)
{
    if (!canEditDraft() || lines.empty()) return;
    std::unordered_set<std::string_view> standing;
    for (const QuoteDraftLine& line : draft_.lines) standing.insert(line.id());
    // Each line's place as the lines stood when it came back, those before it in.
    std::vector<const RemovedLine*> coming;
    std::vector<std::size_t> at;
    std::size_t size = draft_.lines.size();
    for (const RemovedLine& each : lines) {
        // Skips a line whose id is already in the draft, and the second of two removed lines with
        // the same id.
        if (!standing.insert(each.line.id()).second) continue;
        coming.push_back(&each);
        at.push_back(static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(each.index, 0, std::ptrdiff_t(size))));
        ++size;
    }
    if (coming.empty()) return;
    // From the last to come back to the first, each takes the free place its index counts to: the
    // lines that came after it stand where they were put, and it moved down with each put above it.
    PlaceCounts free(size, 1);
    // With A and B standing, C returning at 1 and then D at 0 should give D A C B. Going backward,
    // D takes place 0, then C takes index 1 of the free places 1, 2 and 3, which is place 2.
    std::vector<const QuoteDraftLine*> placed(size, nullptr);
    for (std::size_t k = coming.size(); k-- > 0;) {
        const std::size_t place = free.nth(at[k]);
        placed[place] = &coming[k]->line;
        free.add(place, -1);
    }
    QuoteDraft draft = draft_;
    draft.lines.clear();
    draft.lines.reserve(size);
    auto standingLine = draft_.lines.begin();
    // The gaps number exactly the standing lines, which fill them in their old order.
    for (const QuoteDraftLine* line : placed) draft.lines.push_back(line ? *line : *standingLine++);
    for (const RemovedLine* each : coming)
        if (each->keptRate) preservedRateLineIDs_.insert(each->line.id());
    publishEdit(std::move(draft));
}

void QuoteModel::restoreSheet(QuoteSheet sheet, std::optional<std::string> filledIn)
{
    const std::string number = sheet.number;
    setSheet(std::move(sheet));
    // The number still counts as filled in only if it is the one on the sheet. The printed content
    // is read after setSheet, so the next markEdited compares against the restored sheet.
    automaticNumber_ = filledIn && *filledIn == number ? filledIn : std::nullopt;
    automaticContent_ = automaticNumber_ ? std::optional(printedContent()) : std::nullopt;
}

}  // namespace tarnel
