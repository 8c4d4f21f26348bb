import Tarnel

// The panel's content: the search view over the application model and its items mode, with the
// shell's actions.
SearchView {
    model: App.model
    items: App.items
    palette: App.palette
    offersSettings: true
    onShowSettings: App.openSettings()
    offersHelp: true
    onShowHelp: App.openHelp()
    onDismiss: App.dismiss()
    onToggleFill: App.toggleFill()
}
