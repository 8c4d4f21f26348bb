#include "core/planwright/SquareWriteRefusal.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

std::shared_ptr<const Json> objectMember(const Json& json, const char* key)
{
    const Json* member = JSONValue::member(json, key);
    return member && member->is_object() ? std::make_shared<const Json>(*member) : nullptr;
}

}  // namespace

SquareWriteRefusal::SquareWriteRefusal(int status, const Json& json)
    : status_(status), message_(text::trimmed(JSONValue::string(json, "error").value_or(""))),
      code_(text::trimmed(JSONValue::string(json, "code").value_or(""))), operation_(objectMember(json, "operation")),
      current_(objectMember(json, "current"))
{
    // The Square sales screens choose their own words by code; this stands in when the server gave none.
    if (message_.empty()) message_ = "The Planwright refused the request.";
}

}  // namespace tarnel
