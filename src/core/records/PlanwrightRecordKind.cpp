/*
 * Answers questions about a record kind from one constant table, with a row for each kind. Most
 * functions read a single column through row(), while the two reverse lookups walk the kinds in
 * order and return the first match. A few answers are derived instead of stored, such as the
 * endpoint, the plural and whether there is a due date.
 */
#include "core/records/PlanwrightRecordKind.h"

#include "core/common/Text.h"

namespace tarnel::RecordKind {

namespace {

using K = PlanwrightRecordKind;

// The rows fill these fields by position, and six neighbouring ones are bool, so a swapped pair
// would still compile. Check the order whenever a column is added or moved.
struct Row {
    std::string_view raw;
    DocumentKind documentKind;
    std::string_view path;
    std::string_view title;
    std::string_view dueDateLabel;
    bool isMoney;
    bool hasShipping;
    bool linesHaveItems;
    bool editsDate;
    bool editsSalesperson;
    bool hasCharges;
};

// In declaration order of the kinds.
constexpr std::array<Row, 7> rows{{
    {"quote", DocumentKind::quotes, "quotes", "Quote", "Expiry date", false, true, true, true, true, true},
    {"salesOrder", DocumentKind::salesOrders, "sales-orders", "Sales order", "Expected shipment date", false, true,
     true, true, true, true},
    {"invoice", DocumentKind::invoices, "invoices", "Invoice", "Due date", true, true, true, true, true, true},
    {"retainerInvoice", DocumentKind::retainerInvoices, "retainer-invoices", "Retainer invoice", "", true, false, false,
     true, false, false},
    {"creditNote", DocumentKind::creditNotes, "credit-notes", "Credit note", "", true, true, true, true, false, false},
    {"payment", DocumentKind::paymentsReceived, "customer-payments", "Payment", "", false, true, true, false, false,
     false},
    {"salesReturn", DocumentKind::salesReturns, "sales-returns", "Sales return", "", false, true, true, false, false,
     false},
}};

// The enumerator's value is the index, without a range check. Reordering the enum without
// reordering the rows would give kinds each other's answers, and a new kind needs a row as well as
// an entry in allPlanwrightRecordKinds.
const Row& row(K kind) { return rows[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string_view rawValue(K kind) { return row(kind).raw; }

std::optional<K> fromRaw(std::string_view raw)
{
    for (const K kind : allPlanwrightRecordKinds)
        if (row(kind).raw == raw) return kind;
    return std::nullopt;
}

std::optional<K> fromDocumentKind(DocumentKind documentKind)
{
    for (const K kind : allPlanwrightRecordKinds)
        if (row(kind).documentKind == documentKind) return kind;
    return std::nullopt;
}

DocumentKind documentKind(K kind) { return row(kind).documentKind; }
std::string_view path(K kind) { return row(kind).path; }
// A payment gives "/api/tarnel/customer-payments".
std::string apiPath(K kind) { return "/api/tarnel/" + std::string(row(kind).path); }
std::string_view title(K kind) { return row(kind).title; }
std::string noun(K kind) { return text::lowercased(row(kind).title); }
// A plain "s" suits every title in the table: "sales order" becomes "sales orders".
std::string plural(K kind) { return noun(kind) + "s"; }
std::string_view dueDateLabel(K kind) { return row(kind).dueDateLabel; }
// The empty label is the only mark of a kind without a second date, so clearing a label also turns
// this off.
bool hasDueDate(K kind) { return !row(kind).dueDateLabel.empty(); }
bool isMoney(K kind) { return row(kind).isMoney; }
bool hasShipping(K kind) { return row(kind).hasShipping; }
bool linesHaveItems(K kind) { return row(kind).linesHaveItems; }
bool editsDate(K kind) { return row(kind).editsDate; }
bool editsSalesperson(K kind) { return row(kind).editsSalesperson; }
bool hasCharges(K kind) { return row(kind).hasCharges; }
bool showsLineStock(K kind) { return kind == K::quote || kind == K::salesOrder || kind == K::invoice; }
// With the table as it stands: sales orders, invoices, retainer invoices and credit notes.
bool checksNumber(K kind) { return kind == K::salesOrder || isMoney(kind); }

}  // namespace tarnel::RecordKind
