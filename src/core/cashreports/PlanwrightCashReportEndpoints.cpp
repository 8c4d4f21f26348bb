/*
 * Each operation packs its identifiers into a query or JSON body, hands it to send, and turns the
 * answer into CashReport types. An answer that lacks a needed member, or names another checkout or
 * report than the one asked about, ends in an exception rather than a result. A failed send passes
 * through refusal, which picks the wording from the HTTP status and the server's code. Reads give
 * no currency check, while writes hand the caller's stillCurrent on to the client. A save or
 * submit also carries the version the caller last saw.
 */
#include "core/cashreports/PlanwrightCashReportEndpoints.h"

#include "core/cashreports/CashReportChecks.h"
#include "core/cashreports/CashReportIncomplete.h"
#include "core/cashreports/CashReportText.h"
#include "core/cashreports/CashReportWire.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace tarnel::PlanwrightCashReportEndpoints {

namespace {

constexpr const char* reportsPath = "/api/tarnel/cash-reports";
constexpr const char* detailsPath = "/api/tarnel/cash-reports/details";
constexpr const char* actionsPath = "/api/tarnel/cash-reports/actions";
constexpr std::chrono::milliseconds readTimeout = std::chrono::seconds(30);
// send picks between the two limits by method: the exact text GET gets 30 seconds, anything else
// 60.
constexpr std::chrono::milliseconds writeTimeout = std::chrono::seconds(60);

// Every operation's one send: a fresh dispatch to see the refused answer, refusals worded.
Json send(PlanwrightClient& client, std::string_view method, std::string_view path,
          PlanwrightClient::QueryItems query, const Json* body, const StillCurrent& stillCurrent,
          std::stop_token stop)
{
    // Declared outside the try so that the handler can still read the refused answer from it.
    PlanwrightDispatch dispatch;
    PlanwrightClient::SendOptions options;
    options.query = std::move(query);
    // Only a pointer is handed over, so the caller's body must outlive the call; the operations
    // keep it in a local.
    options.body = body;
    options.timeout = method == "GET" ? readTimeout : writeTimeout;
    options.dispatch = &dispatch;
    options.stillCurrent = stillCurrent;
    try {
        return client.send(method, path, PlanwrightScope::checkouts, options, stop);
    } catch (...) {
        // The answer is borrowed from dispatch, so the refusal has to be worded before this
        // function unwinds.
        std::rethrow_exception(refusal(std::current_exception(), dispatch.answer()));
    }
}

// The result points into answer, which the caller must keep alive while using it.
const Json& objectMember(const Json& answer, std::string_view key)
{
    const Json* found = JSONValue::objectMember(answer, key);
    if (found == nullptr) throw CashReport::unreadableError();
    return *found;
}

CashReport::Status statusAnswer(const Json& answer, std::string_view checkoutID)
{
    CashReport::Status status = CashReport::statusFromJson(objectMember(answer, "cashReport"));
    // The comparison is exact: the checkout ID the server sends back must match the requested text
    // to the letter.
    if (status.checkoutID != checkoutID) throw PlanwrightError::unavailable(CashReport::otherCheckout);
    return status;
}

CashReport::Summary summaryAnswer(const Json& answer, std::string_view id)
{
    CashReport::Summary summary = CashReport::summaryFromJson(objectMember(answer, "report"));
    if (summary.id != id) throw PlanwrightError::unavailable(CashReport::otherReport);
    return summary;
}

// Lenient on purpose of the caller: no answer or no array gives an empty list, and an entry
// without usable text is skipped instead of hiding the refusal. Order and duplicates are kept.
std::vector<std::string> missingPaths(const Json* answer)
{
    std::vector<std::string> paths;
    const Json* missing = answer == nullptr ? nullptr : JSONValue::member(*answer, "missing");
    if (missing == nullptr || !missing->is_array()) return paths;
    for (const Json& element : *missing) {
        const auto entry = JSONValue::string(&element);
        if (!entry) continue;
        std::string normalized = CashReport::normalizedPath(*entry);
        if (!normalized.empty()) paths.push_back(std::move(normalized));
    }
    return paths;
}

}  // namespace

