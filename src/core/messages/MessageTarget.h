#pragma once

#include "core/common/Decimal.h"
#include "core/documents/DocumentKind.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tarnel {

// What a customer message is about, with the key under which the sent-message log files it.
struct MessageTarget {
    // A Books quote with the facts it was opened with.
    struct Quote {
        std::string estimateID;
        std::string number;
        std::string customer;
        std::optional<Decimal> total;
        std::string currency;
        std::string expiryDate;

        friend bool operator==(const Quote&, const Quote&) = default;
    };
    // A Square payment link of a quote.
    struct PaymentLink {
        std::string requestID;
        std::string estimateID;
        std::string number;

        friend bool operator==(const PaymentLink&, const PaymentLink&) = default;
    };
    // A Zoho document of one of the document kinds.
    struct Document {
        DocumentKind kind = DocumentKind::quotes;
        std::string id;
        std::string number;

        friend bool operator==(const Document&, const Document&) = default;
    };

    std::variant<Quote, PaymentLink, Document> value;

    static MessageTarget quote(std::string estimateID, std::string number, std::string customer,
                               std::optional<Decimal> total, std::string currency, std::string expiryDate);
    static MessageTarget paymentLink(std::string requestID, std::string estimateID, std::string number);
    static MessageTarget document(DocumentKind kind, std::string id, std::string number);

    friend bool operator==(const MessageTarget&, const MessageTarget&) = default;

    // "quote:<estimateID>", "link:<requestID>" or the document's key; a quote and the same quote
    // opened as a document share one key.
    std::string key() const;
    static std::string key(const MessageTarget& target) { return target.key(); }
    // "quote:<id>" for the quotes kind, else "<kind's raw value>:<id>".
    static std::string documentKey(DocumentKind kind, std::string_view id);

    const std::string& number() const;
    bool isPaymentLink() const;
    // Quotes for a quote, retainer invoices for a payment link, else the document's kind.
    DocumentKind kind() const;
    // "quote Q-1", "payment link for quote Q-1", "invoice INV-7".
    std::string title() const;

    const Quote* asQuote() const { return std::get_if<Quote>(&value); }
    const PaymentLink* asPaymentLink() const { return std::get_if<PaymentLink>(&value); }
    const Document* asDocument() const { return std::get_if<Document>(&value); }
};

}  // namespace tarnel
