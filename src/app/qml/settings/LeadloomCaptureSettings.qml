import QtQuick
import QtQuick.Layouts
import Tarnel

// The Leadloom section's rows: the grab shortcut applied at once, how to reach the capture window,
// the lead service's address and the Leadloom sign-in. Everything is read from and written to the
// capture model; the section keeps nothing.
ColumnLayout {
    id: root

    required property LeadloomCaptureModel capture
    required property AppModel model

    signal applyShortcut()

    spacing: 13

    readonly property bool onScreen: Window.window !== null && Window.window.visible
    onOnScreenChanged: if (onScreen) capture.refreshToken()
    Component.onCompleted: capture.refreshToken()

    Dropdown {
        objectName: "leadloomShortcutMenu"
        title: "Grab part of screen"
        options: root.capture.shortcutOptions
        selection: root.capture.shortcutValue
        onChosen: value => {
            if (root.capture.chooseShortcut(value)) root.applyShortcut()
            selection = Qt.binding(() => root.capture.shortcutValue)
        }
    }
    ThemeText {
        objectName: "leadloomShortcutError"
        Layout.fillWidth: true
        visible: root.capture.shortcutError !== ""
        text: root.capture.shortcutError
        textStyle: "caption"
        color: Theme.colors.warning
        wrapMode: Text.Wrap
    }
    ThemeText {
        Layout.fillWidth: true
        text: "The shortcut lets you drag over part of the screen. Each grab joins the batch in New lead for Leadloom; press it again for more, then Send to Leadloom. You can also drag or paste pictures there, or copy them in another app and choose New Leadloom Lead from Clipboard in the tray menu."
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    PaneDivider {
        Layout.fillWidth: true
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ThemeText {
                text: "Leadloom address"
            }
            ThemedField {
                objectName: "leadloomAddress"
                Layout.fillWidth: true
                text: root.capture.address
                placeholderText: root.capture.productionAddress
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhUrlCharactersOnly
                Accessible.name: "Leadloom address"
                onTextEdited: root.capture.address = text
                onAccepted: root.capture.refreshToken()
            }
            SecondaryButton {
                objectName: "leadloomUseProduction"
                visible: root.capture.address.length > 0
                text: "Use production"
                onClicked: {
                    root.capture.resetAddress()
                    root.capture.refreshToken()
                }
            }
        }
        ThemeText {
            objectName: "leadloomAddressProblem"
            Layout.fillWidth: true
            visible: root.capture.addressProblem !== ""
            text: root.capture.addressProblem
            textStyle: "caption"
            color: Theme.colors.warning
            wrapMode: Text.Wrap
        }
        ThemeText {
            Layout.fillWidth: true
            text: "Leave empty for " + root.capture.productionAddress + ". For Leadloom running on this computer, enter "
                  + root.capture.developmentAddress + ". A sign-in is kept for one Leadloom and never sent to another."
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ThemeText {
            objectName: "leadloomSignIn"
            Layout.fillWidth: true
            textStyle: "caption"
            wrapMode: Text.Wrap
            color: root.capture.tokenExpiryText !== "" ? Theme.colors.text : Theme.colors.secondaryText
            text: root.capture.tokenExpiryText !== ""
                  ? "Signed in to Leadloom until " + root.capture.tokenExpiryText + "."
                  : !root.model.isConnected
                    ? "Leadloom uses your Brimmoral sign-in. Sign in under Brimmoral account above to send to Leadloom."
                    : root.model.hasLeadloomCapture
                      ? "Tarnel signs in to Leadloom with your Brimmoral sign-in the first time you send."
                      : "This Brimmoral sign-in was approved before Tarnel sent captures. Choose Sign in again under Brimmoral account above, then send."
        }
        SecondaryButton {
            objectName: "leadloomSignOut"
            visible: root.capture.tokenExpiryText !== ""
            text: "Sign out of Leadloom"
            onClicked: root.capture.signOut()
        }
    }
}
