#pragma once

#include "core/documents/DocumentKind.h"

#include <exception>
#include <optional>
#include <string>

namespace tarnel {

// A failure with one complete sentence for the user; `what()` is that sentence.
class TarnelError : public std::exception {
public:
    enum class Case { message, documentAccessRequired, customerAccessRequired };

    explicit TarnelError(std::string message);
    static TarnelError documentAccessRequired(DocumentKind kind);
    static TarnelError customerAccessRequired();

    Case errorCase() const { return case_; }
    // The kind of a `documentAccessRequired` error.
    std::optional<DocumentKind> documentKind() const { return kind_; }
    const std::string& errorDescription() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    TarnelError(Case errorCase, std::optional<DocumentKind> kind, std::string description);
    Case case_;
    std::optional<DocumentKind> kind_;
    std::string description_;
};

// Host name of the production Planwright server (a build setting), as the access sentences name it.
std::string planwrightProductionHost();
// The production Planwright server's address (a build setting).
std::string planwrightProductionURL();

}  // namespace tarnel
