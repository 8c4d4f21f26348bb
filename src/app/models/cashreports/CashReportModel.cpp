/*
 * Keeps the cash status the server last gave for each checkout and opens reports, either because a
 * status requires one or because staff answered the voluntary prompt. Status reads and openings
 * run as coroutines held in requests_; their answers pass the key check in answered before take or
 * failed changes anything. busy_ holds a checkout from the start of a request until its answer or
 * a reset, which keeps a second request from starting meanwhile. key_ names the sign-in the state
 * belongs to, and sync empties the model when that key changes.
 */
#include "app/models/cashreports/CashReportModel.h"

#include "app/models/Failures.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/StaleGuard.h"
#include "core/cashreports/CashReportText.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightError.h"

#include <QPointer>

namespace tarnel {

namespace {

constexpr const char* demoSessionKey = "demo";

bool countsAsPaid(const RegisterCheckout& checkout) { return checkout.payment.has_value() || checkout.paid; }

}  // namespace

// key_ is computed by calling currentKey, which reads service_, so service_ has to stay declared
// before key_ in the class.
CashReportModel::CashReportModel(CashReportService service, Clock& clock, QObject* parent)
    : QObject(parent), service_(std::move(service)), clock_(clock), key_(currentKey())
{
    // Queued by the service, so the session's change has been applied when the model looks.
    service_.watch(this, [this] { sync(); });
    connect(this, &CashReportModel::changed, this, [this] { ++revision_; });
}

CashReportModel::~CashReportModel()
{
    for (ModelTask& task : requests_) task.cancel();
}

void CashReportModel::keep(ModelTask task)
{
    // Finished tasks are dropped only when a new one is added, which keeps the list from growing
    // with every request.
    std::erase_if(requests_, [](const ModelTask& each) { return each.isFinished(); });
    requests_.push_back(std::move(task));
}

std::string CashReportModel::currentKey() const { return service_.isDemo() ? demoSessionKey : service_.signInKey(); }

// Asks the service afresh and does not look at key_, so a changed sign-in is noticed even before
// sync has run. Without checkout access the answer is false.
bool CashReportModel::current(const std::string& key) const
{
    const auto access = service_.access();
    return access && access->key == key && currentKey() == key;
}

// The returned check may outlive the model: it holds its own copy of the key and a QPointer, which
// turns null when the model is destroyed.
CashReportService::StillCurrent CashReportModel::stillCurrent(const std::string& key)
{
    const QPointer<CashReportModel> self(this);
    return [self, key] { return self && self->current(key); };
}

// Besides the watch, observe, refresh and askToReport call this first, because the queued notice
// may not have arrived yet and they would otherwise work on the previous session's state.
void CashReportModel::sync()
{
    std::string key = currentKey();
    if (key == key_) return;
    // Stored before reset, which emits changed: a slot that leads back into sync then finds equal
    // keys and does not reset again.
    key_ = std::move(key);
    reset();
}

void CashReportModel::reset()
{
    ++generation_;
    // Lets dropped recognize a request from before the reset. If one was sent at count 0 and the
    // count is now 1, its late answer must not free a checkout that a newer request has marked
    // busy.
    ++resets_;
    statuses_.clear();
    notices_.clear();
    busy_.clear();
    form_.reset();
    question_.reset();
    asked_.clear();
    autoOpened_.clear();
    Q_EMIT changed();
}

bool CashReportModel::available() const { return !service_.isDemo() && service_.access().has_value(); }

// Can be called repeatedly for the same checkout. "c1" awaiting payment stores "c1|false" and
// starts a read; later calls stop at the set until it is paid, when "c1|true" is new and starts a
// second read.
void CashReportModel::observe(const RegisterCheckout& checkout)
{
    sync();
    if (!available() || checkout.state == RegisterCheckout::State::cancelled) return;
    const bool paid = countsAsPaid(checkout);
    if (checkout.state != RegisterCheckout::State::awaitingPayment && !paid) return;
    if (!asked_.insert(checkout.id + "|" + (paid ? "true" : "false")).second) return;
    refresh(checkout.id);
}

void CashReportModel::refresh(const std::string& checkoutID)
{
    sync();
    const auto access = service_.access();
    if (!access || busy_.contains(checkoutID)) return;
    busy_.insert(checkoutID);
    notices_.erase(checkoutID);
    Q_EMIT changed();
    keep(ModelTask::start([&](std::stop_token) { return read(checkoutID, *access); }));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first suspension.
QCoro::Task<> CashReportModel::read(std::string checkoutID, ServerAccess access)
{
    const auto guard = StaleGuard<CashReportModel, std::int64_t>::whileAlive(this);
    const std::int64_t resets = resets_;
    auto call = service_.status(access, checkoutID);
    auto got = co_await call;
    // Nothing may be reached through this after the wait until the guard has shown that the model
    // still exists.
    if (guard.stale()) co_return;
    CashReportModel& model = *guard;
    // Comes before the failure is examined, so an error from a sign-in that is no longer current
    // leaves no notice.
    if (!model.answered(checkoutID, access.key, resets, false)) co_return;
    if (const std::exception_ptr failure = blocking::failure(got))
        model.failed(failure, checkoutID, access.client);
    else
        model.take(blocking::value(got), false);
    Q_EMIT model.changed();
}

bool CashReportModel::answered(const std::string& checkoutID, const std::string& key, std::int64_t resets,
                               bool voluntary)
{
    if (!current(key)) {
        dropped(checkoutID, resets, voluntary);
        return false;
    }
    // Must happen before the caller runs take, which may call open, and open refuses a checkout
    // that is still busy.
    busy_.erase(checkoutID);
    return true;
}

void CashReportModel::dropped(const std::string& checkoutID, std::int64_t resets, bool voluntary)
{
    // A reset has emptied the model already; otherwise nothing may stay locked until the next one.
    if (resets != resets_) return;
    busy_.erase(checkoutID);
    // The prompt may by now belong to another checkout, so only a matching one is unlocked.
    if (voluntary && question_ && question_->checkoutID == checkoutID) question_->sending = false;
    Q_EMIT changed();
}

// The opening flag is true when the status answers an opening and false when it answers a plain
// read.
void CashReportModel::take(const CashReport::Status& status, bool opening)
{
    statuses_.insert_or_assign(status.checkoutID, status);
    if (!status.report) {
        // An opening that still leaves the report required waits for the next status read: asking
        // again at once would post without end.
        if (status.required && !opening) open(status.checkoutID, std::nullopt);
        return;
    }
    const CashReport::Summary& report = *status.report;
    if (report.needsIntake() && report.canEdit && !autoOpened_.contains(report.id) && !form_ && !question_) {
        // Remembered by report, so later status reads do not bring back an editor the staff have
        // closed. While a form or prompt is open the report is not recorded, and a later status
        // can still open it.
        autoOpened_.insert(report.id);
        openIntake(status.checkoutID);
    }
}

// An empty voluntary value opens a report the server requires; a filled one carries the staff's
// own reason.
bool CashReportModel::open(const std::string& checkoutID, std::optional<CashReportService::Voluntary> voluntary)
{
    const auto access = service_.access();
    if (!access || busy_.contains(checkoutID)) return false;
    busy_.insert(checkoutID);
    notices_.erase(checkoutID);
    Q_EMIT changed();
    keep(ModelTask::start([&](std::stop_token) { return opening(checkoutID, *access, std::move(voluntary)); }));
    return true;
}

QCoro::Task<> CashReportModel::opening(std::string checkoutID, ServerAccess access,
                                       std::optional<CashReportService::Voluntary> voluntary)
{
    const auto guard = StaleGuard<CashReportModel, std::int64_t>::whileAlive(this);
    const std::int64_t resets = resets_;
    const bool byChoice = voluntary.has_value();
    auto call = service_.open(access, checkoutID, std::move(voluntary), stillCurrent(access.key));
    auto got = co_await call;
    if (guard.stale()) co_return;
    CashReportModel& model = *guard;
    if (!model.answered(checkoutID, access.key, resets, byChoice)) co_return;
    if (const std::exception_ptr failure = blocking::failure(got)) {
        // A failed voluntary opening is shown inside its prompt, which stays open for another try;
        // other failures become the checkout's notice.
        if (byChoice && model.question_ && model.question_->checkoutID == checkoutID) {
            model.reportSignedOut(failure, access.client);
            model.question_->sending = false;
            model.question_->message = words(failure);
        } else {
            model.failed(failure, checkoutID, access.client);
        }
    } else {
        // Closed before take runs, since take does not open the editor while a prompt is there.
        if (byChoice) model.question_.reset();
        model.take(blocking::value(got), true);
    }
    Q_EMIT model.changed();
}

// The exception's type can only be examined by rethrowing it, so failure must not be null.
// Anything other than a sign-out with a message is ignored here.
void CashReportModel::reportSignedOut(const std::exception_ptr& failure, const std::shared_ptr<PlanwrightClient>& client)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        if (error.errorCase() == PlanwrightError::Case::signedOut && !error.message().empty())
            service_.signedOut(client, error.message());
    } catch (...) {
    }
}

