#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>

namespace tarnel {

// A Zoho Books salesperson as a record names it.
struct RecordSalesperson {
    std::string id;
    std::string name;
    std::string email;

    // From an untyped JSON value: nothing unless it is an object whose "id" (text, or a number as its
    // text), trimmed, is 1 to 40 ASCII digits. The name is the trimmed "name", or "Salesperson " and
    // the identifier when that is empty; the e-mail the trimmed "email", or empty.
    static std::optional<RecordSalesperson> fromJson(const Json& json);

    friend bool operator==(const RecordSalesperson&, const RecordSalesperson&) = default;
};

}  // namespace tarnel
