/*
 * Turns one server answer into a QuoteDealState, and builds and changes the same kind of state for
 * demo quotes without any request. Reading takes the quote first, because its deal ID is what the
 * deal details are checked against. A missing quote or quote ID, or details of another deal,
 * refuse the whole answer, while other gaps leave empty text, an absent value or false. The demo
 * functions return new states and leave the one they start from unchanged.
 */
#include "core/quotedeal/QuoteDealState.h"

#include "core/common/JSONValue.h"
#include "core/records/RecordEditError.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

// A fixed, fictional folder of the Google Drive web application.
constexpr std::string_view demoDriveFolder = "https://drive.google.com/drive/folders/tarnel-demo-kitchen";

}  // namespace

std::optional<QuoteDealState> QuoteDealState::read(const Json& json)
{
    const Json* quote = JSONValue::objectMember(json, "quote");
    if (quote == nullptr) return std::nullopt;
    // The ID is the one quote field that must be readable; the text fields below fall back to
    // empty text.
    auto quoteID = CRMValue::id(JSONValue::member(*quote, "id"));
    if (!quoteID) return std::nullopt;
    QuoteDealState state;
    state.quoteID = std::move(*quoteID);
    state.quoteNumber = JSONValue::trimmedText(*quote, "number").value_or("");
    state.customerName = JSONValue::trimmedText(*quote, "customerName").value_or("");
    state.status = JSONValue::trimmedText(*quote, "status").value_or("");
    state.dealID = CRMValue::id(JSONValue::member(*quote, "dealId"));

    // A quote without a readable `dealId` also refuses readable deal details, because an ID never
    // equals an absent one. Details that QuoteCRMDeal::read cannot read are passed over, so the
    // state can have a `dealID` and no `deal`.
    if (const Json* dealObject = JSONValue::member(json, "deal")) {
        if (auto deal = QuoteCRMDeal::read(*dealObject)) {
            // Details of another deal than the linked one would show the wrong deal as linked.
            if (deal->id != state.dealID) return std::nullopt;
            // An object with the id alone carries no details.
            if (dealObject->size() != 1) state.deal = std::move(*deal);
        }
    }
    // An element that cannot be read is left out and the rest are kept; a value that is not an
    // array leaves the list empty.
    if (const Json* deals = JSONValue::member(json, "deals"); deals && deals->is_array()) {
        for (const Json& element : *deals) {
            if (auto deal = QuoteCRMDeal::read(element)) state.deals.push_back(std::move(*deal));
        }
    }
    // Without this object `crmConnected` stays false, so changeable() refuses a change.
    if (const Json* crm = JSONValue::objectMember(json, "crm")) {
        state.crmConnected = JSONValue::boolean(*crm, "connected").value_or(false);
        state.crmMessage = JSONValue::trimmedText(*crm, "message").value_or("");
    }
    return state;
}

// The status is compared exactly, and an empty one, as read() leaves it when the answer has none,
// does not block a change.
bool QuoteDealState::changeable() const { return crmConnected && status != "invoiced" && status != "declined"; }

QuoteDealState QuoteDealState::demo(std::string_view quoteID, std::string_view quoteNumber,
                                    std::string_view customerName)
{
    const std::string customer(customerName);
    QuoteCRMDeal kitchen{
        "9100000000000000001", customer + " kitchen",       "Qualification", Decimal(4200), std::nullopt, "D-DEMO-1",
        std::nullopt,          std::string(demoDriveFolder)};
    QuoteCRMDeal laundry{"9100000000000000002",
                         customer + " laundry room",
                         "Proposal",
                         std::nullopt,
                         std::nullopt,
                         "D-DEMO-2",
                         std::nullopt,
                         std::nullopt};
    QuoteDealState state;
    state.quoteID = std::string(quoteID);
    state.quoteNumber = std::string(quoteNumber);
    state.customerName = customer;
    state.status = "draft";
    state.dealID = kitchen.id;
    state.deal = kitchen;
    // The moves come last because `dealID` and `deal` above are copied from `kitchen`.
    state.deals = {std::move(kitchen), std::move(laundry)};
    state.crmConnected = true;
    return state;
}

QuoteDealState QuoteDealState::demoChanged(const std::optional<std::string>& target) const
{
    QuoteDealState changed = *this;
    if (!target) {
        changed.dealID.reset();
        changed.deal.reset();
        return changed;
    }
    // The search runs over this state's own `deals`, so `found` stays valid while `changed` is
    // written. The list itself is kept in the result, even after unlinking, so another deal can be
    // linked later.
    const auto found = std::ranges::find(deals, *target, &QuoteCRMDeal::id);
    if (found == deals.end()) {
        throw RecordEditError::changedElsewhere("Zoho CRM has this deal for another customer’s account, so it wasn’t "
                                                "linked. Choose one of this customer’s deals.");
    }
    changed.dealID = found->id;
    changed.deal = *found;
    return changed;
}

}  // namespace tarnel
