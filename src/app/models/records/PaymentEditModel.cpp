/*
 * Edits one received payment: open and reopen load it from the demo or through the service, show
 * turns the view into a form, the setters change that form, and save or confirmSave passes the
 * input to send. original_ is the payment as last read or saved, form_ what the user typed. Rows,
 * choices, reading and stored input are caches built from these two, so whatever changes either
 * must drop the caches that rest on it. Requests are coroutines that ask a StaleGuard before
 * touching the model, because the editor may be closed or reopened while they wait.
 */
#include "app/models/records/PaymentEditModel.h"

#include "app/models/Blocking.h"
#include "app/models/Directory.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "core/common/Clock.h"
#include "core/common/Format.h"
#include "core/documents/DocumentRecord.h"
#include "core/records/RecordEditError.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace tarnel {

namespace {

// Far enough ahead that every invoice read so far counts as older than a demo save.
const Date distantFuture = Date::fromReferenceSeconds(63113904000.0);

// Rethrows the failure to learn its type. `uncertain` is written only when the answer is true, so
// the caller sets it beforehand.
bool isRecordEditError(const std::exception_ptr& failure, bool& uncertain)
{
    try {
        std::rethrow_exception(failure);
    } catch (const RecordEditError& error) {
        uncertain = error.errorCase() == RecordEditError::Case::uncertain;
        return true;
    } catch (...) {
        return false;
    }
}

// An application of 0 counts too, unlike the test for an amount above 0 in show.
bool appliesTo(const PaymentEditView& view, const std::string& invoiceID)
{
    return std::ranges::any_of(view.applications,
                               [&](const PaymentApplication& application) { return application.invoiceID == invoiceID; });
}

}  // namespace

PaymentEditModel::PaymentEditModel(std::optional<Service> service, Sources& sources, const Clock& clock, QObject* parent)
    : QObject(parent), service_(std::move(service)), sources_(sources), clock_(clock)
{
}

// MARK: opening and reading

void PaymentEditModel::open(const DocumentRecord& payment, const std::optional<DocumentRecord>& adding)
{
    if (payment.kind != DocumentKind::paymentsReceived) return;
    // Answers to requests of the earlier opening become outdated by this, so they cannot fill the
    // editor with another payment.
    generation_ = Generation::fresh();
    // Kept until show, because adding an invoice to the form needs the payment's view, which is
    // not read yet.
    pendingAdd_ = adding ? std::optional(PaymentInvoiceChoice::fromInvoice(*adding)) : std::nullopt;
    paymentID_ = payment.id;
    number_ = payment.number;
    isDemo_ = sources_.isDemo();
    if (!isDemo_) sources_.loadInvoices();
    original_.reset();
    forgetView();
    setForm(PaymentEditForm());
    // setForm returns early when the form was already empty, so the texts are cleared here rather
    // than left to formChanged.
    message_.reset();
    needsReopen_ = false;
    blocker_.reset();
    result_.reset();
    isSaving_ = false;
    load();
    Q_EMIT changed();
}

// Ends in one of three ways: the demo's view is shown at once, a message or blocker is set, or a
// read is started. It sends no changed signal itself; open and reopen do that after it returns.
void PaymentEditModel::load()
{
    if (!paymentID_) return;
    if (isDemo_) {
        if (const auto view = sources_.demoPayment(*paymentID_))
            show(*view);
        else
            message_ = "This demo payment can't be edited.";
        return;
    }
    if (!service_) {
        blocker_ = std::string(Service::unavailable);
        return;
    }
    if (auto refused = service_->blocker()) {
        blocker_ = std::move(refused);
        return;
    }
    isLoading_ = true;
    cancelTask(readTask_);
    // read takes the service and the id by value, since close may reset paymentID_ while the
    // request is under way.
    readTask_ = ModelTask::start([&](std::stop_token) { return read(*service_, *paymentID_); });
}

QCoro::Task<> PaymentEditModel::read(Service service, std::string id)
{
    const StaleGuard<PaymentEditModel> guard(this);
    auto reading = outcomeOf(service.load(std::move(id)));
    auto answer = co_await reading;
    if (guard.stale()) co_return;
    guard->isLoading_ = false;
    if (const std::exception_ptr failure = blocking::failure(answer)) {
        // A stopped read says nothing, but must not leave the editor loading with no way to reopen.
        if (kindOf(failure) != ErrorKind::cancelled) {
            guard->message_ = Failures::sentence(failure);
            // A refusal by the service is shown as the blocker instead of the message, so the same
            // trouble is not told twice.
            if (auto refused = service.blocker()) {
                guard->blocker_ = std::move(refused);
                guard->message_.reset();
            }
        }
        Q_EMIT guard->changed();
        co_return;
    }
    guard->show(blocking::value(answer));
    Q_EMIT guard->changed();
}

