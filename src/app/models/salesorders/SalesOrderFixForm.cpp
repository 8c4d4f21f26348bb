/*
 * Holds what is typed to correct one field of a quote and turns it into a request to the model.
 * The field picks the case that load(), canSave() and save() each switch on, so a new kind of fix
 * has to be considered in all three. load() takes a snapshot of the model's view once model and
 * field are set; the note and the option lists read that snapshot, while busy() and today() ask
 * the model each time. Street details arrive later through callbacks, which first check that the
 * form still exists and still shows the picked street.
 */
#include "SalesOrderFixForm.h"

#include "app/models/salesorders/SalesOrderModel.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/customers/CustomerAddressFields.h"
#include "core/salesorders/SalesOrderDay.h"

namespace tarnel {

namespace {

using Fix = SalesOrderCheck::Fix;

QString formText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

SalesOrderFixForm::SalesOrderFixForm(QObject* parent) : QObject(parent)
{
    // `filling` and `canSave` depend on the suggester's state but are told through this form's own
    // signal, so it has to be passed on.
    connect(&street_, &AddressSuggester::fillingChanged, this, &SalesOrderFixForm::changed);
}

void SalesOrderFixForm::setOrders(SalesOrderModel* orders)
{
    if (orders == orders_) return;
    disconnect(watch_);
    orders_ = orders;
    if (orders_ != nullptr) {
        watch_ = connect(orders_, &SalesOrderModel::changed, this, &SalesOrderFixForm::changed);
        // Only gives the picker a day to start from: dateChosen_ stays false, so today's date
        // can't be saved until someone picks it. A date already there survives a change of model.
        if (!date_) date_ = orders_->clock().now();
    }
    Q_EMIT changed();
}

void SalesOrderFixForm::setEstimateID(const QString& estimateID)
{
    if (estimateID == estimateID_) return;
    estimateID_ = estimateID;
    Q_EMIT changed();
}

QString SalesOrderFixForm::field() const { return fix_ ? formText(rawValue(*fix_)) : QString(); }

void SalesOrderFixForm::setField(const QString& field)
{
    // A name that matches no fix leaves fix_ empty; canSave() is then false, and load() and save()
    // return at once.
    const std::optional<Fix> fix = fixFromRaw(field.toStdString());
    if (fix == fix_) return;
    fix_ = fix;
    Q_EMIT changed();
}

void SalesOrderFixForm::setText(const QString& text)
{
    if (text.toStdString() == text_) return;
    text_ = text.toStdString();
    Q_EMIT changed();
}

QVariantMap SalesOrderFixForm::addressMap() const
{
    return {{QStringLiteral("attention"), formText(address_.attention)}, {QStringLiteral("address"), formText(address_.address)},
            {QStringLiteral("street2"), formText(address_.street2)},     {QStringLiteral("city"), formText(address_.city)},
            {QStringLiteral("state"), formText(address_.state)},         {QStringLiteral("zip"), formText(address_.zip)},
            {QStringLiteral("country"), formText(address_.country)}};
}

QString SalesOrderFixForm::day() const { return date_ ? formText(SalesOrderDay::written(*date_)) : QString(); }

QString SalesOrderFixForm::today() const
{
    return orders_ != nullptr ? formText(SalesOrderDay::local(orders_->clock().now())) : QString();
}

bool SalesOrderFixForm::busy() const { return orders_ != nullptr && orders_->isBusy(estimateID_.toStdString()); }

// Text made of blanks alone, such as "  ", counts as empty for the three text fields. An empty tax
// or shipping charge passes, as do addresses in any state; for the tax, empty means the quote's
// own.
bool SalesOrderFixForm::canSave() const
{
    if (!fix_ || busy() || street_.isFilling()) return false;
    switch (*fix_) {
    case Fix::email:
    case Fix::phone:
    case Fix::deliveryMethod: return !text::trimmed(text_).empty();
    case Fix::shipmentDate: return dateChosen_;
    default: return true;
    }
}

// The qualified name is needed, since inside the class a plain isContact would find this method
// and not the free function.
bool SalesOrderFixForm::isContact() const { return fix_ && tarnel::isContact(*fix_); }

QString SalesOrderFixForm::actionTitle() const
{
    return isContact() ? QStringLiteral("Save to customer") : QStringLiteral("Use this");
}

// Stays empty until load() has taken its snapshot. The customer's own record gives the name when
// there is one, else the name held in the view.
QString SalesOrderFixForm::note() const
{
    if (!isContact() || !view_) return {};
    const std::string& name = view_->customer ? view_->customer->name : view_->customerName;
    return QStringLiteral("Updates ") + formText(name) + QStringLiteral(" in Zoho Books for you.");
}

bool SalesOrderFixForm::offersSameAsBilling() const { return fix_ == Fix::shipping && view_ && view_->customer; }

QStringList SalesOrderFixForm::deliveryMethods() const
{
    QStringList methods;
    if (view_)
        for (const std::string& method : view_->deliveryMethods) methods << formText(method);
    return methods;
}

QVariantList SalesOrderFixForm::taxOptions() const
{
    // The empty value is what save() turns into "no tax chosen", so this first entry is always
    // offered, even without a view.
    QVariantList options{QVariantMap{{QStringLiteral("title"), formText(ownTax)}, {QStringLiteral("value"), QString()}}};
    if (view_)
        for (const SalesOrderTax& tax : view_->taxes)
            options << QVariantMap{{QStringLiteral("title"), formText(tax.label())}, {QStringLiteral("value"), formText(tax.id)}};
    return options;
}

QString SalesOrderFixForm::currency() const
{
    return view_ && view_->quote ? formText(view_->quote->currency) : QString();
}

// Does nothing, and can be called again, until both model and field are set. After that one run,
// later answers no longer touch the fields, so they can't overwrite what is being typed.
void SalesOrderFixForm::load()
{
    if (loaded_ || orders_ == nullptr || !fix_) return;
    loaded_ = true;
    view_ = orders_->view(estimateID_.toStdString());
    street_.setService(orders_->addressService());
    const SalesOrderView view = view_.value_or(SalesOrderView{});
    const std::optional<SalesOrderCustomer>& customer = view.customer;
    switch (*fix_) {
    case Fix::email: text_ = customer ? customer->email : std::string(); break;
    case Fix::phone: text_ = customer ? customer->phone : std::string(); break;
    case Fix::billing:
    case Fix::shipping:
        if (customer) {
            // lineBase_ keeps the address as it was before any typing; pickStreet() hands it to
            // fill() along with the edited one.
            lineBase_ = *fix_ == Fix::billing ? customer->billing : customer->shipping;
            address_ = *lineBase_;
        }
        break;
    case Fix::deliveryMethod: text_ = view.choices.deliveryMethod; break;
    case Fix::shipmentDate:
        // Only a stored day that can be read counts as chosen; otherwise date_ stays at the
        // clock's time and saving waits for a pick.
        if (const std::optional<Date> read = SalesOrderDay::read(view.choices.shipmentDate)) {
            date_ = read;
            dateChosen_ = true;
        }
        break;
    case Fix::shippingCharge:
        // A charge chosen earlier wins over the one on the quote; with neither, the text stays as
        // it is.
        if (view.choices.shippingCharge) text_ = Format::amountText(*view.choices.shippingCharge);
        else if (view.quote && view.quote->shipping) text_ = Format::amountText(*view.quote->shipping);
        break;
    case Fix::tax: text_ = view.choices.taxID.value_or(""); break;
    }
    Q_EMIT changed();
}

void SalesOrderFixForm::setStreet(const QString& text)
{
    const std::string typed = text.toStdString();
    // After a pick the field may write the suggestion's street back; being equal, it stops here
    // and asks for no suggestions.
    if (typed == address_.address) return;
    address_.address = typed;
    street_.typed(typed, std::string(streetKey));
    Q_EMIT changed();
}

// Any write here marks the line as typed, even with the same text. The mark lasts until
// sameAsBilling() and goes to fill() with the next pick.
void SalesOrderFixForm::setLine2(const QString& text)
{
    unitCleared_ = false;
    line2Typed_ = true;
    address_.street2 = text.toStdString();
    Q_EMIT changed();
}

// The street and its second line are not accepted here, as their own setters do more than store
// text. Other unknown names change nothing.
void SalesOrderFixForm::setPart(const QString& part, const QString& text)
{
    std::string* target = part == QLatin1String("attention") ? &address_.attention
                          : part == QLatin1String("city")    ? &address_.city
                          : part == QLatin1String("state")   ? &address_.state
                          : part == QLatin1String("zip")     ? &address_.zip
                          : part == QLatin1String("country") ? &address_.country
                                               : nullptr;
    if (target == nullptr) return;
    *target = text.toStdString();
    Q_EMIT changed();
}

void SalesOrderFixForm::pickStreet(int row)
{
    if (const std::optional<AddressSuggestion> suggestion = street_.suggestionAt(row)) pickStreet(*suggestion);
}

void SalesOrderFixForm::pickStreet(const AddressSuggestion& suggestion)
{
    // Kept so the second callback can put the typed text back in place of the suggestion.
    const std::string typedStreet = address_.address;
    // Set directly, not through the field's write, so no new request starts.
    address_.address = suggestion.main;
    const QPointer<SalesOrderFixForm> self(this);
    street_.pick(
        suggestion, std::string(streetKey),
        [self, main = suggestion.main](CustomerAddressFields fields) {
            // If "12 Oak St" was picked and "14 Elm" typed before the details came, the street no
            // longer matches and the late details are dropped. The QPointer covers a form
            // destroyed in the meantime.
            if (self == nullptr || self->address_.address != main) return;
            SalesOrderAddress filled = self->address_;
            self->unitCleared_ = filled.fill(fields, self->lineBase_, self->unitCleared_, self->line2Typed_);
            self->address_ = std::move(filled);
            Q_EMIT self->changed();
        },
        [self, main = suggestion.main, typedStreet] {
            if (self == nullptr || self->address_.address != main) return;
            self->address_.address = typedStreet;
            Q_EMIT self->changed();
        });
    Q_EMIT changed();
}

// Copies the billing address of the snapshot and makes it the new base, as if the form had been
// loaded with it, so both marks about the second line start over.
void SalesOrderFixForm::sameAsBilling()
{
    if (!view_ || !view_->customer) return;
    street_.reset();
    address_ = view_->customer->billing;
    lineBase_ = address_;
    unitCleared_ = false;
    line2Typed_ = false;
    Q_EMIT changed();
}

bool SalesOrderFixForm::canPick(const QString& day) const
{
    const std::string text = day.toStdString();
    // Text order equals date order only because year, month and day have fixed widths:
    // "2025-10-02" sorts after "2025-09-30". Today itself passes. Without a model today() is
    // empty, so any readable day does.
    return SalesOrderDay::read(text).has_value() && text >= today().toStdString();
}

// A refused day leaves the earlier choice standing.
bool SalesOrderFixForm::chooseDay(const QString& day)
{
    if (!canPick(day)) return false;
    date_ = SalesOrderDay::read(day.toStdString());
    dateChosen_ = true;
    Q_EMIT changed();
    return true;
}

void SalesOrderFixForm::save()
{
    if (orders_ == nullptr || !fix_ || street_.isFilling()) return;
    // The requests capture copies and not the form, because a new fix-form key can destroy it
    // while its request still runs.
    const std::string estimate = estimateID_.toStdString();
    const std::string text = text_;
    const SalesOrderAddress address = address_;
    switch (*fix_) {
    case Fix::email:
        orders_->start([estimate, text](SalesOrderModel& m) { return m.fixContact(estimate, SalesOrderContactFix::email(text)); });
        break;
    case Fix::phone:
        orders_->start([estimate, text](SalesOrderModel& m) { return m.fixContact(estimate, SalesOrderContactFix::phone(text)); });
        break;
    case Fix::billing:
    case Fix::shipping: {
        // The address was copied above, so the suggester can be reset before the request goes out.
        street_.reset();
        const SalesOrderContactFix fix =
            *fix_ == Fix::billing ? SalesOrderContactFix::billing(address) : SalesOrderContactFix::shipping(address);
        orders_->start([estimate, fix](SalesOrderModel& m) { return m.fixContact(estimate, fix); });
        break;
    }
    case Fix::deliveryMethod:
        orders_->start([estimate, text](SalesOrderModel& m) {
            return m.choose(estimate, {SalesOrderChoice::deliveryMethod(text)});
        });
        break;
    case Fix::shipmentDate:
        if (!dateChosen_ || !date_) return;
        orders_->start([estimate, day = SalesOrderDay::written(*date_)](SalesOrderModel& m) {
            return m.choose(estimate, {SalesOrderChoice::shipmentDate(day)});
        });
        break;
    case Fix::shippingCharge:
        orders_->start([estimate, text](SalesOrderModel& m) { return m.chooseShipping(estimate, text); });
        break;
    case Fix::tax:
        orders_->start([estimate, text](SalesOrderModel& m) {
            // An empty text, the value of the first tax option, is sent as no tax id; any other
            // text goes as the id itself.
            return m.choose(estimate, {SalesOrderChoice::tax(text.empty() ? std::nullopt : std::optional(text))});
        });
        break;
    }
}

}  // namespace tarnel

#include "moc_SalesOrderFixForm.cpp"
