/*
 * Sends list requests through the Planwright session, but only while that session still matches
 * the one the assistant was made for. frozen() captures session, version, name and clock in a
 * callable, and ask() makes a fresh one for each request. Each attempt compares the captured
 * values with the session's current state before sending. A busy answer leads to one further
 * attempt, which repeats that comparison.
 */
#include "core/planwright/PlanwrightListAssistant.h"

#include "core/planwright/PlanwrightAccount.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportError.h"

#include <chrono>

namespace tarnel {

namespace {

// Shares ownership of the session but only points to the clock, so the clock must outlive every
// frozen assistant.
struct Captured {
    std::shared_ptr<PlanwrightAssistantSession> payments;
    std::string version;
    std::string name;
    Clock* clock;
};

std::string guardedSend(const Captured& captured, const AssistRequest& request, const ListAssistant::OnText& onText,
                        std::stop_token stop)
{
    const std::string task = request.assistTask();
    const std::string again = task == "draft" ? "Draft" : "Ask";
    // Read anew on every attempt, so a sign-in that changes during the retry's wait is noticed as
    // well.
    const auto state = captured.payments->assistantState();
    if (state.version != captured.version || !state.available) {
        if (task == "draft") {
            throw AssistantFailure("The Planwright sign-in changed while " + captured.name +
                                   " was drafting. Draft again.");
        }
        throw AssistantFailure("The Planwright sign-in changed while " + captured.name + " was reading the " +
                               (task == "picture" ? "picture" : "lines") + ". Ask again.");
    }
    // An assistant captured under the generic name accepts whatever name the session has now. One
    // captured under a specific name fails if the session has since gone back to the generic name
    // or taken another.
    if (captured.name != PlanwrightAccount::genericAssistant && state.name != captured.name) {
        if (state.name == PlanwrightAccount::genericAssistant) {
            throw AssistantFailure("The Planwright account changed while " + captured.name + " was answering. " +
                                   again + " again.");
        }
        throw AssistantFailure("The Planwright now answers with " + state.name + ", not " + captured.name + ". " +
                               again + " again.");
    }
    return captured.payments->askAssistant(PlanwrightListAssistant::request(request), onText, stop);
}

// One retry, two seconds later, when the server was busy before any text streamed.
std::string sendWithBusyRetry(const Captured& captured, const AssistRequest& request,
                              const ListAssistant::OnText& onText, std::stop_token stop)
{
    try {
        return guardedSend(captured, request, onText, stop);
    } catch (const PlanwrightError& error) {
        // code() looks through the streamed wrapper, so a busy error after streaming began also
        // reads "busy" and needs the separate streamed() test. A retry then would feed onText a
        // second answer after part of the first.
        if (error.code() != "busy" || error.streamed() || stop.stop_requested()) throw;
    }
    // A wait cut short by the stop token ends as a cancellation, not as the earlier busy error. A
    // second busy answer goes to the caller.
    if (!captured.clock->waitFor(std::chrono::seconds(2), stop)) throw TransportError(TransportError::Code::cancelled);
    return guardedSend(captured, request, onText, stop);
}

}  // namespace

PlanwrightListAssistant::PlanwrightListAssistant(std::shared_ptr<PlanwrightAssistantSession> payments,
                                                 std::string version, std::string name, Clock& clock)
    : payments_(std::move(payments)), version_(std::move(version)), name_(std::move(name)), clock_(clock)
{
}

std::string PlanwrightListAssistant::ask(const AssistRequest& request, const OnText& onText, std::stop_token stop)
{
    return frozen()->ask(request, onText, stop);
}

std::shared_ptr<ListAssistant> PlanwrightListAssistant::frozen() const
{
    const Captured captured{payments_, version_, name_, &clock_};
    return std::make_shared<FrozenListAssistant>(
        name_, [captured](const AssistRequest& request, const OnText& onText, std::stop_token stop) {
            return sendWithBusyRetry(captured, request, onText, stop);
        });
}

PlanwrightAssistantRequest PlanwrightListAssistant::request(const AssistRequest& request)
{
    PlanwrightAssistantRequest converted;
    converted.task = request.assistTask();
    converted.instructions = request.instructions;
    converted.catalog = request.catalog;
    // The request's message becomes the single user turn; no earlier turns are sent.
    converted.messages = {{"user", request.message}};
    converted.schema = request.schema;
    converted.image = request.image;
    return converted;
}

}  // namespace tarnel
