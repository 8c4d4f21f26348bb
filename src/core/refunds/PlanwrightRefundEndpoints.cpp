/*
 * Sends refund plans, starts, listings and actions to the Planwright server and turns its JSON
 * answers into refund types. Plans and listings go through `read`, while starts and actions go
 * through `written` with a dispatch that keeps a refused answer for the error handling to inspect.
 * An answer about another refund or invoice is thrown as an unavailable error and not returned.
 * Cash hand-backs differ in one way: certain conflicts come back as results that the caller can
 * show.
 */
#include "core/refunds/PlanwrightRefundEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <iterator>
#include <set>
#include <vector>

namespace tarnel::PlanwrightRefundEndpoints {

namespace {

constexpr const char* refundsPath = "/api/tarnel/refunds";
constexpr const char* planPath = "/api/tarnel/refunds/plan";
constexpr const char* actionsPath = "/api/tarnel/refunds/actions";
constexpr std::chrono::milliseconds readTimeout = std::chrono::seconds(30);
constexpr std::chrono::milliseconds writeTimeout = std::chrono::seconds(90);

constexpr std::string_view otherStart = "The Planwright answered with another refund. Try again.";
constexpr std::string_view otherRefund = "The Planwright answered about another refund. Try again.";
constexpr std::string_view pagesUnending =
    "The Planwright's list of refunds didn't come to an end, so it couldn't be read. Try again.";
// Far more pages than a shop's refunds fill; past it the cursor is taken to go round.
constexpr std::size_t everyRefundPages = 10'000;

// A read, with every PlanwrightError reported as `refundError` makes it.
Json read(PlanwrightClient& client, std::string_view method, std::string_view path,
          const PlanwrightClient::SendOptions& options, std::stop_token stop)
{
    try {
        return client.send(method, path, PlanwrightScope::refunds, options, stop);
    } catch (const PlanwrightError& error) {
        throw refundError(error);
    }
}

// A write sent once under a fresh dispatch; its refusals are worded by `refundRefusal`.
Json written(PlanwrightClient& client, const Json& body, const StillCurrent& stillCurrent, PlanwrightDispatch& dispatch,
             std::stop_token stop, const char* path = actionsPath)
{
    // The dispatch belongs to the caller because it is needed after `send` throws: `answerCode`
    // and `refundRefusal` read the refused answer from it. The options hold pointers to the body
    // and the dispatch, so both must outlive the call.
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.timeout = writeTimeout;
    options.dispatch = &dispatch;
    options.stillCurrent = stillCurrent;
    return client.send("POST", path, PlanwrightScope::refunds, options, stop);
}

// The trimmed "code" of the refused answer the dispatch keeps; empty without one.
std::string answerCode(const PlanwrightDispatch& dispatch)
{
    if (dispatch.answer() == nullptr) return {};
    return JSONValue::trimmedText(*dispatch.answer(), "code").value_or("");
}

// The refund of an action's answer, which must be the one asked about.
SquareRefund askedRefund(const Json& answer, std::string_view id, std::string_view invoiceID)
{
    SquareRefund refund = refundAnswer(answer);
    // Both identifiers must match. The right refund ID under another invoice is rejected too, so
    // callers can't store the answer against the wrong invoice.
    if (refund.id != id || refund.invoiceID != invoiceID) throw PlanwrightError::unavailable(otherRefund);
    return refund;
}

// The hand-back the answer names, else the one of the refund's tender of that payment.
std::optional<SquareRefund::Handback> answeredHandback(const Json* answer, const std::optional<SquareRefund>& refund,
                                                      std::string_view paymentID)
{
    // A hand-back named by the answer itself takes precedence; the refund's tenders are searched
    // when the answer has none.
    if (answer != nullptr) {
        if (const Json* handback = JSONValue::member(*answer, "handback"))
            return SquareRefund::Handback::fromJson(handback);
    }
    // After a conflict the refund may have been left out because it failed its check, and then
    // there are no tenders to search.
    if (!refund) return std::nullopt;
    for (const SquareRefund::Tender& tender : refund->tenders)
        if (tender.paymentID == paymentID) return tender.handback;
    return std::nullopt;
}

}  // namespace

PlanwrightError refundError(const PlanwrightError& error)
{
    // Both cases mean the same to the user, so they share one sentence. Other errors pass through
    // unchanged.
    if (error.errorCase() == PlanwrightError::Case::unsupported || error.errorCase() == PlanwrightError::Case::notOffered)
        return PlanwrightError::notOffered(notOffered);
    return error;
}

PlanwrightError refundRefusal(const PlanwrightError& error, const PlanwrightDispatch& dispatch)
{
    // A refusal whose message is `replaced` skips the code lookup and keeps that message, as does
    // a refusal without a code.
    if (error.errorCase() == PlanwrightError::Case::refused && error.message() != PlanwrightError::replaced) {
        const std::string code = answerCode(dispatch);
        if (!code.empty()) {
            // The server's own words: the send puts a sentence of its own in their place when there are none.
            const std::string message = JSONValue::trimmedText(*dispatch.answer(), "error").value_or("");
            // The code and status travel on with the new sentence, so callers can still tell
            // refusals apart after the rewording.
            return PlanwrightError::declined(SquareRefund::refusal(code, message), code, error.status());
        }
    }
    return refundError(error);
}

SquareRefund refundAnswer(const Json& answer)
{
    const Json* refund = JSONValue::objectMember(answer, "refund");
    if (refund == nullptr) throw PlanwrightError::unavailable("The Planwright did not return the refund. Try again.");
    return SquareRefund::fromJson(*refund);
}

PlanAnswer refundPlan(PlanwrightClient& client, std::string_view organizationID, const RefundDraft& draft,
                      const std::optional<RefundPlan>& plan, const std::optional<std::string>& invoiceNumber,
                      std::stop_token stop)
{
    const Json body = draft.body(organizationID, plan);
    // Although this is a POST, it is treated as a read: it has no dispatch and no `stillCurrent`
    // check, uses the shorter timeout, and its errors go through `refundError` instead of
    // `refundRefusal`.
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.timeout = readTimeout;
    const Json answer = read(client, "POST", planPath, options, stop);

    const Json* planned = JSONValue::objectMember(answer, "plan");
    if (planned == nullptr)
        throw PlanwrightError::unavailable("The Planwright did not return the refund plan. Try again.");
    // A flag that is missing or isn't a boolean counts as false, so an incomplete answer never
    // turns refunds on.
    PlanAnswer result{RefundPlan::fromJson(*planned), JSONValue::boolean(answer, "canRefund").value_or(false),
                      JSONValue::boolean(answer, "live").value_or(false),
                      JSONValue::boolean(answer, "shopifyLive").value_or(false)};
    if (invoiceNumber) {
        // The problem found in the plan becomes the error's message. Without an invoice number the
        // plan is returned unchecked, and comparing it with the draft is left to the caller.
        if (auto problem = result.plan.problem(draft, invoiceNumber)) throw PlanwrightError::unavailable(*problem);
    }
    return result;
}

SquareRefund startRefund(PlanwrightClient& client, std::string_view organizationID, const RefundDraft& draft,
                         const std::optional<RefundPlan>& plan, const StillCurrent& stillCurrent, std::stop_token stop)
{
    // The body is built the same way as for the plan, then given the request identifier and the
    // reason. That identifier is also the ID the new refund must have, which the check after the
    // send relies on.
    Json body = draft.body(organizationID, plan);
    body["requestId"] = draft.requestID;
    body["reason"] = draft.reason;
    PlanwrightDispatch dispatch;
    // Declared outside the `try` so that only errors of the send are reworded. Errors from reading
    // the answer below keep their own messages.
    Json answer;
    try {
        answer = written(client, body, stillCurrent, dispatch, stop, refundsPath);
    } catch (const PlanwrightError& error) {
        throw refundRefusal(error, dispatch);
    }
    SquareRefund refund = refundAnswer(answer);
    if (refund.id != draft.requestID || refund.invoiceID != draft.invoiceID)
        throw PlanwrightError::unavailable(otherStart);
    return refund;
}

RefundList refunds(PlanwrightClient& client, std::string_view organizationID,
                   const std::optional<std::string>& invoiceID, std::stop_token stop)
{
    // Fetches one page. Without `before` it is the first page, and each page goes through
    // `refundList`, so the invoice check applies to it as well.
    const auto page = [&](std::optional<long long> before) {
        PlanwrightClient::SendOptions options;
        options.query = {{"organizationId", std::string(organizationID)}};
        if (invoiceID) options.query.emplace_back("invoiceId", *invoiceID);
        if (before) options.query.emplace_back("before", std::to_string(*before));
        options.timeout = readTimeout;
        return refundList(read(client, "GET", refundsPath, options, stop), invoiceID);
    };
    RefundList list = page(std::nullopt);
    if (invoiceID) return list;
    // Every invoice's is read to its last page: an exchange listed on any of them sells its
    // replacement quote.
    std::set<long long> asked;
    // The first page's refunds are moved out before the loop, because `list` is overwritten by
    // each later page.
    std::vector<SquareRefund> all = std::move(list.refunds);
    while (list.next) {
        // A cursor seen before means the pages go round. With cursors 50, 20, 50 the third insert
        // fails and the whole read throws, since a partial list could hide an exchange. The size
        // limit stops a list whose cursors keep changing without an end.
        if (!asked.insert(*list.next).second || asked.size() > everyRefundPages)
            throw PlanwrightError::unavailable(pagesUnending);
        list = page(list.next);
        all.insert(all.end(), std::make_move_iterator(list.refunds.begin()), std::make_move_iterator(list.refunds.end()));
    }
    // `list` is now the last page, so its flags are kept and its `next` is empty; only the refunds
    // are replaced with the full collection.
    list.refunds = std::move(all);
    return list;
}

RefundList refundList(const Json& answer, const std::optional<std::string>& invoiceID)
{
    const Json* entries = JSONValue::objectList(answer, "refunds");
    // A missing list is an error and not an empty result, so an unreadable answer can't pass for
    // "no refunds". An empty list is accepted.
    if (entries == nullptr)
        throw PlanwrightError::unavailable("The Planwright's answer about refunds couldn't be read. Try again.");
    RefundList list;
    list.refunds.reserve(entries->size());
    for (const Json& entry : *entries) {
        SquareRefund refund = SquareRefund::fromJson(entry);
        // One refund of another invoice fails the whole list; it isn't dropped quietly, because
        // the rest of such an answer can't be relied on either.
        if (invoiceID && refund.invoiceID != *invoiceID)
            throw PlanwrightError::unavailable("The Planwright answered about another invoice. Try again.");
        list.refunds.push_back(std::move(refund));
    }
    list.live = JSONValue::boolean(answer, "live").value_or(false);
    list.canRefund = JSONValue::boolean(answer, "canRefund").value_or(false);
    // A fractional cursor is cut to its whole part, so 12.7 becomes 12. Without a usable number
    // `next` stays unset, which ends the paging in `refunds`.
    if (const auto next = JSONValue::number(answer, "next")) {
        if (const auto whole = next->truncatedInt64()) list.next = static_cast<long long>(*whole);
    }
    list.shopifyLive = JSONValue::boolean(answer, "shopifyLive").value_or(false);
    list.paused = JSONValue::boolean(answer, "paused").value_or(false);
    return list;
}

SquareRefund refundAction(PlanwrightClient& client, RefundAction action, std::string_view id,
                          std::string_view invoiceID, const Json& extra, const StillCurrent& stillCurrent,
                          std::stop_token stop)
{
    // The extra keys go in first, so the ID and action set afterwards win over keys of the same
    // name. Anything but an object, such as null, counts as no extra keys.
    Json body = extra.is_object() ? extra : Json::object();
    body["id"] = std::string(id);
    body["action"] = std::string(rawValue(action));
    PlanwrightDispatch dispatch;
    Json answer;
    try {
        answer = written(client, body, stillCurrent, dispatch, stop);
    } catch (const PlanwrightError& error) {
        throw refundRefusal(error, dispatch);
    }
    return askedRefund(answer, id, invoiceID);
}

HandbackAnswer handbackAction(PlanwrightClient& client, HandbackAction action, std::string_view id,
                              std::string_view invoiceID, std::string_view paymentID, std::string_view operationKey,
                              const std::optional<std::string>& device, const std::optional<std::string>& note,
                              const StillCurrent& stillCurrent, std::stop_token stop)
{
    Json body = {{"id", std::string(id)},
                 {"action", std::string(rawValue(action))},
                 {"paymentId", std::string(paymentID)},
                 {"operationKey", std::string(operationKey)}};
    // An absent or empty device or note is left out of the body. The device name is cut by
    // graphemes and not bytes, so a character made of several code points isn't split.
    if (device && !device->empty()) body["device"] = text::firstGraphemes(*device, SquareRefund::Handback::longestDevice);
    if (note && !note->empty()) body["note"] = *note;
    PlanwrightDispatch dispatch;
    Json answer;
    try {
        answer = written(client, body, stillCurrent, dispatch, stop);
    } catch (const PlanwrightError& error) {
        // Only a refusal with status 409 and a known conflict code becomes an answer. Anything
        // else is thrown as for other actions, so callers must handle both a returned conflict and
        // an exception.
        const std::string code = answerCode(dispatch);
        if (error.errorCase() != PlanwrightError::Case::refused || error.status() != 409 ||
            HandbackAnswer::conflicts().count(code) == 0)
            throw refundRefusal(error, dispatch);
        // The conflict's refund must pass the same ID and invoice check as a success. If it fails,
        // the result goes out without a refund, and the hand-back can then come only from the
        // answer itself.
        std::optional<SquareRefund> refund;
        try {
            refund = askedRefund(*dispatch.answer(), id, invoiceID);
        } catch (const PlanwrightError&) {
            // A refund that cannot be trusted is left out; the conflict itself still answers.
        }
        auto handback = answeredHandback(dispatch.answer(), refund, paymentID);
        return HandbackAnswer::refused(code, error.message(), std::move(refund), std::move(handback));
    }
    // On success a mismatched refund is thrown and not left out, unlike in the conflict branch.
    SquareRefund refund = askedRefund(answer, id, invoiceID);
    auto handback = answeredHandback(&answer, refund, paymentID);
    return HandbackAnswer::done(std::move(refund), std::move(handback));
}

}  // namespace tarnel::PlanwrightRefundEndpoints
