/*
 * Assembles the help table and answers look-ups on it. `topics` joins the lists of the seven topic
 * functions once, while `groups` holds the headings and refers to topics by id alone, so the two
 * must be kept in step by hand. Shortcut rows are written with the design's symbols and turned
 * into this platform's names as they are built. The open-search keys are worded for the default
 * preference first and swapped for the user's own by `withOpenSearchKeys`.
 */
#include "core/help/HelpLibrary.h"

#include "core/help/HelpTopicTable.h"
#include "core/shell/DesignShortcut.h"
#include "core/shell/HotKeyChoice.h"
#include "core/storage/Preferences.h"

namespace tarnel {

namespace HelpTopicTable {

std::vector<HelpShortcut> designRows(std::initializer_list<DesignRow> rows)
{
    std::vector<HelpShortcut> shortcuts;
    shortcuts.reserve(rows.size());
    for (const auto& [designKeys, action] : rows) {
        // Stays empty for a row without design keys, which is what `HelpShortcut::isSection`
        // tests. Otherwise the alternatives are labelled one at a time and joined again with
        // single spaces.
        std::string keys;
        std::string_view rest = designKeys;
        while (!rest.empty()) {
            const auto gap = rest.find(' ');
            std::string piece(rest.substr(0, gap));
            rest = gap == std::string_view::npos ? std::string_view() : rest.substr(gap + 1);
            // "⌥ Space" is one combination, its gap a no-break space.
            if (const auto nbsp = piece.find("\u00A0"); nbsp != std::string::npos) piece.erase(nbsp, 2);
            if (!keys.empty()) keys += ' ';
            keys += designShortcutLabel(piece);
        }
        shortcuts.push_back({std::move(keys), std::string(action)});
    }
    return shortcuts;
}

std::vector<HelpShortcut> modeRows()
{
    return designRows({{"⌘1", "Items"},
                       {"⌘2", "Customers"},
                       {"⌘3", "Quotes"},
                       {"⌘4", "Retainer invoices"},
                       {"⌘5", "Sales orders"},
                       {"⌘6", "Invoices"},
                       {"⌘7", "Packages"},
                       {"⌘8", "Credit notes"},
                       {"⌘9", "Payments received"},
                       {"⌘⌥0", "Sales returns"}});
}

std::string defaultOpenSearchKeys() { return HelpLibrary::openSearchKeys(Preferences().shortcut); }

HelpShortcut openSearchRow() { return {defaultOpenSearchKeys(), "Open or close search (unless you changed it in Settings)"}; }

}  // namespace HelpTopicTable

namespace HelpLibrary {

const std::vector<HelpTopic>& topics()
{
    // Built on the first call and kept for the whole run, so references to it stay valid. The
    // order of the functions sets the order of the list and must follow that of `groups`.
    static const std::vector<HelpTopic> table = [] {
        std::vector<HelpTopic> all;
        for (auto part : {HelpTopicTable::startTopics, HelpTopicTable::findTopics, HelpTopicTable::quoteTopics,
                          HelpTopicTable::recordTopics, HelpTopicTable::paymentTopics, HelpTopicTable::keyTopics,
                          HelpTopicTable::settingsTopics}) {
            std::vector<HelpTopic> topics = part();
            all.insert(all.end(), std::make_move_iterator(topics.begin()), std::make_move_iterator(topics.end()));
        }
        return all;
    }();
    return table;
}

const std::vector<HelpGroup>& groups()
{
    static const std::vector<HelpGroup> table{
        {"Start here", {"getting-started", "connect", "demo", "modes", "sync"}},
        {"Find things", {"items", "item-stock", "assembled", "item-edit", "customers", "documents"}},
        {"Make a quote",
         {"quote", "quote-totals", "quote-undo", "quote-books", "new-customer", "load-quote", "picture", "paste-list",
          "trim", "ai-assistants", "describe-quote", "quote-packages"}},
        {"Records in Zoho",
         {"edit-quote", "edit-invoice", "payments-received", "packages-returns", "send-to-customers", "pdf"}},
        {"Payments and sales",
         {"square-payments", "checkout", "form-8300", "sales-orders", "pickups", "refunds", "refund-review",
          "sales-history", "square-sales", "checkout-review", "shopify-orders", "after-go-live",
          "go-live-exceptions", "shopify-refund-outside"}},
        {"Keys and assistants", {"command-palette", "shortcuts", "chatgpt", "leadloom-capture"}},
        {"Settings and safety",
         {"settings", "appearance", "appearance-custom", "appearance-sync", "updates", "troubleshooting", "privacy",
          "privacy-ai"}},
    };
    return table;
}

// An id listed in two groups gets the first one's title; an id in no group gets none, and its
// topic then shows without a heading.
std::optional<std::string> groupTitle(std::string_view id)
{
    for (const HelpGroup& group : groups())
        for (const std::string& member : group.ids)
            if (member == id) return group.title;
    return std::nullopt;
}

std::optional<std::string> groupHeading(const std::vector<HelpTopic>& topics, std::size_t index)
{
    // `at` throws on a bad index before the unchecked look at the previous topic. Only neighbours
    // are compared, so a group whose topics aren't adjacent has its title repeated. With "sync"
    // followed by "items", the second gets "Find things"; "customers" right after "items" gets
    // none.
    std::optional<std::string> current = groupTitle(topics.at(index).id);
    if (!current || index == 0) return current;
    if (groupTitle(topics[index - 1].id) == current) return std::nullopt;
    return current;
}

std::string openSearchKeys(std::string_view preset) { return HotKeyChoice::searchPreset(preset).label(); }

HelpTopic withOpenSearchKeys(HelpTopic topic, std::string_view keys)
{
    const std::string defaults = HelpTopicTable::defaultOpenSearchKeys();
    if (keys == defaults) return topic;
    // Rows are matched whole, keys and action together, so a topic must take its row from
    // `openSearchRow` for the swap to find it.
    const HelpShortcut given = HelpTopicTable::openSearchRow();
    for (HelpShortcut& row : topic.shortcuts)
        if (row == given) row = {std::string(keys), "Open or close search (as set in Settings)"};
    const std::string givenWords = defaults + " unless you changed it in Settings";
    const std::string setWords = std::string(keys) + ", as set in Settings";
    for (std::string& paragraph : topic.paragraphs)
        for (auto at = paragraph.find(givenWords); at != std::string::npos;
             at = paragraph.find(givenWords, at + setWords.size()))
            paragraph.replace(at, givenWords.size(), setWords);
    return topic;
}

}  // namespace HelpLibrary

}  // namespace tarnel