// Makes `view` the new baseline after a read or a save and rebuilds the form from it. An invoice
// waiting to be added is settled here: it is left alone if an amount above 0 is applied already,
// noted as impossible if it is not among the choices, and otherwise entered in the form.
void PaymentEditModel::show(const PaymentEditView& view)
{
    original_ = view;
    forgetView();
    // A view without a number keeps the one given by the record that was opened.
    if (!view.number.empty()) number_ = view.number;
    PaymentEditForm next = PaymentEditForm::fromView(view);
    std::optional<std::string> note;
    if (pendingAdd_ && view.editable) {
        const PaymentInvoiceChoice& pending = *pendingAdd_;
        const bool appliedAlready = std::ranges::any_of(view.applications, [&](const PaymentApplication& application) {
            return application.invoiceID == pending.invoiceID && Decimal() < application.applied;
        });
        if (!appliedAlready) {
            // An invoice this payment applies 0 to may still be offered.
            PaymentEditView without = view;
            // Taken out of a copy so that this application does not keep the invoice from being
            // offered; original_ and the form still have it.
            std::erase_if(without.applications,
                          [&](const PaymentApplication& application) { return application.invoiceID == pending.invoiceID; });
            const auto choices = sources_.invoiceChoices(without);
            const auto found = std::ranges::find(choices, pending.invoiceID, &PaymentInvoiceChoice::invoiceID);
            if (found == choices.end()) {
                note = pending.label() +
                       " can't take this payment: it isn't an open invoice of this payment's customer in its currency. "
                       "Nothing was added.";
            } else if (appliesTo(view, pending.invoiceID)) {
                // With 100 applicable and 70 applied, 30 is suggested, or 20 if the invoice owes
                // just 20. With 110 applied the rest is -10, which becomes 0.
                Decimal suggestion = view.applicable() - view.totalApplied();
                if (suggestion.isNegative()) suggestion = Decimal();
                if (found->owed && *found->owed < suggestion) suggestion = *found->owed;
                // The payment already has a row for this invoice, so its text is filled in; adding
                // it would list the invoice twice.
                next.applied[pending.invoiceID] = Format::amountText(suggestion);
            } else {
                next.add(*found, view);
            }
        }
    }
    // Dropped whatever the outcome, so that a later reopen or the view after a save does not try
    // to add it again.
    pendingAdd_.reset();
    setForm(std::move(next));
    // Must follow setForm, whose formChanged clears the message.
    if (note) message_ = std::move(note);
}

void PaymentEditModel::reopen()
{
    // While a save runs its outcome is still awaited, and a new generation would make that answer
    // outdated.
    if (!paymentID_ || isSaving_) return;
    generation_ = Generation::fresh();
    original_.reset();
    forgetView();
    message_.reset();
    needsReopen_ = false;
    result_.reset();
    load();
    Q_EMIT changed();
}

void PaymentEditModel::close()
{
    // The read is cancelled but a running save is not: it goes on to report what it wrote, and the
    // new generation keeps it from changing the closed editor.
    generation_ = Generation::fresh();
    cancelTask(readTask_);
    paymentID_.reset();
    original_.reset();
    forgetView();
    message_.reset();
    blocker_.reset();
    result_.reset();
    confirmation_.reset();
    pendingInput_.reset();
    pendingAdd_.reset();
    isLoading_ = false;
    isSaving_ = false;
    needsReopen_ = false;
    Q_EMIT changed();
}

void PaymentEditModel::watchInvoices(Directory& invoices)
{
    // Drops the earlier watch first, so that watching again does not refresh twice for one change.
    for (auto& connection : invoicesWatch_) disconnect(connection);
    const auto refresh = [this] {
        offered_.reset();
        forgetChoices();
        Q_EMIT changed();
    };
    invoicesWatch_[0] = connect(&invoices, &Directory::stateChanged, this, refresh);
    invoicesWatch_[1] = connect(&invoices, &Directory::resultsChanged, this, refresh);
}

