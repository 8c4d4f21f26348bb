import QtQuick
import Tarnel

// The welcome view in the search view's content, made while nothing can be searched.
WelcomeView {
    required property SearchView view

    objectName: "welcome"
    connected: view.ready && view.model.isConnected
    asksForOrganization: view.ready && view.model.isConnected && view.mode === "quotes"
    shortcutPreset: view.items ? view.items.shortcutPreset : "commandShiftSpace"
    offersHelp: view.offersHelp
    offersSettings: view.offersSettings
    onShowSettings: view.showSettings()
    onTryDemo: view.model.useDemo()
}
