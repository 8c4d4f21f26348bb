#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "core/common/Date.h"
#include "core/salesorders/SalesOrderAddress.h"
#include "core/salesorders/SalesOrderView.h"
#endif

#include "app/models/customers/AddressSuggester.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarnel {

class SalesOrderModel;

// The inline form that corrects one field a sales-order check names. Each form's delegate makes
// its own, keyed by the quote's fix-form key, so a new key drops it with its suggester and what
// was typed; it fills itself once from the quote's answer and sends one model call per save.
class SalesOrderFixForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("app/models/salesorders/SalesOrderModel.h")
    Q_PROPERTY(tarnel::SalesOrderModel* orders READ orders WRITE setOrders NOTIFY changed)
    Q_PROPERTY(QString estimateID READ estimateID WRITE setEstimateID NOTIFY changed)
    Q_PROPERTY(QString field READ field WRITE setField NOTIFY changed)
    Q_PROPERTY(tarnel::AddressSuggester* street READ street CONSTANT)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QVariantMap address READ addressMap NOTIFY changed)
    Q_PROPERTY(bool filling READ filling NOTIFY changed)
    Q_PROPERTY(bool dateChosen READ dateChosen NOTIFY changed)
    Q_PROPERTY(QString day READ day NOTIFY changed)
    Q_PROPERTY(QString today READ today NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool isContact READ isContact NOTIFY changed)
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool offersSameAsBilling READ offersSameAsBilling NOTIFY changed)
    Q_PROPERTY(QStringList deliveryMethods READ deliveryMethods NOTIFY changed)
    Q_PROPERTY(QVariantList taxOptions READ taxOptions NOTIFY changed)
    Q_PROPERTY(QString currency READ currency NOTIFY changed)

public:
    static constexpr std::string_view streetKey = "street";
    static constexpr std::string_view ownTax = "The quote's own tax";

    explicit SalesOrderFixForm(QObject* parent = nullptr);

    SalesOrderModel* orders() const { return orders_; }
    void setOrders(SalesOrderModel* orders);
    QString estimateID() const { return estimateID_; }
    void setEstimateID(const QString& estimateID);
    QString field() const;
    void setField(const QString& field);
    AddressSuggester* street() { return &street_; }

    QString text() const { return QString::fromStdString(text_); }
    void setText(const QString& text);
    const SalesOrderAddress& address() const { return address_; }
    QVariantMap addressMap() const;
    bool filling() const { return street_.isFilling(); }
    bool unitCleared() const { return unitCleared_; }
    bool line2Typed() const { return line2Typed_; }
    bool dateChosen() const { return dateChosen_; }
    QString day() const;
    QString today() const;
    bool busy() const;
    bool canSave() const;
    bool isContact() const;
    QString actionTitle() const;
    QString note() const;
    bool offersSameAsBilling() const;
    QStringList deliveryMethods() const;
    QVariantList taxOptions() const;
    QString currency() const;

    // Fills the form from the quote's answer the first time it appears.
    Q_INVOKABLE void load();
    // The street field's write: a new text asks for suggestions.
    Q_INVOKABLE void setStreet(const QString& text);
    // The "Apt, suite" field's write.
    Q_INVOKABLE void setLine2(const QString& text);
    // Attention, city, state, zip or country.
    Q_INVOKABLE void setPart(const QString& part, const QString& text);
    Q_INVOKABLE void pickStreet(int row);
    void pickStreet(const AddressSuggestion& suggestion);
    Q_INVOKABLE void sameAsBilling();
    // A "yyyy-MM-dd" day from the picker; false, and nothing kept, for an unreal day or one before today.
    Q_INVOKABLE bool chooseDay(const QString& day);
    Q_INVOKABLE bool canPick(const QString& day) const;
    Q_INVOKABLE void save();

Q_SIGNALS:
    void changed();

private:
    std::optional<SalesOrderCheck::Fix> fix_;
    QPointer<SalesOrderModel> orders_;
    QMetaObject::Connection watch_;
    QString estimateID_;
    std::optional<SalesOrderView> view_;
    std::string text_;
    SalesOrderAddress address_;
    AddressSuggester street_;
    std::optional<SalesOrderAddress> lineBase_;
    bool unitCleared_ = false;
    bool line2Typed_ = false;
    std::optional<Date> date_;
    bool dateChosen_ = false;
    bool loaded_ = false;
};

}  // namespace tarnel
