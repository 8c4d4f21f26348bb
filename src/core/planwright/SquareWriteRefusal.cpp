#include "core/planwright/SquareWriteRefusal.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// The Square sales screens choose their own words by code; this stands in when the server gave none.
std::string refusalSentence(const Json& json)
{
    auto message = text::trimmed(JSONValue::string(json, "error").value_or(""));
    return message.empty() ? std::string("The Planwright refused the request.") : message;
}

}  // namespace

namespace {

std::shared_ptr<const Json> objectMember(const Json& json, const char* key)
{
    const Json* member = JSONValue::member(json, key);
    return member && member->is_object() ? std::make_shared<const Json>(*member) : nullptr;
}

}  // namespace

SquareWriteRefusal::SquareWriteRefusal(int status, const Json& json)
    : Error(ErrorKind::refused, refusalSentence(json)), status_(status),
      code_(text::trimmed(JSONValue::string(json, "code").value_or(""))), operation_(objectMember(json, "operation")),
      current_(objectMember(json, "current"))
{
}

}  // namespace tarnel
