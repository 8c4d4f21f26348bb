#pragma once

#include "app/models/app/AppModel.h"
#include "app/models/help/HelpModel.h"
#include "app/models/appearance/AppearanceSyncModel.h"
#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "app/models/palette/PaletteModel.h"
#include "app/models/update/UpdateModel.h"
#include "app/panel/ItemPanel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace tarnel {

// The application's models as the views of one window reach them (the singleton `App` of the
// window's QML engine), and the shell's requests those views make. The shell installs the models
// before it loads a view; views type them through `required property`.
class AppRoot : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(tarnel::AppModel* model READ model NOTIFY changed)
    Q_PROPERTY(tarnel::ItemPanel* items READ items NOTIFY changed)
public:
    // No default argument: QML must make the singleton through `create`, so every window finds
    // its own root.
    explicit AppRoot(QObject* parent);

    // The root of the window whose views run in `engine`: made on first use, empty until installed.
    static AppRoot* of(QQmlEngine& engine);
    static AppRoot* install(QQmlEngine& engine, AppModel* model, ItemPanel* items);
    static AppRoot* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    AppModel* model() const { return model_; }
    ItemPanel* items() const { return items_; }

    // The panel's close button and its fill button, carried out by the shell.
    Q_INVOKABLE void dismiss() { Q_EMIT dismissRequested(); }
    Q_INVOKABLE void toggleFill() { Q_EMIT fillToggleRequested(); }

    // ---- The settings window: the update model it shows, and the shell's actions it asks for.
    Q_PROPERTY(tarnel::UpdateModel* updates READ updates NOTIFY changed)
public:
    UpdateModel* updates() const { return updates_; }
    void setUpdates(UpdateModel* updates);
    Q_INVOKABLE void openSettings() { Q_EMIT settingsRequested(); }
    Q_INVOKABLE void showSearch() { Q_EMIT searchRequested(); }
    Q_INVOKABLE void applyShortcut() { Q_EMIT shortcutApplyRequested(); }
    Q_INVOKABLE void applyAppearance() { Q_EMIT appearanceApplyRequested(); }
    Q_INVOKABLE void openAppearance() { Q_EMIT appearanceWindowRequested(); }

    // ---- Appearance sync, for the settings' appearance section.
    Q_PROPERTY(tarnel::AppearanceSyncModel* appearanceSync READ appearanceSync NOTIFY changed)
public:
    AppearanceSyncModel* appearanceSync() const { return appearanceSync_; }
    void setAppearanceSync(AppearanceSyncModel* sync);

    // ---- The lead capture window and the settings' Leadloom section.
    Q_PROPERTY(tarnel::LeadloomCaptureModel* leadloomCapture READ leadloomCapture NOTIFY changed)
public:
    LeadloomCaptureModel* leadloomCapture() const { return leadloomCapture_; }
    void setLeadloomCapture(LeadloomCaptureModel* model);
    Q_INVOKABLE void grabForLeadloom() { Q_EMIT leadloomGrabRequested(); }
    Q_INVOKABLE void applyCaptureShortcut() { Q_EMIT captureShortcutApplyRequested(); }

    // ---- The help window: the one help model, and the tour it may start.
    Q_PROPERTY(tarnel::HelpModel* help READ help NOTIFY changed)
public:
    HelpModel* help() const { return help_; }
    void setHelp(HelpModel* help);
    Q_INVOKABLE void startTour() { Q_EMIT tourRequested(); }
    // The panel's help button.
    Q_INVOKABLE void openHelp() { Q_EMIT helpRequested(); }

    // ---- The command palette over the panel.
    Q_PROPERTY(tarnel::PaletteModel* palette READ palette NOTIFY changed)
public:
    PaletteModel* palette() const { return palette_; }
    void setPalette(PaletteModel* palette);

Q_SIGNALS:
    void changed();
    void dismissRequested();
    void fillToggleRequested();
    void settingsRequested();
    void appearanceWindowRequested();
    void searchRequested();
    void shortcutApplyRequested();
    void appearanceApplyRequested();
    void leadloomGrabRequested();
    void captureShortcutApplyRequested();
    void tourRequested();
    void helpRequested();

private:
    QPointer<AppModel> model_;
    QPointer<ItemPanel> items_;
    QPointer<UpdateModel> updates_;
    QPointer<HelpModel> help_;
    QPointer<LeadloomCaptureModel> leadloomCapture_;
    QPointer<AppearanceSyncModel> appearanceSync_;
    QPointer<PaletteModel> palette_;
};

}  // namespace tarnel
