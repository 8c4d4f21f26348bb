// The editors' making and closing, whether one is open, and the edit actions that open them.
#include "app/models/app/PanelEditing.h"

#include "app/models/app/AppModel.h"
#include "app/models/catalogedit/ItemEditModel.h"
#include "app/models/catalogedit/PackageEditModel.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/records/SalesReturnEditModel.h"
#include "app/models/session/CustomerEditService.h"
#include "core/documents/SearchModeTexts.h"

namespace tarnel {

PanelEditing::PanelEditing(AppModel& app) : QObject(&app), app_(app)
{
    customerEdit_ = new CustomerEditModel(customerEditService(app.payments()), *app.shared_, app.clock(), this);
    makeRecordEditor();
    makePaymentEditor();
    makeCatalogEditors();
}

// The editors are also children of this object, but QObject's destructor would delete them only
// after the members here, paymentSources_ among them, were gone. Deleting them in the body keeps
// those members alive meanwhile. A deleted child leaves its parent's list, so none is deleted
// twice.
PanelEditing::~PanelEditing()
{
    // The editors read the application model's state: they go first, in this order.
    delete recordEdit_;
    delete salesReturnEdit_;
    delete paymentEdit_;
    delete itemEdit_;
    delete packageEdit_;
    delete customerEdit_;
}

std::vector<DomainModel*> PanelEditing::models() const
{
    return {customerEdit_, recordEdit_, salesReturnEdit_, paymentEdit_, itemEdit_, packageEdit_};
}

void PanelEditing::wire()
{
    // Any change of the editor is passed on as isEditingChanged, even when isEditing() still gives
    // the same answer.
    connect(customerEdit_, &CustomerEditModel::changed, this, &PanelEditing::isEditingChanged);
    connect(customerEdit_, &CustomerEditModel::saved, this, [this](const EditableCustomer& edit) {
        // The quote hears of the edit only when the directory returns an updated customer; the
        // toast is shown either way.
        if (const auto updated = app_.customers().applyEdit(edit)) app_.quote().customerEdited(*updated);
        app_.showToast("Customer saved", ToastKind::confirmation);
    });
    wireRecords();
    wirePayments();
    wireCatalogEdits();
}

void PanelEditing::editSelected()
{
    if (app_.searchMode() == SearchMode::items) {
        editSelectedItem();
        return;
    }
    // The other modes leave the choice to their active model, which receives the application model
    // to reach the editors.
    app_.active().editSelected(app_);
}

bool PanelEditing::isEditing() const
{
    return customerEdit_->isOpen() || recordEdit_->isOpen() || salesReturnEdit_->isOpen() || paymentEdit_->isOpen() ||
           itemEdit_->isOpen() || packageEdit_->isOpen();
}

// Only the modes whose editor exists: a key or a hint for the others would do nothing.
bool PanelEditing::edits(SearchMode mode)
{
    if (mode == SearchMode::customers || mode == SearchMode::items) return true;
    // Payments and packages have editors of their own, so they are named beside the kinds
    // recordEditorOpens() covers. A mode without a document kind answers false before the kind is
    // dereferenced.
    const auto kind = documentKind(mode);
    return kind &&
           (recordEditorOpens(*kind) || *kind == DocumentKind::paymentsReceived || *kind == DocumentKind::packages);
}

void PanelEditing::editSelectedCustomer() { editSelected(); }

void PanelEditing::editCustomer(const Customer& customer)
{
    if (app_.quote().isPresented() || customerEdit_->isOpen()) return;
    customerEdit_->open(customer);
}

void PanelEditing::editRecord(const DocumentRecord& record)
{
    // Payments leave first because editPayment() makes its own isEditing() test. Packages are
    // handled before the recordEditorOpens() test, which would turn them away.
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

}  // namespace tarnel

#include "moc_PanelEditing.cpp"
