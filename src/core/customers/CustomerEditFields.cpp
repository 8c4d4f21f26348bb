/*
 * Checks, cleans and converts the form in which a customer is edited. A server object is read into
 * an EditableCustomer, problems() lists what blocks a save, and json() builds the form to send.
 * Both of these work on a trimmed copy, so what is checked is what is sent, and the fields the
 * user is editing stay untouched. The limit tables drive the length checks, and their order sets
 * the order of the messages.
 */
#include "core/customers/CustomerEditFields.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

// A text member, trimmed; empty when missing or not text.
std::string editText(const Json& object, std::string_view key)
{
    return JSONValue::trimmedText(object, key).value_or("");
}

// The length and control-character problems of one field, length first.
void checkField(std::vector<std::string>& problems, const std::string& text, const std::string& label,
                std::size_t limit)
{
    // A text exactly at the limit passes. The two checks are independent, so one field can add two
    // messages.
    if (text::graphemeCount(text) > limit)
        problems.push_back(label + " can be at most " + std::to_string(limit) + " characters.");
    if (text::hasControlCharacters(text)) problems.push_back(label + " can't have line breaks or control characters.");
}

}  // namespace

const std::vector<CustomerEditFields::Limit>& CustomerEditFields::limits()
{
    // The order must match the values array in problems(), which is paired with these rows by
    // position and not by key.
    static const std::vector<Limit> table{
        {"name", "Display name", 200}, {"company", "Company", 200}, {"firstName", "First name", 100},
        {"lastName", "Last name", 100}, {"email", "Email", 100},     {"phone", "Phone", 50},
        {"mobile", "Mobile", 50},
    };
    return table;
}

const std::vector<CustomerEditFields::Limit>& CustomerEditFields::addressLimits()
{
    // Each key must be one that CustomerAddressFields knows: an unknown one reads as empty text,
    // so its limit would never be applied.
    static const std::vector<Limit> table{
        {"attention", "Attention", 100}, {"address", "Street", 500}, {"street2", "Street line 2", 255},
        {"city", "City", 100},           {"state", "State", 100},    {"zip", "ZIP code", 50},
        {"country", "Country", 100},
    };
    return table;
}

// A plain shape check: exactly one @ with something before it, no white space, and a domain of at
// least two non-empty labels.
bool CustomerEditFields::isEmail(std::string_view text)
{
    const auto at = text.find('@');
    if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos) return false;
    const auto all = text::scalars(text);
    if (std::any_of(all.begin(), all.end(), [](char32_t scalar) { return text::isWhitespaceOrNewline(scalar); }))
        return false;
    const std::string_view domain = text.substr(at + 1);
    std::size_t labels = 0;
    std::size_t start = 0;
    // Walks the domain label by label. "shop.example" counts two and passes, "example" counts one
    // and fails, and "shop..example" or a trailing dot meets an empty label and fails at once.
    while (true) {
        const auto dot = domain.find('.', start);
        const auto label = domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (label.empty()) return false;
        ++labels;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return labels >= 2;
}

CustomerEditFields CustomerEditFields::trimmed() const
{
    // Filled by position in field order; mobile starts absent and is set below only if present, so
    // trimming never turns an absent number into an empty one.
    CustomerEditFields copy{text::trimmed(name),  text::trimmed(company), text::trimmed(firstName),
                            text::trimmed(lastName), text::trimmed(email), text::trimmed(phone),
                            std::nullopt,         billing.trimmed(),      shipping.trimmed()};
    if (mobile) copy.mobile = text::trimmed(*mobile);
    return copy;
}

Json CustomerEditFields::json() const
{
    const CustomerEditFields clean = trimmed();
    Json form{{"name", clean.name},          {"company", clean.company},      {"firstName", clean.firstName},
              {"lastName", clean.lastName},  {"email", clean.email},          {"phone", clean.phone},
              {"billing", clean.billing.json()}, {"shipping", clean.shipping.json()}};
    if (clean.mobile) form["mobile"] = *clean.mobile;
    return form;
}

