#pragma once

#include "core/common/Json.h"

#include <array>
#include <string_view>
#include <utility>

namespace tarnel {

class JsonMembers;

// Which catalog fields a Zoho item object carried: a flag set stored as its integer.
class CatalogFields {
public:
    enum Flag : int {
        name = 1,
        sku = 2,
        description = 4,
        rate = 8,
        unit = 16,
        comboType = 32,
        tracksInventory = 64,
        status = 128,
    };

    constexpr CatalogFields() = default;
    constexpr explicit CatalogFields(int rawValue) : rawValue_(rawValue) {}
    constexpr CatalogFields(Flag flag) : rawValue_(flag) {}  // NOLINT(google-explicit-constructor)

    static constexpr CatalogFields all() { return CatalogFields(255); }
    // Each flag with its Zoho key, in flag order.
    static const std::array<std::pair<Flag, std::string_view>, 8>& keys();

    // The flags whose key the object has, whatever the value (null included).
    static CatalogFields fromZoho(const Json& object);
    static CatalogFields fromZoho(const JsonMembers& object);

    constexpr int rawValue() const { return rawValue_; }
    constexpr bool contains(Flag flag) const { return (rawValue_ & flag) != 0; }
    constexpr void insert(Flag flag) { rawValue_ |= flag; }

    bool operator==(const CatalogFields&) const = default;

private:
    int rawValue_ = 0;
};

void to_json(Json& json, const CatalogFields& fields);
void from_json(const Json& json, CatalogFields& fields);

}  // namespace tarnel
