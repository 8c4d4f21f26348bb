// The live read of one item, and of a composite's components.
#include "core/zoho/ZohoClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/planwright/TransportError.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

#include <map>

namespace tarnel {

// Reads one inventory item live from Zoho and, for a composite, refreshes its components as well.
// itemDetail() makes a single request and turns the record into an item; detail() calls it for the
// item itself and then reads each distinct component that tracks inventory. A component that
// cannot be read stays in the list with its stock cleared and an error text, so one failure does
// not lose the others. Cancellation is different: it ends the whole read.
InventoryItem ZohoClient::itemDetail(const InventoryItem& item, std::string_view organizationID,
                                     bool includeComponents, bool background, bool quoteStock,
                                     RequestHandoff* handoff, std::stop_token stop)
{
    // The ID goes into the request path: plain ASCII digits only.
    if (!CRMValue::isID(item.id)) throw TarnelError("Invalid Zoho item ID.");

    RequestOptions options;
    options.background = background;
    options.quoteStock = quoteStock;
    options.handoff = handoff;
    const std::string path = std::string(endpoint(item.kind)) + "/" + item.id;
    Json answer = request(path, std::string(organizationID), {}, ZohoService::inventory, RequestMethod::get(),
                          options, stop);

    const bool composite = item.kind == ItemKind::composite;
    Json record;
    // A composite is accepted in two shapes: nested under "composite_item", or flat with
    // "composite_item_id" at the top level. A regular item must be nested under "item".
    if (const auto found = answer.find(composite ? "composite_item" : "item");
        found != answer.end() && found->is_object()) {
        record = std::move(*found);
    } else if (composite && JSONValue::string(answer, "composite_item_id")) {
        record = std::move(answer);
    } else {
        throw TarnelError("Zoho did not return this item's details.");
    }
    // Removed before parsing, so fromZoho() never sees a component list the caller did not ask
    // for.
    if (!includeComponents) record.erase("mapped_items");

    InventoryItem read = InventoryItem::fromZoho(record, item.kind, clock_.now(), true);
    if (read.id != item.id) throw TarnelError("Zoho returned a different item. This item's details were not replaced.");
    // An empty comboType is filled from the item passed in, unless catalogFields lists comboType;
    // then the empty value stands.
    if (read.comboType.empty() && !(read.catalogFields && read.catalogFields->contains(CatalogFields::comboType))) {
        read.comboType = item.comboType;
    }
    return read;
}

InventoryItem ZohoClient::detail(const InventoryItem& item, std::string_view organizationID, bool withComponents,
                                 bool background, bool quoteStock, const ComponentFunction& component,
                                 std::shared_ptr<RequestHandoff> handoff, std::stop_token stop)
{
    InventoryItem read =
        itemDetail(item, organizationID, withComponents, background, quoteStock, handoff.get(), stop);
    // A regular item, or a composite without a component list, is complete after one request.
    if (read.kind != ItemKind::composite || !read.components) return read;

    const std::string organization(organizationID);
    // Keyed by the component's item ID, so an item that occurs twice is read once.
    std::map<std::string, InventoryItem> readItems;
    // Each ID that is tried ends in exactly one of the two maps. With parts 11, 12 and 11, the
    // third takes the result or the failure of the first without another request.
    std::map<std::string, std::string> failures;

    for (InventoryComponent& part : *read.components) {
        if (stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
        // Such a part keeps what the composite's own record said and costs no request.
        if (part.item.tracksInventory == false) continue;
        const std::string id = part.item.id;

        if (!readItems.contains(id) && !failures.contains(id)) {
            InventoryItem asRegular = part.item;
            // The kind selects the endpoint and the answer's key, so the copy is read as a regular
            // item whatever the part says.
            asRegular.kind = ItemKind::regular;
            try {
                if (component) {
                    // The captures are copies apart from this, so the callable does not depend on
                    // the loop's variables, but it must not outlive the client.
                    const ComponentRead readComponent = [this, asRegular, organization, background, quoteStock,
                                                         stop](std::shared_ptr<RequestHandoff> given) {
                        return itemDetail(asRegular, organization, false, background, quoteStock, given.get(), stop);
                    };
                    readItems.emplace(id, component(part.item, readComponent));
                } else {
                    readItems.emplace(
                        id, itemDetail(asRegular, organization, false, background, quoteStock, nullptr, stop));
                }
            } catch (const TransportError& failure) {
                if (failure.isCancellation()) throw;
                // A failure that arrives after a stop request counts as cancellation, not as this
                // component's error.
                if (stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
                failures.emplace(id, failure.what());
            } catch (const std::exception& failure) {
                if (stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
                failures.emplace(id, failure.what());
            }
        }

        if (const auto fresh = readItems.find(id); fresh != readItems.end()) {
            part.item = fresh->second.keepingCatalogFields(part.item);
            part.stockError.reset();
        } else {
            // Old stock and locations are cleared so that they cannot pass for live figures beside
            // the error.
            part.item.stock = StockValues{};
            part.item.locations.clear();
            part.stockError = failures.at(id);
        }
    }
    return read;
}

}  // namespace tarnel
