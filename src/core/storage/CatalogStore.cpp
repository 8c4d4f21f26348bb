#include "core/storage/CatalogStore.h"

#include "core/common/JsonArrayScan.h"
#include "core/common/StoredJson.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <thread>

namespace tarnel {

namespace {

// Below this many items one thread reads the file about as fast as several would.
constexpr std::size_t itemsWorthSplitting = 2'000;
constexpr unsigned mostReadingThreads = 4;

// The items among `elements` from `from` up to `to`, parsed and decoded as one array; nothing when
// one of them is not an item.
std::optional<std::vector<InventoryItem>> itemsOf(std::string_view text, const JsonArrayPlace& place, std::size_t from,
                                                  std::size_t to)
{
    // The elements lie one after the other in the text, with their commas between them.
    const std::size_t begin = static_cast<std::size_t>(place.elements[from].data() - text.data());
    const std::string_view last = place.elements[to - 1];
    const std::size_t end = static_cast<std::size_t>(last.data() - text.data()) + last.size();
    std::string part;
    part.reserve(end - begin + 2);
    part += '[';
    part += text.substr(begin, end - begin);
    part += ']';
    const auto json = parseJson(part);
    if (!json) return std::nullopt;
    try {
        return stored::records<InventoryItem>(*json, stored::decoded<InventoryItem>);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A large catalog parsed and decoded on several threads, its items array in parts and the rest of
// the object on its own: parsing is most of what showing a stored catalog of 20,000 items costs.
// Nothing when the text is not shaped for it, or any part fails; the caller then reads it whole,
// which gives the same snapshot, or none for a damaged file.
std::optional<CatalogSnapshot> readInParts(std::string_view text)
{
    const auto place = findTopLevelArray(text, "items");
    if (!place || place->elements.size() < itemsWorthSplitting) return std::nullopt;
    const std::size_t count = place->elements.size();
    const std::size_t parts = std::clamp(std::thread::hardware_concurrency(), 1U, mostReadingThreads);
    std::vector<std::optional<std::vector<InventoryItem>>> decoded(parts);
    const auto decode = [&](std::size_t part) {
        decoded[part] = itemsOf(text, *place, count * part / parts, count * (part + 1) / parts);
    };
    try {
        std::vector<std::jthread> workers;
        for (std::size_t part = 1; part < parts; ++part) workers.emplace_back(decode, part);
        decode(0);
    } catch (const std::system_error&) {
        return std::nullopt;  // no thread could be started
    }
    std::string rest(text.substr(0, place->open + 1));
    rest += text.substr(place->close);
    const auto json = parseJson(rest);
    if (!json) return std::nullopt;
    std::optional<CatalogSnapshot> snapshot;
    try {
        snapshot = stored::decoded<CatalogSnapshot>(*json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    snapshot->items.reserve(count);
    for (auto& items : decoded) {
        if (!items) return std::nullopt;
        std::move(items->begin(), items->end(), std::back_inserter(snapshot->items));
    }
    return snapshot;
}

}  // namespace

void to_json(Json& json, const CatalogSnapshot& snapshot)
{
    json = Json{{"organizationID", snapshot.organizationID},
                {"region", snapshot.region},
                {"items", snapshot.items},
                {"syncedAt", stored::dateJson(snapshot.syncedAt)},
                {"includesComposite", snapshot.includesComposite}};
}

void from_json(const Json& json, CatalogSnapshot& snapshot)
{
    CatalogSnapshot read;
    read.organizationID = stored::text(json, "organizationID");
    read.region = stored::required(json, "region").get<ZohoRegion>();
    read.items = stored::records<InventoryItem>(stored::required(json, "items"), stored::decoded<InventoryItem>);
    read.syncedAt = stored::date(json, "syncedAt");
    read.includesComposite = stored::boolean(json, "includesComposite");
    snapshot = std::move(read);
}

CatalogStore::CatalogStore(std::filesystem::path folder) : file_(std::move(folder) / fileName) {}

std::optional<CatalogSnapshot> CatalogStore::load(const std::string& organizationID, ZohoRegion region) const
{
    const auto text = AtomicFile::read(file_);
    if (!text) return std::nullopt;
    auto snapshot = readInParts(*text);
    if (!snapshot) snapshot = SnapshotFile::decodedText(*text, stored::decoded<CatalogSnapshot>);
    if (!snapshot || snapshot->organizationID != organizationID || snapshot->region != region) return std::nullopt;
    return snapshot;
}

void CatalogStore::save(const CatalogSnapshot& snapshot) const { SnapshotFile::save(file_, Json(snapshot)); }

void CatalogStore::clear() const { AtomicFile::removeIfPresent(file_); }

}  // namespace tarnel
