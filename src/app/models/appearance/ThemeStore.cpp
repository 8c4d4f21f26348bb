#include "app/models/appearance/ThemeStore.h"

#include <QCoreApplication>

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

ThemeStore::~ThemeStore() { storeNow(); }

void ThemeStore::storeNow()
{
    storeTimer_.stop();
    store_->flush();
}

void ThemeStore::storeSoonAfterChanges(int delayMs)
{
    storeTimer_.setSingleShot(true);
    storeTimer_.setInterval(delayMs);
    connect(&storeTimer_, &QTimer::timeout, this, &ThemeStore::storeNow, Qt::UniqueConnection);
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &ThemeStore::storeNow, Qt::UniqueConnection);
    store_->deferWrites([this] { storeTimer_.start(); });
}

void ThemeStore::refresh()
{
    // The resolved theme is made of the theme on show and five settings. Custom CSS is kept for
    // other apps and drawn by none of these windows: when nothing else of them changed, the
    // windows keep what they draw and are not told.
    const Theme& shown = store_->shownTheme();
    const AppearanceSettings& settings = store_->settings();
    AppTheme& built = *appTheme_;
    if (built.textSize == settings.textSize && built.boldText == settings.boldText &&
        built.increaseContrast == settings.increaseContrast && built.reduceMotion == settings.reduceMotion &&
        built.underlineLinks == settings.underlineLinks) {
        Theme drawn = shown;
        drawn.customCSS = built.theme.customCSS;
        if (drawn == built.theme) {
            built.theme = shown;
            return;
        }
    }
    appTheme_ = std::make_unique<AppTheme>(store_->shownTheme(), store_->settings());
    ++revision_;
    Q_EMIT appThemeChanged();
}

}  // namespace tarnel

#include "moc_ThemeStore.cpp"
