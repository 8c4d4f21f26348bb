/*
 * Connects the general settings to the model's preferences and to the login entry of the desktop.
 * Preference setters copy the whole set, change one field and hand it back; the model's signals
 * then have QML read the values again. The login entry lives outside the model, so it has its own
 * state, message and signal. Input from QML arrives as plain text or flags and is checked against
 * the current values where a needless change would matter.
 */
#include "app/models/settings/PreferencesView.h"

#include "app/models/app/AppModel.h"
#include "app/platform/QtText.h"

#include "core/shell/AutostartEntry.h"
#include "core/shell/HotKeyChoice.h"
#include "core/shell/PreferencesTexts.h"

#include <QVariantMap>

#include <array>
#include <exception>
#include <system_error>

namespace tarnel {

namespace {

// These texts are stored in the preferences as they stand, so renaming one would leave a saved
// shortcut without a matching option. Their order is the order of the options.
constexpr std::array<const char*, 3> shortcutPresets{"optionSpace", "controlOptionSpace", "commandShiftSpace"};

// Why the entry could not be written, in the system's words ("Permission denied").
std::string failureReason(const std::exception& error)
{
    // The `what()` text of a system error can also carry the context it was thrown with; the
    // code's message is the bare reason.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) return system->code().message();
    return error.what();
}

}  // namespace

// Members are initialised in the order of their declaration, so `loginItem_` has to be declared
// before `loginEnabled_`, which is read from it.
PreferencesView::PreferencesView(QObject* parent) : QObject(parent), loginEnabled_(loginItem_.isEnabled()) {}

void PreferencesView::setModel(AppModel* model)
{
    if (model_ == model) return;
    for (const QMetaObject::Connection& watch : watches_) disconnect(watch);
    watches_.clear();
    model_ = model;
    if (model_) {
        watches_ = {connect(model_, &AppModel::preferencesChanged, this, &PreferencesView::changed),
                    connect(model_, &AppModel::messagesChanged, this, &PreferencesView::changed),
                    connect(model_, &AppModel::syncingChanged, this, &PreferencesView::changed)};
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

QVariantList PreferencesView::shortcutOptions()
{
    QVariantList options;
    for (const char* preset : shortcutPresets)
        options.append(QVariantMap{{QStringLiteral("value"), QString::fromLatin1(preset)},
                                   {QStringLiteral("title"), qtText(HotKeyChoice::searchPreset(preset).label())}});
    return options;
}

QString PreferencesView::shortcut() const { return model_ ? qtText(model_->preferences().shortcut) : QString(); }

QString PreferencesView::shortcutError() const { return model_ ? qtText(model_->shortcutError()) : QString(); }

QString PreferencesView::modeKeys() { return qtText(PreferencesTexts::modeKeys()); }

QString PreferencesView::panelKeys() { return qtText(PreferencesTexts::panelKeys()); }

QString PreferencesView::basis() const { return model_ ? qtText(rawValue(model_->basis())) : QString(); }

bool PreferencesView::includeComposite() const { return model_ && model_->preferences().includeComposite; }

bool PreferencesView::isSyncing() const { return model_ && model_->isSyncing(); }

bool PreferencesView::chooseShortcut(const QString& preset)
{
    const std::string chosen = preset.toStdString();
    // The result tells the caller whether the shortcut really changed; choosing the current one
    // saves nothing and returns false.
    if (!model_ || chosen == model_->preferences().shortcut) return false;
    Preferences changed = model_->preferences();
    changed.shortcut = chosen;
    model_->setPreferences(std::move(changed));
    return true;
}

void PreferencesView::chooseBasis(const QString& basis)
{
    const auto chosen = stockBasisFromRaw(basis.toStdString());
    // A text that names no stock basis is dropped and the saved basis stays.
    if (!model_ || !chosen) return;
    Preferences changed = model_->preferences();
    changed.basis = *chosen;
    model_->setPreferences(std::move(changed));
}

void PreferencesView::setIncludeComposite(bool include)
{
    if (!model_ || isSyncing() || include == model_->preferences().includeComposite) {
        // The switch has already flipped on the click, so a refusal must still have it read again.
        // With false stored and a sync running, a click to true ends here and the switch goes back
        // to false.
        Q_EMIT changed();
        return;
    }
    Preferences changed = model_->preferences();
    changed.includeComposite = include;
    model_->setPreferences(std::move(changed));
    // The sync comes after the preferences are stored, so that it starts with the new choice in
    // place.
    model_->sync();
}

void PreferencesView::setOpenAtLogin(bool open)
{
    try {
        loginItem_.setEnabled(open);
        // Reached only when the write did not throw, so a message from an earlier failure goes
        // away on success alone.
        loginMessage_.clear();
    } catch (const std::exception& error) {
        loginMessage_ = qtText(AutostartEntry::failure(failureReason(error)));
    }
    // The state is read back from the entry and not taken from `open`. If switching on fails while
    // no entry exists, the switch shows off again beside the message.
    loginEnabled_ = loginItem_.isEnabled();
    Q_EMIT loginChanged();
}

}  // namespace tarnel

#include "moc_PreferencesView.cpp"
