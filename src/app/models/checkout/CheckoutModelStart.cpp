// Starting a quote's checkout exactly once: an operation key reserved per client, organization and
// quote and sent again until the start is known to be settled; one start out per quote.
#include "app/models/checkout/CheckoutModel.h"

#include "app/models/sellers/QuoteSellers.h"

#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "core/checkout/CheckoutStart.h"
#include "core/square/SquareOperations.h"
#include "core/documents/DocumentRecord.h"
#include "core/planwright/PlanwrightError.h"

#include <algorithm>
#include <chrono>

namespace tarnel {

namespace {

Date systemNow() { return Date::fromTimePoint(std::chrono::system_clock::now()); }

// An exception_ptr can be typed only by rethrowing it, so the failure is thrown again and copied
// out when it is a PlanwrightError; other types give nullopt. The pointer must not be null,
// because rethrowing a null one is undefined.
std::optional<PlanwrightError> asPlanwrightError(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        return error;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

// The key is compared as well as the scope, so a late answer for an old key leaves a newer
// reservation under the same scope in place.
void CheckoutModel::retire(const StartScope& scope, const std::string& key)
{
    const auto reserved = startKeys_.find(scope);
    if (reserved != startKeys_.end() && reserved->second == key) startKeys_.erase(reserved);
}

void CheckoutModel::hold(const StartScope& scope, double until) { startHeldUntil_[scope] = until; }

bool CheckoutModel::keyReserved(const StartScope& scope, const std::string& key) const
{
    const auto reserved = startKeys_.find(scope);
    return reserved != startKeys_.end() && reserved->second == key;
}

// The checks run in a fixed order: a start already out, the sellers' refusal, the demo, the
// sign-in, then an earlier start still being waited for. A key is reserved after the last of them,
// so a press turned away before that leaves startKeys_ as it was.
void CheckoutModel::start(const DocumentRecord& record)
{
    sync();
    const std::string quoteID = record.id;
    const std::string mark = "new:" + quoteID;
    if (busy_.count(mark)) return;
    waiting_.erase(quoteID);
    dropNotice(quoteID);
    // The rule decides with every seller the application knows.
    const std::optional<std::string> why = sellers_.refusal(record, QuoteSale::Seller::checkout);
    if (why) {
        // Refused only while a read is under way, the press goes on by itself once it answers.
        if (sellers_.sale(record).waits(QuoteSale::Seller::checkout)) waiting_[quoteID] = record;
        setNotice(quoteID, std::move(*why), SimpleNotice::refusal);
        announce();
        return;
    }
    if (service_.isDemo()) {
        // What was paid toward the quote is not charged again.
        const QuoteSale sale = sellers_.sale(record);
        const RegisterCheckout started = demo_.start(quoteID, record.number, record.customer,
                                                     sale.owed().amount.value_or(record.total.value_or(Decimal(0))),
                                                     Decimal(0), systemNow(), SquareOperations::newKey());
        store(started);
        saveDemo(quoteID);
        announce();
        return;
    }
    const auto access = service_.access();
    if (!access) {
        noAccessNotice(quoteID);
        announce();
        return;
    }
    if (startWait(quoteID)) {
        announce();
        return;
    }
    const std::string sentBaseline = baseline(checkout(quoteID));
    const StartScope startScope = scope(*access, quoteID);
    const auto reserved = startKeys_.find(startScope);
    // A key still reserved is sent again. If the first press sent K and got no answer, the next
    // press sends K too, so both requests carry one operation rather than two.
    const std::string key = reserved != startKeys_.end() ? reserved->second : newOperationKey();
    startKeys_[startScope] = key;
    settledWhileStarting_.erase(quoteID);
    busy_.insert(mark);
    lastShown_[quoteID] = timing_.now();
    startsOut_[quoteID].push_back(StartOut{access->client, access->organizationID, key});
    Sent sent{*access, ++sequence_, service_.accountChecks()};
    // send() takes its arguments by value, so the coroutine holds its own copies once this
    // function has returned and the caller's record is gone.
    keep(ModelTask::start([&](std::stop_token) { return send(record, sent, key, startScope, sentBaseline); }));
    announce();
}

void CheckoutModel::resumeWaiting()
{
    // The ready records are moved out before the first is started, because start() itself erases
    // from waiting_ and can add to it, which must not happen under the running iterator.
    std::vector<DocumentRecord> ready;
    for (auto waiting = waiting_.begin(); waiting != waiting_.end();) {
        if (sellers_.sale(waiting->second).waits(QuoteSale::Seller::checkout)) {
            ++waiting;
            continue;
        }
        ready.push_back(std::move(waiting->second));
        waiting = waiting_.erase(waiting);
    }
    for (const DocumentRecord& record : ready) start(record);
}

QCoro::Task<> CheckoutModel::send(DocumentRecord record, Sent sent, std::string key, StartScope startScope,
                                  std::string sentBaseline)
{
    const StaleGuard<CheckoutModel> guard(this);
    const std::string quoteID = record.id;
    const auto alive = StaleGuard<CheckoutModel>::whileAlive(this);
    const std::string accessKey = sent.access.key;
    // Asked just before the request goes out: not once checkout was switched off or the sign-in moved on.
    auto stillCurrent = [alive, accessKey] {
        if (alive.gone()) return false;
        const auto now = alive->service_.access();
        // An unknown live_ lets the request go; a known false stops it. The sign-in must still
        // have the access key this start was made with.
        return now && now->key == accessKey && alive->live_ != std::optional<bool>(false);
    };
    auto call = service_.start(sent.access, quoteID, key, stillCurrent);
    auto got = co_await call;
    // The model may have been destroyed during the await, so nothing of it is touched before this
    // test.
    if (guard.stale()) co_return;
    CheckoutModel& model = *guard;
    const bool sameSignIn = model.currentKey() == accessKey;

    if (const std::exception_ptr failure = blocking::failure(got)) {
        const auto error = asPlanwrightError(failure);
        model.reportSignedOut(failure, sent.access.client);
        const bool landed = startMayHaveLanded(failure);
        if (!sameSignIn) {
            // The sign-in has moved on, so no notice is set. The key stays reserved, and a start
            // that may have landed holds its own scope for startSettlesAfter from now.
            if (landed) model.hold(startScope, model.timing_.uptime() + startSettlesAfter);
            model.startEnded(quoteID, key, accessKey);
            co_return;
        }
        // startSettled() leaves the key alone while its request is out and sets this flag instead,
        // so the key is retired here. erase() also clears the flag, so it counts once.
        const bool settledMeanwhile = model.settledWhileStarting_.erase(quoteID) > 0;
        if (settledMeanwhile) model.retire(startScope, key);
        std::string code;
        std::string message;
        // Only a decline that can't have landed fills these; after other failures both stay empty
        // and the start_in_progress branch is passed over.
        if (!landed && error && error->errorCase() == PlanwrightError::Case::declined) {
            code = error->code();
            message = error->message();
        }
        if (code == "start_in_progress") {
            model.keysTaken_ = true;
            if (!settledMeanwhile) {
                model.setNotice(quoteID, CheckoutStart::refusal(code, "").value_or(""), SimpleNotice::refusal);
                // The key stays reserved here, and resolveStart() takes the same key to find out
                // what became of the start.
                model.resolveStart(quoteID, key, sent.access, model.timing_.uptime(), false);
            }
            model.startEnded(quoteID, key, accessKey);
            co_return;
        }
        if (const auto text = CheckoutStart::refusal(code, message)) {
            // After "busy" the key is kept, so the next press sends the same one; other refusals
            // end the operation, and a new press gets a new key.
            if (code != "busy") model.retire(startScope, key);
            model.setNotice(quoteID, *text, SimpleNotice::refusal);
            model.load(quoteID);
            model.startEnded(quoteID, key, accessKey);
            co_return;
        }
        model.actionFailed(failure, quoteID, sent.access.client, std::nullopt, sentBaseline);
        const bool replaced = model.startNotSent(failure);
        if (replaced && model.live_ == std::optional<bool>(false))
            model.notices_[quoteID] = std::string(notLiveUnsent);
        // A start that may have landed keeps its key and is followed up, unless it was settled
        // meanwhile. One that did not land gives its key up, except where startNotSent() returned
        // true: then the key stays reserved for the next press.
        if (landed) {
            if (!settledMeanwhile) model.resolveStart(quoteID, key, sent.access, model.timing_.uptime(), false);
        } else if (!replaced) {
            model.retire(startScope, key);
        }
        model.load(quoteID);
        model.startEnded(quoteID, key, accessKey);
        co_return;
    }

    // An answer for a former sign-in is not merged; its key stays reserved under its own scope and
    // just the bookkeeping at the end runs.
    if (sameSignIn) {
        const PlanwrightCheckoutEndpoints::Started& started = blocking::value(got);
        if (started.start) model.keysTaken_ = true;
        model.retire(startScope, key);
        model.startHeldUntil_.erase(startScope);
        model.merge(started.checkout);
        // merge() has to come first, because speaks() compares the answer with what known_ holds
        // afterwards. If known_ holds something different, this answer neither settles the quote
        // nor changes its notice.
        if (model.speaks(quoteID, started.checkout)) {
            model.settle(quoteID, sent.number);
            if (started.checkout.problem)
                model.setNotice(quoteID, *started.checkout.problem, SimpleNotice::refusal);
            else if (model.simpleKind(quoteID) == SimpleNotice::read)
                model.dropNotice(quoteID);
        }
    }
    model.startEnded(quoteID, key, accessKey);
}

// Each path of send() past its stale test ends here. The entry is found by key, so another start
// for the same quote stays listed. The busy mark carries the quote id alone, so it is cleared only
// under the sign-in that set it; otherwise a late answer could free a start made under the next
// one.
void CheckoutModel::startEnded(const std::string& quoteID, const std::string& key, const std::string& accessKey)
{
    if (const auto out = startsOut_.find(quoteID); out != startsOut_.end()) {
        std::erase_if(out->second, [&](const StartOut& each) { return each.operationKey == key; });
        if (out->second.empty()) startsOut_.erase(out);
    }
    if (currentKey() == accessKey) {
        busy_.erase("new:" + quoteID);
        settledWhileStarting_.erase(quoteID);
    }
    announce();
}

bool CheckoutModel::speaks(const std::string& quoteID, const RegisterCheckout& checkout) const
{
    const auto held = known_.find(checkout.id);
    if (held == known_.end() || !(held->second == checkout)) return false;
    const auto shown = this->checkout(quoteID);
    return shown && shown->id == checkout.id;
}

// With a start still out the key can't be dropped yet, so a flag is left for send() to act on.
// With none out the key goes at once, which needs an access to build the scope.
void CheckoutModel::startSettled(const std::string& quoteID)
{
    const auto access = service_.access();
    if (access) startHeldUntil_.erase(scope(*access, quoteID));
    resolving_.erase(quoteID);
    if (busy_.count("new:" + quoteID)) {
        settledWhileStarting_.insert(quoteID);
    } else if (access) {
        startKeys_.erase(scope(*access, quoteID));
    }
}

void CheckoutModel::demoDifference(const DemoCheckouts::Difference& difference, bool paid)
{
    if (!service_.isDemo()) return;
    const Date now = systemNow();
    const std::string& id = difference.id;
    const std::string& quoteID = difference.quoteID;
    // Looked up afresh on each call, so no iterator is kept across collect() or check().
    const auto held = [&] { return std::ranges::find(demo_.checkouts, id, &RegisterCheckout::id); };
    if (held() == demo_.checkouts.end()) store(demo_.collect(difference, now));
    // Paid on Register, then recorded: the two moves a check makes.
    for (int move = 0; paid && held() != demo_.checkouts.end() && move < 2; ++move) {
        if (held()->state == RegisterCheckout::State::completed) break;
        store(demo_.check(id, now));
    }
    showDemoList();
    saveDemo(quoteID);
    announce();
}

// A successful save clears the save notices of all quotes, because one file holds the whole demo.
// The ids are gathered first so that dropNotice() doesn't run while kinds_ is being walked.
void CheckoutModel::saveDemo(const std::string& quoteID)
{
    try {
        demo_.save(demoFile_);
    } catch (const std::exception&) {
        setNotice(quoteID, std::string(notSaved), SimpleNotice::save);
        return;
    }
    std::vector<std::string> saved;
    for (const auto& [id, kind] : kinds_)
        if (const auto* simple = std::get_if<SimpleNotice>(&kind); simple && *simple == SimpleNotice::save)
            saved.push_back(id);
    for (const std::string& id : saved) dropNotice(id);
}

}  // namespace tarnel
