#pragma once

#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/models/SharedReads.h"
#include "app/models/customers/AddressSuggester.h"
#include "app/models/records/QuoteDealModel.h"
#include "app/models/session/RecordEditService.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/SearchIndex.h"
#include "core/documents/RecordSalesperson.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/records/RecordAmountConfirmation.h"
#include "core/records/RecordEditForm.h"
#include "core/records/RecordInput.h"
#include "core/records/RecordView.h"
#include "core/storage/PendingSalespeople.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {

struct DocumentRecord;
class RecordLineList;

// The record editor: one Books quote, sales order, invoice, retainer invoice or credit note read
// through the Planwright, edited, and saved once. Money kinds confirm a change of the amounts
// first; a salesperson change is written to the recovery note before it is sent and stays there
// until a read shows it. A save whose outcome is unknown is never sent again: the record must be
// read anew.
class RecordEditModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model owns the record editor.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool needsReopen READ needsReopen NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool hasConfirmation READ hasConfirmation NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString blocker READ blocker NOTIFY changed)
    Q_PROPERTY(QString result READ result NOTIFY changed)
    Q_PROPERTY(QString salespersonWarning READ salespersonWarningText NOTIFY changed)
    Q_PROPERTY(tarnel::QuoteDealModel* deal READ dealObject CONSTANT)
public:
    // The server operations the Planwright session hands out.
    using Service = RecordEditService;
    enum class SalespersonOutcome { confirmed, notSent, uncertain };

    // Without a record service editing is refused as unavailable; without an address service the
    // street lines suggest nothing. `pendingSalespeople` keeps the recovery notes of salesperson
    // changes for the chosen organization.
    RecordEditModel(std::optional<Service> service, std::optional<AddressSuggesterService> addressService,
                    std::optional<QuoteDealModel::Service> dealService, QuoteDealModel::OpenURL openURL,
                    std::shared_ptr<PendingSalespeople> pendingSalespeople, const SharedReads& shared,
                    QObject* parent = nullptr);

    // Opening, reading and closing.
    void open(const DocumentRecord& document);
    Q_INVOKABLE void reopen();
    Q_INVOKABLE void close();
    // Forgets the session's recovery notes and closes: the application's work was reset.
    void reset() override;
    // It reads the organization and demo mode when a record opens.
    void configure(const ModelContext&) override {}
    void useDemo(const ModelContext&) override {}
    // Forgets what the old sign-in left behind.
    void signedOut();

    // Editing: the form as a whole, and the line operations.
    void setForm(RecordEditForm form);
    void addLine(const InventoryItem& item);
    void addSection(RecordLine::Category category);
    void moveLine(const std::string& id, int offset);
    void addAmountLine();
    void removeLine(const std::string& id);
    void pick(const InventoryItem& item, const std::string& lineID);
    // At most eight active catalog items, ranked; the index is built once per opening.
    std::vector<InventoryItem> search(const std::string& text);
    std::vector<RecordSalesperson> salespersonChoices() const;

    // Saving.
    Q_INVOKABLE void save();
    Q_INVOKABLE void confirmSave();
    Q_INVOKABLE void cancelConfirmation();

    PlanwrightRecordKind kind() const { return kind_; }
    const std::optional<std::string>& recordID() const { return recordID_; }
    const std::string& number() const { return number_; }
    const RecordEditForm& form() const { return form_; }
    const std::optional<RecordAmountConfirmation>& confirmation() const { return confirmation_; }
    const std::optional<RecordView>& original() const { return original_; }
    const std::optional<std::vector<RecordSalesperson>>& salespeople() const { return salespeople_; }
    const std::optional<std::string>& salespeopleMessage() const { return salespeopleMessage_; }
    const std::optional<std::string>& messageText() const { return message_; }
    const std::optional<std::string>& blockerText() const { return blocker_; }
    const std::optional<std::string>& resultText() const { return result_; }
    QuoteDealModel& deal() { return *deal_; }

    bool isOpen() const { return recordID_.has_value(); }
    bool isBusy() const { return isSaving_ || deal_->isChanging(); }
    bool isLoading() const { return isLoading_; }
    bool isSaving() const { return isSaving_; }
    bool needsReopen() const { return needsReopen_; }
    bool isDemo() const { return isDemo_; }
    bool editable() const { return original_ && original_->editable; }
    bool hasChanges() const { return original_ && form_.comparable() != originalKey_; }
    std::vector<std::string> problems() const { return form_.problems(); }
    bool canSave() const;
    bool hasConfirmation() const { return confirmation_.has_value(); }
    QString title() const;
    QString message() const { return QString::fromStdString(message_.value_or("")); }
    QString blocker() const { return QString::fromStdString(blocker_.value_or("")); }
    QString result() const { return QString::fromStdString(result_.value_or("")); }
    bool salespersonUnconfirmed() const { return !outstandingAttempts().empty(); }
    std::optional<std::string> salespersonWarning() const;
    QString salespersonWarningText() const { return QString::fromStdString(salespersonWarning().value_or("")); }
    Generation generation() const { return generation_; }