// Drops what was worked out from original_. It belongs with each change of original_; otherwise
// rows or choices of the former view would be served.
void PaymentEditModel::forgetView()
{
    offered_.reset();
    applicationRows_.reset();
    reading_.reset();
    storedInput_.reset();
    forgetChoices();
}

void PaymentEditModel::forgetChoices()
{
    // Goes through the list model because dropping the choices can change its row count, which
    // views must be told of as a reset.
    choiceRows_->reset([this] { choices_.reset(); });
}

// MARK: editing

void PaymentEditModel::setForm(PaymentEditForm form)
{
    // Setting an equal form is no edit, so a success text or a pending confirmation survives it.
    if (form == form_) return;
    // Compared before the new form is moved in, since the result is needed again afterwards.
    const bool sameInvoices = form.added == form_.added;
    if (sameInvoices && applicationRows_ && original_) {
        // Only typed amounts changed: the rows stay, with the new texts where they differ.
        const auto typedIn = [](const PaymentEditForm& in, const std::string& invoiceID) {
            const auto found = in.applied.find(invoiceID);
            return found == in.applied.end() ? std::string_view() : std::string_view(found->second);
        };
        // Rows stand in the order of the stored applications followed by the added invoices. With
        // two stored and one added, the added one is row 2, so the counter must advance for
        // unchanged amounts as well.
        qsizetype row = 0;
        const auto retype = [&](const std::string& invoiceID) {
            const std::string_view now = typedIn(form, invoiceID);
            if (now != typedIn(form_, invoiceID))
                (*applicationRows_)[row].amount = QString::fromUtf8(now.data(), static_cast<qsizetype>(now.size()));
            ++row;
        };
        for (const PaymentApplication& application : original_->applications) retype(application.invoiceID);
        for (const PaymentInvoiceChoice& choice : form.added) retype(choice.invoiceID);
    } else {
        applicationRows_.reset();
    }
    form_ = std::move(form);
    // The choices leave out added invoices but do not depend on typed amounts, so typing keeps the
    // list as it is.
    if (!sameInvoices) forgetChoices();
    formChanged();
}

void PaymentEditModel::formChanged()
{
    reading_.reset();
    // Any edit clears a success text and a pending confirmation; a request to reopen stays.
    result_.reset();
    confirmation_.reset();
    pendingInput_.reset();
    if (!needsReopen_) message_.reset();
    Q_EMIT changed();
}

void PaymentEditModel::setField(const QString& key, const QString& text)
{
    // Works on a copy, so an unknown key leaves the form and its messages untouched.
    PaymentEditForm next = form_;
    const std::string value = text.toStdString();
    if (key == QLatin1String("date"))
        next.date = value;
    else if (key == QLatin1String("reference"))
        next.reference = value;
    else if (key == QLatin1String("notes"))
        next.notes = value;
    else if (key == QLatin1String("mode"))
        next.mode = value;
    else
        return;
    setForm(std::move(next));
}

void PaymentEditModel::setApplied(const QString& invoiceID, const QString& text)
{
    const std::string id = invoiceID.toStdString();
    const auto typed = form_.applied.find(id);
    if (typed != form_.applied.end()) {
        // A key in an amount field: that text changes, in the form and in its rows, and nothing else.
        std::string value = text.toStdString();
        // Repeating the same text must not clear the message or a pending confirmation.
        if (typed->second == value) return;
        typed->second = std::move(value);
        if (applicationRows_)
            for (PaymentApplicationRow& row : *applicationRows_)
                if (row.invoiceID == invoiceID) row.amount = text;
        formChanged();
        return;
    }
    // An invoice without a typed text yet takes the general path, where setForm compares the forms
    // and updates the rows.
    PaymentEditForm next = form_;
    next.applied[invoiceID.toStdString()] = text.toStdString();
    setForm(std::move(next));
}

void PaymentEditModel::addInvoice(const PaymentInvoiceChoice& choice)
{
    if (!editable()) return;
    PaymentEditForm next = form_;
    next.add(choice, *original_);
    setForm(std::move(next));
}

void PaymentEditModel::removeInvoice(const QString& invoiceID)
{
    PaymentEditForm next = form_;
    next.remove(invoiceID.toStdString());
    setForm(std::move(next));
}

