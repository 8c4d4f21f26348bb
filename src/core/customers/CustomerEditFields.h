#pragma once

#include "core/common/Date.h"
#include "core/common/Error.h"
#include "core/common/Json.h"
#include "core/customers/CustomerAddressFields.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct Customer;

// What the staff may change about a Books customer: its names, the primary contact person's
// e-mail and phones, and its two addresses.
struct CustomerEditFields {
    struct Limit {
        std::string_view key;
        std::string_view label;
        std::size_t limit;  // user-perceived characters, after trimming
    };

    std::string name;
    std::string company;
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string phone;
    // Absent when the customer's form carries none; it then never becomes present through a form.
    std::optional<std::string> mobile;
    CustomerAddressFields billing;
    CustomerAddressFields shipping;

    friend bool operator==(const CustomerEditFields&, const CustomerEditFields&) = default;

    static const std::vector<Limit>& limits();
    static const std::vector<Limit>& addressLimits();
    static bool isEmail(std::string_view text);

    // The mobile number for a form field; writing it never makes an absent number present.
    std::string mobileText() const { return mobile.value_or(""); }
    void setMobileText(std::string text)
    {
        if (mobile) mobile = std::move(text);
    }

    CustomerEditFields trimmed() const;
    // The form a save sends, of the trimmed fields; "mobile" only when present.
    Json json() const;
    // What keeps the fields from being saved, in order; empty when they can be.
    std::vector<std::string> problems() const;
};

// A Books customer handed out for editing.
struct EditableCustomer {
    std::string id;
    CustomerEditFields fields;
    // The contact person the names, e-mail and phones belong to; empty when there is none.
    std::string contactPersonID;
    // The server's version stamp as read; a save sends it back.
    std::optional<std::string> updatedAt;
    std::string currency;  // upper case; may be empty

    friend bool operator==(const EditableCustomer&, const EditableCustomer&) = default;

    // From the Planwright server's customer object; nothing without an object or an ID.
    static std::optional<EditableCustomer> read(const Json& json);
    // From a Zoho contact object (the demo directory); nothing without a contact ID. The contact's
    // own names, e-mail and phones win; blank ones come from the primary contact person.
    static std::optional<EditableCustomer> fromZohoContact(const Json& json);

    // The Customers directory entry after this edit, built as a Zoho contact from the fields as they
    // stand over what `base` (the directory's entry) holds that the editor does not; nothing when
    // the directory's reader refuses it.
    std::optional<Customer> directoryCustomer(const Customer* base, Date fetchedAt) const;
};

// What became of the customer's linked CRM records in a save.
enum class CustomerCRMStatus { synced, unchanged, partial, skipped };
std::optional<CustomerCRMStatus> customerCRMStatusFromRaw(std::string_view raw);

struct CustomerEditLoad {
    EditableCustomer customer;
    bool crmLinked = false;
    std::string crmMessage;
};

struct CustomerEditSave {
    EditableCustomer customer;
    CustomerCRMStatus crmStatus = CustomerCRMStatus::skipped;
    std::string crmMessage;
};

// A save that did not go through: the name is another customer's, the customer changed elsewhere,
// or nobody knows whether it was saved. The last two need the customer read again first.
class CustomerEditError : public Error {
public:
    enum class Kind { nameTaken, changedElsewhere, uncertain };

    static CustomerEditError nameTaken(std::string message, std::string existingID, std::string existingName)
    {
        return CustomerEditError(Kind::nameTaken, std::move(message), std::move(existingID), std::move(existingName));
    }
    static CustomerEditError changedElsewhere(std::string message)
    {
        return CustomerEditError(Kind::changedElsewhere, std::move(message), {}, {});
    }
    static CustomerEditError uncertain(std::string message)
    {
        return CustomerEditError(Kind::uncertain, std::move(message), {}, {});
    }

    Kind kind() const { return kind_; }
    const std::string& message() const { return sentence(); }
    const std::string& existingID() const { return existingID_; }
    const std::string& existingName() const { return existingName_; }
    bool needsReopen() const { return kind_ != Kind::nameTaken; }

    friend bool operator==(const CustomerEditError& a, const CustomerEditError& b)
    {
        return a.kind_ == b.kind_ && a.sentence() == b.sentence() && a.existingID_ == b.existingID_ &&
               a.existingName_ == b.existingName_;
    }

private:
    CustomerEditError(Kind kind, std::string message, std::string existingID, std::string existingName)
        : Error(kind == Kind::uncertain ? ErrorKind::uncertain : ErrorKind::conflict, std::move(message)), kind_(kind),
          existingID_(std::move(existingID)), existingName_(std::move(existingName))
    {
    }

    Kind kind_;
    std::string existingID_;
    std::string existingName_;
};

}  // namespace tarnel
