#pragma once

#include "core/pictures/QuotePicture.h"
#include "core/pictures/QuotePictureFont.h"
#include "core/storage/QuotePictureRecords.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The geometry of quote picture pages, in pixels of a bitmap 1240 wide, y growing downward. Text
// widths come from the caller's measuring function, so nothing here draws.
struct QuotePictureLayout {
    // The width of a text drawn on one line in a font.
    using Measure = std::function<double(std::string_view, QuotePictureFont)>;

    static constexpr double width = 1240;
    static constexpr double margin = 72;
    struct Column {
        static constexpr double index = 56;
        static constexpr double photo = 112;
        static constexpr double quantity = 120;
        static constexpr double rate = 170;
        static constexpr double amount = 190;
    };
    static constexpr double itemWidth =
        width - 2 * margin - Column::index - Column::quantity - Column::rate - Column::amount;
    static constexpr double textWidth = itemWidth - Column::photo - 20;
    struct LineHeight {
        static constexpr double body = 30;
        static constexpr double small = 26;
    };
    static constexpr double headerFirst = 460;
    static constexpr double factHeight = 32;
    static constexpr double headerNext = 190;
    static constexpr double tableHeader = 52;
    static constexpr double footer = 70;
    static constexpr double longPageLimit = 13000;
    // The most lines one quote picture holds; a longer quote is copied as text instead.
    static constexpr std::size_t lineLimit = 200;
    static constexpr std::size_t noteLineLimit = 20;

    // One quote line as a table row.
    struct Row {
        QuotePicture::Line line;
        double height = 0;
        std::vector<std::string> title;        // one or two lines
        std::vector<std::string> description;  // one to five lines

        friend bool operator==(const Row&, const Row&) = default;
    };

    // One page: the first carries the full header, the last the totals block.
    struct Page {
        std::vector<Row> rows;
        bool first = false;
        bool last = false;
        double height = 0;

        friend bool operator==(const Page&, const Page&) = default;
    };

    // Lines of at most `lineWidth`, broken at white space, words too wide broken by characters; past
    // `limit` lines the last kept one ends with "…".
    static std::vector<std::string> wrap(std::string_view text, double lineWidth, QuotePictureFont font,
                                         const Measure& measure,
                                         std::size_t limit = std::numeric_limits<std::size_t>::max());
    static Row row(const QuotePicture::Line& line, const Measure& measure);
    static std::vector<std::string> noteLines(const QuotePicture& picture, const Measure& measure);
    // The height of the last page's totals block, the note included.
    static double closingHeight(const QuotePicture& picture, const Measure& measure);
    static double companyExtra(const QuotePicture& picture);
    static double factsExtra(const QuotePicture& picture);
    // Where the table starts on the first page.
    static double headerHeight(const QuotePicture& picture);
    // Never empty; rows are never split across pages.
    static std::vector<Page> pages(const QuotePicture& picture, const Measure& measure, QuotePicturePaper paper);
};

}  // namespace tarnel
