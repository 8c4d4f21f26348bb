// JSON text from outside: whatever parses is written back by the exact writer and reads back as
// the same value, and every number in it keeps its exact value through Decimal.
#include "fuzz/FuzzCheck.h"

#include "core/common/Decimal.h"
#include "core/common/JSONValue.h"
#include "core/common/Json.h"

#include <nlohmann/json.hpp>

namespace {

using tarnel::Decimal;
using tarnel::Json;
using tarnel::fuzz::require;

// The node must already be a number, since a missing text counts as a broken property; checkNode
// tests for that before it calls.
void checkNumber(const Json& node)
{
    const auto text = tarnel::jsonNumberText(node);
    require(text.has_value(), "a number node has a text");
    const auto value = tarnel::JSONValue::number(&node);
    require(value.has_value(), "a number node reads as a number");
    const auto fromText = Decimal::parse(*text);
    require(fromText && *fromText == *value, "a number's text and value agree");

    // The value goes through the writer and the parser here, so digits lost in either one show up,
    // which comparing the first text with its value can't reveal.
    const auto reread = tarnel::parseJson(tarnel::writeJson(tarnel::jsonNumber(*value)));
    require(reread.has_value(), "a written number parses");
    // Both sides are optionals, so a reread node that no longer reads as a number fails here too.
    require(tarnel::JSONValue::number(&*reread) == value, "a number keeps its value through JSON");
}

void checkNode(const Json& node)
{
    (void)tarnel::JSONValue::string(&node);
    (void)tarnel::JSONValue::boolean(&node);
    if (tarnel::isJsonNumber(node)) checkNumber(node);
    if (node.is_object() || node.is_array()) {
        // Iterating over an object gives its member values without the keys, so one loop serves
        // objects and arrays; the recursion goes as deep as the input nests.
        for (const Json& child : node) checkNode(child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parsed = tarnel::parseJson(tarnel::fuzz::text(data, size));
    if (!parsed) return 0;
    const std::string written = tarnel::writeJson(*parsed);
    const auto reread = tarnel::parseJson(written);
    require(reread.has_value(), "written JSON parses");
    require(*reread == *parsed, "written JSON reads back as the same value");
    // Equal values could still be written as different text, so the text is compared as well.
    require(tarnel::writeJson(*reread) == written, "writing is stable");
    checkNode(*parsed);
    return 0;
}
