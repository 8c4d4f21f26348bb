import Tarnel

// The panel's content: the search view over the application model and its items mode, with the
// shell's actions.
SearchView {
    model: App.model
    items: App.items
    onDismiss: App.dismiss()
    onToggleFill: App.toggleFill()
}
