/*
 * Decides from the theme store's draft whether the appearance window may close, and ends the draft
 * by saving or dropping it. The store comes from the engine's themed root and is held weakly;
 * without one, nothing is asked and closing is allowed.
 */
#include "app/models/appearance/AppearanceCloseGuard.h"

#include "app/models/appearance/ThemeStore.h"
#include "app/platform/QtText.h"
#include "app/theme/ThemedRoot.h"

#include <QQmlEngine>

namespace tarnel {

AppearanceCloseGuard::AppearanceCloseGuard(QObject* parent) : QObject(parent) {}

void AppearanceCloseGuard::componentComplete()
{
    // A store set before the component completes is kept.
    if (store_) return;
    if (QQmlEngine* engine = qmlEngine(this)) setStore(ThemedRoot::of(*engine)->store());
}

void AppearanceCloseGuard::setStore(ThemeStore* store)
{
    // Without this, a replaced store's drafts would still emit changed() here.
    if (store_) disconnect(store_, nullptr, this, nullptr);
    store_ = store;
    if (store_) connect(store_, &ThemeStore::draftChanged, this, &AppearanceCloseGuard::changed);
    Q_EMIT changed();
}

QString AppearanceCloseGuard::question() const
{
    if (!store_ || !store_->hasUnsavedChanges()) return {};
    return QStringLiteral("Save your changes to \u201C%1\u201D?").arg(qtText(store_->draft()->name));
}

bool AppearanceCloseGuard::shouldClose()
{
    if (!store_) return true;
    if (store_->hasUnsavedChanges()) return false;
    store_->discardDraft();
    return true;
}

bool AppearanceCloseGuard::save()
{
    if (!store_) return true;
    // Tested before saving, so a refusal leaves the draft as it was.
    if (!store_->store().canSaveDraft()) return false;
    store_->saveDraft();
    store_->discardDraft();
    return true;
}

void AppearanceCloseGuard::dontSave()
{
    if (store_) store_->discardDraft();
}

QString AppearanceCloseGuard::fullNote() { return qtText(AppearanceStore::fullNote()); }

}  // namespace tarnel

#include "moc_AppearanceCloseGuard.cpp"
