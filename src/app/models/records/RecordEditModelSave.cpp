// Saving the open record: the amount confirmation, the one request, and the salesperson recovery note.
#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/ModelTask.h"
#include "app/models/StaleGuard.h"
#include "app/models/records/RecordEditModel.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/records/RecordEditError.h"

#include <algorithm>

namespace tarnel {

namespace {

// Zoho may hold the save although the answer is not a success.
bool maySaved(const std::exception_ptr& failure) { return kindOf(failure) == ErrorKind::uncertain; }

// The record may have changed: it is read again before another save.
bool needsReadAgain(const std::exception_ptr& failure)
{
    // Wider than maySaved(): a conflict also calls for a fresh read, but runSave() still settles
    // its salesperson attempt as not sent.
    const ErrorKind kind = kindOf(failure);
    return kind == ErrorKind::uncertain || kind == ErrorKind::conflict;
}

// Rethrows the failure to learn its type, which an exception_ptr doesn't reveal otherwise. The
// error is copied into the caller's held, so the returned pointer is good only while held lives.
// The failure must not be null.
const RecordSavedUnconfirmed* unconfirmedIn(const std::exception_ptr& failure,
                                            std::optional<RecordSavedUnconfirmed>& held)
{
    try {
        std::rethrow_exception(failure);
    } catch (const RecordSavedUnconfirmed& error) {
        held.emplace(error);
        return &*held;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

// Without an organization the notes go to the session's own store. A save must not call this again
// once its answer is in, as the organization may have changed; it uses the store kept in Sent.
PendingSalespeople& RecordEditModel::store() { return organization() ? *pendingSalespeople_ : *sessionPending_; }

std::string RecordEditModel::recordKey() const
{
    return std::string(RecordKind::rawValue(kind_)) + ":" + recordID_.value_or("");
}

// Attempts whose outcome is still open. The one being sent right now is left out, because its
// answer is merely awaited and shouldn't raise a warning yet. The const_cast is there because
// store() is not const.
std::vector<PendingSalesperson> RecordEditModel::outstandingAttempts() const
{
    if (!recordID_) return {};
    auto& self = const_cast<RecordEditModel&>(*this);
    std::vector<PendingSalesperson> entries = self.store().get(scope(), recordKey());
    if (isSaving_ && sendingAttempt_)
        std::erase_if(entries, [&](const PendingSalesperson& entry) { return entry.attempt == sendingAttempt_; });
    return entries;
}

void RecordEditModel::reconcile(const RecordView& view)
{
    PendingSalespeople& notes = store();
    std::vector<PendingSalesperson> entries = notes.get(scope(), recordKey());
    if (auto damage = notes.takeDamageNotice()) recoveryDamage_ = std::move(damage);
    if (view.salespersonGiven && view.salesperson) {
        // Searches from the newest entry back for the salesperson the record now shows. That entry
        // and the older ones are done with, while later ones stay open. With notes for A, B and C
        // and a record showing B, last.base() points at C, so A and B are erased and C remains.
        const auto last = std::find_if(entries.rbegin(), entries.rend(), [&](const PendingSalesperson& entry) {
            return entry.salesperson.id == view.salesperson->id;
        });
        if (last != entries.rend()) {
            entries.erase(entries.begin(), last.base());
            // A failed write is remembered for salespersonWarning(), but not for the session
            // store.
            if (!notes.set(scope(), recordKey(), entries) && &notes != sessionPending_.get())
                unwrittenNotes_.insert(noteKey());
        }
    }
    // The attempts still open at this read. salespersonWarning() says what Zoho Books has only if
    // the latest attempt is among them, since a read from before an attempt proves nothing about
    // it.
    readAttempts_.clear();
    for (const PendingSalesperson& entry : entries) readAttempts_.insert(entry.attempt.value_or(""));
}

// MARK: saving

void RecordEditModel::save()
{
    if (!canSave() || !original_) return;
    auto input = form_.input(ratePrecision());
    if (!input) return;
    // A money record whose amounts would change is not sent yet. The input is parked beside the
    // amounts shown, and confirmSave() sends that parked input, not a new reading of the form, so
    // what was confirmed is what goes out.
    if (RecordKind::isMoney(kind_)) {
        if (auto amounts = original_->amountChanges(*input, ratePrecision())) {
            confirmation_ = std::move(amounts);
            pendingInput_ = std::move(input);
            Q_EMIT changed();
            return;
        }
    }
    send(std::move(*input));
}

void RecordEditModel::confirmSave()
{
    if (!canSave() || !confirmation_ || !pendingInput_) return;
    RecordInput input = std::move(*pendingInput_);
    // The total the user agreed to travels with the input. It has to be read before confirmation_
    // is reset below.
    input.confirmedSubtotal = confirmation_->newTotal;
    confirmation_.reset();
    pendingInput_.reset();
    send(std::move(input));
}

void RecordEditModel::cancelConfirmation()
{
    confirmation_.reset();
    pendingInput_.reset();
    Q_EMIT changed();
}

// Starts with a space because callers append it to a finished sentence. A missing amount reads
// "not given", and kinds without money add nothing.
std::string RecordEditModel::savedAmounts(const RecordView& view) const
{
    if (!RecordKind::isMoney(view.kind)) return {};
    const auto money = [&](const std::optional<Decimal>& amount) {
        return amount ? Format::price(amount, view.currency, 2) : std::string("not given");
    };
    const std::string label = view.kind == PlanwrightRecordKind::creditNote ? "remaining credit" : "balance";
    return " Total " + money(view.total) + " · " + label + " " + money(view.balance) + ".";
}

// Needs a loaded record: original_ is dereferenced unchecked, and both callers test it first. If
// there is no total or no laid balance, the balance from the record's own demo totals stands.
RecordView::Totals RecordEditModel::demoTotals(const RecordInput& input) const
{
    RecordView::Totals totals = original_->demoTotals(input);
    // A claimed sale is laid over the invoice as saved, so it isn't the old balance moved by the change.
    if (totals.total)
        if (const std::optional<Decimal> laid = shared_.demoBalance(*original_, *totals.total)) totals.balance = laid;
    return totals;
}

void RecordEditModel::send(RecordInput input)
{
    if (!recordID_ || !original_) return;
    // The demo ends in this branch, before service_ is looked at. A refused change leaves the
    // record as it was and shows only the message.
    if (isDemo_) {
        if (std::optional<std::string> refused = original_->demoRefusal(input)) {
            message_ = std::move(refused);
            Q_EMIT changed();
            return;
        }
        RecordView demoSaved =
            original_->applyingDemo(input, shared_.catalog(), salespeople_.value_or(std::vector<RecordSalesperson>()));
        // The balance is worked out the same way as in recordFacts(), so the saved record agrees
        // with what the sheet showed while typing.
        demoSaved.balance = demoTotals(input).balance;
        show(demoSaved);
        result_ = "Saved in the demo only. Nothing was sent to Zoho Books." + savedAmounts(demoSaved);
        Q_EMIT changed();
        Q_EMIT saved(demoSaved);
        return;
    }
    if (!service_) return;
    // Everything the answer will need is fixed here: record, keys, note store and counters. By the
    // time it arrives, the editor may show another record or organization, and reading the members
    // then would settle the wrong note.
    Sent sent{kind_,
              *recordID_,
              sentNumber(),
              organization(),
              recordKey(),
              noteKey(),
              organization() ? pendingSalespeople_ : sessionPending_,
              !organization().has_value(),
              std::nullopt,
              input.salespersonID,
              0,
              generation_,
              session_,
              signOuts_};
    const std::string sentScope = sent.organization.value_or("");
    std::optional<RecordSalesperson> chosen;
    if (input.salespersonID) {
        const auto choices = salespersonChoices();
        const auto found = std::ranges::find(choices, *input.salespersonID, &RecordSalesperson::id);
        // A salesperson missing from the choices still needs a name in the note, so the ID serves:
        // ID 42 becomes "Salesperson 42".
        chosen = found != choices.end()
                     ? *found
                     : RecordSalesperson{*input.salespersonID, "Salesperson " + *input.salespersonID, ""};
        // Claims the record, so that two salesperson changes to it can't be under way at once.
        // From here each way out must call end(), as the failed note below and settle() do;
        // otherwise later changes stay refused.
        if (!sent.store->begin(sentScope, sent.recordKey)) {
            message_ = "A salesperson change for this " + RecordKind::noun(kind_) +
                       " is still being saved. Wait for Zoho Books to answer, then reopen the " +
                       RecordKind::noun(kind_) + ".";
            Q_EMIT changed();
            return;
        }
    }
    retryUnwrittenNotes();
    if (chosen) {
        const std::vector<PendingSalesperson> earlier = sent.store->get(sentScope, sent.recordKey);
        std::vector<PendingSalesperson> entries = earlier;
        // A random ID tells apart two attempts that chose the same salesperson, so settle() finds
        // exactly its own.
        sent.attempt = randomUUIDText();
        entries.push_back(PendingSalesperson{*chosen, sent.attempt});
        // The change is never sent without its note.
        if (!sent.store->set(sentScope, sent.recordKey, entries)) {
            (void)sent.store->set(sentScope, sent.recordKey, earlier);
            sent.store->end(sentScope, sent.recordKey);
            message_ = "Tarnel couldn't save its recovery note, so the salesperson change wasn't sent. Try again.";
            Q_EMIT changed();
            return;
        }
    }
    addresses_->reset();
    // Set together with isSaving_ before changed() is emitted, because listeners may read the
    // warning at once and outstandingAttempts() needs both to leave this attempt out.
    sendingAttempt_ = sent.attempt;
    isSaving_ = true;
    message_.reset();
    result_.reset();
    // Numbers rise with each send, so runSave() can tell a late answer from a newer one.
    sent.saveNumber = ++saveCount_;
    // Emptying a description that the record had is flagged explicitly. Blanks count as empty on
    // both sides: "Rounding" changed to "  " sets the flag, while "" left as "" doesn't.
    if (input.charges && original_->charges && !text::trimmed(original_->charges->adjustmentDescription).empty() &&
        text::trimmed(input.charges->adjustmentDescription).empty())
        input.clearsAdjustmentDescription = true;
    Q_EMIT changed();
    saveTask_ = ModelTask::start(
        [&](std::stop_token) { return runSave(*service_, std::move(sent), original_->version, std::move(input)); });
}

// Takes its arguments by value, because the coroutine goes on after send() has returned and its
// locals are gone. After the co_await the editor itself may be gone too, so it is reached only
// through the guards.
QCoro::Task<> RecordEditModel::runSave(Service service, Sent sent, std::optional<std::string> version,
                                       RecordInput input)
{
    // Two guards with different reach: the first protects what this editor shows, the second
    // follows editSession() and decides whether the application still hears of the save.
    const StaleGuard<RecordEditModel> guard(this);
    const StaleGuard<RecordEditModel> session(this, {}, &RecordEditModel::editSession);
    // Checked before the request is made, so a change of organization can't send the record to the
    // wrong one. The attempt is settled as not sent, and the saving state is cleared only if the
    // editor hasn't moved on.
    if (organization() != sent.organization) {
        settle(sent, SalespersonOutcome::notSent);
        if (generation_ == sent.generation) {
            isSaving_ = false;
            message_ = "The organization changed, so this save wasn't sent.";
            Q_EMIT changed();
        }
        co_return;
    }
    // outcomeOf() delivers an exception as a value, so success and failure both continue below and
    // the attempt gets settled either way.
    auto saving = outcomeOf(service.save(sent.kind, sent.id, sent.number, std::move(version), std::move(input)));
    auto answer = co_await saving;
    const std::exception_ptr failure = blocking::failure(answer);
    if (!failure) {
        const RecordView& answered = blocking::value(answer);
        // Settling asks only that the editor object still exists, not that it still shows this
        // record: the note belongs to the record that was sent.
        if (!guard.gone() && sent.attempt) guard->settle(sent, SalespersonOutcome::confirmed);
        // Answers may come out of order. If save 3 of a record has been announced, a late answer
        // to save 2 is not, so older content can't replace newer.
        if (!session.stale() && sent.saveNumber > session->newestShown_[sent.noteKey]) {
            session->newestShown_[sent.noteKey] = sent.saveNumber;
            // Also after the editor was closed: a save that went through still reaches the application.
            Q_EMIT session->saved(answered);
        }
        if (!guard.stale()) {
            guard->isSaving_ = false;
            guard->message_.reset();
            guard->show(answered);
            guard->result_ = "Saved in Zoho Books. Books recalculated the totals." + guard->savedAmounts(answered);
            Q_EMIT guard->changed();
        }
        co_return;
    }
    std::optional<RecordSavedUnconfirmed> held;
    const RecordSavedUnconfirmed* unconfirmed = unconfirmedIn(failure, held);
    if (!guard.gone() && sent.attempt) {
        // Only an uncertain failure keeps the note open; otherwise the change counts as not sent
        // and its note is dropped.
        SalespersonOutcome outcome = maySaved(failure) ? SalespersonOutcome::uncertain : SalespersonOutcome::notSent;
        if (unconfirmed) {
            const RecordView& view = unconfirmed->view();
            // The save went through but couldn't be fully confirmed. If the record read back names
            // the salesperson that was sent, that part is confirmed after all; otherwise it stays
            // uncertain.
            outcome = view.salespersonGiven && view.salesperson && view.salesperson->id == sent.salespersonID
                          ? SalespersonOutcome::confirmed
                          : SalespersonOutcome::uncertain;
        }
        guard->settle(sent, outcome);
    }
    if (unconfirmed && !session.stale() && sent.saveNumber > session->newestShown_[sent.noteKey]) {
        session->newestShown_[sent.noteKey] = sent.saveNumber;
        Q_EMIT session->savedUnconfirmed(unconfirmed->view());
    }
    if (!guard.stale()) {
        if (unconfirmed && unconfirmed->view().salespersonGiven)
            guard->knownSalesperson_ = unconfirmed->view().salesperson;
        guard->isSaving_ = false;
        guard->message_ = Failures::sentence(failure);
        guard->needsReopen_ = needsReadAgain(failure);
        if (auto refused = service.blocker ? service.blocker(sent.kind) : std::nullopt) {
            guard->blocker_ = std::move(refused);
            // The blocker takes the place of the failure message, except when the record must be
            // reopened: then the message stays, since it tells what happened to the save.
            if (!guard->needsReopen_) guard->message_.reset();
        }
        Q_EMIT guard->changed();
    }
}

void RecordEditModel::settle(const Sent& sent, SalespersonOutcome outcome)
{
    if (!sent.attempt) return;
    const std::string sentScope = sent.organization.value_or("");
    // Comes before the early returns below, because the claim made in send() must be released
    // whatever happened to the note.
    sent.store->end(sentScope, sent.recordKey);
    // After a sign-out the notes are left untouched by an answer from before it.
    if (signOuts_ != sent.signOuts) return;
    std::vector<PendingSalesperson> entries = sent.store->get(sentScope, sent.recordKey);
    const auto found = std::ranges::find(entries, sent.attempt, &PendingSalesperson::attempt);
    // The note may be gone already, for instance when reconcile() found the salesperson in a fresh
    // read.
    if (found == entries.end()) return;
    Q_EMIT changed();
    // An uncertain attempt keeps its note, which is what salespersonWarning() reports.
    if (outcome == SalespersonOutcome::uncertain) return;
    // With notes A, B and C, B not sent leaves A and C, as A is still open. B confirmed leaves
    // only C, because B replaced whatever A did.
    if (outcome == SalespersonOutcome::notSent)
        entries.erase(found);
    else
        entries.erase(entries.begin(), found + 1);
    if (!sent.store->set(sentScope, sent.recordKey, entries) && !sent.sessionStore)
        unwrittenNotes_.insert(sent.noteKey);
}

// MARK: the salesperson warning

std::optional<std::string> RecordEditModel::salespersonWarning() const
{
    std::vector<std::string> sentences;
    const std::vector<PendingSalesperson> outstanding = outstandingAttempts();
    if (!outstanding.empty()) {
        std::vector<RecordSalesperson> chosen;
        for (const PendingSalesperson& entry : outstanding) {
            // Each salesperson is named once, at the place of the latest choice: A, B, A becomes
            // "B, then A".
            std::erase_if(chosen, [&](const RecordSalesperson& person) { return person.id == entry.salesperson.id; });
            chosen.push_back(entry.salesperson);
        }
        const PendingSalesperson& last = outstanding.back();
        std::optional<std::string> zohoHas;
        // Speaks of what Zoho Books has only if the loaded record gave its salesperson and was
        // read with the latest attempt already noted. If it shows the chosen one, zohoHas stays
        // empty.
        if (original_ && original_->salespersonGiven && readAttempts_.contains(last.attempt.value_or(""))) {
            if (!original_->salesperson)
                zohoHas = "no salesperson";
            else if (original_->salesperson->id != last.salesperson.id)
                zohoHas = original_->salesperson->name;
        }
        if (chosen.size() == 1 && zohoHas) {
            sentences.push_back("Zoho Books has " + *zohoHas + ", not " + last.salesperson.name +
                                " as you chose. Choose again, or check it in Zoho Books.");
        } else if (chosen.size() == 1) {
            sentences.push_back("The salesperson you chose isn't confirmed: Zoho Books didn't show it when the record "
                                "was read back. Check it in Zoho Books.");
        } else {
            std::vector<std::string> names;
            for (const RecordSalesperson& person : chosen) names.push_back(person.name);
            sentences.push_back("The salespeople you chose (" + text::joined(names, ", then ") + ") aren't confirmed" +
                                (zohoHas ? ": Zoho Books has " + *zohoHas : std::string()) +
                                ". Choose again, or check it in Zoho Books.");
        }
    }
    // Only an organization's notes outlast the session, so a failed write matters only there.
    if (organization() && unwrittenNotes_.contains(noteKey())) {
        const std::string noun = RecordKind::noun(kind_);
        sentences.push_back("Tarnel couldn't update its recovery note for this " + noun +
                            "'s salesperson, so after a restart it may show an old change as unconfirmed. It tries "
                            "again when you reopen the " +
                            noun + ".");
    }
    if (recoveryDamage_) sentences.push_back(*recoveryDamage_);
    if (sentences.empty()) return std::nullopt;
    return text::joined(sentences, " ");
}

}  // namespace tarnel
