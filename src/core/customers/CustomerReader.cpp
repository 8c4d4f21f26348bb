/*
 * Reads a stored customer, and the people nested in it, in one pass over the members of a JSON
 * object. Each known key puts its value into a local slot, and the record is built from the slots
 * only after the pass, so the members may come in any order. The customer's reader hands its list
 * of people to the person's reader, one container deeper.
 */
#include "core/customers/CustomerReader.h"

namespace tarnel::JsonReader {

namespace {

// The callback's result tells forEachMember whether the key is known. In `return id.set(...),
// true` the comma runs the store first and then yields true; an unlisted key reaches `return
// false`.
CustomerPerson storedPerson(od::value value, int depth)
{
    Required<std::string> id, name, email, phone, mobile;
    Required<bool> isPrimary;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") return id.set(ownedText(member)), true;
        if (key == "name") return name.set(ownedText(member)), true;
        if (key == "email") return email.set(ownedText(member)), true;
        if (key == "phone") return phone.set(ownedText(member)), true;
        if (key == "mobile") return mobile.set(ownedText(member)), true;
        if (key == "isPrimary") return isPrimary.set(boolean(member)), true;
        return false;
    });
    return CustomerPerson{.id = id.take(),
                          .name = name.take(),
                          .email = email.take(),
                          .phone = phone.take(),
                          .mobile = mobile.take(),
                          .isPrimary = isPrimary.take()};
}

}  // namespace

// A new stored field needs a slot, a key line and an initializer here. The initializers have to
// follow the order in which Customer declares its members, as C++ requires of designated ones.
Customer storedCustomer(od::value value, int depth)
{
    Required<std::string> id, name, company, contactName, email, phone, mobile, status, billingAddress, shippingAddress;
    Optional<std::string> deliveryAddress;
    Required<std::vector<CustomerPerson>> people;
    Required<Date> fetchedAt;
    Required<bool> isDetail;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") return id.set(ownedText(member)), true;
        if (key == "name") return name.set(ownedText(member)), true;
        if (key == "company") return company.set(ownedText(member)), true;
        if (key == "contactName") return contactName.set(ownedText(member)), true;
        if (key == "email") return email.set(ownedText(member)), true;
        if (key == "phone") return phone.set(ownedText(member)), true;
        if (key == "mobile") return mobile.set(ownedText(member)), true;
        if (key == "status") return status.set(ownedText(member)), true;
        if (key == "billingAddress") return billingAddress.set(ownedText(member)), true;
        if (key == "shippingAddress") return shippingAddress.set(ownedText(member)), true;
        // The one Optional slot: it is given the reading function along with the member, where the
        // Required slots take a value that is already read.
        if (key == "deliveryAddress") return deliveryAddress.read(member, ownedText), true;
        // The list is itself a container, so its records are read with a depth one higher: for a
        // customer read at depth 2 this passes 3.
        if (key == "people") return people.set(records<CustomerPerson>(member, depth + 1, storedPerson)), true;
        if (key == "fetchedAt") return fetchedAt.set(date(member)), true;
        if (key == "isDetail") return isDetail.set(boolean(member)), true;
        return false;
    });
    return Customer{.id = id.take(),
                    .name = name.take(),
                    .company = company.take(),
                    .contactName = contactName.take(),
                    .email = email.take(),
                    .phone = phone.take(),
                    .mobile = mobile.take(),
                    .status = status.take(),
                    .billingAddress = billingAddress.take(),
                    .shippingAddress = shippingAddress.take(),
                    .deliveryAddress = deliveryAddress.take(),
                    .people = people.take(),
                    .fetchedAt = fetchedAt.take(),
                    .isDetail = isDetail.take()};
}

}  // namespace tarnel::JsonReader
