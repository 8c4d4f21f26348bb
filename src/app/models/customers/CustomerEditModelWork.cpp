/*
 * Runs the editor's life cycle: it opens, reads, saves and closes a customer and fills in picked
 * addresses. open() and reopen() clear the old state and end in load(), which shows a demo
 * customer, sets a blocker or starts read(); save() finishes at once in the demo or starts send().
 * Both coroutines check a StaleGuard after waiting, because opening, reopening or closing takes a
 * fresh generation_ and an answer for an earlier one must not reach the form. Customers that were
 * read or saved enter the form through show().
 */
#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/ModelTask.h"
#include "app/models/StaleGuard.h"
#include "app/models/customers/CustomerEditModel.h"
#include "core/common/Error.h"
#include "core/customers/Customer.h"

namespace tarnel {

namespace {

constexpr const char* demoMissing = "This demo customer can't be edited.";
constexpr const char* demoCaption =
    "Fictional demo customer. Changes stay in Tarnel on this computer; nothing is sent to Zoho Books or Zoho CRM.";
constexpr const char* customerDemoSaved = "Saved in the demo only. Nothing was sent to Zoho Books or Zoho CRM.";

// Rethrowing is how the type behind an exception_ptr is found; failures other than
// CustomerEditError never ask for a reopen. The pointer must not be null, which send() ensures by
// calling this only after a failure.
bool needsReopenAfter(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CustomerEditError& error) {
        return error.needsReopen();
    } catch (...) {
        return false;
    }
}

}  // namespace

// MARK: opening and closing

void CustomerEditModel::open(const Customer& customer) { open(customer.id, customer.name); }

void CustomerEditModel::open(const std::string& id, const std::string& name)
{
    generation_ = Generation::fresh();
    customerID_ = id;
    title_ = name;
    isDemo_ = shared_.isDemo();
    // Cleared before setFields() emits changed(), so canSave() is already false when listeners
    // look at the blank form.
    original_.reset();
    CustomerEditFields empty;
    empty.mobile = "";
    setFields(std::move(empty));
    setShippingSameAsBilling(false);
    crmCaption_.reset();
    // Needed in addition to setFields(), which keeps the message while needsReopen_ is still set
    // from the previous customer.
    message_.reset();
    blocker_.reset();
    result_.reset();
    needsReopen_ = false;
    // An earlier save that is still running will find itself stale and not clear this flag, so it
    // is cleared here.
    isSaving_ = false;
    addresses_->reset();
    clearSides();
    Q_EMIT changed();
    load();
}

void CustomerEditModel::reopen()
{
    // Refused during a save, since the fresh generation would make send() discard the outcome
    // before showing it.
    if (!customerID_ || isSaving_) return;
    generation_ = Generation::fresh();
    // The edited fields stay visible until read() answers, but without original_ they can't be
    // saved.
    original_.reset();
    message_.reset();
    needsReopen_ = false;
    result_.reset();
    addresses_->reset();
    clearSides();
    Q_EMIT changed();
    load();
}

void CustomerEditModel::close()
{
    // A save under way can still emit saved() after this, but it no longer changes the editor.
    generation_ = Generation::fresh();
    customerID_.reset();
    original_.reset();
    isLoading_ = false;
    isSaving_ = false;
    message_.reset();
    needsReopen_ = false;
    blocker_.reset();
    result_.reset();
    crmCaption_.reset();
    addresses_->reset();
    clearSides();
    Q_EMIT changed();
}

void CustomerEditModel::clearSides()
{
    unitCleared_.clear();
    line2Typed_.clear();
}

// MARK: reading

void CustomerEditModel::load()
{
    if (!customerID_) return;
    // The demo is handled before the service is looked at, so it works without one.
    if (isDemo_) {
        if (auto customer = shared_.demoCustomer(*customerID_)) {
            show(*customer);
            crmCaption_ = demoCaption;
        } else {
            message_ = demoMissing;
        }
        Q_EMIT changed();
        return;
    }
    // With no service this finds no blocker, and the check below then reports editing as
    // unavailable.
    if (auto blocked = serviceBlocker()) {
        blocker_ = std::move(blocked);
        Q_EMIT changed();
        return;
    }
    if (!service_) {
        blocker_ = std::string(customerEditingUnavailable);
        Q_EMIT changed();
        return;
    }
    isLoading_ = true;
    Q_EMIT changed();
    readTask_ = ModelTask::start([&](std::stop_token) { return read(*service_, *customerID_); });
}

// The service and id are taken by value because the coroutine's frame must own them while it
// waits; the model may be gone by then.
QCoro::Task<> CustomerEditModel::read(CustomerEditService service, std::string id)
{
    const StaleGuard<CustomerEditModel> guard(this);
    auto reading = outcomeOf(service.load(id));
    auto answer = co_await reading;
    if (guard.stale()) co_return;
    if (const std::exception_ptr failure = blocking::failure(answer)) {
        if (kindOf(failure) == ErrorKind::cancelled) co_return;
        guard->isLoading_ = false;
        guard->message_ = Failures::sentence(failure);
        // The service is asked again because a blocker may have come up during the read. It then
        // takes the place of the failure message.
        if (auto blocked = service.blocker ? service.blocker() : std::nullopt) {
            guard->blocker_ = std::move(blocked);
            guard->message_.reset();
        }
        Q_EMIT guard->changed();
        co_return;
    }
    CustomerEditLoad& load = blocking::value(answer);
    guard->isLoading_ = false;
    guard->show(load.customer);
    guard->crmCaption_ = load.crmMessage.empty() ? std::nullopt : std::optional<std::string>(load.crmMessage);
    Q_EMIT guard->changed();
}

