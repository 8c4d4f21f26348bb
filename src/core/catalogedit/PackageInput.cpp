/*
 * Writes a package save as JSON, with or without its shipment, and lists the sentences for the
 * rules it breaks. The package's own fields are checked first, then the shipment's, if there is
 * one.
 */
#include "core/catalogedit/PackageInput.h"

#include "core/common/Text.h"
#include "core/records/RecordInput.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// The limit itself is allowed: with 100, a text of 100 characters passes and 101 gives a sentence.
void packageTextLimit(std::vector<std::string>& found, std::string_view value, int limit, std::string_view noun)
{
    if (RecordInput::characters(value) > limit)
        found.push_back(std::string(noun) + " can be at most " + std::to_string(limit) + " characters.");
}

void packageOneLine(std::vector<std::string>& found, std::string_view value, std::string_view noun)
{
    if (RecordInput::hasControls(value))
        found.push_back(std::string(noun) + " can't have line breaks or control characters.");
}

}  // namespace

Json PackageShipmentInput::json() const
{
    return Json{{"date", date}, {"carrier", carrier}, {"trackingNumber", trackingNumber}, {"notes", notes}};
}

Json PackageInput::json() const
{
    // The "shipment" key is written even without a shipment, as null; Json(nullptr) gives both
    // branches of the choice the same type.
    return Json{{"date", date}, {"notes", notes}, {"shipment", shipment ? shipment->json() : Json(nullptr)}};
}

std::vector<std::string> PackageInput::problems() const
{
    std::vector<std::string> found;
    // Trimmed for the check because an untouched field keeps the loaded text, surrounding spaces
    // included.
    if (!RecordInput::isDate(text::trimmed(date))) found.emplace_back("Enter the package date as YYYY-MM-DD.");
    packageTextLimit(found, notes, notesLimit, "Package notes");
    // A package without a shipment has no further rules.
    if (!shipment) return found;
    if (!RecordInput::isDate(text::trimmed(shipment->date))) found.emplace_back("Enter the shipment date as YYYY-MM-DD.");
    packageTextLimit(found, shipment->carrier, carrierLimit, "Carrier");
    packageOneLine(found, shipment->carrier, "Carrier");
    packageTextLimit(found, shipment->trackingNumber, trackingLimit, "Tracking number");
    packageOneLine(found, shipment->trackingNumber, "Tracking number");
    // Notes have a length limit but no control check, so they may run over several lines; carrier
    // and tracking number may not.
    packageTextLimit(found, shipment->notes, notesLimit, "Shipment notes");
    return found;
}

}  // namespace tarnel
