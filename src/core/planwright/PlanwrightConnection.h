#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"

#include <string>

namespace tarnel {

// The application's sign-in with the Planwright server: where it lives, its tokens and its grants.
struct PlanwrightConnection {
    std::string baseURL;  // absolute text of the server address
    std::string refreshToken;
    std::string accessToken;
    Date accessExpires;
    bool payments = false;
    bool assistant = false;
    bool designs = false;
    bool salesOrders = false;
    bool zoho = false;
    bool leadloomCapture = false;

    friend bool operator==(const PlanwrightConnection&, const PlanwrightConnection&) = default;
};

// Keyed form: the member names as keys, all ten always written, the expiry as seconds
// since 2001. Reading requires the first five (payments included) with values of their types; a
// missing or null later grant reads as false, and a value of another type fails the read (with a
// nlohmann::json::exception).
void to_json(Json& json, const PlanwrightConnection& connection);
void from_json(const Json& json, PlanwrightConnection& connection);

}  // namespace tarnel
