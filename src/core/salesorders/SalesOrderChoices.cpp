/*
 * Links an edited choice or contact detail back to the check fix it answers, and words a tax for
 * display. A new kind needs its own case in fix(), because anything unmatched falls through to the
 * last return.
 */
#include "core/salesorders/SalesOrderChoices.h"

#include "core/common/Format.h"

namespace tarnel {

SalesOrderCheck::Fix SalesOrderChoice::fix() const
{
    switch (kind) {
    case Kind::deliveryMethod:
        return SalesOrderCheck::Fix::deliveryMethod;
    case Kind::shipmentDate:
        return SalesOrderCheck::Fix::shipmentDate;
    case Kind::shippingCharge:
        return SalesOrderCheck::Fix::shippingCharge;
    case Kind::tax:
        break;
    }
    return SalesOrderCheck::Fix::tax;
}

SalesOrderCheck::Fix SalesOrderContactFix::fix() const
{
    switch (kind) {
    case Kind::email:
        return SalesOrderCheck::Fix::email;
    case Kind::phone:
        return SalesOrderCheck::Fix::phone;
    case Kind::billing:
        return SalesOrderCheck::Fix::billing;
    case Kind::shipping:
        break;
    }
    return SalesOrderCheck::Fix::shipping;
}

// The fixed locale keeps the percentage's format the same whatever the computer's regional
// settings.
std::string SalesOrderTax::label() const { return name + " (" + Format::quantity(percentage, "en_US_POSIX") + "%)"; }

}  // namespace tarnel