void CashReportModel::failed(const std::exception_ptr& failure, const std::string& checkoutID,
                             const std::shared_ptr<PlanwrightClient>& client)
{
    reportSignedOut(failure, client);
    // A cancelled request leaves no notice, but only after the sign-out check has run.
    if (kindOf(failure) == ErrorKind::cancelled) return;
    notices_.insert_or_assign(checkoutID, words(failure));
}

std::string CashReportModel::words(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        if (error.errorCase() == PlanwrightError::Case::refused && error.message() == PlanwrightError::replaced)
            return std::string(CheckoutModel::notSent);
    } catch (...) {
    }
    return Failures::sentence(failure);
}

std::optional<std::string> CashReportModel::warning(const RegisterCheckout& checkout) const
{
    if (!available() || checkout.state != RegisterCheckout::State::awaitingPayment || checkout.payment) return std::nullopt;
    const auto status = statuses_.find(checkout.id);
    if (status == statuses_.end() || !status->second.warning) return std::nullopt;
    return std::string(CashReport::warningText);
}

std::optional<CashReport::Summary> CashReportModel::report(const std::string& checkoutID) const
{
    if (!available()) return std::nullopt;
    const auto status = statuses_.find(checkoutID);
    if (status == statuses_.end()) return std::nullopt;
    return status->second.report;
}

