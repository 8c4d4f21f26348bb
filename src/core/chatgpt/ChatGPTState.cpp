/*
 * Builds the bounded picture of the panel and the quote that ChatGPT receives, and writes it as
 * JSON. The constructor takes its arguments by value, cuts them in place and then moves them into
 * the members, so two states compare by their cut values. Since json() relies on those limits, new
 * fields need their cut in the constructor.
 */
#include "core/chatgpt/ChatGPTState.h"

#include "core/chatgpt/ChatGPTCommand.h"
#include "core/chatgpt/ChatGPTControl.h"
#include "core/documents/SearchModeTexts.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

// Negative values become 0 and larger ones the limit: with a limit of 10,000, -3 gives 0 and
// 12,000 gives 10,000.
std::int64_t bounded(std::int64_t value, std::int64_t high) { return std::clamp<std::int64_t>(value, 0, high); }

template <typename T>
void keepFirst(std::vector<T>& list, std::size_t count)
{
    // The size check matters because resize would pad a shorter list with empty entries.
    if (list.size() > count) list.resize(count);
}

Json optionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

}  // namespace

ChatGPTState::ChatGPTState(SearchMode mode, std::string search, std::int64_t count,
                           std::optional<std::int64_t> selected, std::vector<ChatGPTRow> rows,
                           std::optional<Detail> detail, std::optional<Quote> quote, std::optional<std::string> overlay,
                           bool visible, bool demo)
{
    using Limit = ChatGPTControl::Limit;
    const auto clip = ChatGPTControl::clip;
    const auto onList = [](std::int64_t n) { return n >= 1 && n <= ChatGPTCommand::maximumRow; };

    mode_ = mode;
    search_ = clip(search, ChatGPTControl::searchLength);
    count_ = bounded(count, 1'000'000);
    // A selection outside the range is dropped, not moved to the nearest row, so no other row is
    // reported as selected.
    if (selected && onList(*selected)) selected_ = selected;
    // Done before the list is shortened, so that rows with a bad number don't take the places of
    // good ones.
    std::erase_if(rows, [&](const ChatGPTRow& row) { return !onList(row.n); });
    keepFirst(rows, ChatGPTControl::rows);
    for (auto& row : rows) {
        row.id = clip(row.id, Limit::id);
        row.title = clip(row.title, Limit::title);
        row.subtitle = clip(row.subtitle, Limit::subtitle);
        row.info = clip(row.info, Limit::info);
    }
    rows_ = std::move(rows);
    if (detail) {
        detail->title = clip(detail->title, Limit::detailTitle);
        keepFirst(detail->lines, ChatGPTControl::detailLines);
        for (auto& line : detail->lines) line = clip(line, Limit::detailLine);
    }
    detail_ = std::move(detail);
    if (quote) {
        if (quote->customer) quote->customer = clip(*quote->customer, Limit::customer);
        // Taken from the caller and not from the lines, so it still tells the full number after
        // the list below is cut.
        quote->lineCount = bounded(quote->lineCount, 10'000);
        keepFirst(quote->lines, ChatGPTControl::quoteLines);
        for (auto& line : quote->lines) {
            line.id = clip(line.id, Limit::id);
            line.sku = clip(line.sku, Limit::sku);
            line.name = clip(line.name, Limit::name);
            line.quantity = clip(line.quantity, Limit::quantity);
            line.amount = clip(line.amount, Limit::amount);
        }
        quote->total = clip(quote->total, Limit::total);
    }
    quote_ = std::move(quote);
    if (overlay) overlay = clip(*overlay, Limit::overlay);
    overlay_ = std::move(overlay);
    visible_ = visible;
    demo_ = demo;
}

Json ChatGPTState::json() const
{
    auto rows = Json::array();
    for (const auto& row : rows_) {
        rows.push_back(
            {{"n", row.n}, {"id", row.id}, {"title", row.title}, {"subtitle", row.subtitle}, {"info", row.info}});
    }
    // Stays null when there is no detail, which keeps the key in the object; the quote below works
    // the same way.
    Json detail = nullptr;
    if (detail_) detail = {{"title", detail_->title}, {"lines", detail_->lines}};
    Json quote = nullptr;
    if (quote_) {
        auto lines = Json::array();
        // An empty quote still gets an empty array here, unlike an absent quote, which is null as
        // a whole.
        for (const auto& line : quote_->lines) {
            lines.push_back({{"n", line.n},
                             {"id", line.id},
                             {"sku", line.sku},
                             {"name", line.name},
                             {"quantity", line.quantity},
                             {"amount", line.amount}});
        }
        quote = {{"shown", quote_->shown},
                 {"customer", optionalText(quote_->customer)},
                 {"lineCount", quote_->lineCount},
                 {"lines", std::move(lines)},
                 {"total", quote_->total}};
    }
    // The mode's title is derived from the mode and not stored, so it is the one text clipped
    // here.
    Json object = {{"mode", rawValue(mode_)},
                   {"modeTitle", ChatGPTControl::clip(title(mode_), ChatGPTControl::Limit::modeTitle)},
                   {"search", search_},
                   {"count", count_},
                   {"selected", selected_ ? Json(*selected_) : Json(nullptr)},
                   {"rows", std::move(rows)},
                   {"detail", std::move(detail)},
                   {"quote", std::move(quote)},
                   {"overlay", optionalText(overlay_)},
                   {"visible", visible_}};
    // Written only when true; a reader has to take a missing key as not in demo.
    if (demo_) object["demo"] = true;
    return object;
}

}  // namespace tarnel
