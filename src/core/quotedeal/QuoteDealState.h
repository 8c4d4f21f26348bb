#pragma once

#include "core/common/Json.h"
#include "core/quotedeal/QuoteCRMDeal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// A Books quote's link to a Zoho CRM deal, with the deals of the customer's CRM account that may be
// linked instead: one answer of the Planwright server.
struct QuoteDealState {
    std::string quoteID;
    std::string quoteNumber;
    std::string customerName;
    std::string status;  // the quote's Books status as the server sends it
    std::optional<std::string> dealID;
    std::optional<QuoteCRMDeal> deal;  // absent when the server sent no details
    std::vector<QuoteCRMDeal> deals;
    bool crmConnected = false;
    std::string crmMessage;

    friend bool operator==(const QuoteDealState&, const QuoteDealState&) = default;

    // Nothing for an answer that cannot be read, or whose deal details are of another deal.
    static std::optional<QuoteDealState> read(const Json& json);

    // CRM is reached and the quote is neither invoiced nor declined.
    bool changeable() const;

    // The fictional state of a demo quote: two deals, the first one linked.
    static QuoteDealState demo(std::string_view quoteID, std::string_view quoteNumber, std::string_view customerName);
    // The demo state after linking `target`, or unlinking when none; a deal not among `deals` throws
    // RecordEditError::changedElsewhere.
    QuoteDealState demoChanged(const std::optional<std::string>& target) const;
};

}  // namespace tarnel
