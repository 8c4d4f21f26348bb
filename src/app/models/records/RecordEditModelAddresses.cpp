// The record editor's billing and shipping addresses: the street suggestions of quotes and sales
// orders, and the fill of a chosen suggestion.
#include "app/models/records/RecordEditModel.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "core/planwright/TransportError.h"

#include <QPointer>

#include <algorithm>

namespace tarnel {

// Both sets hold address names, "billing" or "shipping", and pickAddress() passes them to fill()
// as flags. They are emptied together with the suggestions, or marks made on one record would
// steer the fill of the next.
void RecordEditModel::resetAddresses()
{
    addresses_->reset();
    unitCleared_.clear();
    line2Typed_.clear();
}

bool RecordEditModel::suggestsAddresses() const
{
    // The record must be loaded, editable and outside the demo, with no save running, no reopening
    // due and no blocker. pickAddress() asks again, because this can change while a list is on
    // screen.
    return (kind_ == PlanwrightRecordKind::quote || kind_ == PlanwrightRecordKind::salesOrder) && original_ &&
           editable() && !isDemo_ && !isSaving_ && !needsReopen_ && !blocker_;
}

void RecordEditModel::setAddressService(std::optional<AddressSuggesterService> service)
{
    addressService_ = std::move(service);
    if (!addressService_) {
        addresses_->setService(std::nullopt);
        return;
    }
    // The closures below are kept by addresses_ and may be called late, so they hold a QPointer,
    // which turns null when the editor is destroyed. They look up addressService_ at each call
    // instead of copying its functions.
    const QPointer<RecordEditModel> self(this);
    AddressSuggesterService suggesting;
    suggesting.available = [self] {
        return self && self->suggestsAddresses() && self->addressService_ && self->addressService_->available &&
               self->addressService_->available();
    };
    suggesting.suggest = [self](std::string input, std::string session) {
        // A lookup that can't be made still returns a task, one that fails as cancelled, so the
        // caller has a single way to handle it.
        if (!self || !self->addressService_ || !self->addressService_->suggest)
            return failedTask<std::vector<AddressSuggestion>>(
                std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
        return self->addressService_->suggest(std::move(input), std::move(session));
    };
    suggesting.place = [self](std::string placeID, std::string session) {
        if (!self || !self->addressService_ || !self->addressService_->place)
            return failedTask<CustomerAddressFields>(
                std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
        return self->addressService_->place(std::move(placeID), std::move(session));
    };
    addresses_->setService(std::move(suggesting));
}

// The pointer leads into the form passed in and lasts only as long as that form. Callers pass a
// copy, edit it and hand it to setForm(); any name but the two gives nullptr.
CustomerAddressFields* RecordEditModel::addressField(RecordEditForm& form, const std::string& field) const
{
    if (field == "billing") return &form.billing;
    if (field == "shipping") return &form.shipping;
    return nullptr;
}

void RecordEditModel::streetTyped(const std::string& text, const std::string& field)
{
    RecordEditForm next = form_;
    CustomerAddressFields* address = addressField(next, field);
    // A street that equals the form's is not a new entry: a field repeating the text a pick has
    // just filled in starts no new lookup.
    if (!address || address->address == text) return;
    address->address = text;
    setForm(std::move(next));
    addresses_->typed(text, field);
}

void RecordEditModel::pickAddress(const AddressSuggestion& suggestion, const std::string& field)
{
    if (!suggestsAddresses()) {
        addresses_->dismiss();
        return;
    }
    RecordEditForm next = form_;
    CustomerAddressFields* address = addressField(next, field);
    if (!address) return;
    // Kept for the failure callback, since the next line already replaces the typed street with
    // the suggestion's main text before the full place is known.
    const std::string typedStreet = address->address;
    address->address = suggestion.main;
    setForm(std::move(next));

    const StaleGuard<RecordEditModel> guard(this);
    // The place arrives later. It is dropped if the guard has gone stale or a save has started, so
    // that a late answer can't alter the form during a save.
    const auto current = [guard] { return !guard.stale() && !guard->isSaving_; };
    addresses_->pick(
        suggestion, field,
        [guard, current, field](CustomerAddressFields place) {
            if (!current()) return;
            std::optional<CustomerAddressFields> loaded;
            if (guard->original_) loaded = field == "billing" ? guard->original_->billing : guard->original_->shipping;
            RecordEditForm filled = guard->form_;
            CustomerAddressFields* target = guard->addressField(filled, field);
            // fill() weighs the place against the address as loaded and the two marks for this
            // address. Its result is remembered as the mark for the next pick.
            const bool cleared =
                target->fill(place, loaded, guard->unitCleared_.count(field) > 0, guard->line2Typed_.count(field) > 0);
            if (cleared)
                guard->unitCleared_.insert(field);
            else
                guard->unitCleared_.erase(field);
            guard->setForm(std::move(filled));
        },
        [guard, current, field, typedStreet, main = suggestion.main] {
            if (!current()) return;
            RecordEditForm restored = guard->form_;
            CustomerAddressFields* target = guard->addressField(restored, field);
            // The typed street comes back only if nobody edited it meanwhile. With "12 Ma" typed
            // and "12 Main St" picked, a failed lookup restores "12 Ma"; if the street now reads
            // "12 Main St B", it stays.
            if (target->address != main) return;
            target->address = typedStreet;
            guard->setForm(std::move(restored));
        });
}

void RecordEditModel::setAddressField(const QString& field, const QString& key, const QString& text)
{
    const std::string name = field.toStdString();
    RecordEditForm next = form_;
    CustomerAddressFields* address = addressField(next, name);
    const std::string line = key.toStdString();
    if (!address || std::ranges::find(CustomerAddressFields::keys(), line) == CustomerAddressFields::keys().end())
        return;
    // A second line typed by hand is no longer one that a fill cleared. The typed mark stays until
    // resetAddresses(), even if the line is emptied again.
    if (line == "street2") {
        unitCleared_.erase(name);
        line2Typed_.insert(name);
    }
    address->set(line, text.toStdString());
    setForm(std::move(next));
}

void RecordEditModel::typeStreet(const QString& field, const QString& text)
{
    streetTyped(text.toStdString(), field.toStdString());
}

void RecordEditModel::pickSuggestion(const QString& field, int row)
{
    const std::string name = field.toStdString();
    const auto suggestion = addresses_->suggestionAt(row);
    // The list serves one address at a time, so a row is taken only if the list still belongs to
    // the address that was clicked.
    if (suggestion && addresses_->field() == name) pickAddress(*suggestion, name);
}

}  // namespace tarnel
