#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class AppModel;
class UpdateModel;

// What the settings page shows around its sections: which sections and buttons the connection and
// demo state allow, and the Updates section over the update model. Every value is read again when
// the models publish a change; the page's buttons call the models' operations through it.
class SettingsPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_MOC_INCLUDE("app/models/app/AppModel.h")
    Q_PROPERTY(tarnel::UpdateModel* updates READ updates WRITE setUpdates NOTIFY modelChanged)
    Q_MOC_INCLUDE("app/models/update/UpdateModel.h")
    Q_PROPERTY(bool showsQuoteDefaults READ showsQuoteDefaults NOTIFY changed)
    Q_PROPERTY(bool quoteDefaultsEnabled READ quoteDefaultsEnabled NOTIFY changed)
    Q_PROPERTY(bool offersConnectedCatalog READ offersConnectedCatalog NOTIFY changed)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(bool checksForUpdates READ checksForUpdates NOTIFY changed)
    Q_PROPERTY(bool automaticallyChecks READ automaticallyChecks WRITE setAutomaticallyChecks NOTIFY changed)
    Q_PROPERTY(QString updateButton READ updateButton NOTIFY changed)
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY changed)
    Q_PROPERTY(QString updateCaption READ updateCaption NOTIFY changed)
public:
    explicit SettingsPageState(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);
    UpdateModel* updates() const { return updates_; }
    void setUpdates(UpdateModel* updates);

    bool showsQuoteDefaults() const;
    bool quoteDefaultsEnabled() const;
    bool offersConnectedCatalog() const;
    // The build's project version.
    static QString version();
    bool checksForUpdates() const;
    bool automaticallyChecks() const;
    void setAutomaticallyChecks(bool value);
    QString updateButton() const;
    bool canUpdate() const;
    QString updateCaption() const;

    // The page came on screen: the quote's Books choices are read again when they are stale.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void useDemo();
    Q_INVOKABLE void returnToConnectedCatalog();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    QPointer<AppModel> model_;
    QPointer<UpdateModel> updates_;
};

}  // namespace tarnel
