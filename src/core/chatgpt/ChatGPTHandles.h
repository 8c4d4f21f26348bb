#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// Opaque, stable handles for the rows and quote lines shown to ChatGPT, so that record identifiers
// never leave Tarnel and a command's expectation can be checked against what the list holds now.
// Shared by whoever holds it; main thread only.
class ChatGPTHandles {
public:
    // With no prefix, six characters drawn uniformly from a-z and 0-9.
    explicit ChatGPTHandles(std::optional<std::string> prefix = std::nullopt);

    // The handle of a record of a kind ("item", "customer", "line", a document kind's raw value):
    // the prefix and a counter in base 36, the same for the life of the table.
    std::string handle(std::string_view kind, std::string_view identifier);

    const std::string& prefix() const { return prefix_; }
    std::uint64_t next() const { return next_; }

private:
    std::map<std::string, std::string, std::less<>> byKey_;
    std::uint64_t next_ = 0;
    std::string prefix_;
};

}  // namespace tarnel
