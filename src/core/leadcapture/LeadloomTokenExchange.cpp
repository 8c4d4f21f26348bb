/*
 * Trades a subject token for a lead-service token in a single POST. `newToken` asks the subject
 * first, builds the form with `request`, sends it through LeadloomCaptureClient and hands the
 * status and body to `token`. That method either checks the answer field by field or turns it into
 * an error, through `refusal` for a status other than 200 and `unreadable` for a 200 that lacks
 * what is needed. A subject that fails goes through `subjectFailure` before any request is built.
 */
#include "core/leadcapture/LeadloomTokenExchange.h"

#include "core/common/Json.h"
#include "core/common/Text.h"
#include "core/leadcapture/LeadloomCapture.h"
#include "core/leadcapture/LeadloomCaptureClient.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportCancellation.h"
#include "core/planwright/TransportError.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <sstream>
#include <utility>

namespace tarnel {

namespace {

using Kind = LeadloomCaptureError::Kind;

// The subject's failure as lead capture reports it; nothing has been sent yet.
LeadloomCaptureError subjectFailure(const std::exception_ptr& failure)
{
    // Rethrowing is the way to get back the type behind an exception_ptr. The first handler that
    // fits wins, so the specific types stand before std::exception.
    try {
        std::rethrow_exception(failure);
    } catch (const LeadloomCaptureError& error) {
        return error;
    } catch (const PlanwrightError& error) {
        // Only the `unavailable` case is reported as offline; every other Planwright error asks
        // for a sign-in, with a fixed code when its own is empty.
        if (error.errorCase() == PlanwrightError::Case::unavailable)
            return LeadloomCaptureError(Kind::offline, error.errorDescription(), "planwright_unavailable");
        return LeadloomCaptureError(Kind::signIn, error.errorDescription(),
                                    error.code().empty() ? std::string("brimmoral_sign_in") : error.code());
    } catch (const std::exception& error) {
        return LeadloomCaptureError(Kind::signIn, error.what(), "brimmoral_sign_in");
    } catch (...) {
        return LeadloomCaptureError(Kind::signIn, "Tarnel couldn't use the Brimmoral sign-in.", "brimmoral_sign_in");
    }
}

// A missing scope passes, since OAuth lets a server leave it out when it grants what was asked. A
// scope that is given is split at spaces and compared word by word: "read capture" passes,
// "captures" does not.
bool scopeAllowsCapture(const Json& answer)
{
    const auto scope = answer.find("scope");
    if (scope == answer.end() || !scope->is_string()) return true;
    std::istringstream words(scope->get<std::string>());
    for (std::string word; std::getline(words, word, ' ');)
        if (word == "capture") return true;
    return false;
}

LeadloomCaptureError unreadable() { return LeadloomCaptureError(Kind::unexpected, "Leadloom's sign-in answer couldn't be read."); }

// `answer` is null when the body was no JSON object. Without a string `error` in it, the message
// can show only the status.
LeadloomCaptureError refusal(int status, const Json* answer)
{
    std::optional<std::string> code;
    const Json* description = nullptr;
    if (answer) {
        if (const auto error = answer->find("error"); error != answer->end() && error->is_string())
            code = error->get<std::string>();
        if (const auto found = answer->find("error_description"); found != answer->end()) description = &*found;
    }
    if (!code) return LeadloomCaptureError(Kind::unexpected, "Leadloom refused the sign-in (" + std::to_string(status) + ").");
    // The service's own description wins whenever `readable` gets text from it; `description` may
    // still be null here.
    const auto describedOr = [&](std::string_view fixed) {
        return LeadloomCaptureClient::readable(description).value_or(std::string(fixed));
    };
    // These codes get their own sentence only with status 400. A 401 with invalid_scope falls
    // through to the last return and shows "(401 invalid_scope)".
    if (status == 400 && (*code == "unsupported_grant_type" || *code == "unsupported_token_type"))
        return LeadloomCaptureError(Kind::unavailable,
            "Leadloom doesn't take Brimmoral sign-ins from Tarnel yet. Ask your administrator to turn them on.", code);
    if (status == 400 && *code == "invalid_scope")
        return LeadloomCaptureError(Kind::unavailable,
            "Leadloom didn't take Tarnel's request to send captures. Tarnel or Leadloom needs updating; ask your "
            "administrator.",
            code);
    // Must stand before the general invalid_grant case, which would otherwise tell a user without
    // access to sign in again.
    if (*code == "invalid_grant" && status == 403)
        return LeadloomCaptureError(
            Kind::noAccess, describedOr("Your Zoho CRM user doesn't give you access to Leadloom."), code);
    if (*code == "invalid_grant")
        return LeadloomCaptureError(Kind::signIn,
            describedOr("Leadloom didn't accept your Brimmoral sign-in. Sign in again in Settings → Brimmoral account."),
            code);
    if (*code == "slow_down")
        return LeadloomCaptureError(Kind::limit, describedOr("Too many sign-ins in the last hour. Try again later."), code);
    if (*code == "temporarily_unavailable")
        return LeadloomCaptureError(
            Kind::unavailable, describedOr("Leadloom couldn't check the sign-in just now. Try again shortly."), code);
    return LeadloomCaptureError(
        Kind::unexpected, "Leadloom refused the sign-in (" + std::to_string(status) + " " + *code + ").", code);
}

}  // namespace

LeadloomTokenExchange::LeadloomTokenExchange(Subject subject, std::string subjectTokenType)
    : subjectTokenType_(std::move(subjectTokenType)), subject_(std::move(subject))
{
}

LeadloomCaptureToken LeadloomTokenExchange::newToken(std::string_view baseURL, RequestTransport& transport, Date now,
                                                     std::stop_token stop)
{
    std::string subjectToken;
    try {
        subjectToken = subject_(stop);
    } catch (...) {
        const auto failure = std::current_exception();
        // A cancelled call passes on unchanged, so the caller can tell a stop from a failed
        // sign-in; `subjectFailure` would turn it into an error to show.
        if (isTransportCancellation(failure)) throw;
        throw subjectFailure(failure);
    }
    // Nothing of the batch is in this request, so a broken connection is never `uncertain`.
    const auto answer = LeadloomCaptureClient::perform(request(baseURL, subjectToken, subjectTokenType_), transport,
                                                       false, stop);
    return token(answer.response.status, answer.body, baseURL, now);
}

// Only builds the request and sends nothing. The subject token travels in the form body, not in
// the address.
HTTPRequest LeadloomTokenExchange::request(std::string_view baseURL, std::string_view subjectToken,
                                           std::string_view subjectTokenType)
{
    HTTPRequest request;
    request.method = "POST";
    request.url = LeadloomCapture::endpoint(baseURL, "api/capture/token");
    request.headers.set("Content-Type", "application/x-www-form-urlencoded");
    request.headers.set("Accept", "application/json");
    request.timeout = std::chrono::seconds(30);
    request.body = WebAddress::form({
        {"grant_type", std::string(grantType)},
        {"requested_token_type", std::string(accessTokenType)},
        {"scope", "capture"},
        {"subject_token", std::string(subjectToken)},
        {"subject_token_type", std::string(subjectTokenType)},
    });
    return request;
}

LeadloomCaptureToken LeadloomTokenExchange::token(int status, std::string_view body, std::string_view baseURL, Date now)
{
    auto parsed = parseJson(body);
    // Points into `parsed`, which must therefore outlive every use of `answer` below.
    const Json* answer = parsed && parsed->is_object() ? &*parsed : nullptr;
    // The status is judged before the body, so an error page that isn't JSON still yields a
    // refusal that names its status.
    if (status != 200) throw refusal(status, answer);
    if (!answer) throw unreadable();

    const auto accessToken = answer->find("access_token");
    const auto tokenType = answer->find("token_type");
    const auto expiresIn = answer->find("expires_in");
    if (accessToken == answer->end() || !accessToken->is_string()
        || !LeadloomCaptureToken::wellFormed(accessToken->get_ref<const std::string&>()))
        throw unreadable();
    // OAuth token types are compared without regard to case, so "Bearer" and "bearer" both pass.
    if (tokenType == answer->end() || !tokenType->is_string()
        || text::lowercased(tokenType->get_ref<const std::string&>()) != "bearer")
        throw unreadable();
    const auto seconds = expiresIn == answer->end() || !isJsonNumber(*expiresIn) ? std::nullopt : jsonDouble(*expiresIn);
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // lifetimes.
    if (!seconds || !(*seconds > 0)) throw unreadable();
    if (!scopeAllowsCapture(*answer)) throw unreadable();
    // The lifetime counts from the `now` handed to `newToken` before the request went out, not
    // from the answer's arrival: with 3600 the token runs out an hour after that moment.
    return LeadloomCaptureToken::make(accessToken->get<std::string>(), now.advanced(*seconds), baseURL);
}

}  // namespace tarnel
