#pragma once

#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Clock.h"
#include "core/quoteediting/NewCustomerRun.h"
#include "core/shell/ToastKind.h"
#include "core/storage/NewCustomerQuoteSnapshot.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace tarnel {

class ZohoClient;

// A quote for a customer who is not in Zoho yet: the run of its Zoho steps and the recovery
// checkpoint, which is never deleted while it may be the only trace of Zoho records. Part of the
// quote model, which holds the form and the progress and which it changes only through `Quote`.
class QuoteNewCustomer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The new-customer workflow belongs to the quote.")
    Q_PROPERTY(QString workflowStatus READ workflowStatusValue NOTIFY changed)
    Q_PROPERTY(QString checkpointQuestion READ checkpointQuestionValue NOTIFY changed)
public:
    // Where the checkpoint of a Books and Inventory organization pair is kept.
    struct CheckpointKey {
        std::string booksID;
        std::string inventoryID;
        ZohoRegion region = ZohoRegion::us;
    };

    // What the workflow may read and change of its quote.
    struct Quote {
        std::function<Generation()> generation;
        // None until both organizations are known.
        std::function<std::optional<CheckpointKey>()> checkpointKey;
        std::function<NewCustomerQuoteSnapshot()> snapshot;
        std::function<const NewCustomerQuoteProgress&()> progress;
        // Puts the progress back without announcing it.
        std::function<void(NewCustomerQuoteProgress)> replaceProgress;
        // A creation or a quote load holds the quote.
        std::function<bool()> isHeld;
        // The campaign may have changed while the step was pending.
        std::function<void()> refreshCampaign;
        std::function<std::shared_ptr<ZohoClient>()> client;
        // Signed in, with a Books organization to create in.
        std::function<bool()> canRun;
        std::function<NewCustomerRun::Context(bool recovery)> runContext;
        std::function<void(bool)> setIsCreating;
        // A change of the progress the run recorded.
        std::function<void(const NewCustomerQuoteSnapshot&)> recorded;
        // The run ended: its state, number and created quote go on the quote.
        std::function<void(const NewCustomerRun::Outcome&)> landed;
        // The run created everything: the quote opens and the status line says so.
        std::function<void(const NewCustomerRun::Outcome&)> completed;
        std::function<void(std::optional<std::string>)> setNotice;
        std::function<void(const std::string&, ToastKind)> report;
        std::function<void(const std::string&, ToastKind)> status;
        // Announces a change of the quote.
        std::function<void()> changed;

        std::function<void(const NewCustomerQuoteSnapshot&)> saveCheckpoint;
        std::function<std::optional<NewCustomerQuoteSnapshot>(const std::string&, const std::string&, ZohoRegion)>
            loadCheckpoint;
        std::function<void(const std::string&, const std::string&, ZohoRegion)> clearCheckpoint;
        std::function<std::optional<std::string>(const std::string&, const std::string&, ZohoRegion)>
            setAsideCheckpoint;
    };

    QuoteNewCustomer(Quote quote, Clock& clock, QObject* parent = nullptr);
    ~QuoteNewCustomer() override;

    // Runs the Zoho steps from the quote as it stands.
    void create(bool recovery);
    // Stops the run under way; its answers are dropped.
    void cancel();
    // Forgets the question, its confirmation, the operation waiting on it and the set-aside note.
    void forget();

    // Throws TarnelError when no organization is known or the store cannot write.
    void saveCheckpoint();
    // Clears the checkpoint, or sets aside one that may name Zoho records once the staff confirmed;
    // false while the question is open or when the file could not be handled.
    bool clearCheckpoint();
    // The operation that asked the question, run again once it is confirmed.
    void askFor(std::function<void()> retry) { retry_ = std::move(retry); }
    Q_INVOKABLE void confirmCheckpointSetAside();
    Q_INVOKABLE void keepCheckpoint();
    Q_INVOKABLE void retryCheckedStep();
    // `text` with the note of a checkpoint just set aside, which is then said.
    std::string withSetAsideNote(std::string text);
    bool hasSetAsideNote() const { return !setAsideNote_.empty(); }
    void clearStatus() { workflowStatus_.reset(); }

    const std::optional<std::string>& workflowStatus() const { return workflowStatus_; }
    // A checkpoint that may name records in Zoho is never deleted: the operation that would delete it
    // asks first (this question), and once confirmed the file is set aside and its records named.
    const std::optional<std::string>& checkpointQuestion() const { return checkpointQuestion_; }
    // The run under way, for those that wait for it.
    std::optional<ModelTask> runningTask() const { return task_; }
    Generation generation() const { return quote_.generation(); }

Q_SIGNALS:
    void changed();

private:
    QString workflowStatusValue() const { return QString::fromStdString(workflowStatus_.value_or("")); }
    QString checkpointQuestionValue() const { return QString::fromStdString(checkpointQuestion_.value_or("")); }
    QCoro::Task<> run(NewCustomerQuoteSnapshot state, bool recovery, std::stop_token stop);

    Quote quote_;
    Clock* clock_;
    std::optional<std::string> workflowStatus_;
    std::optional<std::string> checkpointQuestion_;
    bool setAsideConfirmed_ = false;
    std::function<void()> retry_;
    std::string setAsideNote_;
    std::optional<ModelTask> task_;
};

}  // namespace tarnel
