/*
 * Opens the appearance window, building it on the first call and bringing the same one forward
 * afterwards. Its QML engine gets the shared theme store, model and sync model, and a request from
 * its views to apply the appearance comes back to the delegate. Closing runs in two steps:
 * mayClose asks the view for permission, then the closed signal ends an unchanged draft and hands
 * over to the focus handling shared with the settings window.
 */
#include "app/shell/AppDelegate.h"

#include "app/models/app/AppModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/shell/AppRoot.h"
#include "app/shell/SecondaryWindow.h"
#include "app/theme/ThemedRoot.h"

#include <QPointer>
#include <QQuickItem>

namespace tarnel {

namespace {

const QUrl appearanceContent(QStringLiteral("qrc:/qt/qml/Tarnel/qml/appearance/AppearanceWindowContent.qml"));

}  // namespace

void AppDelegate::openAppearance()
{
    // Has to come before the panel hides and this window comes up, as both change which window is
    // in front.
    rememberActiveWindow();
    // Passing false leaves the focus alone, because the new window is about to take it.
    if (!model_->panelPinned()) hideSearch(false);
    if (!appearanceWindow_) {
        const QPointer<AppDelegate> self(this);
        SecondaryWindow::Frame frame{QStringLiteral("Brimmoral Tarnel Appearance"), QSize(860, 680), QSize(760, 560), true};
        appearanceWindow_ = std::make_unique<SecondaryWindow>(frame, appearanceContent, [this, self](QQmlEngine& engine) {
            ThemedRoot::install(engine, themes_.get(), appearance_);
            AppRoot* app = AppRoot::install(engine, model_.get(), itemPanel_);
            app->setAppearanceSync(&appearanceSync());
            connect(app, &AppRoot::appearanceApplyRequested, this, [self] {
                if (self) self->applyAppearance();
            });
        });
        SecondaryWindow* window = appearanceWindow_.get();
        givePaletteKey(*appearanceWindow_);
        // Unsaved changes of the draft are asked about by the window's view before it closes.
        appearanceWindow_->mayClose = [window] {
            // Starts as true, so a window whose view is not loaded can still be closed.
            QVariant allowed = true;
            if (QQuickItem* view = window->rootObject())
                QMetaObject::invokeMethod(view, "mayClose", Q_RETURN_ARG(QVariant, allowed));
            return allowed.toBool();
        };
        connect(appearanceWindow_.get(), &SecondaryWindow::closed, this, [self] {
            if (!self) return;
            // A draft without changes ends with the window; one with changes waits for its editor.
            if (!self->themes_->hasUnsavedChanges()) self->themes_->discardDraft();
            self->settingsClosed();
        });
    }
    appearanceWindow_->bringForward();
}

}  // namespace tarnel
