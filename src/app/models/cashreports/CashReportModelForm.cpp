/*
 * Drives the intake form of a cash report, from opening and reading it, through edits to its
 * fields and lists, to saving a draft or submitting it. The form is a single optional that the
 * methods share: the reads and saves run as coroutines and come back to it later, so each of them
 * checks the generation counter and the form before touching it. Opening, closing or finishing a
 * form raises that counter, which makes older answers fall away. Amounts stay as typed text in the
 * form and become numbers when a save starts. The methods change the state first and emit
 * `changed` once they are done.
 */
#include "app/models/cashreports/CashReportModel.h"

#include "app/models/StaleGuard.h"
#include "core/cashreports/CashReportIncomplete.h"
#include "core/cashreports/CashReportText.h"
#include "core/cashreports/CashReportWire.h"
#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightError.h"

#include <algorithm>

namespace tarnel {

namespace {

using Guard = StaleGuard<CashReportModel, std::int64_t>;

// The first problem's sentence follows it, as in "Check the highlighted fields: Enter the amount
// in $100 bills, or 0."
constexpr std::string_view checkFields = "Check the highlighted fields: ";

// The server's code of a refusal; empty for any other failure.
std::string codeOf(const std::exception_ptr& failure)
{
    // The failure must not be null, as rethrowing a null pointer is undefined; callers test it
    // first. Whatever is not a PlanwrightError is swallowed, so nothing escapes from here.
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        return error.code();
    } catch (...) {
    }
    return {};
}

// The typed amount without the characters in `dropped`, read as a number.
std::optional<Decimal> typedAmount(std::string_view typed, std::string_view dropped)
{
    // Trimming takes the outer blanks and the erase takes the dropped characters wherever they
    // stand: " $1,200 " with ",$" dropped is read as "1200". Text that is no number gives no
    // value, which the caller turns into a problem.
    std::string text = text::trimmed(typed);
    std::erase_if(text, [&](char c) { return dropped.find(c) != std::string_view::npos; });
    return JSONValue::numberFromText(text);
}

// Drops the marks of the field at `path`, of the fields inside it and of the records holding it.
void unmark(CashReportForm& form, std::string_view path)
{
    // Both collections are cleaned with the same test, so a field the user has just changed loses
    // the server's mark and the local one together.
    std::erase_if(form.missing, [&](const std::string& each) { return CashReport::related(each, path); });
    std::erase_if(form.problems, [&](const auto& each) { return CashReport::related(each.first, path); });
}

}  // namespace

CashReportForm::Paths CashReportForm::marked() const
{
    // A path that is both missing and a problem appears once. The sentences are left out, since
    // this answers which fields to mark and not why.
    Paths out = missing;
    for (const auto& [path, sentence] : problems) out.insert(path);
    return out;
}

// Does nothing unless the checkout has a known report that can be edited and still needs its
// intake. An already open form is replaced without being saved.
void CashReportModel::openIntake(const std::string& checkoutID)
{
    sync();
    if (!available()) return;
    const auto status = statuses_.find(checkoutID);
    if (status == statuses_.end() || !status->second.report) return;
    const CashReport::Summary& report = *status->second.report;
    if (!report.canEdit || !report.needsIntake()) return;
    // Raised before the new form is set, so a read or save still running for the previous form
    // finds itself stale and can't write into this one.
    ++generation_;
    form_ = Form{.reportID = report.id, .checkoutID = checkoutID, .customerName = status->second.customerName, .report = report};
    load();
    Q_EMIT changed();
}

// Starts a read of the open report and marks the form as loading, which blocks edits and saves
// until the answer is in. It emits nothing; callers emit `changed` afterwards.
void CashReportModel::load()
{
    const auto access = service_.access();
    if (!form_ || !access) return;
    form_->loading = true;
    keep(ModelTask::start([&](std::stop_token) { return reading(*access, form_->reportID); }));
}

