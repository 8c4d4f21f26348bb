#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The shipment part of a package save.
struct PackageShipmentInput {
    std::string date;
    std::string carrier;
    std::string trackingNumber;
    std::string notes;

    Json json() const;

    friend bool operator==(const PackageShipmentInput&, const PackageShipmentInput&) = default;
};

// What a package save sends.
struct PackageInput {
    std::string date;
    std::string notes;
    std::optional<PackageShipmentInput> shipment;  // JSON null when absent

    static constexpr int notesLimit = 1000;
    static constexpr int carrierLimit = 100;
    static constexpr int trackingLimit = 100;

    Json json() const;
    // Every broken rule's sentence, in order; empty when the input may be sent.
    std::vector<std::string> problems() const;

    friend bool operator==(const PackageInput&, const PackageInput&) = default;
};

}  // namespace tarnel
