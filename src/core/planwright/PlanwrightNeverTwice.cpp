/*
 * Sends a request through the client and sorts its failures by whether the write may have been
 * done. Both senders hang a local dispatch record on their own copy of the options and read its
 * `sent` mark after a failure, so that record decides between an ordinary error and an uncertain
 * one. Callers can later hand the caught failure to `uncertain`, which recognises the shape both
 * senders throw.
 */
#include "core/planwright/PlanwrightNeverTwice.h"

#include "core/planwright/TransportError.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightNeverTwice {

namespace {

// A failure the server decided (a refusal of its own, a sign-in it did not take, an endpoint it
// lacks): the write was not done.
bool isServersAnswer(const PlanwrightError& error)
{
    switch (error.errorCase()) {
    case PlanwrightError::Case::signedOut:
    case PlanwrightError::Case::notOffered:
    case PlanwrightError::Case::unsupported:
        return true;
    case PlanwrightError::Case::refused:
    case PlanwrightError::Case::declined:
        // A failure already marked "uncertain" counts as an answer, so `send` passes it on with
        // its own sentence. Otherwise a 4xx status is the server's decision: 409 returns true,
        // while 502 or 0 returns false.
        return error.code() == "uncertain" || (error.status() >= 400 && error.status() <= 499);
    case PlanwrightError::Case::unavailable:
    case PlanwrightError::Case::streamed:
        return false;
    }
    return false;
}

}  // namespace

Json send(PlanwrightClient& client, std::string_view method, std::string_view path, PlanwrightScope scope,
          PlanwrightClient::SendOptions options, std::string_view uncertain, std::stop_token stop)
{
    PlanwrightClient::Dispatch dispatch;
    options.dispatch = &dispatch;
    try {
        return client.send(method, path, scope, options, stop);
    } catch (const PlanwrightError& error) {
        // Nothing sent means nothing written, so the original error goes out unchanged, and so
        // does the server's own answer.
        if (!dispatch.sent || isServersAnswer(error)) throw;
        throw PlanwrightError::declined(uncertain, "uncertain", error.status());
    }
}

Json sendUnsent(PlanwrightClient& client, std::string_view method, std::string_view path, PlanwrightScope scope,
                PlanwrightClient::SendOptions options, std::stop_token stop)
{
    PlanwrightClient::Dispatch dispatch;
    options.dispatch = &dispatch;
    try {
        return client.send(method, path, scope, options, stop);
    } catch (const PlanwrightError& error) {
        const bool refusal = error.errorCase() == PlanwrightError::Case::refused ||
                             error.errorCase() == PlanwrightError::Case::declined;
        // A 504 that already carries the code "uncertain" skips this and is rethrown as it is.
        if (dispatch.sent && refusal && error.status() == 504 && error.code() != "uncertain") {
            throw PlanwrightError::declined(error.message(), "uncertain", 504);
        }
        if (!dispatch.sent && error.errorCase() == PlanwrightError::Case::unavailable) {
            throw PlanwrightError::refused(error.message(), 0);
        }
        throw;
    } catch (const TransportError& error) {
        // Before sending, a cancellation stays a plain cancellation, because no write can have
        // happened.
        if (dispatch.sent && error.isCancellation()) {
            throw PlanwrightError::declined("Tarnel stopped waiting after the request went out. It may have reached "
                                            "Zoho: check Zoho before trying again.",
                                            "uncertain", 0);
        }
        throw;
    }
}

bool uncertain(const std::exception_ptr& failure)
{
    // `std::rethrow_exception` must not be given a null pointer.
    if (!failure) return false;
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        return error.errorCase() == PlanwrightError::Case::declined && error.code() == "uncertain";
    } catch (...) {
    }
    return false;
}

}  // namespace tarnel::PlanwrightNeverTwice
