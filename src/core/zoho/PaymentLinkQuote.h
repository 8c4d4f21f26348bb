#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>

namespace tarnel {

// The checked facts of one Books quote and its customer, read before a payment link is asked for
// or a message about the quote is written. Building it is where a quote with incomplete facts is
// refused, before anything is created anywhere.
struct PaymentLinkQuote {
    // The person a message greets and reaches: the contact's own fields, each filled from its
    // chosen person where the contact leaves it empty.
    struct Person {
        std::string firstName;
        std::string lastName;
        std::string email;
        std::string phone;

        friend bool operator==(const Person&, const Person&) = default;
    };

    std::string estimateID;
    std::string number;    // may be empty
    std::string status;    // lower case; may be empty
    std::string customerID;
    std::string customerName;
    std::string companyName;
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string phone;
    Decimal total;
    std::string currencyCode;  // upper case, never empty
    std::optional<std::string> locationID;
    // Always present when read from Books (empty when the estimate has none).
    std::optional<std::string> expiryDate;

    friend bool operator==(const PaymentLinkQuote&, const PaymentLinkQuote&) = default;

    // The Books estimate and the Books contact of its customer; throws TarnelError with the first
    // missing or inconsistent fact.
    static PaymentLinkQuote fromBooks(const Json& estimate, const Json& contact);
    // The contact's person as a message addresses it.
    static Person contactPerson(const Json& contact);

    // The number, or "ID " and the identifier when the quote has none.
    std::string displayNumber() const;
};

void to_json(Json& json, const PaymentLinkQuote& quote);
void from_json(const Json& json, PaymentLinkQuote& quote);

}  // namespace tarnel
