/*
 * Connects the package editor to the session without owning it: blocker asks the session's catalog
 * gate, while load and save go through catalogCall as "package" and reach the catalog-edit
 * endpoints with the client and organization it supplies. Each closure looks at the guarded
 * pointer first, when called.
 */
#include "app/models/session/PackageEditService.h"

#include "app/models/session/RecordCall.h"
#include "core/catalogedit/PlanwrightCatalogEdits.h"

namespace tarnel {

PackageEditService packageEditService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    const auto gone = [] { return std::make_exception_ptr(TarnelError(std::string(PackageEditService::unavailable))); };
    PackageEditService service;
    service.blocker = [self]() -> std::optional<std::string> {
        if (!self) return std::string(PackageEditService::unavailable);
        return self->catalogEditMessage();
    };
    service.load = [self, gone](std::string id) {
        // A gone session becomes a failed task, not a throw from the call itself, so the editor
        // handles it where it awaits.
        if (!self) return failedTask<PackageView>(gone());
        return catalogCall<PackageView>(*self, "package", false,
                                        [id = std::move(id)](PlanwrightClient& client, const std::string& organizationID) {
                                            return PlanwrightCatalogEdits::packageForEditing(client, organizationID, id);
                                        });
    };
    service.save = [self, gone](std::string id, std::optional<std::string> version, PackageInput input) {
        if (!self) return failedTask<PackageView>(gone());
        return catalogCall<PackageView>(
            *self, "package", true,
            [id = std::move(id), version = std::move(version),
             input = std::move(input)](PlanwrightClient& client, const std::string& organizationID) {
                return PlanwrightCatalogEdits::savePackage(client, organizationID, id, version, input);
            });
    };
    return service;
}

}  // namespace tarnel
