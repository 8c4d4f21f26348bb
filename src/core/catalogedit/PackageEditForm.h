#pragma once

#include "core/catalogedit/PackageInput.h"

#include <string>
#include <vector>

namespace tarnel {

struct PackageView;

// The package editor's six text fields, sent against the loaded package.
struct PackageEditForm {
    std::string date;
    std::string notes;
    std::string shipmentDate;
    std::string carrier;
    std::string trackingNumber;
    std::string shipmentNotes;

    PackageEditForm() = default;
    explicit PackageEditForm(const PackageView& view);

    // Frozen details go as the view has them, and a package without a shipment sends none,
    // whatever the form holds; an untouched field sends the server's own text.
    PackageInput input(const PackageView& view) const;
    bool hasChanges(const PackageView& view) const;
    std::vector<std::string> problems(const PackageView& view) const;

    friend bool operator==(const PackageEditForm&, const PackageEditForm&) = default;
};

}  // namespace tarnel
