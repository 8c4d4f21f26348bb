/*
 * Copies an address into a Qt map, one entry for each key the address type lists, converting the
 * UTF-8 text to QString.
 */
#include "app/models/customers/AddressFieldsMap.h"

#include <QString>

namespace tarnel {

QVariantMap addressFieldsMap(const CustomerAddressFields& address)
{
    QVariantMap map;
    for (const std::string_view key : CustomerAddressFields::keys())
        map.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                   QString::fromStdString(address[key]));
    return map;
}

}  // namespace tarnel
