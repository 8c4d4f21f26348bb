import Tarnel

// The message sheet over the search view.
MessageSheet {
    required property SearchView view

    messages: view.model.messaging.messages
    onSettingsRequested: view.showSettings()
}
