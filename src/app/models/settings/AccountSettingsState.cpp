/*
 * Republishes the application model, its payment session and its customer model as properties for
 * QML. Signals from all three lead to one `changed` signal, after which the bindings call the
 * getters again and these read the sources directly. Without a model the getters answer false or
 * empty and the operations have nothing to act on. The operations pass the request on and do not
 * return its outcome. The only display state kept here is the flag for a page that could not be
 * opened.
 */
#include "app/models/settings/AccountSettingsState.h"

#include "app/models/app/AppModel.h"
#include "app/platform/QtText.h"
#include "core/shell/AccountSettingsText.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/PlanwrightSignInText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

namespace tarnel {

AccountSettingsState::AccountSettingsState(QObject* parent) : QObject(parent) {}

void AccountSettingsState::setModel(AppModel* model)
{
    // Setting the same model again must stop here: going on would announce a change that did not
    // happen. A destroyed model already reads as null through the QPointer.
    if (model_ == model) return;
    if (model_) {
        // Null for signal and slot cuts every connection from that sender to this object. It has
        // to happen while `model_` is still the old model, because the old session and customer
        // model are reached through it; otherwise they would go on triggering `changed`.
        disconnect(model_, nullptr, this, nullptr);
        disconnect(&model_->payments(), nullptr, this, nullptr);
        disconnect(&model_->customers(), nullptr, this, nullptr);
    }
    model_ = model;
    if (model_) {
        // The loop works because the listed signals share one member pointer type. A signal with
        // other arguments cannot join the list and needs its own connect call.
        for (auto signal : {&AppModel::connectionChanged, &AppModel::catalogChanged, &AppModel::syncingChanged,
                            &AppModel::messagesChanged, &AppModel::preferencesChanged, &AppModel::searchModeChanged})
            connect(model_, signal, this, &AccountSettingsState::changed);
        PlanwrightPaymentModel* payments = &model_->payments();
        for (auto signal : {&PlanwrightPaymentModel::connectionChanged, &PlanwrightPaymentModel::signingInChanged,
                            &PlanwrightPaymentModel::demoChanged, &PlanwrightPaymentModel::accountChanged,
                            &PlanwrightPaymentModel::settingsMessageChanged, &PlanwrightPaymentModel::accessChanged,
                            &PlanwrightPaymentModel::leftoversChanged})
            connect(payments, signal, this, &AccountSettingsState::changed);
        for (auto signal : {&CustomerModel::stateChanged, &CustomerModel::resultsChanged})
            connect(&model_->customers(), signal, this, &AccountSettingsState::changed);
    }
    // Both signals go out after the pointer and the connections are in place, so a handler that
    // reads back at once sees the new model. `modelChanged` covers only the `model` property; the
    // other changing properties listen to `changed`.
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

QVariantMap AccountSettingsState::texts()
{
    // QML looks the sentences up by these keys, so a key renamed only here shows up as undefined
    // at run time and not as a build error.
    return {
        {QStringLiteral("zoho"), qtText(PlanwrightSignInText::zoho)},
        {QStringLiteral("appearance"), qtText(PlanwrightSignInText::appearance)},
        {QStringLiteral("edits"), qtText(PlanwrightSignInText::edits)},
        {QStringLiteral("browserNotOpened"), qtText(PlanwrightSignInText::browserNotOpened)},
        {QStringLiteral("leftoversIntro"), qtText(AccountSettingsText::leftoversIntro)},
        {QStringLiteral("needsAccount"), qtText(AccountSettingsText::needsAccount)},
        {QStringLiteral("organizationNote"), qtText(AccountSettingsText::organizationNote)},
        {QStringLiteral("connectBooks"), qtText(AccountSettingsText::connectBooks)},
        {QStringLiteral("noZoho"), qtText(PlanwrightError::noZoho)},
        {QStringLiteral("assistant"), qtText(AccountSettingsText::assistant)},
        {QStringLiteral("designs"), qtText(AccountSettingsText::designs)},
        {QStringLiteral("noDesigns"), qtText(AccountSettingsText::noDesigns)},
        {QStringLiteral("salesOrders"), qtText(AccountSettingsText::salesOrders)},
        {QStringLiteral("noSalesOrders"), qtText(AccountSettingsText::noSalesOrders)},
        {QStringLiteral("signOut"), qtText(AccountSettingsText::signOut)},
    };
}

bool AccountSettingsState::preview() const { return model_ && model_->payments().isPreview(); }

bool AccountSettingsState::signedIn() const { return model_ && model_->payments().isConnected(); }

bool AccountSettingsState::signingIn() const { return model_ && model_->payments().isSigningIn(); }

QString AccountSettingsState::unopenedSignInPage() const
{
    return model_ ? model_->payments().unopenedSignInPage() : QString();
}

bool AccountSettingsState::loadingAccount() const { return model_ && model_->payments().isLoadingAccount(); }

QString AccountSettingsState::header() const
{
    if (!model_) return {};
    return QString::fromStdString(AccountSettingsText::signedInHeader(model_->payments().signedInEmail()));
}

// True also means that `model_` is set. `organization` and `setupMessage` rely on this and use the
// model without a null test of their own.
bool AccountSettingsState::hasAccount() const { return model_ && model_->payments().account().has_value(); }

QString AccountSettingsState::organization() const
{
    if (!hasAccount()) return {};
    const PlanwrightAccount& account = *model_->payments().account();
    // The organization's id decides whether there is a row. The name is handed on as it stands,
    // whether or not the account has one.
    if (!account.booksOrganizationID) return {};
    return QString::fromStdString(
        AccountSettingsText::organizationRow(*account.booksOrganizationID, account.booksOrganizationName));
}

bool AccountSettingsState::hasZoho() const { return model_ && model_->payments().hasZoho(); }

bool AccountSettingsState::assistantAvailable() const { return model_ && model_->payments().assistantAvailable(); }

bool AccountSettingsState::hasDesigns() const { return model_ && model_->payments().hasDesigns(); }

bool AccountSettingsState::hasSalesOrders() const { return model_ && model_->payments().hasSalesOrders(); }

QString AccountSettingsState::setupMessage() const
{
    // `hasAccount` must be tested first, since it is what guards the `model_->isDemo()` call after
    // it.
    if (!hasAccount() || model_->isDemo()) return {};
    return qtText(model_->payments().setupMessage());
}

QStringList AccountSettingsState::leftovers() const
{
    QStringList rows;
    if (!model_) return rows;
    for (const LegacyPaymentLinks::Link& link : model_->payments().leftovers())
        rows.append(QString::fromStdString(AccountSettingsText::leftoverRow(link)));
    return rows;
}

QString AccountSettingsState::settingsMessage() const
{
    return model_ ? qtText(model_->payments().settingsMessage()) : QString();
}

QString AccountSettingsState::connectionMessage() const
{
    if (!model_) return {};
    return qtText(
        AccountSettingsText::shownConnectionMessage(model_->payments().settingsMessage(), model_->connectionMessage()));
}

// Asks the application model, while `signedIn` asks the payment session. The two connections are
// separate and must not be swapped.
bool AccountSettingsState::zohoConnected() const { return model_ && model_->isConnected(); }

bool AccountSettingsState::canSyncCatalog() const
{
    // Needs a model, no sync under way, a chosen organization and a mode other than demo. With an
    // organization chosen but a sync running, for instance, the answer is false until
    // `syncingChanged` has the property read again.
    return model_ && !model_->isSyncing() && model_->preferences().organization.has_value() && !model_->isDemo();
}

bool AccountSettingsState::canSyncMode() const { return model_ && model_->canSearch() && !model_->isDemo(); }

QString AccountSettingsState::customerCount() const
{
    // The time of the last sync is the test, not the count, so a finished sync that found 0
    // customers still produces a line. It also guards the dereference of `lastSync` below.
    if (!model_ || !model_->customers().lastSync()) return {};
    const CustomerModel& customers = model_->customers();
    // `QLocale().name()` gives a language and territory such as "de_DE", passed as a plain string
    // because the text function takes no Qt types here.
    return QString::fromStdString(AccountSettingsText::countLine(customers.count(), "customers", "sync",
                                                                 *customers.lastSync(), QLocale().name().toStdString()));
}

bool AccountSettingsState::customersSyncing() const { return model_ && model_->customers().isSyncing(); }

QString AccountSettingsState::customerNotice() const
{
    return model_ ? qtText(model_->customers().notice()) : QString();
}

QString AccountSettingsState::catalogCount() const
{
    // Same rule as in `customerCount`, but the time and the count come from the application model.
    if (!model_ || !model_->lastSync()) return {};
    return QString::fromStdString(AccountSettingsText::countLine(model_->itemCount(), "items", "catalog sync",
                                                                 *model_->lastSync(), QLocale().name().toStdString()));
}

bool AccountSettingsState::catalogSyncing() const { return model_ && model_->isSyncing(); }

QString AccountSettingsState::catalogNotice() const { return model_ ? qtText(model_->itemDirectory().notice()) : QString(); }

void AccountSettingsState::signIn()
{
    // A second press while a sign-in is running is ignored, so one attempt is not started on top
    // of another.
    if (!model_ || model_->payments().isSigningIn()) return;
    // Not kept: the session ends it, and drops the answer of an attempt that was cancelled.
    (void)model_->payments().signIn();
}

void AccountSettingsState::cancelSignIn()
{
    if (model_) model_->payments().cancelSignIn();
}

void AccountSettingsState::refresh()
{
    if (model_) model_->payments().refreshAccount();
}

void AccountSettingsState::signOut()
{
    // Goes through the application model and not straight to the session as `signIn` does, so the
    // model takes part in the sign-out.
    if (model_) model_->signOut();
}

void AccountSettingsState::syncCatalog()
{
    if (model_) model_->sync();
}

void AccountSettingsState::syncMode()
{
    // Syncs whatever `active()` returns at the moment of the press, while `syncCatalog` calls the
    // model's own sync.
    if (model_) model_->active().sync();
}

void AccountSettingsState::copySignInPage()
{
    const QString page = unopenedSignInPage();
    // With no unopened page the clipboard is left alone; setting an empty text would wipe what the
    // user had copied.
    if (!page.isEmpty()) QGuiApplication::clipboard()->setText(page);
}

void AccountSettingsState::openPlanwright()
{
    // The old notice is cleared before the new attempt. Clearing it after `openPage` could erase a
    // failure that the callback had already reported.
    setPlanwrightNotOpened(false);
    if (!model_) return;
    // The callback may come after the settings window has closed, so it holds a QPointer and does
    // nothing once this object is gone. It only raises the flag; lowering it is left to the next
    // attempt.
    model_->openPage(PlanwrightSignInText::planwrightAccount(), [self = QPointer<AccountSettingsState>(this)] {
        if (self) self->setPlanwrightNotOpened(true);
    });
}

QString AccountSettingsState::planwrightNotOpened() const
{
    return planwrightNotOpened_ ? QString::fromStdString(PlanwrightSignInText::planwrightNotOpened()) : QString();
}

void AccountSettingsState::setPlanwrightNotOpened(bool notOpened)
{
    // Only a real change is announced: clearing a flag that is already false, as on a first press,
    // emits nothing.
    if (planwrightNotOpened_ == notOpened) return;
    planwrightNotOpened_ = notOpened;
    Q_EMIT changed();
}

}  // namespace tarnel

#include "moc_AccountSettingsState.cpp"
