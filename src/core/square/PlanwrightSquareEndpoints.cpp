/*
 * Sends the Square calls to the Planwright server and turns its answers into typed results. Each
 * public call checks its input, builds a query or a JSON body, sends it through request() and then
 * reads the answer. Writes go through written() instead, which wraps request() and notes whether
 * the request had left, because a failure after that point can't be taken as nothing having
 * happened. An answer that can't be matched to what was asked is raised as an error instead of
 * being passed on. squareOperation is the way to ask later what became of a write sent under a
 * key.
 */
#include "core/square/PlanwrightSquareEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/SquareWriteRefusal.h"
#include "core/square/SquareJSON.h"
#include "core/square/SquareOperations.h"
#include "core/square/SquareSales.h"
#include "core/square/SquareWriteFailure.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace tarnel::PlanwrightSquareEndpoints {

namespace {

constexpr std::string_view prefix = "/api/tarnel/";
constexpr std::string_view unreadableSales = "The Planwright returned Square sales Tarnel could not read. Try again.";
constexpr std::string_view unreadableReview =
    "The Planwright returned a review queue Tarnel could not read. Try again.";
constexpr std::string_view unreadableOperation =
    "The Planwright returned an operation Tarnel could not read. Try again.";
constexpr std::string_view unreadableHealth =
    "The Planwright returned a health status Tarnel could not read. Try again.";
constexpr std::string_view chooseItem = "Choose a review item and what to do with it.";
constexpr std::string_view typeWhy = "Type why, so the next person knows (at least three characters).";
constexpr std::string_view nameBooksRecord =
    "Name the Zoho Books record it is recorded as (a payment, refund, credit note or journal number).";
constexpr std::string_view openDocument = "Open the invoice or quote this sale is for, then claim it from there.";
constexpr std::string_view unreadableKey = "That operation key can't be read.";
constexpr std::string_view operationUnknown = "operation_unknown";

// Ends the call by throwing, so the checks that use it need no return after them.
[[noreturn]] void refuseInput(std::string_view sentence) { throw TarnelError(std::string(sentence)); }

// The one place where calls reach the client. Reads pass null for both `body` and `dispatch`. A
// POST may take 120 seconds, any other method 30.
Json request(PlanwrightClient& client, std::string_view method, std::string_view path,
             PlanwrightClient::QueryItems query, const Json* body, PlanwrightClient::Dispatch* dispatch,
             const Lease& lease, std::stop_token stop)
{
    PlanwrightClient::SendOptions options;
    options.query = std::move(query);
    options.body = body;
    options.timeout = method == "POST" ? std::chrono::seconds(120) : std::chrono::seconds(30);
    options.dispatch = dispatch;
    options.lease = lease;
    return client.send(method, std::string(prefix) + std::string(path), PlanwrightScope::square, options, stop);
}

// A write: every failure of the request is reported as `squareWritten` sorts it.
Json written(PlanwrightClient& client, std::string_view path, const Json& body, const Lease& lease,
             std::stop_token stop)
{
    // Declared outside the try so that the catch can still read `sent`, which squareWritten needs
    // beside the error itself.
    PlanwrightClient::Dispatch dispatch;
    try {
        return request(client, "POST", path, {}, &body, &dispatch, lease, stop);
    } catch (...) {
        std::rethrow_exception(squareWritten(std::current_exception(), dispatch.sent));
    }
}

// Adds the members that describe the operation to a body. One with the same name as a member
// already there replaces it, so this runs after the rest of the body is built.
void merge(Json& body, const std::optional<SquareOperationFields>& operation)
{
    const Json members = SquareOperations::body(operation);
    for (const auto& [key, value] : members.items()) body[key] = value;
}

const char* documentKey(SquareClaimKind kind) { return kind == SquareClaimKind::invoice ? "invoiceId" : "estimateId"; }

std::optional<std::string> cursor(const Json& answer) { return SquareJSON::optional(answer, "next"); }

}  // namespace

void checkOrganization(std::string_view organizationID)
{
    if (!SquareJSON::isBooksID(organizationID)) refuseInput(chooseOrganization);
}

// `before` is sent only when given; without it the query holds just the organization.
SquareSalesPage squareSales(PlanwrightClient& client, std::string_view organizationID,
                            const std::optional<std::string>& before, const Lease& lease, std::stop_token stop)
{
    checkOrganization(organizationID);
    PlanwrightClient::QueryItems query{{"organizationId", std::string(organizationID)}};
    if (before) query.emplace_back("before", *before);
    const Json answer = request(client, "GET", "square-sales", std::move(query), nullptr, nullptr, lease, stop);
    const Json* sales = JSONValue::member(answer, "sales");
    // A missing list is an error and not an empty page, which would read as there being no sales.
    if (sales == nullptr || !sales->is_array()) throw PlanwrightError::unavailable(unreadableSales);
    SquareSalesPage page;
    page.sales.reserve(sales->size());
    // A sale that can't be read is left out and the rest are kept: of 50 elements with 2
    // unreadable, the page holds 48. `next` still comes from the answer, so paging doesn't depend
    // on how many were readable.
    for (const Json& element : *sales)
        if (auto sale = SquareSale::fromJson(&element)) page.sales.push_back(std::move(*sale));
    page.next = cursor(answer);
    return page;
}

