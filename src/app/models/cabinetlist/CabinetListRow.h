#pragma once

#include "app/models/cabinetlist/CabinetListChip.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <string>

namespace tarnel {

class CabinetListReview;

// One row of the cabinet list review as its view shows it, its texts made.
struct CabinetListRow {
    Q_GADGET
    QML_VALUE_TYPE(cabinetListRow)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(int line MEMBER line)
    Q_PROPERTY(bool included MEMBER included)
    Q_PROPERTY(QString mark MEMBER mark)
    Q_PROPERTY(QString markTitle MEMBER markTitle)
    Q_PROPERTY(QString sku MEMBER sku)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString source MEMBER source)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString quantity MEMBER quantity)
    Q_PROPERTY(QString total MEMBER total)
    Q_PROPERTY(QList<tarnel::CabinetListChip> chips MEMBER chips)
    Q_PROPERTY(bool searchable MEMBER searchable)
    Q_PROPERTY(QString joinEntry MEMBER joinEntry)
    Q_PROPERTY(QString suggestionKind MEMBER suggestionKind)
    Q_PROPERTY(QString suggestion MEMBER suggestion)

public:
    int index = 0;
    int line = 0;  // the row of the pasted text
    bool included = true;
    QString mark;
    QString markTitle;
    QString sku;
    QString name;
    QString source;
    QString note;
    QString quantity;
    QString total;
    // Each candidate or version to pick from.
    QList<CabinetListChip> chips;
    bool searchable = false;
    QString joinEntry;
    QString suggestionKind;  // "split", "join" or empty
    QString suggestion;

    bool operator==(const CabinetListRow&) const = default;

    static CabinetListRow of(const CabinetListReview& review, int index, const std::string& currency);
};

}  // namespace tarnel
