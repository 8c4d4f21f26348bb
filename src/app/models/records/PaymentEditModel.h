#pragma once

#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/models/records/PaymentChoiceRows.h"
#include "app/models/records/PaymentEditRows.h"
#include "app/models/records/PaymentEditSources.h"
#include "app/models/session/PaymentEditService.h"
#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/documents/DocumentRecord.h"
#include "core/records/PaymentEditForm.h"
#include "core/records/PaymentEditInput.h"
#include "core/records/PaymentEditView.h"
#include "core/records/PaymentInvoiceChoice.h"
#include "core/records/RecordAmountConfirmation.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class Clock;
class Directory;

// The payment editor: one recorded Books customer payment read through the Planwright, its date,
// mode, reference, notes and invoice applications edited, changed amounts confirmed, and saved
// once. A save whose outcome is unknown is never sent again: the payment must be read anew. In
// demo mode the same steps run on demo data and nothing is sent.
class PaymentEditModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model owns the payment editor.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool needsReopen READ needsReopen NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool hasOriginal READ hasOriginal NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool hasConfirmation READ hasConfirmation NOTIFY changed)
    Q_PROPERTY(QString number READ numberText NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString blocker READ blocker NOTIFY changed)
    Q_PROPERTY(QString result READ result NOTIFY changed)
    Q_PROPERTY(QString firstProblem READ firstProblem NOTIFY changed)
    Q_PROPERTY(QString choicesNote READ choicesNoteText NOTIFY changed)
public:
    using Service = PaymentEditService;
    using Sources = PaymentEditSources;
    using InvoicesState = PaymentEditSources::InvoicesState;

    static constexpr std::string_view demoSaved = "Saved in the demo only. Nothing was sent to Zoho Books.";

    // Without a service, editing live payments is refused as unavailable. `sources` outlives the
    // editor.
    PaymentEditModel(std::optional<Service> service, Sources& sources, const Clock& clock, QObject* parent = nullptr);

    // A received payment, with an invoice to add once it is read; nothing for other kinds.
    void open(const DocumentRecord& payment, const std::optional<DocumentRecord>& adding = std::nullopt);
    Q_INVOKABLE void reopen();
    Q_INVOKABLE void close();
    void reset() override { close(); }
    // It reads demo mode when a payment opens.
    void configure(const ModelContext&) override {}
    void useDemo(const ModelContext&) override {}
    // Follows the invoice directory so that the choices refresh while the editor is open.
    void watchInvoices(Directory& invoices);

    // Editing.
    void setForm(PaymentEditForm form);
    // A text of the form by key: date, reference, notes, mode.
    Q_INVOKABLE void setField(const QString& key, const QString& text);
    Q_INVOKABLE void setApplied(const QString& invoiceID, const QString& text);
    void addInvoice(const PaymentInvoiceChoice& choice);
    Q_INVOKABLE void removeInvoice(const QString& invoiceID);

    // Saving.
    Q_INVOKABLE void save();
    Q_INVOKABLE void confirmSave();
    Q_INVOKABLE void cancelConfirmation();

    // What each invoice's applied amount changes by from `before` to `after`; no zero entries.
    static std::map<std::string, Decimal> deltas(const PaymentEditView& before, const PaymentEditView& after);

    const std::optional<std::string>& paymentID() const { return paymentID_; }
    const std::string& number() const { return number_; }
    const PaymentEditForm& form() const { return form_; }
    const std::optional<PaymentEditView>& original() const { return original_; }
    const std::optional<RecordAmountConfirmation>& confirmation() const { return confirmation_; }
    const std::optional<std::string>& messageText() const { return message_; }
    const std::optional<std::string>& blockerText() const { return blocker_; }
    const std::optional<std::string>& resultText() const { return result_; }
    std::vector<PaymentInvoiceChoice> choices() const { return offeredNow(); }
    std::optional<std::string> choicesNote() const;

    bool isOpen() const { return paymentID_.has_value(); }
    bool isLoading() const { return isLoading_; }
    bool isSaving() const { return isSaving_; }
    bool needsReopen() const { return needsReopen_; }
    bool isDemo() const { return isDemo_; }
    bool hasOriginal() const { return original_.has_value(); }
    bool editable() const { return original_ && original_->editable; }
    bool hasChanges() const;
    std::vector<std::string> problems() const { return checked(); }
    bool canSave() const;
    bool hasConfirmation() const { return confirmation_.has_value(); }
    QString numberText() const { return QString::fromStdString(number_); }
    QString message() const { return QString::fromStdString(message_.value_or("")); }
    QString blocker() const { return QString::fromStdString(blocker_.value_or("")); }
    QString result() const { return QString::fromStdString(result_.value_or("")); }
    QString firstProblem() const;
    QString choicesNoteText() const { return QString::fromStdString(choicesNote().value_or("")); }
    Generation generation() const { return generation_; }

