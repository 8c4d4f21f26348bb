// Cash hand-backs across devices: what each cash tender shows on this computer, the claim noted on
// disk before it is sent, the confirmation's preparation, calling a hand-back off, and forgetting notes.
#include "app/models/refunds/RefundModel.h"

#include "app/models/StaleGuard.h"
#include "app/models/refunds/RefundRules.h"

namespace tarnel {

namespace {

// A control character parts the pieces of a note key, so that printable identifiers can't run into
// each other: "ab" with "c" and "a" with "bc" give different keys.
constexpr char noteKeySeparator = '\x1f';

}  // namespace

// MARK: questions

const SquareRefund::Tender* RefundModel::tender(const std::string& refundID, const std::string& paymentID) const
{
    // The result points into the refund that knownRefund() returns and lasts no longer than it
    // does. beginHandBack() and abandonHandBack() therefore copy the refund before they change the
    // model.
    const SquareRefund* refund = knownRefund(refundID);
    if (!refund) return nullptr;
    for (const SquareRefund::Tender& each : refund->tenders)
        if (each.paymentID == paymentID) return &each;
    return nullptr;
}

// Builds the key under which a cash tender's note is kept in unanswered_, the map that also holds
// the kept refund starts. The organization comes first, so a note made under one organization
// isn't found under another. Without server access there is no key.
std::optional<std::string> RefundModel::confirmKey(const std::string& refundID, const std::string& paymentID) const
{
    const std::optional<ServerAccess> access = service_.access();
    if (!access) return std::nullopt;
    return access->organizationID + noteKeySeparator + "confirm" + noteKeySeparator + refundID + noteKeySeparator +
           paymentID;
}

// A note holds either handedBackNote or the operation key of a claim, so callers compare it with
// handedBackNote before using it as a key. Having no note and having no access look the same here.
std::optional<std::string> RefundModel::note(const std::string& refundID, const std::string& paymentID) const
{
    const std::optional<std::string> key = confirmKey(refundID, paymentID);
    if (!key) return std::nullopt;
    const auto found = unanswered_.find(*key);
    if (found == unanswered_.end()) return std::nullopt;
    return found->second;
}

bool RefundModel::heldElsewhere(const std::string& refundID, const SquareRefund::Tender& tender) const
{
    if (!tender.shared.value_or(false) || !tender.handback) return false;
    const SquareRefund::Handback& handback = *tender.handback;
    if (handback.state == SquareRefund::Handback::State::confirmed) return false;
    // An unknown state counts as held elsewhere, so beginHandBack() refuses to start a second
    // hand-back of the same cash.
    if (handback.state == SquareRefund::Handback::State::unknown) return true;
    if (!handback.mine) return true;
    // Being the same user isn't enough: the claim is this device's when the note kept here carries
    // its operation key. With K1 noted and a handback of the same user under K2, the answer is
    // true.
    const std::optional<std::string> noted = note(refundID, tender.paymentID);
    return !(noted && *noted != handedBackNote && *noted == handback.operationKey);
}

// Tells whether the refund as last known shows this cash claimed by this user under the given
// operation key. Without a key it takes the one from the note; a bare handedBackNote names no
// operation and so proves no claim.
bool RefundModel::holdsClaim(const std::string& refundID, const std::string& paymentID,
                             const std::optional<std::string>& operationKey) const
{
    std::optional<std::string> key = operationKey;
    if (!key) {
        key = note(refundID, paymentID);
        if (!key || *key == handedBackNote) return false;
    }
    const SquareRefund::Tender* held = tender(refundID, paymentID);
    return held && !held->confirmed && held->handback &&
           held->handback->state == SquareRefund::Handback::State::claimed && held->handback->mine &&
           held->handback->operationKey == *key;
}

// Works out the one state to show for a cash tender, and the order of the checks decides it: the
// server's view first, then the marks in memory, then the note. A confirmed tender has no state
// left to show, and a claim held elsewhere outranks what is marked here.
std::optional<RefundModel::HandBack> RefundModel::handBack(const std::string& refundID,
                                                           const std::string& paymentID) const
{
    if (!current()) return std::nullopt;
    const SquareRefund::Tender* held = tender(refundID, paymentID);
    if (held && held->confirmed) return std::nullopt;
    if (held && heldElsewhere(refundID, *held)) return HandBack::elsewhere;
    const std::string key = RefundRules::tenderKey(refundID, paymentID);
    // A handedBack_ mark goes ahead of handing_. Until its read flag is set the outcome is still
    // being checked; afterwards the hand-back shows as unrecorded, which canAbandon() accepts.
    if (const auto marked = handedBack_.find(key); marked != handedBack_.end())
        return marked->second.read ? HandBack::unrecorded : HandBack::checking;
    if (handing_.count(key)) return HandBack::handing;
    // A note without a mark in memory, as after a restart, shows as checking, because a claim or
    // confirmation may have left before the program ended.
    if (note(refundID, paymentID)) return HandBack::checking;
    return std::nullopt;
}

// Says whether this computer may tell its user to hand over the cash, leaving failed reads aside.
// The handing state alone isn't enough: here_ must hold the tender too, and claimed() sets that
// only after the server granted the claim and the press still stood.
bool RefundModel::wouldInstruct(const std::string& refundID, const std::string& paymentID) const
{
    if (handBack(refundID, paymentID) != HandBack::handing) return false;
    if (!here_.count(RefundRules::tenderKey(refundID, paymentID)) || stoppingRefunds_.count(refundID)) return false;
    if (paused_ == true) return false;
    const SquareRefund::Tender* held = tender(refundID, paymentID);
    // A shared tender needs a claim that matches the note kept here. One that isn't shared has no
    // claim to check, so it qualifies in the demo only.
    if (held && held->shared.value_or(false)) return holdsClaim(refundID, paymentID, std::nullopt);
    return service_.isDemo();
}

// Outside the demo the instruction also needs a refund without a failed read on record, since its
// claim may have changed unseen.
bool RefundModel::instructing(const std::string& refundID, const std::string& paymentID) const
{
    return wouldInstruct(refundID, paymentID) && (service_.isDemo() || !readFailedAt_.count(refundID));
}

// The counterpart of instructing(): outside the demo, a tender that passes wouldInstruct() falls
// to exactly one of the two, to this one when a failed read is on record.
bool RefundModel::unconfirmedHandBack(const std::string& refundID, const std::string& paymentID) const
{
    return wouldInstruct(refundID, paymentID) && !service_.isDemo() && readFailedAt_.count(refundID);
}

bool RefundModel::canHandBackHere(const SquareRefund::Tender& tender) const
{
    return tender.shared.value_or(false) || service_.isDemo();
}

bool RefundModel::canAbandon(const std::string& refundID, const std::string& paymentID) const
{
    // canRefund_ can be unknown as well as true or false, and unknown blocks calling off just as
    // false does.
    if (!current() || canRefund_ != true) return false;
    const SquareRefund* refund = knownRefund(refundID);
    if (!refund || !refund->understood() || refund->state != SquareRefund::State::awaitingHandoff) return false;
    const SquareRefund::Tender* held = tender(refundID, paymentID);
    if (!held || !held->handoff || held->manual || held->confirmed) return false;
    // The other two states can't be called off: while checking, the outcome isn't known yet, and a
    // claim held elsewhere isn't this device's to release.
    const std::optional<HandBack> state = handBack(refundID, paymentID);
    return state == HandBack::handing || state == HandBack::unrecorded;
}

std::optional<std::string> RefundModel::abandonQuestion(const std::string& refundID) const
{
    if (!abandoning_ || !RefundRules::ofRefund(*abandoning_, refundID)) return std::nullopt;
    // This relies on a tender key being the refund's identifier, one separator character and the
    // payment's identifier: with a refundID of 3 characters, the payment starts at position 4.
    const std::string paymentID = abandoning_->substr(refundID.size() + 1);
    // The state is tested again whenever the question is read, so the question disappears once the
    // hand-back has moved on, even while abandoning_ is still set.
    if (!canAbandon(refundID, paymentID)) return std::nullopt;
    return paymentID;
}

bool RefundModel::stopping(const std::string& refundID) const { return current() && stoppingRefunds_.count(refundID); }

bool RefundModel::confirmStoppedFor(const std::string& refundID, const std::string& paymentID) const
{
    return current() && confirmStopped_.count(RefundRules::tenderKey(refundID, paymentID));
}

// One question is open at a time: asking about a second tender replaces the first.
void RefundModel::askAbandon(const std::string& refundID, const std::string& paymentID)
{
    if (!canAbandon(refundID, paymentID)) return;
    abandoning_ = RefundRules::tenderKey(refundID, paymentID);
    announce();
}

// Announces only when there was a question to drop, so a repeated dismissal stays silent.
void RefundModel::dismissAbandon()
{
    if (!abandoning_) return;
    abandoning_.reset();
    announce();
}

// Dropping here_ ends the instruction at once. Dropping pressing_ reaches a claim still on its
// way: claimed() looks for that mark and, without it, doesn't set here_ again.
void RefundModel::markStopping(const std::string& refundID)
{
    stoppingRefunds_.insert(refundID);
    RefundRules::dropRefund(here_, refundID);
    RefundRules::dropRefund(pressing_, refundID);
}

// MARK: notes

bool RefundModel::noteHandedBack(const std::string& refundID, const std::string& paymentID, const std::string& value)
{
    const std::optional<std::string> key = confirmKey(refundID, paymentID);
    if (!key) return false;
    // A file that couldn't be read is tried once more, because writeStarts() refuses to write over
    // it until it has been read.
    if (startsUnreadable_ && !readStarts()) return false;
    // Memory changes before the file, so when writeStarts() returns false the new value is still
    // in unanswered_. beginHandBack() takes it out again, while prepareConfirmation() leaves it
    // there.
    unanswered_[*key] = value;
    return writeStarts();
}

// Takes the note off the disk first and clears the marks in memory after it. If the note can't be
// removed, the marks stay, the notice says so and the tender keeps its state.
bool RefundModel::forgetNote(const SquareRefund& sent, const std::string& paymentID)
{
    const std::string key = RefundRules::tenderKey(sent.id, paymentID);
    const auto clearMarks = [this, &key] {
        handing_.erase(key);
        here_.erase(key);
        handedBack_.erase(key);
    };
    if (service_.isDemo()) {
        clearMarks();
        return true;
    }
    const std::optional<std::string> noteKey = confirmKey(sent.id, paymentID);
    if (!noteKey || startsUnreadable_) {
        notices_[sent.invoiceID] = std::string(noteNotCleared);
        return false;
    }
    // extract() keeps the removed entry in hand, so after a failed write the same entry goes back
    // and the note isn't lost from memory. With no note there is nothing to write and the marks
    // are cleared straight away.
    if (auto removed = unanswered_.extract(*noteKey)) {
        if (!writeStarts()) {
            unanswered_.insert(std::move(removed));
            notices_[sent.invoiceID] = std::string(noteNotCleared);
            return false;
        }
    }
    clearMarks();
    return true;
}

void RefundModel::alreadyConfirmed(const SquareRefund& sent, const std::string& paymentID)
{
    handedBack_.erase(RefundRules::tenderKey(sent.id, paymentID));
    forgetHandedBack(sent.id, paymentID);
    notices_[sent.invoiceID] = std::string(alreadyConfirmedText);
    // claimed() merges the refund from the answer before it calls this method, so the extra read
    // is needed only when that refund was absent or doesn't show the tender confirmed.
    const SquareRefund::Tender* now = tender(sent.id, paymentID);
    if (!now || !now->confirmed) load(sent.invoiceID);
}

// Chooses the operation key for the confirmation and notes it on disk before anything is sent. On
// false a notice has been set and the confirmation must not go out; operationKey may already have
// been changed by then.
bool RefundModel::prepareConfirmation(const SquareRefund& sent, const std::string& paymentID,
                                      std::optional<std::string>& operationKey)
{
    const SquareRefund::Tender* held = tender(sent.id, paymentID);
    const std::optional<std::string> noted = note(sent.id, paymentID);
    const bool notedKey = noted && *noted != handedBackNote;
    std::string value;
    if (held && held->shared.value_or(false)) {
        const std::optional<SquareRefund::Handback>& handback = held->handback;
        if (handback && handback->state != SquareRefund::Handback::State::confirmed && heldElsewhere(sent.id, *held)) {
            // The same user confirms from here what was claimed on another device.
            if (!handback->mine || handback->state != SquareRefund::Handback::State::claimed) {
                notices_[sent.invoiceID] = handback->elsewhere();
                return false;
            }
            operationKey = handback->operationKey;
        } else {
            // A key noted earlier is used again, so a repeated confirmation names the same
            // operation. A new key is made when there is no note or just handedBackNote.
            operationKey = notedKey ? *noted : newOperationKey();
        }
        value = *operationKey;
    } else {
        // A tender that isn't shared goes without an operation key, and its note holds
        // handedBackNote instead. A key that was noted before is kept rather than overwritten,
        // because it still names a claim.
        operationKey.reset();
        value = notedKey ? *noted : std::string(handedBackNote);
    }
    if (!noteHandedBack(sent.id, paymentID, value)) {
        // With the read flag set, handBack() shows the tender as unrecorded, so it can still be
        // called off. Without this mark it would fall back to handing or checking.
        handedBack_[RefundRules::tenderKey(sent.id, paymentID)] = HandedBack{++sequence_, true};
        notices_[sent.invoiceID] = std::string(confirmNotKept);
        return false;
    }
    return true;
}

// MARK: claiming

const SquareRefund::Tender* RefundModel::handBackTender(const std::string& refundID, const std::string& paymentID) const
{
    // Both beginning and calling off pass through these conditions. A refund that is busy with
    // another request yields null, which keeps two requests for the same refund from overlapping.
    if (canRefund_ != true) return nullptr;
    const SquareRefund* held = knownRefund(refundID);
    if (!held || busy_.count(held->id) || !held->understood()) return nullptr;
    const SquareRefund::Tender* cash = tender(held->id, paymentID);
    if (!cash || !cash->handoff || cash->manual || cash->confirmed) return nullptr;
    return cash;
}

bool RefundModel::beginHandBack(const SquareRefund& refund, const std::string& paymentID)
{
    sync();
    const SquareRefund* held = knownRefund(refund.id);
    // A tender here proves that held isn't null, since handBackTender() looks up the same refund.
    // That is why held is used below without a check of its own.
    const SquareRefund::Tender* cash = handBackTender(refund.id, paymentID);
    if (!cash) return false;
    const std::string key = RefundRules::tenderKey(held->id, paymentID);
    if (handing_.count(key) || handedBack_.count(key) || heldElsewhere(held->id, *cash) ||
        stoppingRefunds_.count(held->id))
        return false;
    // A copy, because the request outlives this call and the refund that held points to may be
    // replaced by a read or an answer.
    const SquareRefund sent = *held;
    if (paused_ == true && !service_.isDemo()) {
        notices_[sent.invoiceID] = std::string(SquareRefund::paused);
        announce();
        return false;
    }
    notices_.erase(sent.invoiceID);
    actionFailed_.erase(sent.invoiceID);
    // The demo has no claim to send and keeps no note, so both marks are set at once.
    if (service_.isDemo()) {
        handing_.insert(key);
        here_.insert(key);
        announce();
        return true;
    }
    const auto refuse = [this, &sent](std::string_view why) {
        notices_[sent.invoiceID] = std::string(why);
        announce();
        return false;
    };
    if (!cash->shared.value_or(false)) return refuse(handBackNeedsUpdate);
    const std::optional<std::string> noteKey = confirmKey(sent.id, paymentID);
    // A claim goes out only if its note can be kept and the earlier notes are known. Copies set
    // aside and not yet settled may hold a note for this very cash.
    if (!noteKey || startsUnsettled() || (startsUnreadable_ && !readStarts())) return refuse(handBackNotKept);
    if (unanswered_.count(*noteKey)) {
        // A second hand-back of the same cash never starts while a note says it may be back already.
        load(sent.invoiceID);
        return refuse(handBackAlreadyNoted);
    }
    const std::string operationKey = newOperationKey();
    // The note is on disk before the claim leaves. If the program ends in between, handBack()
    // shows checking after the restart and a second hand-back is refused.
    if (!noteHandedBack(sent.id, paymentID, operationKey)) {
        // The failed write may have left the key in memory. It has to go, or the next attempt
        // would be refused as already noted.
        unanswered_.erase(*noteKey);
        (void)writeStarts();
        return refuse(handBackNotKept);
    }
    // claim() runs before announce(), so listeners already find the refund busy or, without
    // access, the notice that nothing was sent.
    claim(sent, paymentID, operationKey, *noteKey);
    announce();
    return true;
}

// Compares the value before erasing: a note that now holds another key or handedBackNote belongs
// to a later step and stays.
void RefundModel::forgetClaimNote(const std::string& saved, const std::string& operationKey)
{
    const auto noted = unanswered_.find(saved);
    if (noted == unanswered_.end() || noted->second != operationKey) return;
    unanswered_.erase(noted);
    (void)writeStarts();
}

void RefundModel::claim(const SquareRefund& sent, const std::string& paymentID, const std::string& operationKey,
                        const std::string& saved)
{
    const std::optional<ServerAccess> access = service_.access();
    if (!access) {
        // The caller has already kept the note, so leaving without sending has to take it back.
        forgetClaimNote(saved, operationKey);
        notices_[sent.invoiceID] = std::string(notSent);
        return;
    }
    busy_.insert(sent.id);
    pressing_.insert(RefundRules::tenderKey(sent.id, paymentID));
    // This number orders the claim against failed reads: claimed() clears a failure recorded
    // before it, say 7 against a claim at 9, and keeps one recorded later, at 11.
    const std::int64_t claimSequence = ++sequence_;
    keep(ModelTask::start([this, access = *access, sent, paymentID, operationKey, saved,
                           claimSequence](std::stop_token) {
        return claimed(access, sent, paymentID, operationKey, saved, claimSequence);
    }));
}

// Parameters are taken by value because the coroutine outlives the call that started it. Once past
// the sign-in check, the note is kept if the claim was granted or may have landed, left to
// alreadyConfirmed() if the cash is confirmed, and otherwise forgotten.
QCoro::Task<> RefundModel::claimed(ServerAccess access, SquareRefund sent, std::string paymentID,
                                   std::string operationKey, std::string saved, std::int64_t claimSequence)
{
    const auto guard = StaleGuard<RefundModel>::whileAlive(this);
    RefundService::StillCurrent stillCurrent = sendsUnder(access.key, true);
    auto call = service_.handback(access, HandbackAction::handback, sent.id, sent.invoiceID, paymentID, operationKey,
                                  device, std::nullopt, std::move(stillCurrent));
    auto got = co_await call;
    // The model may have been destroyed during the await, so none of its members may be used
    // before this check.
    if (guard.gone()) co_return;
    RefundModel& self = *guard;
    const std::exception_ptr failure = blocking::failure(got);
    if (!self.stillSignedIn(failure, access)) co_return;
    const std::string key = RefundRules::tenderKey(sent.id, paymentID);
    // The mark is gone if the refund was marked as stopping while the claim was under way. A
    // granted claim is then still recorded in handing_, but no instruction to hand out cash
    // follows.
    const bool wasPressing = self.pressing_.erase(key) > 0;
    if (failure) {
        if (RefundRules::notSent(failure)) {
            self.forgetClaimNote(saved, operationKey);
            self.notices_[sent.invoiceID] = std::string(self.canRefund_ == true ? notSent : overrideOnly);
        } else if (RefundRules::startMayHaveLanded(failure)) {
            // The claim may stand on the server although no answer came. The note stays and the
            // tender shows as handing, so it can be called off; here_ isn't set, so this branch
            // gives no instruction.
            self.handing_.insert(key);
            self.notices_[sent.invoiceID] = std::string(handBackUnanswered);
            self.actionFailed_[sent.invoiceID] = RefundRules::mark(self.knownRefund(sent.id));
            self.load(sent.invoiceID);
        } else {
            self.forgetClaimNote(saved, operationKey);
            self.failed(failure, sent.invoiceID, access.client);
        }
    } else {
        const HandbackAnswer& answer = blocking::value(got);
        // The refund is merged before the cases are told apart, because holdsClaim() and
        // alreadyConfirmed() read the tender from the model and not from the answer.
        if (answer.refund) {
            self.merge(*answer.refund);
            self.settled_[sent.invoiceID] = ++self.sequence_;
        }
        const bool done = answer.answerCase == HandbackAnswer::Case::done;
        const auto state = answer.handback ? std::optional(answer.handback->state) : std::nullopt;
        // The claim counts as granted only under the key sent from here. A done answer that shows
        // a claim under another key ends in the refusal branch, where the note is dropped.
        if (done && state == SquareRefund::Handback::State::claimed && answer.handback->operationKey == operationKey) {
            const auto failedAt = self.readFailedAt_.find(sent.id);
            if (failedAt != self.readFailedAt_.end() && failedAt->second < claimSequence)
                self.readFailedAt_.erase(failedAt);
            self.handing_.insert(key);
            if (wasPressing && self.holdsClaim(sent.id, paymentID, operationKey)) self.here_.insert(key);
        } else if ((done && state == SquareRefund::Handback::State::confirmed) ||
                   (!done && answer.code == "handback_confirmed")) {
            self.alreadyConfirmed(sent, paymentID);
        } else {
            self.forgetClaimNote(saved, operationKey);
            self.notices_[sent.invoiceID] = RefundRules::handbackRefusal(answer);
            if (!done && answer.code == "refund_stopping") {
                self.markStopping(sent.id);
                self.actionFailed_[sent.invoiceID] = RefundRules::mark(self.knownRefund(sent.id));
            }
            if (!done && (answer.code == "refund_not_waiting" || answer.code == "refund_stopping"))
                self.load(sent.invoiceID);
        }
    }
    self.busy_.erase(sent.id);
    self.announce();
}

// MARK: calling off

bool RefundModel::abandonHandBack(const SquareRefund& refund, const std::string& paymentID)
{
    sync();
    const SquareRefund* held = knownRefund(refund.id);
    const SquareRefund::Tender* cash = handBackTender(refund.id, paymentID);
    if (!cash) return false;
    const std::optional<HandBack> state = handBack(held->id, paymentID);
    if (state != HandBack::handing && state != HandBack::unrecorded) return false;
    const SquareRefund sent = *held;
    const bool shared = cash->shared.value_or(false);
    notices_.erase(sent.invoiceID);
    actionFailed_.erase(sent.invoiceID);
    // The instruction goes first: whatever becomes of the release, wouldInstruct() is false for
    // this tender from here on.
    here_.erase(RefundRules::tenderKey(sent.id, paymentID));
    const std::optional<std::string> noted = note(sent.id, paymentID);
    const bool notedKey = noted && *noted != handedBackNote;
    // An operation key in the note means the server may hold the claim, so it must be released
    // there before the note goes. With handedBackNote or no note there is no key to release, and
    // forgetting it here is enough.
    if (!service_.isDemo() && notedKey) {
        if (!shared) {
            notices_[sent.invoiceID] = std::string(releaseUnavailable);
            announce();
            return false;
        }
        const std::optional<ServerAccess> access = service_.access();
        if (!access) {
            notices_[sent.invoiceID] = service_.message().value_or(std::string(notSent));
            announce();
            return false;
        }
        busy_.insert(sent.id);
        keep(ModelTask::start([this, access = *access, sent, paymentID, operationKey = *noted](std::stop_token) {
            return released(access, sent, paymentID, operationKey);
        }));
        announce();
        return true;
    }
    const bool forgot = forgetNote(sent, paymentID);
    announce();
    return forgot;
}

// Sends the release and gives up the note only when the answer allows it. After a failure the note
// and the handing_ mark stay, so calling off can be tried again with the same key.
QCoro::Task<> RefundModel::released(ServerAccess access, SquareRefund sent, std::string paymentID,
                                    std::string operationKey)
{
    const auto guard = StaleGuard<RefundModel>::whileAlive(this);
    // A release goes while refunds are paused: it only says the cash stayed in the drawer.
    RefundService::StillCurrent stillCurrent = sendsUnder(access.key, false);
    auto call = service_.handback(access, HandbackAction::handbackCancel, sent.id, sent.invoiceID, paymentID,
                                  operationKey, device, std::nullopt, std::move(stillCurrent));
    auto got = co_await call;
    if (guard.gone()) co_return;
    RefundModel& self = *guard;
    const std::exception_ptr failure = blocking::failure(got);
    if (!self.stillSignedIn(failure, access)) co_return;
    self.busy_.erase(sent.id);
    if (failure) {
        if (RefundRules::notSent(failure)) {
            self.notices_[sent.invoiceID] = std::string(notSent);
        } else if (RefundRules::mayHaveLanded(failure)) {
            self.notices_[sent.invoiceID] = std::string(cancelUnanswered);
            self.actionFailed_[sent.invoiceID] = RefundRules::mark(self.knownRefund(sent.id));
            self.load(sent.invoiceID);
        } else {
            self.failed(failure, sent.invoiceID, access.client);
        }
        self.announce();
        co_return;
    }
    const HandbackAnswer& answer = blocking::value(got);
    if (answer.refund) {
        self.merge(*answer.refund);
        self.settled_[sent.invoiceID] = ++self.sequence_;
    }
    const bool done = answer.answerCase == HandbackAnswer::Case::done;
    // These refusals are handled like a done release: note and marks go together. If the note
    // can't be removed, forgetNote() sets the notice itself.
    if (done || answer.code == "handback_not_claimed" || answer.code == "handback_claimed" ||
        answer.code == "handback_released") {
        (void)self.forgetNote(sent, paymentID);
    } else if (answer.code == "handback_confirmed") {
        const std::string key = RefundRules::tenderKey(sent.id, paymentID);
        // The confirmation came first, so the hand-back can't be called off any more; the notice
        // says so, and the local mark goes as it does in alreadyConfirmed().
        self.handedBack_.erase(key);
        self.forgetHandedBack(sent.id, paymentID);
        self.notices_[sent.invoiceID] = std::string(cancelTooLate);
    } else {
        self.notices_[sent.invoiceID] = RefundRules::handbackRefusal(answer);
    }
    self.announce();
}

}  // namespace tarnel
