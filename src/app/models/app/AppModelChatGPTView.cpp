// The panel as a ChatGPT conversation reads it: the numbered list of the active mode, the detail
// of the selected record, the quote's summary and what covers the panel.
#include "app/models/app/AppModel.h"
#include "app/models/chatgpt/ChatGPTControlModel.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/models/records/RecordEditModel.h"
#include "core/catalog/StockBasis.h"
#include "core/chatgpt/ChatGPTControl.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/documents/DocumentKind.h"

#include <algorithm>
#include <string_view>

namespace tarnel {

namespace {

// The texts that are not empty, joined with " · ".
std::string dotJoined(std::initializer_list<std::string_view> parts)
{
    std::string joined;
    for (const std::string_view part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += " \u00B7 ";
        joined += part;
    }
    return joined;
}

// One "label: value" line, none for an empty value.
void chatgptField(std::vector<std::string>& lines, std::string_view label, std::string_view value)
{
    if (value.empty()) return;
    lines.push_back(std::string(label) + ": " + std::string(value));
}

// The pieces of a text between its line breaks, blanks and tabs trimmed, empty pieces dropped.
std::vector<std::string> chatgptPieces(std::string_view text)
{
    static constexpr std::string_view breaks[] = {"\r\n", "\n", "\r", "\v", "\f", "\u0085", "\u2028", "\u2029"};
    std::vector<std::string> pieces;
    std::string piece;
    const auto finish = [&] {
        const auto first = piece.find_first_not_of(" \t");
        if (first != std::string::npos)
            pieces.push_back(piece.substr(first, piece.find_last_not_of(" \t") - first + 1));
        piece.clear();
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto found = std::find_if(std::begin(breaks), std::end(breaks),
                                        [&](std::string_view mark) { return text.substr(at).starts_with(mark); });
        if (found != std::end(breaks)) {
            finish();
            at += found->size();
        } else {
            piece += text[at++];
        }
    }
    finish();
    return pieces;
}

// An address block on one line.
std::string chatgptAddress(std::string_view text)
{
    std::string joined;
    for (const std::string& piece : chatgptPieces(text)) joined += (joined.empty() ? "" : ", ") + piece;
    return joined;
}

// The label and the first piece of a text, then every further piece on a line of its own.
void chatgptLabelled(std::vector<std::string>& lines, std::string_view label, std::string_view text)
{
    const std::vector<std::string> pieces = chatgptPieces(text);
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        lines.push_back(index == 0 ? std::string(label) + ": " + pieces[index] : pieces[index]);
    }
}

// What a document row shows after the date and status.
std::string chatgptDocumentAmount(const DocumentRecord& record)
{
    if (record.kind == DocumentKind::salesReturns) return record.salesOrderNumber;
    if (record.kind == DocumentKind::packages) {
        return record.quantity ? "Qty " + Format::quantity(*record.quantity) : std::string("Quantity \u2014");
    }
    return record.formattedAmount(record.total);
}

}  // namespace

ChatGPTControlModel& AppModel::chatgpt()
{
    if (!chatgpt_) chatgpt_ = new ChatGPTControlModel(this, this);
    return *chatgpt_;
}

std::string AppModel::chatgptSearch()
{
    if (const DocumentModel* documents = activeDocument()) return documents->query();
    if (searchMode_ == SearchMode::customers) return customers_->query();
    return query_;
}

