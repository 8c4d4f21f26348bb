#include "core/catalogedit/PlanwrightCatalogEdits.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/PlanwrightRecordEndpoints.h"
#include "core/records/RecordEditError.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace tarnel::PlanwrightCatalogEdits {

namespace {

constexpr std::string_view plainRefusal = "The Planwright refused the request.";

bool isCatalogID(std::string_view id) { return !id.empty() && id.size() <= 30 && text::isASCIIDigits(id); }

void catalogIDs(std::string_view organizationID, std::string_view id, std::string_view noun)
{
    if (!isCatalogID(organizationID) || !isCatalogID(id))
        throw TarnelError("Invalid " + std::string(noun) + " or organization ID.");
}

Json catalogLoad(PlanwrightClient& client, std::string_view path, PlanwrightClient::QueryItems query,
                 std::string_view plural, std::string_view noun, std::stop_token stop)
{
    PlanwrightClient::SendOptions options;
    options.query = std::move(query);
    options.timeout = std::chrono::seconds(30);
    try {
        return client.send("GET", path, PlanwrightScope::records, options, stop);
    } catch (...) {
        std::rethrow_exception(catalogError(std::current_exception(), plural, noun));
    }
}

// One PUT, never repeated: every failure counts as one that may have reached the server.
template <class View>
View catalogSave(PlanwrightClient& client, std::string_view path, const Json& body, std::string_view noun,
                 std::string_view plural, const std::function<std::optional<View>(const Json&)>& read,
                 std::stop_token stop)
{
    const std::string unknown = "Tarnel couldn't tell whether the changes were saved. Reopen the " +
                                std::string(noun) + " to see what Zoho has before saving again.";
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.timeout = std::chrono::seconds(60);
    Json answer;
    try {
        answer = client.send("PUT", path, PlanwrightScope::records, options, stop);
    } catch (...) {
        PlanwrightRecordEndpoints::rethrowSentSaveError(
            {unknown, "This " + std::string(noun) +
                          " changed in Zoho since you opened it. Reopen it to see the changes, then make yours again.",
             true},
            [plural, noun](std::exception_ptr failure) { return catalogError(std::move(failure), plural, noun); });
    }
    if (auto view = read(answer)) return std::move(*view);
    throw RecordEditError::uncertain("The Planwright's answer couldn't be read. " + unknown);
}

std::optional<ItemView> answeredItem(const Json& answer, std::string_view id, CatalogItemKind kind)
{
    auto view = ItemView::fromJson(JSONValue::member(answer, "item"));
    if (!view || view->id != id || view->kind != kind) return std::nullopt;
    return view;
}

std::optional<PackageView> answeredPackage(const Json& answer, std::string_view id)
{
    auto view = PackageView::fromJson(JSONValue::member(answer, "package"));
    if (!view || view->id != id) return std::nullopt;
    return view;
}

Json versionJson(const std::optional<std::string>& version) { return version ? Json(*version) : Json(nullptr); }

}  // namespace

std::exception_ptr catalogError(std::exception_ptr failure, std::string_view plural, std::string_view noun)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        if (error.errorCase() == PlanwrightError::Case::notOffered)
            return std::make_exception_ptr(PlanwrightError::notOffered(
                "The Planwright can't edit " + std::string(plural) +
                " for Tarnel yet. Ask your administrator to update the planwright."));
        if (error.errorCase() == PlanwrightError::Case::declined && error.status() == 404 &&
            error.message() == plainRefusal)
            return std::make_exception_ptr(PlanwrightError::declined(
                "The Planwright can't read this " + std::string(noun) + " with your Zoho connection.", error.code(),
                404));
        return failure;
    } catch (...) {
        return failure;
    }
}

ItemView itemForEditing(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                        CatalogItemKind kind, std::stop_token stop)
{
    catalogIDs(organizationID, id, "item");
    const Json answer = catalogLoad(
        client, itemsPath,
        {{"organizationId", std::string(organizationID)}, {"id", std::string(id)}, {"kind", std::string(rawValue(kind))}},
        "items", "item", stop);
    auto view = answeredItem(answer, id, kind);
    if (!view) throw PlanwrightError::unavailable("The Planwright returned an item Tarnel could not read. Try again.");
    return std::move(*view);
}

ItemView saveItem(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                  CatalogItemKind kind, const std::optional<std::string>& version, const ItemInput& input,
                  std::stop_token stop)
{
    catalogIDs(organizationID, id, "item");
    if (const auto problems = input.problems(); !problems.empty()) throw TarnelError(problems.front());
    const Json body{{"organizationId", std::string(organizationID)},
                    {"id", std::string(id)},
                    {"kind", std::string(rawValue(kind))},
                    {"version", versionJson(version)},
                    {"item", input.json()}};
    return catalogSave<ItemView>(
        client, itemsPath, body, "item", "items",
        [id = std::string(id), kind](const Json& answer) { return answeredItem(answer, id, kind); }, stop);
}

PackageView packageForEditing(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                              std::stop_token stop)
{
    catalogIDs(organizationID, id, "package");
    const Json answer =
        catalogLoad(client, packagesPath, {{"organizationId", std::string(organizationID)}, {"id", std::string(id)}},
                    "packages", "package", stop);
    auto view = answeredPackage(answer, id);
    if (!view)
        throw PlanwrightError::unavailable("The Planwright returned a package Tarnel could not read. Try again.");
    return std::move(*view);
}

PackageView savePackage(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                        const std::optional<std::string>& version, const PackageInput& input, std::stop_token stop)
{
    catalogIDs(organizationID, id, "package");
    if (const auto problems = input.problems(); !problems.empty()) throw TarnelError(problems.front());
    const Json body{{"organizationId", std::string(organizationID)},
                    {"id", std::string(id)},
                    {"version", versionJson(version)},
                    {"package", input.json()}};
    return catalogSave<PackageView>(
        client, packagesPath, body, "package", "packages",
        [id = std::string(id)](const Json& answer) { return answeredPackage(answer, id); }, stop);
}

}  // namespace tarnel::PlanwrightCatalogEdits
