/*
 * Saves the map from SKU key to image address as JSON and reads it back. Reading first tries a
 * direct parser for the form the index itself writes, then falls back to a general parse that
 * decides whether the text is valid. Both ways demand a full web address for each photo, and one
 * bad entry rejects the whole index rather than leaving gaps in it.
 */
#include "core/pictures/PhotoIndex.h"

#include "core/common/Json.h"
#include "core/common/JsonReader.h"
#include "core/pictures/StorefrontPhotos.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<std::string> PhotoIndex::source(std::string_view sku) const
{
    // The lookup goes through the same key function as PhotoStore::wanted, so both find a SKU
    // under the same spelling.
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

namespace {

// Requires a scheme and a host, so "photo.jpg" and "//host/photo.jpg" are both refused. Whether
// the host is an allowed one is not decided here; PhotoStore::wanted checks that.
bool photoIndexAddress(const std::string& text)
{
    const auto url = WebAddress::parse(text);
    return url && url->scheme && url->host;
}

// The file as the index writes it, straight into the record; nothing when it is anything else,
// and the full reader decides.
std::optional<PhotoIndex> readDirect(std::string_view json)
{
    namespace od = JsonReader::od;
    JsonReader::Parser parser;
    return parser.readObject(json, [](od::object& object) {
        JsonReader::Required<Date> fetchedAt;
        JsonReader::Required<std::map<std::string, std::string>> photos;
        JsonReader::forEachMember(object, 1, [&](std::string_view key, od::value value) {
            // The comma stores the value and then returns true, which marks the member as handled;
            // an unknown key returns false instead.
            if (key == "fetchedAt") return fetchedAt.set(JsonReader::date(value)), true;
            if (key != "photos") return false;
            std::map<std::string, std::string> read;
            JsonReader::forEachMember(value, 1, [&read](std::string_view sku, od::value address) {
                std::string text = JsonReader::ownedText(address);
                // Giving up here ends the direct attempt, not the reading: the general parse still
                // looks at the text.
                if (!photoIndexAddress(text)) throw JsonReaderGiveUp();
                // The index is written from a sorted map, so each key belongs at the end and the
                // hint spares a search. Keys in another order are still placed correctly.
                read.emplace_hint(read.end(), std::string(sku), std::move(text));
                return true;
            });
            return photos.set(std::move(read)), true;
        });
        return PhotoIndex{fetchedAt.take(), photos.take()};
    });
}

}  // namespace

std::optional<PhotoIndex> PhotoIndex::read(std::string_view json)
{
    // No result here does not yet mean a bad file, for example when a member was added.
    if (auto direct = readDirect(json)) return direct;
    const auto parsed = parseJson(json);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const auto fetchedAt = parsed->find("fetchedAt");
    const auto photos = parsed->find("photos");
    if (fetchedAt == parsed->end() || photos == parsed->end() || !photos->is_object()) return std::nullopt;
    const auto seconds = jsonDouble(*fetchedAt);
    if (!seconds) return std::nullopt;
    PhotoIndex index{Date::fromReferenceSeconds(*seconds), {}};
    for (const auto& [sku, address] : photos->items()) {
        // Giving nothing leaves PhotoStore without an index, so needsRefresh() counts it as stale.
        if (!address.is_string()) return std::nullopt;
        const auto& text = address.get_ref<const std::string&>();
        if (!photoIndexAddress(text)) return std::nullopt;
        index.photos.emplace_hint(index.photos.end(), sku, text);
    }
    return index;
}

}  // namespace tarnel
