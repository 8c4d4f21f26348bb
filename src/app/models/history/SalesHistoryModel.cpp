/*
 * Reads the history one page at a time and drops answers that a later action has overtaken. A
 * search copies the edited filter, empties the list and calls read, which builds the demo list at
 * once or starts run as a kept task; run awaits the page and passes it to land, or handles the
 * failure. Each read, close and session reset raises generation_, and an answer changes the list
 * only while its own number is current. Session changes arrive through sync. Wherever entries_
 * changes, cards_ must be told straight after.
 */
#include "app/models/history/SalesHistoryModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/PlanwrightFailure.h"
#include "app/models/StaleGuard.h"
#include "core/common/CalendarDays.h"
#include "core/common/Error.h"
#include "core/history/SalesHistory.h"

#include <QCoroTimer>

#include <chrono>
#include <iterator>

namespace tarnel {

namespace {

// Takes the place of the sign-in key in demo mode, so sync sees entering or leaving the demo as a
// change of key.
constexpr std::string_view historyDemoKey = "demo";

}  // namespace

SalesHistoryModel::SalesHistoryModel(SalesHistoryService service, std::function<Demo()> demo, Clock& clock,
                                     std::string timeZone, QObject* parent)
    : QObject(parent),
      service_(std::move(service)),
      demo_(demo ? std::move(demo) : [] { return Demo{}; }),
      clock_(clock),
      timeZone_(std::move(timeZone)),
      cards_(entries_)
{
    // The starting key and check count are noted before watching, so sync compares against the
    // state the model began with.
    key_ = currentKey();
    checks_ = service_.accountChecks();
    service_.watch(this, [this] { sync(); });
}

SalesHistoryModel::~SalesHistoryModel() = default;

std::string SalesHistoryModel::currentKey() const
{
    return service_.isDemo() ? std::string(historyDemoKey) : service_.signInKey();
}

void SalesHistoryModel::show()
{
    isShown_ = true;
    search();
}

void SalesHistoryModel::search()
{
    // A filter with a problem starts nothing and leaves the present list as it is.
    if (problem()) return;
    // Later pages use this copy, so edits made to the filter after a search don't mix two filters
    // in one list.
    searched_ = filter_;
    entries_.clear();
    listAll();
    listed_.clear();
    next_.reset();
    loaded_ = false;
    read(std::nullopt, 0);
}

void SalesHistoryModel::clear()
{
    filter_ = SalesHistoryFilter{};
    search();
}

void SalesHistoryModel::more()
{
    if (!next_ || loading_) return;
    read(next_, 0);
}

void SalesHistoryModel::close()
{
    isShown_ = false;
    // An answer still on its way is now out of date and will be dropped. The listed entries stay
    // until the next search.
    ++generation_;
    loading_ = false;
    waitingForAccess_ = false;
    Q_EMIT changed();
}

void SalesHistoryModel::open(const SalesHistoryEntry& entry)
{
    const auto target = entry.target();
    if (!target) return;
    close();
    onOpen(*target);
}

void SalesHistoryModel::openEntry(const QString& id)
{
    const std::string wanted = id.toStdString();
    for (const auto& entry : entries_) {
        if (entry.id != wanted) continue;
        // A copy: opening closes the sheet, and the callback may read the list again.
        const SalesHistoryEntry chosen = entry;
        open(chosen);
        return;
    }
}

void SalesHistoryModel::tick(const QString& which, bool on)
{
    // Any word other than "to" means the From day.
    std::optional<Date>& day = which == QStringLiteral("to") ? filter_.to : filter_.from;
    day = on ? std::optional<Date>(clock_.now()) : std::nullopt;
    Q_EMIT changed();
    search();
}

void SalesHistoryModel::setDay(const QString& which, int year, int month, int day)
{
    // A day is held as its noon in the user's time zone; if none can be made, the filter stays and
    // no search starts.
    const auto noon = noonOf(CalendarDay{year, month, day}, timeZone_);
    if (!noon) return;
    (which == QStringLiteral("to") ? filter_.to : filter_.from) = *noon;
    Q_EMIT changed();
    search();
}

QCoro::Task<> SalesHistoryModel::idle()
{
    const auto guard = StaleGuard<SalesHistoryModel, std::int64_t>::whileAlive(this);
    // Gives up after 200 waits of 2 ms, about 0.4 s, even if still loading. The guard is asked
    // after each wait because the model may have been destroyed meanwhile.
    for (int check = 0; check < 200; ++check) {
        if (guard.gone() || !guard->loading_) co_return;
        co_await QCoro::sleepFor(std::chrono::milliseconds(2));
    }
}

void SalesHistoryModel::read(std::optional<std::int64_t> before, int readOn)
{
    // Raised before any branch, so even a demo list or a read without access outdates earlier
    // reads.
    ++generation_;
    if (service_.isDemo()) {
        const Demo records = demo_();
        SalesHistoryPage page =
            SalesHistory::demo(records.checkouts, records.refunds, searched_, clock_.now(), timeZone_);
        listFirst(std::move(page.entries));
        next_.reset();
        lists_ = Lists{};
        loaded_ = true;
        loading_ = false;
        notice_.reset();
        waitingForAccess_ = false;
        Q_EMIT changed();
        return;
    }
    auto access = service_.access();
    if (!access) {
        loading_ = false;
        notice_.reset();
        // Only a first page for a shown sheet is retried by sync; an older page has to be asked
        // for again.
        waitingForAccess_ = !before && isShown_;
        Q_EMIT changed();
        return;
    }
    // Records the generation, access and check count at the start, for comparison when the answer
    // comes.
    Started started{generation_, std::move(*access), service_.accountChecks(), !before.has_value(), readOn};
    loading_ = true;
    notice_.reset();
    waitingForAccess_ = false;
    Q_EMIT changed();
    tasks_.keep(ModelTask::start([this, started = std::move(started), before](std::stop_token) mutable {
        return run(std::move(started), before);
    }));
}

bool SalesHistoryModel::holds(const Started& started) const
{
    // The answer counts only under the same sign-in, with no service message and no account check
    // since the start.
    return started.access.key == service_.signInKey() && !service_.message() &&
           service_.accountChecks() == started.checks;
}

QCoro::Task<> SalesHistoryModel::run(Started started, std::optional<std::int64_t> before)
{
    const auto guard = StaleGuard<SalesHistoryModel, std::int64_t>::whileAlive(this);
    auto call = service_.read(started.access, searched_, before, timeZone_);
    auto got = co_await call;
    // Once the model is gone no member may be touched, so this comes before everything else.
    if (guard.gone()) co_return;
    const std::exception_ptr failure = blocking::failure(got);
    if (!failure) {
        land(started, std::move(blocking::value(got)));
        co_return;
    }
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    // Told before the generation check: a lost sign-in concerns the session even when this page is
    // no longer wanted. If this leads to a reset in sync, the next line ends the work here.
    if (error && error->errorCase() == PlanwrightError::Case::signedOut)
        service_.signedOut(started.access.client, error->message());
    if (generation_ != started.generation) co_return;
    if (kindOf(failure) == ErrorKind::cancelled) {
        loading_ = false;
    } else if (holds(started)) {
        // A real failure empties the whole list, even when it was an older page that failed, and
        // leaves only the notice.
        entries_.clear();
        listAll();
        listed_.clear();
        next_.reset();
        loaded_ = false;
        notice_ = Failures::sentence(failure);
        loading_ = false;
    } else {
        // The access changed during the read, so the failure is not shown; a first page waits for
        // sync to read again.
        waitingForAccess_ = started.first && isShown_;
        loading_ = false;
    }
    Q_EMIT changed();
}

void SalesHistoryModel::land(const Started& started, SalesHistoryPage page)
{
    if (generation_ != started.generation) return;
    if (!holds(started)) {
        waitingForAccess_ = started.first && isShown_;
        loading_ = false;
        Q_EMIT changed();
        return;
    }
    std::size_t added = 0;
    if (started.first) {
        listFirst(std::move(page.entries));
        added = entries_.size();
    } else {
        for (auto& entry : page.entries) {
            // Entries already listed are skipped: if a page brings A and B and B is listed, only A
            // is added and the count is 1.
            if (!listed_.insert(entry.id).second) continue;
            entries_.push_back(std::move(entry));
            ++added;
        }
        cards_.append();
    }
    next_ = page.next;
    lists_ = Lists{page.checkouts, page.refunds};
    loaded_ = true;
    // A page that adds nothing leads on to the next. readOn runs from 0 to 4, so one request reads
    // at most five pages before the user must ask for more.
    if (added == 0 && next_ && started.readOn < readOnPages) read(next_, started.readOn + 1);
    // If reading on raised the generation, loading_ belongs to that newer read and must not be
    // cleared here.
    if (generation_ == started.generation) loading_ = false;
    Q_EMIT changed();
}

void SalesHistoryModel::sync()
{
    Q_EMIT changed();
    const std::string key = currentKey();
    const std::int64_t checks = service_.accountChecks();
    const bool newCheck = checks != checks_;
    checks_ = checks;
    bool resets = key != key_;
    // With the same key, a new check or a message resets only when something is loaded, loading or
    // listed.
    if (!resets && !service_.isDemo() && (newCheck || service_.message()))
        resets = loaded_ || loading_ || !entries_.empty();
    if (resets) {
        key_ = key;
        ++generation_;
        entries_.clear();
        listAll();
        listed_.clear();
        next_.reset();
        loaded_ = false;
        loading_ = false;
        notice_.reset();
        waitingForAccess_ = isShown_;
    }
    // The flag stays set while the service has a message, so a later sync without one starts the
    // read.
    if (isShown_ && waitingForAccess_ && !service_.message()) read(std::nullopt, 0);
    Q_EMIT changed();
}

QString SalesHistoryModel::messageText() const { return QString::fromStdString(message().value_or("")); }
QString SalesHistoryModel::noticeText() const { return QString::fromStdString(notice_.value_or("")); }
QString SalesHistoryModel::problemText() const { return QString::fromStdString(problem().value_or("")); }

QString SalesHistoryModel::statusLine() const
{
    if (!loaded_ || !entries_.empty()) return {};
    // Reached when reading on stopped with nothing to list but older pages left.
    if (next_)
        return QStringLiteral("None of the most recent sales are ones your Books sign-in can read. Show older to "
                              "look further back.");
    if (searched_.isEmpty()) return QStringLiteral("No checkouts, refunds or exchanges yet.");
    return QStringLiteral("Nothing matches these filters.");
}

void SalesHistoryModel::listFirst(std::vector<SalesHistoryEntry> entries)
{
    entries_.assign(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    // Comes after the assignment because the card list takes its new row count from entries_.
    listAll();
    listed_.clear();
    for (const auto& entry : entries_) listed_.insert(entry.id);
}

void SalesHistoryModel::listAll() { cards_.reset(); }

void SalesHistoryModel::setText(const QString& text)
{
    const std::string typed = text.toStdString();
    // Typing changes only the edited filter; the list waits for a search.
    if (typed == filter_.text) return;
    filter_.text = typed;
    Q_EMIT changed();
}

QString SalesHistoryModel::kindText() const
{
    if (!filter_.kind) return {};
    const auto raw = rawValue(*filter_.kind);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

void SalesHistoryModel::setKindText(const QString& kind)
{
    const auto chosen = kind.isEmpty() ? std::nullopt : salesHistoryKindFromRaw(kind.toStdString());
    if (chosen == filter_.kind) return;
    filter_.kind = chosen;
    Q_EMIT changed();
}

QList<int> SalesHistoryModel::dayOf(const std::optional<Date>& date) const
{
    // An unset date gives today by the model's clock, so the date field has a day to show.
    const CalendarDay day = calendarDayOf(date.value_or(clock_.now()), timeZone_);
    return {day.year, day.month, day.day};
}

QList<int> SalesHistoryModel::fromDay() const { return dayOf(filter_.from); }
QList<int> SalesHistoryModel::toDay() const { return dayOf(filter_.to); }

}  // namespace tarnel

#include "moc_SalesHistoryModel.cpp"
