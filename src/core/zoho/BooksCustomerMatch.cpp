/*
 * Decides which fields of a Books contact must agree with a directory customer, and tests contacts
 * against them. identities builds the list: the e-mail alone when there is one, else name and
 * company, each with its compared form. matches then takes every identity through identityMatches,
 * which brings the contact's text to that same form before comparing. Both sides go through the
 * same folding, so the two must change together.
 */
#include "core/zoho/BooksCustomerMatch.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/customers/CustomerPrimaryPerson.h"

#include <nlohmann/json.hpp>

namespace tarnel::BooksCustomerMatch {

namespace {

std::string trimmedText(const Json& object, std::string_view key)
{
    return text::trimmed(JSONValue::string(object, key).value_or(""));
}

// The e-mail of the contact's primary person.
std::string primaryPersonEmail(const Json& contact)
{
    const Json* person = zohoPrimaryPerson(contact);
    return person ? trimmedText(*person, "email") : std::string();
}

// The e-mail falls back to the primary person's before the field counts as missing, so
// allowMissingFields matters only when both are blank.
bool identityMatches(const Json& contact, const Identity& identity, bool allowMissingFields)
{
    std::string value = trimmedText(contact, identity.key);
    if (identity.isEmail && value.empty()) value = primaryPersonEmail(contact);
    if (value.empty()) return allowMissingFields;
    return (identity.isEmail ? text::lowercased(value) : normalizedName(value)) == identity.normalized;
}

}  // namespace

std::string normalizedName(std::string_view name)
{
    // For example, " ACME   Café " becomes "acme cafe".
    const std::u32string folded = text::scalars(text::folded(text::widthFolded(name), "en_US_POSIX"));
    std::u32string joined;
    bool pendingBlank = false;
    for (const char32_t scalar : folded) {
        if (text::isWhitespaceOrNewline(scalar)) {
            // A blank is only noted here and written before the next word, so leading and trailing
            // blanks vanish and a run of them becomes one.
            pendingBlank = !joined.empty();
            continue;
        }
        if (pendingBlank) joined += U' ';
        pendingBlank = false;
        joined += scalar;
    }
    return text::utf8(joined);
}

std::vector<Identity> identities(const Customer& customer)
{
    const std::string email = text::trimmed(customer.email);
    if (!email.empty()) {
        if (text::graphemeCount(email) > textLimit) {
            throw TarnelError("This customer's primary email is too long for a Zoho Books lookup.");
        }
        // Returning here means a customer with an e-mail is never compared by name.
        return {Identity{"email", email, text::lowercased(email), true}};
    }

    std::vector<Identity> found;
    const std::string name = text::trimmed(customer.name);
    const std::string company = text::trimmed(customer.company);
    const std::string normalizedCompany = normalizedName(company);
    if (!name.empty() && name != unnamedCustomer) {
        std::string normalized = normalizedName(name);
        // A name that folds to the same text as the company adds nothing: "ACME" at company "Acme"
        // yields only the company_name identity.
        if (normalized != normalizedCompany) {
            if (text::graphemeCount(name) > textLimit) {
                throw TarnelError("This customer's name is too long for a Zoho Books lookup.");
            }
            found.push_back(Identity{"contact_name", name, std::move(normalized), false});
        }
    }
    if (!company.empty()) {
        if (text::graphemeCount(company) > textLimit) {
            throw TarnelError("This customer's company name is too long for a Zoho Books lookup.");
        }
        found.push_back(Identity{"company_name", company, normalizedCompany, false});
    }
    // Also reached when the name is just the placeholder and the company is blank.
    if (found.empty()) {
        throw TarnelError(
            "This customer needs a primary email, name, or company before it can be matched in Zoho Books.");
    }
    return found;
}

bool matches(const Json& contact, const std::vector<Identity>& identities, bool allowMissingFields)
{
    // An empty list would match every contact; identities never returns one, since it throws
    // instead.
    for (const Identity& identity : identities) {
        if (!identityMatches(contact, identity, allowMissingFields)) return false;
    }
    return true;
}

}  // namespace tarnel::BooksCustomerMatch
