/*
 * Builds a pipeline from one element of Zoho's list plus the layout it belongs to, and stores it.
 * fromZoho refuses an element without a usable ID or actual value, but only falls back when the
 * label is missing.
 */
#include "core/zoho/CRMPipeline.h"

#include "core/common/JSONValue.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

namespace tarnel {

CRMPipeline CRMPipeline::fromZoho(const Json& json, std::string_view layoutID, std::string_view layoutName)
{
    const TarnelError incomplete("Zoho CRM returned an incomplete pipeline. Refresh pipelines and try again.");
    const auto id = CRMValue::id(JSONValue::member(json, "id"));
    // The layout ID comes from the caller, yet gets the same digits-only check as the pipeline's
    // own.
    if (!id || !CRMValue::isID(layoutID)) throw incomplete;
    const Json* actual = JSONValue::member(json, "actual_value");
    if (!actual || !actual->is_string() || text::trimmed(actual->get<std::string>()).empty()) throw incomplete;

    CRMPipeline pipeline;
    pipeline.id = *id;
    // Trimming served only the blank test above; the stored value keeps its blanks, because Zoho
    // must get back exactly what it sent.
    pipeline.actualValue = actual->get<std::string>();
    const Json* shown = JSONValue::member(json, "display_value");
    const std::string label = shown && shown->is_string() ? text::trimmed(shown->get<std::string>()) : std::string();
    // A missing, non-text or blank label shows the actual value instead.
    pipeline.displayName = label.empty() ? pipeline.actualValue : label;
    pipeline.layoutID = std::string(layoutID);
    pipeline.layoutName = std::string(layoutName);
    return pipeline;
}

void to_json(Json& json, const CRMPipeline& pipeline)
{
    json = Json{{"id", pipeline.id},
                {"displayName", pipeline.displayName},
                {"actualValue", pipeline.actualValue},
                {"layoutID", pipeline.layoutID},
                {"layoutName", pipeline.layoutName}};
}

void from_json(const Json& json, CRMPipeline& pipeline)
{
    // Five strings filled by position, so their order must follow the struct.
    pipeline = CRMPipeline{stored::text(json, "id"), stored::text(json, "displayName"),
                           stored::text(json, "actualValue"), stored::text(json, "layoutID"),
                           stored::text(json, "layoutName")};
}

}  // namespace tarnel