// Claims one payment for a customer's invoice or quote. All ids are checked before the body is
// built, so a bad one costs no request. From written() on the server may have recorded the claim,
// which is why an answer that doesn't fit is raised with `unreadableWrite`, a sentence that asks
// for a refresh before another try.
Claimed claimSquareSale(PlanwrightClient& client, std::string_view organizationID, std::string_view paymentID,
                        std::string_view customerID, const SquareReviewRequest::Target& target, const Lease& lease,
                        const std::optional<SquareOperationFields>& operation, std::stop_token stop)
{
    checkOrganization(organizationID);
    if (!SquareJSON::isPaymentID(paymentID) || !SquareJSON::isBooksID(customerID) || !SquareJSON::isBooksID(target.id))
        refuseInput(chooseSale);
    Json body = {{"organizationId", std::string(organizationID)},
                 {"paymentId", std::string(paymentID)},
                 {"customerId", std::string(customerID)}};
    // The target's kind picks the member's name, so a body carries either `invoiceId` or
    // `estimateId`, not both.
    body[documentKey(target.kind)] = target.id;
    merge(body, operation);
    const Json answer = written(client, "square-sales", body, lease, stop);
    auto sale = SquareSale::fromJson(JSONValue::member(answer, "sale"));
    // A sale of another payment would be a claim this client cannot account for.
    if (!sale || sale->paymentID != paymentID) throw PlanwrightError::unavailable(unreadableWrite);
    return Claimed{std::move(*sale), SquareOperations::echo(answer)};
}

SquareReviewPage squareReview(PlanwrightClient& client, std::string_view organizationID, bool resolved,
                              const std::optional<std::string>& before, const Lease& lease, std::stop_token stop)
{
    checkOrganization(organizationID);
    PlanwrightClient::QueryItems query{{"organizationId", std::string(organizationID)}};
    // Sent only when true; a query without it asks for the items not yet resolved.
    if (resolved) query.emplace_back("resolved", "1");
    if (before) query.emplace_back("before", *before);
    const Json answer = request(client, "GET", "square-review", std::move(query), nullptr, nullptr, lease, stop);
    const Json* items = JSONValue::member(answer, "items");
    const Json* can = JSONValue::objectMember(answer, "can");
    // `can` is required as well as the list, because the page's two permissions are read from it.
    // Without it there would be no telling a refusal from a missing answer.
    if (items == nullptr || !items->is_array() || can == nullptr) throw PlanwrightError::unavailable(unreadableReview);
    SquareReviewPage page;
    page.items.reserve(items->size());
    for (const Json& element : *items)
        if (auto item = SquareReviewItem::fromJson(&element)) page.items.push_back(std::move(*item));
    page.next = cursor(answer);
    page.canResolve = SquareJSON::flag(*can, "resolve");
    page.canRecover = SquareJSON::flag(*can, "recover");
    return page;
}

// Sends one review action. The organization, item and reason are checked for every action; the
// switch then checks and adds what the chosen action needs on top. The answer is read against the
// same action and item id, so an answer about something else doesn't pass as this one's result.
Acted actOnSquareReview(PlanwrightClient& client, std::string_view organizationID, const SquareReviewRequest& review,
                        const Lease& lease, const std::optional<SquareOperationFields>& operation,
                        std::stop_token stop)
{
    checkOrganization(organizationID);
    if (!SquareJSON::isItemID(review.id)) refuseInput(chooseItem);
    if (!SquareSales::isReason(review.reason)) refuseInput(typeWhy);
    Json body = {{"organizationId", std::string(organizationID)},
                 {"id", review.id},
                 {"action", std::string(rawValue(review.action))},
                 {"reason", text::trimmed(review.reason)}};
    const std::string record = text::trimmed(review.booksRecord);
    // Counted after trimming and in graphemes, not bytes: " 7 " becomes "7", which is 1 and names
    // no record, while "CN-12" is 5 and does.
    const bool namesRecord = text::graphemeCount(record) >= 2;
    switch (review.action) {
    case SquareReviewAction::alreadyInBooks:
        // With allowMatched the record may be missing or too short. A short one such as "7" is
        // then still sent, and only an empty one is left out.
        if (!namesRecord && !review.allowMatched) refuseInput(nameBooksRecord);
        if (!record.empty()) body["booksRecord"] = record;
        break;
    case SquareReviewAction::settleClaim:
        // No exception for allowMatched here: settling a claim always needs a named record.
        if (!namesRecord) refuseInput(SquareSales::settledRecord);
        body["booksRecord"] = record;
        break;
    case SquareReviewAction::claim:
        // Presence is tested before the ids are looked at, since both optionals are dereferenced
        // further along the same condition and again below it.
        if (!review.customerID || !review.target || !SquareJSON::isBooksID(*review.customerID) ||
            !SquareJSON::isBooksID(review.target->id))
            refuseInput(openDocument);
        body["customerId"] = *review.customerID;
        body[documentKey(review.target->kind)] = review.target->id;
        break;
    case SquareReviewAction::resolve:
        if (review.noSalesOrder) body["noSalesOrder"] = true;
        break;
    // These need nothing beyond the common members. They are listed instead of covered by a
    // default, so a compiler that checks switches over enums can point out an action added later.
    case SquareReviewAction::notDuplicate:
    case SquareReviewAction::finishClaim:
    case SquareReviewAction::undoClaim:
        break;
    }
    merge(body, operation);
    const Json answer = written(client, "square-review", body, lease, stop);
    auto read = SquareReviewAnswer::fromJson(answer, review.action, review.id);
    if (!read) throw PlanwrightError::unavailable(unreadableWrite);
    return Acted{std::move(*read), SquareOperations::echo(answer)};
}

