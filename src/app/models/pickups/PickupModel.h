#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "app/models/DomainModel.h"
#include "app/models/ModelTask.h"
#include "app/models/session/PickupService.h"
#include "core/common/Clock.h"
#include "core/pickups/PickupScheduleList.h"
#include "core/shell/ToastKind.h"

#include <QCoroTask>
#endif
#include "app/models/pickups/PickupRow.h"
#include "app/models/pickups/PickupRows.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tarnel {

class PlanwrightClient;

// The pickup schedule of sales orders behind the pickup sheet: whether pickups can be shown, one
// schedule read at a time, one action per pickup at a time with its progress text and its
// sentence, status texts of finished actions, and nothing kept of an earlier sign-in. A read that
// began before an action finished is not shown but read again; demo mode works on a local schedule.
class PickupModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the one pickup model.")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool isPreview READ isPreview NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)
    Q_PROPERTY(QString notice READ noticeText NOTIFY changed)
    Q_PROPERTY(bool hasSchedule READ hasSchedule NOTIFY changed)
    Q_PROPERTY(QString fulfilment READ fulfilmentText NOTIFY changed)
    Q_PROPERTY(bool truncated READ truncated NOTIFY changed)
    Q_PROPERTY(QString holdsLine READ holdsLine NOTIFY changed)
    Q_PROPERTY(tarnel::PickupRows* rows READ rowsModel CONSTANT)

public:
    static constexpr std::string_view needsAttention =
        "This pickup needs attention: it wasn't fulfilled in Zoho. Refresh the pickups, or check the order in "
        "Zoho Inventory.";
    static constexpr std::string_view truncatedLine =
        "Some older orders weren't read; a pickup may be missing. Look it up in Zoho if you can't find it.";

    PickupModel(PickupService service, Clock& clock, QObject* parent = nullptr);
    ~PickupModel() override;

    // DomainModel: the session's changes reach the model through its own watch.
    void configure(const ModelContext&) override {}
    void reset() override { sync(); }
    void useDemo(const ModelContext&) override { sync(); }

    const std::optional<PickupScheduleList>& schedule() const { return schedule_; }
    bool loading() const { return loading_; }
    const std::optional<std::string>& notice() const { return notice_; }
    bool shown() const { return shown_; }
    const std::map<std::string, std::string>& busy() const { return busy_; }
    const std::map<std::string, std::string>& notices() const { return notices_; }
    bool isDemo() const { return service_.isDemo(); }
    bool isPreview() const { return service_.isPreview(); }
    // Why pickups can't be shown; none in demo mode.
    std::optional<std::string> message() const;
    // How many reads have started, for tests that count them.
    int reads() const { return reads_; }

    Q_INVOKABLE void show();
    Q_INVOKABLE void close();
    void sync();
    // Starts a schedule read or installs the demo schedule; returns at once.
    Q_INVOKABLE void load();
    // Runs the action on the pickup as last seen; its end is the returned task's (none when nothing ran
    // past the first checks).
    std::optional<ModelTask> perform(PickupAction action, const Pickup& pickup, std::optional<std::string> reason);
    // The sheet's buttons: the pickup as drawn, by its id and revision.
    Q_INVOKABLE void act(const QString& id, double revision, const QString& action);
    Q_INVOKABLE void hold(const QString& id, double revision, const QString& reason);
    Q_INVOKABLE bool acceptsReason(const QString& reason) const;

    // "6 PM" for 18: the store hour on a 12-hour clock.
    static std::string hourText(int hour);
    static std::string fulfilmentSentence(int hour);
    // What a finished action reports.
    static std::string statusText(PickupAction action, const Pickup& pickup);
    // The card's pickup line of a picked-up pickup, its fulfilment time in the zone (empty: this
    // computer's).
    static std::string pickupLine(const Pickup& pickup, const std::string& locale, const std::string& timeZone = {});

    QString messageText() const;
    QString noticeText() const;
    bool hasSchedule() const { return schedule_.has_value(); }
    QString fulfilmentText() const;
    bool truncated() const { return schedule_ && schedule_->truncated; }
    QString holdsLine() const;
    // The headings, empty lines and cards of the schedule, in the sheet's order.
    QList<PickupRow> rows() const;
    PickupRows* rowsModel() { return &rowsModel_; }

Q_SIGNALS:
    void changed();
    void status(const std::string& text, ToastKind kind);

private:
    std::string currentKey() const;
    std::optional<std::string> failure(const std::exception_ptr& error, const std::shared_ptr<PlanwrightClient>& client);
    void replace(const Pickup& pickup);
    void reloadLater();
    std::optional<Pickup> drawn(const QString& id, double revision) const;
    void keep(ModelTask task);
    QCoro::Task<> read(ServerAccess access, std::int64_t actions);
    QCoro::Task<> acting(ServerAccess access, PickupAction action, Pickup pickup, std::optional<std::string> reason);

    PickupService service_;
    Clock& clock_;
    std::optional<PickupScheduleList> schedule_;
    bool loading_ = false;
    std::optional<std::string> notice_;
    bool shown_ = false;
    std::map<std::string, std::string> busy_;
    std::map<std::string, std::string> notices_;
    std::string key_;
    std::int64_t actions_ = 0;
    int reads_ = 0;
    std::vector<ModelTask> tasks_;
    PickupRows rowsModel_;
    bool rowsDue_ = false;
};

}  // namespace tarnel
