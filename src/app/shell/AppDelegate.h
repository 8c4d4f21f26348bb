#pragma once

#include "app/models/app/AppModel.h"
#include "app/models/help/HelpModel.h"
#include "app/models/palette/PaletteAppActions.h"
#include "app/models/palette/PaletteModel.h"
#include "app/models/update/UpdateModel.h"
#include "core/handoff/QuoteHandOffInbox.h"
#include "core/shell/PanelKeyRouter.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QKeyEvent;
class QTimer;

namespace tarnel {

class AlertQueue;
class AppRoot;
class AppAppearance;
class AppearanceSyncModel;
class ModelTasks;
class DefaultsStore;
class DesktopSignIn;
class IncomingLinks;
class ItemPanel;
class LeadloomCaptureModel;
class ScreenGrab;
class InstanceChannel;
class PlanwrightSignIn;
class QuitCoordinator;
class QuoteHandOffListener;
class RelaunchGuard;
class SearchPanel;
class SecondaryWindow;
class TarnelWindow;
class ThemeStore;
class TrayMenu;
class X11HotKey;

// The root object of the running application: owns the shell services, builds them in a fixed
// order, shows and hides the search panel, routes its keys, registers the hot key, builds the tray
// menu and carries out the orderly stop.
class AppDelegate final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool panelPinned READ panelPinned WRITE setPanelPinned NOTIFY panelPinnedChanged)
    Q_PROPERTY(QString shortcutError READ shortcutError NOTIFY shortcutErrorChanged)
