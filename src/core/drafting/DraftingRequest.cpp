#include "core/drafting/DraftingRequest.h"

#include "core/drafting/AskText.h"
#include "core/drafting/DraftText.h"

#include <nlohmann/json.hpp>

namespace tarnel::drafting {

AssistRequest request(const DraftContext& context, const DraftAsk& ask)
{
    AssistRequest request;
    request.instructions = instructions();
    request.catalog = catalogText(context.catalogItems);
    request.message = askText(context, ask);
    request.schema = std::make_shared<const Json>(schema());
    request.task = std::string(task);
    return request;
}

}  // namespace tarnel::drafting
