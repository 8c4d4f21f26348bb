#pragma once

#include "core/replacelines/ReplaceLinesRequest.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// The open Replace sheet as the views read it: the request's id, the line whose swap button
// opened it and the basis its choices rest on; not `open` while no sheet is.
struct ReplaceSheetState {
    Q_GADGET
    QML_VALUE_TYPE(replaceSheetState)
    Q_PROPERTY(bool open MEMBER open)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString lineID MEMBER lineID)
    Q_PROPERTY(int catalogRevision MEMBER catalogRevision)
    Q_PROPERTY(int quoteIdentity MEMBER quoteIdentity)

public:
    bool open = false;
    QString id;
    QString lineID;
    int catalogRevision = 0;
    int quoteIdentity = 0;

    bool operator==(const ReplaceSheetState&) const = default;

    static ReplaceSheetState of(const ReplaceLinesRequest& request)
    {
        return {true, QString::fromStdString(request.id), QString::fromStdString(request.lineID),
                request.catalogRevision, request.quoteIdentity};
    }
};

}  // namespace tarnel
