// The checkout model's state: construction, the sign-in it belongs to, the queries of the views,
// the merge rule, the sequence numbers and the handling of failed requests every operation shares.
#include "app/models/checkout/CheckoutModel.h"

#include "app/models/Failures.h"
#include "app/models/KeyWait.h"
#include "app/models/PlanwrightFailure.h"
#include "app/models/StaleGuard.h"
#include "app/models/checkout/CheckoutListRows.h"
#include "app/models/sellers/QuoteSellers.h"
#include "core/checkout/CheckoutStart.h"
#include "core/square/SquareOperations.h"
#include "core/planwright/PlanwrightError.h"

#include <algorithm>
#include <chrono>

namespace tarnel {

namespace {

// Stands in for a sign-in key in demo mode, so that entering or leaving the demo counts as a
// change of key in sync().
constexpr const char* demoKey = "demo";

// Waits on the given clock until the length has passed or a stop is asked for. Negative lengths
// count as zero, and the coroutine's frame owns the wait until it ends.
QCoro::Task<> pauseOn(Clock& clock, double seconds, std::stop_token stop)
{
    const auto wait = std::make_shared<KeyWait>();
    const auto length = std::chrono::duration_cast<Clock::Instant::duration>(
        std::chrono::duration<double>(std::max(0.0, seconds)));
    auto waiting = wait->until(clock, clock.monotonic() + length, std::move(stop));
    co_await waiting;
}

}  // namespace

// The functions hold the clock by reference, so it must outlive every copy of the timing. Uptime
// is the monotonic reading in seconds, which suits measuring spans because changes to the wall
// clock do not move it.
CheckoutModel::Timing CheckoutModel::Timing::on(Clock& clock)
{
    Timing timing;
    timing.now = [&clock] { return clock.now(); };
    timing.uptime = [&clock] {
        return std::chrono::duration<double>(clock.monotonic().time_since_epoch()).count();
    };
    timing.pause = [&clock](double seconds, std::stop_token stop) { return pauseOn(clock, seconds, std::move(stop)); };
    return timing;
}

// The key is computed from service_ and the demo checkouts from demoFile_, so in the class each of
// these must be declared before the member that reads it.
CheckoutModel::CheckoutModel(CheckoutService service, std::filesystem::path demoFile, Timing timing,
                             QuoteSellers& sellers, QObject* parent)
    : QObject(parent),
      newOperationKey(&SquareOperations::newKey),
      service_(std::move(service)),
      sellers_(sellers),
      demoFile_(std::move(demoFile)),
      timing_(std::move(timing)),
      demo_(DemoCheckouts::load(demoFile_)),
      key_(currentKey()),
      listRows_(new CheckoutListRows(this))
{
    // Queued by the service, so the session's change has been applied when the model looks.
    service_.watch(this, [this] {
        // An unchanged key makes sync() return without a word, though the service may have changed
        // otherwise, so the announcement follows in either case.
        sync();
        announce();
    });
    connect(&sellers_, &QuoteSellers::changed, this, &CheckoutModel::resumeWaiting, Qt::QueuedConnection);
}

CheckoutModel::~CheckoutModel()
{
    // Timers go first, so that none starts a resume while the requests are being cancelled.
    for (auto& [quoteID, record] : resuming_)
        if (record->timer) record->timer->cancel();
    requests_.cancelAll();
}

std::filesystem::path CheckoutModel::defaultDemoFile(const std::filesystem::path& storageFolder)
{
    return storageFolder / std::string(DemoCheckouts::fileName);
}

void CheckoutModel::keep(ModelTask task) { requests_.keep(std::move(task)); }

// Publishes the state in a fixed order: the rows, then the general change, then each completion
// gathered by store(). Methods that alter the state call this last.
void CheckoutModel::announce()
{
    refreshRows();
    Q_EMIT changed();
    // After the change is published, so that whoever follows a completion reads it everywhere.
    std::vector<RegisterCheckout> finished;
    // Emptied before the signals go out: a slot that leads back here finds no completion left to
    // send twice.
    finished.swap(finished_);
    for (const RegisterCheckout& checkout : finished) Q_EMIT completed(checkout);
}

void CheckoutModel::setListShown(bool shown)
{
    if (shown == listShown_) return;
    listShown_ = shown;
    announce();
}

// MARK: the sign-in

std::string CheckoutModel::currentKey() const { return service_.isDemo() ? demoKey : service_.signInKey(); }

// Forgets everything held for the previous sign-in once the key differs. load() and follow() call
// it before they send, so that a request never starts on top of another sign-in's state.
void CheckoutModel::sync()
{
    const std::string now = currentKey();
    if (now == key_) return;
    key_ = now;
    known_.clear();
    byQuote_.clear();
    listIDs_.reset();
    listNext_.reset();
    notices_.clear();
    kinds_.clear();
    busy_.clear();
    // Actions sent under an earlier key may still be out. When the user comes back to the same
    // client and organization, their quotes are marked busy again, so a second action is not
    // offered beside the first.
    if (!service_.isDemo()) {
        if (const auto access = service_.access()) {
            const std::int64_t number = owner(access->client);
            for (const StartScope& scope : actionsOut_)
                if (scope.owner == number && scope.organizationID == access->organizationID) busy_.insert(scope.quoteID);
        }
    }
    loadingList_ = false;
    live_.reset();
    settled_.clear();
    doubted_.clear();
    doubtedByRequest_.clear();
    confirmedAt_.clear();
    // The sequence keeps counting across sign-ins. With the count at 12, a read sent earlier has
    // number 12 or less and can no longer set the live flag.
    liveShown_ = sequence_;
    resolving_.clear();
    keysTaken_.reset();
    settledWhileStarting_.clear();
    // Cancelled before the records are dropped, since clearing the map alone would not ask the
    // timers to stop.
    for (auto& [quoteID, record] : resuming_)
        if (record->timer) record->timer->cancel();
    resuming_.clear();
    waiting_.clear();
    announce();
}

// MARK: queries

std::string CheckoutModel::quoteOf(const RegisterCheckout& checkout)
{
    // The key a checkout is filed under: its quote, else its invoice, else its own id, so that one
    // without either still has a place.
    if (checkout.quoteID) return *checkout.quoteID;
    if (checkout.invoiceID) return *checkout.invoiceID;
    return checkout.id;
}

namespace {
// These words go into baseline(), where two states with the same word would look like no change.
std::string_view stateCase(RegisterCheckout::State state)
{
    switch (state) {
    case RegisterCheckout::State::preparing: return "preparing";
    case RegisterCheckout::State::awaitingPayment: return "awaitingPayment";
    case RegisterCheckout::State::recording: return "recording";
    case RegisterCheckout::State::completed: return "completed";
    case RegisterCheckout::State::review: return "review";
    case RegisterCheckout::State::cancelled: return "cancelled";
    case RegisterCheckout::State::unknown: return "unknown";
    }
    return "unknown";
}
}  // namespace

// A fingerprint for telling whether a checkout moved while a request was out, such as
// "c1|recording|" followed by its update stamp. No checkout gives an empty text, which no held one
// can equal because of the separators.
std::string CheckoutModel::baseline(const std::optional<RegisterCheckout>& checkout)
{
    if (!checkout) return {};
    return checkout->id + "|" + std::string(stateCase(checkout->state)) + "|" + checkout->updatedAt;
}

std::optional<RegisterCheckout> CheckoutModel::held(const std::string& id) const
{
    if (!keyCurrent()) return std::nullopt;
    // The demo's own list comes first; known_ answers for the rest.
    if (service_.isDemo()) {
        const auto kept = std::ranges::find(demo_.checkouts, id, &RegisterCheckout::id);
        if (kept != demo_.checkouts.end()) return *kept;
    }
    const auto found = known_.find(id);
    if (found == known_.end()) return std::nullopt;
    return found->second;
}

std::optional<RegisterCheckout> CheckoutModel::checkout(const std::string& quoteID) const
{
    const RegisterCheckout* held = shown(quoteID);
    if (!held) return std::nullopt;
    return *held;
}

// The pointer leads into known_, so use it before anything clears or replaces the entry;
// checkout() hands out a copy instead.
const RegisterCheckout* CheckoutModel::shown(const std::string& quoteID) const
{
    if (!keyCurrent()) return nullptr;
    if (service_.isDemo()) {
        const auto latest = demo_.current(quoteID);
        if (!latest) return nullptr;
        // The demo checkout is looked up again in known_, so it shows only after load() has stored
        // it.
        const auto held = known_.find(latest->id);
        return held == known_.end() ? nullptr : &held->second;
    }
    const auto ids = byQuote_.find(quoteID);
    if (ids == byQuote_.end()) return nullptr;
    std::vector<const RegisterCheckout*> held;
    // at() would throw for an id missing from known_; store() fills both maps and sync() clears
    // both, which keeps them in step.
    for (const std::string& id : ids->second) held.push_back(&known_.at(id));
    return QuoteCheckouts::shown(held);
}

bool CheckoutModel::showsCard(const std::string& quoteID) const
{
    const RegisterCheckout* held = shown(quoteID);
    return held && held->state != RegisterCheckout::State::cancelled;
}

std::optional<RegisterCheckoutList> CheckoutModel::list() const
{
    // No list rather than an old one: it must have been read under this sign-in, with no message
    // from the service and no account check since.
    if (!keyCurrent() || !listIDs_ || service_.message() || listChecks_ != service_.accountChecks()) return std::nullopt;
    RegisterCheckoutList shown;
    // Until a read has told otherwise, the list counts as live.
    shown.live = live_.value_or(true);
    for (const std::string& id : *listIDs_) {
        const auto held = known_.find(id);
        if (held != known_.end()) shown.checkouts.push_back(held->second);
    }
    shown.next = listNext_;
    return shown;
}

bool CheckoutModel::listLive() const
{
    const auto shown = list();
    return !shown || shown->live;
}

bool CheckoutModel::listHasOlder() const
{
    const auto shown = list();
    return shown && shown->next.has_value();
}

QString CheckoutModel::listNotice() const { return QString::fromStdString(notice("list").value_or("")); }

std::optional<std::string> CheckoutModel::notice(const std::string& quoteID) const
{
    const auto found = notices_.find(quoteID);
    if (found == notices_.end()) return std::nullopt;
    return found->second;
}

namespace {
std::int64_t valueOr0(const std::map<std::string, std::int64_t>& numbers, const std::string& key)
{
    const auto found = numbers.find(key);
    return found == numbers.end() ? 0 : found->second;
}
}  // namespace

// Doubts and settled reads take numbers from one sequence, and a missing number is 0. Settled 4
// with doubt 5 is uncertain; a read numbered 6 that succeeds ends it.
bool CheckoutModel::isUncertain(const std::string& quoteID) const
{
    if (!keyCurrent()) return false;
    return valueOr0(settled_, quoteID) < valueOr0(doubted_, quoteID);
}

QuoteCheckouts CheckoutModel::ofQuote(const std::string& quoteID) const
{
    QuoteCheckouts held;
    if (!keyCurrent()) return held;
    // The prefix keeps a start's busy mark apart from the mark an action sets on the quote itself.
    held.starting = isBusy("new:" + quoteID);
    if (service_.isDemo()) {
        held.read = true;
        for (const RegisterCheckout& checkout : demo_.checkouts)
            if (quoteOf(checkout) == quoteID) held.checkouts.push_back(checkout);
        return held;
    }
    // Nothing can be read without access: said as a failed read rather than waited on.
    held.readFailed = service_.message().has_value() || isUncertain(quoteID);
    // Uncertainty takes the flag back, so a quote read once does not pass as read after a later
    // failure.
    held.read = valueOr0(settled_, quoteID) > 0 && !held.readFailed;
    if (const auto ids = byQuote_.find(quoteID); ids != byQuote_.end())
        for (const std::string& id : ids->second) held.checkouts.push_back(known_.at(id));
    return held;
}

// Tells when an uncertain quote is too old to act on. Doubt from an action's own request counts at
// once, because the register may have moved; doubt from a failed read is tolerated for
// registerStepsFreshFor seconds after the last confirmation. With settled 7, request doubt 5 and
// read doubt 8, the time decides.
bool CheckoutModel::registerStale(const std::string& quoteID) const
{
    if (!isUncertain(quoteID)) return false;
    if (valueOr0(settled_, quoteID) < valueOr0(doubtedByRequest_, quoteID)) return true;
    const auto confirmed = confirmedAt_.find(quoteID);
    if (confirmed == confirmedAt_.end()) return true;
    return timing_.uptime() - confirmed->second > registerStepsFreshFor;
}

bool CheckoutModel::permits(const RegisterCheckout& checkout, RegisterCheckoutAction action)
{
    return action == RegisterCheckoutAction::check ? checkout.canCheck : checkout.canCancel;
}

// MARK: merging and settling

void CheckoutModel::store(const RegisterCheckout& checkout)
{
    const auto held = known_.find(checkout.id);
    // Looked up before the entry is replaced. Only the step into completed is queued, so reading a
    // completed checkout again reports nothing, while one first seen completed is reported.
    const bool wasCompleted = held != known_.end() && held->second.state == RegisterCheckout::State::completed;
    if (checkout.state == RegisterCheckout::State::completed && !wasCompleted) finished_.push_back(checkout);
    byQuote_[quoteOf(checkout)].insert(checkout.id);
    known_.insert_or_assign(checkout.id, checkout);
}

void CheckoutModel::merge(const RegisterCheckout& checkout)
{
    const auto held = known_.find(checkout.id);
    if (held == known_.end()) {
        store(checkout);
        return;
    }
    // The incoming copy first: it replaces the held one unless that one is strictly newer.
    if (checkout.updatedAt < held->second.updatedAt) return;
    store(checkout);
}

void CheckoutModel::settle(const std::string& quoteID, std::int64_t number)
{
    // Answers may arrive out of order; a late one with a lower number must not pull the mark back.
    if (number <= valueOr0(settled_, quoteID)) return;
    settled_[quoteID] = number;
    // A read older than the latest doubt settles its number but confirms nothing: with doubt 5,
    // settling 4 leaves the time as it was.
    if (!isUncertain(quoteID)) confirmedAt_[quoteID] = timing_.uptime();
}

// Whether the state shows that a request had an effect, even if its reply was lost. With an id,
// that checkout must differ from its baseline at sending; without one, the quote must show a
// checkout that is not cancelled and differs from the baseline.
bool CheckoutModel::answered(const std::string& quoteID, const std::optional<std::string>& id,
                             const std::string& sentBaseline) const
{
    if (id) {
        const auto held = known_.find(*id);
        return baseline(held == known_.end() ? std::nullopt : std::optional(held->second)) != sentBaseline;
    }
    const auto shown = checkout(quoteID);
    if (!shown || shown->state == RegisterCheckout::State::cancelled) return false;
    return baseline(shown) != sentBaseline;
}

// Takes down a notice that newer state has overtaken. An action's notice goes once the checkout
// has moved, a refusal once a card shows, a failed read when `card` is true, and a failed save
// stays. Notices without a kind are left alone.
void CheckoutModel::reconcile(const std::string& quoteID, bool card)
{
    const auto kind = kinds_.find(quoteID);
    if (kind == kinds_.end()) return;
    bool remove = false;
    if (const auto* action = std::get_if<ActionNotice>(&kind->second)) {
        remove = answered(quoteID, action->id, action->baseline);
    } else {
        switch (std::get<SimpleNotice>(kind->second)) {
        case SimpleNotice::read: remove = card; break;
        case SimpleNotice::refusal: remove = showsCard(quoteID); break;
        case SimpleNotice::save: remove = false; break;
        }
    }
    if (remove) dropNotice(quoteID);
}

// Gives each client a number of its own. A new client may get the address of a destroyed one, so
// the address alone proves nothing: the weak pointer must still lead to this very client, or a
// fresh number is made and expired entries are swept out.
std::int64_t CheckoutModel::owner(const std::shared_ptr<PlanwrightClient>& client)
{
    const auto found = owners_.find(client.get());
    if (found != owners_.end() && found->second.client.lock() == client) return found->second.number;
    std::erase_if(owners_, [](const auto& entry) { return entry.second.client.expired(); });
    owners_[client.get()] = Owner{client, ++ownersMade_};
    return ownersMade_;
}

CheckoutModel::StartScope CheckoutModel::scope(const ServerAccess& access, const std::string& quoteID)
{
    return StartScope{owner(access.client), access.organizationID, quoteID};
}

// MARK: notices

void CheckoutModel::setNotice(const std::string& id, std::string text, std::optional<NoticeKind> kind)
{
    notices_[id] = std::move(text);
    // Without a kind, the previous one must go too, or reconcile() would judge the new text by the
    // old rule.
    if (kind)
        kinds_.insert_or_assign(id, *kind);
    else
        kinds_.erase(id);
}

void CheckoutModel::dropNotice(const std::string& id)
{
    notices_.erase(id);
    kinds_.erase(id);
}

std::optional<CheckoutModel::SimpleNotice> CheckoutModel::simpleKind(const std::string& id) const
{
    const auto kind = kinds_.find(id);
    if (kind == kinds_.end()) return std::nullopt;
    if (const auto* simple = std::get_if<SimpleNotice>(&kind->second)) return *simple;
    return std::nullopt;
}

// Writes the notice for a failure and returns whether there was one to write; a cancelled request
// has nothing to tell. The kind is erased here, so callers that want one set it afterwards.
bool CheckoutModel::failed(const std::exception_ptr& failure, const std::string& id,
                           const std::shared_ptr<PlanwrightClient>& client)
{
    kinds_.erase(id);
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    // Tested first, since the service must hear of a lost sign-in as well as the user.
    if (error && error->errorCase() == PlanwrightError::Case::signedOut) {
        service_.signedOut(client, error->message());
        notices_[id] = error->message();
        return true;
    }
    if (kindOf(failure) == ErrorKind::cancelled) return false;
    if (startNotSent(failure)) {
        notices_[id] = std::string(notSent);
        return true;
    }
    notices_[id] = Failures::sentence(failure);
    return true;
}

bool CheckoutModel::startNotSent(const std::exception_ptr& failure) const
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    return error && error->errorCase() == PlanwrightError::Case::refused &&
           error->message() == PlanwrightError::replaced;
}

