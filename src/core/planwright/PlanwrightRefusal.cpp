// The grant check and the mapping of refused answers, per request scope.
#include "core/planwright/PlanwrightAppearanceConflict.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightCustomerConflict.h"
#include "core/planwright/SquareWriteRefusal.h"

#include "core/common/JSONValue.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

using Scope = PlanwrightClient::Scope;

// Told with signedOut, both when the stored payments grant is missing and when the server refuses
// a scope that ends the sign-in.
constexpr std::string_view noPaymentLinks =
    "This Brimmoral sign-in doesn't allow payment links. Sign in again in Settings → Brimmoral account.";
// PlanwrightRecordEndpoints.cpp compares messages with this same text to learn that the server
// gave no reason. Change both together.
constexpr std::string_view refusedRequest = "The Planwright refused the request.";
constexpr std::string_view recordsNotOffered =
    "The Planwright can't edit these records for Tarnel yet. Ask your administrator to update the Planwright.";

// The trimmed text of a member of an answer that may have no object; nothing when missing or not text.
std::optional<std::string> answerText(const Json* object, std::string_view key)
{
    return object == nullptr ? std::nullopt : JSONValue::trimmedText(*object, key);
}

// The server's "error" sentence when it has one, else `fallback`.
std::string serverText(const Json* object, std::string_view fallback)
{
    const auto text = answerText(object, "error");
    // The text is already trimmed, so an "error" of spaces alone also gives the fallback.
    return text && !text->empty() ? *text : std::string(fallback);
}

// Returns a pointer to member, so one lookup serves both reading a grant in grantRefusal and
// clearing it in refuse. Trim shares the designs grant, and a scope not listed, such as records or
// square, rests on the payments grant.
bool PlanwrightConnection::*grantOf(Scope scope)
{
    switch (scope) {
    case Scope::assistant:
        return &PlanwrightConnection::assistant;
    case Scope::designs:
    case Scope::trim:
        return &PlanwrightConnection::designs;
    case Scope::salesOrders:
        return &PlanwrightConnection::salesOrders;
    case Scope::zoho:
        return &PlanwrightConnection::zoho;
    default:
        return &PlanwrightConnection::payments;
    }
}

// The sentence of a scope whose sign-in lacks the grant, where the scope has its own.
std::optional<std::string_view> missingGrantText(Scope scope)
{
    switch (scope) {
    case Scope::shopifyOrders:
        return PlanwrightError::noShopifyOrders;
    case Scope::assistant:
        return PlanwrightError::noAssistant;
    case Scope::designs:
    case Scope::trim:
        return PlanwrightError::noDesigns;
    case Scope::salesOrders:
        return PlanwrightError::noSalesOrders;
    case Scope::zoho:
        return PlanwrightError::noZoho;
    case Scope::address:
        return PlanwrightError::noAddresses;
    case Scope::checkouts:
        return PlanwrightError::noCheckouts;
    case Scope::refunds:
        return PlanwrightError::noRefunds;
    // Scopes such as payments, customers, records and square have no sentence here, which makes
    // grantRefusal answer signedOut for them.
    default:
        return std::nullopt;
    }
}

// One code and status for every missing grant, whether found in the stored connection or told by
// the server, so callers can handle both alike.
PlanwrightError insufficientScope(std::string_view message)
{
    return PlanwrightError::declined(message, "insufficient_scope", 403);
}

// The error of a 404 answer without an object.
PlanwrightError notFound(Scope scope)
{
    // A 404 with no JSON object is taken to mean that the server lacks the endpoint, hence the
    // advice to update it. A 404 with an object goes through refusal() with the server's own
    // words.
    const auto notOffered = [](std::string_view text) { return PlanwrightError::notOffered(text); };
    switch (scope) {
    case Scope::shopifyOrders:
        return notOffered("The Planwright doesn't show Shopify orders for Tarnel yet. Ask your administrator to "
                          "update the Planwright.");
    case Scope::assistant:
        return notOffered("The Planwright doesn't offer Brimmoral's AI to Tarnel yet. Ask your administrator to "
                          "update the Planwright.");
    case Scope::designs:
        return notOffered("The Planwright doesn't list designs for Tarnel yet. Ask your administrator to update "
                          "the Planwright.");
    case Scope::shipping:
        return notOffered("The Planwright doesn't work out shipping for Tarnel yet. Ask your administrator to "
                          "update the Planwright, or enter the shipping charge by hand.");
    case Scope::salesOrders:
        return notOffered("The Planwright doesn't make sales orders for Tarnel yet. Ask your administrator to "
                          "update the Planwright.");
    case Scope::trim:
        return notOffered("The Planwright doesn't work out trim for Tarnel yet. Ask your administrator to update "
                          "the Planwright, or use the estimate.");
    case Scope::appearance:
        return notOffered("The Planwright doesn't keep appearance for Tarnel yet. Your settings stay on this "
                          "device.");
    case Scope::customers:
        return notOffered("The Planwright doesn't edit customers for Tarnel yet. Ask your administrator to update "
                          "the Planwright.");
    case Scope::records:
        return notOffered(recordsNotOffered);
    case Scope::priceLists:
        return notOffered("The Planwright doesn't work out price lists for Tarnel yet. Tarnel reads them from "
                          "Books itself until it does.");
    case Scope::zoho:
        return notOffered("The Planwright doesn't reach Zoho for Tarnel yet. Ask your administrator to update the "
                          "Planwright.");
    case Scope::square:
        return notOffered(PlanwrightError::noSquare);
    // Listed by name and not left to a default, so a compiler can warn when a new scope has no
    // case.
    case Scope::payments:
    case Scope::address:
    case Scope::checkouts:
    case Scope::refunds:
        break;
    }
    return PlanwrightError::unsupported();
}