Q_SIGNALS:
    void changed();
    // A save Zoho confirmed (or a demo save); it also comes after the editor was closed.
    void saved(const tarnel::RecordView& view);
    // A save whose record read back lacks some of the changes.
    void savedUnconfirmed(const tarnel::RecordView& view);

private:
    QuoteDealModel* dealObject() const { return deal_; }
    void load();
    void show(const RecordView& view);
    void loadSalespeople();
    void retryUnwrittenNotes();
    void send(RecordInput input);
    bool rateFits() const;
    // "<region>:<organization>" of the chosen organization; none in demo mode.
    std::optional<std::string> organization() const;
    std::string scope() const { return organization().value_or(""); }
    // The number the server checks the record by; none while it is not known.
    std::optional<std::string> sentNumber() const
    {
        return number_.empty() ? std::nullopt : std::optional<std::string>(number_);
    }
    PendingSalespeople& store();
    std::string recordKey() const;
    std::string noteKey() const { return scope() + "\n" + recordKey(); }
    std::vector<PendingSalesperson> outstandingAttempts() const;
    void reconcile(const RecordView& view);
    std::string savedAmounts(const RecordView& view) const;
    // What a demo save of `input` makes of the amounts, its balance the one the demo's book will lay.
    RecordView::Totals demoTotals(const RecordInput& input) const;

    struct Sent {
        PlanwrightRecordKind kind;
        std::string id;
        std::optional<std::string> number;
        std::optional<std::string> organization;
        std::string recordKey;
        std::string noteKey;
        std::shared_ptr<PendingSalespeople> store;
        bool sessionStore = false;
        std::optional<std::string> attempt;
        std::optional<std::string> salespersonID;
        std::int64_t saveNumber = 0;
        Generation generation;
        Generation session;
        Generation signOuts;
    };
    QCoro::Task<> read(Service service, PlanwrightRecordKind kind, std::string id, std::optional<std::string> number);
    QCoro::Task<> readSalespeople(Service service, PlanwrightRecordKind kind);
    QCoro::Task<> runSave(Service service, Sent sent, std::optional<std::string> version, RecordInput input);
    // One opening of the editor: a save's answer reaches the application while it lasts.
    Generation editSession() const { return session_; }
    void settle(const Sent& sent, SalespersonOutcome outcome);

    QuoteDealModel* deal_;
    std::optional<Service> service_;
    std::shared_ptr<PendingSalespeople> pendingSalespeople_;
    std::shared_ptr<PendingSalespeople> sessionPending_;
    const SharedReads& shared_;

    Generation generation_ = Generation::fresh();
    Generation session_ = Generation::fresh();
    Generation signOuts_ = Generation::fresh();

    PlanwrightRecordKind kind_ = PlanwrightRecordKind::quote;
    std::optional<std::string> recordID_;
    std::string number_;
    RecordEditForm form_;
    std::optional<RecordAmountConfirmation> confirmation_;
    std::optional<RecordInput> pendingInput_;
    std::optional<RecordView> original_;
    bool isLoading_ = false;
    bool isSaving_ = false;
    std::optional<std::string> message_;
    bool needsReopen_ = false;
    std::optional<std::string> blocker_;
    std::optional<std::string> result_;
    bool isDemo_ = false;
    std::optional<std::vector<RecordSalesperson>> salespeople_;
    std::optional<std::string> salespeopleMessage_;
    bool readingSalespeople_ = false;
    // The last read of the record, of the salespeople and the last save: kept, never dropped as
    // they start.
    std::optional<ModelTask> readTask_;
    std::optional<ModelTask> salespeopleTask_;
    std::optional<ModelTask> saveTask_;
    std::optional<RecordSalesperson> knownSalesperson_;
    std::set<std::string> readAttempts_;
    std::optional<std::string> sendingAttempt_;
    std::set<std::string> unwrittenNotes_;
    std::optional<std::string> recoveryDamage_;
    std::optional<SearchIndex> catalogIndex_;
    std::int64_t saveCount_ = 0;
    std::map<std::string, std::int64_t> newestShown_;

    // ---- What the line editor and the amount confirmation draw (RecordEditModelLines.cpp).
    Q_PROPERTY(tarnel::RecordLineList* lines READ linesObject CONSTANT)
    Q_MOC_INCLUDE("app/models/records/RecordLineList.h")
    Q_PROPERTY(QVariantMap amountConfirmation READ amountConfirmationValue NOTIFY changed)

