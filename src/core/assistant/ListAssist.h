#pragma once

#include "core/assistant/ListAssistant.h"
#include "core/cabinetlist/CabinetListReview.h"
#include "core/catalog/InventoryItem.h"

#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The question about the rows the rules left open: what is sent and which rows it asks.
struct ListAssistQuestion {
    AssistRequest request;
    std::vector<int> rows;        // review row indices; L1 is rows[0]
    std::map<int, int> nextRows;  // asked row index -> pasted row number of the next line sent with it
};

// The AI's reading of one asked row; at most one of item, unknown, split and join is set.
struct ListAssistReading {
    int index = 0;
    std::optional<InventoryItem> item;
    std::string reason;
    std::optional<std::string> unknown;  // the SKU it named when no catalog item has it
    std::optional<std::vector<std::string>> split;
    bool join = false;

    bool operator==(const ListAssistReading&) const = default;
};

struct ListAssistAnswer {
    ListAssistQuestion question;
    std::vector<ListAssistReading> readings;
    std::string by;
};

// What applying an answer did to the review.
struct ListAssistOutcome {
    int asked = 0;
    int suggested = 0;
    int unsure = 0;
    int skipped = 0;
    int reshaped = 0;

    bool operator==(const ListAssistOutcome&) const = default;
};

// The AI asked about the cabinet-list rows the matching rules left open. The question and the
// readers are pure; `ask` talks to the assistant.
class ListAssist {
public:
    static constexpr std::size_t limit = 40;
    static const std::string instructions;
    static constexpr std::string_view setup =
        "To have Brimmoral's AI suggest items for these lines, sign in to Brimmoral in Settings.";
    static std::shared_ptr<const Json> schema();

    static std::optional<ListAssistQuestion> question(const CabinetListReview& review);
    static std::vector<int> rows(const CabinetListReview& review);
    static std::optional<CabinetListPastedRow> sentNext(const CabinetListReview& review, int index);
    static std::string catalog(const std::vector<InventoryItem>& items, const std::optional<std::string>& productLine);
    static std::string message(const CabinetListReview& review, const std::vector<int>& rows, bool nextLines,
                               const std::function<bool(int)>& shown);
    static std::string oneLine(std::string_view text);
    // One line with e-mail addresses, phone numbers and prices replaced: what of a customer's list may leave.
    static std::string lineText(std::string_view text);
    static std::optional<std::string> rulesNote(const CabinetListLine& line);

    // Whether the row at an index still waits for this answer. Called on the thread running `ask`;
    // a caller whose review lives on another thread asks it there.
    using Waiting = std::function<bool(int)>;
    // Nothing when no row is to be asked. Throws the assistant's errors, or AssistantFailure for an
    // unreadable first answer; a failed retry keeps the first answer unless `stop` was requested.
    static std::optional<ListAssistAnswer> ask(const CabinetListReview& review, ListAssistant& assistant,
                                               const Waiting& waiting, std::stop_token stop = {});
    // One answer text read into readings; throws AssistantFailure when it cannot be read.
    static std::vector<ListAssistReading> read(const CabinetListReview& review, const ListAssistQuestion& question,
                                               std::string_view text, const std::string& by, bool nextLines);

    enum class Named { one, several, none };
    struct Lookup {
        Named named = Named::none;
        std::optional<InventoryItem> item;  // with `one`
    };
    static Lookup catalogItem(const CabinetListReview& review, std::string_view sku);
    static std::string demoAnswer(const CabinetListReview& review, const ListAssistQuestion& question);

    static ListAssistOutcome apply(const ListAssistAnswer& answer, CabinetListReview& review);
    static std::string summary(const ListAssistOutcome& outcome, const std::string& by);
    static std::string noteText(const ListAssistNote& note);

    // An answer with a code fence around its JSON, without the fence.
    static std::string unfenced(std::string_view text);
};

}  // namespace tarnel
