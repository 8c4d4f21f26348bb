// The panel's operations on the selected customer of the Customers mode.
#include "app/models/app/AppModel.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/records/RecordEditModel.h"

#include "core/catalog/ZohoRegion.h"
#include "core/documents/SearchModeTexts.h"

namespace tarnel {

void AppModel::editSelected()
{
    if (searchMode_ == SearchMode::customers)
        editSelectedCustomer();
    else
        editSelectedRecord();
}

bool AppModel::isEditing() const { return customerEdit_->isOpen() || recordEdit_->isOpen(); }

// Only the modes whose editor exists: a key or a hint for the others would do nothing.
bool AppModel::edits(SearchMode mode)
{
    if (mode == SearchMode::customers) return true;
    const auto kind = documentKind(mode);
    return kind && recordEditorOpens(*kind);
}

void AppModel::editSelectedCustomer()
{
    if (searchMode_ != SearchMode::customers || quote_->isPresented() || customerEdit_->isOpen()) return;
    if (const auto& customer = customers_->selected()) customerEdit_->open(*customer);
}

void AppModel::copyCustomer()
{
    if (const auto& customer = customers_->selected()) copy(customer->copySummary(), "Customer details");
}

void AppModel::copyText(const QString& text, const QString& label) { copy(text.toStdString(), label.toStdString()); }

bool AppModel::customersAddToQuote()
{
    if (searchMode_ != SearchMode::customers) return false;
    // The quote decides whether the customer may be used, so the button and the key agree.
    if (const auto& customer = customers_->selected()) quote_->selectCustomer(*customer);
    return true;
}

bool AppModel::customersOpenInZoho()
{
    if (searchMode_ != SearchMode::customers) return false;
    const auto& customer = customers_->selected();
    if (isDemo_ || !customer || !preferences_.organization) return true;
    if (const auto address = customerURL(preferences_.region, preferences_.organization->id, customer->id))
        settings_.openURL(*address);
    return true;
}

}  // namespace tarnel
