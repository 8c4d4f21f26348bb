#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/documents/DocumentKind.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One item line of a document.
struct DocumentLine {
    std::string id;  // position, ":", Zoho's line item id
    std::string name;
    std::string sku;
    std::string description;
    std::string unit;
    std::optional<Decimal> quantity;
    std::optional<Decimal> rate;
    std::optional<Decimal> total;
    std::optional<std::string> itemID;

    // One object of a record's "line_items" at `index`; never fails.
    static DocumentLine fromZoho(const Json& json, std::size_t index, DocumentKind kind);

    friend bool operator==(const DocumentLine&, const DocumentLine&) = default;
};

// One invoice that a received payment is applied to.
struct DocumentApplication {
    std::string id;  // position, ":", the invoice's Zoho id
    std::string number;
    std::string date;
    std::optional<Decimal> amount;
    std::optional<Decimal> total;
    std::optional<Decimal> balance;

    // One object of a payment's "invoices" at `index`; never fails.
    static DocumentApplication fromZoho(const Json& json, std::size_t index);

    friend bool operator==(const DocumentApplication&, const DocumentApplication&) = default;
};

// One receipt of goods returned with a sales return.
struct DocumentReceipt {
    struct Line {
        std::string id;
        std::string name;
        std::string sku;
        std::optional<Decimal> quantity;

        friend bool operator==(const Line&, const Line&) = default;
    };

    std::string id;
    std::string number;
    std::string date;
    std::string notes;
    std::vector<Line> lines;

    // One object of a sales return's receipts at `index`, with its own line items; never fails.
    static DocumentReceipt fromZoho(const Json& json, std::size_t index);

    friend bool operator==(const DocumentReceipt&, const DocumentReceipt&) = default;
};

// Coded forms inside the document snapshots: the member names as keys, optional members left out
// when missing; reading requires every other key with its type (else a stored::StoredFormError).
void to_json(Json& json, const DocumentLine& line);
void from_json(const Json& json, DocumentLine& line);
void to_json(Json& json, const DocumentApplication& application);
void from_json(const Json& json, DocumentApplication& application);
void to_json(Json& json, const DocumentReceipt::Line& line);
void from_json(const Json& json, DocumentReceipt::Line& line);
void to_json(Json& json, const DocumentReceipt& receipt);
void from_json(const Json& json, DocumentReceipt& receipt);

}  // namespace tarnel
