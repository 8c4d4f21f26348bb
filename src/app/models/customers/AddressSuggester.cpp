/*
 * Runs two separate kinds of request for a form's street fields. Typing has one shared slot: a
 * keystroke cancels the earlier request, waits out the pause and then fills the single list. Picks
 * run one per field and go on when the list is dismissed. Both use the field's session, made by
 * its first request and given up by the pick. An answer can arrive after the object or its
 * question is gone, so the coroutines check a guard, and picks also their id, before touching
 * state.
 */
#include "app/models/customers/AddressSuggester.h"

#include "app/models/Blocking.h"
#include "app/models/KeyWait.h"
#include "app/models/StaleGuard.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportError.h"

#include <QVariantMap>

#include <algorithm>
#include <atomic>

namespace tarnel {

namespace {

// One switch for the whole program: set once, never set back during the run.
std::atomic<bool> switchedOff{false};

// The label joins both parts, "12 Oak St" and "Salem" giving "12 Oak St, Salem"; without a
// secondary part it is the main text alone, with no trailing comma.
QVariantMap suggestionMap(const AddressSuggestion& suggestion)
{
    const QString main = QString::fromStdString(suggestion.main);
    const QString secondary = QString::fromStdString(suggestion.secondary);
    return {{"placeID", QString::fromStdString(suggestion.placeID)},
            {"main", main},
            {"secondary", secondary},
            {"label", secondary.isEmpty() ? main : main + ", " + secondary}};
}

}  // namespace

AddressSuggester::AddressSuggester(Clock& clock, QObject* parent) : QObject(parent), clock_(&clock) {}

AddressSuggester::~AddressSuggester()
{
    cancelTask(asking_);
    for (auto& [field, pick] : picks_) cancelTask(pick.task);
}

void AddressSuggester::noteSwitchOff(const std::exception_ptr& error)
{
    // Rethrowing is how the error's type is read, so the pointer must not be null. Other errors
    // are swallowed and leave suggestions on.
    try {
        std::rethrow_exception(error);
    } catch (const PlanwrightError& refusal) {
        if (refusal.code() == "not_configured" && refusal.status() == 503) switchedOff = true;
    } catch (...) {
    }
}

bool AddressSuggester::isSwitchedOff() { return switchedOff; }

void AddressSuggester::switchOnForTests() { switchedOff = false; }

bool AddressSuggester::canAsk() const
{
    // The order matters: the function is tested before it is called, and one left unset counts as
    // unavailable.
    return !switchedOff && service_ && service_->available && service_->available();
}

void AddressSuggester::stopAsking()
{
    cancelTask(asking_);
    // Cancelling can't take back an answer already on its way; the new turn makes ask() drop it.
    ++turn_;
}

void AddressSuggester::hideList()
{
    // With nothing shown there is no signal, so typing without a list doesn't make the form
    // redraw.
    if (suggestions_.empty() && !field_ && highlighted_ == 0) return;
    suggestions_.clear();
    field_.reset();
    highlighted_ = 0;
    Q_EMIT listChanged();
}

void AddressSuggester::setFilling(std::set<std::string> filling)
{
    if (filling == filling_) return;
    filling_ = std::move(filling);
    Q_EMIT fillingChanged();
}

void AddressSuggester::dropPick(const std::string& field)
{
    // Once the entry is gone, a resolve() still running finds no matching id and calls neither
    // callback.
    if (const auto found = picks_.find(field); found != picks_.end()) {
        cancelTask(found->second.task);
        picks_.erase(found);
    }
    auto filling = filling_;
    filling.erase(field);
    setFilling(std::move(filling));
}

void AddressSuggester::typed(const std::string& text, const std::string& field)
{
    stopAsking();
    dropPick(field);
    // A list shown for this field stays until the new answer replaces it.
    if (field_ != field) hideList();
    const auto input = AddressSuggestion::input(text);
    // Old rows go at once here, since no new answer will come to replace them.
    if (!input || !canAsk()) return hideList();
    // ask() takes its arguments by value, so the coroutine keeps its own copies after this call
    // returns.
    asking_ =
        ModelTask::start([&](std::stop_token stop) { return ask(*service_, field, *input, pause_, stop); });
}

QCoro::Task<> AddressSuggester::ask(AddressSuggesterService service, std::string field, std::string input,
                                    std::chrono::nanoseconds pause, std::stop_token stop)
{
    const StaleGuard<AddressSuggester, std::uint64_t> guard(this, stop, &AddressSuggester::turn);
    auto pausing = outcomeOf(pauseUnlessStopped(*clock_, std::chrono::duration<double>(pause).count(), stop));
    auto paused = co_await pausing;
    if (guard.stale() || blocking::failure(paused)) co_return;
    // Asked again because the pause leaves time for another suggester to switch the service off.
    if (switchedOff || !service.available()) {
        guard->hideList();
        co_return;
    }
    // Later requests for the field reuse this session, until a pick or reset removes it.
    auto& session = guard->sessions_[field];
    if (session.empty()) session = AddressSuggestion::newSession();
    auto asking = outcomeOf(service.suggest(input, session));
    auto answer = co_await asking;
    const std::exception_ptr failure = blocking::failure(answer);
    // Even an answer no longer wanted tells whether the service is there at all.
    if (failure) noteSwitchOff(failure);
    // By now a later turn may own the pending task and the list, so an outdated answer leaves
    // before changing either.
    if (guard.outdated()) co_return;
    guard->asking_.reset();
    if (failure) {
        guard->hideList();
        co_return;
    }
    guard->suggestions_ = std::move(blocking::value(answer));
    // An empty answer also clears the field, so no field is left owning an empty list.
    guard->field_ = guard->suggestions_.empty() ? std::nullopt : std::optional<std::string>(field);
    guard->highlighted_ = 0;
    Q_EMIT guard->listChanged();
}

std::vector<AddressSuggestion> AddressSuggester::list(const std::string& field) const
{
    return field_ == field ? suggestions_ : std::vector<AddressSuggestion>{};
}

void AddressSuggester::move(int delta)
{
    if (suggestions_.empty()) return;
    const int last = static_cast<int>(suggestions_.size()) - 1;
    // With three rows, moving 1 from row 2 stays at 2, and moving -5 from row 1 stops at 0.
    const int moved = std::max(0, std::min(last, highlighted_ + delta));
    if (moved == highlighted_) return;
    highlighted_ = moved;
    Q_EMIT listChanged();
}

std::optional<AddressSuggestion> AddressSuggester::suggestionAt(int row) const
{
    // With an empty list even row 0 is refused, so the resting highlight of 0 yields no
    // suggestion.
    if (row < 0 || row >= static_cast<int>(suggestions_.size())) return std::nullopt;
    return suggestions_[static_cast<std::size_t>(row)];
}

std::optional<AddressSuggestion> AddressSuggester::highlightedSuggestion() const { return suggestionAt(highlighted_); }

void AddressSuggester::pick(const AddressSuggestion& suggestion, const std::string& field,
                            std::function<void(CustomerAddressFields)> fill, std::function<void()> failed)
{
    stopAsking();
    // The suggestion must be a copy, as suggestionAt() returns: hiding clears the list while it is
    // still needed below.
    hideList();
    dropPick(field);
    // The pick ends the field's typing session; the next typing starts a new one.
    std::string session = AddressSuggestion::newSession();
    if (const auto found = sessions_.find(field); found != sessions_.end()) {
        if (!found->second.empty()) session = found->second;
        sessions_.erase(found);
    }
    if (!canAsk()) {
        if (failed) failed();
        return;
    }
    // The id tells this pick from a later one for the same field.
    const std::uint64_t id = ++pickCount_;
    auto filling = filling_;
    filling.insert(field);
    setFilling(std::move(filling));
    // Listed before it starts: an address already at hand arrives before `start` returns.
    picks_.insert_or_assign(field, Pick{id, std::nullopt});
    ModelTask task = ModelTask::start([&](std::stop_token stop) {
        return resolve(id, *service_, suggestion, session, field, std::move(fill), std::move(failed), stop);
    });
    // The entry may already be gone, or a callback may have put a newer pick there, which must
    // keep its own task.
    if (const auto found = picks_.find(field); found != picks_.end() && found->second.id == id)
        found->second.task = std::move(task);
}

QCoro::Task<> AddressSuggester::resolve(std::uint64_t id, AddressSuggesterService service, AddressSuggestion suggestion,
                                        std::string session, std::string field,
                                        std::function<void(CustomerAddressFields)> fill, std::function<void()> failed,
                                        std::stop_token)
{
    // Guards only against the object's end, not the turn, so dismissing or typing in another field
    // leaves the pick running.
    const auto guard = StaleGuard<AddressSuggester>::whileAlive(this);
    auto asking = outcomeOf(service.place(suggestion.placeID, session));
    auto answer = co_await asking;
    const std::exception_ptr failure = blocking::failure(answer);
    if (failure) noteSwitchOff(failure);
    if (guard.gone()) co_return;
    const auto found = guard->picks_.find(field);
    if (found == guard->picks_.end() || found->second.id != id) co_return;
    // The pick is cleared before the callback runs, so the callback can start another pick or
    // reset the form.
    guard->picks_.erase(found);
    auto filling = guard->filling_;
    filling.erase(field);
    guard->setFilling(std::move(filling));
    if (failure) {
        if (failed) failed();
    } else if (fill) {
        fill(std::move(blocking::value(answer)));
    }
}

void AddressSuggester::dismiss()
{
    // Sessions stay, so typing after a dismissal continues the same one.
    stopAsking();
    hideList();
}

void AddressSuggester::reset()
{
    stopAsking();
    hideList();
    sessions_.clear();
    for (auto& [field, pick] : picks_) cancelTask(pick.task);
    picks_.clear();
    setFilling({});
}

QVariantList AddressSuggester::suggestionList() const
{
    QVariantList rows;
    for (const AddressSuggestion& suggestion : suggestions_) rows.append(suggestionMap(suggestion));
    return rows;
}

QStringList AddressSuggester::fillingList() const
{
    QStringList keys;
    // The set is ordered, so the keys come sorted, not in the order picked.
    for (const std::string& key : filling_) keys.append(QString::fromStdString(key));
    return keys;
}

}  // namespace tarnel

#include "moc_AddressSuggester.cpp"
