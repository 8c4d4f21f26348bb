// The panel as a ChatGPT conversation reads it: the numbered list of the active mode, the detail
// of the selected record, the quote's summary and what covers the panel.
#include "app/models/app/AppDraftHost.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/app/ChatGPTPanelCommands.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/TrimModel.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/app/DocumentMessaging.h"
#include "app/models/app/SalesDesk.h"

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

std::string ChatGPTPanelCommands::search() { return app_.active().query(); }

// The rows come from whichever mode is active. Until an organization is known, prices are
// formatted with two decimals.
ChatGPTList ChatGPTPanelCommands::list(ChatGPTHandles& handles)
{
    return app_.active().chatgptList(handles, app_.organization() ? app_.organization()->pricePrecision : 2);
}

// Collects the id of every result but builds no row text. The list carries a function that makes
// one row when asked, so state() formats, and takes handles for, just the rows in its window.
ChatGPTList ChatGPTPanelCommands::itemList(ChatGPTHandles& handles, int precision) const
{
    ChatGPTList list;
    const std::vector<InventoryItem>& results = app_.itemDirectory().results();
    for (const InventoryItem& item : results) list.ids.push_back(item.id);
    placeSelected(list, app_.itemDirectory().selectedID());
    // The function holds a reference to the handles and a pointer to this object, so it must be
    // called while both are alive. It reads the directory's results again at call time, and at()
    // throws if they have since become too short for the index.
    list.row = [this, &handles, precision](std::size_t at) {
        const InventoryItem& item = app_.itemDirectory().results().at(at);
        const auto forSale = app_.selection().availableForSale(item);
        // A missing figure reads as unknown stock, while a known zero is still written out as a
        // quantity.
        const std::string stock = forSale ? Format::quantity(*forSale) + " available" : "stock unknown";
        // Row numbers count from 1 while the index counts from 0, so index 4 becomes row 5.
        return ChatGPTRow{static_cast<std::int64_t>(at) + 1, handles.handle("item", item.id), item.name, item.sku,
                          dotJoined({Format::price(item.rate, app_.currency().value_or(""), precision), stock})};
    };
    return list;
}

std::optional<ChatGPTDetail> ChatGPTPanelCommands::itemDetail() const
{
    const std::optional<InventoryItem>& selected = app_.itemDirectory().selected();
    if (!selected) return std::nullopt;
    return ChatGPTDetail{selected->name, detail(*selected)};
}

std::vector<std::string> ChatGPTPanelCommands::detail(const InventoryItem& item) const
{
    const int precision = app_.organization() ? app_.organization()->pricePrecision : 2;
    const std::string currencyCode = app_.currency().value_or("");
    std::vector<std::string> lines;
    lines.push_back("SKU: " + (item.sku.empty() ? std::string("none") : item.sku));
    std::string price = "Price: " + Format::price(item.rate, currencyCode, precision);
    // Without a currency code the whole bracket is left out, since it would otherwise end in a
    // bare comma.
    if (!currencyCode.empty()) price += " (standard rate, " + currencyCode + ")";
    lines.push_back(price);
    const std::string unit = item.unit.empty() ? std::string("units") : item.unit;
    lines.push_back("Unit: " + unit);
    const auto forSale = app_.selection().availableForSale(item);
    std::string available = "Available for sale: " + (forSale ? Format::quantity(*forSale) + " " + unit : "unknown");
    // The bracket opened here is closed only after the optional counterpart is added. With 12 for
    // sale, no unit, a basis titled "Physical" and a counterpart AB-1, the line reads "Available
    // for sale: 12 units (physical stock, counting AB-1, which it's built from)".
    available += " (" + text::lowercased(title(app_.basis())) + " stock";
    if (const auto counterpart = app_.selection().unassembledStockItem(item)) {
        available += ", counting " + counterpart->sku + ", which it's built from";
    }
    lines.push_back(available + ")");
    if (item.kind == ItemKind::composite) lines.push_back("Type: " + item.typeLabel());
    if (!item.isActive()) lines.push_back("Inactive in Zoho");
    if (const auto inQuote = app_.itemDirectory().quoteQuantity(item.id))
        lines.push_back("In the quote: " + Format::quantity(*inQuote));
    if (item.invoiceDescription.empty())
        lines.push_back("Description: none");
    else
        chatgptLabelled(lines, "Description", item.invoiceDescription);
    return lines;
}

