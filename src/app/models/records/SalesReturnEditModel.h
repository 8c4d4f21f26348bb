#pragma once

#include "app/models/DomainModel.h"
#include "app/models/EditorSession.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/models/session/SalesReturnEditService.h"
#include "core/records/SalesReturnEditForm.h"
#include "core/records/SalesReturnEditInput.h"
#include "core/records/SalesReturnEditView.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

struct DocumentRecord;
class SharedReads;

// The sales return editor: one sales return read through the Planwright, its number, date, reason,
// returned quantities and receipts edited, a changed value or a replaced receipt confirmed, and
// saved once. A save whose outcome is unknown is never sent again: the return must be read anew.
class SalesReturnEditModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model owns the sales return editor.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool needsReopen READ needsReopen NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool hasConfirmation READ hasConfirmation NOTIFY changed)
    Q_PROPERTY(bool receiptsNeedSignIn READ receiptsNeedSignIn NOTIFY changed)
    Q_PROPERTY(QString number READ numberText NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString blocker READ blocker NOTIFY changed)
    Q_PROPERTY(QString result READ result NOTIFY changed)
    Q_PROPERTY(QString receiptsLocked READ receiptsLockedText NOTIFY changed)
public:
    using Service = SalesReturnEditService;

    static constexpr std::string_view receiptsSignIn =
        "Correcting receipts needs a new sign-in to the Planwright, which asks you to allow Tarnel to delete a "
        "receipt and record it again. Sign in again in Settings → Brimmoral account. The return itself can still "
        "be saved.";

    // Without a service editing is refused as unavailable. `shared` tells demo mode and gives the
    // demo sales returns.
    SalesReturnEditModel(std::optional<Service> service, const SharedReads& shared, QObject* parent = nullptr);

    void open(const DocumentRecord& document);
    Q_INVOKABLE void reopen();
    Q_INVOKABLE void close();
    void reset() override { close(); }
    // It reads demo mode when a sales return opens.
    void configure(const ModelContext&) override {}
    void useDemo(const ModelContext&) override {}

    // The sheet hands in the whole form on each change.
    void setForm(SalesReturnEditForm form);
    Q_INVOKABLE void save();
    Q_INVOKABLE void confirmSave();
    Q_INVOKABLE void cancelConfirmation();

    // " Returned lines come to $… · receipts …." (begins with a space).
    static std::string savedText(const SalesReturnEditView& view);

    const std::optional<std::string>& returnID() const { return returnID_; }
    const std::string& number() const { return number_; }
    const SalesReturnEditForm& form() const { return form_; }
    const std::optional<SalesReturnEditView>& original() const { return session_.original; }
    const std::optional<SalesReturnConfirmation>& confirmation() const { return confirmation_; }
    const std::optional<std::string>& messageText() const { return session_.message; }
    const std::optional<std::string>& blockerText() const { return session_.blocker; }
    const std::optional<std::string>& resultText() const { return session_.result; }

    bool isOpen() const { return returnID_.has_value(); }
    bool isLoading() const { return session_.isLoading; }
    bool isSaving() const { return session_.isSaving; }
    bool needsReopen() const { return session_.needsReopen; }
    bool isDemo() const { return session_.isDemo; }
    bool editable() const { return session_.original && session_.original->editable; }
    bool hasChanges() const { return session_.original && form_.hasChanges(*session_.original); }
    std::vector<std::string> problems() const;
    bool canSave() const;
    bool hasConfirmation() const { return confirmation_.has_value(); }
    std::optional<std::string> receiptsLocked() const;
    bool receiptsNeedSignIn() const { return receiptsLocked() == std::string(receiptsSignIn); }
    QString numberText() const { return QString::fromStdString(number_); }
    QString message() const { return QString::fromStdString(session_.message.value_or("")); }
    QString blocker() const { return QString::fromStdString(session_.blocker.value_or("")); }
    QString result() const { return QString::fromStdString(session_.result.value_or("")); }
    QString receiptsLockedText() const { return QString::fromStdString(receiptsLocked().value_or("")); }
    Generation generation() const { return session_.generation; }

