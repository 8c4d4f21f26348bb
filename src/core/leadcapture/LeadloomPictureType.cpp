/*
 * Names a picture's format for MIME types and file names, and tells the format from the data's
 * leading bytes.
 */
#include "core/leadcapture/LeadloomPictureType.h"

namespace tarnel {

std::string_view rawValue(LeadloomPictureType type)
{
    switch (type) {
    case LeadloomPictureType::png:
        return "png";
    case LeadloomPictureType::jpeg:
        return "jpeg";
    case LeadloomPictureType::webp:
        break;
    }
    return "webp";
}

std::string mime(LeadloomPictureType type) { return "image/" + std::string(rawValue(type)); }

std::string_view fileExtension(LeadloomPictureType type)
{
    // Only jpeg differs: its MIME type is image/jpeg, its extension jpg.
    return type == LeadloomPictureType::jpeg ? std::string_view("jpg") : rawValue(type);
}

std::optional<LeadloomPictureType> sniff(std::string_view data)
{
    static constexpr std::string_view pngSignature("\x89PNG\r\n\x1a\n", 8);
    if (data.starts_with(pngSignature)) return LeadloomPictureType::png;
    if (data.starts_with("\xFF\xD8\xFF")) return LeadloomPictureType::jpeg;
    // Bytes 4 to 7 hold the RIFF size, which varies, so they are skipped; the length check keeps
    // `substr(8, 4)` from throwing.
    if (data.size() >= 12 && data.substr(0, 4) == "RIFF" && data.substr(8, 4) == "WEBP") return LeadloomPictureType::webp;
    return std::nullopt;
}

}  // namespace tarnel
