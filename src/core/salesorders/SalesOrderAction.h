#pragma once

#include "core/common/Json.h"
#include "core/salesorders/SalesOrderChoices.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// One thing the staff ask of the server for a paid quote; every one is answered with a fresh view.
struct SalesOrderAction {
    enum class Kind { open, find, check, contact, submit, override };

    static constexpr std::string_view reasonMessage = "Give a reason of 3 to 500 characters.";

    Kind kind = Kind::open;
    std::string estimate;                                 // every kind but find
    std::string number;                                   // find
    std::vector<SalesOrderChoice> choices;                // check
    std::optional<std::vector<std::string>> acknowledged; // check (when given), submit (always)
    std::optional<std::string> version;                   // contact
    SalesOrderContactFix fix;                             // contact
    std::string fingerprint;                              // submit
    std::string checkID;                                  // override
    std::string reason;                                   // override

    friend bool operator==(const SalesOrderAction&, const SalesOrderAction&) = default;

    static SalesOrderAction open(std::string estimateID);
    static SalesOrderAction find(std::string number);
    static SalesOrderAction check(std::string estimateID, std::vector<SalesOrderChoice> choices = {},
                                  std::optional<std::vector<std::string>> acknowledged = {});
    static SalesOrderAction contact(std::string estimateID, std::optional<std::string> version,
                                    SalesOrderContactFix fix);
    static SalesOrderAction submit(std::string estimateID, std::string fingerprint,
                                   std::vector<std::string> acknowledged);
    static SalesOrderAction override(std::string estimateID, std::string checkID, std::string reason);

    // The action's quote; none for find.
    std::optional<std::string> estimateID() const;
    // Whether the server's answer comes from a read: an open, a find, a check that changes nothing.
    bool isRead() const;
    // The validated request body; throws TarnelError with the sentence to show before anything is sent.
    Json body(std::string_view organizationID) const;
};

std::string_view rawValue(SalesOrderAction::Kind kind);

}  // namespace tarnel
