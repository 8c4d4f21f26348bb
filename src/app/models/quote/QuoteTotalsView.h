#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class QuoteModel;

// The rows of the composer's totals card, as the quote words them: every amount is the quote's own
// formatted text ("Not provided" where it cannot be worked out); a row that is not shown is empty.
class QuoteTotalsView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::QuoteModel* quote READ quote WRITE setQuote NOTIFY quoteChanged)
    Q_PROPERTY(QString subtotal READ subtotal NOTIFY changed)
    Q_PROPERTY(QString discount READ discount NOTIFY changed)
    Q_PROPERTY(QString taxLabel READ taxLabel NOTIFY changed)
    Q_PROPERTY(QString tax READ tax NOTIFY changed)
    Q_PROPERTY(QString shipping READ shipping NOTIFY changed)
    Q_PROPERTY(QString assembly READ assembly NOTIFY changed)
    Q_PROPERTY(QString total READ total NOTIFY changed)
public:
    explicit QuoteTotalsView(QObject* parent = nullptr);

    QuoteModel* quote() const { return quote_; }
    void setQuote(QuoteModel* quote);

    QString subtotal() const;
    // The minus sign and the amount while the quote has a discount, whatever its amount.
    QString discount() const;
    QString taxLabel() const;
    QString tax() const;
    QString shipping() const;
    QString assembly() const;
    QString total() const;

Q_SIGNALS:
    void quoteChanged();
    void changed();

private:
    QPointer<QuoteModel> quote_;
    QMetaObject::Connection watch_;
};

}  // namespace tarnel