void CustomerEditModel::show(const EditableCustomer& customer)
{
    clearSides();
    original_ = customer;
    // A customer without a name keeps the title it was opened with.
    if (!customer.fields.name.empty()) title_ = customer.fields.name;
    // setFields() clears result_ when the fields differ, so callers set their result after show().
    setFields(customer.fields);
    const CustomerAddressFields& billing = customer.fields.billing;
    // Two equal addresses switch this on, but two empty ones don't, so a billing address typed
    // later is not copied to shipping unasked.
    setShippingSameAsBilling(!billing.isEmpty() && billing == customer.fields.shipping);
    Q_EMIT changed();
}

// MARK: saving

void CustomerEditModel::save()
{
    if (!canSave() || !customerID_ || !original_) return;
    // From here on shipping holds the billing address if the two are marked as the same.
    CustomerEditFields fields = effectiveFields().trimmed();
    if (isDemo_) {
        EditableCustomer edited = *original_;
        edited.fields = std::move(fields);
        show(edited);
        result_ = Result{customerDemoSaved, false};
        Q_EMIT changed();
        Q_EMIT saved(edited);
        return;
    }
    if (!service_) return;
    addresses_->reset();
    isSaving_ = true;
    message_.reset();
    result_.reset();
    Q_EMIT changed();
    // updatedAt comes from the customer last read or saved. As show() replaces original_ after a
    // save, the next save sends the newer value.
    saveTask_ = ModelTask::start(
        [&](std::stop_token) { return send(*service_, *customerID_, original_->updatedAt, std::move(fields)); });
}

QCoro::Task<> CustomerEditModel::send(CustomerEditService service, std::string id, std::optional<std::string> updatedAt,
                                      CustomerEditFields fields)
{
    const StaleGuard<CustomerEditModel> guard(this);
    auto saving = outcomeOf(service.save(id, std::move(updatedAt), std::move(fields)));
    auto answer = co_await saving;
    const std::exception_ptr failure = blocking::failure(answer);
    // Also after the editor was closed: a save that went through still reaches the directory.
    if (!failure && !guard.gone()) Q_EMIT guard->saved(blocking::value(answer).customer);
    // Checked after saved() was emitted, because a listener may have closed the editor or opened
    // another customer.
    if (guard.stale()) co_return;
    guard->isSaving_ = false;
    if (failure) {
        guard->message_ = Failures::sentence(failure);
        guard->needsReopen_ = needsReopenAfter(failure);
        if (auto blocked = service.blocker ? service.blocker() : std::nullopt) {
            guard->blocker_ = std::move(blocked);
            // When a reopen is needed, the message stays beside the blocker, as it tells why the
            // save failed.
            if (!guard->needsReopen_) guard->message_.reset();
        }
        Q_EMIT guard->changed();
        co_return;
    }
    const CustomerEditSave& answered = blocking::value(answer);
    guard->show(answered.customer);
    guard->result_ = Result{answered.crmMessage.empty() ? "Saved in Zoho Books." : answered.crmMessage,
                           answered.crmStatus == CustomerCRMStatus::partial};
    Q_EMIT guard->changed();
}

// MARK: streets

void CustomerEditModel::streetTyped(const std::string& text, AddressSide side)
{
    const CustomerAddressFields& current = side == AddressSide::billing ? fields_.billing : fields_.shipping;
    // Ignores a street that is already in the form, such as a picked suggestion reported back by
    // the text field, so it starts no new search.
    if (current.address == text) return;
    CustomerAddressFields address = current;
    address.address = text;
    setAddress(side, std::move(address));
    addresses_->typed(text, std::string(sideKey(side)));
}

void CustomerEditModel::pickAddress(const AddressSuggestion& suggestion, AddressSide side)
{
    if (!suggestsAddresses()) {
        addresses_->dismiss();
        return;
    }
    const std::string key(sideKey(side));
    const auto addressNow = [side](const CustomerEditFields& fields) -> const CustomerAddressFields& {
        return side == AddressSide::billing ? fields.billing : fields.shipping;
    };
    // Remembered before the suggestion's street is put in its place, so that a failed lookup can
    // bring it back.
    const std::string typedStreet = addressNow(fields_).address;
    CustomerAddressFields shown = addressNow(fields_);
    shown.address = suggestion.main;
    setAddress(side, std::move(shown));

    const StaleGuard<CustomerEditModel> guard(this);
    // The lookup answers later, when another customer may be open or a save under way; the answer
    // is then dropped.
    const auto current = [guard] { return !guard.stale() && !guard->isSaving_; };
    addresses_->pick(
        suggestion, key,
        [guard, current, side, key, addressNow](CustomerAddressFields place) {
            if (!current()) return;
            std::optional<CustomerAddressFields> loaded;
            if (guard->original_) loaded = addressNow(guard->original_->fields);
            // Starts from the fields as they are now, not as they were at the pick, so edits made
            // during the lookup are what fill() works on.
            CustomerAddressFields filled = addressNow(guard->fields_);
            const bool cleared =
                filled.fill(place, loaded, guard->unitCleared_.count(key) > 0, guard->line2Typed_.count(key) > 0);
            if (cleared) {
                guard->unitCleared_.insert(key);
            } else {
                guard->unitCleared_.erase(key);
            }
            guard->setAddress(side, std::move(filled));
        },
        [guard, current, side, addressNow, typedStreet, main = suggestion.main] {
            // Restores only an untouched street. Typed "Mai", picked "Main Street 5": a failure
            // brings back "Mai", but if the user has since typed "Main Street 7", that stays.
            if (!current() || addressNow(guard->fields_).address != main) return;
            CustomerAddressFields restored = addressNow(guard->fields_);
            restored.address = typedStreet;
            guard->setAddress(side, std::move(restored));
        });
}

}  // namespace tarnel
