#pragma once

#include "core/catalog/InventoryItem.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <string>

namespace tarnel {

// A catalog item offered on a row of the cabinet list review, or found by its item search: its
// SKU and price as the label, its name as help.
struct CabinetListChip {
    Q_GADGET
    QML_VALUE_TYPE(cabinetListChip)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool chosen MEMBER chosen)
    Q_PROPERTY(QString help MEMBER help)

public:
    QString label;
    bool chosen = false;
    QString help;

    bool operator==(const CabinetListChip&) const = default;

    static CabinetListChip of(const InventoryItem& shown, bool chosen, const std::string& currency);
};

}  // namespace tarnel