// A checkout with no status yet can be reported, for example after its read failed; while a read
// or opening is under way it cannot.
bool CashReportModel::canReport(const RegisterCheckout& checkout) const
{
    if (!available() || checkout.state == RegisterCheckout::State::cancelled || busy_.contains(checkout.id))
        return false;
    const auto status = statuses_.find(checkout.id);
    return status == statuses_.end() || !status->second.report;
}

void CashReportModel::askToReport(const std::string& checkoutID)
{
    sync();
    if (!available() || form_) return;
    question_ = Question{.checkoutID = checkoutID};
    Q_EMIT changed();
}

void CashReportModel::editQuestion(const std::function<void(Question&)>& change)
{
    if (!question_ || question_->sending) return;
    change(*question_);
    // The message described the previous attempt. It is cleared after the change runs, so a
    // message set by the change itself would be lost.
    question_->message.reset();
    Q_EMIT changed();
}

void CashReportModel::cancelQuestion()
{
    // Kept while sending, so that a failure still has a prompt to appear in.
    if (question_ && question_->sending) return;
    question_.reset();
    Q_EMIT changed();
}

std::optional<std::string> CashReportModel::questionProblem() const
{
    if (!question_) return std::nullopt;
    // Trimmed only for judging: "   " counts as no reason, while sendQuestion passes the text on
    // as typed.
    const std::string reason = text::trimmed(question_->reason);
    if (reason.empty())
        return std::string(question_->suspicious ? "Say why it looks suspicious." : "Say why you're reporting this cash.");
    if (CashReport::Limit::length(reason) > CashReport::Limit::reason)
        return "Up to " + std::to_string(CashReport::Limit::reason) + " characters.";
    return std::nullopt;
}

void CashReportModel::sendQuestion()
{
    if (!question_ || question_->sending || questionProblem() || !available()) return;
    // Set before open, which emits changed, so listeners already see the prompt locked.
    question_->sending = true;
    question_->message.reset();
    // A read or opening of the checkout under way sends nothing: the prompt stays open to send again.
    if (!open(question_->checkoutID, CashReportService::Voluntary{question_->suspicious, question_->reason}))
        question_->sending = false;
    Q_EMIT changed();
}

}  // namespace tarnel

#include "moc_CashReportModel.cpp"
