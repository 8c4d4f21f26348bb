#pragma once

#include "SalesOrderCheckRows.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class SalesOrderModel;

// What the cards and lists of one quote read from the sales-order model: its held answer's
// issues, noted and passed checks, and whether a request for it runs. Each value is told only
// when it changed, so forms keyed by the answer stay while an answer leaves their key alone.
class SalesOrderChecks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("app/models/salesorders/SalesOrderModel.h")
    Q_PROPERTY(tarnel::SalesOrderModel* orders READ orders WRITE setOrders NOTIFY ordersChanged)
    Q_PROPERTY(QString estimateID READ estimateID WRITE setEstimateID NOTIFY estimateIDChanged)
    Q_PROPERTY(tarnel::SalesOrderCheckRows* issues READ issues CONSTANT)
    Q_PROPERTY(tarnel::SalesOrderCheckRows* noted READ noted CONSTANT)
    Q_PROPERTY(tarnel::SalesOrderCheckRows* passed READ passed CONSTANT)
    Q_PROPERTY(bool known READ known NOTIFY answerChanged)
    Q_PROPERTY(QString fixFormKey READ fixFormKey NOTIFY fixFormKeyChanged)
    Q_PROPERTY(bool isSubmitted READ isSubmitted NOTIFY answerChanged)
    Q_PROPERTY(bool canOverride READ canOverride NOTIFY answerChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit SalesOrderChecks(QObject* parent = nullptr);

    SalesOrderModel* orders() const { return orders_; }
    void setOrders(SalesOrderModel* orders);
    QString estimateID() const { return estimateID_; }
    void setEstimateID(const QString& estimateID);
    SalesOrderCheckRows* issues() { return &issues_; }
    SalesOrderCheckRows* noted() { return &noted_; }
    SalesOrderCheckRows* passed() { return &passed_; }
    bool known() const { return known_; }
    QString fixFormKey() const { return fixFormKey_; }
    bool isSubmitted() const { return isSubmitted_; }
    bool canOverride() const { return canOverride_; }
    bool busy() const { return busy_; }

    // The card's buttons; the model decides whether anything is sent.
    Q_INVOKABLE void acknowledge(const QString& checkID, bool acknowledged);
    Q_INVOKABLE void override(const QString& checkID, const QString& reason);

Q_SIGNALS:
    void ordersChanged();
    void estimateIDChanged();
    void answerChanged();
    void fixFormKeyChanged();
    void busyChanged();

private:
    void read();

    QPointer<SalesOrderModel> orders_;
    QMetaObject::Connection watch_;
    QString estimateID_;
    SalesOrderCheckRows issues_;
    SalesOrderCheckRows noted_;
    SalesOrderCheckRows passed_;
    bool known_ = false;
    QString fixFormKey_;
    bool isSubmitted_ = false;
    bool canOverride_ = false;
    bool busy_ = false;
};

}  // namespace tarnel