public:
    RecordLineList& lines() { return *lines_; }
    // The confirmation's rows and totals as texts in the record's currency; empty without one.
    QVariantMap amountConfirmationValue() const;
    std::vector<InventoryItem> catalog() const { return shared_.catalog(); }
    // The chosen organization's price precision; 2 without one.
    int ratePrecision() const;

private:
    RecordLineList* linesObject() const { return lines_; }
    // Forgets what the last read gave, as opening, reopening and closing all do.
    void forgetRead();

    RecordLineList* lines_ = nullptr;
    std::vector<std::string> originalKey_;
    // ---- What the record edit sheet reads and writes: the kind's and the record's facts, the
    // form's fields, charges and addresses with their street suggestions, and the salesperson
    // choice (RecordEditModelSheet.cpp, RecordEditModelAddresses.cpp).
    Q_PROPERTY(QVariantMap kindFacts READ kindFacts NOTIFY changed)
    Q_PROPERTY(QString number READ numberText NOTIFY changed)
    Q_PROPERTY(bool hasOriginal READ hasOriginal NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(QVariantMap record READ recordFacts NOTIFY changed)
    Q_PROPERTY(QVariantMap fields READ fieldTexts NOTIFY changed)
    Q_PROPERTY(QVariantMap charges READ chargeTexts NOTIFY changed)
    Q_PROPERTY(QVariantMap billing READ billingMap NOTIFY changed)
    Q_PROPERTY(QVariantMap shipping READ shippingMap NOTIFY changed)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed)
    Q_PROPERTY(QString firstProblem READ firstProblem NOTIFY changed)
    Q_PROPERTY(bool salespeopleRead READ salespeopleRead NOTIFY changed)
    Q_PROPERTY(QString salespeopleMessage READ salespeopleMessageText NOTIFY changed)
    Q_PROPERTY(QVariantList salespersonOptions READ salespersonOptions NOTIFY changed)
    Q_PROPERTY(bool suggestsAddresses READ suggestsAddresses NOTIFY changed)
    Q_PROPERTY(tarnel::AddressSuggester* addresses READ addresses CONSTANT)
    Q_PROPERTY(bool fillingBilling READ fillingBilling NOTIFY changed)
    Q_PROPERTY(bool fillingShipping READ fillingShipping NOTIFY changed)

public:
    // Quotes and sales orders, shown and editable, outside demo mode, not saving or blocked.
    bool suggestsAddresses() const;
    AddressSuggester* addresses() const { return addresses_; }
    // The user typed in the street line of "billing" or "shipping", or chose a suggestion for it.
    void streetTyped(const std::string& text, const std::string& field);
    void pickAddress(const AddressSuggestion& suggestion, const std::string& field);

    // A text field of the form by its key: reference, date, dueDate, notes, terms.
    Q_INVOKABLE void setField(const QString& key, const QString& text);
    // A charge by its key: discount, shipping, adjustment, adjustmentDescription; nothing without charges.
    Q_INVOKABLE void setCharge(const QString& key, const QString& text);
    Q_INVOKABLE void setDiscountPercent(bool percent);
    Q_INVOKABLE void chooseSalesperson(const QString& id);
    Q_INVOKABLE void setAddressField(const QString& field, const QString& key, const QString& text);
    Q_INVOKABLE void typeStreet(const QString& field, const QString& text);
    Q_INVOKABLE void pickSuggestion(const QString& field, int row);

    QVariantMap kindFacts() const;
    QString numberText() const { return QString::fromStdString(number_); }
    bool hasOriginal() const { return original_.has_value(); }
    QVariantMap recordFacts() const;
    QVariantMap fieldTexts() const;
    QVariantMap chargeTexts() const;
    QVariantMap billingMap() const;
    QVariantMap shippingMap() const;
    QString firstProblem() const;
    bool salespeopleRead() const { return salespeople_.has_value(); }
    QString salespeopleMessageText() const { return QString::fromStdString(salespeopleMessage_.value_or("")); }
    // Each {id, name}: "None" first only while the record has no salesperson, then the choices.
    QVariantList salespersonOptions() const;
    bool fillingBilling() const { return addresses_->filling().count("billing") > 0; }
    bool fillingShipping() const { return addresses_->filling().count("shipping") > 0; }

private:
    // The suggester asks the address service only while this model offers suggestions.
    void setAddressService(std::optional<AddressSuggesterService> service);
    void resetAddresses();
    CustomerAddressFields* addressField(RecordEditForm& form, const std::string& field) const;

    AddressSuggester* addresses_ = nullptr;
    std::optional<AddressSuggesterService> addressService_;
    std::set<std::string> unitCleared_;
    std::set<std::string> line2Typed_;
};

}  // namespace tarnel
