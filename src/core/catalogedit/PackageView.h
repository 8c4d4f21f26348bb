#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

struct DocumentRecord;
struct PackageInput;

// One packed line, read-only.
struct PackageLineView {
    std::string lineID;
    std::string sku;
    std::string name;
    std::optional<Decimal> quantity;
    std::string unit;

    friend bool operator==(const PackageLineView&, const PackageLineView&) = default;
};

// The shipment of a shipped package.
struct PackageShipmentView {
    std::string id;
    std::string number;
    std::string date;
    std::string carrier;
    std::string trackingNumber;
    std::string notes;

    friend bool operator==(const PackageShipmentView&, const PackageShipmentView&) = default;
};

// An Inventory package as the Planwright offers it for editing.
struct PackageView {
    std::string id;
    std::string number;
    std::string salesOrderID;
    std::string salesOrderNumber;
    std::string customerName;
    std::string status;
    std::string date;
    std::string notes;
    std::optional<PackageShipmentView> shipment;
    std::vector<PackageLineView> lines;
    std::optional<std::string> updatedAt;
    std::optional<std::string> version;  // goes back unchanged with the save
    bool editable = false;
    std::optional<std::string> blocked;
    bool detailsEditable = true;  // the package's own date and notes

    static constexpr std::string_view deliveredRefusal = "This package was delivered, so it can't be changed.";

    // The server's package object; nothing when it can't be read (`value` may be null).
    static std::optional<PackageView> fromJson(const Json* value);
    // A package of the packages directory as demo mode edits it; nothing for any other kind.
    static std::optional<PackageView> fromDocument(const DocumentRecord& document);

    bool isDelivered() const;
    // What a demo save makes of the view.
    PackageView applyingDemo(const PackageInput& input) const;

    friend bool operator==(const PackageView&, const PackageView&) = default;
};

}  // namespace tarnel