[[noreturn]] void customerConflict(const Json* object)
{
    // Decides which conflict this is. {"existing":{"id":"7"}} means the name is taken, by a
    // customer whose own name is then left empty; {"existing":{"name":"Oak"}} has no ID, so it
    // counts as a change made elsewhere.
    std::optional<PlanwrightCustomerConflict::Existing> existing;
    if (const Json* member = object ? JSONValue::member(*object, "existing") : nullptr; member && member->is_object()) {
        const auto id = JSONValue::string(*member, "id");
        if (id && !id->empty()) existing = {{*id, JSONValue::string(*member, "name").value_or("")}};
    }
    // The server's sentence wins over both fallbacks, while `existing` still tells the caller
    // which conflict it was.
    throw PlanwrightCustomerConflict(
        serverText(object, existing ? "Another customer is already called that. Choose another display name."
                                    : "This customer changed in Zoho since you opened it. Reopen it to see the "
                                      "changes, then make yours again."),
        existing);
}

[[noreturn]] void appearanceConflict(const Json& object)
{
    const Json* account = JSONValue::member(object, "account");
    // Without a copy in the account the member is null or left out.
    if (account == nullptr || account->is_null()) throw PlanwrightAppearanceConflict(std::nullopt);
    if (auto record = AppearanceAccountRecord::read(*account)) throw PlanwrightAppearanceConflict(std::move(record));
    // A copy that is present but unreadable must not pass for an account without one, so it isn't
    // reported as a conflict.
    throw PlanwrightError::unavailable("The Planwright returned appearance settings Tarnel could not read. Try again.");
}

// A sales-order refusal that carries the server's view, when the answer has one.
void refuseWithView(int status, const Json* object)
{
    // Returning leaves the answer to the ordinary status mapping. A 429 or a server failure goes
    // that way even when it brings a view.
    if (status == 429 || status >= 500 || object == nullptr) return;
    const Json* view = JSONValue::member(*object, "salesOrder");
    if (view == nullptr || !view->is_object()) return;
    const auto message = answerText(object, "error");
    // The view is copied into shared ownership, so it stays valid after the parsed answer is gone.
    throw PlanwrightClient::RefusedWithView(message.value_or(std::string(refusedRequest)), status,
                                            std::make_shared<const Json>(*view));
}

}  // namespace

// Answers from the stored connection alone, without a request. Nothing returned means that the
// grant is there.
std::optional<PlanwrightError> PlanwrightClient::grantRefusal(Scope scope) const
{
    // connection_ is also changed under this mutex, in clearGrantAndSave.
    std::lock_guard lock(mutex_);
    if (connection_.*grantOf(scope)) return std::nullopt;
    if (const auto text = missingGrantText(scope)) return insufficientScope(*text);
    return PlanwrightError::signedOut(noPaymentLinks);
}

// The mapping for answers that refuse() has no special case for. It returns the error and leaves
// the throwing to the caller.
PlanwrightError PlanwrightClient::refusal(int status, const Json* object, Scope scope)
{
    const auto message = answerText(object, "error");
    const bool hasMessage = message && !message->empty();
    const std::string code = answerText(object, "code").value_or("");
    // These scopes get PlanwrightError::refused, which is given no code. Checkouts joins them
    // below 500 only: its 503 with a message is declined and keeps the code.
    const bool refusedKind = scope == Scope::payments || scope == Scope::salesOrders || scope == Scope::refunds;
    // The server has decided, so its sentence is shown: a 422 with "Name is required." in the
    // records scope becomes declined with that text, the code and 422.
    if (status < 500 && status != 429) {
        const std::string text = hasMessage ? *message : std::string(refusedRequest);
        if (refusedKind || scope == Scope::checkouts) return PlanwrightError::refused(text, status);
        return PlanwrightError::declined(text, code, status);
    }
    // Only these three statuses keep the server's sentence. The text of a 500 or 502 is dropped,
    // and so is a 429 without a message; all of them become unavailable.
    if (hasMessage && (status == 429 || status == 503 || status == 504)) {
        if (refusedKind) return PlanwrightError::refused(*message, status);
        return PlanwrightError::declined(*message, code, status);
    }
    return PlanwrightError::unavailable("The Planwright is not answering right now. Try again in a few minutes.");
}

