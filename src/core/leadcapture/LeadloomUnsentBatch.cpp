/*
 * Stores a batch as one JSON object, with the pictures as an array of Base64 strings beside the
 * note, and reads it back all or nothing: one picture that fails to decode voids the whole file.
 * `take` builds on `read` and moves a file that gives no batch out of the way.
 */
#include "core/leadcapture/LeadloomUnsentBatch.h"

#include "core/common/Base64.h"
#include "core/common/Json.h"
#include "core/leadcapture/LeadloomCapture.h"
#include "core/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace tarnel::LeadloomUnsentBatch {

namespace {

// A full batch as `keep` writes it: each picture's Base64 in quotes, and the note with every
// character at its longest (a control character's six-byte escape), with room for the names.
constexpr std::size_t largestKept = LeadloomCapture::maxPictures * (4 * ((LeadloomCapture::maxPictureBytes + 2) / 3) + 3)
                                    + 6 * LeadloomCapture::maxNoteCharacters + 64;
// Demands half as much again as the largest batch, so raising the picture or note limits too far
// stops the build instead of letting `keep` write files that `read` turns down.
static_assert(maxFileBytes >= largestKept + largestKept / 2);

}  // namespace

bool keep(const std::filesystem::path& file, const LeadloomCaptureBatch& batch)
{
    Json pictures = Json::array();
    for (const LeadloomCapturePicture& picture : batch.pictures) pictures.push_back(encodeBase64(picture.data));
    const Json kept = {{"pictures", std::move(pictures)}, {"note", batch.note}};
    return AtomicFile::writeNote(file, writeJson(kept));
}

std::optional<LeadloomCaptureBatch> read(const std::filesystem::path& file)
{
    std::optional<Json> json;
    {
        // The text goes before the pictures are decoded: the two never take room together.
        const std::optional<std::string> text = AtomicFile::read(file, maxFileBytes);
        if (!text) return std::nullopt;
        json = parseJson(*text);
    }
    if (!json || !json->is_object()) return std::nullopt;
    const auto pictures = json->find("pictures");
    const auto note = json->find("note");
    if (pictures == json->end() || !pictures->is_array() || note == json->end() || !note->is_string())
        return std::nullopt;
    LeadloomCaptureBatch batch;
    batch.note = note->get<std::string>();
    for (Json& each : *pictures) {
        if (!each.is_string()) return std::nullopt;
        std::optional<std::string> bytes = decodeBase64(each.get_ref<const std::string&>());
        // Drops each Base64 text once it is decoded, so the encoded and decoded forms of all the
        // pictures don't pile up together.
        each = nullptr;
        if (!bytes) return std::nullopt;
        std::optional<LeadloomCapturePicture> picture = LeadloomCapturePicture::make(std::move(*bytes));
        if (!picture) return std::nullopt;
        batch.pictures.push_back(std::move(*picture));
    }
    if (batch.isEmpty()) return std::nullopt;
    return batch;
}

Found take(const std::filesystem::path& file, Date now)
{
    std::error_code unseen;
    // `symlink_status` doesn't follow links, so a link whose target is gone still counts as a file
    // that was found.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, unseen))) return {};
    Found found;
    found.batch = read(file);
    if (found.batch) return found;
    found.unreadable = true;
    // A move that fails with a filesystem error leaves `setAsideAs` empty while `unreadable` stays
    // true.
    try {
        found.setAsideAs = AtomicFile::setAside(file, now, setAsideReason);
    } catch (const std::filesystem::filesystem_error&) {
    }
    return found;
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
