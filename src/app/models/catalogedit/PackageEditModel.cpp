/*
 * Runs the package editor: a package is read, shown in a form, edited and saved, either through
 * the service or within the demo. The last view read or saved is the original, and it supplies
 * both the comparison for changes and the version sent with a save. Answers arrive in coroutines,
 * which leave the editor alone if it was closed or reopened while they waited.
 */
#include "app/models/catalogedit/PackageEditModel.h"

#include "app/models/Blocking.h"
#include "app/models/SharedReads.h"
#include "app/models/StaleGuard.h"
#include "core/documents/DocumentRecord.h"

namespace tarnel {

PackageEditModel::PackageEditModel(std::optional<Service> service, const SharedReads& shared, QObject* parent)
    : QObject(parent), service_(std::move(service)), shared_(shared)
{
}

// Other kinds of document are ignored, and an editor that is already open then stays as it was.
void PackageEditModel::open(const DocumentRecord& record)
{
    if (record.kind != DocumentKind::packages) return;
    session_.open(shared_.isDemo());
    packageID_ = record.id;
    number_ = record.number;
    // Blank until the read ends, so the previous package's entries are never shown under the new
    // number.
    setForm(PackageEditForm());
    load();
    Q_EMIT changed();
}

void PackageEditModel::reopen()
{
    // A read started during a save could bring back the package as it was before, so it has to
    // wait.
    if (!packageID_ || session_.isSaving) return;
    session_.reopen();
    load();
    Q_EMIT changed();
}

// Clearing the ID is what makes the editor count as closed. The tasks are left running.
void PackageEditModel::close()
{
    session_.close();
    packageID_.reset();
    Q_EMIT changed();
}

void PackageEditModel::load()
{
    if (!packageID_) return;
    if (session_.isDemo) {
        if (auto view = shared_.demoPackage(*packageID_))
            show(*view);
        else
            session_.message = "This demo package can't be edited.";
        return;
    }
    // `startRead` says whether to go on; without a service the session is given the text for
    // unavailable editing.
    if (!session_.startRead(service_, Service::unavailable)) return;
    readTask_ = ModelTask::start([&](std::stop_token) { return read(*service_, *packageID_); });
}

QCoro::Task<> PackageEditModel::read(Service service, std::string id)
{
    const StaleGuard<PackageEditModel> guard(this);
    auto reading = outcomeOf(service.load(std::move(id)));
    auto answer = co_await reading;
    if (guard.stale()) co_return;
    // The view is shown only if the session accepts the answer. `changed` follows either way, as a
    // failure alters the state too.
    if (guard->session_.finishRead(blocking::failure(answer), service)) guard->show(blocking::value(answer));
    Q_EMIT guard->changed();
}

void PackageEditModel::show(const PackageView& view)
{
    session_.original = view;
    // An answer without a number keeps the one known from the record.
    if (!view.number.empty()) number_ = view.number;
    setForm(PackageEditForm(view));
}

void PackageEditModel::setForm(PackageEditForm form)
{
    // Callers can't rely on a signal from here when the form is equal, and so emit their own.
    if (form == form_) return;
    form_ = std::move(form);
    session_.formChanged();
    Q_EMIT changed();
}

std::vector<std::string> PackageEditModel::problems() const
{
    if (!session_.original) return {};
    return form_.problems(*session_.original);
}

// The problems are worked out last, after the cheaper tests.
bool PackageEditModel::canSave() const
{
    return editable() && session_.idle() && hasChanges() && problems().empty();
}

// The demo applies the input to the original and announces the result at once, without a service.
// Otherwise the session is locked before the call starts.
void PackageEditModel::save()
{
    if (!canSave() || !packageID_ || !session_.original) return;
    PackageInput input = form_.input(*session_.original);
    if (session_.isDemo) {
        const PackageView saved = session_.original->applyingDemo(input);
        show(saved);
        // Set after `show`, which would clear it whenever the form changes.
        session_.result = "Saved in the demo only. Nothing was sent to Zoho.";
        Q_EMIT changed();
        Q_EMIT this->saved(saved);
        return;
    }
    if (!service_) return;
    session_.startSave();
    Q_EMIT changed();
    saveTask_ = ModelTask::start(
        [&](std::stop_token) { return runSave(*service_, *packageID_, session_.original->version, std::move(input)); });
}

QCoro::Task<> PackageEditModel::runSave(Service service, std::string id, std::optional<std::string> version,
                                        PackageInput input)
{
    const StaleGuard<PackageEditModel> guard(this);
    auto saving = outcomeOf(service.save(std::move(id), std::move(version), std::move(input)));
    auto answer = co_await saving;
    // Taken out once, since it decides the branch and is passed on to the session below.
    const std::exception_ptr failure = blocking::failure(answer);
    if (!failure) {
        const PackageView& answered = blocking::value(answer);
        // Also after the editor was closed or reopened: a save that went through reaches the directory.
        if (!guard.gone()) Q_EMIT guard->saved(answered);
        // Past this point the editor's own state changes, which is right only if it still shows
        // the package that was saved.
        if (guard.stale()) co_return;
        guard->session_.isSaving = false;
        guard->show(answered);
        // Last again, so that showing the answer doesn't wipe it.
        guard->session_.result = "Saved in Zoho Inventory.";
        Q_EMIT guard->changed();
        co_return;
    }
    // A failure that arrives after closing or reopening is dropped, unlike a success, which is
    // announced even then.
    if (guard.stale()) co_return;
    guard->session_.saveFailed(failure, service);
    Q_EMIT guard->changed();
}

}  // namespace tarnel

#include "moc_PackageEditModel.cpp"
