#include "core/history/PlanwrightHistoryEndpoint.h"

#include "core/common/JSONValue.h"
#include "core/history/SalesHistory.h"
#include "core/planwright/PlanwrightClient.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace tarnel::PlanwrightHistoryEndpoint {

std::exception_ptr historyError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PlanwrightError& failure) {
        if (failure.errorCase() == PlanwrightError::Case::unsupported ||
            failure.errorCase() == PlanwrightError::Case::notOffered)
            return std::make_exception_ptr(PlanwrightError::notOffered(SalesHistory::notAvailable));
    } catch (...) {
    }
    return error;
}

SalesHistoryPage salesHistory(PlanwrightClient& client, std::string_view organizationID,
                              const SalesHistoryFilter& filter, std::optional<std::int64_t> before,
                              std::string_view timeZone, std::stop_token stop)
{
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}};
    for (auto& item : filter.queryItems(timeZone)) options.query.push_back(std::move(item));
    if (before) options.query.emplace_back("before", std::to_string(*before));
    options.timeout = std::chrono::seconds(30);
    Json answer;
    try {
        answer = client.send("GET", path, PlanwrightScope::checkouts, options, stop);
    } catch (...) {
        std::rethrow_exception(historyError(std::current_exception()));
    }
    if (!answer.is_object() || answer.empty()) throw SalesHistory::unreadable();
    const Json* entries = JSONValue::objectList(answer, "entries");
    if (entries == nullptr) throw SalesHistory::unreadable();

    SalesHistoryPage page;
    if (const auto next = JSONValue::number(answer, "next"))
        if (const auto whole = next->truncatedInt64()) page.next = *whole;
    page.checkouts = JSONValue::boolean(answer, "checkouts").value_or(false);
    page.refunds = JSONValue::boolean(answer, "refunds").value_or(false);
    page.entries.reserve(entries->size());
    for (const Json& element : *entries) page.entries.push_back(SalesHistoryEntry::fromJson(element));
    return page;
}

}  // namespace tarnel::PlanwrightHistoryEndpoint