Q_SIGNALS:
    void changed();
    // A save Zoho confirmed (or a demo save); it also comes after the editor was closed or reopened.
    void saved(const tarnel::PaymentEditView& view);
    // How much more (or less) a save applies to each invoice, with the moment the save began.
    void applied(const std::map<std::string, tarnel::Decimal>& changes, tarnel::Date since);
    // A save whose outcome is unknown, with every invoice it may have touched.
    void uncertain(const std::string& paymentID, const std::vector<std::string>& invoiceIDs);
private:
    friend class PaymentChoiceRows;

    void load();
    // Drops what was worked out from the loaded payment, the form or the invoice directory.
    void forgetView();
    void forgetChoices();
    // The form observer's part once the form changed: the texts and the confirmation it ends.
    void formChanged();
    const std::vector<PaymentInvoiceChoice>& offeredNow() const;
    const std::vector<std::string>& checked() const;
    const PaymentEditForm::Reading& reading() const;
    void show(const PaymentEditView& view);
    void send(PaymentEditInput input);
    std::string savedAmounts(const PaymentEditView& view) const;
    QCoro::Task<> read(Service service, std::string id);
    struct Sent {
        std::string paymentID;
        PaymentEditView original;
        PaymentEditInput input;
        Date since;
    };
    QCoro::Task<> runSave(Service service, Sent sent);

    std::optional<Service> service_;
    Sources& sources_;
    const Clock& clock_;
    Generation generation_ = Generation::fresh();

    std::optional<std::string> paymentID_;
    std::string number_;
    PaymentEditForm form_;
    std::optional<PaymentEditView> original_;
    bool isLoading_ = false;
    bool isSaving_ = false;
    std::optional<std::string> message_;
    bool needsReopen_ = false;
    std::optional<std::string> blocker_;
    std::optional<std::string> result_;
    bool isDemo_ = false;
    std::optional<RecordAmountConfirmation> confirmation_;
    std::optional<PaymentEditInput> pendingInput_;
    std::optional<PaymentInvoiceChoice> pendingAdd_;
    // The last read is stopped by the next; saves are kept to their end, closing included, so that
    // the Documents pane learns of every write.
    std::optional<ModelTask> readTask_;
    ModelTasks saves_;
    QMetaObject::Connection invoicesWatch_[2];

    // What the sheet reads after every change, worked out once per change of what it rests on:
    // the invoices that may be added (from the payment, its added invoices and the directory),
    // the application rows and checks (from the payment and the form).
    mutable std::optional<std::vector<PaymentInvoiceChoice>> offered_;
    mutable std::optional<std::vector<PaymentInvoiceChoice>> choices_;
    mutable std::optional<QList<PaymentApplicationRow>> applicationRows_;
    mutable std::optional<PaymentEditForm::Reading> reading_;
    mutable std::optional<std::optional<PaymentEditInput>> storedInput_;
    // The choices as the sheet lists them; they reset apart from `changed`, so that a key typed in an
    // amount does not make the sheet list them anew.
    PaymentChoiceRows* choiceRows_ = new PaymentChoiceRows(*this, this);

    // ---- What the payment edit sheet reads (PaymentEditModelSheet.cpp).
    Q_PROPERTY(QString date READ dateText NOTIFY changed)
    Q_PROPERTY(QString reference READ referenceText NOTIFY changed)
    Q_PROPERTY(QString notes READ notesText NOTIFY changed)
    Q_PROPERTY(QString mode READ modeText NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString unusedText READ unusedText NOTIFY changed)
    Q_PROPERTY(QString lockText READ lockText NOTIFY changed)
    Q_PROPERTY(QList<tarnel::PaymentApplicationRow> applicationRows READ applicationRows NOTIFY changed)
    Q_PROPERTY(tarnel::PaymentChoiceRows* choiceRows READ choiceRows CONSTANT)
    Q_PROPERTY(QVariantMap amountConfirmation READ amountConfirmationValue NOTIFY changed)

public:
    QString dateText() const { return QString::fromStdString(form_.date); }
    QString referenceText() const { return QString::fromStdString(form_.reference); }
    QString notesText() const { return QString::fromStdString(form_.notes); }
    QString modeText() const { return QString::fromStdString(form_.mode); }
    // The payment's number and customer, whichever are known, apart by a middle dot.
    QString subtitle() const;
    // "Amount $X" and "Unused $Y" of the payment as read; empty while nothing is read, or for a
    // payment whose unused amount is not given.
    QString amountText() const;
    QString unusedText() const;
    // Why the loaded payment can't be changed; empty when it can.
    QString lockText() const;
    QList<PaymentApplicationRow> applicationRows() const;
    PaymentChoiceRows* choiceRows() const { return choiceRows_; }
    // Adds the invoice of that row of `choiceRows`.
    Q_INVOKABLE void addChoice(int row);
    QVariantMap amountConfirmationValue() const;
};

}  // namespace tarnel