// Caches in two steps: offered_ is the source's answer without the invoices the payment already
// applies to, and choices_ is that list without those added in the form. Adding or removing an
// invoice repeats just the second step. The returned reference holds until the choices are next
// forgotten.
const std::vector<PaymentInvoiceChoice>& PaymentEditModel::offeredNow() const
{
    if (choices_) return *choices_;
    if (!original_) return choices_.emplace();
    if (!offered_) {
        std::unordered_set<std::string> applied;
        // Includes applications of 0: these invoices already have a row where an amount can be
        // typed.
        for (const PaymentApplication& application : original_->applications) applied.insert(application.invoiceID);
        auto found = sources_.invoiceChoices(*original_);
        std::erase_if(found, [&applied](const PaymentInvoiceChoice& choice) { return applied.contains(choice.invoiceID); });
        offered_ = std::move(found);
    }
    std::vector<PaymentInvoiceChoice>& kept = choices_.emplace(*offered_);
    std::erase_if(kept, [this](const PaymentInvoiceChoice& choice) {
        return std::ranges::find(form_.added, choice.invoiceID, &PaymentInvoiceChoice::invoiceID) != form_.added.end();
    });
    return kept;
}

std::optional<std::string> PaymentEditModel::choicesNote() const
{
    const InvoicesState state = sources_.invoicesState();
    // Asked first, so a new read is announced even when earlier invoices are loaded.
    if (state.loading) return "Loading invoices…";
    if (state.loaded) {
        if (state.unconfirmed) return "Invoices a payment save changed are read again before they can be added.";
        return std::nullopt;
    }
    return "Tarnel hasn't read invoices yet, so none can be added.";
}

// Reads the form once per change; problems, the change test and save share the result. formChanged
// and forgetView drop it.
const PaymentEditForm::Reading& PaymentEditModel::reading() const
{
    if (!reading_) reading_ = original_ ? form_.read(*original_) : PaymentEditForm::Reading();
    return *reading_;
}

const std::vector<std::string>& PaymentEditModel::checked() const { return reading().problems; }

bool PaymentEditModel::hasChanges() const
{
    if (!original_) return false;
    if (!storedInput_) storedInput_ = PaymentEditForm::storedInput(*original_);
    // Compares parsed input with the stored payment's input, not the form's raw texts.
    return PaymentEditForm::changes(reading(), *storedInput_);
}

QString PaymentEditModel::firstProblem() const
{
    const auto& found = checked();
    return found.empty() ? QString() : QString::fromStdString(found.front());
}

bool PaymentEditModel::canSave() const
{
    return original_ && editable() && !isLoading_ && !isSaving_ && !needsReopen_ && !blocker_ && hasChanges() &&
           checked().empty();
}

// MARK: saving

void PaymentEditModel::save()
{
    // The input is sent directly when appliedChanges finds nothing to confirm. Otherwise it waits
    // beside the confirmation until confirmSave or cancelConfirmation, and any edit in between
    // drops both, so a confirmation cannot cover amounts typed later.
    if (!canSave()) return;
    auto input = reading().input;
    if (!input) return;
    if (auto changes = original_->appliedChanges(*input, form_.addedLabels())) {
        confirmation_ = std::move(changes);
        pendingInput_ = std::move(input);
        Q_EMIT changed();
        return;
    }
    send(std::move(*input));
}

void PaymentEditModel::confirmSave()
{
    // canSave is asked again because a blocker may have appeared while the panel was open.
    if (!canSave() || !confirmation_ || !pendingInput_) return;
    PaymentEditInput input = std::move(*pendingInput_);
    // The confirmed total travels with the input and must be read before the confirmation is
    // reset.
    input.confirmedApplied = confirmation_->newTotal;
    confirmation_.reset();
    pendingInput_.reset();
    send(std::move(input));
}

void PaymentEditModel::cancelConfirmation()
{
    confirmation_.reset();
    pendingInput_.reset();
    Q_EMIT changed();
}