public:
    struct Settings {
        DefaultsStore& defaults;
        UpdateModel::Source updates;
        bool testCopy = false;  // registers no hot key and shows nothing at start
    };

    // The application model is built on the installation's own storage, keyring and server,
    // or as `model` says; its session signs in through the desktop browser unless `model` names
    // another browser part.
    explicit AppDelegate(Settings settings, QObject* parent = nullptr);
    AppDelegate(Settings settings, AppModel::Settings model, QObject* parent = nullptr);
    ~AppDelegate() override;

    // The launch sequence; afterwards links are received at once instead of being queued.
    void finishLaunching();
    bool launched() const { return launched_; }

    // Arguments of this start or of a later one handed over: links go to the link intake; a later
    // start without links brings the panel up.
    void receiveArguments(const QStringList& arguments, bool laterStart);
    // Takes the arguments that later starts hand over through `channel`.
    void takeLaterStarts(InstanceChannel& channel);

    // The panel.
    void showSearch();
    void hideSearch(bool restore);
    void toggleSearch();
    // The panel's close button: hides it and gives the focus back.
    Q_INVOKABLE void dismiss() { hideSearch(true); }
    void placePanel();
    void savePanelFrame();
    Q_INVOKABLE void toggleFill();
    bool panelPinned() const { return model_->panelPinned(); }
    void setPanelPinned(bool pinned);

    // The settings window: made on first use and kept; unless the panel is pinned, the panel hides
    // first. Closing the window gives the keyboard back to the pinned panel or to the window that
    // was in front before.
    void openSettings();
    SecondaryWindow* settingsWindow() const { return settingsWindow_.get(); }

    // The help window: made on first use, centred once and kept; unless the panel is pinned, the
    // panel hides first. Every opening puts the cursor in its search field.
    void openHelp();
    SecondaryWindow* helpWindow() const { return helpWindow_.get(); }
    // "Take the tour" (the help window, the tray, the palette): the help window hidden, the palette closed, the
    // tour from its first step over the panel.
    void takeTheTour();
    HelpModel& help() { return *help_; }

    // The appearance window: made on first use, centred once and kept; unless the panel is pinned,
    // the panel hides first. Ctrl+W closes it; closing ends a draft without unsaved changes.
    void openAppearance();
    SecondaryWindow* appearanceWindow() const { return appearanceWindow_.get(); }

    // The ChatGPT window: made on first use and kept; the panel stays as it was.
    void openChatGPT();
    SecondaryWindow* chatgptWindow() const { return chatgptWindow_.get(); }
    // What of the shell covers the panel for ChatGPT: an alert, the tour, the palette, a sheet.
    std::optional<std::string> chatgptOverlay() const;

    // Registers the search hot key the user's stored preferences choose (at launch, and again after
    // the user picks another).
    void applyShortcut();
    QString shortcutError() const { return QString::fromStdString(model_->shortcutError().value_or(std::string())); }

    // The keys of the panel; the actions that exist are registered by name.
    bool routeKey(const QKeyEvent& event);
    bool routeMenuKey(const QKeyEvent& event);
    using KeyAction = std::function<bool(int argument)>;
    bool handles(PanelAction action) const { return keyActions_.contains(action); }
    // What the panel shows and where its focus is, as its keys are routed now.
    PanelKeyContext keyContext() const;

    // The lead capture window: made on first use and kept; the panel stays as it was.
    void openCapture();
    SecondaryWindow* captureWindow() const { return captureWindow_.get(); }
    // The tray's "New Leadloom Lead from Clipboard": the clipboard into the batch and the window
    // opened, or a tray notification when it holds nothing to send.
    void newLeadloomLeadFromClipboard();
    // The capture key and the window's grab button: one screen grab into the batch, then the
    // window; a full or sending batch opens the window without a grab.
    void grabForLeadloom();
    ScreenGrab& screenGrab() { return *screenGrab_; }

    // Registers the capture hot key the capture model's shortcut chooses, or removes it for Off;
    // a refusal becomes the model's shortcut error.
    void applyCaptureShortcut();
    X11HotKey& captureHotKey() { return *captureHotKey_; }

    // The command palette over the panel: made with the delegate, wired at launch.
    PaletteModel& palette() { return *palette_; }
    // Ctrl+K and the tray's "Command palette…": opens it over the panel, or closes it.
    void toggleCommandPalette();
    // Whether the panel shows its dark scheme, which the palette offers to flip.
    bool isDark() const;

    // The stop.
    void requestQuit();
    bool postponeRelaunch(const std::function<void()>& resume);

    SearchPanel* panel() const { return panel_.get(); }
    ItemPanel* itemPanel() const { return itemPanel_; }
    AppModel& model() { return *model_; }
    X11HotKey& hotKey() { return *hotKey_; }
    UpdateModel& updates() { return *updates_; }
    LeadloomCaptureModel& leadloomCapture() { return *capture_; }
    QuitCoordinator& quitCoordinator() { return *quit_; }
    IncomingLinks& links() { return *links_; }
    // The shell's alerts, one on screen at a time.
    AlertQueue& alerts() { return *alerts_; }
    TrayMenu* tray() { return tray_; }
    ThemeStore& themes() { return *themes_; }
    AppAppearance& appearance() { return *appearance_; }
    // Forces the light or dark scheme the preferences and the theme on show ask for, now.
    void applyAppearance();
    // The one appearance sync model, built on first use.
    AppearanceSyncModel& appearanceSync();
    // Feeds the sync model its events: local changes, the signed-in account, activation.
    void watchAppearanceSync();
    // Every tick of the shell's timer; every second one checks the account while a window shows.
    void appearanceSyncTick();

Q_SIGNALS:
    void panelPinnedChanged();
    void shortcutErrorChanged();
    void panelShown();
    void panelHidden();

private:
    void createPanel();
    // The panel's show at launch, once the stored catalog is listed in it.
    void showAtLaunch();
    void startHandOffs();
    std::unique_ptr<LeadloomCaptureModel> makeCapture();
    void installCapture(AppRoot& app);
    void receiveSearch(const QString& url);
    // A design hand-off: read, checked against what the quote is doing, and opened after the user
    // confirms.
    void receiveDesign(const QString& url);
    // A search link that comes after design hand-offs waits for their questions to be answered.
    void searchArrived(const QString& url);
    void makeMenu();
    // Runs `then` once the panel has drawn its first frame (or, when none is drawn soon, after a
    // moment): the desktop's services are asked only then.
    void afterFirstFrame(std::function<void()> then);
    // The tray icon, once the tray's watcher answers or is absent.
    void offerTrayIcon();
    void panelLostFocus();
    void willTerminate();
    void offerUpdate(const std::optional<UpdateRelease>& release, bool failed);
    void appearanceAccountKnown(bool freshSignIn);
