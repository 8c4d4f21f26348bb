/*
 * Declares the QML element for the composer's charges section: properties for reading and
 * invokable methods for writing, over a quote and an app model that are set from outside. The two
 * pointers have notify signals of their own, while the other properties that can change share the
 * one changed signal. A single emission makes QML read each bound property again, so the getters
 * have to stay cheap and free of side effects. An edit travels from the invokable to the quote,
 * and its result comes back through changed and the getters.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class AppModel;
class QuoteModel;

// What the composer's "Discount, tax & shipping" section and its shipping calculator show of the
// quote, worded and listed for the views, and the quote's operations they call. It keeps nothing:
// every value is read from the quote when asked, every change goes to the quote.
class QuoteChargesView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(tarnel::QuoteModel* quote READ quote WRITE setQuote NOTIFY quoteChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    // Price list and discount.
    Q_PROPERTY(QVariantList priceListOptions READ priceListOptions NOTIFY changed)
    Q_PROPERTY(QString selectedPriceListID READ selectedPriceListID NOTIFY changed)
    Q_PROPERTY(bool awaitsBooksItems READ awaitsBooksItems NOTIFY changed)
    Q_PROPERTY(bool isPricing READ isPricing NOTIFY changed)
    Q_PROPERTY(QString priceListSyncHint READ priceListSyncHint NOTIFY changed)
    Q_PROPERTY(QString discountKind READ discountKind NOTIFY changed)
    Q_PROPERTY(QString discountText READ discountText NOTIFY changed)
    Q_PROPERTY(QString discountError READ discountError NOTIFY changed)
    // Tax.
    Q_PROPERTY(QVariantList taxTreatmentOptions READ taxTreatmentOptions CONSTANT)
    Q_PROPERTY(QString taxTreatment READ taxTreatment NOTIFY changed)
    Q_PROPERTY(bool showsTaxWarning READ showsTaxWarning NOTIFY changed)
    Q_PROPERTY(QVariantList taxOptions READ taxOptions NOTIFY changed)
    Q_PROPERTY(QString selectedTaxID READ selectedTaxID NOTIFY changed)
    Q_PROPERTY(QVariantList exemptionOptions READ exemptionOptions NOTIFY changed)
    Q_PROPERTY(QString selectedTaxExemptionID READ selectedTaxExemptionID NOTIFY changed)
    Q_PROPERTY(QString pictureTaxName READ pictureTaxName NOTIFY changed)
    Q_PROPERTY(QString pictureTaxRate READ pictureTaxRate NOTIFY changed)
    Q_PROPERTY(QString pictureTaxError READ pictureTaxError NOTIFY changed)
    // Shipping and location.
    Q_PROPERTY(QString shippingText READ shippingText NOTIFY changed)
    Q_PROPERTY(QString shippingError READ shippingError NOTIFY changed)
    Q_PROPERTY(QString shippingEstimateLine READ shippingEstimateLine NOTIFY changed)
    Q_PROPERTY(QString locationMode READ locationMode NOTIFY changed)
    Q_PROPERTY(QString locationName READ locationName NOTIFY changed)
    Q_PROPERTY(QVariantList locationOptions READ locationOptions NOTIFY changed)
    Q_PROPERTY(QString selectedLocationID READ selectedLocationID NOTIFY changed)
    // The shipping calculator.
    Q_PROPERTY(QString shippingDestination READ shippingDestination NOTIFY changed)
    Q_PROPERTY(bool isEstimatingShipping READ isEstimatingShipping NOTIFY changed)
    Q_PROPERTY(QString calculatorNotice READ calculatorNotice NOTIFY changed)
    Q_PROPERTY(QString calculatorResult READ calculatorResult NOTIFY changed)
    Q_PROPERTY(bool calculatorResultIsError READ calculatorResultIsError NOTIFY changed)
    Q_PROPERTY(bool canCalculate READ canCalculate NOTIFY changed)
public:
    explicit QuoteChargesView(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    // Null is accepted: canCalculate is then false and calculatorNotice empty.
    void setModel(AppModel* model);
    QuoteModel* quote() const { return quote_; }
    // Null is accepted here too; tax treatment and discount kind then read "none" and the location
    // mode "hidden".
    void setQuote(QuoteModel* quote);

    bool canEdit() const;
    QVariantList priceListOptions() const;
    QString selectedPriceListID() const;
    bool awaitsBooksItems() const;
    bool isPricing() const;
    QString priceListSyncHint() const;
    // "none" without a quote or a discount, else the raw value of the discount's kind.
    QString discountKind() const;
    QString discountText() const;
    QString discountError() const;

    // The choices do not depend on the quote. Their property is constant, so a list that came to
    // vary would not reach the views without a notify signal.
    static QVariantList taxTreatmentOptions();
    QString taxTreatment() const;
    bool showsTaxWarning() const;
    QVariantList taxOptions() const;
    QString selectedTaxID() const;
    QVariantList exemptionOptions() const;
    QString selectedTaxExemptionID() const;
    QString pictureTaxName() const;
    QString pictureTaxRate() const;
    QString pictureTaxError() const;

    QString shippingText() const;
    QString shippingError() const;
    // Empty unless the charge now in the draft is the one the estimate put on.
    QString shippingEstimateLine() const;
    // "hidden", "label" (the one location, not to be changed here) or "menu".
    QString locationMode() const;
    QString locationName() const;
    QVariantList locationOptions() const;
    QString selectedLocationID() const;

    QString shippingDestination() const;
    bool isEstimatingShipping() const;
    QString calculatorNotice() const;
    // The estimate's error or its applied summary in one text; calculatorResultIsError tells which
    // of the two it is.
    QString calculatorResult() const;
    bool calculatorResultIsError() const;
    bool canCalculate() const;

    Q_INVOKABLE void selectPriceList(const QString& id);
    Q_INVOKABLE void setDiscountKind(const QString& kind);
    Q_INVOKABLE void setDiscountText(const QString& text);
    // A tax mode's raw value, or "picture" for the tax only the quote's pictures carry.
    Q_INVOKABLE void chooseTaxTreatment(const QString& key);
    Q_INVOKABLE void syncChoices();
    Q_INVOKABLE void selectTax(const QString& id);
    Q_INVOKABLE void selectTaxExemption(const QString& id);
    // Name and rate of the picture tax are edited one at a time, but each call sends both to the
    // quote and takes the other half from its getter.
    Q_INVOKABLE void setPictureTaxName(const QString& name);
    Q_INVOKABLE void setPictureTaxRate(const QString& rate);
    Q_INVOKABLE void setShippingText(const QString& text);
    Q_INVOKABLE void finishEditingShipping();
    Q_INVOKABLE void prepareShippingCalculator();
    Q_INVOKABLE void selectLocation(const QString& id);
    Q_INVOKABLE void setShippingDestination(const QString& address);
    Q_INVOKABLE void calculateShipping();

Q_SIGNALS:
    void modelChanged();
    void quoteChanged();
    // Fired by the signals watch() connects and by watch() itself. A getter that comes to read
    // something outside them needs a connection there, or its property goes stale in the views.
    void changed();

private:
    void watch();

    // These do not own the models. A destroyed model reads as null, which the null tests in the
    // getters then catch.
    QPointer<AppModel> model_;
    QPointer<QuoteModel> quote_;
    // The handles are kept one by one so that watch() can cut exactly these four and leave
    // connections made by others alone.
    QMetaObject::Connection quoteWatch_;
    QMetaObject::Connection syncWatch_;
    QMetaObject::Connection connectionWatch_;
    QMetaObject::Connection demoWatch_;
};

}  // namespace tarnel
