#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/documents/DocumentKind.h"
#include "core/documents/DocumentLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class JsonKeyTable;
class JsonMembers;

// A document status as shown: "Not provided" for an empty one; otherwise underscores made spaces
// and each word capitalised ("partially_paid" → "Partially Paid").
std::string documentStatusLabel(std::string_view status);

// How far Books has taken a quote, read once from its status.
enum class QuoteStage { open, invoiced };
QuoteStage quoteStage(std::string_view status);

// One Zoho back-office document of any kind, as cached and shown. Zoho's values are kept as Zoho
// gives them: dates and statuses as texts, amounts and quantities as decimals.
struct DocumentRecord {
    std::string id;
    DocumentKind kind = DocumentKind::quotes;
    std::string number;
    std::string customer;
    std::optional<std::string> customerID;
    std::string reference;
    std::string status;
    std::string date;
    std::string dueDate;
    std::string expiryDate;
    std::string currency;
    std::optional<Decimal> total;
    std::optional<Decimal> balance;
    std::optional<Decimal> quantity;
    std::string salesOrderNumber;
    std::string shipmentDate;
    std::string trackingNumber;
    std::string carrier;
    std::string deliveryMethod;
    std::string shipmentStatus;
    std::string project;
    std::string notes;
    std::string terms;
    std::vector<DocumentLine> lines;
    std::optional<std::string> paymentMode;
    std::optional<std::vector<DocumentApplication>> applications;
    std::optional<std::vector<DocumentReceipt>> receipts;
    std::optional<std::vector<std::string>> invoiceNumbers;
    std::optional<std::string> salesperson;
    std::optional<std::string> salespersonID;
    Date fetchedAt;
    bool isDetail = false;

    // One row of a kind's Zoho list, or its detail object. Throws TarnelError when the row has no
    // valid identifier under the kind's ID key: only the ASCII digits, since it goes into request
    // paths and web addresses, where other numerals ("½", "٤١") must never reach.
    static DocumentRecord fromZoho(const Json& json, DocumentKind kind, Date fetchedAt, bool isDetail);
    // The same row read member by member by a fast reader (which leaves rows with lines,
    // applications or receipts to the full one), and the members it reads.
    static DocumentRecord fromZohoMembers(const JsonMembers& json, DocumentKind kind, Date fetchedAt, bool isDetail);
    static const JsonKeyTable& zohoKeys();

    // `number`, or "ID " and the identifier when the number is empty.
    std::string displayNumber() const;
    // The status as shown (documentStatusLabel).
    std::string statusLabel() const { return documentStatusLabel(status); }
    // A quote's stage (quoteStage).
    QuoteStage stage() const { return quoteStage(status); }
    // `currency`, or "Currency not provided".
    std::string currencyLabel() const;
    // An amount of the record, of a line or of an application in the record's currency, two places.
    std::string formattedAmount(const std::optional<Decimal>& amount) const;
    // The plain-text summary put on the clipboard: the facts, the lines, the applied invoices, the
    // return receipts and how fresh the record is, in the user's locale and time zone.
    std::string copySummary() const;

    friend bool operator==(const DocumentRecord&, const DocumentRecord&) = default;
};

// Coded form inside the document snapshots: the 32 member names as keys; the ten optional members
// are left out when they hold nothing; `kind` as its raw text, decimals as JSON numbers, the date
// as seconds since 2001-01-01 00:00:00 UTC. Reading requires every other key with its type (else a
// stored::StoredFormError); a missing or null optional key reads as nothing.
void to_json(Json& json, const DocumentRecord& record);
void from_json(const Json& json, DocumentRecord& record);

}  // namespace tarnel
