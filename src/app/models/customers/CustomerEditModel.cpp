/*
 * Holds the form side of the customer editor: it takes in typed values, derives what the form may
 * do from them, and connects the address suggester to the edit service. Form edits build a changed
 * copy of fields_ and pass it through setFields(), which drops an outdated result and emits
 * changed(). Whether saving or suggesting is allowed is not stored but worked out on request from
 * original_, the flags and the fields. Shipping is replaced by billing only in effectiveFields(),
 * so checks and saving must go through that method.
 */
#include "app/models/customers/CustomerEditModel.h"

#include "app/models/Blocking.h"
#include "app/models/customers/AddressFieldsMap.h"
#include "core/customers/Customer.h"
#include "core/planwright/TransportError.h"

#include <QPointer>

namespace tarnel {

namespace {

using Side = CustomerEditModel::AddressSide;

CustomerEditFields emptyFields()
{
    CustomerEditFields fields;
    // Assigning mobile makes the optional hold a value, so hasMobile() is true for a blank form.
    fields.mobile = "";
    return fields;
}

CustomerAddressFields& addressOf(CustomerEditFields& fields, Side side)
{
    return side == Side::billing ? fields.billing : fields.shipping;
}

}  // namespace

std::string_view sideKey(CustomerEditModel::AddressSide side) { return side == Side::billing ? "billing" : "shipping"; }

std::optional<CustomerEditModel::AddressSide> sideNamed(std::string_view key)
{
    if (key == "billing") return Side::billing;
    if (key == "shipping") return Side::shipping;
    return std::nullopt;
}

CustomerEditModel::CustomerEditModel(std::optional<CustomerEditService> service, const SharedReads& shared,
                                     Clock& clock, QObject* parent)
    : QObject(parent), clock_(&clock), addresses_(new AddressSuggester(clock, this)), service_(std::move(service)),
      shared_(shared), fields_(emptyFields())
{
    // A fill that starts or ends changes which lines and whether Save may be used.
    connect(addresses_, &AddressSuggester::fillingChanged, this, &CustomerEditModel::changed);
    // The suggester keeps these callbacks, so they hold a QPointer, which turns null when the
    // model is destroyed, instead of a bare this.
    const QPointer<CustomerEditModel> self(this);
    AddressSuggesterService suggesting;
    suggesting.available = [self] { return self && self->suggestsAddresses(); };
    suggesting.suggest = [self](std::string input, std::string session) {
        // A missing service or function answers with a cancelled task, so the suggester gets an
        // ordinary failure and an empty function is not called.
        if (!self || !self->service_ || !self->service_->suggest)
            return failedTask<std::vector<AddressSuggestion>>(
                std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
        return self->service_->suggest(std::move(input), std::move(session));
    };
    suggesting.place = [self](std::string placeID, std::string session) {
        if (!self || !self->service_ || !self->service_->place)
            return failedTask<CustomerAddressFields>(
                std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
        return self->service_->place(std::move(placeID), std::move(session));
    };
    addresses_->setService(std::move(suggesting));
}

// MARK: the form

void CustomerEditModel::setFields(CustomerEditFields fields)
{
    // Equal fields end here, so writing back the same text neither clears a save result nor emits
    // changed().
    if (fields == fields_) return;
    fields_ = std::move(fields);
    result_.reset();
    // While a reopen is needed, the message explaining it stays in place although the user goes on
    // typing.
    if (!needsReopen_) message_.reset();
    Q_EMIT changed();
}

void CustomerEditModel::setShippingSameAsBilling(bool same)
{
    // fields_.shipping is left as it is, so switching this off again brings the separate shipping
    // address back.
    if (same == shippingSameAsBilling_) return;
    shippingSameAsBilling_ = same;
    result_.reset();
    Q_EMIT changed();
}

void CustomerEditModel::setAddress(Side side, CustomerAddressFields address)
{
    CustomerEditFields fields = fields_;
    addressOf(fields, side) = std::move(address);
    setFields(std::move(fields));
}

void CustomerEditModel::setField(const QString& key, const QString& text)
{
    CustomerEditFields fields = fields_;
    std::string value = text.toStdString();
    if (key == "name")
        fields.name = std::move(value);
    else if (key == "company")
        fields.company = std::move(value);
    else if (key == "firstName")
        fields.firstName = std::move(value);
    else if (key == "lastName")
        fields.lastName = std::move(value);
    else if (key == "email")
        fields.email = std::move(value);
    else if (key == "phone")
        fields.phone = std::move(value);
    else if (key == "mobile")
        fields.setMobileText(std::move(value));
    // An unknown key leaves the copy equal to fields_, and setFields() then does nothing.
    setFields(std::move(fields));
}

void CustomerEditModel::setAddressField(const QString& side, const QString& key, const QString& text)
{
    const auto named = sideNamed(side.toStdString());
    if (!named) return;
    const std::string field = key.toStdString();
    if (field == "street2") {
        // Both marks change before setAddress() emits changed(), so listeners find them in step
        // with the new text. pickAddress() hands them to fill() later.
        unitCleared_.erase(std::string(sideKey(*named)));
        line2Typed_.insert(std::string(sideKey(*named)));
    }
    CustomerAddressFields address = addressOf(fields_, *named);
    address.set(field, text.toStdString());
    setAddress(*named, std::move(address));
}

void CustomerEditModel::typeStreet(const QString& side, const QString& text)
{
    if (const auto named = sideNamed(side.toStdString())) streetTyped(text.toStdString(), *named);
}

void CustomerEditModel::pickSuggestion(const QString& side, int row)
{
    const auto named = sideNamed(side.toStdString());
    const auto suggestion = addresses_->suggestionAt(row);
    // The suggester serves one side at a time. If its list belongs to billing, a pick of row 0 for
    // shipping is ignored.
    if (named && suggestion && addresses_->field() == sideKey(*named)) pickAddress(*suggestion, *named);
}

// MARK: derived values

CustomerEditFields CustomerEditModel::effectiveFields() const
{
    CustomerEditFields effective = fields_;
    if (shippingSameAsBilling_) effective.shipping = effective.billing;
    return effective;
}

bool CustomerEditModel::hasChanges() const
{
    // Both sides are trimmed, as in save(), so a difference that trimming removes is no change.
    // Turning on the same address counts as one if the loaded shipping address differed.
    return original_ && original_->fields.trimmed() != effectiveFields().trimmed();
}

QString CustomerEditModel::firstProblem() const
{
    const auto found = problems();
    return found.empty() ? QString() : QString::fromStdString(found.front());
}

bool CustomerEditModel::canSave() const
{
    // A fill in progress blocks saving because its answer is still going to change the address.
    return original_ && !isLoading_ && !isSaving_ && !needsReopen_ && !blocker_ && hasChanges() && problems().empty() &&
           !addresses_->isFilling();
}

std::optional<std::string> CustomerEditModel::serviceBlocker() const
{
    return service_ && service_->blocker ? service_->blocker() : std::nullopt;
}

bool CustomerEditModel::suggestsAddresses() const
{
    // blocker_ is what an earlier read or save found, while serviceBlocker() asks the service now;
    // either one turns suggestions off.
    return original_ && !isDemo_ && !isSaving_ && !needsReopen_ && !blocker_ && service_ && service_->suggest &&
           service_->place && !serviceBlocker();
}

QVariantMap CustomerEditModel::billing() const { return addressFieldsMap(fields_.billing); }

QVariantMap CustomerEditModel::shipping() const { return addressFieldsMap(fields_.shipping); }

}  // namespace tarnel

#include "moc_CustomerEditModel.cpp"
