// The authorised request that every endpoint operation goes through.
#include "core/planwright/PlanwrightClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/AnswerStream.h"
#include "core/planwright/AssistantStreamEvent.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/RequestTicket.h"
#include "core/planwright/TransportError.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

namespace tarnel {

// The lengths are given because the text starts with a zero byte: built from the bare literal,
// each key would end there and be empty. Both counts include that byte, so "pdf" needs 4 and
// "status" needs 7.
const std::string PlanwrightClient::relayedPDFKey = std::string("\0pdf", 4);
const std::string PlanwrightClient::relayedStatusKey = std::string("\0status", 7);

namespace {

constexpr std::string_view unreachable = "The Planwright could not be reached. Check your connection and try again.";
constexpr std::string_view unreadableAnswer = "The Planwright returned an answer Tarnel could not read. Try again.";
constexpr std::string_view notPrepared = "The request could not be prepared for the Planwright.";

// The answer's top-level object, or nothing for anything else.
std::optional<Json> answerObject(std::string_view body)
{
    auto parsed = parseJson(body);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

// Matches only at the start and ignores case, so "Application/PDF; charset=binary" counts. A
// missing header is read as empty text and does not match.
bool startsWithPDF(const std::optional<std::string>& contentType)
{
    return text::lowercased(contentType.value_or("")).rfind("application/pdf", 0) == 0;
}

}  // namespace

// Sorts the exception now being handled by rethrowing it, so it may be called only from inside a
// catch block; with no exception in flight, the bare throw would end the program. A requested stop
// is looked at first and counts as cancelled whatever error the carrier raised.
PlanwrightClient::TransportFailure PlanwrightClient::currentTransportFailure(const std::stop_token& stop)
{
    if (stop.stop_requested()) return TransportFailure::cancelled;
    try {
        throw;
    } catch (const TransportError& error) {
        if (error.isCancellation()) return TransportFailure::cancelled;
        if (error.code() == TransportError::Code::badServerResponse) return TransportFailure::notHTTP;
        if (error.code() == TransportError::Code::answerTooLarge) return TransportFailure::tooLarge;
        if (error.code() == TransportError::Code::cannotConnect ||
            error.code() == TransportError::Code::secureConnectionFailed || error.code() == TransportError::Code::badURL)
            return TransportFailure::notConnected;
    } catch (...) {
    }
    // Reached by transport errors with other codes and by exceptions of any other type.
    return TransportFailure::other;
}

// Builds the request without sending it, so a TarnelError from here means that nothing has left.
// When both bodies are given, the JSON one wins and the raw one is ignored.
HTTPRequest PlanwrightClient::authorisedRequest(std::string_view method, std::string_view path,
                                                const ScreenLinkQuery& query, const Json* body,
                                                const std::optional<std::string>& rawBody,
                                                std::optional<std::chrono::milliseconds> timeout,
                                                const std::string& token) const
{
    HTTPRequest request;
    request.method = std::string(method);
    request.url = PlanwrightAPI::origin(connection().baseURL) + std::string(path);
    // Paths are fixed texts and the base a checked setting, so this only stops a broken build setting.
    const auto address = WebAddress::parse(request.url);
    if (!address || !address->scheme || !address->host || address->host->empty()) {
        throw TarnelError(std::string(notPrepared));
    }
    // A name without a value is written bare, while an empty value keeps its equals sign: design=x
    // followed by a valueless flag gives "?design=x&flag".
    for (std::size_t i = 0; i < query.size(); ++i) {
        request.url += (i == 0 ? "?" : "&") + WebAddress::percentEncoded(query[i].first, "-._~");
        if (query[i].second) request.url += "=" + WebAddress::percentEncoded(*query[i].second, "-._~");
    }
    if (timeout) request.timeout = *timeout;
    request.headers.set("Authorization", "Bearer " + token);
    request.headers.set("Accept", "application/json");
    if (body != nullptr) {
        // Only an object that can be written as JSON is accepted. A failure during the writing
        // itself ends in the same error, so callers meet one kind of failure for a bad body.
        if (!body->is_object() || !isWritableJson(*body)) throw TarnelError(std::string(notPrepared));
        try {
            request.body = writeJson(*body);
        } catch (const Json::exception&) {
            throw TarnelError(std::string(notPrepared));
        }
        request.headers.set("Content-Type", "application/json");
    } else if (rawBody) {
        // The raw body goes out unchanged and unchecked but is still labelled as JSON, so the
        // caller must supply valid JSON text.
        request.body = *rawBody;
        request.headers.set("Content-Type", "application/json");
    }
    return request;
}

Json PlanwrightClient::send(std::string_view method, std::string_view path, Scope scope)
{
    return send(method, path, scope, SendOptions{});
}

Json PlanwrightClient::send(std::string_view method, std::string_view path, Scope scope, const SendOptions& options,
                            std::stop_token stop)
{
    return sendAttempt(method, path, scope, options, false, stop);
}

// Runs one attempt from grant check to answer and calls itself at most once more, after a 401. The
// second pass has retried set, and every 401 branch then throws, so there is no third.
Json PlanwrightClient::sendAttempt(std::string_view method, std::string_view path, Scope scope,
                                   const SendOptions& options, bool retried, std::stop_token stop)
{
    if (auto refusal = grantRefusal(scope)) throw *refusal;

    if (scope != Scope::shopifyOrders) savePending();

    // The second attempt passes true as the first argument, which tells accessToken that the token
    // used before was turned down.
    const std::string token = accessToken(retried, scope, options.keepsSignIn, stop);
    // Asked again because a refusal may arise while the token is being obtained; it must still
    // stop the request.
    if (auto refusal = grantRefusal(scope)) throw *refusal;

    const ScreenLinkQuery query(options.query.begin(), options.query.end());
    HTTPRequest request =
        authorisedRequest(method, path, query, options.body, options.rawBody, options.timeout, token);
    if (options.pdf) request.answerLimit = HTTPRequest::pdfAnswerLimit;
    // Without a streaming carrier this is null even if the caller gave a stream, and the answer is
    // then read whole like any other.
    const std::shared_ptr<AnswerStream> stream = streamTransport_ ? options.stream : nullptr;

    // These three checks stand after the token step, which may take a while, and directly before
    // sending, so that a request replaced in the meantime is dropped. They throw before the
    // dispatch is marked as sent.
    if (options.stillCurrent && !options.stillCurrent()) throw PlanwrightError::refused(PlanwrightError::replaced, 0);
    if (options.lease && !options.lease->isCurrent()) throw PlanwrightError::refused(PlanwrightError::replaced, 0);
    if (options.ticket && !options.ticket->isCurrent()) throw PlanwrightError::refused(PlanwrightError::replaced, 0);
    // Set before the carrier is called, so a failure midway leaves it true: the server may have
    // acted on the request.
    if (options.dispatch) options.dispatch->sent = true;

    TransportAnswer answer;
    try {
        // A stream takes precedence over a ticket. The callbacks refer to the local stream
        // pointer, so the carrier must not call them once it has returned.
        if (stream) {
            answer = streamTransport_->stream(
                request, [&stream](const HTTPResponse& head) { stream->head(head); },
                [&stream](std::string_view chunk) { stream->take(chunk); }, stop);
        } else if (options.ticket) {
            answer = options.ticket->handOver(*transport_, request, stop);
        } else {
            answer = transport_->send(request, stop);
        }
    } catch (...) {
        // Tested before the kind of failure, so a stream that could not be read is reported as
        // that, even when a stop was requested as well.
        if (stream && stream->unreadable()) throw PlanwrightError::unreadableStream();
        const auto failure = currentTransportFailure(stop);
        // A connection that never opened carried nothing: the write is certainly not done.
        if (failure == TransportFailure::notConnected && options.dispatch) options.dispatch->sent = false;
        // Cancellation leaves as a TransportError while the other failures here become
        // PlanwrightError. Callers such as saveCustomer depend on this to tell them apart.
        if (failure == TransportFailure::cancelled) throw TransportError(TransportError::Code::cancelled);
        if (failure == TransportFailure::tooLarge) {
            if (stream) throw PlanwrightError::unreadableStream();
            throw PlanwrightError::unavailable("The Planwright did not answer. Try again.");
        }
        if (stream && stream->started())
            throw PlanwrightError::unavailable(PlanwrightError::brokeOff).afterStreamStarted();
        // The request carrier meets an answer that is not HTTP as this error; for the streaming
        // carrier it is a failure of the stream like any other.
        if (failure == TransportFailure::notHTTP && !stream) {
            throw PlanwrightError::unavailable("The Planwright did not answer. Try again.");
        }
        throw PlanwrightError::unavailable(unreachable);
    }

    const int status = answer.response.status;
    // A status outside three digits, such as 0, is treated as no answer at all.
    if (status < 100 || status > 999) throw PlanwrightError::unavailable("The Planwright did not answer. Try again.");

    // Once events have arrived with a 200, the result comes from the stream and not from the body.
    // A finished answer wins over an error event, and a stream that ended with neither counts as
    // broken off.
    if (stream && stream->started() && status == 200) {
        if (stream->unreadable()) throw PlanwrightError::unreadableStream();
        if (auto done = stream->done()) return std::move(*done);
        if (auto error = stream->error()) {
            // The error event's code is turned into a status so that it can go through the same
            // refusal mapping as an ordinary HTTP refusal. A missing code is looked up as empty
            // text.
            const std::string code = JSONValue::trimmedText(*error, "code").value_or("");
            throw refusal(AssistantStreamEvent::errorStatus(code), &*error, scope).afterStreamStarted();
        }
        throw PlanwrightError::unavailable(PlanwrightError::brokeOff).afterStreamStarted();
    }

    const bool success = status >= 200 && status <= 299;
    // Must come before the JSON reading, which would reject PDF bytes. The bytes and status travel
    // inside a Json object under the two relayed keys; a success of another content type falls
    // through and is read as JSON.
    if (options.pdf && success && startsWithPDF(answer.response.headers.value("Content-Type"))) {
        Json pdf = Json::object();
        pdf[relayedPDFKey] = Json::binary(std::vector<std::uint8_t>(answer.body.begin(), answer.body.end()));
        pdf[relayedStatusKey] = status;
        return pdf;
    }

    // When the callback accepts the body, the caller gets a null Json and must take the result
    // from the callback. When it returns false, the body is read as usual.
    if (success && options.readAnswer && options.readAnswer(answer.body)) return Json();
    auto object = answerObject(answer.body);
    const Json* objectOrNull = object ? &*object : nullptr;
    // Handed over before the status is handled, so the caller has the refusal's details even
    // though an exception follows. The pointer is null when the body was not an object.
    if (options.dispatch && !success) options.dispatch->setAnswer(objectOrNull);
    if (success) {
        // A success status is not enough: a 200 whose body is [] ends here, because callers look
        // up members in the result.
        if (!object) throw PlanwrightError::unavailable(unreadableAnswer);
        return std::move(*object);
    }

    // The order of these cases matters. Orders and refunds fail at once, without a second attempt
    // and without ending the sign-in. The other scopes get one retry unless the caller asked to
    // keep the sign-in.
    if (status == 401) {
        if (scope == Scope::shopifyOrders) {
            throw PlanwrightError::declined(PlanwrightError::shopifyOrdersSignedOut, "signed_out", 401);
        }
        if (scope == Scope::refunds)
            throw PlanwrightError::declined(PlanwrightError::refundsSignedOut, "signed_out", 401);
        if (options.keepsSignIn || retried) {
            if (scope == Scope::checkouts) {
                throw PlanwrightError::declined(PlanwrightError::checkoutsSignedOut, "signed_out", 401);
            }
            if (scope == Scope::address)
                throw PlanwrightError::declined(PlanwrightError::noAddresses, "signed_out", 401);
            if (options.keepsSignIn) {
                throw PlanwrightError::declined("The Planwright didn't accept this sign-in for the salesperson list.",
                                                "signed_out", 401);
            }
            // Reached only after a second 401 in a row, so a single rejected token does not sign
            // the user out.
            endSignIn();
            throw PlanwrightError::signedOut(
                "The Brimmoral sign-in expired or was disconnected. Sign in again in Settings → Brimmoral account.");
        }
        // The 401 settled the first attempt. Clearing the mark keeps it truthful if the second
        // attempt stops before it is sent, for instance while getting a token.
        if (options.dispatch) options.dispatch->sent = false;
        SendOptions again = options;
        again.keepsSignIn = false;
        again.stream = stream;
        return sendAttempt(method, path, scope, again, true, stop);
    }

    // Has to throw for every status that gets here, since no return value follows.
    refuse(status, answer.response.headers, objectOrNull, scope);
}

}  // namespace tarnel