// Asks what became of an earlier write. Some failures of the request are themselves answers here:
// a refusal can say that the outcome is uncertain or that the key is unknown, and a server without
// this path shows that it is unsupported. Other failures are passed on unchanged.
SquareOperationStatus squareOperation(PlanwrightClient& client, std::string_view organizationID, std::string_view key,
                                      const Lease& lease, std::stop_token stop)
{
    using State = SquareOperationStatus::State;
    checkOrganization(organizationID);
    if (!SquareOperations::isKey(key)) refuseInput(unreadableKey);
    const std::string path = "square-sales/operations/" + text::lowercased(key);
    // True only for an echo that is present and carries the key asked for. A status reported for
    // another key, or for none, must not decide what happens to this write.
    const auto echoes = [key](const std::optional<SquareOperationEcho>& echo) {
        return echo && SquareOperations::same(echo->key, key);
    };

    Json answer;
    try {
        answer = request(client, "GET", path, {{"organizationId", std::string(organizationID)}}, nullptr, nullptr,
                         lease, stop);
    } catch (const SquareWriteRefusal& refusal) {
        // Looked at before the code and the status number, so an uncertain operation is reported
        // as such whatever refusal it came with.
        if (refusal.operation() && refusal.operation()->state == "uncertain") {
            if (!echoes(refusal.operation())) throw PlanwrightError::unavailable(unreadableOperation);
            return SquareOperationStatus{State::uncertain, refusal.status(), nullptr};
        }
        // Takes the code, the 404 and a matching echo together. A caller may treat `unknown` as a
        // write that was not recorded, so a bare 404 is not enough for it.
        if (refusal.code() == operationUnknown && refusal.status() == 404) {
            if (!echoes(refusal.operation())) throw PlanwrightError::unavailable(unreadableOperation);
            return SquareOperationStatus{State::unknown, std::nullopt, nullptr};
        }
        throw;
    } catch (const PlanwrightError& error) {
        // This error carries no echo to compare with the key, so it can't be taken as `unknown`.
        // It has to be tested before the next line, where the same code with status 404 would come
        // out as `unsupported`.
        if (error.code() == operationUnknown) throw PlanwrightError::unavailable(unreadableOperation);
        if (error.errorCase() == PlanwrightError::Case::notOffered || error.status() == 404 || error.status() == 405)
            return SquareOperationStatus{State::unsupported, std::nullopt, nullptr};
        throw;
    }

    const Json* operation = JSONValue::objectMember(answer, "operation");
    if (operation == nullptr) throw PlanwrightError::unavailable(unreadableOperation);
    if (!SquareOperations::same(SquareJSON::text(*operation, "key"), key))
        throw PlanwrightError::unavailable(unreadableOperation);
    const auto state = squareOperationStateFromRaw(SquareJSON::text(*operation, "state"));
    // `unknown` and `unsupported` are concluded above from failed requests. A successful answer
    // that names either one contradicts itself and is turned down.
    if (!state || *state == State::unknown || *state == State::unsupported)
        throw PlanwrightError::unavailable(unreadableOperation);
    const Json* result = JSONValue::objectMember(*operation, "result");
    // `result` points into `answer`, which ends with this call, so the status gets a copy of its
    // own. Without a result object the pointer is null.
    return SquareOperationStatus{*state, SquareJSON::whole(*operation, "status"),
                                 result != nullptr ? std::make_shared<const Json>(*result) : nullptr};
}

std::optional<SquareHealth> squareImportHealth(PlanwrightClient& client, std::string_view organizationID,
                                               const Lease& lease, std::stop_token stop)
{
    checkOrganization(organizationID);
    const Json answer = request(client, "GET", "square-health", {{"organizationId", std::string(organizationID)}},
                                nullptr, nullptr, lease, stop);
    // Only an explicit false means that the import is not set up. If `configured` is missing or
    // not a boolean, reading goes on and SquareHealth::fromJson decides, so a malformed answer
    // isn't mistaken for an import that is switched off.
    if (const Json* configured = JSONValue::member(answer, "configured");
        configured != nullptr && configured->is_boolean() && !configured->get<bool>())
        return std::nullopt;
    auto health = SquareHealth::fromJson(answer);
    if (!health) throw PlanwrightError::unavailable(unreadableHealth);
    return health;
}

}  // namespace tarnel::PlanwrightSquareEndpoints
