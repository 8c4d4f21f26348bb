// Decoding Zoho's answers: rate limits, missing records, success, access refusals and errors.
#include "core/zoho/ZohoClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/documents/DocumentAccess.h"
#include "core/documents/DocumentPDF.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/ZohoRequestErrors.h"

#include <nlohmann/json.hpp>


namespace tarnel {

namespace {

// Sends one request to Zoho and turns the reply into JSON or an exception. request() relays the
// call and hands the response to answer(), which tests in a fixed order: PDF, rate limit,
// permitted missing record, success, denied access, then anything else. Status and body code are
// both consulted, because a 2xx reply can still carry an error code. For a POST, the shared
// responseError() decides between rejected and uncertain. The helpers at the top classify the
// path, so that an access error can name what was denied.
bool pathStartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool pathEndsWith(std::string_view text, std::string_view suffix)
{
    // The size test must come first; with a longer suffix the subtraction would wrap around and
    // substr() would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isCollectionPath(std::string_view path, std::string_view name)
{
    // The added slash keeps similar names apart: "items/5" belongs to "items", but "itemsets/5"
    // does not.
    return path == name || pathStartsWith(path, std::string(name) + "/");
}

// Without a slash, find() gives npos and the whole path is returned. The view points into path,
// which must outlive it.
std::string_view firstPathSegment(std::string_view path) { return path.substr(0, path.find('/')); }

struct EmailNouns {
    std::string_view singular;
    std::string_view plural;
};

EmailNouns emailNouns(std::string_view path)
{
    const std::string_view segment = firstPathSegment(path);
    if (segment == "retainerinvoices") return {"retainer invoice", "invoices"};
    if (segment == "invoices") return {"invoice", "invoices"};
    if (segment == "salesorders") return {"sales order", "sales orders"};
    if (segment == "creditnotes") return {"credit note", "credit notes"};
    // Covers "estimates" and any segment not named above.
    return {"quote", "estimates"};
}

}  // namespace

Json ZohoClient::request(std::string_view path, const std::optional<std::string>& organizationID,
                         const ZohoQuery& query, ZohoService service, const RequestMethod& method,
                         const RequestOptions& options, std::stop_token stop)
{
    const bool books = service == ZohoService::books;
    // The relay has its own service enum, so the service is mapped here, while answer() gets the
    // original one.
    return answer(path, service, method, options,
                  relay(path, organizationID, query, books ? ZohoRelayService::books : ZohoRelayService::inventory,
                        method, options.background, options.handoff, stop));
}

Json ZohoClient::answer(std::string_view path, ZohoService service, const RequestMethod& method,
                        const RequestOptions& options, const ZohoRelayResponse& response)
{
    const bool books = service == ZohoService::books;
    const int status = response.status;
    const bool success = status >= 200 && status <= 299;

    if (response.isPDF) {
        // Bytes are returned only if the caller asked for a PDF, the status is 2xx and the content
        // itself looks like a PDF.
        if (options.acceptPDF && success && DocumentPDF::isPDF(response.body)) {
            Json pdf = Json::object();
            // Wrapped as a binary value under a fixed key, so the return type stays Json and the
            // caller looks up that key.
            pdf[PlanwrightClient::relayedPDFKey] =
                Json::binary(std::vector<std::uint8_t>(response.body.begin(), response.body.end()));
            return pdf;
        }
        throw TarnelError(std::string(zohoSentNoPDF));
    }

    auto parsed = parseJson(response.body);
    // A body that is no JSON object becomes an empty object. The code then stays unset, and the
    // decision rests on the status.
    Json json = parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
    std::optional<std::int64_t> code;
    if (const auto number = JSONValue::number(json, "code")) code = number->truncatedInt64();

    // What a refused or failed call throws: reads fail plainly; writes say whether Zoho acted.
    const auto responseError = [&](const std::string& text) -> std::exception_ptr {
        if (!method.isPost()) return std::make_exception_ptr(TarnelError(text));
        // A 408 is a timeout and does not prove that Zoho left the request undone, so a POST
        // counts as uncertain there, as it does for a 500. A 400 is a definite refusal.
        const bool refusedByStatus = status >= 400 && status <= 499 && status != 408;
        // A 2xx status with a nonzero code is a refusal too. A 2xx with no code at all stays
        // uncertain.
        const bool refusedByCode = success && code && *code != 0;
        if (refusedByStatus || refusedByCode) return std::make_exception_ptr(CRMRequestError::rejected(text));
        return std::make_exception_ptr(CRMRequestError::uncertain(text));
    };

    // The limit is recognised by status or by body code, so it is also caught when the status is
    // not 429.
    if (status == 429 || code == 44 || code == 45 || code == 1070) {
        // The pause is set before the throw, so it is in force by the time the caller handles the
        // error.
        block(rateLimitPause(response), options.background || options.quoteStock);
        const std::string text =
            code == 45 ? "Zoho's daily API allowance is exhausted. Saved results are still searchable; stock cannot "
                         "be refreshed until the allowance resets."
                       : "Zoho is limiting API requests. Saved results are still searchable. Wait a minute and "
                         "refresh again.";
        // Reads get a type of their own, so callers can tell a limit from other failures. A POST
        // still reports whether it was refused: 429 gives rejected.
        if (!method.isPost()) throw ZohoRequestsLimited(text);
        std::rethrow_exception(responseError(text));
    }

    // Only for callers that allow it; the empty object is their sign that the record does not
    // exist.
    if (options.allowMissingRecord && (status == 404 || code == 1002)) return Json::object();
    // Both signs are required. An empty 204 reply has no code, so it is not a success and ends in
    // the general error below.
    if (success && code == 0) return json;

    if (status == 401 || status == 403 || code == 57) {
        const std::string reconnect = ZohoRelayText::reconnectBooks();
        const bool post = method.isPost();
        if (!books && isCollectionPath(path, "contacts")) throw TarnelError::customerAccessRequired();
        if (books && post && path == "estimates") {
            std::rethrow_exception(responseError(
                "Zoho denied draft quote creation. Check this user's estimate permissions in Zoho Books. " +
                reconnect));
        }
        // Comes before the loop over document kinds, because "invoices/12/email" also lies in the
        // "invoices" collection and would get that broader error.
        if (books && post && pathEndsWith(path, "/email")) {
            const EmailNouns nouns = emailNouns(path);
            std::rethrow_exception(responseError("Zoho Books denied emailing the " + std::string(nouns.singular) +
                                                 ". Check this user's permission to send " +
                                                 std::string(nouns.plural) + " in Zoho Books. " + reconnect));
        }
        if (books && post && pathStartsWith(path, "crm/account/")) {
            std::rethrow_exception(responseError("Zoho Books denied CRM customer import. Check the Books\u2013CRM "
                                                 "integration and customer permissions. " +
                                                 reconnect));
        }
        if (books && isCollectionPath(path, "contacts")) {
            throw TarnelError("Zoho Books denied customer access. Check this user's contact permissions in Zoho "
                              "Books. " +
                              reconnect);
        }
        if (books && (path == "items" || path == "locations" || path == "pricebooks" || pathStartsWith(path, "items/") ||
                      pathStartsWith(path, "locations/") || pathStartsWith(path, "settings/"))) {
            throw TarnelError("Zoho Books denied quote reference access. Check this user's settings permissions in "
                              "Zoho Books. " +
                              reconnect);
        }
        for (const DocumentKind kind : allDocumentKinds) {
            const DocumentKindInfo& kindInfo = info(kind);
            // The service is compared as well as the endpoint, so a path is matched only to a kind
            // that the same service handles.
            if (kindInfo.service == service && isCollectionPath(path, kindInfo.endpoint)) {
                throw documentAccessRequired(kind);
            }
        }
        // Only the first segment is named, so no record ID appears in the message.
        std::rethrow_exception(responseError("Zoho access was denied for " + std::string(firstPathSegment(path)) +
                                             ". Check your Zoho permissions. " + reconnect));
    }

    const auto message = JSONValue::member(json, "message");
    // Zoho's text is cut to messageLimit. A 502 with an HTML page gives "Zoho: Unexpected
    // response. (HTTP 502, code unknown)."
    const std::string said =
        message && message->is_string() ? text::firstScalars(message->get<std::string>(), messageLimit) : "Unexpected response.";
    std::rethrow_exception(responseError("Zoho: " + said + " (HTTP " + std::to_string(status) + ", code " +
                                         (code ? std::to_string(*code) : std::string("unknown")) + ")."));
}

}  // namespace tarnel
