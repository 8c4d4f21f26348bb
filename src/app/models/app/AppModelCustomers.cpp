// The panel's operations on the selected customer of the Customers mode.
#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"

#include "core/catalog/ZohoRegion.h"
#include "core/documents/SearchModeTexts.h"

namespace tarnel {

void AppModel::editCustomer(const Customer& customer) { editing_->editCustomer(customer); }

void AppModel::editRecord(const DocumentRecord& record) { editing_->editRecord(record); }

void AppModel::useCustomer(const Customer& customer) { quote_->selectCustomer(customer); }

}  // namespace tarnel
