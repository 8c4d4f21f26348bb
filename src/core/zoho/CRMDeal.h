#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The deal that converting a new customer's lead opens.
struct CRMDealInput {
    std::string name;
    Decimal amount;
    std::string stage = "Qualification";
    std::optional<std::string> pipeline;      // the chosen pipeline's actual value
    std::optional<std::string> currencyCode;  // three letters
    std::optional<std::string> layoutID;      // the deal layout of the chosen pipeline
    std::optional<std::string> campaignID;    // the campaign source; none for None

    static constexpr std::size_t nameLimit = 120;

    // Throws CRMRequestError::rejected with the first rule the deal breaks.
    void validate() const;
    // The deal's closing day as "yyyy-MM-dd" in the time zone (empty: the computer's own): today
    // for a walk-in sale, else one week from today in calendar days.
    static std::string closingDate(bool walkIn, Date now, std::string_view timeZone = {});
    static std::string closingDateOneWeekFromToday(Date now, std::string_view timeZone = {});
    // The body of a lead conversion that opens this deal; throws CRMRequestError::rejected.
    Json conversionPayload(std::string_view closingDate) const;

    friend bool operator==(const CRMDealInput&, const CRMDealInput&) = default;
};

// Keyed form: the member names as keys, "amount" a JSON number; the optional members are written
// only when present.
void to_json(Json& json, const CRMDealInput& deal);
void from_json(const Json& json, CRMDealInput& deal);

}  // namespace tarnel
