// The panel's operations on the selected customer of the Customers mode.
#include "app/models/app/AppModel.h"
#include "app/models/catalogedit/ItemEditModel.h"
#include "app/models/catalogedit/PackageEditModel.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/records/SalesReturnEditModel.h"

#include "core/catalog/ZohoRegion.h"
#include "core/documents/SearchModeTexts.h"

namespace tarnel {

void AppModel::editSelected()
{
    if (searchMode_ == SearchMode::items) {
        editSelectedItem();
        return;
    }
    active().editSelected(*this);
}

bool AppModel::isEditing() const
{
    return customerEdit_->isOpen() || recordEdit_->isOpen() || salesReturnEdit_->isOpen() || paymentEdit_->isOpen() ||
           itemEdit_->isOpen() || packageEdit_->isOpen();
}

// Only the modes whose editor exists: a key or a hint for the others would do nothing.
bool AppModel::edits(SearchMode mode)
{
    if (mode == SearchMode::customers || mode == SearchMode::items) return true;
    const auto kind = documentKind(mode);
    return kind && (recordEditorOpens(*kind) || *kind == DocumentKind::paymentsReceived ||
                    *kind == DocumentKind::packages);
}

void AppModel::editSelectedCustomer() { editSelected(); }

void AppModel::editCustomer(const Customer& customer)
{
    if (quote_->isPresented() || customerEdit_->isOpen()) return;
    customerEdit_->open(customer);
}

void AppModel::editRecord(const DocumentRecord& record)
{
    if (record.kind == DocumentKind::paymentsReceived) {
        editPayment(record);
        return;
    }
    if (isEditing()) return;
    if (record.kind == DocumentKind::packages) {
        packageEdit_->open(record);
        return;
    }
    if (!recordEditorOpens(record.kind)) return;
    if (record.kind == DocumentKind::salesReturns)
        salesReturnEdit_->open(record);
    else
        recordEdit_->open(record);
}

void AppModel::useCustomer(const Customer& customer) { quote_->selectCustomer(customer); }

}  // namespace tarnel
