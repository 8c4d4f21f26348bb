/*
 * Writes the body as JSON into a temporary folder and runs a jq filter on it; any output but a
 * single "true" line, such as none at all, counts as malformed.
 */
#include "support/ChatGPTBodyCheck.h"

#include "core/common/Json.h"
#include "support/CommandOutput.h"
#include "support/TemporaryFolder.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace tarnel::testing {

bool wellFormedLinkBody(const Json& body)
{
    const TemporaryFolder folder;
    const auto file = folder.path() / "body.json";
    std::ofstream(file) << writeJson(body);
    const auto output = commandOutput("jq -e -f '" TARNEL_CHATGPT_BODIES_JQ "' '" + file.string() + "'");
    return output == "true\n";
}

}  // namespace tarnel::testing
