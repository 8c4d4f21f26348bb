#pragma once

#include "core/customers/CustomerAddressFields.h"

#include <QVariantMap>

namespace tarnel {

// An address as the address forms read it: each line's text under its key.
QVariantMap addressFieldsMap(const CustomerAddressFields& address);

}  // namespace tarnel
