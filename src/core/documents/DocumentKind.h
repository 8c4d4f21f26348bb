#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The Zoho product that holds a kind of record.
enum class ZohoService { inventory, books };

std::string_view rawValue(ZohoService service);
std::optional<ZohoService> zohoServiceFromRaw(std::string_view raw);
std::string_view title(ZohoService service);

// The eight kinds of back-office document, in display order.
enum class DocumentKind {
    quotes,
    retainerInvoices,
    salesOrders,
    invoices,
    packages,
    creditNotes,
    paymentsReceived,
    salesReturns,
};

inline constexpr std::array<DocumentKind, 8> allDocumentKinds{
    DocumentKind::quotes,   DocumentKind::retainerInvoices, DocumentKind::salesOrders,      DocumentKind::invoices,
    DocumentKind::packages, DocumentKind::creditNotes,      DocumentKind::paymentsReceived, DocumentKind::salesReturns,
};

std::string_view rawValue(DocumentKind kind);
std::optional<DocumentKind> documentKindFromRaw(std::string_view raw);

// What differs between the kinds: display texts and the Zoho collection, keys and scope.
struct DocumentKindInfo {
    std::string_view title;  // plural, first word capitalised
    std::string_view singular;
    std::string_view symbol;  // symbol name, mapped to the bundled icon set
    std::optional<std::string_view> balanceLabel;
    bool hasAmounts;
    ZohoService service;
    std::string_view bodyKey;
    std::string_view endpoint;
    std::string_view webEndpoint;
    std::string_view idKey;
    std::string_view numberKey;
    std::optional<std::string_view> listFilter;
    std::string_view scope;  // the Zoho access scope that reading the kind needs
};

const DocumentKindInfo& info(DocumentKind kind);
// The kind's singular in lower case, as a sentence names one record: "retainer invoice".
std::string lowerSingular(DocumentKind kind);

// The kind's name when the Planwright makes a public link to a record's PDF ("estimate" for
// quotes, else the body key); none for kinds without a PDF link.
std::optional<std::string_view> linkKind(DocumentKind kind);

// Whether Zoho makes a PDF of the kind: quotes, retainer invoices, sales orders, invoices and credit notes.
bool hasPDF(DocumentKind kind);

}  // namespace tarnel
