/*
 * Gives the item editor three closures over one guarded session pointer: a blocker that answers at
 * once, and a load and a save that pass through catalogCall to the catalog-edit endpoints. Each
 * tests the pointer when it is called, so the service may be kept after the session has gone.
 */
#include "app/models/session/ItemEditService.h"

#include "app/models/session/RecordCall.h"
#include "core/catalogedit/PlanwrightCatalogEdits.h"

namespace tarnel {

ItemEditService itemEditService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    const auto gone = [] { return std::make_exception_ptr(TarnelError(std::string(ItemEditService::unavailable))); };
    ItemEditService service;
    service.blocker = [self]() -> std::optional<std::string> {
        if (!self) return std::string(ItemEditService::unavailable);
        return self->catalogEditMessage();
    };
    service.load = [self, gone](std::string id, CatalogItemKind kind) {
        // Must come before *self is formed below; the editor meets the refusal by awaiting the
        // task, as with a request that failed.
        if (!self) return failedTask<ItemView>(gone());
        return catalogCall<ItemView>(*self, "item", false,
                                     [id = std::move(id), kind](PlanwrightClient& client, const std::string& organizationID) {
                                         return PlanwrightCatalogEdits::itemForEditing(client, organizationID, id, kind);
                                     });
    };
    service.save = [self, gone](std::string id, CatalogItemKind kind, std::optional<std::string> version,
                                ItemInput input) {
        if (!self) return failedTask<ItemView>(gone());
        // version goes to the endpoint as given, including none; nothing here fills it in from an
        // earlier load.
        return catalogCall<ItemView>(
            *self, "item", true,
            [id = std::move(id), kind, version = std::move(version),
             input = std::move(input)](PlanwrightClient& client, const std::string& organizationID) {
                return PlanwrightCatalogEdits::saveItem(client, organizationID, id, kind, version, input);
            });
    };
    return service;
}

}  // namespace tarnel
