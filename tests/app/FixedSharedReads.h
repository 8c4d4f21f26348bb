/*
 * Stands in for the application behind the SharedReads interface, so a model under test can run
 * without it. The overrides keep no state of their own: plain ones hand back a field as it is at
 * that moment, and lookups by id pass their arguments to a std::function field. A test may
 * therefore change a field between two reads and the model sees the new value at its next read.
 * Left alone, the fields describe no demo, an empty catalog and no organization.
 */
#pragma once

#include "app/models/SharedReads.h"

#include <functional>

namespace tarnel::testing {

// The application's shared state as a test sets it: plain values a model reads when it needs them.
struct FixedSharedReads final : SharedReads {
    bool demo = false;
    std::vector<InventoryItem> items;
    std::optional<Organization> organization;
    ZohoRegion zohoRegion = ZohoRegion::us;
    std::optional<std::string> shownCurrency;
    std::optional<SalesRep> rep;
    QuoteCompany company = QuoteCompany::brimmoral();
    // The lookups start out as functions that find nothing, because calling an empty std::function
    // throws. A test replaces one to answer for its ids, and must not set it to nullptr.
    std::function<std::optional<EditableCustomer>(const std::string&)> customers = [](const std::string&) {
        return std::optional<EditableCustomer>();
    };
    std::function<std::optional<RecordView>(PlanwrightRecordKind, const std::string&)> records =
        [](PlanwrightRecordKind, const std::string&) { return std::optional<RecordView>(); };
    std::vector<RecordSalesperson> salespeople;
    std::function<std::optional<SalesReturnEditView>(const std::string&)> salesReturns = [](const std::string&) {
        return std::optional<SalesReturnEditView>();
    };
    std::function<std::optional<PackageView>(const std::string&)> packages = [](const std::string&) {
        return std::optional<PackageView>();
    };

    // Chooses the organization `id` in the US region, with prices to two places.
    static FixedSharedReads chosen(const std::string& id)
    {
        // The region is not set here: it stays at the field's default, us. For id "7" the
        // organization is named "Organization 7", with USD and 2 as its last two values.
        FixedSharedReads shared;
        shared.organization = Organization{id, "Organization " + id, "USD", 2};
        return shared;
    }

    bool isDemo() const override { return demo; }
    std::vector<InventoryItem> catalog() const override { return items; }
    std::optional<Organization> chosenOrganization() const override { return organization; }
    ZohoRegion region() const override { return zohoRegion; }
    std::optional<std::string> currency() const override { return shownCurrency; }
    std::optional<SalesRep> salesRep() const override { return rep; }
    QuoteCompany quoteCompany() const override { return company; }
    std::optional<EditableCustomer> demoCustomer(const std::string& id) const override { return customers(id); }
    std::optional<RecordView> demoRecord(PlanwrightRecordKind kind, const std::string& id) const override
    {
        return records(kind, id);
    }
    // A record of the demo's own: its amounts tell its balance.
    std::optional<Decimal> demoBalance(const RecordView&, const Decimal&) const override { return std::nullopt; }
    std::vector<RecordSalesperson> demoSalespeople() const override { return salespeople; }
    std::optional<SalesReturnEditView> demoSalesReturn(const std::string& id) const override
    {
        return salesReturns(id);
    }
    std::optional<PackageView> demoPackage(const std::string& id) const override { return packages(id); }
};

}  // namespace tarnel::testing