#ifndef Q_MOC_RUN
    QCoro::Task<> accountKnownAndApplied(bool freshSignIn);
#endif
    // A sheet over the panel: one that has the focus, or an editor open whatever has the focus.
    bool panelHasSheet() const;
    // Keeps the window in front when it is another application's, for the focus to go back to.
    void rememberActiveWindow();
    void settingsClosed();
    // The help window's own keys, before its focused field: Ctrl+F, Escape, the arrows.
    bool routeHelpKey(const QKeyEvent& event);
    // ChatGPT control: wired once at launch, never switched on here.
    void startChatGPT();
    void showForChatGPT();
    // The palette's context, runner and close handler, and its refresh on every change of state.
    void configurePalette();
    void paletteClosed(bool ran);
    PaletteAppActions paletteActions();
    // Ctrl+K in `window` toggles the palette; from a secondary window the panel comes up with it.
    void givePaletteKey(TarnelWindow& window);

    Settings settings_;
    // The browser sign-in listens to the incoming links and serves the model's session: built
    // before the model, it ends after it.
    IncomingLinks* links_;
    std::unique_ptr<DesktopSignIn> desktopSignIn_;
    std::unique_ptr<PlanwrightSignIn> signIn_;
    std::unique_ptr<AppModel> model_;
    // Made before any window, kept for the run: the search and selection outlive the window.
    std::unique_ptr<HelpModel> help_;
    std::unique_ptr<UpdateModel> updates_;
    std::unique_ptr<ThemeStore> themes_;
    std::unique_ptr<PaletteModel> palette_;
    // Set as the palette opens to whether the search field had the focus; read once as it closes.
    bool paletteRestoresSearchFocus_ = false;
    // Whether the key being routed is an automatic repeat.
    bool routingRepeat_ = false;
    QTimer* paletteWatch_ = nullptr;
    AppAppearance* appearance_;
    // Made on first use; it outlives every window whose views read it.
    std::unique_ptr<AppearanceSyncModel> appearanceSync_;
    std::unique_ptr<ModelTasks> syncTasks_;
    std::unique_ptr<X11HotKey> hotKey_;
    // Made after the search key and before the capture key.
    std::unique_ptr<LeadloomCaptureModel> capture_;
    std::unique_ptr<X11HotKey> captureHotKey_;
    std::unique_ptr<ScreenGrab> screenGrab_;
    std::unique_ptr<SearchPanel> panel_;
    std::unique_ptr<SecondaryWindow> settingsWindow_;
    std::unique_ptr<SecondaryWindow> helpWindow_;
    std::unique_ptr<SecondaryWindow> chatgptWindow_;
    std::unique_ptr<SecondaryWindow> captureWindow_;
    std::unique_ptr<SecondaryWindow> appearanceWindow_;
    ItemPanel* itemPanel_ = nullptr;
    std::unique_ptr<RelaunchGuard> relaunchGuard_;
    QuitCoordinator* quit_;
    AlertQueue* alerts_;
    TrayMenu* tray_ = nullptr;
    QTimer* timer_ = nullptr;
    QTimer* focusCheck_ = nullptr;
    std::map<PanelAction, KeyAction> keyActions_;
    std::uint32_t previousWindow_ = 0;
    bool closing_ = false;
    bool launched_ = false;
    // The show at launch waits for the catalog; a show before it makes it needless.
    bool launchShowPending_ = false;
    // Since the model began reading the stored sign-in: the panel's wait for it counts from there.
    QElapsedTimer made_;
    std::vector<QStringList> pendingArguments_;
    QStringList pendingDesigns_;
    QString pendingSearch_;
    int designQuestions_ = 0;
    std::unique_ptr<QuoteHandOffListener> handOffListener_;
    int syncTicks_ = 0;
};

}  // namespace tarnel
