/*
 * Converts what the client last saw of a row to JSON and back, one optional member at a time.
 */
#include "core/square/SquareExpected.h"

#include "core/square/SquareStoredForm.h"

#include <nlohmann/json.hpp>

namespace tarnel {

Json SquareExpected::json() const
{
    Json object = Json::object();
    if (version) object["version"] = *version;
    if (state) object["state"] = *state;
    // Tests presence, not the value: a `resolved` of false is still written.
    if (resolved) object["resolved"] = *resolved;
    return object;
}

void to_json(Json& json, const SquareExpected& expected) { json = expected.json(); }

// Assigns all three members, so nothing from an earlier use of `expected` remains.
void from_json(const Json& json, SquareExpected& expected)
{
    expected.version = SquareStoredForm::optionalText(json, "version");
    expected.state = SquareStoredForm::optionalText(json, "state");
    expected.resolved = SquareStoredForm::optionalBoolean(json, "resolved");
}

}  // namespace tarnel
