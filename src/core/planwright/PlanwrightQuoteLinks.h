#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/planwright/PlanwrightPaymentLink.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// A link for the quote made outside this application's reach, which blocks making another.
struct PlanwrightOtherLink {
    static constexpr const char* unreadableSource = "unreadable";

    std::string source;  // "tarnel", "planwright" or "unreadable"
    std::string ownerName;
    std::string state;
    Decimal amount;
    std::string currency;

    friend bool operator==(const PlanwrightOtherLink&, const PlanwrightOtherLink&) = default;

    static PlanwrightOtherLink read(const Json& json);
    std::string explanation() const;
};

// Everything the Planwright knows about one quote's payment links.
struct PlanwrightQuoteLinks {
    bool configured = false;
    std::vector<PlanwrightPaymentLink> links;
    Decimal asked;
    std::optional<PlanwrightOtherLink> other;

    friend bool operator==(const PlanwrightQuoteLinks&, const PlanwrightQuoteLinks&) = default;
};

// What can be paid on a link now.
struct PlanwrightPayable {
    std::string url;
    Decimal amountDue;
    std::string currency;
    std::string retainerID;
    std::string retainerNumber;
    std::string dueDate;

    friend bool operator==(const PlanwrightPayable&, const PlanwrightPayable&) = default;
};

// What may be asked of the server for one link.
enum class PlanwrightLinkAction { check, cancel, close };

std::string rawValue(PlanwrightLinkAction action);
std::optional<PlanwrightLinkAction> linkActionFromRaw(std::string_view raw);

}  // namespace tarnel
