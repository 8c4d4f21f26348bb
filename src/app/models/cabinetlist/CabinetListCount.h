#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One count in the review's header, as "12 matched": its words and the mark whose colour it takes.
struct CabinetListCount {
    Q_GADGET
    QML_VALUE_TYPE(cabinetListCount)
    Q_PROPERTY(QString mark MEMBER mark)
    Q_PROPERTY(QString text MEMBER text)

public:
    QString mark;
    QString text;

    bool operator==(const CabinetListCount&) const = default;
};

}  // namespace tarnel
