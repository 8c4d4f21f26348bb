#pragma once

#include "core/assistant/ListAssistant.h"
#include "core/catalog/InventoryItem.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// What one picture of a list gave: at least one line.
struct ListPictureReading {
    std::string text;  // the lines, one line feed between them
    int lines = 0;
    std::optional<std::string> note;

    bool operator==(const ListPictureReading&) const = default;
};

// A picture of a cabinet list read into list text by the AI, which only transcribes; the list
// rules match the text afterwards. Every function but `read(image, …)` is pure.
class ListPicture {
public:
    static const std::string instructions;
    static constexpr std::string_view message = "Write out the cabinet list in this picture.";
    static constexpr std::string_view setup =
        "To have Brimmoral's AI read a picture of a list, sign in to Brimmoral in Settings.";
    static constexpr int side = 1568;           // longest side in pixels of a picture sent
    static constexpr std::size_t maxData = 700000;  // most base64 characters of a picture sent
    static std::shared_ptr<const Json> schema();

    struct Lines {
        std::vector<std::string> lines;
        std::optional<std::string> note;
    };

    static std::string catalog(const std::vector<InventoryItem>& items);
    // The sentence saying why the picture cannot be sent, or nothing.
    static std::optional<std::string> problem(const AssistImage& image);
    static AssistRequest request(const AssistImage& image, const std::vector<InventoryItem>& items);
    // Throws AssistantFailure with the picture's problem or an unreadable answer, and the
    // assistant's own errors unchanged.
    static ListPictureReading read(const AssistImage& image, const std::vector<InventoryItem>& items,
                                   ListAssistant& assistant, std::stop_token stop = {});
    // Throws AssistantFailure when the answer cannot be read.
    static Lines lines(std::string_view answer, const std::string& by);
    // Also throws when the answer has no line.
    static ListPictureReading read(std::string_view answer, const std::string& by);
    static std::string sentence(std::string_view text);
    static std::string demoAnswer();
    static std::string summary(const ListPictureReading& reading, const std::string& by);
    static std::string appending(std::string_view added, std::string_view existing);
};

}  // namespace tarnel
