/*
 * Reads and changes the deal linked to a Books quote through one server path, GET to read and PUT
 * to change. Both calls check the IDs first, send, and accept only an answer that names the same
 * quote. They differ in how they fail: a failed read can simply be repeated, while a change that
 * was already sent may have taken effect and is reported as uncertain.
 */
#include "core/quotedeal/PlanwrightQuoteDeal.h"

#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightRecordEndpoints.h"
#include "core/records/RecordEditError.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightQuoteDeal {

namespace {

constexpr const char* dealPath = "/api/tarnel/quote-deal";
constexpr std::string_view unknownOutcome =
    "Tarnel couldn't tell whether the quote's deal changed. Reopen the quote to see what Zoho has before trying "
    "again.";

void checkIDs(std::string_view organizationID, std::string_view quoteID)
{
    PlanwrightRecordEndpoints::recordIDs(PlanwrightRecordKind::quote, organizationID, quoteID);
}

// A missing deal is sent as an explicit null, so the member is present in the body either way.
Json optionalID(const std::optional<std::string>& id) { return id ? Json(*id) : Json(nullptr); }

[[noreturn]] void rethrowMapped(std::exception_ptr error) { std::rethrow_exception(quoteDealError(std::move(error))); }

}  // namespace

// Rethrows the error to sort it by type: notOffered gets wording about quote deals, other
// PlanwrightErrors go through recordError, and anything else comes back unchanged. The pointer
// must hold an exception, as rethrowing a null one is undefined.
std::exception_ptr quoteDealError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PlanwrightError& failure) {
        if (failure.errorCase() == PlanwrightError::Case::notOffered) {
            return std::make_exception_ptr(PlanwrightError::notOffered(
                "The Planwright can't show quote deals for Tarnel yet. Ask your administrator to update the "
                "planwright."));
        }
        return std::make_exception_ptr(PlanwrightRecordEndpoints::recordError(failure, PlanwrightRecordKind::quote));
    } catch (...) {
        return error;
    }
}

QuoteDealState quoteDeal(PlanwrightClient& client, std::string_view organizationID, std::string_view quoteID,
                         std::stop_token stop)
{
    checkIDs(organizationID, quoteID);
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}, {"id", std::string(quoteID)}};
    options.timeout = std::chrono::seconds(30);
    Json answer;
    try {
        answer = client.send("GET", dealPath, PlanwrightScope::records, options, stop);
    } catch (...) {
        rethrowMapped(std::current_exception());
    }
    auto state = QuoteDealState::read(answer);
    // An answer about another quote is treated like an unreadable one.
    if (!state || state->quoteID != quoteID)
        throw PlanwrightError::unavailable("The Planwright returned a quote deal Tarnel could not read. Try again.");
    return std::move(*state);
}

QuoteDealState changeQuoteDeal(PlanwrightClient& client, std::string_view organizationID, std::string_view quoteID,
                               const std::optional<std::string>& dealID,
                               const std::optional<std::string>& expectedDealID, std::stop_token stop)
{
    checkIDs(organizationID, quoteID);
    // Checked before anything is sent, so a bad deal ID can't leave the outcome in doubt.
    if ((dealID && !CRMValue::isID(*dealID)) || (expectedDealID && !CRMValue::isID(*expectedDealID)))
        throw TarnelError("Invalid CRM deal ID.");
    const Json body{{"organizationId", std::string(organizationID)},
                    {"id", std::string(quoteID)},
                    {"dealId", optionalID(dealID)},
                    {"expectedDealId", optionalID(expectedDealID)}};
    // Declared outside the try block because the catch below reads it. The options hold only
    // pointers to it and to body, so both must outlive the send.
    PlanwrightClient::Dispatch dispatch;
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.timeout = std::chrono::seconds(60);
    options.dispatch = &dispatch;
    Json answer;
    try {
        answer = client.send("PUT", dealPath, PlanwrightScope::records, options, stop);
    } catch (...) {
        // If the request never went out, the deal can't have changed through it and the plain
        // error is enough. After that point the messages must allow for a change.
        if (!dispatch.sent) rethrowMapped(std::current_exception());
        PlanwrightRecordEndpoints::rethrowSentSaveError(
            {std::string(unknownOutcome),
             "This quote's deal changed in Zoho since you opened it. Reopen it to see its deal now."},
            quoteDealError);
    }
    const auto state = QuoteDealState::read(answer);
    // Uncertain rather than unavailable, unlike in quoteDeal: the server answered, so the change
    // may have been made.
    if (!state || state->quoteID != quoteID) {
        throw RecordEditError::uncertain("The Planwright's answer couldn't be read. " + std::string(unknownOutcome));
    }
    // Compares optionals, so an unlink succeeds only when the answer has no deal either.
    if (state->dealID != dealID) {
        throw RecordEditError::uncertain("The quote doesn't read back with the deal that was chosen. " +
                                         std::string(unknownOutcome));
    }
    return *state;
}

}  // namespace tarnel::PlanwrightQuoteDeal
