#pragma once

#include "app/models/Generation.h"
#include "app/models/session/QuoteDealService.h"
#include "core/quotedeal/QuoteDealState.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>

namespace tarnel {

// The CRM deal of the quote open in the record editor: read through the session's service, linked
// or unlinked on its own request. After a change whose outcome is unknown, or that met a change
// made elsewhere, nothing more is changed until the link has been read again.
class QuoteDealModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The record editor owns the quote's deal.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool hasState READ hasState NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isChanging READ isChanging NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool needsReopen READ needsReopen NOTIFY changed)
    Q_PROPERTY(QString choice READ choice WRITE setChoice NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool canLink READ canLink NOTIFY changed)
    Q_PROPERTY(bool canUnlink READ canUnlink NOTIFY changed)
    Q_PROPERTY(bool changeable READ changeable NOTIFY changed)
    Q_PROPERTY(bool crmConnected READ crmConnected NOTIFY changed)
    Q_PROPERTY(QString crmMessage READ crmMessage NOTIFY changed)
    Q_PROPERTY(bool hasDeals READ hasDeals NOTIFY changed)
    // The linked deal, as the section shows it.
    Q_PROPERTY(bool isLinked READ isLinked NOTIFY changed)
    Q_PROPERTY(bool hasDetails READ hasDetails NOTIFY changed)
    Q_PROPERTY(QString dealName READ dealName NOTIFY changed)
    Q_PROPERTY(QString dealIDNumber READ dealIDNumber NOTIFY changed)
    Q_PROPERTY(QString dealStage READ dealStage NOTIFY changed)
    Q_PROPERTY(QString crmURL READ crmURL NOTIFY changed)
    Q_PROPERTY(QString driveFolderURL READ driveFolderURL NOTIFY changed)
    // The picker's options: maps of `value` (a deal id, empty for none) and `title`.
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
public:
    using Service = QuoteDealService;

    // Opens a web address in the user's browser.
    using OpenURL = std::function<void(const std::string&)>;

    // Without a service only demo deals are read and changed.
    QuoteDealModel(std::optional<Service> service, OpenURL openURL, QObject* parent = nullptr);

    // `number` and `customerName` name the demo deals only.
    void open(const std::string& quoteID, const std::string& number, const std::string& customerName, bool demo);
    Q_INVOKABLE void reopen();
    Q_INVOKABLE void close();
    Q_INVOKABLE void link();
    Q_INVOKABLE void unlink();
    // The linked deal's page in Zoho CRM and its drive folder, when it has them.
    Q_INVOKABLE void openCRM();
    Q_INVOKABLE void openDriveFolder();

    const std::optional<std::string>& quoteID() const { return quoteID_; }
    const std::optional<QuoteDealState>& state() const { return state_; }
    bool isOpen() const { return quoteID_.has_value(); }
    bool hasState() const { return state_.has_value(); }
    bool isLoading() const { return isLoading_; }
    bool isChanging() const { return isChanging_; }
    QString message() const { return QString::fromStdString(message_.value_or("")); }
    bool needsReopen() const { return needsReopen_; }
    QString choice() const { return QString::fromStdString(choice_); }
    void setChoice(const QString& choice);
    bool isDemo() const { return isDemo_; }
    bool canLink() const;
    bool canUnlink() const;
    bool changeable() const { return state_ && state_->changeable(); }
    bool crmConnected() const { return state_ && state_->crmConnected; }
    QString crmMessage() const { return state_ ? QString::fromStdString(state_->crmMessage) : QString(); }
    bool hasDeals() const { return state_ && !state_->deals.empty(); }
    bool isLinked() const { return state_ && state_->dealID; }
    bool hasDetails() const { return state_ && state_->deal; }
    QString dealName() const;
    QString dealIDNumber() const;
    QString dealStage() const;
    QString crmURL() const;
    QString driveFolderURL() const;
    QVariantList options() const;
    Generation generation() const { return generation_; }

Q_SIGNALS:
    void changed();
    // After every link or unlink that went through, with the state read back.
    void linkChanged(const tarnel::QuoteDealState& state);

private:
    void load();
    void change(std::optional<std::string> dealID);
    bool isIdle() const { return !isLoading_ && !isChanging_ && !needsReopen_; }
    void take(QuoteDealState state);
    QCoro::Task<> read(Service service, std::string quoteID);
    QCoro::Task<> send(Service service, std::string quoteID, std::optional<std::string> dealID,
                       std::optional<std::string> expected);

    std::optional<Service> service_;
    OpenURL openURL_;
    Generation generation_ = Generation::fresh();
    std::optional<std::string> quoteID_;
    std::optional<QuoteDealState> state_;
    bool isLoading_ = false;
    bool isChanging_ = false;
    std::optional<std::string> message_;
    bool needsReopen_ = false;
    std::string choice_;
    bool isDemo_ = false;
};

}  // namespace tarnel
