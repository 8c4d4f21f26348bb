#pragma once

// moc cannot read the core's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "core/refunds/SquareRefund.h"
#endif

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <string>

namespace tarnel {

class RefundModel;

// One payment the review close form asks about: a claimed hand-back to answer, or what was repaid
// another way.
struct RefundReviewCloseRow {
    Q_GADGET
    QML_VALUE_TYPE(refundReviewCloseRow)
    Q_PROPERTY(QString answerKey MEMBER answerKey)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool asksHandBack MEMBER asksHandBack)
    // -1 unanswered, 0 handed back, 1 not handed back.
    Q_PROPERTY(int disposition MEMBER disposition)
    Q_PROPERTY(bool asksRepaid MEMBER asksRepaid)
    Q_PROPERTY(QString repaid MEMBER repaid)
public:
    QString answerKey, title;
    bool asksHandBack = false;
    int disposition = -1;
    bool asksRepaid = false;
    QString repaid;
};

// The form that closes a refund left in review: folded until asked for, then the reason, the
// answer for each claimed hand-back and what was repaid another way, checked by the refund's own
// close request at every change.
class RefundReviewCloseForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::RefundModel* refunds READ refunds WRITE setRefunds NOTIFY sourcesChanged)
    Q_PROPERTY(QString refundID READ refundID WRITE setRefundID NOTIFY sourcesChanged)

    Q_PROPERTY(bool unfolded READ unfolded NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowCountChanged)
    Q_PROPERTY(QList<tarnel::RefundReviewCloseRow> rows READ rows NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(QString closeTitle READ closeTitle NOTIFY changed)

public:
    explicit RefundReviewCloseForm(QObject* parent = nullptr);
    ~RefundReviewCloseForm() override;

    RefundModel* refunds() const { return refunds_; }
    void setRefunds(RefundModel* refunds);
    QString refundID() const { return QString::fromStdString(refundID_); }
    void setRefundID(const QString& id);

    bool unfolded() const { return unfolded_; }
    bool busy() const;
    QString reason() const { return QString::fromStdString(reason_); }
    int rowCount() const { return rowCount_; }
    QList<RefundReviewCloseRow> rows() const;
    QString problem() const;
    QString closeTitle() const { return busy() ? QStringLiteral("Closing…") : QStringLiteral("Close it"); }

    Q_INVOKABLE void unfold();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void setReason(const QString& reason);
    // 0 handed back, 1 not handed back.
    Q_INVOKABLE void setDisposition(const QString& answerKey, int disposition);
    Q_INVOKABLE void setRepaid(const QString& answerKey, const QString& text);
    Q_INVOKABLE void close();

Q_SIGNALS:
    void sourcesChanged();
    void changed();
    void rowCountChanged();

private:
    const SquareRefund* refund() const;
    std::vector<const SquareRefund::Tender*> listed() const;
    void forget();
    void update();

    QPointer<RefundModel> refunds_;
    std::unique_ptr<QObject> watching_;
    std::string refundID_;
    bool unfolded_ = false;
    std::string reason_;
    std::map<std::string, SquareRefund::HandbackDisposition> handbacks_;
    std::map<std::string, std::string> repaid_;
    int rowCount_ = 0;
};

}  // namespace tarnel
