#pragma once

#include "core/assistant/AssistRequest.h"
#include "core/assistant/AssistantFailure.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

// The one interface to the maker's AI. A task freezes its assistant once at its start and sends
// every request through the frozen copy, so nothing goes out under a later sign-in.

namespace tarnel {

// An AI reader. `onText` receives streamed fragments of the answer, from any thread.
class ListAssistant {
public:
    using OnText = std::function<void(const std::string&)>;

    virtual ~ListAssistant() = default;
    virtual std::string name() const = 0;
    virtual std::string ask(const AssistRequest& request, const OnText& onText, std::stop_token stop) = 0;
    std::string ask(const AssistRequest& request, std::stop_token stop = {}) { return ask(request, {}, stop); }
    // A copy that can be kept by a task and called from any thread.
    virtual std::shared_ptr<ListAssistant> frozen() const = 0;
};

// An assistant made of a name and one send function; immutable, callable from any thread.
class FrozenListAssistant final : public ListAssistant, public std::enable_shared_from_this<FrozenListAssistant> {
public:
    using Send = std::function<std::string(const AssistRequest&, const OnText&, std::stop_token)>;

    using Answer = std::function<std::string(const AssistRequest&)>;

    FrozenListAssistant(std::string name, Send send) : name_(std::move(name)), send_(std::move(send)) {}
    // An assistant that answers whole: a text-part closure given to it is never called.
    FrozenListAssistant(std::string name, Answer answer)
        : FrozenListAssistant(std::move(name), [answer = std::move(answer)](const AssistRequest& request, const OnText&,
                                                                            std::stop_token) { return answer(request); })
    {
    }

    using ListAssistant::ask;
    std::string name() const override { return name_; }
    std::string ask(const AssistRequest& request, const OnText& onText, std::stop_token stop) override
    {
        return send_(request, onText, stop);
    }
    std::shared_ptr<ListAssistant> frozen() const override
    {
        return std::make_shared<FrozenListAssistant>(name_, send_);
    }

private:
    std::string name_;
    Send send_;
};

// The assistant of demo data: it never answers. Each caller recognises it and makes its answer
// text locally from the same question, then reads that text like a real answer.
class DemoListAssistant final : public ListAssistant {
public:
    static constexpr std::string_view displayName = "The demo";
    static constexpr std::string_view refusal = "The demo answers from the list itself.";

    using ListAssistant::ask;
    std::string name() const override { return std::string(displayName); }
    std::string ask(const AssistRequest&, const OnText&, std::stop_token) override
    {
        throw AssistantFailure(std::string(refusal));
    }
    std::shared_ptr<ListAssistant> frozen() const override { return std::make_shared<DemoListAssistant>(); }

    static bool is(const ListAssistant& assistant) { return dynamic_cast<const DemoListAssistant*>(&assistant); }
};

}  // namespace tarnel
