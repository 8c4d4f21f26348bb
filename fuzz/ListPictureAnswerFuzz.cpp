// Any answer text to a picture or PDF page reading is read without a crash: it fails with one of
// its two sentences, or gives at least one line, each one trimmed line of text, and a note that
// is a sentence.
#include "core/assistant/ListPages.h"
#include "core/assistant/ListPicture.h"
#include "fuzz/FuzzCheck.h"

namespace {

using tarnel::fuzz::require;

bool isOneTrimmedLine(const std::string& text)
{
    return !text.empty() && text.find_first_of("\r\n") == std::string::npos && text.front() != ' ' && text.back() != ' ';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view answer = tarnel::fuzz::text(data, size);
    try {
        const tarnel::ListPictureReading reading = tarnel::ListPicture::read(answer, "Helper");
        require(reading.lines >= 1, "a reading has a line");
        std::size_t start = 0;
        int lines = 0;
        while (start <= reading.text.size()) {
            const std::size_t end = std::min(reading.text.find('\n', start), reading.text.size());
            require(isOneTrimmedLine(reading.text.substr(start, end - start)), "each line is trimmed text");
            ++lines;
            start = end + 1;
        }
        require(lines == reading.lines, "the count is the lines of the text");
        if (reading.note) {
            const char last = reading.note->back();
            require(last == '.' || last == '!' || last == '?', "a note is a sentence");
        }
        const auto pages = tarnel::ListPages::merge({}, 1, {reading.text}, reading.note);
        require(!tarnel::ListPages::failed(pages), "a page with lines is no failure");
    } catch (const tarnel::AssistantFailure& failure) {
        const std::string& message = failure.message();
        require(message == "Helper's answer couldn't be read. Try again." ||
                    message.starts_with("Helper didn't find a cabinet list in the picture."),
                "only the reader's sentences");
    }
    return 0;
}
