#pragma once

#include "core/common/Json.h"
#include "core/planwright/PlanwrightClient.h"

#include <stop_token>
#include <exception>
#include <string_view>

namespace tarnel {

// Writes that must never be repeated on a guess (a payment link, a sales order): sent once with
// a fresh never-twice record. Once the request was handed to the network, a failure that is not
// the server's own answer to it (a lost connection, a gateway time-out, a busy or unreadable
// answer) may hide a write that was done, so it is reported as uncertain: `declined` with code
// "uncertain" and the caller's `uncertain` sentence, never as a failure that invites a retry.
namespace PlanwrightNeverTwice {

Json send(PlanwrightClient& client, std::string_view method, std::string_view path, PlanwrightScope scope,
          PlanwrightClient::SendOptions options, std::string_view uncertain, std::stop_token stop = {});

// The relayed form for Zoho writes and texts, which the Zoho client reads: after sending, a 504
// refusal becomes `declined` with code "uncertain" (its message and status kept) and so does a
// cancellation, since the write may have been done; before sending, `unavailable` becomes `refused`
// with status 0, as nothing went out. Everything else is unchanged.
Json sendUnsent(PlanwrightClient& client, std::string_view method, std::string_view path, PlanwrightScope scope,
                PlanwrightClient::SendOptions options, std::stop_token stop = {});

// Whether the failure is such an uncertain outcome: the write may have been done.
bool uncertain(const std::exception_ptr& failure);

}  // namespace PlanwrightNeverTwice

}  // namespace tarnel