// Handles a failed check, cancel or similar request. If the checkout has moved since sending, the
// failure is out of date and is dropped, except for a lost sign-in.
void CheckoutModel::actionFailed(const std::exception_ptr& failure, const std::string& quoteID,
                                 const std::shared_ptr<PlanwrightClient>& client, const std::optional<std::string>& id,
                                 const std::string& sentBaseline)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    const bool signedOut = error && error->errorCase() == PlanwrightError::Case::signedOut;
    if (answered(quoteID, id, sentBaseline) && !signedOut) return;
    if (id) {
        const auto shown = checkout(quoteID);
        // The card now shows another checkout, so this failure does not belong on it; a lost
        // sign-in is still passed on.
        if (!shown || shown->id != *id) {
            if (signedOut) failed(failure, quoteID, client);
            return;
        }
    }
    if (!failed(failure, quoteID, client)) return;
    kinds_.insert_or_assign(quoteID, ActionNotice{id, sentBaseline});
    // In these cases the server may have acted without the reply telling so, as with a 503. The
    // quote then becomes doubtful.
    const bool unknown = !error || planwrightUnavailable(*error) || error->status() == 408 || error->status() >= 500;
    if (!unknown) return;
    // A new number, above all reads already sent: with the sequence at 7 the doubt is 8, and only
    // a read numbered 9 or later can clear it.
    ++sequence_;
    doubted_[quoteID] = sequence_;
    doubtedByRequest_[quoteID] = sequence_;
}