AppModel::ChatGPTList AppModel::chatgptList(ChatGPTHandles& handles)
{
    ChatGPTList list;
    const auto place = [&list](const std::optional<std::string>& selectedID) {
        if (!selectedID) return;
        const auto found = std::find(list.ids.begin(), list.ids.end(), *selectedID);
        if (found != list.ids.end()) list.selected = static_cast<std::size_t>(found - list.ids.begin()) + 1;
    };
    const int precision = organization() ? organization()->pricePrecision : 2;
    if (const DocumentModel* documents = activeDocument()) {
        for (const DocumentRecord& record : documents->results()) list.ids.push_back(record.id);
        place(documents->selectedID());
        list.row = [documents, &handles](std::size_t at) {
            const DocumentRecord& record = documents->results().at(at);
            return ChatGPTRow{static_cast<std::int64_t>(at) + 1, handles.handle(rawValue(record.kind), record.id),
                              record.displayNumber(), record.customer,
                              dotJoined({record.date, record.statusLabel(), chatgptDocumentAmount(record)})};
        };
    } else if (searchMode_ == SearchMode::customers) {
        for (const Customer& customer : customers_->results()) list.ids.push_back(customer.id);
        place(customers_->selectedID());
        const CustomerModel* customers = customers_.get();
        list.row = [customers, &handles](std::size_t at) {
            const Customer& customer = customers->results().at(at);
            const std::string& reach = !customer.email.empty()   ? customer.email
                                       : !customer.phone.empty() ? customer.phone
                                                                 : customer.mobile;
            return ChatGPTRow{static_cast<std::int64_t>(at) + 1, handles.handle("customer", customer.id), customer.name,
                              customer.company == customer.name ? std::string() : customer.company, reach};
        };
    } else {
        for (const InventoryItem& item : results_) list.ids.push_back(item.id);
        place(selectedID_);
        list.row = [this, &handles, precision](std::size_t at) {
            const InventoryItem& item = results_.at(at);
            const auto forSale = availableForSale(item);
            const std::string stock = forSale ? Format::quantity(*forSale) + " available" : "stock unknown";
            return ChatGPTRow{static_cast<std::int64_t>(at) + 1, handles.handle("item", item.id), item.name, item.sku,
                              dotJoined({Format::price(item.rate, currency().value_or(""), precision), stock})};
        };
    }
    return list;
}

std::vector<std::string> AppModel::chatgptDetail(const InventoryItem& item)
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

std::vector<std::string> AppModel::chatgptDetail(const DocumentRecord& record) const
{
    const DocumentKindInfo& kind = info(record.kind);
    std::vector<std::string> lines;
    lines.push_back("Customer: " + (record.customer.empty() ? std::string("not provided") : record.customer));
    lines.push_back("Status: " + record.statusLabel());
    chatgptField(lines, "Date", record.date);
    chatgptField(lines, "Due date", record.dueDate);
    chatgptField(lines, "Expiry date", record.expiryDate);
    chatgptField(lines, "Reference", record.reference);
    chatgptField(lines, "Sales order", record.salesOrderNumber);
    chatgptField(lines, "Payment mode", record.paymentMode.value_or(""));
    if (record.kind == DocumentKind::salesReturns) {
        lines.push_back("Return receipts: " +
                        (record.receipts ? std::to_string(record.receipts->size()) : std::string("not loaded yet")));
    } else if (record.kind == DocumentKind::packages) {
        lines.push_back("Quantity: " +
                        (record.quantity ? Format::quantity(*record.quantity) : std::string("not provided")));
    } else {
        const std::string_view label = record.kind == DocumentKind::creditNotes        ? "Credit total"
                                       : record.kind == DocumentKind::paymentsReceived ? "Amount received"
                                                                                       : "Total";
        std::string total = std::string(label) + ": " + record.formattedAmount(record.total);
        lines.push_back(total);
        if (kind.balanceLabel) {
            lines.push_back(std::string(*kind.balanceLabel) + ": " + record.formattedAmount(record.balance));
        }
    }
    for (const DocumentApplication& application : record.applications.value_or(std::vector<DocumentApplication>{})) {
        lines.push_back("Applied to " + (application.number.empty() ? std::string("an invoice") : application.number) +
                        ": " + record.formattedAmount(application.amount));
    }
    for (std::size_t index = 0; index < record.lines.size(); ++index) {
        const DocumentLine& line = record.lines[index];
        const std::string named = dotJoined({line.sku, line.name}).empty()
                                      ? std::string()
                                      : (line.sku.empty()    ? line.name
                                         : line.name.empty() ? line.sku
                                                             : line.sku + " " + line.name);
        std::string quantity;
        if (line.quantity)
            quantity = "Qty " + Format::quantity(*line.quantity) + (line.unit.empty() ? "" : " " + line.unit);
        const std::string rate = line.rate ? "Rate " + record.formattedAmount(line.rate) : std::string();
        const std::string total = line.total ? "Total " + record.formattedAmount(line.total) : std::string();
        lines.push_back("Line " + std::to_string(index + 1) + ": " + dotJoined({named, quantity, rate, total}));
    }
    if (record.lines.empty() && record.kind != DocumentKind::paymentsReceived) {
        lines.push_back(record.isDetail ? "No line items" : "Line items not loaded yet");
    }
    return lines;
}

