#pragma once

#include "core/common/Json.h"
#include "core/salesorders/SalesOrderOverride.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// One check the server ran on a paid quote before making its sales order.
struct SalesOrderCheck {
    enum class Level { error, warning, pass };
    enum class Note { info, strong };
    // The field a user can correct to make the check pass.
    enum class Fix { email, phone, billing, shipping, deliveryMethod, shipmentDate, shippingCharge, tax };

    std::string id;
    Level level = Level::error;
    std::string title;
    std::string summary;
    std::vector<std::string> detail;
    std::optional<Fix> fix;
    std::optional<Note> note;  // passed checks only
    bool overridable = false;
    std::optional<SalesOrderOverride> override;

    friend bool operator==(const SalesOrderCheck&, const SalesOrderCheck&) = default;

    // The note is kept only on a passed check.
    static SalesOrderCheck make(std::string id, Level level, std::string title, std::string summary,
                                std::vector<std::string> detail = {}, std::optional<Fix> fix = {},
                                std::optional<Note> note = {}, bool overridable = false,
                                std::optional<SalesOrderOverride> override = {});
    // Nothing when the id, the detail or the summary cannot be used.
    static std::optional<SalesOrderCheck> read(const Json& json);

    // The fields its fix form offers: e-mail and phone together for the contact check.
    std::vector<Fix> fixes() const;
};

std::string_view rawValue(SalesOrderCheck::Level level);
std::string_view rawValue(SalesOrderCheck::Note note);
std::string_view rawValue(SalesOrderCheck::Fix fix);
std::optional<SalesOrderCheck::Fix> fixFromRaw(std::string_view raw);
// The fixes saved to the Books customer rather than to the order.
bool isContact(SalesOrderCheck::Fix fix);

}  // namespace tarnel
