// The panel's operations on the selected customer of the Customers mode.
#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"

#include "core/catalog/ZohoRegion.h"
#include "core/documents/SearchModeTexts.h"

namespace tarnel {

void AppModel::editCustomer(const Customer& customer) { editing_->editCustomer(customer); }

void AppModel::editRecord(const DocumentRecord& record) { editing_->editRecord(record); }

void AppModel::copyCustomer()
{
    if (const auto& customer = customers_->selected()) copy(customer->copySummary(), "Customer details");
}

void AppModel::copyText(const QString& text, const QString& label) { copy(text.toStdString(), label.toStdString()); }

void AppModel::useCustomer(const Customer& customer) { quote_->selectCustomer(customer); }

}  // namespace tarnel
