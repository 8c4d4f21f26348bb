/*
 * Loads one sales return, keeps the edited form beside the view it was read from, and turns that
 * form into an input to save. A loaded or saved view passes through show(), which replaces the
 * original and rebuilds the form; later edits come in through setForm(), which drops a waiting
 * confirmation. Saving goes through save(), then confirmSave() if there is something to confirm,
 * and ends in send(), which applies the input locally in demo mode or starts a coroutine. Both
 * coroutines can outlive the session that started them, so they check a guard after each wait
 * before they touch the model.
 */
#include "app/models/records/SalesReturnEditModel.h"

#include "app/models/Blocking.h"
#include "app/models/SharedReads.h"
#include "app/models/StaleGuard.h"
#include "core/common/Error.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"

namespace tarnel {

namespace {

constexpr std::string_view salesReturnsUnavailable = "Editing sales returns isn't available right now.";

}  // namespace

SalesReturnEditModel::SalesReturnEditModel(std::optional<Service> service, const SharedReads& shared, QObject* parent)
    : QObject(parent), service_(std::move(service)), shared_(shared)
{
}

// A document of another kind returns before anything is touched, so a return that is already open
// stays open. Number and currency come from the document, so the title has a number before the
// read answers.
void SalesReturnEditModel::open(const DocumentRecord& document)
{
    if (document.kind != DocumentKind::salesReturns) return;
    session_.open(shared_.isDemo());
    returnID_ = document.id;
    number_ = document.number;
    currency_ = document.currency;
    form_ = SalesReturnEditForm();
    confirmation_.reset();
    pendingInput_.reset();
    load();
    Q_EMIT changed();
}

// Refused during a save, whose answer still has to reach this session. The typed form is replaced
// once a freshly read view is shown.
void SalesReturnEditModel::reopen()
{
    if (!returnID_ || session_.isSaving) return;
    session_.reopen();
    load();
    Q_EMIT changed();
}

void SalesReturnEditModel::close()
{
    session_.close();
    returnID_.reset();
    confirmation_.reset();
    pendingInput_.reset();
    Q_EMIT changed();
}

void SalesReturnEditModel::load()
{
    if (!returnID_) return;
    if (session_.isDemo) {
        if (auto view = shared_.demoSalesReturn(*returnID_))
            show(*view);
        else
            session_.message = "This demo sales return can't be edited.";
        return;
    }
    // Past this check service_ is dereferenced, so it has to stay ahead of the task.
    if (!session_.startRead(service_, salesReturnsUnavailable)) return;
    readTask_ = ModelTask::start([&](std::stop_token) { return read(*service_, *returnID_, currency_); });
}

// The parameters are copies because close() may reset returnID_ while the answer is awaited.
QCoro::Task<> SalesReturnEditModel::read(Service service, std::string id, std::string currency)
{
    const StaleGuard<SalesReturnEditModel> guard(this);
    auto reading = outcomeOf(service.load(std::move(id), std::move(currency)));
    auto answer = co_await reading;
    if (guard.stale()) co_return;
    if (guard->session_.finishRead(blocking::failure(answer), service)) guard->show(blocking::value(answer));
    Q_EMIT guard->changed();
}

// Works on a copy because receiptsAllowed may have to be lowered for a service that reports a
// receipts blocker. The original is stored before the form is built, as the form is made from it.
void SalesReturnEditModel::show(const SalesReturnEditView& view)
{
    SalesReturnEditView shown = view;
    if (!session_.isDemo && service_ && service_->receiptsBlocker()) shown.receiptsAllowed = false;
    if (!shown.number.empty()) number_ = shown.number;
    session_.original = std::move(shown);
    SalesReturnEditForm form(*session_.original);
    // Receipts that can't be corrected get no fields.
    if (!session_.original->canCorrectReceipts()) form.receipts.clear();
    setForm(std::move(form));
}

// An equal form returns early, so writing back the same text neither clears the result nor drops a
// confirmation. A real change drops both, since pendingInput_ was built from the earlier form. The
// message survives while a reopen is needed, because editing does not lift that condition.
void SalesReturnEditModel::setForm(SalesReturnEditForm form)
{
    if (form == form_) return;
    form_ = std::move(form);
    session_.result.reset();
    confirmation_.reset();
    pendingInput_.reset();
    if (!session_.needsReopen) session_.message.reset();
    Q_EMIT changed();
}

std::vector<std::string> SalesReturnEditModel::problems() const
{
    if (!session_.original) return {};
    return form_.problems(*session_.original);
}

bool SalesReturnEditModel::canSave() const
{
    return editable() && session_.idle() && hasChanges() && problems().empty();
}

// The order decides which text wins: a reason carried by the view comes first, even in demo mode;
// a demo return without one is not locked; then comes the sign-in text, which receiptsNeedSignIn()
// recognises by comparing strings.
std::optional<std::string> SalesReturnEditModel::receiptsLocked() const
{
    if (!session_.original || !session_.original->editable || session_.original->receipts.empty()) return std::nullopt;
    if (session_.original->receiptsBlocked) return session_.original->receiptsBlocked;
    if (session_.isDemo) return std::nullopt;
    if (!session_.original->receiptsAllowed) return std::string(receiptsSignIn);
    if (service_ && service_->receiptsBlocker()) return std::string(receiptsSignIn);
    return std::nullopt;
}

// The input is built once and parked in pendingInput_ when a confirmation is due, so what is sent
// later is exactly what was confirmed.
void SalesReturnEditModel::save()
{
    if (!canSave()) return;
    auto input = form_.input(*session_.original);
    if (!input) return;
    if (auto confirmation = SalesReturnConfirmation::make(*session_.original, *input)) {
        confirmation_ = std::move(confirmation);
        pendingInput_ = std::move(input);
        Q_EMIT changed();
        return;
    }
    send(std::move(*input));
}

// canSave() is asked again because the session may have changed since the question was shown. The
// new total is read from confirmation_ before the reset clears it.
void SalesReturnEditModel::confirmSave()
{
    if (!canSave() || !confirmation_ || !pendingInput_) return;
    SalesReturnEditInput input = std::move(*pendingInput_);
    // Receipts alone change no value, so none is confirmed.
    if (confirmation_->amounts) input.confirmedValue = confirmation_->amounts->newTotal;
    confirmation_.reset();
    pendingInput_.reset();
    send(std::move(input));
}

void SalesReturnEditModel::cancelConfirmation()
{
    confirmation_.reset();
    pendingInput_.reset();
    Q_EMIT changed();
}

void SalesReturnEditModel::send(SalesReturnEditInput input)
{
    if (!returnID_ || !session_.original) return;
    if (session_.isDemo) {
        const SalesReturnEditView saved = session_.original->applyingDemo(input);
        // The result is set after show(), because the form change in there would clear it.
        show(saved);
        session_.result = "Saved in the demo only. Nothing was sent to Zoho Inventory." + savedText(saved);
        Q_EMIT changed();
        // The local view hides the signal of the same name, hence this->.
        Q_EMIT this->saved(saved);
        return;
    }
    if (!service_) return;
    session_.startSave();
    Q_EMIT changed();
    saveTask_ = ModelTask::start([&](std::stop_token) { return runSave(*service_, *session_.original, std::move(input)); });
}

// Takes the view by value, so its id is still there for outcomeUnknown after close() has reset
// returnID_.
QCoro::Task<> SalesReturnEditModel::runSave(Service service, SalesReturnEditView view, SalesReturnEditInput input)
{
    const StaleGuard<SalesReturnEditModel> guard(this);
    auto saving = outcomeOf(service.save(view, std::move(input)));
    auto answer = co_await saving;
    const std::exception_ptr failure = blocking::failure(answer);
    if (!failure) {
        const SalesReturnEditView& answered = blocking::value(answer);
        // Also after the editor was closed or reopened: a save that went through reaches the list.
        if (!guard.gone()) Q_EMIT guard->saved(answered);
        if (guard.stale()) co_return;
        guard->session_.isSaving = false;
        guard->show(answered);
        guard->session_.result = "Saved in Zoho Inventory." + savedText(answered);
        Q_EMIT guard->changed();
        co_return;
    }
    // The list reads a return that may have been saved again until Zoho shows it, as after a payment.
    if (!guard.gone() && kindOf(failure) == ErrorKind::uncertain) Q_EMIT guard->outcomeUnknown(view.id);
    if (guard.stale()) co_return;
    guard->session_.saveFailed(failure, service);
    // The original is adjusted in place instead of going through show(), which would rebuild the
    // form and lose what was typed.
    if (service.receiptsBlocker() && guard->session_.original) guard->session_.original->receiptsAllowed = false;
    Q_EMIT guard->changed();
}

// For a view with two receipts labelled A and B the text ends in "receipts A, B."; without
// receipts it ends in "no receipts."
std::string SalesReturnEditModel::savedText(const SalesReturnEditView& view)
{
    std::string text =
        " Returned lines come to " + Format::price(SalesReturnEditView::value(view.lines), view.currency, 2) + " · ";
    if (view.receipts.empty()) return text + "no receipts.";
    std::vector<std::string> labels;
    for (const SalesReturnReceipt& receipt : view.receipts) labels.push_back(receipt.label());
    return text + "receipts " + text::joined(labels, ", ") + ".";
}

}  // namespace tarnel

#include "moc_SalesReturnEditModel.cpp"
