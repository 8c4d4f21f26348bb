#pragma once

#include "core/documents/DocumentKind.h"
#include "core/documents/DocumentRecord.h"
#include "core/documents/SearchMode.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace tarnel {

class AppModel;
class CustomerEditModel;
class DomainModel;
class ItemEditModel;
class PackageEditModel;
class PaymentEditModel;
class PaymentEditSources;
class QuoteDealModel;
class RecordEditModel;
class SalesReturnEditModel;
struct Customer;
struct ItemView;
struct RecordView;

// The editor sheets over the panel: the customer, record (with its quote's CRM deal), sales return,
// payment, item and package editors, the edit actions on the selection that open them, and what
// their saves change in the directories and the catalog of the application model.
class PanelEditing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editors are the application model's.")
    Q_PROPERTY(tarnel::CustomerEditModel* customerEdit MEMBER customerEdit_ CONSTANT)
    Q_PROPERTY(tarnel::RecordEditModel* recordEdit MEMBER recordEdit_ CONSTANT)
    Q_PROPERTY(tarnel::SalesReturnEditModel* salesReturnEdit MEMBER salesReturnEdit_ CONSTANT)
    Q_PROPERTY(tarnel::PaymentEditModel* paymentEdit MEMBER paymentEdit_ CONSTANT)
    Q_PROPERTY(tarnel::ItemEditModel* itemEdit MEMBER itemEdit_ CONSTANT)
    Q_PROPERTY(tarnel::PackageEditModel* packageEdit MEMBER packageEdit_ CONSTANT)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY isEditingChanged)
    Q_MOC_INCLUDE("app/models/customers/CustomerEditModel.h")
    Q_MOC_INCLUDE("app/models/records/RecordEditModel.h")
    Q_MOC_INCLUDE("app/models/records/SalesReturnEditModel.h")
    Q_MOC_INCLUDE("app/models/records/PaymentEditModel.h")
    Q_MOC_INCLUDE("app/models/catalogedit/ItemEditModel.h")
    Q_MOC_INCLUDE("app/models/catalogedit/PackageEditModel.h")

public:
    // The editors read and save through the application model's session; demo customers and
    // records stay with it.
    explicit PanelEditing(AppModel& app);
    ~PanelEditing() override;

    // What the saves report reaches the directories: made once they exist.
    void wire();
    // The editors, in the order they are configured and reset.
    std::vector<DomainModel*> models() const;

    CustomerEditModel& customerEdit() const { return *customerEdit_; }
    RecordEditModel& recordEdit() const { return *recordEdit_; }
    SalesReturnEditModel& salesReturnEdit() const { return *salesReturnEdit_; }
    QuoteDealModel& quoteDeal() const;
    PaymentEditModel& paymentEdit() const { return *paymentEdit_; }
    ItemEditModel& itemEdit() const { return *itemEdit_; }
    PackageEditModel& packageEdit() const { return *packageEdit_; }

    // True while an editor sheet is open over the panel. The panel's keys, search links and the
    // hide on focus loss wait until it closes.
    bool isEditing() const;
    // Whether the selection of that mode can be edited: the modes whose editor exists.
    static bool edits(SearchMode mode);
    // Whether an editor opens documents of that kind: the record editor quotes, sales orders,
    // invoices, retainer invoices and credit notes; the sales return editor sales returns.
    static bool recordEditorOpens(DocumentKind kind);
    // The help of the document pane's "Edit…" button for a kind by its raw value; empty for the
    // kinds neither the record editor nor the payment editor opens, which show no button.
    Q_INVOKABLE QString recordEditHelp(const QString& kind) const;

    // The edit command on the current mode's selection.
    Q_INVOKABLE void editSelected();
    // Opens the customer editor on the selected customer, unless the composer shows or the editor
    // is already open.
    Q_INVOKABLE void editSelectedCustomer();
    // Opens the selected Books record in the record editor, unless an editor is open.
    Q_INVOKABLE void editSelectedRecord();
    // Opens the selected catalog item in the item editor; nothing outside the items mode, while the
    // composer shows or while an editor is open.
    Q_INVOKABLE void editSelectedItem();
    // Opens the selected package in the package editor; nothing while an editor is open.
    Q_INVOKABLE void editSelectedPackage();
    // What the directories' edit actions open.
    void editCustomer(const Customer& customer);
    void editRecord(const DocumentRecord& record);
    // Opens a received payment in the payment editor, with an invoice to add once it is read;
    // nothing while an editor is open or for another kind.
    void editPayment(const DocumentRecord& payment, const std::optional<DocumentRecord>& adding = std::nullopt);

    // What the record editor reports: a save Zoho confirmed, shown with the kind's toast, and a
    // save whose record read back lacks some of the changes, which is shown and read again until
    // Zoho shows it.
    void recordSaved(const RecordView& view);
    void recordSavedUnconfirmed(const RecordView& view);
    // A saved item laid over the catalog, its index, its details and its snapshot; kept for the
    // catalog sync that runs meanwhile.
    void applyItemEdit(const ItemView& saved);
    // Returns once the snapshot file holds every item edit applied so far: for a reader of the file.
    void finishCatalogSnapshot();

Q_SIGNALS:
    void isEditingChanged();

private:
    void makeRecordEditor();
    void makePaymentEditor();
    void makeCatalogEditors();
    void wireRecords();
    void wirePayments();
    void wireCatalogEdits();

    AppModel& app_;
    // What the payment editor reads of the directories; it outlives the editor.
    std::unique_ptr<PaymentEditSources> paymentSources_;
    CustomerEditModel* customerEdit_ = nullptr;
    RecordEditModel* recordEdit_ = nullptr;
    SalesReturnEditModel* salesReturnEdit_ = nullptr;
    PaymentEditModel* paymentEdit_ = nullptr;
    ItemEditModel* itemEdit_ = nullptr;
    PackageEditModel* packageEdit_ = nullptr;
};

}  // namespace tarnel
