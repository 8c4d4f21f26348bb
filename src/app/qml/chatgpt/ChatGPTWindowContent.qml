import Tarnel

// The ChatGPT window's content: the view over the application's control model, with the shell's
// settings window.
ChatGPTWindowView {
    control: App.model.chatgpt
    onOpenSettings: App.openSettings()
}
