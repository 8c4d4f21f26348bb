// The records of the directories as ChatGPT reads them: numbered rows and the selected record's lines.
#include "app/models/chatgpt/ChatGPTDescriptions.h"

#include "core/chatgpt/ChatGPTHandles.h"
#include "core/chatgpt/ChatGPTState.h"
#include "core/common/Format.h"
#include "core/customers/Customer.h"
#include "core/documents/DocumentKind.h"
#include "core/documents/DocumentRecord.h"

#include <algorithm>

namespace tarnel {

// Empty parts are skipped along with their separator: "A", "" and "B" give "A · B", and nothing
// but empty parts gives an empty text. Callers can therefore pass optional values without testing
// them.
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

namespace {

// One "label: value" line, none for an empty value.
void chatgptField(std::vector<std::string>& lines, std::string_view label, std::string_view value)
{
    if (value.empty()) return;
    lines.push_back(std::string(label) + ": " + std::string(value));
}

// The pieces of a text between its line breaks, blanks and tabs trimmed, empty pieces dropped.
std::vector<std::string> chatgptPieces(std::string_view text)
{
    // Marks are tried in this order at each position, so "\r\n" is taken whole before a lone "\r"
    // can match. The Unicode breaks are compared as complete byte sequences, so a single byte of
    // another character isn't mistaken for one.
    static constexpr std::string_view breaks[] = {"\r\n", "\n", "\r", "\v", "\f", "\u0085", "\u2028", "\u2029"};
    std::vector<std::string> pieces;
    std::string piece;
    const auto finish = [&] {
        // A piece of blanks alone finds no first character and is dropped. Otherwise a last one
        // exists too: for " ab " first is 1 and last is 2, so the length is 2 - 1 + 1 = 2.
        const auto first = piece.find_first_not_of(" \t");
        if (first != std::string::npos)
            pieces.push_back(piece.substr(first, piece.find_last_not_of(" \t") - first + 1));
        piece.clear();
    };
    // The loop has no step of its own; each branch advances, by the length of the mark or by one
    // byte. Characters of several bytes are copied byte by byte and stay whole.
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
    // The last piece has no break after it, so it is closed here; without this a text of one line
    // would give nothing.
    finish();
    return pieces;
}

// An address block on one line.
std::string chatgptAddress(std::string_view text)
{
    std::string joined;
    // A street and a town on two lines become "street, town"; blank lines between them leave no
    // stray comma.
    for (const std::string& piece : chatgptPieces(text)) joined += (joined.empty() ? "" : ", ") + piece;
    return joined;
}

// What a document row shows after the date and status.
std::string chatgptDocumentAmount(const DocumentRecord& record)
{
    // Returns show their sales order's number and packages a quantity in place of a money amount.
    // A package without a quantity shows a dash, so that it isn't read as zero.
    if (record.kind == DocumentKind::salesReturns) return record.salesOrderNumber;
    if (record.kind == DocumentKind::packages) {
        return record.quantity ? "Qty " + Format::quantity(*record.quantity) : std::string("Quantity \u2014");
    }
    return record.formattedAmount(record.total);
}

}  // namespace

// The label goes on the first piece only: label "Notes" with "a", a blank line and "b" gives
// "Notes: a" and then "b". A text with no pieces adds no line, not even the label.
void chatgptLabelled(std::vector<std::string>& lines, std::string_view label, std::string_view text)
{
    const std::vector<std::string> pieces = chatgptPieces(text);
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        lines.push_back(index == 0 ? std::string(label) + ": " + pieces[index] : pieces[index]);
    }
}

void placeSelected(ChatGPTList& list, const std::optional<std::string>& selectedID)
{
    if (!selectedID) return;
    // The selection is a row number counted from 1, so the third id gives 3. When the id isn't
    // among the results the list's selection is left as it was.
    const auto found = std::find(list.ids.begin(), list.ids.end(), *selectedID);
    if (found != list.ids.end()) list.selected = static_cast<std::size_t>(found - list.ids.begin()) + 1;
}

// Collects the ids at once but builds a row only when it is asked for. The row closure refers to
// the results and the handle table without copying them, so both must outlive the list, and the
// results must not change while it is in use.
ChatGPTList chatgptDocumentList(const std::vector<DocumentRecord>& results, const std::optional<std::string>& selectedID,
                                ChatGPTHandles& handles)
{
    ChatGPTList list;
    for (const DocumentRecord& record : results) list.ids.push_back(record.id);
    placeSelected(list, selectedID);
    list.row = [&results, &handles](std::size_t at) {
        // at() checks the index and throws when it lies past the end. Indexes here count from 0,
        // while the row numbers shown count from 1.
        const DocumentRecord& record = results.at(at);
        // The handle is asked for with the kind as well as the id, and only when the row is built.
        return ChatGPTRow{static_cast<std::int64_t>(at) + 1, handles.handle(rawValue(record.kind), record.id),
                          record.displayNumber(), record.customer,
                          dotJoined({record.date, record.statusLabel(), chatgptDocumentAmount(record)})};
    };
    return list;
}

