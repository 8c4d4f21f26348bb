/*
 * Gives QML the themes and the light or dark choices as pairs of value and title, and writes the
 * user's picks back. The themes come from a store found through the QML engine when the component
 * is complete, the light or dark choice from the preferences of the model set as a property. The
 * two arrive independently, so each getter copes with its source being absent.
 */
#include "app/models/settings/AppearanceChoices.h"

#include "app/models/app/AppModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/platform/QtText.h"
#include "app/theme/ThemedRoot.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace tarnel {

namespace {

QVariantMap themeOption(const Theme& theme)
{
    return {{QStringLiteral("value"), qtText(theme.id)}, {QStringLiteral("title"), qtText(theme.name)}};
}

}  // namespace

AppearanceChoices::AppearanceChoices(QObject* parent) : QObject(parent) {}

void AppearanceChoices::setModel(AppModel* model)
{
    if (model_ == model) return;
    // Only the preferences connection is cut, so the ones to the theme store survive a change of
    // model. On the first call the handle is still empty and disconnecting it does nothing.
    disconnect(preferencesWatch_);
    model_ = model;
    if (model_) preferencesWatch_ = connect(model_, &AppModel::preferencesChanged, this, &AppearanceChoices::changed);
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

void AppearanceChoices::componentComplete()
{
    // The constructor would be too early: QML ties an object to its engine only after constructing
    // it. An object created outside QML has no engine and keeps a null store.
    QQmlEngine* engine = qmlEngine(this);
    themes_ = engine ? ThemedRoot::of(*engine)->store() : nullptr;
    if (themes_) {
        connect(themes_, &ThemeStore::settingsChanged, this, &AppearanceChoices::changed);
        connect(themes_, &ThemeStore::draftChanged, this, &AppearanceChoices::changed);
    }
    Q_EMIT changed();
}

QVariantList AppearanceChoices::themeOptions() const
{
    QVariantList options;
    // Presets come first and the saved themes follow in the store's order.
    for (const Theme& theme : Theme::presets()) options.append(themeOption(theme));
    if (themes_)
        for (const Theme& theme : themes_->settings().themes) options.append(themeOption(theme));
    return options;
}

QString AppearanceChoices::themeID() const { return themes_ ? themes_->activeID() : qtText(Theme::defaultID); }

bool AppearanceChoices::editingTheme() const { return themes_ && themes_->hasDraft(); }

QVariantList AppearanceChoices::appearanceOptions()
{
    QVariantList options;
    for (const AppearanceChoice choice : allAppearanceChoices)
        options.append(QVariantMap{{QStringLiteral("value"), qtText(rawValue(choice))},
                                   {QStringLiteral("title"), qtText(title(choice))}});
    return options;
}

QString AppearanceChoices::appearance() const
{
    return model_ ? qtText(rawValue(model_->preferences().appearance)) : QString();
}

void AppearanceChoices::chooseTheme(const QString& id)
{
    if (themes_ && !editingTheme()) themes_->use(id);
    // Sent even when the pick was refused because a draft is open, so a selector that has already
    // moved reads `themeID` again and returns to the active theme.
    Q_EMIT changed();
}

bool AppearanceChoices::chooseAppearance(const QString& choice)
{
    const auto chosen = appearanceChoiceFromRaw(choice.toStdString());
    // An unknown text gives no value and is refused before it is dereferenced. Picking the current
    // choice also returns false, so the look is not applied again for nothing.
    if (!model_ || !chosen || *chosen == model_->preferences().appearance) return false;
    // Preferences are replaced as a whole, so a copy is changed in one field and the others keep
    // their values.
    Preferences changed = model_->preferences();
    changed.appearance = *chosen;
    model_->setPreferences(std::move(changed));
    return true;
}

}  // namespace tarnel

#include "moc_AppearanceChoices.cpp"
