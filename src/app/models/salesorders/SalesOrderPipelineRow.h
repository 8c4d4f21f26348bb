#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One paid quote of the pipeline as its row draws it.
struct SalesOrderPipelineRow {
    Q_GADGET
    QML_VALUE_TYPE(salesOrderPipelineRow)
    Q_PROPERTY(QString estimateID MEMBER estimateID)
    // The quote number, or "Quote".
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString customer MEMBER customer)
    // The state's colour by role: "accent", "warning", "error" or "pass".
    Q_PROPERTY(QString tone MEMBER tone)
    Q_PROPERTY(QString summary MEMBER summary)
    // How long ago it changed, empty without a time.
    Q_PROPERTY(QString updated MEMBER updated)

public:
    QString estimateID;
    QString number;
    QString customer;
    QString tone;
    QString summary;
    QString updated;

    friend bool operator==(const SalesOrderPipelineRow&, const SalesOrderPipelineRow&) = default;
};

// One of the pipeline's four summary tiles.
struct SalesOrderPipelineTile {
    Q_GADGET
    QML_VALUE_TYPE(salesOrderPipelineTile)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(int count MEMBER count)
    // "info", "error", "warning" or "pass".
    Q_PROPERTY(QString tone MEMBER tone)

public:
    QString label;
    int count = 0;
    QString tone;

    friend bool operator==(const SalesOrderPipelineTile&, const SalesOrderPipelineTile&) = default;
};

}  // namespace tarnel
