/*
 * Fills in the request of one drafting turn from the standing instructions, the catalog text, the
 * turn's message and the schema; the shorter overload makes the catalog text itself, then hands
 * over to the longer.
 */
#include "core/drafting/DraftingRequest.h"

#include "core/drafting/AskText.h"
#include "core/drafting/DraftText.h"

#include <nlohmann/json.hpp>

namespace tarnel::drafting {

AssistRequest request(const DraftContext& context, const DraftAsk& ask)
{
    return request(context, ask, catalogText(context.catalogItems));
}

AssistRequest request(const DraftContext& context, const DraftAsk& ask, const std::string& catalog)
{
    AssistRequest request;
    request.instructions = instructions();
    request.catalog = catalog;
    request.message = askText(context, ask);
    request.schema = std::make_shared<const Json>(schema());
    request.task = std::string(task);
    return request;
}

}  // namespace tarnel::drafting
