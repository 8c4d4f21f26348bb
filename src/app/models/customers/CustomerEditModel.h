#pragma once

#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/SharedReads.h"
#include "app/models/customers/AddressSuggester.h"
#include "app/models/session/CustomerEditService.h"
#include "core/common/Clock.h"
#include "core/customers/CustomerEditFields.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tarnel {

struct Customer;

// The state behind the customer editor: one Books customer read from the Planwright (or the demo
// directory), edited, checked and saved. A save whose outcome nobody knows, or that met a change
// made elsewhere, is never sent again until the customer has been read afresh.
class CustomerEditModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model owns the customer editor.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString company READ company NOTIFY changed)
    Q_PROPERTY(QString firstName READ firstName NOTIFY changed)
    Q_PROPERTY(QString lastName READ lastName NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString mobile READ mobile NOTIFY changed)
    // The customer's form carries a mobile number, possibly empty.
    Q_PROPERTY(bool hasMobile READ hasMobile NOTIFY changed)
    // The seven address fields by their JSON keys.
    Q_PROPERTY(QVariantMap billing READ billing NOTIFY changed)
    Q_PROPERTY(QVariantMap shipping READ shipping NOTIFY changed)
    Q_PROPERTY(bool shippingSameAsBilling READ shippingSameAsBilling WRITE setShippingSameAsBilling NOTIFY changed)
    // The customer as last read or saved is at hand.
    Q_PROPERTY(bool hasOriginal READ hasOriginal NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(QString crmCaption READ crmCaption NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool needsReopen READ needsReopen NOTIFY changed)
    Q_PROPERTY(QString blocker READ blocker NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(QString resultMessage READ resultMessage NOTIFY changed)
    Q_PROPERTY(bool resultPartial READ resultPartial NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed)
    // The first of the problems; empty when there are none.
    Q_PROPERTY(QString firstProblem READ firstProblem NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool suggestsAddresses READ suggestsAddresses NOTIFY changed)
    Q_PROPERTY(tarnel::AddressSuggester* addresses READ addresses CONSTANT)
    // A picked place is being filled into that side's address.
    Q_PROPERTY(bool fillingBilling READ fillingBilling NOTIFY changed)
    Q_PROPERTY(bool fillingShipping READ fillingShipping NOTIFY changed)
public:
    enum class AddressSide { billing, shipping };
    struct Result {
        std::string message;
        bool partial = false;
    };

    // Without a service editing is refused as unavailable; demo mode and its customers come from
    // `shared`.
    CustomerEditModel(std::optional<CustomerEditService> service, const SharedReads& shared,
                      Clock& clock = Clock::system(), QObject* parent = nullptr);

    // Starts editing the directory customer.
    void open(const Customer& customer);
    void open(const std::string& id, const std::string& name);
    // Reads the customer again, dropping unsaved changes.
    Q_INVOKABLE void reopen();
    // Ends editing and drops pending work.
    Q_INVOKABLE void close();
    // The application's work was reset: the editor closes. It reads demo mode when it opens.
    void reset() override { close(); }
    void configure(const ModelContext&) override {}
    void useDemo(const ModelContext&) override {}
    Q_INVOKABLE void save();
    void streetTyped(const std::string& text, AddressSide side);
    void pickAddress(const AddressSuggestion& suggestion, AddressSide side);

    // The form's operations by key: "name", "company", "firstName", "lastName", "email", "phone",
    // "mobile"; the sides "billing" and "shipping" with the address keys. Street line 2 marks the
    // side as typed by the user.
    Q_INVOKABLE void setField(const QString& key, const QString& text);
    Q_INVOKABLE void setAddressField(const QString& side, const QString& key, const QString& text);
    Q_INVOKABLE void typeStreet(const QString& side, const QString& text);
    // Picks the suggestion shown at `row` of the side's list.
    Q_INVOKABLE void pickSuggestion(const QString& side, int row);

    const std::optional<std::string>& customerID() const { return customerID_; }
    const CustomerEditFields& fields() const { return fields_; }
    void setFields(CustomerEditFields fields);
    const std::optional<EditableCustomer>& original() const { return original_; }
    const std::optional<Result>& result() const { return result_; }
    const std::set<std::string>& unitCleared() const { return unitCleared_; }
    const std::set<std::string>& line2Typed() const { return line2Typed_; }
    CustomerEditFields effectiveFields() const;
    std::vector<std::string> problems() const { return effectiveFields().problems(); }

    bool isOpen() const { return customerID_.has_value(); }
    QString title() const { return QString::fromStdString(title_); }
    QString name() const { return QString::fromStdString(fields_.name); }
    QString company() const { return QString::fromStdString(fields_.company); }
    QString firstName() const { return QString::fromStdString(fields_.firstName); }
    QString lastName() const { return QString::fromStdString(fields_.lastName); }
    QString email() const { return QString::fromStdString(fields_.email); }
    QString phone() const { return QString::fromStdString(fields_.phone); }
    QString mobile() const { return QString::fromStdString(fields_.mobileText()); }
    bool hasMobile() const { return fields_.mobile.has_value(); }
    QVariantMap billing() const;
    QVariantMap shipping() const;
    bool shippingSameAsBilling() const { return shippingSameAsBilling_; }
    void setShippingSameAsBilling(bool same);
    bool hasOriginal() const { return original_.has_value(); }
    bool isLoading() const { return isLoading_; }
    bool isSaving() const { return isSaving_; }
    QString crmCaption() const { return QString::fromStdString(crmCaption_.value_or("")); }
    QString message() const { return QString::fromStdString(message_.value_or("")); }
    bool needsReopen() const { return needsReopen_; }
    QString blocker() const { return QString::fromStdString(blocker_.value_or("")); }
    bool hasResult() const { return result_.has_value(); }
    QString resultMessage() const { return result_ ? QString::fromStdString(result_->message) : QString(); }
    bool resultPartial() const { return result_ && result_->partial; }
    bool isDemo() const { return isDemo_; }
    bool hasChanges() const;
    QString firstProblem() const;
    bool canSave() const;
    bool suggestsAddresses() const;
    AddressSuggester* addresses() const { return addresses_; }
    bool fillingBilling() const { return addresses_->filling().count("billing") > 0; }
    bool fillingShipping() const { return addresses_->filling().count("shipping") > 0; }
    Generation generation() const { return generation_; }

Q_SIGNALS:
    void changed();
    // Every customer the server (or the demo) saved, also after the editor was closed.
    void saved(const tarnel::EditableCustomer& customer);

private:
    void load();
    QCoro::Task<> read(CustomerEditService service, std::string id);
    QCoro::Task<> send(CustomerEditService service, std::string id, std::optional<std::string> updatedAt,
                       CustomerEditFields fields);
    void show(const EditableCustomer& customer);
    void clearSides();
    void setAddress(AddressSide side, CustomerAddressFields address);
    std::optional<std::string> serviceBlocker() const;

    Clock* clock_;
    AddressSuggester* addresses_;
    std::optional<CustomerEditService> service_;
    const SharedReads& shared_;
    Generation generation_ = Generation::fresh();

    std::optional<std::string> customerID_;
    std::string title_;
    CustomerEditFields fields_;
    bool shippingSameAsBilling_ = false;
    std::optional<EditableCustomer> original_;
    bool isLoading_ = false;
    bool isSaving_ = false;
    std::optional<std::string> crmCaption_;
    std::optional<std::string> message_;
    bool needsReopen_ = false;
    std::optional<std::string> blocker_;
    std::optional<Result> result_;
    bool isDemo_ = false;
    std::set<std::string> unitCleared_;
    std::set<std::string> line2Typed_;
};

// "billing" or "shipping": the side's key in the suggester and in the form's sets.
std::string_view sideKey(CustomerEditModel::AddressSide side);
std::optional<CustomerEditModel::AddressSide> sideNamed(std::string_view key);

}  // namespace tarnel
