#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class RefundModel;
struct SquareRefund;

// One payment of a refund as its card draws it: what it is, what became of its money, and for cash
// handed back across the counter which of the hand-back controls it offers now.
struct RefundTenderRow {
    Q_GADGET
    QML_VALUE_TYPE(refundTenderRow)
    Q_PROPERTY(QString paymentID MEMBER paymentID)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString status MEMBER status)
    // The status is a warning while this computer holds a hand-back state for the tender.
    Q_PROPERTY(bool statusWarns MEMBER statusWarns)
    Q_PROPERTY(QString repaid MEMBER repaid)
    Q_PROPERTY(QStringList alerts MEMBER alerts)
    Q_PROPERTY(bool offersControls MEMBER offersControls)
    Q_PROPERTY(bool instructing MEMBER instructing)
    // "Handed back: confirm it", "Confirm it was handed back" or "Yes, confirm it"; empty offers none.
    Q_PROPERTY(QString confirmTitle MEMBER confirmTitle)
    Q_PROPERTY(bool offersBegin MEMBER offersBegin)
    Q_PROPERTY(QString needsUpdate MEMBER needsUpdate)
    Q_PROPERTY(bool offersAbandon MEMBER offersAbandon)
    Q_PROPERTY(bool enabled MEMBER enabled)

public:
    QString paymentID;
    QString title;
    QString status;
    bool statusWarns = false;
    QString repaid;
    QStringList alerts;
    bool offersControls = false;
    bool instructing = false;
    QString confirmTitle;
    bool offersBegin = false;
    QString needsUpdate;
    bool offersAbandon = false;
    bool enabled = true;

    static constexpr const char* pausedTender =
        "Don't hand this cash back while refunds are paused. If it already went back, confirm it.";

    // The rows of every tender of `refund`, in its order.
    static QList<RefundTenderRow> rows(const SquareRefund& refund, const RefundModel& model);
};

}  // namespace tarnel
