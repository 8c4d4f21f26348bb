#pragma once

#include "core/common/Json.h"
#include "core/planwright/PlanwrightAssistantRequest.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

// The list-reading assistance forms (request, picture, failure and the assistant itself), which
// the Planwright assistant adapter fills; the rules of reading lists live with that domain.

namespace tarnel {

// One request to an AI reader of lists, pictures and quote descriptions.
struct AssistRequest {
    std::string instructions;
    std::string catalog;
    std::string message;
    std::shared_ptr<const Json> schema;  // a JSON object
    std::optional<AssistImage> image;
    std::optional<std::string> task;

    // `task` when given, else "picture" with a picture, else "list".
    std::string assistTask() const;
};

// A failure of an assistant with one sentence for the user.
class AssistantFailure : public std::exception {
public:
    explicit AssistantFailure(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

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

    FrozenListAssistant(std::string name, Send send) : name_(std::move(name)), send_(std::move(send)) {}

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

}  // namespace tarnel
