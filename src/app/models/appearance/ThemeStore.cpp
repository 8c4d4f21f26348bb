#include "app/models/appearance/ThemeStore.h"

namespace tarnel {

ThemeStore::ThemeStore(DefaultsStore& defaults, QObject* parent) : QObject(parent)
{
    AppearanceStore::Observer observer;
    observer.settingsChanged = [this] { Q_EMIT settingsChanged(); };
    observer.draftChanged = [this] { Q_EMIT draftChanged(); };
    observer.shownThemeChanged = [this] { refresh(); };
    store_ = std::make_unique<AppearanceStore>(defaults, std::move(observer));
    appTheme_ = std::make_unique<AppTheme>(store_->shownTheme(), store_->settings());
}

ThemeStore::~ThemeStore() = default;

void ThemeStore::refresh()
{
    appTheme_ = std::make_unique<AppTheme>(store_->shownTheme(), store_->settings());
    Q_EMIT appThemeChanged();
}

}  // namespace tarnel