std::vector<std::string> CustomerEditFields::problems() const
{
    const CustomerEditFields clean = trimmed();
    std::vector<std::string> found;
    if (clean.name.empty()) found.emplace_back("Enter a display name.");
    // Stands in for an absent mobile number, so the array keeps its seven entries; empty text
    // passes both checks.
    const std::string noMobile;
    const std::string* values[] = {&clean.name,  &clean.company, &clean.firstName, &clean.lastName,
                                   &clean.email, &clean.phone,   clean.mobile ? &*clean.mobile : &noMobile};
    std::size_t index = 0;
    // The index moves along with the rows, so a new row in limits() needs its value at the same
    // place in the array above, or the loop would read past its end.
    for (const Limit& row : limits()) checkField(found, *values[index++], std::string(row.label), row.limit);
    for (const auto& [side, address] : {std::pair{"Billing", &clean.billing}, std::pair{"Shipping", &clean.shipping}}) {
        for (const Limit& row : addressLimits()) {
            checkField(found, (*address)[row.key], std::string(side) + " " + text::lowercased(row.label),
                       row.limit);
        }
    }
    if (!clean.email.empty() && !isEmail(clean.email)) found.emplace_back("Enter a valid email address, or leave it empty.");
    // Any of these details needs a contact person to belong to, and that person needs a first
    // name. A first name alone is fine, and so is no contact at all.
    const bool contactGiven =
        !clean.lastName.empty() || !clean.email.empty() || !clean.phone.empty() || (clean.mobile && !clean.mobile->empty());
    if (clean.firstName.empty() && contactGiven) {
        // The wording mentions the mobile number only when the form carries one, so users aren't
        // told to clear a field they don't have.
        found.emplace_back(clean.mobile ? "Enter the contact's first name, or clear their last name, email, phone and "
                                          "mobile."
                                        : "Enter the contact's first name, or clear their last name, email and phone.");
    }
    return found;
}

std::optional<EditableCustomer> EditableCustomer::read(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const auto id = JSONValue::trimmedText(json, "id");
    // Without an ID a save could not say which customer it means, so the object is refused; other
    // missing texts just read as empty.
    if (!id || id->empty()) return std::nullopt;
    EditableCustomer customer;
    customer.id = *id;
    // An empty stamp counts as none, so updatedAt never holds empty text after a read.
    if (auto stamp = editText(json, "updatedAt"); !stamp.empty()) customer.updatedAt = std::move(stamp);
    CustomerEditFields& fields = customer.fields;
    fields.name = editText(json, "name");
    fields.company = editText(json, "company");
    fields.firstName = editText(json, "firstName");
    fields.lastName = editText(json, "lastName");
    fields.email = editText(json, "email");
    fields.phone = editText(json, "phone");
    // Unlike the other fields, mobile keeps missing apart from empty: "" gives a present, empty
    // number, while a missing or non-text member leaves it absent, and json() then leaves it out.
    if (const Json* mobile = JSONValue::member(json, "mobile"); mobile && mobile->is_string())
        fields.mobile = text::trimmed(mobile->get<std::string>());
    fields.billing = CustomerAddressFields::read(JSONValue::member(json, "billing"));
    fields.shipping = CustomerAddressFields::read(JSONValue::member(json, "shipping"));
    customer.contactPersonID = editText(json, "contactPersonId");
    customer.currency = text::uppercased(editText(json, "currency"));
    return customer;
}

std::optional<CustomerCRMStatus> customerCRMStatusFromRaw(std::string_view raw)
{
    // Matches the exact lower-case words; any other text gives nothing, which leaves the choice of
    // a fallback to the caller.
    if (raw == "synced") return CustomerCRMStatus::synced;
    if (raw == "unchanged") return CustomerCRMStatus::unchanged;
    if (raw == "partial") return CustomerCRMStatus::partial;
    if (raw == "skipped") return CustomerCRMStatus::skipped;
    return std::nullopt;
}

}  // namespace tarnel
