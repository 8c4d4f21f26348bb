#include "app/models/records/SalesReturnEditModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/SharedReads.h"
#include "app/models/StaleGuard.h"
#include "core/common/Error.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"
#include "core/records/RecordEditError.h"

namespace tarnel {

namespace {

constexpr std::string_view unavailable = "Editing sales returns isn't available right now.";

}  // namespace

SalesReturnEditModel::SalesReturnEditModel(std::optional<Service> service, const SharedReads& shared, QObject* parent)
    : QObject(parent), service_(std::move(service)), shared_(shared)
{
}

void SalesReturnEditModel::open(const DocumentRecord& document)
{
    if (document.kind != DocumentKind::salesReturns) return;
    generation_ = Generation::fresh();
    returnID_ = document.id;
    number_ = document.number;
    currency_ = document.currency;
    isDemo_ = shared_.isDemo();
    original_.reset();
    form_ = SalesReturnEditForm();
    confirmation_.reset();
    pendingInput_.reset();
    message_.reset();
    needsReopen_ = false;
    blocker_.reset();
    result_.reset();
    isSaving_ = false;
    isLoading_ = false;
    load();
    Q_EMIT changed();
}

void SalesReturnEditModel::reopen()
{
    if (!returnID_ || isSaving_) return;
    generation_ = Generation::fresh();
    original_.reset();
    message_.reset();
    needsReopen_ = false;
    result_.reset();
    load();
    Q_EMIT changed();
}

void SalesReturnEditModel::close()
{
    generation_ = Generation::fresh();
    returnID_.reset();
    original_.reset();
    message_.reset();
    blocker_.reset();
    result_.reset();
    confirmation_.reset();
    pendingInput_.reset();
    isLoading_ = false;
    isSaving_ = false;
    needsReopen_ = false;
    Q_EMIT changed();
}

void SalesReturnEditModel::load()
{
    if (!returnID_) return;
    if (isDemo_) {
        if (auto view = shared_.demoSalesReturn(*returnID_))
            show(*view);
        else
            message_ = "This demo sales return can't be edited.";
        return;
    }
    if (!service_) {
        blocker_ = std::string(unavailable);
        return;
    }
    if (auto refused = service_->blocker()) {
        blocker_ = std::move(refused);
        return;
    }
    isLoading_ = true;
    readTask_ = ModelTask::start([&](std::stop_token) { return read(*service_, *returnID_, currency_); });
}

QCoro::Task<> SalesReturnEditModel::read(Service service, std::string id, std::string currency)
{
    const StaleGuard<SalesReturnEditModel> guard(this);
    auto reading = outcomeOf(service.load(std::move(id), std::move(currency)));
    auto answer = co_await reading;
    if (guard.stale()) co_return;
    guard->isLoading_ = false;
    if (const std::exception_ptr failure = blocking::failure(answer)) {
        // A cancelled read says nothing, but must not leave the sheet loading without Reopen.
        if (kindOf(failure) != ErrorKind::cancelled) {
            guard->message_ = Failures::sentence(failure);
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

void SalesReturnEditModel::show(const SalesReturnEditView& view)
{
    SalesReturnEditView shown = view;
    if (!isDemo_ && service_ && service_->receiptsBlocker()) shown.receiptsAllowed = false;
    if (!shown.number.empty()) number_ = shown.number;
    original_ = std::move(shown);
    SalesReturnEditForm form(*original_);
    // Receipts that can't be corrected get no fields.
    if (!original_->canCorrectReceipts()) form.receipts.clear();
    setForm(std::move(form));
}

void SalesReturnEditModel::setForm(SalesReturnEditForm form)
{
    if (form == form_) return;
    form_ = std::move(form);
    result_.reset();
    confirmation_.reset();
    pendingInput_.reset();
    if (!needsReopen_) message_.reset();
    Q_EMIT changed();
}

std::vector<std::string> SalesReturnEditModel::problems() const
{
    if (!original_) return {};
    return form_.problems(*original_);
}

bool SalesReturnEditModel::canSave() const
{
    return editable() && !isLoading_ && !isSaving_ && !needsReopen_ && !blocker_ && hasChanges() && problems().empty();
}

std::optional<std::string> SalesReturnEditModel::receiptsLocked() const
{
    if (!original_ || !original_->editable || original_->receipts.empty()) return std::nullopt;
    if (original_->receiptsBlocked) return original_->receiptsBlocked;
    if (isDemo_) return std::nullopt;
    if (!original_->receiptsAllowed) return std::string(receiptsSignIn);
    if (service_ && service_->receiptsBlocker()) return std::string(receiptsSignIn);
    return std::nullopt;
}

void SalesReturnEditModel::save()
{
    if (!canSave()) return;
    auto input = form_.input(*original_);
    if (!input) return;
    if (auto confirmation = SalesReturnConfirmation::make(*original_, *input)) {
        confirmation_ = std::move(confirmation);
        pendingInput_ = std::move(input);
        Q_EMIT changed();
        return;
    }
    send(std::move(*input));
}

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
    if (!returnID_ || !original_) return;
    if (isDemo_) {
        const SalesReturnEditView saved = original_->applyingDemo(input);
        show(saved);
        result_ = "Saved in the demo only. Nothing was sent to Zoho Inventory." + savedText(saved);
        Q_EMIT changed();
        Q_EMIT this->saved(saved);
        return;
    }
    if (!service_) return;
    isSaving_ = true;
    message_.reset();
    result_.reset();
    Q_EMIT changed();
    saveTask_ = ModelTask::start([&](std::stop_token) { return runSave(*service_, *original_, std::move(input)); });
}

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
        guard->isSaving_ = false;
        guard->show(answered);
        guard->result_ = "Saved in Zoho Inventory." + savedText(answered);
        Q_EMIT guard->changed();
        co_return;
    }
    // The list reads a return that may have been saved again until Zoho shows it, as after a payment.
    if (!guard.gone() && kindOf(failure) == ErrorKind::uncertain) Q_EMIT guard->outcomeUnknown(view.id);
    if (guard.stale()) co_return;
    guard->isSaving_ = false;
    guard->message_ = Failures::sentence(failure);
    guard->needsReopen_ = RecordEditError::isOne(failure);
    if (auto refused = service.blocker()) {
        guard->blocker_ = std::move(refused);
        if (!guard->needsReopen_) guard->message_.reset();
    }
    if (service.receiptsBlocker() && guard->original_) guard->original_->receiptsAllowed = false;
    Q_EMIT guard->changed();
}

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
