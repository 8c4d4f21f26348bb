/*
 * Runs the item editor from opening an item to saving it. The item is read from the service, or
 * from the shared catalog in demo mode, and becomes the original that the form is compared with
 * and saved against. The session holds the flags and messages, while coroutines bring back answers
 * that are dropped if the editor has moved on by then.
 */
#include "app/models/catalogedit/ItemEditModel.h"

#include "app/models/Blocking.h"
#include "app/models/SharedReads.h"
#include "app/models/StaleGuard.h"
#include "core/catalog/InventoryItem.h"

namespace tarnel {

ItemEditModel::ItemEditModel(std::optional<Service> service, const SharedReads& shared, QObject* parent)
    : QObject(parent), service_(std::move(service)), shared_(shared)
{
}

// Demo mode is taken once here and holds until the next opening. The blank form keeps the previous
// item's text from showing while this one is read.
void ItemEditModel::open(const InventoryItem& item)
{
    session_.open(shared_.isDemo());
    itemID_ = item.id;
    kind_ = catalogItemKind(item.kind);
    label_ = item.sku.empty() ? item.name : item.sku;
    setForm(ItemEditForm());
    load();
    Q_EMIT changed();
}

// Refused while a save runs, so that a new read can't cross it.
void ItemEditModel::reopen()
{
    if (!itemID_ || session_.isSaving) return;
    session_.reopen();
    load();
    Q_EMIT changed();
}

// A running save is not stopped, and its outcome is still announced through `saved`.
void ItemEditModel::close()
{
    session_.close();
    itemID_.reset();
    Q_EMIT changed();
}

// A demo item is shown at once, a real one when its read ends. Nothing is emitted for a mere start
// or a message, so callers emit `changed`.
void ItemEditModel::load()
{
    if (!itemID_) return;
    if (session_.isDemo) {
        std::optional<ItemView> view;
        // The loop runs to the end, so with a repeated ID the last entry wins.
        for (const InventoryItem& item : shared_.catalog())
            if (item.id == *itemID_) view = ItemView::fromItem(item);
        if (view)
            show(*view);
        else
            session_.message = "This demo item can't be edited.";
        return;
    }
    if (!session_.startRead(service_, Service::unavailable)) return;
    readTask_ = ModelTask::start([&](std::stop_token) { return read(*service_, *itemID_, kind_); });
}

QCoro::Task<> ItemEditModel::read(Service service, std::string id, CatalogItemKind kind)
{
    // Made before suspending, so that it can tell whether the editor was closed or reopened
    // meanwhile.
    const StaleGuard<ItemEditModel> guard(this);
    auto reading = outcomeOf(service.load(std::move(id), kind));
    auto answer = co_await reading;
    if (guard.stale()) co_return;
    if (guard->session_.finishRead(blocking::failure(answer), service)) guard->show(blocking::value(answer));
    Q_EMIT guard->changed();
}

void ItemEditModel::show(const ItemView& view)
{
    // The original is set before the form, because `setForm` may emit and its listeners compare
    // the two.
    session_.original = view;
    setForm(ItemEditForm(view));
}

void ItemEditModel::setForm(ItemEditForm form)
{
    // An equal form is no change: it emits nothing and leaves the session's messages as they are.
    if (form == form_) return;
    form_ = std::move(form);
    session_.formChanged();
    Q_EMIT changed();
}

std::string ItemEditModel::title() const
{
    return kind_ == CatalogItemKind::composite ? "Edit composite item" : "Edit item";
}

std::vector<std::string> ItemEditModel::problems() const
{
    if (!session_.original) return {};
    return form_.problems(*session_.original);
}

// True for a change to either the selling or the purchase rate.
bool ItemEditModel::rateChanged() const
{
    return session_.original && (form_.rateChanged(*session_.original) || form_.purchaseRateChanged(*session_.original));
}

bool ItemEditModel::canSave() const
{
    return editable() && session_.idle() && hasChanges() && problems().empty();
}

// Checks again what the button already reflects, since it can be called directly. A form that
// yields no input is not sent.
void ItemEditModel::save()
{
    if (!canSave() || !itemID_ || !session_.original) return;
    auto input = form_.input(*session_.original);
    if (!input) return;
    if (session_.isDemo) {
        const ItemView saved = session_.original->applyingDemo(*input);
        // Shown before the result is set, because a changed form clears the result.
        show(saved);
        session_.result = "Saved in the demo only. Nothing was sent to Zoho.";
        Q_EMIT changed();
        Q_EMIT this->saved(saved);
        return;
    }
    if (!service_) return;
    session_.startSave();
    Q_EMIT changed();
    saveTask_ = ModelTask::start([&](std::stop_token) {
        // The version read with the original goes along, so the save refers to the state the user
        // edited.
        return runSave(*service_, *itemID_, kind_, session_.original->version, std::move(*input));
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
        // Ends the saving state before the answer is shown, so listeners called by `setForm` don't
        // find the form locked.
        guard->session_.isSaving = false;
        guard->show(answered);
        guard->session_.result = "Saved in Zoho Inventory.";
        Q_EMIT guard->changed();
        co_return;
    }
    if (guard.stale()) co_return;
    // The form keeps what was typed; the session decides from the failure what may follow.
    guard->session_.saveFailed(failure, service);
    Q_EMIT guard->changed();
}

}  // namespace tarnel

#include "moc_ItemEditModel.cpp"