bool CheckoutModel::startMayHaveLanded(const std::exception_ptr& failure)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    if (planwrightUnanswered(error)) return true;
    // A server error normally leaves the outcome open, but a code that CheckoutStart knows as a
    // refusal settles it: nothing was started.
    return error->status() >= 500 && !CheckoutStart::refusal(error->code(), "");
}

// An answer counts only if the access key and the number of account checks are those it was sent
// with.
bool CheckoutModel::stillSent(const Sent& sent) const
{
    const auto now = service_.access();
    return now && now->key == sent.access.key && service_.accountChecks() == sent.accountChecks;
}

bool CheckoutModel::reportSignedOut(const std::exception_ptr& failure, const std::shared_ptr<PlanwrightClient>& client)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    if (!error || error->errorCase() != PlanwrightError::Case::signedOut) return false;
    service_.signedOut(client, error->message());
    return true;
}

void CheckoutModel::noAccessNotice(const std::string& id)
{
    if (const auto why = service_.message())
        notices_[id] = *why;
    else
        notices_.erase(id);
}

// MARK: reading a quote

void CheckoutModel::load(const std::string& quoteID)
{
    sync();
    lastShown_[quoteID] = timing_.now();
    // Showing the quote again picks up a start that is waiting with neither a timer nor a request
    // of its own, so that it is not sent twice.
    if (const auto record = resuming_.find(quoteID); record != resuming_.end()) {
        const auto waiting = resolving_.find(quoteID);
        // A share of its own, so the record lives on if tryResume() takes it out of the map.
        const std::shared_ptr<Resuming> held = record->second;
        if (!held->timer && !held->sending && waiting != resolving_.end() &&
            (waiting->second == StartWait::checking || waiting->second == StartWait::preparing))
            tryResume(quoteID, held);
    }
    // The demo has nothing to fetch: its current checkout is stored over the held copy, whatever
    // the stamps say.
    if (service_.isDemo()) {
        const auto shown = demo_.current(quoteID);
        if (!shown) return;
        store(*shown);
        announce();
        return;
    }
    const auto access = service_.access();
    if (!access) return;
    // The number is taken at sending, so that answers are ranked by when they were asked for and
    // not by when they arrive.
    Sent sent{*access, ++sequence_, service_.accountChecks()};
    const double sentAt = timing_.uptime();
    // The lambda captures by reference and must run before this method returns. It only starts
    // read(), which takes its arguments by value and so keeps its own copies across the wait.
    keep(ModelTask::start([&](std::stop_token) { return read(quoteID, sent, sentAt); }));
}