void PlanwrightClient::clearGrantAndSave(bool PlanwrightConnection::*grant)
{
    // A unique_lock, so it can be released before persist: saving then works on the local copy and
    // doesn't hold up other users of the connection.
    std::unique_lock lock(mutex_);
    PlanwrightConnection changed = connection_;
    changed.*grant = false;
    setConnectionLocked(changed);
    lock.unlock();
    persist(changed);
}

// Every path ends in a throw, and the order decides which. A missing permission comes first, then
// Square refusals, sales-order views and the statuses with their own meaning; refusal() takes the
// rest.
void PlanwrightClient::refuse(int status, const HTTPHeaders& headers, const Json* object, Scope scope)
{
    // Only this header marks a 403 as a missing permission. Any other 403 goes on to the checks
    // below.
    if (status == 403 &&
        headers.value("WWW-Authenticate").value_or("").find("insufficient_scope") != std::string::npos) {
        switch (scope) {
        case Scope::payments:
        case Scope::shipping:
        case Scope::appearance:
        case Scope::priceLists:
            // For these scopes the whole sign-in ends; the cases below leave it in place.
            endSignIn();
            throw PlanwrightError::signedOut(noPaymentLinks);
        // This scope and those down to address share the payments grant, so no grant is cleared:
        // doing so would also block the other scopes that rest on it.
        case Scope::shopifyOrders:
            throw insufficientScope(serverText(object, PlanwrightError::noShopifyOrders));
        case Scope::customers:
            throw insufficientScope(serverText(object, PlanwrightError::noCustomers));
        case Scope::records:
            throw insufficientScope(serverText(object, PlanwrightError::noRecords));
        case Scope::checkouts:
            throw insufficientScope(serverText(object, PlanwrightError::noCheckouts));
        case Scope::refunds:
            throw insufficientScope(serverText(object, PlanwrightError::noRefunds));
        case Scope::square:
            throw insufficientScope(serverText(object, PlanwrightError::noSquareScope));
        case Scope::address:
            throw insufficientScope(PlanwrightError::noAddresses);
        case Scope::assistant:
        case Scope::designs:
        case Scope::trim:
        case Scope::salesOrders:
        case Scope::zoho:
            // With the stored grant cleared, grantRefusal can give the same sentence next time
            // without asking the server. Clearing it for trim blocks designs too, as they share
            // one grant.
            clearGrantAndSave(grantOf(scope));
            // missingGrantText has a sentence for each of these five scopes, so the optional is
            // never empty here. A scope added to this group needs one there as well.
            throw insufficientScope(*missingGrantText(scope));
        }
    }

    const std::string code = answerText(object, "code").value_or("");
    // Runs before the status switch, so a Square 404 or 503 that brings an operation keeps its
    // whole object and never reaches the cases below.
    if (status >= 400 && status <= 599 && scope == Scope::square && object != nullptr) {
        const Json* operation = JSONValue::member(*object, "operation");
        if ((operation && operation->is_object()) || SquareRefusalCodes::isRefusal(code)) {
            throw SquareWriteRefusal(status, *object);
        }
    }

    // Throws only when the answer has a view to carry; otherwise the status mapping goes on.
    if (scope == Scope::salesOrders) refuseWithView(status, object);
    switch (status) {
    case 409:
        // Every customers 409 is a conflict, whereas appearance needs the matching code; without
        // it the answer falls through to refusal().
        if (scope == Scope::customers) customerConflict(object);
        if (scope == Scope::appearance && object && JSONValue::string(*object, "code") == "appearance_conflict") {
            appearanceConflict(*object);
        }
        break;
    case 502:
        if (scope == Scope::zoho && object) {
            const Json* uncertain = JSONValue::member(*object, "uncertain");
            // Only a JSON true counts, not the text "true". Without this case a 502 would become
            // unavailable, whose advice to try again could repeat something Zoho has already done.
            if (uncertain && uncertain->is_boolean() && uncertain->get<bool>()) {
                throw PlanwrightError::declined(
                    serverText(object, "Zoho did not confirm the result. It may have been saved or sent: check "
                                       "Zoho before trying again."),
                    "uncertain", 502);
            }
        }
        break;
    case 503:
        // Without this case a draining answer that has no sentence would become unavailable, and
        // callers would lose the code.
        if (scope == Scope::square && code == SquareRefusalCodes::draining) {
            throw PlanwrightError::declined(serverText(object, SquareRefusalCodes::drainingMessage),
                                            SquareRefusalCodes::draining, 503);
        }
        break;
    case 404:
        if (object == nullptr) throw notFound(scope);
        break;
    case 405:
        // A 405 means the endpoint doesn't take this method, which these two scopes report as a
        // feature not offered. Elsewhere it becomes an ordinary refusal.
        if (scope == Scope::records) throw PlanwrightError::notOffered(recordsNotOffered);
        if (scope == Scope::square) throw PlanwrightError::notOffered(PlanwrightError::noSquare);
        break;
    default:
        break;
    }
    throw refusal(status, object, scope);
}

}  // namespace tarnel
