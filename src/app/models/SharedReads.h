#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/catalog/ZohoRegion.h"
#include "core/catalogedit/PackageView.h"
#include "core/common/Decimal.h"
#include "core/customers/CustomerEditFields.h"
#include "core/documents/RecordSalesperson.h"
#include "core/planwright/SalesRep.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/records/RecordView.h"
#include "core/records/SalesReturnEditView.h"
#include "core/storage/QuotePictureRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// What the owned models read of the application's shared state whenever they need it, beside the
// `ModelContext` they are configured with: these values change without a new configuration (a
// sync, a detail read, a changed preference), so a model asks for them rather than keeping a copy.
// The application model gives it to each model's constructor.
class SharedReads {
public:
    virtual ~SharedReads() = default;

    virtual bool isDemo() const = 0;
    // The synced catalog, each item in its latest detail read where one was made.
    virtual std::vector<InventoryItem> catalog() const = 0;
    // The organization chosen in the preferences (also while demo mode shows its own) and its region.
    virtual std::optional<Organization> chosenOrganization() const = 0;
    virtual ZohoRegion region() const = 0;
    // The currency of the organization shown: demo mode's own in demo mode.
    virtual std::optional<std::string> currency() const = 0;
    virtual std::optional<SalesRep> salesRep() const = 0;
    virtual QuoteCompany quoteCompany() const = 0;

    // The demo records the customer and document modes show, as their editors open them.
    virtual std::optional<EditableCustomer> demoCustomer(const std::string& id) const = 0;
    virtual std::optional<RecordView> demoRecord(PlanwrightRecordKind kind, const std::string& id) const = 0;
    // What the demo's book will lay as the balance of `record` once saved with `total`, where it
    // reckons it (an invoice a claimed sale touches); none where the record's own amounts tell.
    virtual std::optional<Decimal> demoBalance(const RecordView& record, const Decimal& total) const = 0;
    virtual std::vector<RecordSalesperson> demoSalespeople() const = 0;
    virtual std::optional<SalesReturnEditView> demoSalesReturn(const std::string& id) const = 0;
    virtual std::optional<PackageView> demoPackage(const std::string& /*id*/) const { return std::nullopt; }

protected:
    SharedReads() = default;
    SharedReads(const SharedReads&) = default;
    SharedReads& operator=(const SharedReads&) = default;
};

}  // namespace tarnel
