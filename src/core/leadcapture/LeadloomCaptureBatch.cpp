/*
 * Holds the limits a capture must meet before it is sent. The note counts only after trimming, and
 * validate() stops at the first broken limit: number of pictures, size of each, nothing to send,
 * length of the note.
 */
#include "core/leadcapture/LeadloomCaptureBatch.h"

#include "core/common/Text.h"
#include "core/leadcapture/LeadloomCapture.h"
#include "core/leadcapture/LeadloomCaptureError.h"

namespace tarnel {

std::optional<std::string> LeadloomCaptureBatch::noteText() const
{
    std::string trimmed = text::trimmed(note);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

std::size_t LeadloomCaptureBatch::room() const
{
    // The test guards an unsigned subtraction: 3 pictures leave room for 7, while 11 would wrap
    // round to a huge number instead of giving 0.
    return pictures.size() >= LeadloomCapture::maxPictures ? 0 : LeadloomCapture::maxPictures - pictures.size();
}

void LeadloomCaptureBatch::validate() const
{
    using Kind = LeadloomCaptureError::Kind;
    constexpr std::size_t mebibyte = 1'048'576;
    if (pictures.size() > LeadloomCapture::maxPictures) {
        throw LeadloomCaptureError(Kind::batch,
            "Send at most " + std::to_string(LeadloomCapture::maxPictures) + " pictures at a time. Remove "
                + std::to_string(pictures.size() - LeadloomCapture::maxPictures) + ".",
            "too_many_images");
    }
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        // Exactly 6,291,456 bytes pass. The message counts pictures from one and shows the limit
        // as 6 MB.
        if (pictures[index].data.size() > LeadloomCapture::maxPictureBytes) {
            throw LeadloomCaptureError(Kind::batch,
                "Picture " + std::to_string(index + 1) + " is larger than "
                    + std::to_string(LeadloomCapture::maxPictureBytes / mebibyte)
                    + " MB. Remove it or grab a smaller part of the screen.",
                "image_too_large");
        }
    }
    const auto text = noteText();
    if (pictures.empty() && !text) throw LeadloomCaptureError(Kind::batch, "Add a screenshot or photo, or write a note.");
    // Counts scalars, so a two-byte "é" is one; exactly 20,000 pass. The local `text` doesn't hide
    // the namespace, because lookup before :: ignores variables.
    if (text && text::scalars(*text).size() > LeadloomCapture::maxNoteCharacters)
        throw LeadloomCaptureError(Kind::batch, "Keep the note under 20,000 characters.", "text_too_long");
}

}  // namespace tarnel