QCoro::Task<> CashReportModel::reading(ServerAccess access, std::string reportID)
{
    // The guard is made before the first suspension so that it remembers the generation the read
    // started with. The access and the report's ID are held by value, because the form may be gone
    // when the answer comes.
    const Guard guard(this, {}, &CashReportModel::generation);
    auto call = service_.intake(access, reportID);
    auto got = co_await call;
    if (guard.stale()) co_return;
    CashReportModel& model = *guard;
    // The generation alone is not enough: the access may have changed while the call ran, and then
    // the answer belongs to another session.
    if (!model.current(access.key) || !model.form_) co_return;
    Form& form = *model.form_;
    // A copy, because the branch below destroys the form and still needs the ID.
    const std::string checkoutID = form.checkoutID;
    if (const std::exception_ptr failure = blocking::failure(got)) {
        // The report was already submitted, so there is nothing left to fill in: the form closes
        // and the checkout gets a notice instead. Other failures keep the form open with a
        // message.
        if (codeOf(failure) == "submitted") {
            ++model.generation_;
            model.form_.reset();
            // Read first: the read's start clears the checkout's notice.
            model.refresh(checkoutID);
            model.notices_.insert_or_assign(checkoutID, std::string(CashReport::submitted));
        } else {
            model.reportSignedOut(failure, access.client);
            form.loading = false;
            form.message = words(failure);
        }
        Q_EMIT model.changed();
        co_return;
    }
    CashReport::Intake& intake = blocking::value(got);
    const CashReport::Transaction& transaction = intake.details.transaction;
    form.report = intake.report;
    // Zero is shown as an empty field, and `built` reads an empty field back as zero, so an
    // untouched amount survives the round trip.
    form.hundreds = transaction.hundreds == Decimal() ? std::string() : Format::amountText(transaction.hundreds);
    form.hasForeign = transaction.foreign.has_value();
    form.foreignAmount = transaction.foreign ? Format::amountText(transaction.foreign->amount) : std::string();
    form.foreignCountry = transaction.foreign ? transaction.foreign->country : std::string();
    // The typed texts above are filled first, because `transaction` refers into the details that
    // are moved away here.
    form.details = CashReport::forEditing(std::move(intake.details));
    form.payments = std::move(intake.payments);
    form.loading = false;
    // The form now equals what the server holds. Edits made before a reload are replaced, while
    // `message` is left alone so that a notice set before the read stays visible.
    form.dirty = false;
    form.problems.clear();
    model.summary(intake.report, checkoutID);
    Q_EMIT model.changed();
}

// Updates a checkout that is already listed and adds none, so a late answer can't bring back an
// entry that was removed.
void CashReportModel::summary(const CashReport::Summary& report, const std::string& checkoutID)
{
    const auto status = statuses_.find(checkoutID);
    if (status != statuses_.end()) status->second.report = report;
}

// Refused while saving, since the read would overwrite the form that the save is about to update.
void CashReportModel::reload()
{
    if (!form_ || form_->saving) return;
    form_->message.reset();
    load();
    Q_EMIT changed();
}

// `path` must name what `change` touches, because only the marks related to it are dropped.
// Ignored while loading or saving: a read would overwrite the edit, and a save has already taken
// its snapshot.
void CashReportModel::edit(const std::string& path, const std::function<void(Form&)>& change)
{
    if (!form_ || form_->loading || form_->saving) return;
    // Changed in place: the views hear of it once, when all of it is done.
    Form& form = *form_;
    change(form);
    form.dirty = true;
    ++form.edits;
    form.saved.reset();
    form.message.reset();
    unmark(form, path);
    Q_EMIT changed();
}

void CashReportModel::closeIntake()
{
    ++generation_;
    form_.reset();
    Q_EMIT changed();
}

// The shared part of adding to and removing from a list. It doesn't check the form, so callers
// must first make sure that one is open and neither loading nor saving.
void CashReportModel::changeList(const std::function<void(Form&)>& change, std::string_view list, bool removal)
{
    Form& form = *form_;
    change(form);
    if (removal) {
        // The positions in the remaining paths no longer match.
        const std::string within = std::string(list) + ".";
        std::erase_if(form.missing, [&](const std::string& each) { return each.starts_with(within); });
        form.problems.clear();
    }
    form.dirty = true;
    ++form.edits;
    unmark(form, list);
    form.message.reset();
    form.saved.reset();
    Q_EMIT changed();
}

