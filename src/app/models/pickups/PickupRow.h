#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One line of the pickup schedule as the sheet draws it: a section's heading, its empty line, or
// one pickup's card with the texts and actions the card shows.
struct PickupRow {
    Q_GADGET
    QML_VALUE_TYPE(pickupRow)
    // "heading", "empty" or "card".
    Q_PROPERTY(QString kind MEMBER kind)
    // Names the row across changes: the card's pickup, or the section of a heading or empty line.
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString id MEMBER id)
    // A number for QML, which carries whole numbers exactly to 2^53.
    Q_PROPERTY(double revision MEMBER revision)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString holdNumber MEMBER holdNumber)
    Q_PROPERTY(QString customer MEMBER customer)
    Q_PROPERTY(QString stateLabel MEMBER stateLabel)
    // The state's colour by role: "accent", "warning", "pass" or "error".
    Q_PROPERTY(QString tone MEMBER tone)
    Q_PROPERTY(QString shipmentDate MEMBER shipmentDate)
    Q_PROPERTY(QString holdLine MEMBER holdLine)
    Q_PROPERTY(QString pickupLine MEMBER pickupLine)
    Q_PROPERTY(QString errorLine MEMBER errorLine)
    Q_PROPERTY(QString notice MEMBER notice)
    Q_PROPERTY(QString busy MEMBER busy)
    Q_PROPERTY(QStringList actions MEMBER actions)
    Q_PROPERTY(QStringList actionLabels MEMBER actionLabels)

public:
    QString kind;
    QString key;
    QString text;
    QString id;
    double revision = 0;
    QString number;
    QString holdNumber;
    QString customer;
    QString stateLabel;
    QString tone;
    QString shipmentDate;
    QString holdLine;
    QString pickupLine;
    QString errorLine;
    QString notice;
    QString busy;
    QStringList actions;
    QStringList actionLabels;

    friend bool operator==(const PickupRow&, const PickupRow&) = default;
};

}  // namespace tarnel