// Reads the quote as load() does, but without noting it as shown or resuming a waiting start.
void CheckoutModel::follow(const std::string& quoteID)
{
    sync();
    if (service_.isDemo()) return;
    const auto access = service_.access();
    if (!access) return;
    Sent sent{*access, ++sequence_, service_.accountChecks()};
    const double sentAt = timing_.uptime();
    keep(ModelTask::start([&](std::stop_token) { return read(quoteID, sent, sentAt); }));
}

// Fetches a quote's checkouts and folds the answer in: failures raise doubt and perhaps a notice,
// a page is merged, settled and checked against notices and starts.
QCoro::Task<> CheckoutModel::read(std::string quoteID, Sent sent, double sentAt)
{
    const StaleGuard<CheckoutModel> guard(this);
    auto call = service_.checkouts(sent.access, quoteID, std::nullopt);
    auto got = co_await call;
    // The model may be gone after the wait, so no member is touched before this check.
    if (guard.stale()) co_return;
    CheckoutModel& model = *guard;
    // Taken before a lost sign-in is reported, because the report may change the access it
    // compares with.
    const bool current = model.stillSent(sent);
    if (const std::exception_ptr failure = blocking::failure(got)) {
        const bool signedOut = model.reportSignedOut(failure, sent.access.client);
        // A newer read has already succeeded, or the sign-in moved on, so this failure says
        // nothing about the quote: if 6 has settled, a failing 5 raises no doubt.
        if (!current || sent.number < valueOr0(model.settled_, quoteID) || kindOf(failure) == ErrorKind::cancelled) {
            model.announce();
            co_return;
        }
        // The doubt outranks reads that are still out. When 5 fails while 6 is under way, the
        // doubt is 7, and the answer to 6 does not lift it.
        ++model.sequence_;
        model.doubted_[quoteID] = model.sequence_;
        const auto kind = model.kinds_.find(quoteID);
        const bool actionShown = kind != model.kinds_.end() && std::holds_alternative<ActionNotice>(kind->second);
        // An action's notice matters more than a failed read and is kept, unless the sign-in was
        // lost.
        if (!actionShown || signedOut) {
            if (model.failed(failure, quoteID, sent.access.client))
                model.kinds_.insert_or_assign(quoteID, SimpleNotice::read);
        }
        model.announce();
        co_return;
    }
    if (!current) co_return;
    const RegisterCheckoutList& page = blocking::value(got);
    // Of several answers, the one sent last decides the live flag.
    if (model.liveShown_ < sent.number) {
        model.liveShown_ = sent.number;
        model.live_ = page.live;
    }
    // Merged first, because settling a start and reconciling notices both look at the checkouts
    // now held.
    for (const RegisterCheckout& each : page.checkouts) model.merge(each);
    const std::int64_t doubt = valueOr0(model.doubted_, quoteID);
    model.settle(quoteID, sent.number);
    model.reconcile(quoteID, doubt < sent.number);
    // Only an answer sent after the latest doubt may close a start by its card. Otherwise, a read
    // sent once the hold had run out and still showing no card releases it: with a hold until 100,
    // a read sent at 99.5 keeps it and one sent at 100 ends it.
    if (doubt < sent.number && model.showsCard(quoteID)) {
        model.startSettled(quoteID);
    } else if (const auto held = model.heldUntil(quoteID); held && *held <= sentAt && !model.showsCard(quoteID)) {
        model.startHeldUntil_.erase(StartScope{model.owner(sent.access.client), sent.access.organizationID, quoteID});
    }
    model.announce();
}

}  // namespace tarnel

#include "moc_CheckoutModel.cpp"
