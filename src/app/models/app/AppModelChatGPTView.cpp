// The panel as a ChatGPT conversation reads it: the numbered list of the active mode, the detail
// of the selected record, the quote's summary and what covers the panel.
#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/TrimModel.h"
#include "app/models/app/ReplaceLinesModel.h"

#include "app/models/cashreports/CashReportModel.h"
#include "app/models/chatgpt/ChatGPTControlModel.h"
#include "app/models/chatgpt/ChatGPTDescriptions.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "app/models/pickups/PickupModel.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "core/catalog/StockBasis.h"
#include "core/chatgpt/ChatGPTControl.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/documents/DocumentKind.h"

#include <algorithm>
#include <string_view>

namespace tarnel {


// Created on first use and kept, so later calls return the same object.
ChatGPTControlModel& AppModel::chatgpt()
{
    if (!chatgpt_) chatgpt_ = new ChatGPTControlModel(this, this);
    return *chatgpt_;
}

std::string AppModel::chatgptSearch() { return active().query(); }

// The active mode supplies the list; without an organization, prices are shown with two decimals.
ChatGPTList AppModel::chatgptList(ChatGPTHandles& handles)
{
    return active().chatgptList(handles, organization() ? organization()->pricePrecision : 2);
}

// Collects the ids of all results but formats no row yet. The row function does that on demand, so
// a long result list costs little when only a window of it is shown.
ChatGPTList AppModel::itemChatGPTList(ChatGPTHandles& handles, int precision) const
{
    ChatGPTList list;
    const std::vector<InventoryItem>& results = itemDirectory_->results();
    for (const InventoryItem& item : results) list.ids.push_back(item.id);
    placeSelected(list, itemDirectory_->selectedID());
    // Captures handles by reference and reads the results when called, so it must be used while
    // handles exists and before the results change; an index past the end throws.
    list.row = [this, &handles, precision](std::size_t at) {
        const InventoryItem& item = itemDirectory_->results().at(at);
        const auto forSale = availableForSale(item);
        const std::string stock = forSale ? Format::quantity(*forSale) + " available" : "stock unknown";
        // Positions count from 1, so index 0 becomes row 1. Stock is "unknown" only when there is
        // no amount; an amount of zero still counts as known.
        return ChatGPTRow{static_cast<std::int64_t>(at) + 1, handles.handle("item", item.id), item.name, item.sku,
                          dotJoined({Format::price(item.rate, currency().value_or(""), precision), stock})};
    };
    return list;
}

std::optional<ChatGPTDetail> AppModel::itemChatGPTDetail() const
{
    const std::optional<InventoryItem>& selected = itemDirectory_->selected();
    if (!selected) return std::nullopt;
    return ChatGPTDetail{selected->name, chatgptDetail(*selected)};
}

// SKU, price, unit, availability and description always get a line, with words such as "none" or
// "unknown" for a missing value. Type, inactivity and the quantity in the quote appear only when
// they apply.
std::vector<std::string> AppModel::chatgptDetail(const InventoryItem& item) const
{
    const int precision = organization() ? organization()->pricePrecision : 2;
    const std::string currencyCode = currency().value_or("");
    std::vector<std::string> lines;
    lines.push_back("SKU: " + (item.sku.empty() ? std::string("none") : item.sku));
    std::string price = "Price: " + Format::price(item.rate, currencyCode, precision);
    if (!currencyCode.empty()) price += " (standard rate, " + currencyCode + ")";
    lines.push_back(price);
    const std::string unit = item.unit.empty() ? std::string("units") : item.unit;
    lines.push_back("Unit: " + unit);
    const auto forSale = availableForSale(item);
    // The line is built in parts, and the parenthesis opened with the stock basis is closed when
    // the line is pushed. With 4 available and no unit it begins "Available for sale: 4 units (".
    std::string available = "Available for sale: " + (forSale ? Format::quantity(*forSale) + " " + unit : "unknown");
    available += " (" + text::lowercased(title(basis())) + " stock";
    if (const auto counterpart = unassembledStockItem(item)) {
        available += ", counting " + counterpart->sku + ", which it's built from";
    }
    lines.push_back(available + ")");
    if (item.kind == ItemKind::composite) lines.push_back("Type: " + item.typeLabel());
    if (!item.isActive()) lines.push_back("Inactive in Zoho");
    if (const auto inQuote = quote_->quantity(item.id)) lines.push_back("In the quote: " + Format::quantity(*inQuote));
    if (item.invoiceDescription.empty())
        lines.push_back("Description: none");
    else
        chatgptLabelled(lines, "Description", item.invoiceDescription);
    return lines;
}

// Returns the first match, so the order decides which name is given when several are open. The
// models tested for null before use may not exist yet, and then count as closed.
std::optional<std::string> AppModel::chatgptOpenSheet()
{
    if (replaceLines_->replaceSheet()) return "Replace lines";
    if (trim_->trimSheet()) return "Toe kick & molding";
    if (draftSession_ && draftSession_->isOpen()) return "Describe a quote";
    if (messages_->form()) return "A message to a customer";
    if (editing_ && editing_->isEditing()) return "An editor";
    if (salesOrders_ && salesOrders_->pipelineShown()) return "The sales order pipeline";
    if (cashReports_ && (cashReports_->formOpen() || cashReports_->questionOpen())) return "A form";
    if (pictures_ && pictures_->isPresented()) return "The quote picture";
    if (pickups_ && pickups_->shown()) return "Pickups";
    return std::nullopt;
}

// Gathers one reading of the panel: a window of rows, the selected record's detail, the quote and
// whatever covers them. Only the window's rows are formatted, so handles made by the row function
// go only to rows in the state.
ChatGPTState AppModel::chatgptState(ChatGPTHandles& handles, const ChatGPTPanel& panel)
{
    const ChatGPTList list = chatgptList(handles);
    // The selection among the first rows leaves the window at the top; a later one sits eleventh
    // unless the window would run past the end.
    std::size_t start = 0;
    // The selection counts from 1. If rows is 20, selection 35 of 100 gives start 24, so rows 25
    // to 44 are shown; of 40 items, start is held at 20, showing rows 21 to 40.
    if (list.selected && *list.selected > ChatGPTControl::rows) {
        const std::size_t half = ChatGPTControl::rows / 2;
        const std::size_t centred = *list.selected - 1 - half;
        // The sizes are unsigned, so a list shorter than the window must give 0 here, not a
        // subtraction that wraps to a huge number.
        const std::size_t last = list.ids.size() > ChatGPTControl::rows ? list.ids.size() - ChatGPTControl::rows : 0;
        start = std::min(centred, last);
    }
    std::vector<ChatGPTRow> rows;
    for (std::size_t at = start; at < std::min(start + ChatGPTControl::rows, list.ids.size()); ++at) {
        rows.push_back(list.row(at));
    }

    std::optional<ChatGPTState::Detail> detail;
    if (std::optional<ChatGPTDetail> read = active().chatgptDetail(*quote_))
        detail = ChatGPTState::Detail{std::move(read->title), std::move(read->lines)};

    std::optional<ChatGPTState::Quote> summary;
    const QuoteDraft& draft = quote_->draft();
    // The quote is left out only when it is neither open, nor holds a line, nor has a customer.
    if (quote_->isPresented() || !quote_->lines().empty() || draft.customer()) {
        const int precision = organization() ? organization()->pricePrecision : 2;
        const std::string currencyCode = quote_->currencyCode();
        ChatGPTState::Quote made;
        // An open quote counts as shown only in the items mode; in another mode its contents are
        // still reported.
        made.shown = quote_->isPresented() && searchMode_ == SearchMode::items;
        if (draft.customer()) made.customer = draft.customer()->name;
        // Counts all lines, while the list below stops at quoteLines, so a reader can tell when
        // lines were left out.
        made.lineCount = static_cast<std::int64_t>(quote_->lines().size());
        for (std::size_t at = 0; at < std::min(quote_->lines().size(), ChatGPTControl::quoteLines); ++at) {
            const QuoteDraftLine& line = quote_->lines()[at];
            // A line without a total reads "No rate" instead of a zero price, and a quote without
            // a total gets a dash.
            const auto amount = line.lineTotal();
            made.lines.push_back(ChatGPTQuoteLine{static_cast<std::int64_t>(at) + 1, handles.handle("line", line.id()),
                                                  line.sku, line.name, Format::quantity(line.quantity),
                                                  amount ? Format::price(amount, currencyCode, precision) : "No rate"});
        }
        const auto total = draft.total();
        made.total = total ? Format::price(total, currencyCode, precision) : std::string("\u2014");
        summary = std::move(made);
    }

    // What the panel itself reports as covering it comes first; the models' sheets are asked only
    // when it reports nothing.
    std::optional<std::string> overlay = panel.overlay();
    if (!overlay) overlay = chatgptOpenSheet();
    return ChatGPTState(
        searchMode_, chatgptSearch(), static_cast<std::int64_t>(list.ids.size()),
        list.selected ? std::optional<std::int64_t>(static_cast<std::int64_t>(*list.selected)) : std::nullopt,
        std::move(rows), std::move(detail), std::move(summary), std::move(overlay), panel.visible(), isDemo_);
}

}  // namespace tarnel
