// Starting a refund exactly once: the request identifier is kept in "refund-starts-v1.json" before
// the request leaves, resent after a lost answer, and forgotten only when the outcome is settled.
#include "app/models/refunds/RefundModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/refunds/RefundRules.h"
#include "app/platform/ProcessHeap.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/refunds/RefundStartsFile.h"

namespace tarnel {

namespace {

// Hand-back notes use the same character in the same map, and storedStarts() relies on it to tell
// their longer keys from those of starts.
constexpr char startKeySeparator = '\x1f';

// Spaces and tabs off both ends.
std::string_view withoutSpacesAndTabs(std::string_view text)
{
    // For two spaces, "a b" and one more space, first is 2 and the last kept character is at 4, so
    // the length is 4 - 2 + 1 = 3 and the inner space stays. Text of nothing but spaces and tabs
    // gives an empty view.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// Builds a kept start's key from organization, person and invoice, so two people on one computer
// don't resend each other's starts. Trimming and lowercasing make differently typed forms of one
// address meet in the same key. Without access or with a blank address there is no key, and
// start() then refuses.
std::optional<std::string> RefundModel::startKey(const std::string& invoiceID) const
{
    const std::optional<ServerAccess> access = service_.access();
    if (!access) return std::nullopt;
    const std::optional<std::string> email = service_.email();
    if (!email) return std::nullopt;
    const std::string person = text::lowercased(withoutSpacesAndTabs(*email));
    if (person.empty()) return std::nullopt;
    return access->organizationID + startKeySeparator + person + startKeySeparator + invoiceID;
}

// Loads the kept starts into memory. Until it has got that far startsRead_ is false, so
// writeStarts() writes nothing and start() turns the user away.
QCoro::Task<> RefundModel::takeStarts(std::stop_token stop)
{
    const auto guard = StaleGuard<RefundModel>::whileAlive(this, stop);
    // Off the GUI thread: a FIFO, a device or a file of any size there must not hold the window.
    auto call = startOnThreadPool(
        [file = startsFile_, now = clock_.now()] { return RefundStartsFile::take(file, now); });
    // The pool thread works on copies of the path and the time. The model is touched again only
    // after the guard has been asked.
    auto got = co_await call;
    if (guard.stale()) co_return;
    RefundModel& model = *guard;
    model.startsReading_.reset();
    model.startsRead_ = true;
    if (blocking::failure(got)) {
        model.startsUnreadable_ = true;
    } else {
        RefundStartsFile::Found& found = blocking::value(got);
        // An unreadable file blocks writing only while it still lies in place. Once it is set
        // aside a new file can be written, and startsAside_ keeps the names of the copies in view.
        model.startsUnreadable_ = found.unreadable && !found.setAsideAs;
        model.startsAside_ = std::move(found.aside);
        // What is in memory wins over the file.
        for (auto& [key, value] : found.contents.entries) model.unanswered_.emplace(key, std::move(value));
        // Entries that couldn't be understood are kept apart, and writeStarts() hands them back to
        // the file so that a rewrite doesn't lose them.
        model.startsUnread_ = std::move(found.contents.unread);
    }
    ProcessHeap::returnFreedHeapAfterRead(model.unanswered_.size() + model.startsUnread_.size());
    // Has to follow the assignments above: settleStarts() does nothing until startsRead_ is set,
    // and it works through startsAside_.
    model.settleStarts();
    // A start kept from an earlier run is settled by its invoice's own read, as opening it would.
    if (!model.isDemo() && model.service_.access())
        for (const auto& [invoiceID, requestID] : model.storedStarts()) model.load(invoiceID);
    model.announce();
}

// A copy set aside may hold an earlier start. It stops counting once allAnswered_ equals the
// access key of the current sign-in; without access it still counts.
bool RefundModel::startsUnsettled() const
{
    if (isDemo()) return false;
    const std::optional<ServerAccess> access = service_.access();
    return !startsAside_.empty() && (!access || allAnswered_ != access->key);
}

void RefundModel::settleStarts()
{
    const std::optional<ServerAccess> access = service_.access();
    // An allAnswered_ left by another access key settles nothing, since that answer covered a
    // different sign-in. A copy for which settle() returns false keeps its name in startsAside_
    // for the next call.
    if (isDemo() || !startsRead_ || !access || allAnswered_ != access->key) return;
    // What the copies set aside may hold, the Planwright has listed since.
    std::erase_if(startsAside_, [this](const std::string& name) { return RefundStartsFile::settle(startsFile_, name); });
}

// Gives the reason why a quote can't be sold here, or no value if the kept starts don't stand in
// its way. The causes are tried from the widest to the narrowest: the whole file, a copy set
// aside, then single entries.
std::optional<std::string> RefundModel::startsHold(const std::string& quoteID, const std::string& number) const
{
    // The demo keeps no starts; a read of every invoice's refunds lists what they may hold.
    if (isDemo() || !startsRead_) return std::nullopt;
    const std::optional<ServerAccess> access = service_.access();
    if (access && allAnswered_ == access->key) return std::nullopt;
    const std::string quote = number.empty() ? std::string("this quote") : number;
    const std::string held = ", so " + quote + " isn't sold here until the Planwright's refunds are read: an exchange "
                                              "started earlier may have taken it as its replacement.";
    if (startsUnreadable_)
        return "Tarnel couldn't read the refund requests it keeps on this computer, nor set them aside" + held;
    if (!startsAside_.empty())
        return "Tarnel couldn't read the refund requests it keeps on this computer and set them aside as " +
               startsAside_.back() + " in Tarnel's storage folder" + held;
    // An entry in startsUnread_ holds back every quote. An exchange entry that can't be parsed
    // holds back the quote it names, or every quote if it names none: one naming Q1 stops Q1 and
    // leaves Q2 free. Exchange entries that parse are passed over here; storedExchanges() reports
    // those.
    const bool unread =
        !startsUnread_.empty() || std::ranges::any_of(unanswered_, [&](const auto& each) {
            if (!RefundStartsFile::isExchangeKey(each.first) || RefundStartsFile::exchangeStart(each.second))
                return false;
            const std::string named = RefundStartsFile::quoteOf(each.second);
            return named.empty() || named == quoteID;
        });
    if (unread) return "Tarnel keeps a refund request on this computer that it couldn't read" + held;
    return std::nullopt;
}

// Reads the file again on the calling thread. Success clears startsUnreadable_, one of the two
// flags that keep writeStarts() from writing.
bool RefundModel::readStarts()
{
    const std::optional<RefundStartsFile::Contents> read = RefundStartsFile::read(startsFile_);
    if (!read) {
        startsUnreadable_ = true;
        return false;
    }
    // What is in memory wins over the file.
    for (const auto& [key, value] : read->entries) unanswered_.emplace(key, value);
    for (const auto& [key, value] : read->unread) startsUnread_.emplace(key, value);
    startsUnreadable_ = false;
    return true;
}

bool RefundModel::writeStarts()
{
    // A file not read yet, or that could not be read, may still hold starts: it is never written over.
    if (!startsRead_ || startsUnreadable_) return false;
    return RefundStartsFile::write(startsFile_, unanswered_, startsUnread_);
}

void RefundModel::removeStart(const std::optional<std::string>& startKey)
{
    // While the file is unreadable the start stays in memory too, so that memory doesn't forget
    // what the disk may still hold.
    if (!startKey || startsUnreadable_) return;
    const bool kept = unanswered_.erase(*startKey) > 0;
    // The second erase stands on the left of the || on purpose: with kept first, a removed start
    // would cut the expression short and leave its exchange entry behind.
    if (unanswered_.erase(RefundStartsFile::exchangeKey(*startKey)) > 0 || kept) (void)writeStarts();
}

std::vector<std::pair<std::string, std::string>> RefundModel::storedStarts() const
{
    std::vector<std::pair<std::string, std::string>> starts;
    // The start keys of this sign-in share everything but the invoice.
    const std::optional<std::string> prefix = startKey(std::string());
    if (!prefix || !current()) return starts;
    // The map is sorted, so the keys with this prefix stand together and the walk can end at the
    // first key without it.
    for (auto each = unanswered_.lower_bound(*prefix); each != unanswered_.end() && each->first.starts_with(*prefix);
         ++each) {
        const std::string invoiceID = each->first.substr(prefix->size());
        // A key with a further separator, as hand-back notes have, isn't a start and is passed
        // over.
        if (!invoiceID.empty() && invoiceID.find(startKeySeparator) == std::string::npos)
            starts.emplace_back(invoiceID, each->second);
    }
    return starts;
}

std::vector<RefundStartsFile::ExchangeStart> RefundModel::storedExchanges() const
{
    std::vector<RefundStartsFile::ExchangeStart> exchanges;
    for (const auto& [invoiceID, requestID] : storedStarts()) {
        // startKey() can be dereferenced here because storedStarts() returns nothing when there is
        // no key.
        const auto kept = unanswered_.find(RefundStartsFile::exchangeKey(*startKey(invoiceID)));
        if (kept == unanswered_.end()) continue;
        std::optional<RefundStartsFile::ExchangeStart> exchange = RefundStartsFile::exchangeStart(kept->second);
        // Only the exchange of the start kept now, and only while no read has shown it wasn't made.
        if (!exchange || exchange->exchange.id != requestID || exchange->exchange.invoiceID != invoiceID ||
            unlanded_.contains(requestID))
            continue;
        exchanges.push_back(std::move(*exchange));
    }
    return exchanges;
}

// A demo that can't be saved goes on in memory: the exception ends here and becomes a notice on
// the invoice.
void RefundModel::saveDemo(const std::string& invoiceID)
{
    try {
        demo_.save(demoFile_);
    } catch (const std::exception&) {
        notices_[invoiceID] = std::string(demoNotSaved);
    }
}

std::optional<Decimal> RefundModel::owed(const std::string& refundID) const
{
    // The demo keeps its own amounts. For real refunds startAnswered() records only amounts above
    // zero, so a missing entry doesn't tell zero from unknown.
    const std::map<std::string, Decimal>& owedBy = isDemo() ? demo_.owed : owedByPlan_;
    const auto found = owedBy.find(refundID);
    return found == owedBy.end() ? std::nullopt : std::optional(found->second);
}

// Starts the refund chosen in the editor. Outside the demo, a check that fails after the first
// guard leaves its reason in editor_->problem and sends nothing. Then the request identifier is
// written to disk, and only after that does the request leave.
void RefundModel::start()
{
    sync();
    if (!editor_ || !editor_->plan || editor_->starting || !editorProblem().value_or("").empty()) return;
    // A copy, since a successful demo start resets the editor while the record is still needed.
    const DocumentRecord record = editor_->record;

    if (service_.isDemo()) {
        std::optional<SquareRefund> made;
        try {
            made = demo_.start(record, editor_->draft, *editor_->plan, clock_.now(),
                               demoPaid_(record.id));
        } catch (const std::exception& error) {
            editor_->problem = error.what();
        }
        if (made) {
            merge(*made);
            editor_.reset();
            saveDemo(record.id);
            Q_EMIT status(SquareRefund::named(made->kind, record.number, true) + " started", ToastKind::confirmation);
        }
        announce();
        return;
    }

    const std::optional<ServerAccess> access = service_.access();
    if (!access) {
        editor_->problem = service_.message().value_or("");
        announce();
        return;
    }
    if (!startsRead_) {
        editor_->problem = std::string(startsReading);
        announce();
        return;
    }
    if (startsUnreadable_ && !readStarts()) {
        editor_->problem = std::string(startsUnreadableProblem);
        announce();
        return;
    }
    if (startsUnsettled()) {
        editor_->problem = "Tarnel couldn't read the refund requests it keeps on this computer and set them aside as " +
                           startsAside_.back() +
                           " in Tarnel's storage folder, so it won't start a refund until the Planwright's refunds "
                           "are read: an earlier start may be among them.";
        announce();
        return;
    }
    const std::optional<std::string> startKey = this->startKey(record.id);
    // startAnswered() and startFailed() build this same string to clear the flight, so the three
    // must stay alike.
    const std::string flight = access->key + "|" + record.id;
    const auto entry = startKey ? unanswered_.find(*startKey) : unanswered_.end();
    if (entry != unanswered_.end() && entry->second != editor_->draft.requestID && !inFlight_.count(flight)) {
        // An earlier start may have reached the server: this one resends its identifier.
        editor_->draft.requestID = entry->second;
        start();
        return;
    }
    // On a repeat the identifier was kept before this press, so an earlier request may already
    // have arrived. startFailed() is slower to forget such a start.
    const bool repeat = entry != unanswered_.end() && entry->second == editor_->draft.requestID;
    if (!startKey || startsUnreadable_) {
        editor_->problem = std::string(startNotKept);
        announce();
        return;
    }
    const RefundDraft& draft = editor_->draft;
    std::optional<RefundStartsFile::ExchangeStart> exchange;
    if (draft.kind == SquareRefund::Kind::exchange && draft.exchangeQuoteID) {
        // The replacement is sold from the moment its start leaves, also in a later run that finds
        // the start kept and unsettled.
        const RefundPlan& plan = *editor_->plan;
        exchange.emplace();
        exchange->quoteID = *draft.exchangeQuoteID;
        QuoteSale::Exchange& starting = exchange->exchange;
        starting.id = draft.requestID;
        starting.invoiceID = record.id;
        starting.invoiceNumber = record.number;
        starting.currency = plan.currency;
        starting.credit = plan.credit;
        starting.starting = true;
        if (plan.exchange) starting.owed = plan.exchange->owed;
    }
    // The start and its exchange entry go to disk in one write. Erasing the entry when this isn't
    // an exchange keeps an older one from being taken for part of this start.
    unanswered_[*startKey] = draft.requestID;
    if (exchange)
        unanswered_[RefundStartsFile::exchangeKey(*startKey)] = RefundStartsFile::exchangeEntry(*exchange);
    else
        unanswered_.erase(RefundStartsFile::exchangeKey(*startKey));
    if (!writeStarts()) {
        editor_->problem = std::string(startNotKept);
        announce();
        return;
    }
    inFlight_.insert(flight);
    // The identifier is being sent again, so an earlier finding that it hadn't landed no longer
    // holds. Left in place, it would make storedExchanges() skip this exchange.
    unlanded_.erase(draft.requestID);
    if (exchange) exchangesStarting_.insert_or_assign(flight, std::pair{exchange->quoteID, exchange->exchange});
    editor_->starting = true;
    editor_->problem.reset();
    // The task gets its own copies of the draft and the plan, because the editor can change or
    // close while the request is under way.
    keep(ModelTask::start([this, access = *access, record, draft = editor_->draft, plan = editor_->plan, repeat,
                           startKey](std::stop_token) { return started(access, record, draft, plan, repeat, startKey); }));
    announce();
}

bool RefundModel::startStillCurrent(const std::string& accessKey, const std::string& invoiceID,
                                    const RefundDraft& draft, const std::optional<RefundPlan>& plan) const
{
    const std::optional<ServerAccess> access = service_.access();
    if (!access || access->key != accessKey) return false;
    // These settings can be unknown, and unknown doesn't stop the start: canRefund_ blocks when it
    // is false but not when it has no value.
    if (canRefund_ == false || liveFor(plan) == false || paused_ == true) return false;
    return otherOpenRefund(invoiceID, draft.requestID) == nullptr;
}

QCoro::Task<> RefundModel::started(ServerAccess access, DocumentRecord record, RefundDraft draft,
                                   std::optional<RefundPlan> plan, bool repeat, std::optional<std::string> startKey)
{
    const auto guard = StaleGuard<RefundModel>::whileAlive(this);
    const auto model = guard;
    // The check goes along with the request and may be asked after the model is gone. It therefore
    // holds its own copy of the guard and tests it before reaching into the model.
    RefundService::StillCurrent stillCurrent = [model, key = access.key, invoiceID = record.id, draft, plan] {
        return !model.gone() && model->startStillCurrent(key, invoiceID, draft, plan);
    };
    auto call = service_.start(access, draft, plan, std::move(stillCurrent));
    auto got = co_await call;
    if (guard.gone()) co_return;
    if (const std::exception_ptr failure = blocking::failure(got))
        guard->startFailed(access, record, draft, plan, repeat, startKey, failure);
    else
        guard->startAnswered(access, record, draft, plan, startKey, blocking::value(got));
}

// Settles a start that the server answered with a refund. The editor may have been closed or moved
// to another draft meanwhile, so it is touched only if it still carries the identifier that was
// sent.
void RefundModel::startAnswered(const ServerAccess& access, const DocumentRecord& record, const RefundDraft& draft,
                                const std::optional<RefundPlan>& plan, const std::optional<std::string>& startKey,
                                const SquareRefund& refund)
{
    inFlight_.erase(access.key + "|" + record.id);
    exchangesStarting_.erase(access.key + "|" + record.id);
    // After a change of sign-in the answer isn't merged and the kept start isn't removed, so it is
    // still there when the earlier sign-in returns.
    if (currentKey() != access.key) return announce();
    removeStart(startKey);
    merge(refund);
    settled_[record.id] = ++sequence_;
    const std::string amount = Format::price(refund.amount, refund.currency, 2);
    const bool carries = editor_ && editor_->draft.requestID == draft.requestID;
    if (plan && refund.matches(draft, *plan)) {
        if (plan->exchange && Decimal() < plan->exchange->owed) owedByPlan_[refund.id] = plan->exchange->owed;
        if (carries) {
            // The refund already matches what was sent; this compares it with what the editor
            // shows now. If 50 was sent and the choice changed to 80 while waiting, the editor
            // stays open for the new choice.
            const bool stillChosen = editor_->plan && !editor_->planning && !editor_->planFailed &&
                                     refund.matches(editor_->draft, *editor_->plan);
            if (stillChosen) {
                editor_.reset();
            } else {
                // The old identifier belongs to the refund just made. Kept in the draft, it would
                // make the next start resend that one instead of the new choice.
                editor_->draft.requestID = freshRequestID();
                editor_->starting = false;
                editor_->settling.reset();
                editor_->problem = "Only the earlier choice was sent: a refund of " + amount +
                                   " is under way and shown above. What is chosen here wasn't sent.";
            }
        }
        if (refund.problem) notices_[record.id] = *refund.problem;
        Q_EMIT status(SquareRefund::named(refund.kind, record.number, false) + " started", ToastKind::confirmation);
    } else if (carries) {
        // The refund returned isn't the one this draft asked for, so the choice in the editor
        // remains unsent. It gets an identifier of its own and can be started separately.
        editor_->draft.requestID = freshRequestID();
        editor_->starting = false;
        editor_->problem = "A refund started earlier from this screen (" + amount +
                           " back) is already under way and differs from what is chosen now. It is shown above; "
                           "nothing else was sent.";
    }
    announce();
}

// Decides whether a failed start is kept or forgotten. It stays if it may have landed, if refunds
// are paused, or if a repeat was refused without settling the first attempt. Otherwise it is
// removed and the draft gets a new identifier.
void RefundModel::startFailed(const ServerAccess& access, const DocumentRecord& record, const RefundDraft& draft,
                              const std::optional<RefundPlan>& plan, bool repeat,
                              const std::optional<std::string>& startKey, const std::exception_ptr& failure)
{
    inFlight_.erase(access.key + "|" + record.id);
    exchangesStarting_.erase(access.key + "|" + record.id);
    if (!stillSignedIn(failure, access)) return announce();
    const bool paused = RefundRules::isPaused(failure);
    if (paused) setPaused();
    const bool unfamiliar = RefundRules::unfamiliarRefusal(failure);
    if (unfamiliar) startHalts_[record.id] = invoiceMark(record.id);

    std::string message;
    // The first reason that applies gives the message. The pause reported by this failure comes
    // before the test of paused_, which would give the not-live message instead.
    if (paused)
        message = std::string(SquareRefund::paused);
    else if (canRefund_ == false)
        message = std::string(overrideOnly);
    else if (liveFor(plan) == false || paused_ == true)
        message = notLiveMessage(plan);
    else if (RefundRules::notSent(failure))
        message = std::string(notSent);
    else
        message = Failures::sentence(failure);
    const bool carries = editor_ && editor_->draft.requestID == draft.requestID;
    if (carries) editor_->problem = message;

    if (RefundRules::startMayHaveLanded(failure) || paused) {
        if (carries) {
            // The draft keeps its identifier, so a further press resends the same request instead
            // of making a new one. The read of the invoice can then show whether the first attempt
            // arrived.
            editor_->settling = ++sequence_;
            editor_->starting = false;
            load(record.id);
        }
        return announce();
    }
    const int status = RefundRules::status(failure);
    // A repeated Start refused without an answer about the first one leaves the first unsettled.
    if (repeat && (unfamiliar || status == 0 || status == 401 || status == 403)) {
        // A 403 on a first attempt goes on to forget the start. The same 403 on a repeat keeps it,
        // since it doesn't tell whether the earlier request arrived.
        if (carries) editor_->starting = false;
        return announce();
    }
    // From here on the refusal counts as final for this identifier, so the kept start goes and the
    // editor is free to try again under a new one.
    removeStart(startKey);
    if (carries) {
        editor_->draft.requestID = freshRequestID();
        editor_->starting = false;
    }
    announce();
}

}  // namespace tarnel
