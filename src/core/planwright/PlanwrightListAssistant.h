#pragma once

#include "core/assistant/ListAssistant.h"
#include "core/common/Clock.h"
#include "core/planwright/PlanwrightAssistantRequest.h"

#include <memory>
#include <string>

namespace tarnel {

// What the adapter needs of the Planwright session. The session lives on the application's main
// thread; an implementation reads its state and hands the request over there.
class PlanwrightAssistantSession {
public:
    struct State {
        std::string version;     // the sign-in generation
        bool available = false;  // the AI can be used now
        std::string name;        // the assistant's display name now
    };

    virtual ~PlanwrightAssistantSession() = default;
    // The three values read together, in one turn of the main thread.
    virtual State assistantState() = 0;
    // Sends the request through the session's client; fails as the client does.
    virtual std::string askAssistant(const PlanwrightAssistantRequest& request, const ListAssistant::OnText& onText,
                                     std::stop_token stop) = 0;
};

// The maker's AI as a list assistant: every request goes through the session it was handed out
// by, and only while that session's sign-in, AI and assistant name are still the ones it began with.
class PlanwrightListAssistant final : public ListAssistant {
public:
    PlanwrightListAssistant(std::shared_ptr<PlanwrightAssistantSession> payments, std::string version, std::string name,
                            Clock& clock = Clock::system());

    using ListAssistant::ask;
    std::string name() const override { return name_; }
    std::string ask(const AssistRequest& request, const OnText& onText, std::stop_token stop) override;
    std::shared_ptr<ListAssistant> frozen() const override;

    static PlanwrightAssistantRequest request(const AssistRequest& request);

private:
    std::shared_ptr<PlanwrightAssistantSession> payments_;
    std::string version_;
    std::string name_;
    Clock& clock_;
};

}  // namespace tarnel
