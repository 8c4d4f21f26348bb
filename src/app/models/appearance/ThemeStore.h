#pragma once

#include "core/theme/AppTheme.h"
#include "core/theme/AppearanceStore.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace tarnel {

class DefaultsStore;

// The application's one owner of the appearance settings: the appearance store over the user
// defaults, its three notices turned into signals, and the resolved theme every window draws with,
// rebuilt after each settings or draft change.
class ThemeStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString activeID READ activeID NOTIFY settingsChanged)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY draftChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY draftChanged)
public:
    explicit ThemeStore(DefaultsStore& defaults, QObject* parent = nullptr);
    ~ThemeStore() override;

    const AppearanceSettings& settings() const { return store_->settings(); }
    const std::optional<Theme>& draft() const { return store_->draft(); }
    const AppTheme& appTheme() const { return *appTheme_; }
    // The operations of the appearance window, settings and sync; every change is published here.
    AppearanceStore& store() { return *store_; }

    QString activeID() const { return QString::fromStdString(settings().active); }
    bool hasDraft() const { return draft().has_value(); }
    bool hasUnsavedChanges() const { return store_->hasUnsavedChanges(); }

    Q_INVOKABLE void use(const QString& id) { store_->use(id.toStdString()); }
    Q_INVOKABLE void customize() { store_->customize(); }
    Q_INVOKABLE void saveDraft() { store_->saveDraft(); }
    Q_INVOKABLE void discardDraft() { store_->discardDraft(); }
    Q_INVOKABLE void resetAccessibility() { store_->resetAccessibility(); }
    void update(const std::function<void(AppearanceSettings&)>& change) { store_->update(change); }

    // From now on the settings are stored `delayMs` after the first of a run of changes, not while
    // the windows redraw for a change; what is not yet stored is stored when the application is
    // about to quit and when the store goes.
    void storeSoonAfterChanges(int delayMs = storeDelayMs);
    static constexpr int storeDelayMs = 500;
    // Stores what is not yet stored.
    void storeNow();

    // Moves with each `appThemeChanged`: a window told of a change twice (by the store and by the
    // appearance the change made) can tell that it already shows it.
    int revision() const { return revision_; }

Q_SIGNALS:
    void settingsChanged();
    void draftChanged();
    void appThemeChanged();

private:
    void refresh();

    std::unique_ptr<AppearanceStore> store_;
    std::unique_ptr<AppTheme> appTheme_;
    QTimer storeTimer_;
    int revision_ = 0;
};

}  // namespace tarnel
