#include "app/models/catalogedit/PackageEditModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/SharedReads.h"
#include "app/models/StaleGuard.h"
#include "core/common/Error.h"
#include "core/documents/DocumentRecord.h"
#include "core/records/RecordEditError.h"

namespace tarnel {

PackageEditModel::PackageEditModel(std::optional<Service> service, const SharedReads& shared, QObject* parent)
    : QObject(parent), service_(std::move(service)), shared_(shared)
{
}

void PackageEditModel::open(const DocumentRecord& record)
{
    if (record.kind != DocumentKind::packages) return;
    generation_ = Generation::fresh();
    packageID_ = record.id;
    number_ = record.number;
    isDemo_ = shared_.isDemo();
    original_.reset();
    setForm(PackageEditForm());
    message_.reset();
    needsReopen_ = false;
    blocker_.reset();
    result_.reset();
    isSaving_ = false;
    load();
    Q_EMIT changed();
}

void PackageEditModel::reopen()
{
    if (!packageID_ || isSaving_) return;
    generation_ = Generation::fresh();
    original_.reset();
    message_.reset();
    needsReopen_ = false;
    result_.reset();
    load();
    Q_EMIT changed();
}

void PackageEditModel::close()
{
    generation_ = Generation::fresh();
    packageID_.reset();
    original_.reset();
    isLoading_ = false;
    isSaving_ = false;
    message_.reset();
    needsReopen_ = false;
    blocker_.reset();
    result_.reset();
    Q_EMIT changed();
}

void PackageEditModel::load()
{
    if (!packageID_) return;
    if (isDemo_) {
        if (auto view = shared_.demoPackage(*packageID_))
            show(*view);
        else
            message_ = "This demo package can't be edited.";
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
    readTask_ = ModelTask::start([&](std::stop_token) { return read(*service_, *packageID_); });
}

QCoro::Task<> PackageEditModel::read(Service service, std::string id)
{
    const StaleGuard<PackageEditModel> guard(this);
    auto reading = outcomeOf(service.load(std::move(id)));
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

void PackageEditModel::show(const PackageView& view)
{
    original_ = view;
    if (!view.number.empty()) number_ = view.number;
    setForm(PackageEditForm(view));
}

void PackageEditModel::setForm(PackageEditForm form)
{
    if (form == form_) return;
    form_ = std::move(form);
    result_.reset();
    if (!needsReopen_) message_.reset();
    Q_EMIT changed();
}

std::vector<std::string> PackageEditModel::problems() const
{
    if (!original_) return {};
    return form_.problems(*original_);
}

bool PackageEditModel::canSave() const
{
    return editable() && !isLoading_ && !isSaving_ && !needsReopen_ && !blocker_ && hasChanges() && problems().empty();
}

void PackageEditModel::save()
{
    if (!canSave() || !packageID_ || !original_) return;
    PackageInput input = form_.input(*original_);
    if (isDemo_) {
        const PackageView saved = original_->applyingDemo(input);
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
    saveTask_ = ModelTask::start(
        [&](std::stop_token) { return runSave(*service_, *packageID_, original_->version, std::move(input)); });
}

QCoro::Task<> PackageEditModel::runSave(Service service, std::string id, std::optional<std::string> version,
                                        PackageInput input)
{
    const StaleGuard<PackageEditModel> guard(this);
    auto saving = outcomeOf(service.save(std::move(id), std::move(version), std::move(input)));
    auto answer = co_await saving;
    const std::exception_ptr failure = blocking::failure(answer);
    if (!failure) {
        const PackageView& answered = blocking::value(answer);
        // Also after the editor was closed or reopened: a save that went through reaches the directory.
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
