#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

// Header fields in the order they were set or received; names are matched without regard to case.
class HTTPHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    HTTPHeaders() = default;
    HTTPHeaders(std::initializer_list<Field> fields);

    // Replaces every field of that name with this one.
    void set(std::string_view name, std::string_view value);
    // Adds a field, keeping any others of the same name (as received).
    void add(std::string_view name, std::string_view value);
    // The field's value: the values of every field of that name joined with ", ", as HTTP
    // combines a field sent more than once (a second WWW-Authenticate challenge, say).
    std::optional<std::string> value(std::string_view name) const;
    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }

    // True when the two names are the same header name (ASCII letters compared without case).
    static bool sameName(std::string_view left, std::string_view right);

private:
    std::vector<Field> fields_;
};

}  // namespace tarnel
