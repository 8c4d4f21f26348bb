/*
 * Derives the settings page's flags and texts from two optional models, the application's and the
 * updater's. setModel() and setUpdates() move the connections to the new model and then emit
 * changed(), and later signals of either model emit it again. The getters compute their answer on
 * request, and the actions are passed on if their model is set. Both pointers are QPointers, so a
 * destroyed model reads as null and the page falls back to its answers without one.
 */
#include "app/models/settings/SettingsPageState.h"

#include "app/models/app/AppModel.h"
#include "app/models/update/UpdateModel.h"
#include "app/platform/QtText.h"
#include "core/shell/BuildVersion.h"
#include "core/shell/UpdateSettingsText.h"

namespace tarnel {

SettingsPageState::SettingsPageState(QObject* parent) : QObject(parent) {}

void SettingsPageState::setModel(AppModel* model)
{
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) connect(model_, &AppModel::connectionChanged, this, &SettingsPageState::changed);
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

void SettingsPageState::setUpdates(UpdateModel* updates)
{
    if (updates_ == updates) return;
    if (updates_) disconnect(updates_, nullptr, this, nullptr);
    updates_ = updates;
    if (updates_) {
        // The three signals must share one member function type for this list to compile.
        for (auto signal : {&UpdateModel::canCheckChanged, &UpdateModel::availableVersionChanged,
                            &UpdateModel::automaticallyChecksChanged})
            connect(updates_, signal, this, &SettingsPageState::changed);
    }
    // modelChanged also notifies the updates property.
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

bool SettingsPageState::showsQuoteDefaults() const { return model_ && model_->isConnected(); }

bool SettingsPageState::quoteDefaultsEnabled() const { return model_ && !model_->isDemo(); }

// When connected while in demo mode, showsQuoteDefaults() is true, quoteDefaultsEnabled() is false
// and this is true, so the section stays visible but locked beside the way back.
bool SettingsPageState::offersConnectedCatalog() const { return model_ && model_->isDemo() && model_->isConnected(); }

QString SettingsPageState::version()
{
    // A build number is not part of this platform's builds.
    return qtText(UpdateSettingsText::version(BuildVersion::number(), std::nullopt));
}

bool SettingsPageState::checksForUpdates() const { return updates_ && updates_->isEnabled(); }

bool SettingsPageState::automaticallyChecks() const { return updates_ && updates_->automaticallyChecks(); }

void SettingsPageState::setAutomaticallyChecks(bool value)
{
    // No signal is sent here: the switch follows automaticallyChecksChanged from the update model.
    if (updates_) updates_->setAutomaticallyChecks(value);
}

QString SettingsPageState::updateButton() const
{
    std::optional<std::string> available;
    if (updates_ && updates_->availableVersion()) available = updates_->availableVersion()->toStdString();
    return qtText(UpdateSettingsText::buttonTitle(available));
}

bool SettingsPageState::canUpdate() const
{
    // A version already found keeps the button usable even while canCheck() is false.
    return updates_ && (updates_->canCheck() || updates_->availableVersion().has_value());
}

QString SettingsPageState::updateCaption() const
{
    const std::string host = UpdateSettingsText::updateHost();
    if (checksForUpdates()) return qtText(UpdateSettingsText::checksCaption(host));
    return qtText(UpdateSettingsText::noChecksCaption(model_ && model_->payments().isPreview(), host));
}

void SettingsPageState::appeared()
{
    if (model_) model_->quote().shown();
}

void SettingsPageState::checkForUpdates()
{
    if (updates_) updates_->checkForUpdates();
}

void SettingsPageState::useDemo()
{
    if (model_) model_->useDemo();
}

void SettingsPageState::returnToConnectedCatalog()
{
    if (model_) model_->returnToConnectedCatalog();
}

}  // namespace tarnel

#include "moc_SettingsPageState.cpp"