void PaymentEditModel::send(PaymentEditInput input)
{
    if (!paymentID_ || !original_) return;
    if (isDemo_) {
        // Copied because show replaces original_ further down, while the deltas need the state
        // before the save.
        const PaymentEditView before = *original_;
        const PaymentEditView saved = before.applyingDemo(input, form_.addedLabels());
        // `this->` is needed because the local view has the same name as the signal.
        Q_EMIT this->saved(saved);
        Q_EMIT applied(deltas(before, saved), distantFuture);
        // Saved, the payment reads as the demo's book now lays it: what a refund gave back of it
        // is neither applied nor unused.
        const PaymentEditView laid = sources_.demoPayment(saved.id).value_or(saved);
        show(laid);
        // Set after show, since a changed form clears the result text.
        result_ = std::string(demoSaved) + savedAmounts(laid);
        Q_EMIT changed();
        return;
    }
    if (!service_) return;
    // Set before the task starts, so canSave refuses a second save while this one is under way.
    isSaving_ = true;
    message_.reset();
    result_.reset();
    Q_EMIT changed();
    // Takes the payment as it was and the time before the request. The editor may hold something
    // else when the answer comes, and the deltas must still be measured against what was sent.
    Sent sent{*paymentID_, *original_, std::move(input), clock_.now()};
    saves_.keep(ModelTask::start([&](std::stop_token) { return runSave(*service_, std::move(sent)); }));
}

QCoro::Task<> PaymentEditModel::runSave(Service service, Sent sent)
{
    const StaleGuard<PaymentEditModel> guard(this);
    auto saving = outcomeOf(service.save(sent.paymentID, sent.original.version, sent.original.amount, sent.input));
    auto answer = co_await saving;
    // Two tests are used here: gone means the model no longer exists and nothing may be touched,
    // while outdated means it exists but has moved on to another opening.
    if (guard.gone()) co_return;
    if (const std::exception_ptr failure = blocking::failure(answer)) {
        if (guard.outdated()) co_return;
        bool uncertain = false;
        guard->isSaving_ = false;
        guard->message_ = Failures::sentence(failure);
        // A record edit error requires reopening before another save; after other failures the
        // form can be sent again unless a blocker is set.
        guard->needsReopen_ = isRecordEditError(failure, uncertain);
        if (uncertain) {
            // When it is unknown whether the write took effect, the invoices applied before and
            // those in the input may both have changed. The set names an invoice found in both
            // once.
            std::set<std::string> touched;
            for (const PaymentApplication& application : sent.original.applications) touched.insert(application.invoiceID);
            for (const auto& application : sent.input.applications) touched.insert(application.invoiceID);
            Q_EMIT guard->uncertain(sent.paymentID, std::vector<std::string>(touched.begin(), touched.end()));
            // A receiver of the signal may have destroyed the model, so the guard is asked again
            // before the next access.
            if (guard.gone()) co_return;
        }
        if (auto refused = service.blocker()) {
            guard->blocker_ = std::move(refused);
            // When reopening is needed the message stays beside the blocker, as it explains why.
            if (!guard->needsReopen_) guard->message_.reset();
        }
        Q_EMIT guard->changed();
        co_return;
    }
    const PaymentEditView& saved = blocking::value(answer);
    // The Documents pane learns of every write, the invoices' balances included, even when the
    // editor was closed or reopened meanwhile.
    Q_EMIT guard->saved(saved);
    if (guard.gone()) co_return;
    Q_EMIT guard->applied(deltas(sent.original, saved), sent.since);
    if (guard.outdated()) co_return;
    guard->isSaving_ = false;
    guard->show(saved);
    // Follows show for the same reason as in the demo path: taking in the new form clears the
    // result.
    guard->result_ = "Saved in Zoho Books." + guard->savedAmounts(saved);
    Q_EMIT guard->changed();
}

// Gives the change in applied amount by invoice. From A 50, B 20 to A 30, C 40 the result is A
// -20, B -20, C +40; an invoice whose amount stays the same comes to zero and is left out. Adding
// up also handles an invoice listed more than once.
std::map<std::string, Decimal> PaymentEditModel::deltas(const PaymentEditView& before, const PaymentEditView& after)
{
    std::map<std::string, Decimal> changes;
    for (const PaymentApplication& application : after.applications) changes[application.invoiceID] += application.applied;
    for (const PaymentApplication& application : before.applications) changes[application.invoiceID] -= application.applied;
    std::erase_if(changes, [](const auto& entry) { return entry.second.isZero(); });
    return changes;
}

std::string PaymentEditModel::savedAmounts(const PaymentEditView& view) const
{
    // A missing unused amount is said to be missing, so that it is not taken for zero.
    const std::string unused =
        view.unusedAmount ? Format::price(view.unusedAmount, view.currency, 2) : std::string("not given");
    return " Amount " + Format::price(view.amount, view.currency, 2) + " · applied " +
           Format::price(view.totalApplied(), view.currency, 2) + " · unused " + unused + ".";
}

}  // namespace tarnel

#include "moc_PaymentEditModel.cpp"
