/*
 * Holds the package editor's texts and turns them into a PackageInput against the loaded
 * PackageView. input() decides what may differ from the view; the change check and the problems
 * both work on its result, so they judge what would be sent and not what was typed. Pass the view
 * the form was filled from.
 */
#include "core/catalogedit/PackageEditForm.h"

#include "core/catalogedit/PackageView.h"
#include "core/common/Text.h"

namespace tarnel {

namespace {

// The view's text exactly when the typed one only differs by surrounding spaces.
std::string picked(std::string_view typed, const std::string& loaded)
{
    std::string trimmed = text::trimmed(typed);
    return trimmed == text::trimmed(loaded) ? loaded : trimmed;
}

// The save that would change nothing: the base input() builds on and the measure for hasChanges().
PackageInput ownInput(const PackageView& view)
{
    PackageInput input{view.date, view.notes, std::nullopt};
    if (view.shipment)
        input.shipment = PackageShipmentInput{view.shipment->date, view.shipment->carrier,
                                              view.shipment->trackingNumber, view.shipment->notes};
    return input;
}

}  // namespace

PackageEditForm::PackageEditForm(const PackageView& view) : date(view.date), notes(view.notes)
{
    // Without a shipment its four fields stay empty, and input() doesn't read them.
    if (!view.shipment) return;
    shipmentDate = view.shipment->date;
    carrier = view.shipment->carrier;
    trackingNumber = view.shipment->trackingNumber;
    shipmentNotes = view.shipment->notes;
}

PackageInput PackageEditForm::input(const PackageView& view) const
{
    // Starting from the view's own values keeps frozen details in place when the next step is
    // skipped.
    PackageInput input = ownInput(view);
    if (view.detailsEditable) {
        input.date = picked(date, view.date);
        input.notes = picked(notes, view.notes);
    }
    // The shipment is taken from the form even when the details are frozen; detailsEditable covers
    // only the package's date and notes.
    if (view.shipment)
        input.shipment = PackageShipmentInput{picked(shipmentDate, view.shipment->date),
                                              picked(carrier, view.shipment->carrier),
                                              picked(trackingNumber, view.shipment->trackingNumber),
                                              picked(shipmentNotes, view.shipment->notes)};
    return input;
}

// Typing that input() discards is no change: an edited date with frozen details, or notes with
// just a space added at the end, gives false.
bool PackageEditForm::hasChanges(const PackageView& view) const { return input(view) != ownInput(view); }

std::vector<std::string> PackageEditForm::problems(const PackageView& view) const { return input(view).problems(); }

}  // namespace tarnel
