#pragma once

#include "core/assistant/ListAssistant.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tarnel::testing {

// An assistant that answers from a script, one entry per request, and keeps what it was asked.
// An entry is the answer text, or a failure sentence thrown as AssistantFailure.
class ScriptedAssistant final : public ListAssistant {
public:
    struct Fails {
        std::string message;
    };
    using Entry = std::variant<std::string, Fails>;

    explicit ScriptedAssistant(std::vector<Entry> script, std::string name = "Helper")
        : state_(std::make_shared<State>(State{{script.begin(), script.end()}, {}, {}})), name_(std::move(name))
    {
    }

    using ListAssistant::ask;
    std::string name() const override { return name_; }
    std::string ask(const AssistRequest& request, const OnText& onText, std::stop_token) override
    {
        state_->asked.push_back(request);
        if (state_->beforeAnswer) state_->beforeAnswer();
        if (state_->script.empty()) throw AssistantFailure("The script has no answer left.");
        Entry entry = state_->script.front();
        state_->script.pop_front();
        if (const auto* failure = std::get_if<Fails>(&entry)) throw AssistantFailure(failure->message);
        const auto& text = std::get<std::string>(entry);
        if (onText) onText(text);
        return text;
    }
    std::shared_ptr<ListAssistant> frozen() const override { return std::make_shared<ScriptedAssistant>(*this); }

    const std::vector<AssistRequest>& asked() const { return state_->asked; }
    // Runs before each answer is given: a test can cancel or close the sheet there.
    void beforeAnswer(std::function<void()> action) { state_->beforeAnswer = std::move(action); }

private:
    struct State {
        std::deque<Entry> script;
        std::vector<AssistRequest> asked;
        std::function<void()> beforeAnswer;
    };
    std::shared_ptr<State> state_;  // shared with frozen copies
    std::string name_;
};

}  // namespace tarnel::testing
