#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class AppModel;

// What the Brimmoral account settings show of the application model and its Planwright session,
// and the session's and model's operations their buttons call. It holds nothing of its own: every
// value is read again when the model or the session publishes a change.
class AccountSettingsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The fixed sentences of the section, by name.
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
    Q_PROPERTY(bool preview READ preview NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool signingIn READ signingIn NOTIFY changed)
    // The sign-in's page when no browser opened it; empty otherwise.
    Q_PROPERTY(QString unopenedSignInPage READ unopenedSignInPage NOTIFY changed)
    Q_PROPERTY(bool loadingAccount READ loadingAccount NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed)
    Q_PROPERTY(QString organization READ organization NOTIFY changed)
    Q_PROPERTY(bool hasZoho READ hasZoho NOTIFY changed)
    Q_PROPERTY(bool assistantAvailable READ assistantAvailable NOTIFY changed)
    Q_PROPERTY(bool hasDesigns READ hasDesigns NOTIFY changed)
    Q_PROPERTY(bool hasSalesOrders READ hasSalesOrders NOTIFY changed)
    Q_PROPERTY(QString setupMessage READ setupMessage NOTIFY changed)
    Q_PROPERTY(QStringList leftovers READ leftovers NOTIFY changed)
    Q_PROPERTY(QString settingsMessage READ settingsMessage NOTIFY changed)
    Q_PROPERTY(QString connectionMessage READ connectionMessage NOTIFY changed)
    // The syncs, while Zoho is connected.
    Q_PROPERTY(bool zohoConnected READ zohoConnected NOTIFY changed)
    Q_PROPERTY(bool canSyncCatalog READ canSyncCatalog NOTIFY changed)
    Q_PROPERTY(bool canSyncMode READ canSyncMode NOTIFY changed)
    Q_PROPERTY(QString customerCount READ customerCount NOTIFY changed)
    Q_PROPERTY(bool customersSyncing READ customersSyncing NOTIFY changed)
    Q_PROPERTY(QString customerNotice READ customerNotice NOTIFY changed)
    Q_PROPERTY(QString catalogCount READ catalogCount NOTIFY changed)
    Q_PROPERTY(bool catalogSyncing READ catalogSyncing NOTIFY changed)
    Q_PROPERTY(QString catalogNotice READ catalogNotice NOTIFY changed)
    // Why "Open the Planwright" opened nothing; empty once it opened a browser.
    Q_PROPERTY(QString planwrightNotOpened READ planwrightNotOpened NOTIFY changed)
public:
    explicit AccountSettingsState(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);

    static QVariantMap texts();
    bool preview() const;
    bool signedIn() const;
    bool signingIn() const;
    QString unopenedSignInPage() const;
    bool loadingAccount() const;
    QString header() const;
    bool hasAccount() const;
    // The "Zoho organization" row's value; empty while the account has no Books organization.
    QString organization() const;
    bool hasZoho() const;
    bool assistantAvailable() const;
    bool hasDesigns() const;
    bool hasSalesOrders() const;
    // Why payment links cannot be made, once the account is known and outside demo mode.
    QString setupMessage() const;
    QStringList leftovers() const;
    QString settingsMessage() const;
    // The connection message unless the settings message says the same.
    QString connectionMessage() const;
    bool zohoConnected() const;
    bool canSyncCatalog() const;
    bool canSyncMode() const;
    // The item count and the last catalog sync; empty before the first finished sync.
    QString customerCount() const;
    bool customersSyncing() const;
    QString customerNotice() const;
    QString catalogCount() const;
    bool catalogSyncing() const;
    QString catalogNotice() const;
    QString planwrightNotOpened() const;

    // The sign-in runs on: closing the window does not stop it, only `cancelSignIn` does.
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void cancelSignIn();
    // Puts the unopened sign-in page's address on the clipboard.
    Q_INVOKABLE void copySignInPage();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void syncCatalog();
    Q_INVOKABLE void syncMode();
    Q_INVOKABLE void openPlanwright();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    void setPlanwrightNotOpened(bool notOpened);

    QPointer<AppModel> model_;
    bool planwrightNotOpened_ = false;
};

}  // namespace tarnel
