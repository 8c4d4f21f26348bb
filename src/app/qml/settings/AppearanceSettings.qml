import QtQuick
import Tarnel

// The quick appearance choices: the active theme and the light or dark look. The theme is not
// chosen here while one is open for editing in the appearance window.
Column {
    id: root

    required property AppModel model
    // The appearance window exists: the button that opens it is offered.
    property bool offersAppearanceWindow: false
    // Appearance sync with the account; without it the sync section is left out.
    property AppearanceSyncModel sync: null

    signal applyAppearance()
    signal openAppearance()

    spacing: 13

    AppearanceChoices {
        id: view
        model: root.model
    }

    Dropdown {
        objectName: "themeMenu"
        title: "Theme"
        options: view.themeOptions
        selection: view.themeID
        enabled: !view.editingTheme
        onChosen: value => {
            view.chooseTheme(value)
            selection = Qt.binding(() => view.themeID)
        }
    }

    Dropdown {
        objectName: "appearanceMenu"
        title: "Light or dark"
        options: view.appearanceOptions
        selection: view.appearance
        onChosen: value => {
            if (view.chooseAppearance(value)) root.applyAppearance()
            selection = Qt.binding(() => view.appearance)
        }
    }

    ThemeText {
        objectName: "appearanceCaption"
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: view.editingTheme
              ? "A theme is open in Appearance. Save or discard it there to choose another here."
              : "System follows this computer’s light or dark setting; On a schedule switches at the times set in Appearance. Every theme has a light and a dark look."
    }

    SecondaryButton {
        objectName: "customizeAppearance"
        visible: root.offersAppearanceWindow
        text: "Customize appearance…"
        onClicked: root.openAppearance()
    }

    ThemeText {
        visible: root.offersAppearanceWindow
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: "Make your own theme, share it, change text size and contrast, and set when light and dark switch."
    }

    Loader {
        id: syncLoader
        objectName: "appearanceSyncLoader"
        // The model the section reads. A window being torn down clears `root.sync` before its
        // items go; the section keeps the model it was made for until then.
        property AppearanceSyncModel shownSync
        Binding on shownSync {
            when: root.sync !== null
            value: root.sync
            restoreMode: Binding.RestoreNone
        }
        active: root.sync !== null
        width: parent.width
        sourceComponent: AppearanceSyncSettings {
            sync: syncLoader.shownSync // qmllint disable unqualified
            onApplyAppearance: root.applyAppearance() // qmllint disable unqualified
        }
    }
}