std::vector<std::string> AppModel::chatgptCustomerDetail(const Customer& customer) const
{
    const std::string missing = customer.isDetail ? "not provided" : "not loaded yet";
    std::vector<std::string> lines;
    chatgptField(lines, "Company", customer.company == customer.name ? std::string() : customer.company);
    chatgptField(lines, "Contact", customer.contactName);
    chatgptField(lines, "Email", customer.email);
    chatgptField(lines, "Phone", customer.phone);
    chatgptField(lines, "Mobile", customer.mobile);
    const std::string billing = chatgptAddress(customer.billingAddress);
    lines.push_back("Billing address: " + (billing.empty() ? missing : billing));
    const std::string shipping = chatgptAddress(customer.shippingAddress);
    lines.push_back("Shipping address: " + (shipping.empty() ? missing : shipping));
    if (!customer.isActive()) lines.push_back("Inactive in Zoho");
    if (quote_->sourceCustomerID() == customer.id) lines.push_back("The quote's customer");
    return lines;
}

std::optional<std::string> AppModel::chatgptOpenSheet()
{
    if (replaceSheet_) return "Replace lines";
    if (draftSession_ && draftSession_->isOpen()) return "Describe a quote";
    if (messages_->form()) return "A message to a customer";
    if ((customerEdit_ && customerEdit_->isOpen()) || (recordEdit_ && recordEdit_->isOpen())) return "An editor";
    if (pictures_ && pictures_->isPresented()) return "The quote picture";
    return std::nullopt;
}

ChatGPTState AppModel::chatgptState(ChatGPTHandles& handles, const ChatGPTPanel& panel)
{
    const ChatGPTList list = chatgptList(handles);
    // The selection among the first rows leaves the window at the top; a later one sits eleventh
    // unless the window would run past the end.
    std::size_t start = 0;
    if (list.selected && *list.selected > ChatGPTControl::rows) {
        const std::size_t half = ChatGPTControl::rows / 2;
        const std::size_t centred = *list.selected - 1 - half;
        const std::size_t last = list.ids.size() > ChatGPTControl::rows ? list.ids.size() - ChatGPTControl::rows : 0;
        start = std::min(centred, last);
    }
    std::vector<ChatGPTRow> rows;
    for (std::size_t at = start; at < std::min(start + ChatGPTControl::rows, list.ids.size()); ++at) {
        rows.push_back(list.row(at));
    }

    std::optional<ChatGPTState::Detail> detail;
    if (const DocumentModel* documents = activeDocument()) {
        if (const auto& record = documents->selected()) {
            detail = ChatGPTState::Detail{std::string(info(record->kind).singular) + " " + record->displayNumber(),
                                          chatgptDetail(*record)};
        }
    } else if (searchMode_ == SearchMode::customers) {
        if (const auto& customer = customers_->selected()) {
            detail = ChatGPTState::Detail{customer->name, chatgptCustomerDetail(*customer)};
        }
    } else if (selected_) {
        detail = ChatGPTState::Detail{selected_->name, chatgptDetail(*selected_)};
    }

    std::optional<ChatGPTState::Quote> summary;
    const QuoteDraft& draft = quote_->draft();
    if (quote_->isPresented() || !quote_->lines().empty() || draft.customer()) {
        const int precision = organization() ? organization()->pricePrecision : 2;
        const std::string currencyCode = quote_->currencyCode();
        ChatGPTState::Quote made;
        made.shown = quote_->isPresented() && searchMode_ == SearchMode::items;
        if (draft.customer()) made.customer = draft.customer()->name;
        made.lineCount = static_cast<std::int64_t>(quote_->lines().size());
        for (std::size_t at = 0; at < std::min(quote_->lines().size(), ChatGPTControl::quoteLines); ++at) {
            const QuoteDraftLine& line = quote_->lines()[at];
            const auto amount = line.lineTotal();
            made.lines.push_back(ChatGPTQuoteLine{static_cast<std::int64_t>(at) + 1, handles.handle("line", line.id()),
                                                  line.sku, line.name, Format::quantity(line.quantity),
                                                  amount ? Format::price(amount, currencyCode, precision) : "No rate"});
        }
        const auto total = draft.total();
        made.total = total ? Format::price(total, currencyCode, precision) : std::string("\u2014");
        summary = std::move(made);
    }

    std::optional<std::string> overlay = panel.overlay();
    if (!overlay) overlay = chatgptOpenSheet();
    return ChatGPTState(
        searchMode_, chatgptSearch(), static_cast<std::int64_t>(list.ids.size()),
        list.selected ? std::optional<std::int64_t>(static_cast<std::int64_t>(*list.selected)) : std::nullopt,
        std::move(rows), std::move(detail), std::move(summary), std::move(overlay), panel.visible(), isDemo_);
}

}  // namespace tarnel
