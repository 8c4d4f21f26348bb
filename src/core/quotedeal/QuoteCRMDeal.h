#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tarnel {

// One Zoho CRM deal as the Planwright server describes it.
struct QuoteCRMDeal {
    std::string id;
    std::string name;  // never empty once read
    std::string stage;
    std::optional<Decimal> amount;
    std::optional<std::string> closingDate;
    std::optional<std::string> dealIDNumber;
    std::optional<std::string> crmURL;
    std::optional<std::string> driveFolderURL;

    friend bool operator==(const QuoteCRMDeal&, const QuoteCRMDeal&) = default;

    // Nothing unless `json` is an object with a readable `id`; links that fail their rules are left out.
    static std::optional<QuoteCRMDeal> read(const Json& json);

    // The deal ID number and the name joined by " · ", the parts that are there.
    std::string title() const;

    // An http or https address with a host, at most 2000 characters once trimmed; else nothing.
    static std::optional<std::string> webURL(std::string_view text);
    // `url` when it is a page of the Zoho CRM web application: https, a known CRM host, no port and
    // no user; else nothing. Plain http is refused rather than upgraded.
    static std::optional<std::string> crmPage(std::string_view url);
    // `url` with an http scheme turned into https; anything else as it is.
    static std::string secure(std::string_view url);
    // The Zoho CRM web hosts of every region, lower case.
    static const std::set<std::string>& crmHosts();
};

}  // namespace tarnel
