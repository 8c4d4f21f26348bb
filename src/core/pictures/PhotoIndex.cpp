#include "core/pictures/PhotoIndex.h"

#include "core/common/Json.h"
#include "core/pictures/StorefrontPhotos.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<std::string> PhotoIndex::source(std::string_view sku) const
{
    const auto found = photos.find(StorefrontPhotos::key(sku));
    if (found == photos.end()) return std::nullopt;
    return found->second;
}

std::string PhotoIndex::json() const
{
    Json object = Json::object();
    object["fetchedAt"] = fetchedAt.referenceSeconds;
    Json& members = object["photos"] = Json::object();
    for (const auto& [sku, address] : photos) members[sku] = address;
    return writeJson(object);
}

std::optional<PhotoIndex> PhotoIndex::read(std::string_view json)
{
    const auto parsed = parseJson(json);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const auto fetchedAt = parsed->find("fetchedAt");
    const auto photos = parsed->find("photos");
    if (fetchedAt == parsed->end() || photos == parsed->end() || !photos->is_object()) return std::nullopt;
    const auto seconds = jsonDouble(*fetchedAt);
    if (!seconds) return std::nullopt;
    PhotoIndex index{Date::fromReferenceSeconds(*seconds), {}};
    for (const auto& [sku, address] : photos->items()) {
        if (!address.is_string()) return std::nullopt;
        const auto& text = address.get_ref<const std::string&>();
        const auto url = WebAddress::parse(text);
        if (!url || !url->scheme || !url->host) return std::nullopt;
        index.photos.emplace_hint(index.photos.end(), sku, text);
    }
    return index;
}

}  // namespace tarnel
