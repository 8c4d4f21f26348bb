/*
 * Reads and writes the remembered renderer as one JSON object in the defaults, where a missing
 * "renderer" member stands for none.
 */
#include "core/shell/RememberedRenderer.h"

#include "core/storage/DefaultsStore.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<RememberedRenderer> RememberedRenderer::load(const DefaultsStore& defaults)
{
    const std::optional<Json> stored = defaults.value(defaultsKey);
    if (!stored || !stored->is_object()) return std::nullopt;
    const auto devices = stored->find("devices");
    if (devices == stored->end() || !devices->is_string()) return std::nullopt;
    RememberedRenderer remembered{devices->get<std::string>(), std::nullopt};
    const auto renderer = stored->find("renderer");
    if (renderer != stored->end()) {
        // A renderer of another type voids the whole record; reading it as none would claim that
        // no OpenGL context could be made.
        if (!renderer->is_string()) return std::nullopt;
        remembered.renderer = renderer->get<std::string>();
    }
    return remembered;
}

void RememberedRenderer::save(DefaultsStore& defaults) const
{
    OrderedJson json = OrderedJson::object();
    json["devices"] = devices;
    // Left out when none, which load reads back as none; an empty text is stored and stays
    // distinct.
    if (renderer) json["renderer"] = *renderer;
    try {
        defaults.setValue(defaultsKey, json);
    } catch (const std::exception&) {
        // Only the next start's question is lost.
    }
}

}  // namespace tarnel