Q_SIGNALS:
    void changed();
    // Every saved sales return, demo saves included; also after the editor was closed.
    void saved(const tarnel::SalesReturnEditView& view);
    // A save whose outcome nobody knows: the list must read the return again until Zoho shows it.
    void outcomeUnknown(const std::string& id);

private:
    void load();
    void show(const SalesReturnEditView& view);
    void send(SalesReturnEditInput input);
    QCoro::Task<> read(Service service, std::string id, std::string currency);
    QCoro::Task<> runSave(Service service, SalesReturnEditView view, SalesReturnEditInput input);

    std::optional<Service> service_;
    const SharedReads& shared_;
    EditorSession<SalesReturnEditView> session_;

    std::optional<std::string> returnID_;
    std::string number_;
    std::string currency_;
    SalesReturnEditForm form_;
    std::optional<SalesReturnConfirmation> confirmation_;
    std::optional<SalesReturnEditInput> pendingInput_;
    // The last read and the last save: kept, never dropped as they start.
    std::optional<ModelTask> readTask_;
    std::optional<ModelTask> saveTask_;

    // ---- What the sales return edit sheet reads and writes (SalesReturnEditModelSheet.cpp).
    Q_PROPERTY(bool hasOriginal READ hasOriginal NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString lockText READ lockText NOTIFY changed)
    Q_PROPERTY(QString formNumber READ formNumber NOTIFY changed)
    Q_PROPERTY(QString date READ dateText NOTIFY changed)
    Q_PROPERTY(QString reason READ reasonText NOTIFY changed)
    Q_PROPERTY(QString firstProblem READ firstProblem NOTIFY changed)
    Q_PROPERTY(QVariantList lineRows READ lineRows NOTIFY changed)
    Q_PROPERTY(QVariantList receiptRows READ receiptRows NOTIFY changed)
    Q_PROPERTY(bool confirmsAmounts READ confirmsAmounts NOTIFY changed)
    Q_PROPERTY(QVariantMap amountConfirmation READ amountConfirmationValue NOTIFY changed)
    Q_PROPERTY(QString receiptWarning READ receiptWarning NOTIFY changed)

public:
    bool hasOriginal() const { return session_.original.has_value(); }
    // The number, the customer and the sales order, each when known.
    QString subtitle() const;
    // Why the loaded return can't be changed; empty when it can.
    QString lockText() const;
    QString formNumber() const { return QString::fromStdString(form_.number); }
    QString dateText() const { return QString::fromStdString(form_.date); }
    QString reasonText() const { return QString::fromStdString(form_.reason); }
    // The first problem, once the form differs from the return as loaded.
    QString firstProblem() const;
    // Each line: "lineID", "label", "details", "was", "quantity" (as typed), "unit", "spoken".
    QVariantList lineRows() const;
    // Each receipt: "receiptID", "label", "date", "notes" and "lines", each line "lineID", "label",
    // "was", "quantity" (as typed) and "spoken".
    QVariantList receiptRows() const;
    bool confirmsAmounts() const { return confirmation_ && confirmation_->amounts; }
    QVariantMap amountConfirmationValue() const;
    QString receiptWarning() const;

    // Each writes one text into a copy of the form and stores the whole form once. A receipt
    // without an entry gets one (empty date and notes, no quantities) at its first write.
    // `key` is "number", "date" or "reason"; for a receipt "date" or "notes".
    Q_INVOKABLE void setField(const QString& key, const QString& text);
    Q_INVOKABLE void setReturned(const QString& lineID, const QString& text);
    Q_INVOKABLE void setReceiptField(const QString& receiptID, const QString& key, const QString& text);
    Q_INVOKABLE void setReceived(const QString& receiptID, const QString& lineID, const QString& text);
};

}  // namespace tarnel
