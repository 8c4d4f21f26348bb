#include "core/leadcapture/LeadloomUnsentBatch.h"

#include "core/common/Base64.h"
#include "core/common/Json.h"
#include "core/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace tarnel::LeadloomUnsentBatch {

bool keep(const std::filesystem::path& file, const LeadloomCaptureBatch& batch)
{
    Json pictures = Json::array();
    for (const LeadloomCapturePicture& picture : batch.pictures) pictures.push_back(encodeBase64(picture.data));
    const Json kept = {{"pictures", std::move(pictures)}, {"note", batch.note}};
    return AtomicFile::writeNote(file, writeJson(kept));
}

std::optional<LeadloomCaptureBatch> read(const std::filesystem::path& file)
{
    const std::optional<std::string> text = AtomicFile::read(file);
    if (!text) return std::nullopt;
    const std::optional<Json> json = parseJson(*text);
    if (!json || !json->is_object()) return std::nullopt;
    const auto pictures = json->find("pictures");
    const auto note = json->find("note");
    if (pictures == json->end() || !pictures->is_array() || note == json->end() || !note->is_string())
        return std::nullopt;
    LeadloomCaptureBatch batch;
    batch.note = note->get<std::string>();
    for (const Json& each : *pictures) {
        if (!each.is_string()) return std::nullopt;
        std::optional<std::string> bytes = decodeBase64(each.get_ref<const std::string&>());
        if (!bytes) return std::nullopt;
        std::optional<LeadloomCapturePicture> picture = LeadloomCapturePicture::make(std::move(*bytes));
        if (!picture) return std::nullopt;
        batch.pictures.push_back(std::move(*picture));
    }
    if (batch.isEmpty()) return std::nullopt;
    return batch;
}

bool forget(const std::filesystem::path& file)
{
    try {
        AtomicFile::removeIfPresent(file);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace tarnel::LeadloomUnsentBatch
