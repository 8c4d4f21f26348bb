#pragma once

#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "core/common/Clock.h"
#include "core/common/Decimal.h"
#include "core/planwright/ShippingEstimate.h"
#include "core/quoteediting/QuoteUndoState.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

namespace tarnel {

// The quote's shipping charge: typed by the staff, or worked out by the mile from a delivery address
// by the Planwright, in US dollars. Part of the quote model, which it edits only through `Quote`.
class QuoteShipping : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Shipping belongs to the quote.")
    Q_PROPERTY(QString text READ textValue NOTIFY changed)
    Q_PROPERTY(QString error READ errorValue NOTIFY changed)
    Q_PROPERTY(QString destination READ destinationValue NOTIFY changed)
    Q_PROPERTY(QString estimateError READ estimateErrorValue NOTIFY changed)
    Q_PROPERTY(bool isEstimating READ isEstimating NOTIFY changed)
public:
    using Estimator = std::function<QCoro::Task<ShippingEstimate>(std::string destination)>;

    // What shipping may read and change of its quote.
    struct Quote {
        std::function<Generation()> generation;
        std::function<bool()> canEditDraft;
        std::function<bool()> isDemo;
        std::function<std::string()> currencyCode;
        std::function<Decimal()> charge;
        // Puts a charge on the draft as an edit.
        std::function<void(const Decimal&)> setCharge;
        std::function<void()> recordEdit;
        std::function<void(const std::string& title)> nameEdit;
        // Announces a change of the quote.
        std::function<void()> changed;
        // The way shipping is worked out by the mile; empty while there is none.
        std::function<const Estimator&()> estimator;
    };

    QuoteShipping(Quote quote, Clock& clock, QObject* parent = nullptr);
    ~QuoteShipping() override;

    void setText(std::string text);
    void finishEditing();
    void setError(std::optional<std::string> error);
    void setDestination(std::string address);
    // Starts the calculator at the customer's address unless one was typed.
    void prepareCalculator();
    Q_INVOKABLE void calculate();
    // Stops an estimate under way and forgets it, its error and the addresses.
    void resetCalculator();
    // Stops an estimate under way; the estimate held stays.
    void stopEstimate();
    void setIsEstimating(bool value);

    // The charge as a change of the whole quote put it on: no edit is recorded.
    void showCharge(const Decimal& charge);
    void clearText();
    // The charge the calculator put on, when `charge` is it.
    bool isEstimatedCharge(const Decimal& charge) const { return estimatedCharge_ && charge == *estimatedCharge_; }
    void setCustomerAddress(std::string address) { customerAddress_ = std::move(address); }
    // The customer's address changed: a destination that was the old one follows.
    void customerMoved(std::string address);

    void saveTo(QuoteUndoState& state) const;
    void restore(const QuoteUndoState& state);

    const std::string& text() const { return text_; }
    const std::optional<std::string>& error() const { return error_; }
    const std::string& destination() const { return destination_; }
    const std::optional<ShippingEstimate>& estimate() const { return estimate_; }
    const std::optional<std::string>& estimateError() const { return estimateError_; }
    bool isEstimating() const { return isEstimating_; }
    const std::string& customerAddress() const { return customerAddress_; }
    Generation generation() const { return quote_.generation(); }

Q_SIGNALS:
    void changed();

private:
    QString textValue() const { return QString::fromStdString(text_); }
    QString errorValue() const { return QString::fromStdString(error_.value_or("")); }
    QString destinationValue() const { return QString::fromStdString(destination_); }
    QString estimateErrorValue() const { return QString::fromStdString(estimateError_.value_or("")); }

    QCoro::Task<> runEstimate(std::string address, std::stop_token stop);

    Quote quote_;
    Clock* clock_;
    std::string text_;
    std::optional<std::string> error_;
    std::string destination_;
    bool isEstimating_ = false;
    std::optional<ShippingEstimate> estimate_;
    std::optional<std::string> estimateError_;
    std::optional<Decimal> estimatedCharge_;
    std::string customerAddress_;
    std::optional<ModelTask> task_;
};

}  // namespace tarnel
