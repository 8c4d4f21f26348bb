// The panel's operations on the selected customer of the Customers mode.
#include "app/models/app/AppModel.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/records/SalesReturnEditModel.h"

#include "core/catalog/ZohoRegion.h"
#include "core/documents/SearchModeTexts.h"

namespace tarnel {

void AppModel::editSelected() { active().editSelected(*this); }

bool AppModel::isEditing() const
{
    return customerEdit_->isOpen() || recordEdit_->isOpen() || salesReturnEdit_->isOpen() || paymentEdit_->isOpen();
}

// Only the modes whose editor exists: a key or a hint for the others would do nothing.
bool AppModel::edits(SearchMode mode)
{
    if (mode == SearchMode::customers) return true;
    const auto kind = documentKind(mode);
    return kind && (recordEditorOpens(*kind) || *kind == DocumentKind::paymentsReceived);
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
    if (isEditing() || !recordEditorOpens(record.kind)) return;
    if (record.kind == DocumentKind::salesReturns)
        salesReturnEdit_->open(record);
    else
        recordEdit_->open(record);
}

void AppModel::copyCustomer()
{
    if (const auto& customer = customers_->selected()) copy(customer->copySummary(), "Customer details");
}

void AppModel::copyText(const QString& text, const QString& label) { copy(text.toStdString(), label.toStdString()); }

void AppModel::useCustomer(const Customer& customer) { quote_->selectCustomer(customer); }

}  // namespace tarnel