// Rethrowing is how the pointer's type is found, so failure must not be null. Whatever is not
// reworded goes back as the same pointer, with its type and message intact.
std::exception_ptr refusal(std::exception_ptr failure, const Json* answer)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        using Case = PlanwrightError::Case;
        // Both cases get one sentence, before the answer is looked at, so they need no code from
        // the server.
        if (error.errorCase() == Case::unsupported || error.errorCase() == Case::notOffered)
            return std::make_exception_ptr(PlanwrightError::notOffered(CashReport::notOffered));
        if (error.errorCase() != Case::refused) return failure;
        const std::string code =
            answer == nullptr ? std::string() : JSONValue::trimmedText(*answer, "code").value_or("");
        // Without a code the refusals can't be told apart, so the original error stands.
        if (code.empty()) return failure;
        const int status = error.status();
        auto declined = [&](std::string_view sentence) {
            return std::make_exception_ptr(PlanwrightError::declined(sentence, code, status));
        };
        // Status and code must both match. A 409 with "submitted" matches none of these lines and
        // ends at the last return, with the error's own message but the code and status attached.
        if (status == 403 && code == "submitted") return declined(CashReport::submitted);
        if (status == 409 && code == "version_changed") return declined(CashReport::versionChanged);
        if (status == 409 && code == "not_required") return declined(CashReport::notRequired);
        // This refusal has its own type so that the caller gets the missing paths. The answer
        // can't be null here, since a code was read from it.
        if (status == 422 && code == "incomplete") return std::make_exception_ptr(CashReportIncomplete(missingPaths(answer)));
        return declined(error.message());
    } catch (...) {
        return failure;
    }
}

CashReport::Status cashReportStatus(PlanwrightClient& client, std::string_view organizationID,
                                    std::string_view checkoutID, std::stop_token stop)
{
    const Json answer = send(client, "GET", reportsPath,
                             {{"organizationId", std::string(organizationID)}, {"checkoutId", std::string(checkoutID)}},
                             nullptr, {}, stop);
    return statusAnswer(answer, checkoutID);
}

CashReport::Status openCashReport(PlanwrightClient& client, std::string_view organizationID,
                                  std::string_view checkoutID, const std::optional<Voluntary>& voluntary,
                                  const StillCurrent& stillCurrent, std::stop_token stop)
{
    Json body{{"organizationId", std::string(organizationID)}, {"checkoutId", std::string(checkoutID)}};
    // Without a voluntary report the key is left out of the body altogether, not sent as null.
    if (voluntary)
        body["voluntary"] = Json{{"suspicious", voluntary->suspicious}, {"reason", text::trimmed(voluntary->reason)}};
    const Json answer = send(client, "POST", reportsPath, {}, &body, stillCurrent, stop);
    return statusAnswer(answer, checkoutID);
}

CashReport::Intake cashReportIntake(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                                    std::stop_token stop)
{
    const Json answer = send(client, "GET", detailsPath,
                             {{"organizationId", std::string(organizationID)}, {"id", std::string(id)}}, nullptr, {},
                             stop);
    const Json& report = objectMember(answer, "report");
    const Json* payments = JSONValue::member(answer, "payments");
    // An empty array is a valid answer with no payments; an absent or different member is not.
    if (payments == nullptr || !payments->is_array()) throw CashReport::unreadableError();

    CashReport::Intake intake;
    intake.report = CashReport::summaryFromJson(report);
    // Checked before the payments and details are converted, so nothing of another report gets
    // that far.
    if (intake.report.id != id) throw PlanwrightError::unavailable(CashReport::otherReport);
    intake.payments.reserve(payments->size());
    for (const Json& payment : *payments) {
        // One malformed payment fails the whole intake, because skipping it would show an
        // incomplete list of the cash.
        if (!payment.is_object()) throw CashReport::unreadableError();
        intake.payments.push_back(CashReport::countedFromJson(payment));
    }
    // Unlike the payments, the details are not required here: the lookup's result goes to
    // detailsFromJson as it is, a null pointer included.
    intake.details = CashReport::detailsFromJson(JSONValue::member(answer, "details"));
    return intake;
}

CashReport::Summary saveCashReport(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                                   long long version, const CashReport::Details& details, Date today,
                                   const StillCurrent& stillCurrent, std::stop_token stop)
{
    const Json body{{"organizationId", std::string(organizationID)},
                    {"id", std::string(id)},
                    {"version", version},
                    {"details", CashReport::toJson(details, today)}};
    // The temporary answer lives until this statement ends, and the summary is returned by value,
    // so nothing refers to it afterwards.
    return summaryAnswer(send(client, "PUT", detailsPath, {}, &body, stillCurrent, stop), id);
}

// Sends the version but no details, so edits must go through saveCashReport first, and the version
// to pass is the one its answer carried.
CashReport::Summary submitCashReport(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                                     long long version, const StillCurrent& stillCurrent, std::stop_token stop)
{
    const Json body{{"organizationId", std::string(organizationID)},
                    {"id", std::string(id)},
                    {"version", version},
                    {"action", "submit"}};
    return summaryAnswer(send(client, "POST", actionsPath, {}, &body, stillCurrent, stop), id);
}

}  // namespace tarnel::PlanwrightCashReportEndpoints
