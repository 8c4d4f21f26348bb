import Tarnel

// The appearance window's content: the view over the application's models, with the shell's action.
AppearanceView {
    model: App.model
    sync: App.appearanceSync
    onApplyAppearance: App.applyAppearance()
}
