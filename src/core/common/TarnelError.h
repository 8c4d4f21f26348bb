#pragma once

#include "core/common/Error.h"

#include <optional>
#include <string>

namespace tarnel {

// A failure with one complete sentence for the user; `what()` is that sentence. The two access
// cases are Zoho refusing to let a kind of record be read: the customers, or one document kind
// (made by `documentAccessRequired` in documents/, which names the kind in `subject`).
class TarnelError : public Error {
public:
    enum class Case { message, documentAccessRequired, customerAccessRequired };

    explicit TarnelError(std::string message);
    // `subject` names what the error is about: a document kind's raw text for documentAccessRequired.
    TarnelError(Case errorCase, std::string description, std::optional<std::string> subject);
    static TarnelError customerAccessRequired();

    Case errorCase() const { return case_; }
    const std::optional<std::string>& subject() const { return subject_; }
    const std::string& errorDescription() const { return sentence(); }

private:
    Case case_;
    std::optional<std::string> subject_;
};

// Host name of the production Planwright server (a build setting), as the access sentences name it.
std::string planwrightProductionHost();
// The production Planwright server's address (a build setting).
std::string planwrightProductionURL();

}  // namespace tarnel
