#pragma once

#include "core/assistant/ListAssistant.h"
#include "core/catalog/InventoryItem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel {

// One page of a PDF drawn as a picture for the AI; pages count from 1.
struct ListPage {
    int page = 0;
    AssistImage image;

    bool operator==(const ListPage&) const = default;
};

// A PDF prepared for reading: the first pages drawn, blank ones left out.
struct ListPDF {
    std::vector<ListPage> pages;
    int pageCount = 0;
    std::vector<int> blank;  // ascending

    int lastPage() const;
    bool operator==(const ListPDF&) const = default;
};

// What the pages read so far gave. It only grows; a failure ends the reading.
struct ListPagesReading {
    struct Note {
        int page = 0;
        std::string note;
        bool operator==(const Note&) const = default;
    };
    struct Failure {
        int page = 0;
        std::string message;
        bool operator==(const Failure&) const = default;
    };

    std::string text;
    int lines = 0;
    std::vector<int> read;
    std::vector<int> empty;  // pages read without a line
    std::vector<Note> notes;
    std::optional<Failure> failure;
    std::optional<int> stoppedAt;

    bool operator==(const ListPagesReading&) const = default;
};

// The pages of a PDF read one at a time with the picture reader, merged into one list text.
class ListPages {
public:
    static constexpr int maxPages = 10;
    static constexpr std::size_t blankInk = 20000;

    using IsCurrent = std::function<bool()>;
    using OnPage = std::function<void(int page, int of)>;
    using OnRead = std::function<void(const ListPagesReading&)>;

    // Nothing when the reading was abandoned: `stop` requested or `isCurrent` false.
    static std::optional<ListPagesReading> read(const ListPDF& pdf, const std::vector<InventoryItem>& items,
                                                ListAssistant& assistant, const IsCurrent& isCurrent = {},
                                                const OnPage& page = {}, const OnRead& read = {},
                                                std::stop_token stop = {});
    static ListPagesReading merge(ListPagesReading reading, int page, const std::vector<std::string>& lines,
                                  const std::optional<std::string>& note);
    static std::string summary(const ListPagesReading& reading, const ListPDF& pdf, const std::string& by);
    static bool failed(const ListPagesReading& reading);
    static std::vector<std::string> notes(const std::vector<ListPagesReading::Note>& notes);
    // "page 2", "pages 2 and 3", "pages 1, 2, and 4"; the list is not empty.
    static std::string pageList(const std::vector<int>& pages);
    // Four bytes a pixel, red, green and blue first.
    static bool isBlank(std::span<const std::uint8_t> rgba);
};

}  // namespace tarnel
