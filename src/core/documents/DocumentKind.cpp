/*
 * Keeps the fixed facts about the document kinds in two tables and answers lookups from them. Both
 * tables are indexed by the enumerator's numeric value, so their rows must stay in the order of
 * DocumentKind. The way back from a raw text is a scan over allDocumentKinds.
 */
#include "core/documents/DocumentKind.h"

#include "core/common/Text.h"

namespace tarnel {

namespace {

// The order ties a name to its kind: packages has the value 4 and reads the fifth entry. These
// spellings are also what documentKindFromRaw accepts, so a changed one stops older texts from
// being read back.
constexpr std::array<std::string_view, 8> kindRawValues{
    "quotes",   "retainerInvoices", "salesOrders",      "invoices",
    "packages", "creditNotes",      "paymentsReceived", "salesReturns",
};

using enum ZohoService;

// Fields are given by position, and many neighbours are strings, so two swapped values would still
// compile. In the fourth place std::nullopt means the kind has no balance label, and just before
// the scope it means no list filter.
constexpr std::array<DocumentKindInfo, 8> kindInfos{{
    {"Quotes", "Quote", "text.bubble", std::nullopt, true, books, "estimate", "estimates", "quotes", "estimate_id",
     "estimate_number", "Status.All", "ZohoBooks.estimates.READ"},
    {"Retainer invoices", "Retainer invoice", "doc.badge.clock", "Balance due", true, inventory, "retainerinvoice",
     "retainerinvoices", "retainerinvoices", "retainerinvoice_id", "retainerinvoice_number", "Status.All",
     "ZohoInventory.invoices.READ"},
    {"Sales orders", "Sales order", "cart", std::nullopt, true, inventory, "salesorder", "salesorders", "salesorders",
     "salesorder_id", "salesorder_number", std::nullopt, "ZohoInventory.salesorders.READ"},
    {"Invoices", "Invoice", "doc.text", "Balance due", true, inventory, "invoice", "invoices", "invoices", "invoice_id",
     "invoice_number", "Status.All", "ZohoInventory.invoices.READ"},
    {"Packages", "Package", "shippingbox", std::nullopt, false, inventory, "package", "packages", "packages",
     "package_id", "package_number", "Status.All", "ZohoInventory.packages.READ"},
    {"Credit notes", "Credit note", "arrow.uturn.backward.circle", "Remaining credit", true, inventory, "creditnote",
     "creditnotes", "creditnotes", "creditnote_id", "creditnote_number", "Status.All",
     "ZohoInventory.creditnotes.READ"},
    {"Payments received", "Payment", "dollarsign.circle", "Unused amount", true, books, "payment", "customerpayments",
     "paymentsreceived", "payment_id", "payment_number", std::nullopt, "ZohoBooks.customerpayments.READ"},
    {"Sales returns", "Sales return", "arrow.uturn.left.square", std::nullopt, false, inventory, "salesreturn",
     "salesreturns", "salesreturns", "salesreturn_id", "salesreturn_number", std::nullopt,
     "ZohoInventory.salesreturns.READ"},
}};

}  // namespace

std::string_view rawValue(ZohoService service) { return service == books ? "books" : "inventory"; }

// The match is exact, including case: "Books" gives nothing.
std::optional<ZohoService> zohoServiceFromRaw(std::string_view raw)
{
    if (raw == "inventory") return inventory;
    if (raw == "books") return books;
    return std::nullopt;
}

std::string_view title(ZohoService service) { return service == books ? "Zoho Books" : "Zoho Inventory"; }

std::string_view rawValue(DocumentKind kind) { return kindRawValues[static_cast<std::size_t>(kind)]; }

std::optional<DocumentKind> documentKindFromRaw(std::string_view raw)
{
    for (DocumentKind kind : allDocumentKinds) {
        if (rawValue(kind) == raw) return kind;
    }
    return std::nullopt;
}

// The reference points into a constant table that lives as long as the program, so callers may
// keep it.
const DocumentKindInfo& info(DocumentKind kind) { return kindInfos[static_cast<std::size_t>(kind)]; }

std::string lowerSingular(DocumentKind kind) { return text::lowercased(info(kind).singular); }

std::optional<std::string_view> linkKind(DocumentKind kind)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. For quotes the result is "estimate", the body key, and not the raw
    // value "quotes".
    switch (kind) {
    case DocumentKind::quotes:
    case DocumentKind::retainerInvoices:
    case DocumentKind::salesOrders:
    case DocumentKind::invoices:
    case DocumentKind::creditNotes:
        return info(kind).bodyKey;
    case DocumentKind::packages:
    case DocumentKind::paymentsReceived:
    case DocumentKind::salesReturns:
        break;
    }
    return std::nullopt;
}

bool hasPDF(DocumentKind kind)
{
    // These are the same three kinds for which linkKind gives nothing, so the two functions must
    // change together. A newly added kind counts as having a PDF unless it is named here.
    return kind != DocumentKind::packages && kind != DocumentKind::paymentsReceived &&
           kind != DocumentKind::salesReturns;
}

}  // namespace tarnel