void CashReportModel::addPerson()
{
    if (!form_ || form_->loading || form_->saving) return;
    changeList([](Form& form) { form.details.persons.emplace_back(); }, "persons", false);
}

void CashReportModel::removePerson(std::size_t index)
{
    if (!form_ || form_->loading || form_->saving) return;
    // The last person can't be removed, so a form with one person keeps it. The list of those
    // acted for has no such minimum and may become empty.
    if (form_->details.persons.size() <= 1 || index >= form_->details.persons.size()) return;
    changeList([index](Form& form) { form.details.persons.erase(form.details.persons.begin() + static_cast<long>(index)); },
               "persons", true);
}

void CashReportModel::addOnBehalf(CashReport::PartyKind kind)
{
    if (!form_ || form_->loading || form_->saving) return;
    changeList([kind](Form& form) { form.details.onBehalf.push_back(CashReport::OnBehalf::empty(kind)); }, "onBehalf",
               false);
}

void CashReportModel::removeOnBehalf(std::size_t index)
{
    if (!form_ || form_->loading || form_->saving || index >= form_->details.onBehalf.size()) return;
    changeList(
        [index](Form& form) { form.details.onBehalf.erase(form.details.onBehalf.begin() + static_cast<long>(index)); },
        "onBehalf", true);
}

// Works on a copy of the details, so a failed check leaves the form as typed. An amount that can't
// be read keeps its earlier value in the copy and adds a problem, which stops the save.
CashReportModel::Built CashReportModel::built(const Form& form, Date today)
{
    Built out{form.details, {}};
    CashReport::Transaction& transaction = out.details.transaction;
    CashReport::Problems typed;
    // Empty text, or only commas and dollar signs, counts as zero. "$2,500" gives 2500, and "-5"
    // is refused as negative.
    if (text::trimmed(form.hundreds).find_first_not_of(",$") == std::string::npos) {
        transaction.hundreds = Decimal();
    } else if (const auto hundreds = typedAmount(form.hundreds, ",$"); hundreds && *hundreds >= Decimal()) {
        transaction.hundreds = *hundreds;
    } else {
        typed.emplace("transaction.hundreds", "Enter the amount in $100 bills, or 0.");
    }
    if (!form.hasForeign) {
        transaction.foreign.reset();
    } else if (const auto amount = typedAmount(form.foreignAmount, ","); amount && *amount > Decimal()) {
        transaction.foreign = CashReport::Foreign{*amount, form.foreignCountry};
    } else {
        typed.emplace("transaction.foreign.amount", "Enter the foreign currency amount in U.S. dollars.");
    }
    out.problems = CashReport::problems(out.details, today);
    out.problems.merge(typed);  // the validation's sentence stays where both name a path
    return out;
}

// Checks the form, takes a snapshot of it and starts the save. Without access, or before a report
// has been read, it does nothing. Problems found here stop it before any call is made.
void CashReportModel::persist(bool submitting)
{
    if (!form_ || form_->loading || form_->saving || !form_->report) return;
    const auto access = service_.access();
    if (!access) return;
    Built made = built(*form_, clock_.now());
    Form& form = *form_;
    if (!made.problems.empty()) {
        // The message is built before the problems are moved into the form, because it quotes the
        // first of them.
        form.message = std::string(checkFields) + made.problems.begin()->second;
        form.problems = std::move(made.problems);
        Q_EMIT changed();
        return;
    }
    form.saving = true;
    form.problems.clear();
    form.message.reset();
    form.saved.reset();
    // Only a submission clears the missing marks up front; saving a draft doesn't answer whether
    // they still hold.
    if (submitting) form.missing.clear();
    // The coroutine works from this snapshot, not from the live form. Its last value decides
    // whether a save comes first: a form with no edits needs none, unless its report is still in
    // the `needed` state.
    Persisting snapshot{generation_,
                        form.edits,
                        form.checkoutID,
                        *access,
                        *form.report,
                        std::move(made.details),
                        submitting,
                        form.dirty || form.report->state == CashReport::State::needed};
    Q_EMIT changed();
    keep(ModelTask::start([&](std::stop_token) { return persisting(std::move(snapshot)); }));
}

