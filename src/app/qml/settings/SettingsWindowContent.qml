import Tarnel

// The settings window's content: the page over the application's models, with the shell's actions.
SettingsView {
    model: App.model
    updates: App.updates
    capture: App.leadloomCapture
    sync: App.appearanceSync
    onApplyCaptureShortcut: App.applyCaptureShortcut()
    onApplyShortcut: App.applyShortcut()
    onApplyAppearance: App.applyAppearance()
    onOpenAppearance: App.openAppearance()
    onOpenSearch: App.showSearch()
}