// The checks run in order and the first that holds gives the answer, so with the trim sheet and an
// editor both open the name is "Toe kick & molding".
std::optional<std::string> ChatGPTPanelCommands::openSheet()
{
    if (closed_) return std::nullopt;
    if (app_.trim().trimSheet()) return "Toe kick & molding";
    if (app_.replaceLines().replaceSheet()) return "Replace lines";
    if (app_.draft().session().isOpen()) return "Describe a quote";
    if (app_.messaging().messages().form()) return "A message to a customer";
    if (app_.editing().isEditing()) return "An editor";
    SalesDesk& sales = app_.sales();
    if (sales.salesOrders().pipelineShown()) return "The sales order pipeline";
    if (sales.pickups().shown()) return "Pickups";
    if (sales.cashReports().formOpen() || sales.cashReports().questionOpen()) return "A form";
    if (app_.pictures().model().isPresented()) return "The quote picture";
    return std::nullopt;
}

// The closed check comes first because the list, the search text and the quote are all read from
// the application model. Once closed, the answer is a default state.
ChatGPTState ChatGPTPanelCommands::state(ChatGPTHandles& handles, const ChatGPTPanel& panel)
{
    if (closed_) return ChatGPTState();
    const ChatGPTList list = this->list(handles);
    QuoteModel& quote = app_.quote();
    // The selection among the first rows leaves the window at the top; a later one sits eleventh
    // unless the window would run past the end.
    std::size_t start = 0;
    if (list.selected && *list.selected > ChatGPTControl::rows) {
        const std::size_t half = ChatGPTControl::rows / 2;
        // The selection counts from 1, hence the extra 1 taken off. It is greater than the window
        // size here, so the unsigned subtraction can't wrap. If the window held 20 rows, selection
        // 30 of 50 would give 30 - 1 - 10 = 19, showing rows 20 to 39.
        const std::size_t centred = *list.selected - 1 - half;
        // The furthest start that still fills the window. With 20 rows and 50 records it is 30, so
        // selection 48, centred at 37, is pulled back to 30 and rows 31 to 50 are shown. A list no
        // longer than the window gives 0 instead of wrapping.
        const std::size_t last = list.ids.size() > ChatGPTControl::rows ? list.ids.size() - ChatGPTControl::rows : 0;
        start = std::min(centred, last);
    }
    std::vector<ChatGPTRow> rows;
    for (std::size_t at = start; at < std::min(start + ChatGPTControl::rows, list.ids.size()); ++at) {
        rows.push_back(list.row(at));
    }

    std::optional<ChatGPTState::Detail> detail;
    if (std::optional<ChatGPTDetail> read = app_.active().chatgptDetail(quote))
        detail = ChatGPTState::Detail{std::move(read->title), std::move(read->lines)};

    std::optional<ChatGPTState::Quote> summary;
    const QuoteDraft& draft = quote.draft();
    // A quote that is not on screen is still summarized as long as it has a line or a customer.
    // Only a hidden, empty quote without a customer leaves the summary out.
    if (quote.isPresented() || !quote.lines().empty() || draft.customer()) {
        const int precision = app_.organization() ? app_.organization()->pricePrecision : 2;
        const std::string currencyCode = quote.currencyCode();
        ChatGPTState::Quote made;
        // A presented quote counts as shown only in items mode, so in the other modes its summary
        // is given with this flag false.
        made.shown = quote.isPresented() && app_.searchMode() == SearchMode::items;
        if (draft.customer()) made.customer = draft.customer()->name;
        // Counts every line, while the loop below copies no more than the quoteLines limit, so a
        // reader can tell from the difference that lines were left out.
        made.lineCount = static_cast<std::int64_t>(quote.lines().size());
        for (std::size_t at = 0; at < std::min(quote.lines().size(), ChatGPTControl::quoteLines); ++at) {
            const QuoteDraftLine& line = quote.lines()[at];
            const auto amount = line.lineTotal();
            made.lines.push_back(ChatGPTQuoteLine{static_cast<std::int64_t>(at) + 1, handles.handle("line", line.id()),
                                                  line.sku, line.name, Format::quantity(line.quantity),
                                                  amount ? Format::price(amount, currencyCode, precision) : "No rate"});
        }
        const auto total = draft.total();
        // A total that can't be given becomes a dash, whereas a single line without an amount says
        // "No rate".
        made.total = total ? Format::price(total, currencyCode, precision) : std::string("\u2014");
        summary = std::move(made);
    }

    // What the panel itself reports as covering it comes first; the application's own sheets are
    // asked about only when it reports nothing.
    std::optional<std::string> overlay = panel.overlay();
    if (!overlay) overlay = openSheet();
    // The count covers the whole list, not just the rows in the window, and the selection keeps
    // its place in that whole list.
    return ChatGPTState(
        app_.searchMode(), search(), static_cast<std::int64_t>(list.ids.size()),
        list.selected ? std::optional<std::int64_t>(static_cast<std::int64_t>(*list.selected)) : std::nullopt,
        std::move(rows), std::move(detail), std::move(summary), std::move(overlay), panel.visible(), app_.isDemo());
}

}  // namespace tarnel
