// Packages saved in the package editor, laid over their directory records.
#include "app/models/documents/DocumentModel.h"

#include "core/catalogedit/PackageView.h"

#include <algorithm>

namespace tarnel {

namespace {

// Copies a saved package over its directory record and its held detail, and rebuilds packages for
// the demo. An edit is noted first, under its id, then patched into whichever copies exist, after
// which the selection and index are refreshed.
void patchPackage(DocumentRecord& record, const PackageView& view)
{
    record.date = view.date;
    record.notes = view.notes;
    // An empty status in the view keeps the record's own, and a view without a shipment leaves the
    // shipment fields alone.
    if (!view.status.empty()) record.status = view.status;
    if (!view.shipment) return;
    record.shipmentDate = view.shipment->date;
    // The field a package view reads first when it rebuilds the shipment from the record.
    record.deliveryMethod = view.shipment->carrier;
    record.trackingNumber = view.shipment->trackingNumber;
}

}  // namespace

std::optional<PackageView> DocumentModel::demoPackage(const std::string& id) const
{
    if (!isDemo() || kind_ != DocumentKind::packages) return std::nullopt;
    // The saved edit comes first, so it is found even when the directory does not list the
    // package.
    if (const auto edited = demoPackageEdits_.find(id); edited != demoPackageEdits_.end()) return edited->second;
    const DocumentRecord* record = directoryRecord(id);
    if (!record) return std::nullopt;
    return PackageView::fromDocument(preferred(*record));
}

void DocumentModel::applyPackageEdit(const PackageView& view)
{
    if (kind_ != DocumentKind::packages) return;
    if (isDemo())
        demoPackageEdits_.insert_or_assign(view.id, view);
    else
        savedEdits_.insert_or_assign(view.id, clock_.now());
    sync_.cancelDetail();
    const auto entry = std::find_if(records_.begin(), records_.end(),
                                    [&view](const DocumentRecord& record) { return record.id == view.id; });
    // The edit is already noted above, so an unlisted package loses nothing here.
    if (entry == records_.end()) {
        Q_EMIT stateChanged();
        return;
    }
    patchPackage(*entry, view);
    // The detail is patched too, or preferred could bring back the older values.
    if (const auto detail = details_.find(view.id); detail != details_.end()) patchPackage(detail->second, view);
    if (selectedID_ == view.id) {
        selected_ = preferred(*entry);
        Q_EMIT selectionChanged();
    }
    rebuildIndex();
    if (!isDemo()) sync_.saveSnapshot(records_);
}

}  // namespace tarnel
