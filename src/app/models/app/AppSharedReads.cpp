/*
 * Answers the questions of the owned models by reading the application model at the moment of the
 * call. Nothing is kept here, so an answer follows a change of the preferences, the demo mode or
 * the catalog. Plain reads are passed straight on, while those for demo records first find the
 * list or desk that holds the record.
 */
#include "app/models/app/AppSharedReads.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/customers/CustomerEditModel.h"
#include "core/documents/DocumentKind.h"
#include "core/records/PlanwrightRecordKind.h"

namespace tarnel {

bool AppSharedReads::isDemo() const { return app_.isDemo(); }

// The caller gets a list of its own, which stays whole when a sync replaces the catalog.
std::vector<InventoryItem> AppSharedReads::catalog() const { return app_.listCatalog(); }

std::optional<Organization> AppSharedReads::chosenOrganization() const { return app_.preferences().organization; }

ZohoRegion AppSharedReads::region() const { return app_.preferences().region; }

std::optional<std::string> AppSharedReads::currency() const { return app_.currency(); }

std::optional<SalesRep> AppSharedReads::salesRep() const { return app_.salesRep(); }

QuoteCompany AppSharedReads::quoteCompany() const { return app_.preferences().quoteCompany(); }

std::optional<EditableCustomer> AppSharedReads::demoCustomer(const std::string& id) const
{
    return app_.customers().demoEditable(id);
}

std::optional<RecordView> AppSharedReads::demoRecord(PlanwrightRecordKind kind, const std::string& id) const
{
    // Demo records are held by the document lists, so the record's kind is turned into a list's
    // kind first.
    return app_.documents(RecordKind::documentKind(kind)).demoEditable(id);
}

std::optional<Decimal> AppSharedReads::demoBalance(const RecordView& record, const Decimal& total) const
{
    // Only an invoice has a balance here. Other kinds give none, which is not the same as a
    // balance of zero.
    if (record.kind != PlanwrightRecordKind::invoice) return std::nullopt;
    return app_.sales().demoBalanceOnceSaved(record.id, total);
}

std::optional<SalesReturnEditView> AppSharedReads::demoSalesReturn(const std::string& id) const
{
    return app_.documents(DocumentKind::salesReturns).demoSalesReturn(id);
}

std::optional<PackageView> AppSharedReads::demoPackage(const std::string& id) const
{
    return app_.documents(DocumentKind::packages).demoPackage(id);
}

std::vector<RecordSalesperson> AppSharedReads::demoSalespeople() const
{
    std::vector<RecordSalesperson> named;
    // A person named on both a quote and an invoice is gathered from each list, so doubles are
    // removed once, after all three are joined.
    for (const DocumentKind kind : {DocumentKind::quotes, DocumentKind::salesOrders, DocumentKind::invoices}) {
        const std::vector<RecordSalesperson> people = app_.documents(kind).salespeopleNamed();
        named.insert(named.end(), people.begin(), people.end());
    }
    return RecordSalesperson::distinct(std::move(named));
}

}  // namespace tarnel
