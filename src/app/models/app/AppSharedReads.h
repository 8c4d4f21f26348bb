/*
 * Lets the models owned by the application model read its state through the SharedReads interface,
 * without depending on AppModel itself. Each call goes through one held reference when it is made,
 * so no answer here can grow old.
 */
#pragma once

#include "app/models/SharedReads.h"

namespace tarnel {

class AppModel;

// The application model's shared state as its owned models read it.
class AppSharedReads final : public SharedReads {
public:
    // Explicit, so that an AppModel is not turned into its reads unnoticed.
    explicit AppSharedReads(AppModel& app) : app_(app) {}

    bool isDemo() const override;
    std::vector<InventoryItem> catalog() const override;
    std::optional<Organization> chosenOrganization() const override;
    ZohoRegion region() const override;
    std::optional<std::string> currency() const override;
    std::optional<SalesRep> salesRep() const override;
    QuoteCompany quoteCompany() const override;
    std::optional<EditableCustomer> demoCustomer(const std::string& id) const override;
    std::optional<RecordView> demoRecord(PlanwrightRecordKind kind, const std::string& id) const override;
    std::optional<Decimal> demoBalance(const RecordView& record, const Decimal& total) const override;
    std::optional<SalesReturnEditView> demoSalesReturn(const std::string& id) const override;
    std::optional<PackageView> demoPackage(const std::string& id) const override;
    std::vector<RecordSalesperson> demoSalespeople() const override;

private:
    // Held but not owned: the application model must outlive this object.
    AppModel& app_;
};

}  // namespace tarnel
