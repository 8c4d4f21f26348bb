/*
 * Asks the server for one page of sales history and gives back a parsed page or throws.
 * salesHistory() builds the query, offers the client a callback that parses the body directly, and
 * sends failures through historyError() before they reach the caller.
 */
#include "core/history/PlanwrightHistoryEndpoint.h"

#include "core/history/SalesHistory.h"
#include "core/history/SalesHistoryReader.h"
#include "core/planwright/PlanwrightClient.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace tarnel::PlanwrightHistoryEndpoint {

std::exception_ptr historyError(std::exception_ptr error)
{
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr. The pointer must not be
        // null.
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
    std::optional<SalesHistoryPage> read;
    // The callback leaves its result in the local above and reports whether the body could be read
    // as a page.
    options.readAnswer = [&read](std::string& body) {
        read = SalesHistoryReader::page(body);
        return read.has_value();
    };
    Json answer;
    try {
        answer = client.send("GET", path, PlanwrightScope::checkouts, options, stop);
    } catch (...) {
        std::rethrow_exception(historyError(std::current_exception()));
    }
    // Without a page from the callback, the page is made from the JSON that send() returned.
    return read ? std::move(*read) : SalesHistoryReader::pageOf(answer);
}

}  // namespace tarnel::PlanwrightHistoryEndpoint
