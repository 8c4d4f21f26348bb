// The plain-text summary of a document record.
#include "core/documents/DocumentRecord.h"

#include "core/common/Format.h"
#include "core/common/FormatDate.h"
#include "core/common/Text.h"

#include <utility>

namespace tarnel {

namespace {

constexpr std::string_view partSeparator = " \u00B7 ";

using Facts = std::vector<std::pair<std::string, std::string>>;

// Appends the facts that depend on the record's kind, after the common ones factsBlock has already
// put in. A blank value may be added freely, because factsBlock drops it together with its label;
// that is why the payment mode falls back to an empty string.
void addKindFacts(const DocumentRecord& record, Facts& facts)
{
    const DocumentKindInfo& kindInfo = info(record.kind);
    switch (record.kind) {
    case DocumentKind::paymentsReceived:
        facts.emplace_back("Amount (" + record.currencyLabel() + ")", record.formattedAmount(record.total));
        facts.emplace_back("Unused amount", record.formattedAmount(record.balance));
        facts.emplace_back("Payment mode", record.paymentMode.value_or(""));
        return;
    case DocumentKind::salesReturns:
        facts.emplace_back("Sales order", record.salesOrderNumber);
        return;
    case DocumentKind::packages:
        // A package without a quantity still gets its line, since "Not provided" is not empty,
        // whereas a blank tracking number or carrier disappears.
        facts.emplace_back("Quantity", record.quantity ? Format::quantity(*record.quantity) : "Not provided");
        facts.emplace_back("Sales order", record.salesOrderNumber);
        facts.emplace_back("Tracking", record.trackingNumber);
        facts.emplace_back("Carrier", record.carrier);
        facts.emplace_back("Shipment date", record.shipmentDate);
        return;
    case DocumentKind::quotes:
    case DocumentKind::retainerInvoices:
    case DocumentKind::salesOrders:
    case DocumentKind::invoices:
    case DocumentKind::creditNotes:
        facts.emplace_back("Total (" + record.currencyLabel() + ")", record.formattedAmount(record.total));
        // Only kinds with a balance label show the balance; for the others it is left out even if
        // the record holds one.
        if (kindInfo.balanceLabel) {
            facts.emplace_back(std::string(*kindInfo.balanceLabel), record.formattedAmount(record.balance));
        }
        return;
    }
}

std::string factsBlock(const DocumentRecord& record)
{
    // The order here is the order of the printed lines, and the kind's own facts come between the
    // expiry date and the notes.
    Facts facts{{std::string(info(record.kind).singular), record.displayNumber()},
                {"Customer", record.customer},
                {"Status", record.statusLabel()},
                {"Salesperson", record.salesperson.value_or("")},
                {"Date", record.date},
                {"Reference", record.reference},
                {"Due date", record.dueDate},
                {"Expiry date", record.expiryDate}};
    addKindFacts(record, facts);
    facts.emplace_back("Notes", record.notes);
    facts.emplace_back("Terms", record.terms);
    std::vector<std::string> lines;
    for (const auto& [label, value] : facts) {
        if (!value.empty()) lines.push_back(label + ": " + value);
    }
    return text::joined(lines, "\n");
}

// The non-empty parts, joined with a middle dot.
std::string joinedParts(const std::vector<std::string>& parts)
{
    std::vector<std::string> kept;
    // Blank parts go before joining, so no separator is doubled or left at an end: "A", "" and "B"
    // give "A · B".
    for (const std::string& part : parts) {
        if (!part.empty()) kept.push_back(part);
    }
    return text::joined(kept, partSeparator);
}

// Quantity, rate and total are tested for presence, not for value, so a zero is still written. A
// line named Bolt with no SKU or description, a quantity shown as 2, the unit pcs and no prices
// gives "Bolt · Qty 2 pcs".
std::string lineSummary(const DocumentRecord& record, const DocumentLine& line)
{
    std::vector<std::string> parts{line.name, line.sku, line.description};
    if (line.quantity) parts.push_back("Qty " + Format::quantity(*line.quantity) + " " + line.unit);
    if (line.rate) parts.push_back("Rate " + record.formattedAmount(line.rate));
    if (line.total) parts.push_back("Total " + record.formattedAmount(line.total));
    return joinedParts(parts);
}

// Each receipt line becomes one part, its name or else its SKU, then its quantity: number RR-1,
// date 2024-05-01 and a line with only the SKU AB and quantity 3 give "RR-1 · 2024-05-01 · AB Qty
// 3". A line with none of these yields an empty part, which joinedParts removes.
std::string receiptSummary(const DocumentReceipt& receipt)
{
    std::vector<std::string> parts{receipt.number.empty() ? "Receipt" : receipt.number, receipt.date};
    for (const DocumentReceipt::Line& line : receipt.lines) {
        std::vector<std::string> pieces;
        std::string name = line.name.empty() ? line.sku : line.name;
        if (!name.empty()) pieces.push_back(std::move(name));
        if (line.quantity) pieces.push_back("Qty " + Format::quantity(*line.quantity));
        parts.push_back(text::joined(pieces, " "));
    }
    return joinedParts(parts);
}

// Writes one line per element under the heading, or nothing at all, heading included, when there
// are no elements. The section opens with a blank line and ends without a newline, so whatever
// follows must bring its own break.
template <class Element, class Write>
void appendSection(std::string& summary, std::string_view heading, const std::vector<Element>& elements, Write write)
{
    if (elements.empty()) return;
    std::vector<std::string> lines;
    lines.reserve(elements.size());
    for (const Element& element : elements) lines.push_back(write(element));
    summary += "\n\n";
    summary += heading;
    summary += ":\n";
    summary += text::joined(lines, "\n");
}

}  // namespace

// The facts come first, then the sections, then a closing line that is always written and tells
// whether the record holds details or only a directory entry, and when it was fetched. Absent and
// empty applications or receipts look the same here: no section.
std::string DocumentRecord::copySummary() const
{
    std::string summary = factsBlock(*this);
    appendSection(summary, "Line items", lines, [this](const DocumentLine& line) { return lineSummary(*this, line); });
    if (applications) {
        appendSection(summary, "Applied to invoices", *applications, [this](const DocumentApplication& application) {
            return joinedParts({application.number.empty() ? "Invoice" : application.number, application.date,
                                "Applied " + formattedAmount(application.amount)});
        });
    }
    if (receipts) appendSection(summary, "Return receipts", *receipts, receiptSummary);
    summary += "\n\n";
    summary += isDetail ? "Details checked" : "Directory snapshot";
    summary += ": ";
    summary += Format::dateTime(fetchedAt, Format::currentLocale());
    return summary;
}

}  // namespace tarnel
