#pragma once

#include "core/common/Json.h"
#include "core/documents/SearchMode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One result of the shown list: its place in the whole list (from 1), its handle and three texts.
struct ChatGPTRow {
    std::int64_t n = 0;
    std::string id;
    std::string title;
    std::string subtitle;
    std::string info;

    bool operator==(const ChatGPTRow&) const = default;
};

// One line of the quote: line number (from 1), handle and formatted texts.
struct ChatGPTQuoteLine {
    std::int64_t n = 0;
    std::string id;
    std::string sku;
    std::string name;
    std::string quantity;
    std::string amount;

    bool operator==(const ChatGPTQuoteLine&) const = default;
};

// The search panel and the quote as ChatGPT is told them: bounded whatever the panel holds. The
// constructor does all the cutting; the JSON writer only writes.
class ChatGPTState {
public:
    struct Detail {
        std::string title;
        std::vector<std::string> lines;

        bool operator==(const Detail&) const = default;
    };

    struct Quote {
        bool shown = false;
        std::optional<std::string> customer;
        std::int64_t lineCount = 0;  // all lines, also those not listed
        std::vector<ChatGPTQuoteLine> lines;
        std::string total;

        bool operator==(const Quote&) const = default;
    };

    // An empty state of the items mode, hidden, not in demo.
    ChatGPTState() = default;

    // Cuts every text and list to its limit (ChatGPTControl), bounds the numbers and drops rows and a
    // selection outside 1…5000.
    ChatGPTState(SearchMode mode, std::string search, std::int64_t count, std::optional<std::int64_t> selected,
                 std::vector<ChatGPTRow> rows, std::optional<Detail> detail, std::optional<Quote> quote,
                 std::optional<std::string> overlay, bool visible, bool demo);

    // The state's JSON object; every key but "demo" is always present, absent values as null.
    Json json() const;

    SearchMode mode() const { return mode_; }
    const std::string& search() const { return search_; }
    std::int64_t count() const { return count_; }
    std::optional<std::int64_t> selected() const { return selected_; }
    const std::vector<ChatGPTRow>& rows() const { return rows_; }
    const std::optional<Detail>& detail() const { return detail_; }
    const std::optional<Quote>& quote() const { return quote_; }
    const std::optional<std::string>& overlay() const { return overlay_; }
    bool visible() const { return visible_; }
    bool demo() const { return demo_; }

    bool operator==(const ChatGPTState&) const = default;

private:
    SearchMode mode_ = SearchMode::items;
    std::string search_;
    std::int64_t count_ = 0;
    std::optional<std::int64_t> selected_;
    std::vector<ChatGPTRow> rows_;
    std::optional<Detail> detail_;
    std::optional<Quote> quote_;
    std::optional<std::string> overlay_;
    bool visible_ = false;
    bool demo_ = false;
};

}  // namespace tarnel
