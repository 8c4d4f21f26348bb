// The refund model's state: creation and the files it reads, the sign-in it belongs to, the
// reading of an invoice's refunds and their merging, the failure report and the questions of the views.
#include "app/models/refunds/RefundModel.h"

#include "app/models/sellers/QuoteSellers.h"

#include "app/models/ClockAlarm.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/refunds/RefundRules.h"
#include "core/common/Error.h"
#include "core/common/Format.h"
#include "core/planwright/PlanwrightError.h"
#include "core/refunds/RefundStartsFile.h"
#include "core/square/SquareOperations.h"

#include <nlohmann/json.hpp>

#include <QMetaObject>

#include <algorithm>
#include <climits>
#include <unistd.h>

namespace tarnel {

namespace {

// Stands in for the sign-in key in the demo, so that moving between the demo and a sign-in changes
// currentKey() and makes sync() clear what was held.
constexpr const char* refundDemoKey = "demo";

// A missing entry counts as event 0, so it gives way to a later number when events are compared.
std::int64_t refundValueOr0(const std::map<std::string, std::int64_t>& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

}  // namespace

// Members are initialised in the order the class declares them, so demoFile_ must be declared
// before startsFile_ and demo_, which read it. Without a path of its own, the file of kept starts
// lies in the demo file's folder.
RefundModel::RefundModel(RefundService service, QuoteSellers& sellers, QuoteFinder quoteByNumber,
                         CheckoutFinder checkoutByID,
                         QuoteCheckoutsFinder checkoutsOfQuote, DemoPaid demoPaid, std::filesystem::path demoFile,
                         Clock& clock,
                         std::optional<std::filesystem::path> startsFile, QObject* parent)
    : QObject(parent),
      device(computerName()),
      newOperationKey(&SquareOperations::newKey),
      service_(std::move(service)),
      sellers_(sellers),
      quoteByNumber_(std::move(quoteByNumber)),
      checkoutByID_(std::move(checkoutByID)),
      checkoutsOfQuote_(std::move(checkoutsOfQuote)),
      demoPaid_(std::move(demoPaid)),
      demoFile_(std::move(demoFile)),
      startsFile_(startsFile ? std::move(*startsFile)
                             : demoFile_.parent_path() / std::string(RefundStartsFile::fileName)),
      clock_(clock),
      demo_(DemoRefunds::load(demoFile_))
{
    // Set before anything is loaded: load() begins with sync(), which would otherwise see a
    // changed key and clear the model.
    key_ = currentKey();
    ModelTask::startIn(startsReading_, [this](std::stop_token stop) { return takeStarts(std::move(stop)); });
    loadAll();
    // Queued by the service, so the session's change has been applied when the model looks.
    service_.watch(this, [this] {
        // sync() returns at once if the key is the same, so announce() covers other changes in the
        // service and loadAll() covers access that arrives later. If sync() has already asked for
        // the new sign-in, the second loadAll() stops at allAsked_.
        announce();
        sync();
        loadAll();
    });
    // Queued, so the check runs after the code that signalled has finished and doesn't clear
    // abandoning_ underneath it.
    connect(this, &RefundModel::changed, this, &RefundModel::watchAbandoning, Qt::QueuedConnection);
}

RefundModel::~RefundModel()
{
    // A read that resumes after this finds its guard gone and leaves without touching the model.
    for (ModelTask& task : requests_) task.cancel();
}

std::filesystem::path RefundModel::defaultDemoFile(const std::filesystem::path& storageFolder)
{
    return storageFolder / std::string(DemoRefunds::fileName);
}

std::string RefundModel::computerName()
{
    // The array starts as zeros and the call gets one byte less than its size. A name cut to fit
    // may come back without an end mark, and the last byte then supplies it.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "computer";
    std::string text(name);
    if (text.size() > SquareRefund::Handback::longestDevice) text.resize(SquareRefund::Handback::longestDevice);
    return text;
}

void RefundModel::keep(ModelTask task)
{
    // Finished tasks are swept when the next one is added, so the list holds the running ones and
    // those that ended since.
    std::erase_if(requests_, [](const ModelTask& each) { return each.isFinished(); });
    requests_.push_back(std::move(task));
}

std::string RefundModel::freshRequestID() const { return newOperationKey(); }

// MARK: the sign-in

std::string RefundModel::currentKey() const { return service_.isDemo() ? refundDemoKey : service_.signInKey(); }

// What the model knows belongs to one sign-in, so a changed key clears it. The early return makes
// this cheap enough for load() to call first. inFlight_ isn't cleared here: its keys begin with
// the sign-in key, so entries of two sign-ins stay apart.
void RefundModel::sync()
{
    const std::string now = currentKey();
    if (now == key_) return;
    key_ = now;
    ++context_;
    known_.clear();
    busy_.clear();
    notices_.clear();
    live_.reset();
    shopifyLive_.reset();
    paused_.reset();
    canRefund_.reset();
    editor_.reset();
    actionFailed_.clear();
    handedBack_.clear();
    handing_.clear();
    here_.clear();
    pressing_.clear();
    stoppingRefunds_.clear();
    confirmStopped_.clear();
    differenceChecked_.clear();
    differencesMark_.clear();
    halts_.clear();
    startHalts_.clear();
    readFailedAt_.clear();
    freshAt_.clear();
    settled_.clear();
    unlanded_.clear();
    readNoticeAt_.clear();
    // The sequence runs on across sign-ins. With sequence_ at 12, a read numbered 12 or less
    // belongs to the time before the change and can't set the flags, while the next one, 13, can.
    flagsShown_ = sequence_;
    pauseShown_ = sequence_;
    abandoning_.reset();
    // Emptied so that the loadAll() below asks again, even for a sign-in that was asked for
    // earlier.
    allAsked_.clear();
    allAnswered_.clear();
    allFailed_.clear();
    allFailures_ = 0;
    allReading_ = 0;
    allRetry_.reset();
    announce();
    loadAll();
}

void RefundModel::watchAbandoning()
{
    if (!abandoning_) return;
    // The text holds two ids around a bar: "r1|p2" is tested as "r1" and "p2". A text without a
    // bar is left as it is.
    const std::size_t bar = abandoning_->find('|');
    if (bar == std::string::npos) return;
    if (canAbandon(abandoning_->substr(0, bar), abandoning_->substr(bar + 1))) return;
    abandoning_.reset();
    announce();
}

// MARK: reading

void RefundModel::load(const std::string& invoiceID)
{
    sync();
    if (service_.isDemo()) {
        // The demo answers from its own store without a request: an open refund if there is one,
        // otherwise the latest.
        std::optional<SquareRefund> found = demo_.open(invoiceID);
        if (!found) found = demo_.latest(invoiceID);
        if (found) merge(*found);
        canRefund_ = true;
        live_ = true;
        shopifyLive_ = true;
        announce();
        if (found) followDifferences({*found});
        return;
    }
    const std::optional<ServerAccess> access = service_.access();
    if (!access) return;
    // Numbered when the read begins, not when it answers, so answers that arrive out of order can
    // be ranked. If reads 7 and 8 are out and 8 answers first, a later failure of 7 doesn't
    // replace the notice 8 left.
    const std::int64_t number = ++sequence_;
    keep(ModelTask::start([this, invoiceID, access = *access, number](std::stop_token) {
        return read(invoiceID, access, number);
    }));
}

void RefundModel::loadAll()
{
    if (service_.isDemo()) return;
    const std::optional<ServerAccess> access = service_.access();
    // Once per sign-in and organization: an invoice's own read keeps its refunds current.
    if (!access || allAsked_ == access->key) return;
    // Set before the request goes out, so a second call while it is under way doesn't ask again.
    allAsked_ = access->key;
    allFailures_ = 0;
    askAll(*access);
    // A start kept from an earlier run is settled by its invoice's own read, as opening it would.
    for (const auto& [invoiceID, requestID] : storedStarts()) load(invoiceID);
}

void RefundModel::askAll(const ServerAccess& access)
{
    allRetry_.reset();
    const std::int64_t number = ++sequence_;
    // Names the latest read of all refunds. An older one that ends afterwards finds another number
    // here and leaves it, so the model still counts as reading.
    allReading_ = number;
    keep(ModelTask::start([this, access, number](std::stop_token) { return readAll(access, number); }));
}

QuoteSale::Read RefundModel::exchangesRead() const
{
    if (service_.isDemo()) return QuoteSale::Read::read;
    const std::optional<ServerAccess> access = service_.access();
    // Nothing is sold from here without access.
    if (!access || allAnswered_ == access->key) return QuoteSale::Read::read;
    // A failure counts only if it belongs to this sign-in and no newer read is out. askAll() drops
    // the alarm, so after the last retry has failed none is left and the answer is
    // failedUntilAsked.
    if (allFailed_ != access->key || allReading_ != 0) return QuoteSale::Read::reading;
    return allRetry_ ? QuoteSale::Read::failed : QuoteSale::Read::failedUntilAsked;
}

void RefundModel::readExchangesAgain()
{
    const std::optional<ServerAccess> access = service_.access();
    // Does nothing while a read or a waiting retry can still bring the answer.
    if (exchangesRead() != QuoteSale::Read::failedUntilAsked || !access || allAsked_ != access->key) return;
    // Asked after the last retry: the retries start over from the first wait.
    allFailures_ = 0;
    askAll(*access);
    // Said once the asker is done: it may be working out a sentence of the state it changed.
    QMetaObject::invokeMethod(this, [this] { announce(); }, Qt::QueuedConnection);
}

void RefundModel::allFailed(const ServerAccess& access, std::int64_t number, const std::exception_ptr& failure)
{
    if (allReading_ == number) allReading_ = 0;
    // Reported before the keys are compared, and with the client that failed, so a lost sign-in is
    // told even if this answer is otherwise dropped.
    if (const std::optional<std::string> signedOut = RefundRules::signedOutMessage(failure))
        service_.signedOut(access.client, *signedOut);
    if (currentKey() != access.key) return;
    allFailed_ = access.key;
    // Until the read answers every quote may be an exchange's replacement, so it is asked again,
    // each wait twice the last, a few times; after that a refused start asks.
    if (++allFailures_ <= exchangesRetries) {
        // The first failure waits exchangesRetryAfter, the second twice that, the third four
        // times, and none longer than exchangesRetryAtMost.
        const auto wait =
            std::min<std::chrono::seconds>(exchangesRetryAfter * (1 << (allFailures_ - 1)), exchangesRetryAtMost);
        allRetry_ = std::make_unique<ClockAlarm>(clock_, clock_.monotonic() + wait, [this, access] {
            // The sign-in may have changed or another read may have answered during the wait, so
            // both are looked at again.
            const std::optional<ServerAccess> now = service_.access();
            if (now && now->key == access.key && allAnswered_ != access.key) askAll(*now);
        });
    }
    announce();
}

QCoro::Task<> RefundModel::readAll(ServerAccess access, std::int64_t number)
{
    const auto guard = StaleGuard<RefundModel>::whileAlive(this);
    // No invoice named: the refunds of every invoice.
    auto call = service_.refunds(access, std::string());
    auto got = co_await call;
    // The model may have been destroyed during the wait, so the guard is asked before any member
    // is used.
    if (guard.gone()) co_return;
    if (const std::exception_ptr failure = blocking::failure(got)) {
        guard->allFailed(access, number, failure);
        co_return;
    }
    // An answer for another sign-in is dropped whole; merging it would mix two organizations'
    // refunds.
    if (guard->currentKey() != access.key) co_return;
    RefundModel& model = *guard;
    if (model.allReading_ == number) model.allReading_ = 0;
    model.allAnswered_ = access.key;
    model.allFailed_.clear();
    model.allFailures_ = 0;
    const RefundList& list = blocking::value(got);
    model.settleStarts();
    // What the Planwright says of refunds holds for every invoice.
    model.showFlags(list.live, list.shopifyLive, list.canRefund, number, list.paused);
    for (const SquareRefund& refund : list.refunds) {
        // Only what the model doesn't hold yet: an invoice's own read is the newer one.
        if (model.known_.contains(refund.id)) continue;
        // The number only ever rises, so an older read can't make a refund look less fresh than it
        // is.
        std::int64_t& fresh = model.freshAt_[refund.id];
        fresh = std::max(fresh, number);
        model.merge(refund);
    }
    model.announce();
    model.followDifferences(list.refunds);
}

QCoro::Task<> RefundModel::read(std::string invoiceID, ServerAccess access, std::int64_t number)
{
    const auto guard = StaleGuard<RefundModel>::whileAlive(this);
    auto call = service_.refunds(access, invoiceID);
    auto got = co_await call;
    if (guard.gone()) co_return;
    // A failure goes on without the key being compared here, because applyReadFailure() must
    // report a lost sign-in first and compares the key itself.
    if (const std::exception_ptr failure = blocking::failure(got))
        guard->applyReadFailure(invoiceID, failure, access.client, access.key, number);
    else if (guard->currentKey() == access.key)
        guard->applyList(invoiceID, blocking::value(got), number);
}

void RefundModel::applyList(const std::string& invoiceID, const RefundList& list, std::int64_t number)
{
    for (const SquareRefund& refund : list.refunds) {
        std::int64_t& fresh = freshAt_[refund.id];
        fresh = std::max(fresh, number);
        const auto failedAt = readFailedAt_.find(refund.id);
        // Only a failure older than this read is forgotten. Read 10 clears a failure marked 9, but
        // read 8, answering late, leaves it.
        if (failedAt != readFailedAt_.end() && failedAt->second < number) readFailedAt_.erase(failedAt);
    }
    showFlags(list.live, list.shopifyLive, list.canRefund, number, list.paused);
    for (const SquareRefund& refund : list.refunds) merge(refund);

    const auto inList = [&list](const std::string& id) {
        return std::find_if(list.refunds.begin(), list.refunds.end(),
                            [&id](const SquareRefund& refund) { return refund.id == id; });
    };
    // A refund carries the id of the request that started it, so a kept start whose id is in the
    // list has landed and is removed. Absence proves nothing while the start is still on its way,
    // which is why inFlight_ is asked before the start is called unlanded.
    if (const std::optional<std::string> startKey = this->startKey(invoiceID)) {
        const auto entry = unanswered_.find(*startKey);
        if (entry != unanswered_.end() && inList(entry->second) != list.refunds.end())
            removeStart(*startKey);
        else if (entry != unanswered_.end() && !inFlight_.contains(key_ + "|" + invoiceID))
            // Kept for a Start that resends it, but no longer a sale of its replacement quote.
            unlanded_.insert(entry->second);
    }

    for (const SquareRefund& refund : list.refunds) {
        // merge() has just put the list's refunds into known_, so at() finds them. The copy held
        // there is used because it may be newer than the list's.
        const SquareRefund& copy = known_.at(refund.id);
        if (copy.state != SquareRefund::State::awaitingHandoff) {
            stoppingRefunds_.erase(refund.id);
            RefundRules::dropRefund(confirmStopped_, refund.id);
        }
        for (const SquareRefund::Tender& tender : copy.tenders) {
            if (!tender.handoff || tender.manual) continue;
            const std::string key = RefundRules::tenderKey(refund.id, tender.paymentID);
            const std::optional<std::string> noted = note(refund.id, tender.paymentID);
            if (tender.shared.value_or(false)) {
                if (here_.count(key) && !holdsClaim(refund.id, tender.paymentID, std::nullopt)) here_.erase(key);
            } else if (here_.count(key) && noted && *noted != handedBackNote) {
                here_.erase(key);
            }
            // A confirmed payment needs neither the mark nor the kept note. Both go before the
            // steps below, which could otherwise set the mark again from the note.
            if (tender.confirmed) {
                handedBack_.erase(key);
                forgetHandedBack(refund.id, tender.paymentID);
                continue;
            }
            const auto marked = handedBack_.find(key);
            if (marked != handedBack_.end()) {
                // Only a read begun after the hand-back can tell its outcome. With the mark at 14,
                // read 13 changes nothing and read 15 sets it as read.
                if (marked->second.after < number) marked->second.read = true;
                continue;
            }
            // A kept note without a mark in memory gets one that counts as read already, unless
            // the payment is being handed over or its refund is busy.
            if (noted && !handing_.count(key) && !busy_.count(refund.id)) handedBack_[key] = HandedBack{0, true};
        }
    }

    // The read must have begun after settling did; an earlier one may have looked before the start
    // arrived.
    if (editor_ && editor_->record.id == invoiceID && editor_->settling && *editor_->settling < number) {
        const auto made = inList(editor_->draft.requestID);
        if (made == list.refunds.end()) {
            // The start isn't in the list, so the editor is unlocked with its choices and request
            // id as they were.
            editor_->settling.reset();
        } else {
            const auto knownCopy = known_.find(made->id);
            const SquareRefund& copy = knownCopy == known_.end() ? *made : knownCopy->second;
            // The comparison needs a plan that belongs to the present choices, so one still being
            // asked for, or one that failed, counts as no match.
            const bool matches = editor_->plan && !editor_->planning && !editor_->planFailed &&
                                 copy.matches(editor_->draft, *editor_->plan);
            if (!editor_->draft.chosen() || matches) {
                editor_.reset();
            } else {
                // The old id now belongs to the refund that was made, so what is chosen here needs
                // another before it can be started.
                editor_->draft.requestID = freshRequestID();
                editor_->settling.reset();
                editor_->problem = "A refund started earlier from this screen (" +
                                   Format::price(copy.amount, copy.currency, 2) +
                                   " back) is already under way and differs from what is chosen now. It is shown "
                                   "above; what is chosen here wasn't sent.";
            }
        }
    }

    // Only the latest read of the invoice may clear its notice. A notice left by a failed action
    // stays until the refund shown differs from its mark at the failure, so a read that finds
    // nothing new doesn't wipe the message.
    if (number >= refundValueOr0(readNoticeAt_, invoiceID)) {
        readNoticeAt_[invoiceID] = number;
        const auto failedMark = actionFailed_.find(invoiceID);
        if (failedMark == actionFailed_.end() || failedMark->second != RefundRules::mark(shown(invoiceID))) {
            notices_.erase(invoiceID);
            actionFailed_.erase(invoiceID);
        }
    }
    announce();
    followDifferences(list.refunds);
}

void RefundModel::followDifferences(const std::vector<SquareRefund>& refunds)
{
    // Copies, not pointers into known_: whatever answers the signal may change the model, and
    // pointers could then be left dangling.
    std::vector<SquareRefund> collecting;
    for (const SquareRefund& refund : refunds) {
        const SquareRefund* copy = knownRefund(refund.id);
        if (copy && copy->state == SquareRefund::State::collecting && copy->checkoutID) collecting.push_back(*copy);
    }
    // After the change is published, so that a check it starts reads the exchange as the screens do.
    for (const SquareRefund& exchange : collecting) Q_EMIT collectingRead(exchange);
}

void RefundModel::applyReadFailure(const std::string& invoiceID, const std::exception_ptr& failure,
                                   const std::shared_ptr<PlanwrightClient>& client, const std::string& accessKey,
                                   std::int64_t number)
{
    const std::optional<std::string> signedOut = RefundRules::signedOutMessage(failure);
    if (signedOut) service_.signedOut(client, *signedOut);
    if (currentKey() != accessKey) return;
    // A cancelled read says nothing about the server. Otherwise the invoice's refunds are marked
    // as failed to refresh, except those a later or equal read has covered: one fresh at 11 isn't
    // marked by read 10.
    if (kindOf(failure) != ErrorKind::cancelled) {
        for (const auto& [id, refund] : known_) {
            if (refund.invoiceID != invoiceID || refundValueOr0(freshAt_, id) >= number) continue;
            std::int64_t& failedAt = readFailedAt_[id];
            failedAt = std::max(failedAt, number);
        }
    }
    // Something newer has settled the invoice, so this failure isn't told. It is still announced,
    // as the marks above may have changed.
    if (refundValueOr0(settled_, invoiceID) > number) return announce();
    if (refundValueOr0(readNoticeAt_, invoiceID) > number) return announce();
    readNoticeAt_[invoiceID] = number;
    // The message of a failed action is kept over that of a failed read, unless the sign-in was
    // lost, which matters more.
    if (actionFailed_.count(invoiceID) && !signedOut) return announce();
    failed(failure, invoiceID, client);
    announce();
}

void RefundModel::merge(const SquareRefund& refund)
{
    const auto stored = known_.find(refund.id);
    if (stored == known_.end()) {
        known_.emplace(refund.id, refund);
        return;
    }
    // If newer() gives nothing, the stored copy stays, so a late answer needn't take a refund back
    // to an earlier state.
    if (std::optional<SquareRefund> kept = SquareRefund::newer(refund, stored->second)) stored->second = std::move(*kept);
}

void RefundModel::showFlags(bool live, bool shopifyLive, bool canRefund, std::int64_t read, std::optional<bool> paused)
{
    // Flags follow the read that began last, not the one that answered last. The pause has its own
    // number because setPaused() can set it without a read, and an answer that doesn't mention it
    // leaves it alone.
    if (flagsShown_ < read) {
        flagsShown_ = read;
        live_ = live;
        shopifyLive_ = shopifyLive;
        canRefund_ = canRefund;
    }
    if (paused && pauseShown_ < read) {
        pauseShown_ = read;
        paused_ = *paused;
    }
}

void RefundModel::setPaused()
{
    // Takes a number of its own so that a read already out can't lift the pause. With read 20 out
    // and the pause at 21, read 20 is ignored and read 22 decides.
    pauseShown_ = ++sequence_;
    paused_ = true;
}

void RefundModel::forgetHandedBack(const std::string& refundID, const std::string& paymentID)
{
    const std::string key = RefundRules::tenderKey(refundID, paymentID);
    handing_.erase(key);
    here_.erase(key);
    const std::optional<std::string> noteKey = confirmKey(refundID, paymentID);
    // While the kept starts couldn't be read, the note stays in memory too and nothing is written.
    // Otherwise the file is written only if a note was really removed.
    if (noteKey && !startsUnreadable_ && unanswered_.erase(*noteKey) > 0) (void)writeStarts();
}

void RefundModel::hidden()
{
    // Worked out before the clearing. pressing_ isn't counted, so clearing it alone announces
    // nothing.
    const bool any = !here_.empty() || abandoning_;
    here_.clear();
    pressing_.clear();
    abandoning_.reset();
    if (any) announce();
}

// Reports a lost sign-in first, then tells whether the answer still belongs to the present one.
// Callers should drop the answer on false.
bool RefundModel::stillSignedIn(const std::exception_ptr& failure, const ServerAccess& access)
{
    if (failure) {
        if (const std::optional<std::string> signedOut = RefundRules::signedOutMessage(failure))
            service_.signedOut(access.client, *signedOut);
    }
    return currentKey() == access.key;
}

void RefundModel::failed(const std::exception_ptr& failure, const std::string& invoiceID,
                         const std::shared_ptr<PlanwrightClient>& client)
{
    if (const std::optional<std::string> signedOut = RefundRules::signedOutMessage(failure)) {
        service_.signedOut(client, *signedOut);
        notices_[invoiceID] = *signedOut;
        return;
    }
    // A cancelled request leaves any earlier notice standing.
    if (kindOf(failure) == ErrorKind::cancelled) return;
    if (RefundRules::isPaused(failure)) setPaused();
    notices_[invoiceID] = Failures::sentence(failure);
}

// MARK: questions

std::optional<std::string> RefundModel::notice(const std::string& invoiceID) const
{
    const auto found = notices_.find(invoiceID);
    if (found == notices_.end()) return std::nullopt;
    return found->second;
}

const SquareRefund* RefundModel::knownRefund(const std::string& id) const
{
    const auto found = known_.find(id);
    return found == known_.end() ? nullptr : &found->second;
}

const SquareRefund* RefundModel::shown(const std::string& invoiceID) const
{
    const SquareRefund* best = nullptr;
    bool bestOpen = false;
    for (const auto& [id, refund] : known_) {
        if (refund.invoiceID != invoiceID) continue;
        const bool open = refund.isOpen();
        // An open refund comes before a closed one even if the closed one is newer; between two
        // alike, the later createdAt wins. The result points into known_, so it mustn't be kept
        // past a change to the model.
        if (!best || (open && !bestOpen) || (open == bestOpen && best->createdAt < refund.createdAt)) {
            best = &refund;
            bestOpen = open;
        }
    }
    return best;
}

std::optional<SquareRefund> RefundModel::refund(const std::string& invoiceID) const
{
    // Gives a copy, so the caller can hold it while the model changes.
    if (!current()) return std::nullopt;
    const SquareRefund* found = shown(invoiceID);
    if (!found) return std::nullopt;
    return *found;
}

std::string RefundModel::invoiceMark(const std::string& invoiceID) const
{
    std::vector<std::string> marks;
    for (const auto& [id, refund] : known_)
        if (refund.invoiceID == invoiceID) marks.push_back(RefundRules::mark(&refund));
    // Sorted so that the same set of marks makes the same text: "b" and "a" give "a,b".
    // startHalted() compares these texts, and an invoice without refunds gives an empty one.
    std::sort(marks.begin(), marks.end());
    std::string text;
    for (const std::string& each : marks) {
        if (!text.empty()) text += ',';
        text += each;
    }
    return text;
}

const SquareRefund* RefundModel::otherOpenRefund(const std::string& invoiceID, const std::string& requestID) const
{
    for (const auto& [id, refund] : known_)
        if (refund.invoiceID == invoiceID && refund.isOpen() && refund.id != requestID) return &refund;
    return nullptr;
}

std::optional<bool> RefundModel::liveFor(const std::optional<RefundPlan>& plan) const
{
    return plan && plan->isShopify() ? shopifyLive_ : live_;
}

// live_ must be known to be false, while shopifyLive_ need only not be known to be true. Before
// the first answer live_ is empty, so this is false and Start isn't hidden too early.
bool RefundModel::noneLive() const { return live_ == false && shopifyLive_ != true; }

std::string RefundModel::notLiveMessage(const std::optional<RefundPlan>& plan) const
{
    // A pause is named first, as it holds whatever the plan's kind.
    if (paused_ == true) return std::string(SquareRefund::paused);
    if (plan && plan->isShopify()) return std::string(shopifyNotLive);
    return std::string(notLive);
}

bool RefundModel::offersStart(const DocumentRecord& record) const
{
    if (record.kind != DocumentKind::invoices) return false;
    if (service_.message()) return false;
    if (noneLive() && !service_.isDemo()) return false;
    // Only a known refusal hides the offer; with no answer yet it stays.
    if (canRefund_ == false) return false;
    if (editor_ && editor_->record.id == record.id) return false;
    if (!current()) return true;
    const SquareRefund* showing = shown(record.id);
    return !showing || !showing->isOpen();
}

std::string RefundModel::openRefundProblem(const SquareRefund& refund)
{
    return "A refund of this invoice (" + Format::price(refund.amount, refund.currency, 2) +
           " back) is already in progress and shown above. Finish it before starting another.";
}

bool RefundModel::halted(const std::string& id) const
{
    const auto halt = halts_.find(id);
    // The halt holds while the refund's mark is what it was when halted. Any change to the mark
    // lifts it, though the entry stays in the map.
    return halt != halts_.end() && halt->second == RefundRules::mark(knownRefund(id));
}

bool RefundModel::startHalted(const std::string& invoiceID) const
{
    const auto halt = startHalts_.find(invoiceID);
    // Compared over all the invoice's refunds, so a new refund lifts the halt as well as a change
    // to an old one.
    return halt != startHalts_.end() && halt->second == invoiceMark(invoiceID);
}

}  // namespace tarnel

#include "moc_RefundModel.cpp"