QCoro::Task<> CashReportModel::persisting(Persisting snapshot)
{
    const Guard guard(this, {}, &CashReportModel::generation);
    // Submitting needs the current version. It starts as the snapshot's and is replaced by the one
    // the save answers with; sending the old one after a save would no longer match the report.
    long long version = snapshot.report.version;
    if (snapshot.saveFirst) {
        auto call = service_.save(snapshot.access, snapshot.report.id, snapshot.report.version, snapshot.details,
                                  clock_.now(), stillCurrent(snapshot.access.key));
        auto got = co_await call;
        // Staleness is tested first, since `takes` runs on the model itself. When it returns
        // false, the failure has been dealt with or the answer no longer matters.
        if (guard.stale() || !guard->takes(blocking::failure(got), snapshot)) co_return;
        CashReportModel& model = *guard;
        const CashReport::Summary& saved = blocking::value(got);
        Form& form = *model.form_;
        // Stored before any submission, so if that fails the form already holds the saved version
        // and a retry builds on it.
        form.report = saved;
        if (form.edits == snapshot.edits) form.dirty = false;
        model.summary(saved, snapshot.checkoutID);
        version = saved.version;
    }
    // A draft ends here. With nothing to save no call was made, and the form still reports the
    // draft as saved.
    if (!snapshot.submitting) {
        if (guard.stale() || !guard->form_) co_return;
        guard->form_->saving = false;
        guard->form_->saved = std::string(draftSaved);
        Q_EMIT guard->changed();
        co_return;
    }
    auto call = service_.submit(snapshot.access, snapshot.report.id, version, stillCurrent(snapshot.access.key));
    auto got = co_await call;
    if (guard.stale() || !guard->takes(blocking::failure(got), snapshot)) co_return;
    CashReportModel& model = *guard;
    model.summary(blocking::value(got), snapshot.checkoutID);
    // The report is sent, so the generation moves on and the form closes before `changed` tells
    // the views. The toast comes last, when the new state is in place.
    ++model.generation_;
    model.form_.reset();
    Q_EMIT model.changed();
    Q_EMIT model.status(std::string(sent), ToastKind::confirmation);
}

// True lets the coroutine go on. False means stop: the access changed, the form was closed, or the
// failure was passed to `persistFailed`.
bool CashReportModel::takes(const std::exception_ptr& failure, const Persisting& snapshot)
{
    if (!current(snapshot.access.key) || !form_) return false;
    if (!failure) return true;
    persistFailed(failure, snapshot);
    return false;
}

// Needs an open form and a failure that is not null, both of which `takes` has checked. Unlocks
// the form first, so that the user can correct it and try again.
void CashReportModel::persistFailed(const std::exception_ptr& failure, const Persisting& snapshot)
{
    Form& form = *form_;
    form.saving = false;
    const std::string code = codeOf(failure);
    // A report refused as incomplete brings the list of missing paths, which replaces the earlier
    // marks. Any other invalid answer falls through to the codes below.
    if (kindOf(failure) == ErrorKind::invalid) {
        try {
            std::rethrow_exception(failure);
        } catch (const CashReportIncomplete& incomplete) {
            form.missing = Form::Paths(incomplete.missing().begin(), incomplete.missing().end());
            form.message = std::string(CashReport::incompleteMessage);
            Q_EMIT changed();
            return;
        } catch (...) {
        }
    }
    if (code == "version_changed") {
        // The message is set before the form is read anew and outlasts that read, so the user
        // learns why the entries were replaced.
        form.message = std::string(CashReport::versionChanged);
        load();
    } else if (code == "submitted") {
        // From here `form` refers to a destroyed object and must not be used. The checkout's ID
        // therefore comes from the snapshot.
        ++generation_;
        form_.reset();
        refresh(snapshot.checkoutID);
        notices_.insert_or_assign(snapshot.checkoutID, std::string(CashReport::submitted));
    } else {
        reportSignedOut(failure, snapshot.access.client);
        form.message = words(failure);
    }
    Q_EMIT changed();
}

}  // namespace tarnel
