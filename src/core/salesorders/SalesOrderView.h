#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/salesorders/SalesOrderCheck.h"
#include "core/salesorders/SalesOrderChoices.h"
#include "core/salesorders/SalesOrderState.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

// The server's check answer for one paid quote, with the rules the screens ask of it.
struct SalesOrderView {
    static constexpr std::size_t maxChecks = 1000;
    static constexpr std::string_view unreadable =
        "The Planwright returned a sales order check Tarnel could not read. Try again.";

    struct Badge {
        std::string text;
        SalesOrderCheck::Level level = SalesOrderCheck::Level::pass;
        friend bool operator==(const Badge&, const Badge&) = default;
    };
    struct Stage {
        std::string title;
        std::optional<SalesOrderCheck::Level> level;
        friend bool operator==(const Stage&, const Stage&) = default;
    };

    std::string organizationID;
    std::string estimateID;
    std::string estimateNumber;
    std::string customerName;
    SalesOrderState state = SalesOrderState::unknown;
    SalesOrderChoices choices;
    std::vector<std::string> acknowledged;
    std::vector<SalesOrderCheck> checks;
    int errors = 0;    // counted from `checks`
    int warnings = 0;  // counted from `checks`
    std::optional<Date> checkedAt;
    std::string fingerprint;
    std::optional<SalesOrderCustomer> customer;
    std::optional<SalesOrderQuote> quote;
    std::vector<std::string> deliveryMethods;
    std::vector<SalesOrderTax> taxes;
    std::optional<std::string> salesOrderID;
    std::optional<std::string> salesOrderNumber;
    std::optional<Date> submittedAt;
    bool canOverride = false;

    friend bool operator==(const SalesOrderView&, const SalesOrderView&) = default;

    // Counts the errors and warnings of the checks.
    void recount();
    // Reads the answer strictly: any unusable part throws PlanwrightError::unavailable(`unreadable`).
    static SalesOrderView read(const Json& json);

    bool isSubmitted() const { return state == SalesOrderState::submitted; }
    // The identity of everything a fix form edits.
    std::string fixFormKey() const;
    bool matchesNumber(std::string_view typed) const;
    // Errors, then warnings, each in order.
    std::vector<SalesOrderCheck> issues() const;
    // Passed checks with a strong note, then with an info note.
    std::vector<SalesOrderCheck> noted() const;
    // Passed checks without a note.
    std::vector<SalesOrderCheck> passed() const;
    // Warnings not acknowledged.
    std::vector<SalesOrderCheck> waiting() const;
    bool isAcknowledged(const SalesOrderCheck& check) const;
    bool offersOverride(const SalesOrderCheck& check) const;
    // Why Submit is not offered; nothing when it is.
    std::optional<std::string> blockedBy() const;
    bool canSubmit() const { return !blockedBy(); }
    Badge badge() const;
    std::vector<Stage> stages() const;
    std::string openTitle() const;
    std::string successTitle() const;
};

}  // namespace tarnel
