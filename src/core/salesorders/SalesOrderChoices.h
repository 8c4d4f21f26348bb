#pragma once

#include "core/common/Decimal.h"
#include "core/salesorders/SalesOrderAddress.h"
#include "core/salesorders/SalesOrderCheck.h"

#include <optional>
#include <string>

namespace tarnel {

// The choices a sales order will be created with.
struct SalesOrderChoices {
    std::string deliveryMethod;
    std::string shipmentDate;  // "yyyy-MM-dd", empty when none
    std::optional<Decimal> shippingCharge;
    std::optional<std::string> taxID;

    friend bool operator==(const SalesOrderChoices&, const SalesOrderChoices&) = default;
};

// One changed choice; only the value of its kind is used.
struct SalesOrderChoice {
    enum class Kind { deliveryMethod, shipmentDate, shippingCharge, tax };

    Kind kind = Kind::deliveryMethod;
    std::string text;                      // delivery method, shipment date
    std::optional<Decimal> shippingCharge;
    std::optional<std::string> taxID;

    friend bool operator==(const SalesOrderChoice&, const SalesOrderChoice&) = default;

    static SalesOrderChoice deliveryMethod(std::string method) { return {Kind::deliveryMethod, std::move(method), {}, {}}; }
    static SalesOrderChoice shipmentDate(std::string day) { return {Kind::shipmentDate, std::move(day), {}, {}}; }
    static SalesOrderChoice shipping(std::optional<Decimal> charge) { return {Kind::shippingCharge, {}, charge, {}}; }
    static SalesOrderChoice tax(std::optional<std::string> id) { return {Kind::tax, {}, {}, std::move(id)}; }

    // The fix of the same name.
    SalesOrderCheck::Fix fix() const;
};

// One corrected contact detail of the Books customer; only the value of its kind is used.
struct SalesOrderContactFix {
    enum class Kind { email, phone, billing, shipping };

    Kind kind = Kind::email;
    std::string text;  // e-mail, phone
    SalesOrderAddress address;

    friend bool operator==(const SalesOrderContactFix&, const SalesOrderContactFix&) = default;

    static SalesOrderContactFix email(std::string email) { return {Kind::email, std::move(email), {}}; }
    static SalesOrderContactFix phone(std::string phone) { return {Kind::phone, std::move(phone), {}}; }
    static SalesOrderContactFix billing(SalesOrderAddress address) { return {Kind::billing, {}, std::move(address)}; }
    static SalesOrderContactFix shipping(SalesOrderAddress address) { return {Kind::shipping, {}, std::move(address)}; }

    SalesOrderCheck::Fix fix() const;
};

// The Books customer's current contact details.
struct SalesOrderCustomer {
    std::string name;
    std::string email;
    std::string phone;
    SalesOrderAddress billing;
    SalesOrderAddress shipping;
    std::optional<std::string> version;

    friend bool operator==(const SalesOrderCustomer&, const SalesOrderCustomer&) = default;
};

struct SalesOrderQuote {
    Decimal total;
    std::string currency;
    std::optional<Decimal> shipping;
    std::optional<int> lines;
    std::string date;

    friend bool operator==(const SalesOrderQuote&, const SalesOrderQuote&) = default;
};

// A tax the staff may choose; its identity is `id`.
struct SalesOrderTax {
    std::string id;
    std::string name;
    Decimal percentage;

    friend bool operator==(const SalesOrderTax&, const SalesOrderTax&) = default;

    // "Name (8.25%)".
    std::string label() const;
};

}  // namespace tarnel
