#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

namespace tarnel {

class RefundModel;
struct RefundEditor;

// One line of the refund editor's grid: the plan's line with the draft's four amounts as text.
struct RefundEditorLineRow {
    Q_GADGET
    QML_VALUE_TYPE(refundEditorLineRow)
    Q_PROPERTY(QString lineItemID MEMBER lineItemID)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(bool giftCard MEMBER giftCard)
    Q_PROPERTY(QString quantity MEMBER quantity)
    Q_PROPERTY(QString uncollected MEMBER uncollected)
    Q_PROPERTY(QString returned MEMBER returned)
    Q_PROPERTY(QString received MEMBER received)
public:
    QString lineItemID, name, subtitle;
    bool giftCard = false;
    QString quantity, uncollected, returned, received;
};

// One payment the editor's plan sends money back to, with the share it shows.
struct RefundEditorTenderRow {
    Q_GADGET
    QML_VALUE_TYPE(refundEditorTenderRow)
    Q_PROPERTY(QString paymentID MEMBER paymentID)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString upTo MEMBER upTo)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString share MEMBER share)
public:
    QString paymentID, title, upTo, note, share;
};

// The refund or exchange editor of the open invoice, worked out from the model's one editor: the
// kind, the plan's mode, its lines with the draft's amounts, the charges, the replacement quote,
// the totals and payments, the reason, the one problem line and the Start title. Every control
// hands its change to one of the model's setters.
class RefundEditorView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::RefundModel* refunds READ refunds WRITE setRefunds NOTIFY sourcesChanged)

    Q_PROPERTY(bool open READ open NOTIFY changed)
    Q_PROPERTY(bool exchange READ exchange NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool planning READ planning NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY changed)
    Q_PROPERTY(QString modeSentence READ modeSentence NOTIFY changed)
    Q_PROPERTY(bool stockColumns READ stockColumns NOTIFY changed)
    // Its own signal: the grid's rows stay while only their values change.
    Q_PROPERTY(int lineCount READ lineCount NOTIFY lineCountChanged)
    Q_PROPERTY(QList<tarnel::RefundEditorLineRow> lines READ lines NOTIFY changed)
    Q_PROPERTY(bool showsCharges READ showsCharges NOTIFY changed)
    Q_PROPERTY(QString charges READ charges NOTIFY changed)
    Q_PROPERTY(QString quoteNumber READ quoteNumber NOTIFY changed)
    Q_PROPERTY(QString quoteLine READ quoteLine NOTIFY changed)
    Q_PROPERTY(QString quoteProblem READ quoteProblem NOTIFY changed)
    Q_PROPERTY(QString creditText READ creditText NOTIFY changed)
    Q_PROPERTY(QString backText READ backText NOTIFY changed)
    // Beside the amount: how much of it the sale's payments can't take back.
    Q_PROPERTY(QString coverProblem READ coverProblem NOTIFY changed)
    Q_PROPERTY(QString owedText READ owedText NOTIFY changed)
    Q_PROPERTY(bool showsPayments READ showsPayments NOTIFY changed)
    Q_PROPERTY(bool showsCardFirst READ showsCardFirst NOTIFY changed)
    Q_PROPERTY(int tenderCount READ tenderCount NOTIFY lineCountChanged)
    Q_PROPERTY(QList<tarnel::RefundEditorTenderRow> tenders READ tenders NOTIFY changed)
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    // The problem is the plan's or the start's, in the warning colour; otherwise why Start waits.
    Q_PROPERTY(bool problemWarns READ problemWarns NOTIFY changed)
    Q_PROPERTY(QString startTitle READ startTitle NOTIFY changed)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY changed)

public:
    explicit RefundEditorView(QObject* parent = nullptr);
    ~RefundEditorView() override;

    RefundModel* refunds() const { return refunds_; }
    void setRefunds(RefundModel* refunds);

    bool open() const { return editor() != nullptr; }
    bool exchange() const;
    bool locked() const;
    bool planning() const;
    bool starting() const;
    bool hasPlan() const;
    QString modeSentence() const;
    bool stockColumns() const;
    int lineCount() const { return lineCount_; }
    QList<RefundEditorLineRow> lines() const;
    bool showsCharges() const;
    QString charges() const;
    QString quoteNumber() const;
    QString quoteLine() const;
    QString quoteProblem() const;
    QString creditText() const;
    QString backText() const;
    QString coverProblem() const;
    QString owedText() const;
    bool showsPayments() const;
    bool showsCardFirst() const;
    int tenderCount() const { return tenderCount_; }
    QList<RefundEditorTenderRow> tenders() const;
    QStringList notes() const;
    QString reason() const;
    QString problem() const;
    bool problemWarns() const;
    QString startTitle() const;
    bool startEnabled() const;

    // "Refund" is 0, "Exchange" 1.
    Q_INVOKABLE void setKind(int index);
    Q_INVOKABLE void cancel();
    // `field` is "quantity", "uncollected", "returned" or "received".
    Q_INVOKABLE void setLine(const QString& lineItemID, const QString& field, const QString& amount);
    Q_INVOKABLE void everything();
    Q_INVOKABLE void setCharges(const QString& amount);
    Q_INVOKABLE void setQuoteNumber(const QString& number);
    Q_INVOKABLE void resetShares();
    Q_INVOKABLE void setShare(const QString& paymentID, const QString& amount);
    Q_INVOKABLE void setReason(const QString& reason);
    Q_INVOKABLE void start();

    // For the amount fields: whether `text` reads as an amount, whether it reads as `value`, and
    // telling the model that a field holds text not yet taken.
    Q_INVOKABLE bool isAmount(const QString& text) const;
    Q_INVOKABLE bool readsAs(const QString& text, const QString& value) const;
    Q_INVOKABLE void markUnreadable(const QString& name, bool unreadable);

Q_SIGNALS:
    void sourcesChanged();
    void changed();
    void lineCountChanged();

private:
    const RefundEditor* editor() const;
    std::string currency() const;
    void watch();
    void update();

    QPointer<RefundModel> refunds_;
    std::unique_ptr<QObject> watching_;
    int lineCount_ = 0;
    int tenderCount_ = 0;
};

}  // namespace tarnel
