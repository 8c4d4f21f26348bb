#pragma once

#include "core/common/Json.h"
#include "core/customers/Customer.h"

#include <string>
#include <string_view>
#include <vector>

// The rules by which a directory customer and a Zoho Books contact are the same customer.
namespace tarnel::BooksCustomerMatch {

// One field of Books that must agree with the customer.
struct Identity {
    std::string key;         // "email", "contact_name" or "company_name": the contact key and query item
    std::string value;       // the customer's own text, trimmed; sent as the query value
    std::string normalized;  // compared form: the e-mail lower-cased, a name through normalizedName
    bool isEmail = false;

    friend bool operator==(const Identity&, const Identity&) = default;
};

// Longest e-mail or name looked up in Books, in user-perceived characters.
inline constexpr std::size_t textLimit = 100;
// Most Books contacts verified one by one for one customer.
inline constexpr std::size_t candidateLimit = 25;

// The placeholder name that never identifies anyone.
inline constexpr std::string_view unnamedCustomer = "Unnamed customer";
// The name keys of a Books contact, in the order they are read.
inline constexpr std::string_view nameKeys[] = {"contact_name", "company_name", "display_name"};

// A name as names are compared: case, accents and character width folded, words joined by one
// blank. Punctuation is kept, so "Mary-Ann" differs from "Mary Ann".
std::string normalizedName(std::string_view name);

// The customer's e-mail alone, else its name and company; throws TarnelError when the customer
// has none or one is too long to look up.
std::vector<Identity> identities(const Customer& customer);

// True when every identity agrees with the Books contact. With `allowMissingFields` a contact
// that lacks a field (as list rows may) is not held against it.
bool matches(const Json& contact, const std::vector<Identity>& identities, bool allowMissingFields);

}  // namespace tarnel::BooksCustomerMatch
