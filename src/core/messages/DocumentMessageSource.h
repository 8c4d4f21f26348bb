#pragma once

#include "core/common/Decimal.h"
#include "core/documents/DocumentKind.h"

#include <optional>
#include <string>

namespace tarnel {

// The facts of a Zoho document that a customer message is written from.
struct DocumentMessageSource {
    DocumentKind kind = DocumentKind::quotes;
    std::string id;
    std::string number;
    std::string customerID;
    std::string customerName;
    std::string firstName;
    std::string email;
    std::string phone;  // mobile, else phone
    std::optional<Decimal> total;
    std::optional<Decimal> balance;
    std::string currency;
    std::string dueDate;
    std::string expiryDate;

    // The fingerprint of the facts that must not change between filling a message and sending it.
    std::string basis() const;
    static std::string basis(DocumentKind kind, std::string_view customerID, std::string_view number,
                             const std::optional<Decimal>& total, std::string_view currency,
                             const std::optional<Decimal>& balance, std::string_view dueDate);

    friend bool operator==(const DocumentMessageSource&, const DocumentMessageSource&) = default;
};

}  // namespace tarnel
