/*
 * Reads, writes and edits the postal address used by sales order checks and contact fixes.
 * Conversion to JSON and the filling in of a picked suggestion are left to CustomerAddressFields,
 * so this code copies the seven parts across and back. Reading enforces the length limit at once,
 * while an edited address is tested separately with fitsLimits().
 */
#include "core/salesorders/SalesOrderAddress.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/customers/CustomerAddressFields.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace tarnel {

namespace {

// The parts are matched by position and all are strings, so a swapped pair would still compile and
// put, say, the city into the state.
CustomerAddressFields fieldsOf(const SalesOrderAddress& address)
{
    return {address.attention, address.address, address.street2, address.city,
            address.state,     address.zip,     address.country};
}

// Skips empty parts so that no separator is left dangling: "TX" with an empty zip gives "TX", not
// "TX ".
std::string joinedParts(const std::vector<std::string>& parts, std::string_view separator)
{
    std::vector<std::string> kept;
    for (const std::string& part : parts)
        if (!part.empty()) kept.push_back(part);
    return text::joined(kept, separator);
}

}  // namespace

std::optional<SalesOrderAddress> SalesOrderAddress::read(const Json* value)
{
    if (value == nullptr || !value->is_object() || value->empty()) return std::nullopt;
    CustomerAddressFields fields;
    for (const std::string_view key : CustomerAddressFields::keys()) {
        auto part = SalesOrderJSON::whole(JSONValue::member(*value, key), partLimit);
        // One unusable part rejects the whole address, so callers never get a half-read one.
        if (!part) return std::nullopt;
        fields.set(key, std::move(*part));
    }
    return SalesOrderAddress{fields.attention, fields.address, fields.street2, fields.city,
                             fields.state,     fields.zip,     fields.country};
}

Json SalesOrderAddress::json() const { return fieldsOf(*this).json(); }

std::string SalesOrderAddress::oneLine() const
{
    // State and zip are joined first because a space, not a comma, separates them. "1 Main St", no
    // second line, "Austin", "TX" and "78701" give "1 Main St, Austin, TX 78701".
    const std::string stateZip = joinedParts({state, zip}, " ");
    const std::string place = joinedParts({city, stateZip}, ", ");
    return joinedParts({address, street2, place}, ", ");
}

bool SalesOrderAddress::fill(const CustomerAddressFields& from, const std::optional<SalesOrderAddress>& loaded,
                             bool unitCleared, bool line2Typed)
{
    CustomerAddressFields copy = fieldsOf(*this);
    std::optional<CustomerAddressFields> before;
    if (loaded) {
        // The loaded address is handed over with attention and country blank, so their loaded
        // values play no part in the fill. With no loaded address, nothing is handed over.
        before = fieldsOf(*loaded);
        before->attention.clear();
        before->country.clear();
    }
    const bool cleared = copy.fill(from, before, unitCleared, line2Typed);
    // Attention is the one part not copied back, which keeps the form's own value whatever the
    // fill did to the copy.
    address = copy.address;
    street2 = copy.street2;
    city = copy.city;
    state = copy.state;
    zip = copy.zip;
    country = copy.country;
    return cleared;
}

bool SalesOrderAddress::fitsLimits() const
{
    // Trims only for measuring and leaves the fields as they are. A part of exactly 200 units
    // passes.
    for (const std::string* part : {&attention, &address, &street2, &city, &state, &zip, &country})
        if (text::utf16Length(text::trimmed(*part)) > partLimit) return false;
    return true;
}

}  // namespace tarnel
