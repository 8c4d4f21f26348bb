#include "app/models/catalogedit/ItemEditModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/SharedReads.h"
#include "app/models/StaleGuard.h"
#include "core/catalog/InventoryItem.h"
#include "core/common/Error.h"
#include "core/records/RecordEditError.h"

namespace tarnel {

ItemEditModel::ItemEditModel(std::optional<Service> service, const SharedReads& shared, QObject* parent)
    : QObject(parent), service_(std::move(service)), shared_(shared)
{
}

void ItemEditModel::open(const InventoryItem& item)
{
    generation_ = Generation::fresh();
    itemID_ = item.id;
    kind_ = catalogItemKind(item.kind);
    label_ = item.sku.empty() ? item.name : item.sku;
    isDemo_ = shared_.isDemo();
    original_.reset();
    setForm(ItemEditForm());
    message_.reset();
    needsReopen_ = false;
    blocker_.reset();
    result_.reset();
    isSaving_ = false;
    load();
    Q_EMIT changed();
}

void ItemEditModel::reopen()
{
    if (!itemID_ || isSaving_) return;
    generation_ = Generation::fresh();
    original_.reset();
    message_.reset();
    needsReopen_ = false;
    result_.reset();
    load();
    Q_EMIT changed();
}

void ItemEditModel::close()
{
    generation_ = Generation::fresh();
    itemID_.reset();
    original_.reset();
    isLoading_ = false;
    isSaving_ = false;
    message_.reset();
    needsReopen_ = false;
    blocker_.reset();
    result_.reset();
    Q_EMIT changed();
}

void ItemEditModel::load()
{
    if (!itemID_) return;
    if (isDemo_) {
        std::optional<ItemView> view;
        for (const InventoryItem& item : shared_.catalog())
            if (item.id == *itemID_) view = ItemView::fromItem(item);
        if (view)
            show(*view);
        else
            message_ = "This demo item can't be edited.";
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
    readTask_ = ModelTask::start([&](std::stop_token) { return read(*service_, *itemID_, kind_); });
}

QCoro::Task<> ItemEditModel::read(Service service, std::string id, CatalogItemKind kind)
{
    const StaleGuard<ItemEditModel> guard(this);
    auto reading = outcomeOf(service.load(std::move(id), kind));
    auto answer = co_await reading;
    if (guard.stale()) co_return;
    // Also after a cancelled read, which says nothing: the sheet must not stay loading without Reopen.
    guard->isLoading_ = false;
    if (const std::exception_ptr failure = blocking::failure(answer)) {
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

void ItemEditModel::show(const ItemView& view)
{
    original_ = view;
    setForm(ItemEditForm(view));
}

void ItemEditModel::setForm(ItemEditForm form)
{
    if (form == form_) return;
    form_ = std::move(form);
    result_.reset();
    if (!needsReopen_) message_.reset();
    Q_EMIT changed();
}

std::string ItemEditModel::title() const
{
    return kind_ == CatalogItemKind::composite ? "Edit composite item" : "Edit item";
}

std::vector<std::string> ItemEditModel::problems() const
{
    if (!original_) return {};
    return form_.problems(*original_);
}

bool ItemEditModel::rateChanged() const
{
    return original_ && (form_.rateChanged(*original_) || form_.purchaseRateChanged(*original_));
}

bool ItemEditModel::canSave() const
{
    return editable() && !isLoading_ && !isSaving_ && !needsReopen_ && !blocker_ && hasChanges() && problems().empty();
}

void ItemEditModel::save()
{
    if (!canSave() || !itemID_ || !original_) return;
    auto input = form_.input(*original_);
    if (!input) return;
    if (isDemo_) {
        const ItemView saved = original_->applyingDemo(*input);
        show(saved);
        result_ = "Saved in the demo only. Nothing was sent to Zoho.";
        Q_EMIT changed();
        Q_EMIT this->saved(saved);
        return;
    }
    if (!service_) return;
    isSaving_ = true;
    message_.reset();
    result_.reset();
    Q_EMIT changed();
    saveTask_ = ModelTask::start([&](std::stop_token) {
        return runSave(*service_, *itemID_, kind_, original_->version, std::move(*input));
    });
}

QCoro::Task<> ItemEditModel::runSave(Service service, std::string id, CatalogItemKind kind,
                                     std::optional<std::string> version, ItemInput input)
{
    const StaleGuard<ItemEditModel> guard(this);
    auto saving = outcomeOf(service.save(std::move(id), kind, std::move(version), std::move(input)));
    auto answer = co_await saving;
    const std::exception_ptr failure = blocking::failure(answer);
    if (!failure) {
        const ItemView& answered = blocking::value(answer);
        // Also after the editor was closed or reopened: a save that went through reaches the catalog.
        if (!guard.gone()) Q_EMIT guard->saved(answered);
        if (guard.stale()) co_return;
        guard->isSaving_ = false;
        guard->show(answered);
        guard->result_ = "Saved in Zoho Inventory.";
        Q_EMIT guard->changed();
        co_return;
    }
    if (guard.stale()) co_return;
    guard->isSaving_ = false;
    guard->message_ = Failures::sentence(failure);
    guard->needsReopen_ = RecordEditError::isOne(failure);
    if (auto refused = service.blocker()) {
        guard->blocker_ = std::move(refused);
        if (!guard->needsReopen_) guard->message_.reset();
    }
    Q_EMIT guard->changed();
}

}  // namespace tarnel