ChatGPTList chatgptCustomerList(const std::vector<Customer>& results, const std::optional<std::string>& selectedID,
                                ChatGPTHandles& handles)
{
    ChatGPTList list;
    for (const Customer& customer : results) list.ids.push_back(customer.id);
    placeSelected(list, selectedID);
    list.row = [&results, &handles](std::size_t at) {
        const Customer& customer = results.at(at);
        // Picks the first of email, phone and mobile that has text; with none of them it is the
        // empty mobile. All three are members of the customer, so the reference binds without a
        // copy.
        const std::string& reach = !customer.email.empty()   ? customer.email
                                   : !customer.phone.empty() ? customer.phone
                                                             : customer.mobile;
        return ChatGPTRow{static_cast<std::int64_t>(at) + 1, handles.handle("customer", customer.id), customer.name,
                          customer.company == customer.name ? std::string() : customer.company, reach};
    };
    return list;
}

std::vector<std::string> chatgptDocumentDetail(const DocumentRecord& record)
{
    const DocumentKindInfo& kind = info(record.kind);
    std::vector<std::string> lines;
    // This line is written even without a customer, unlike the fields after it, which disappear
    // when empty.
    lines.push_back("Customer: " + (record.customer.empty() ? std::string("not provided") : record.customer));
    chatgptField(lines, "Status", record.statusLabel());
    chatgptField(lines, "Date", record.date);
    chatgptField(lines, "Due date", record.dueDate);
    chatgptField(lines, "Expiry date", record.expiryDate);
    chatgptField(lines, "Reference", record.reference);
    chatgptField(lines, "Sales order", record.salesOrderNumber);
    chatgptField(lines, "Payment mode", record.paymentMode.value_or(""));
    if (record.kind == DocumentKind::salesReturns) {
        // An absent list of receipts means they haven't been loaded, while an empty one gives "0";
        // the two must not be merged.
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
        // Only kinds that have a balance label get a balance line.
        if (kind.balanceLabel) {
            lines.push_back(std::string(*kind.balanceLabel) + ": " + record.formattedAmount(record.balance));
        }
    }
    // Applications that are absent count as none. value_or returns a vector by value, which the
    // loop keeps alive until it ends.
    for (const DocumentApplication& application : record.applications.value_or(std::vector<DocumentApplication>{})) {
        lines.push_back("Applied to " + (application.number.empty() ? std::string("an invoice") : application.number) +
                        ": " + record.formattedAmount(application.amount));
    }
    for (std::size_t index = 0; index < record.lines.size(); ++index) {
        const DocumentLine& line = record.lines[index];
        // The SKU and name are joined by a space as one part, or the one that is present stands
        // alone. With both empty the part is empty, and dotJoined leaves it out.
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
    // Payments carry no such note, since their applications are listed instead. For other kinds,
    // an empty list is final only when the full detail was read; a record from a list may still
    // have lines to load.
    if (record.lines.empty() && record.kind != DocumentKind::paymentsReceived) {
        lines.push_back(record.isDetail ? "No line items" : "Line items not loaded yet");
    }
    return lines;
}

std::vector<std::string> chatgptCustomerDetail(const Customer& customer, bool quoteCustomer)
{
    // An empty address in a full record was not given, but in a mere list entry it may only not
    // have been loaded, so the wording differs.
    const std::string missing = customer.isDetail ? "not provided" : "not loaded yet";
    std::vector<std::string> lines;
    chatgptField(lines, "Company", customer.company == customer.name ? std::string() : customer.company);
    chatgptField(lines, "Contact", customer.contactName);
    chatgptField(lines, "Email", customer.email);
    chatgptField(lines, "Phone", customer.phone);
    chatgptField(lines, "Mobile", customer.mobile);
    const std::string billing = chatgptAddress(customer.billingAddress);
    // Both addresses get a line even when empty, so ChatGPT can tell a missing address from one
    // left out; the contact fields above simply disappear.
    lines.push_back("Billing address: " + (billing.empty() ? missing : billing));
    const std::string shipping = chatgptAddress(customer.shippingAddress);
    lines.push_back("Shipping address: " + (shipping.empty() ? missing : shipping));
    if (!customer.isActive()) lines.push_back("Inactive in Zoho");
    if (quoteCustomer) lines.push_back("The quote's customer");
    return lines;
}

}  // namespace tarnel
