import Tarnel

// The settings window's content: the page over the application's models, with the shell's actions.
// The appearance window is not in the application yet, so nothing opens it.
SettingsView {
    model: App.model
    updates: App.updates
    capture: App.leadloomCapture
    sync: App.appearanceSync
    onApplyCaptureShortcut: App.applyCaptureShortcut()
    onApplyShortcut: App.applyShortcut()
    onApplyAppearance: App.applyAppearance()
    onOpenSearch: App.showSearch()
}
