#pragma once

#include "core/common/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// One step the salesperson asks of the server for a paid quote's sales order, in its keyed form.
// The fields the later checks screens fill (choices, a fix) travel as the objects they built.
struct SalesOrderAction {
    enum class Kind { open, find, check, contact, submit, override };

    Kind kind = Kind::open;
    std::string estimateID;   // every action but find
    std::string number;       // find
    std::shared_ptr<const Json> choices;  // check: "deliveryMethod", "shipmentDate", "shippingCharge", "taxId"
    bool acknowledged = false;  // check, submit
    std::string version;      // contact
    std::shared_ptr<const Json> fix;      // contact: "email", "phone", "billing" or "shipping"
    std::string fingerprint;  // submit
    std::string checkID;      // override
    std::string reason;       // override

    static SalesOrderAction open(std::string estimateID);
    static SalesOrderAction find(std::string number);
    static SalesOrderAction check(std::string estimateID, const Json& choices, bool acknowledged);
    static SalesOrderAction contact(std::string estimateID, std::string version, const Json& fix);
    static SalesOrderAction submit(std::string estimateID, std::string fingerprint, bool acknowledged);
    static SalesOrderAction override(std::string estimateID, std::string checkID, std::string reason);

    // The action's quote; none for find.
    std::optional<std::string> quoteID() const;
    // The request body; throws TarnelError before any request when a field is not acceptable.
    Json body(std::string_view organizationID) const;
};

std::string rawValue(SalesOrderAction::Kind kind);

}  // namespace tarnel
